#include "browser/NavigationFilter.h"

#include <cstddef>
#include <string_view>

#include "data/DataArea.h"
#include "platform/AsciiCase.h"

NavigationDecision DecideNavigation(const std::string& url) {
  // The order matters only for who answers, not for the answer, but it is the
  // order the policy is stated in: the blank page, the list, the start page.
  if (url == "about:blank") {
    return NavigationDecision::Allow;
  }
  if (IsListedSiteUrl(url)) {
    return NavigationDecision::Allow;
  }
  if (GetPairValue("startpage", 0) == url) {
    return NavigationDecision::Allow;
  }
  return NavigationDecision::Refuse;
}

std::string InitialNavigationAddress() {
  std::string address = GetPendingUrl();
  if (address == "None") {
    address = GetPairValue("startpage", 0);
  }
  return address;
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeByte(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Blanks and control bytes never stand raw in an address; the desktop's
// handler would read such a text differently from us, so it stays here.
bool HasBlankOrControlByte(std::string_view url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      return true;
    }
  }
  return false;
}

// The scheme of an absolute address, or "" when the text has none.
std::string_view SchemeOf(std::string_view url) {
  if (url.empty() || !IsAsciiLetter(url[0])) {
    return {};
  }
  std::size_t end = 1;
  while (end < url.size() && IsSchemeByte(url[end])) {
    ++end;
  }
  if (end == url.size() || url[end] != ':') {
    return {};
  }
  return url.substr(0, end);
}

// A web address needs "//" and a host: "http:foo" and "https:///x" are not ones.
bool HasHost(std::string_view afterScheme) {
  if (!afterScheme.starts_with("//")) {
    return false;
  }
  std::string_view authority = afterScheme.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  return !authority.empty() && authority[0] != ':';
}

}  // namespace

bool IsHandOffAddress(const std::string& url) {
  if (HasBlankOrControlByte(url)) {
    return false;
  }
  const std::string_view scheme = SchemeOf(url);
  if (scheme.empty()) {
    return false;
  }
  const std::string_view rest = std::string_view(url).substr(scheme.size() + 1);
  if (EqualsIgnoringAsciiCase(scheme, "http") || EqualsIgnoringAsciiCase(scheme, "https")) {
    return HasHost(rest);
  }
  return EqualsIgnoringAsciiCase(scheme, "mailto");
}
