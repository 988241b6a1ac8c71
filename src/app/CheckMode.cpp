/*
 * Runs the display-free check. TakeUrls separates the addresses from the arguments, the shared
 * start-up data steps fill the data area, and then either the loaded site list or one decision per
 * address is printed. Addresses arrive in UTF-8 and are judged in code page 932, while list
 * entries are printed back in UTF-8.
 */
#include "app/CheckMode.h"

#include <ostream>

#include "app/Startup.h"
#include "browser/NavigationFilter.h"
#include "data/DataArea.h"
#include "platform/Cp932.h"

namespace {

void PrintSites(std::ostream& out) {
  const int count = GetSiteCount();
  for (int i = 0; i < count; ++i) {
    out << Cp932ToUtf8(GetSiteName(i)) << '\t' << Cp932ToUtf8(GetSiteUrl(i)) << '\n';
  }
}

void PrintDecisions(const std::vector<std::string>& urls, std::ostream& out) {
  for (const std::string& url : urls) {
    const bool allowed = DecideNavigation(Utf8ToCp932(url)) == NavigationDecision::Allow;
    out << (allowed ? "allow" : "refuse") << '\t' << url << '\n';
  }
}

// Words starting with "-" are options, of which --check has none; "--" ends
// them, so that any text can still be checked as an address.
bool TakeUrls(const std::vector<std::string>& args, std::vector<std::string>& urls) {
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.starts_with("-")) {
      // For example, `-v x` ends here with the usage line, while `-- -v` checks "-v" as an
      // address.
      return false;
    } else {
      urls.push_back(arg);
    }
  }
  return true;
}

}  // namespace

int RunCheckMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> urls;
  if (!TakeUrls(args, urls)) {
    err << kCheckUsage << '\n';
    return 2;
  }
  // Reached only once the arguments are accepted, so a usage error triggers no download.
  RunStartupDataSteps([&err](const std::string& message) { err << Cp932ToUtf8(message) << '\n'; });
  if (urls.empty()) {
    PrintSites(out);
  } else {
    PrintDecisions(urls, out);
  }
  out.flush();
  return 0;
}
