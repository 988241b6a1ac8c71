#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/SiteUrlIndex.h"
#include "data/TextColumn.h"

// The process's one store of shared state: the settings as key/value pairs,
// the whitelist as two parallel columns (site names, site URLs) and the
// pending URL that the next new browser window opens. Every text is a byte
// string in code page 932, copied in and out. Reach it through the free
// functions below, never through the members.
class CDataArea {
 public:
  std::string m_strPendingUrl;
  CTextColumn m_siteNames;
  CTextColumn m_siteUrls;
  std::vector<std::string> m_pairs;  // key, value, key, value ...
  // Exact bytes of every site URL, so that the navigation filter answers in
  // constant time however long the list is. Kept in step with m_siteUrls.
  CSiteUrlIndex m_siteUrlIndex;
};

// The one data area of the process.
CDataArea& TheDataArea();

// Stored in place of an empty key or value by AppendPair; reads back as "".
inline constexpr const char* kEmptyPairText = "Non";

void ClearDataArea();
void AppendPair(const std::string& key, const std::string& value);
std::string GetPairValue(const std::string& key, int n = 0);
int SetPairValue(const std::string& key, const std::string& value, int n = 0);
void AddSiteName(const std::string& text);
void AddSiteUrl(const std::string& text);
// AddSiteName and AddSiteUrl in one step, without copies of the texts.
void AddSite(std::string_view name, std::string_view url);
int GetSiteCount();
std::string GetSiteName(int index);
std::string GetSiteUrl(int index);
// True when some site URL equals url byte for byte (the filter's question).
bool IsListedSiteUrl(const std::string& url);
// Brings the URL index up to date with the sites added so far. The next
// question does it anyway; a loader calls it so that the work is part of the load.
void IndexSiteUrls();
// Drops every site from position count on, so that a load that failed half
// way leaves the columns as they were before it.
void RemoveSitesFrom(int count);
void SetPendingUrl(const std::string& text);
std::string GetPendingUrl();
