// torvane: the restricted browser. `torvane --check` runs the start-up data
// steps without a display and reports what the browser would allow; with no
// arguments it opens the browser window.
#include <iostream>
#include <string>
#include <vector>

#include "app/CheckMode.h"
#include "app/gtk/TorvaneApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--check") {
    return RunCheckMode({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  return RunBrowser(argc, argv);
}
