#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What torvane-listd was asked to do on its command line.
struct ListdOptions {
  std::string host;
  int port = 0;  // 0: the system picks a free port
  std::string listFile;
  std::string pageDir;
  std::string prefix;
  std::size_t threads = 0;
  bool showHelp = false;
};

// The defaults: the listen address of the browser's default settings, and the
// demo data installed beside the server (or kept in its source tree).
ListdOptions DefaultListdOptions();

// Parses argv after the program name. nullopt (with a reason in error) on a
// command line that cannot be followed.
std::optional<ListdOptions> ParseListdOptions(const std::vector<std::string>& args,
                                              std::string& error);

std::string ListdUsage();
