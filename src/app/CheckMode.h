#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `torvane --check [URL...]`: the administrator's view of what the browser
// would do, without a display. Runs the start-up data steps (a download
// message goes to err), then prints either the loaded list (NAME<TAB>URL, in
// list order) or, for each URL given, "allow<TAB>URL" or "refuse<TAB>URL" as
// the navigation filter would decide. args are the words after --check, in
// UTF-8. Returns the process's exit status: 0 after printing, also when the
// download failed; 2 with a usage line on a command line it cannot follow.
int RunCheckMode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr const char* kCheckUsage = "usage: torvane --check [--] [URL...]";
