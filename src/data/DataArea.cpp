/*
 * Implements the free functions over the process's single CDataArea. Settings pairs lie flat in
 * one vector and are searched linearly, with keys at even positions and values at odd ones. Site
 * names and URLs go into separate columns. Each URL append is also noted in the URL index, which
 * IsListedSiteUrl, IndexSiteUrls and RemoveSitesFrom bring up to date.
 */
#include "data/DataArea.h"

#include <cstddef>

CDataArea& TheDataArea() {
  // As a function-local static, it is built on the first call.
  static CDataArea dataArea;
  return dataArea;
}

void ClearDataArea() {
  CDataArea& area = TheDataArea();
  area.m_siteNames.Clear();
  area.m_siteUrls.Clear();
  area.m_siteUrlIndex.Clear();
  // Swapping with an empty vector gives the pairs' memory back, where clear() would keep it.
  std::vector<std::string>().swap(area.m_pairs);
}

void AppendPair(const std::string& key, const std::string& value) {
  CDataArea& area = TheDataArea();
  // An empty key is stored as kEmptyPairText, so no stored key is ever empty and a search for ""
  // never matches.
  area.m_pairs.push_back(key.empty() ? kEmptyPairText : key);
  area.m_pairs.push_back(value.empty() ? kEmptyPairText : value);
}

namespace {

// Position of the value of occurrence n of key, or -1.
int FindPairValue(const std::string& key, int n) {
  if (n < 0) {
    return -1;
  }
  const std::vector<std::string>& pairs = TheDataArea().m_pairs;
  // Example: for pairs a,1,b,2,a,3, key a and n 1, the first a makes occurrence 0 and the second
  // makes 1, returning position 5. A trailing key without a value is skipped.
  int occurrence = -1;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == key && ++occurrence == n) {
      return static_cast<int>(i + 1);
    }
  }
  return -1;
}

bool IsSiteIndex(int index) { return index >= 0 && index < GetSiteCount(); }

}  // namespace

std::string GetPairValue(const std::string& key, int n) {
  const int position = FindPairValue(key, n);
  if (position < 0) {
    return "";
  }
  const std::string& value = TheDataArea().m_pairs[position];
  return value == kEmptyPairText ? "" : value;
}

int SetPairValue(const std::string& key, const std::string& value, int n) {
  const int position = FindPairValue(key, n);
  if (position < 0) {
    return 0;
  }
  // Here the value is stored as given, with no marker for an empty one.
  TheDataArea().m_pairs[position] = value;
  return 1;
}

void AddSiteName(const std::string& text) { TheDataArea().m_siteNames.Append(text); }

namespace {

void AppendSiteUrl(std::string_view text) {
  CDataArea& area = TheDataArea();
  area.m_siteUrls.Append(text);
  // The new row is the last URL. It is only noted here and enters the table at the next Integrate.
  area.m_siteUrlIndex.Add(area.m_siteUrls, area.m_siteUrls.Size() - 1);
}

}  // namespace

void AddSiteUrl(const std::string& text) { AppendSiteUrl(text); }

void AddSite(std::string_view name, std::string_view url) {
  TheDataArea().m_siteNames.Append(name);
  AppendSiteUrl(url);
}

int GetSiteCount() { return static_cast<int>(TheDataArea().m_siteUrls.Size()); }

std::string GetSiteName(int index) {
  const CTextColumn& names = TheDataArea().m_siteNames;
  // This is bounded by the name column, whose length may differ from the URL count that
  // IsSiteIndex uses.
  if (index < 0 || static_cast<std::size_t>(index) >= names.Size()) {
    return "";
  }
  return std::string(names.At(index));
}

std::string GetSiteUrl(int index) {
  if (!IsSiteIndex(index)) {
    return "";
  }
  return std::string(TheDataArea().m_siteUrls.At(index));
}

bool IsListedSiteUrl(const std::string& url) {
  CDataArea& area = TheDataArea();
  return area.m_siteUrlIndex.Contains(area.m_siteUrls, url);
}

void IndexSiteUrls() {
  CDataArea& area = TheDataArea();
  area.m_siteUrlIndex.Integrate(area.m_siteUrls);
}

void RemoveSitesFrom(int count) {
  if (count < 0) {
    return;
  }
  CDataArea& area = TheDataArea();
  area.m_siteNames.Truncate(count);
  // The index is rebuilt only when URLs were actually dropped.
  if (static_cast<std::size_t>(count) < area.m_siteUrls.Size()) {
    area.m_siteUrls.Truncate(count);
    area.m_siteUrlIndex.Rebuild(area.m_siteUrls);
  }
}

void SetPendingUrl(const std::string& text) { TheDataArea().m_strPendingUrl = text; }

std::string GetPendingUrl() { return TheDataArea().m_strPendingUrl; }
