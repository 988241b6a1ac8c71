/*
 * Builds the server's options from its defaults and its command line. DefaultListdOptions fills in
 * the compiled-in listen address and the demo data paths. ParseListdOptions applies each argument
 * in order on top of them, so a repeated option overrides the earlier one. Each argument is
 * checked against the known names, then its value is taken from "--name=value" or from the next
 * argument, and then ApplyOption validates and stores it. ListdUsage prints the same defaults.
 */
#include "ListdOptions.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDefaultThreads = 128;

// The demo data of an installed server lives in ../share/torvane/demo beside
// its bin directory; a server run from its build tree uses the source tree's.
fs::path DemoDirectory() {
  std::error_code error;
  // For a binary at P/bin/torvane-listd this looks for P/share/torvane/demo. A failed link read or
  // a missing directory falls back to TORVANE_DEMO_DIR.
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path installed = exe.parent_path().parent_path() / "share/torvane/demo";
    if (fs::is_directory(installed, error)) return installed;
  }
  return TORVANE_DEMO_DIR;
}

bool ParseNumber(const std::string& text, long long low, long long high, long long& out) {
  const char* end = text.data() + text.size();
  // from_chars must consume the whole text, so "80x", " 80" and "+80" fail. "-1" parses but is
  // then caught by low, and empty text fails.
  auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end && !text.empty() && out >= low && out <= high;
}

// "HOST:PORT", where HOST may be a bracketed IPv6 address.
bool ParseListenAddress(const std::string& text, std::string& host, int& port) {
  // rfind takes the last colon, so "[::1]:8080" splits into "[::1]" and "8080", and the brackets
  // are then stripped to "::1". ":80" has no host and fails, while port 0 is accepted.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  long long number = 0;
  if (!ParseNumber(text.substr(colon + 1), 0, 65535, number)) return false;
  port = static_cast<int>(number);
  return true;
}

// The prefix is a path that starts and ends with "/", so that download.php
// lands in the directory the browser's server URL names.
bool ParsePrefix(std::string text, std::string& prefix) {
  if (text.empty() || text.front() != '/') return false;
  // "/tq" becomes "/tq/", so the download.php route always follows a slash.
  if (text.back() != '/') text += '/';
  prefix = text;
  return true;
}

bool IsKnownOption(const std::string& name) {
  for (const char* known :
       {"--listen", "-l", "--list", "-f", "--pages", "-d", "--prefix", "-p", "--threads", "-t"}) {
    if (name == known) return true;
  }
  return false;
}

bool ApplyOption(ListdOptions& options, const std::string& name, const std::string& value,
                 std::string& error) {
  // Each recognized name either returns true or sets error before falling through to false. A name
  // outside these branches would return false with error untouched; IsKnownOption keeps that from
  // happening.
  long long number = 0;
  if (name == "--listen" || name == "-l") {
    if (ParseListenAddress(value, options.host, options.port)) return true;
    error = "--listen wants HOST:PORT, got \"" + value + "\"";
  } else if (name == "--list" || name == "-f") {
    options.listFile = value;
    return true;
  } else if (name == "--pages" || name == "-d") {
    options.pageDir = value;
    return true;
  } else if (name == "--prefix" || name == "-p") {
    if (ParsePrefix(value, options.prefix)) return true;
    error = "--prefix wants a path starting with /, got \"" + value + "\"";
  } else if (name == "--threads" || name == "-t") {
    if (ParseNumber(value, 1, 4096, number)) {
      options.threads = static_cast<std::size_t>(number);
      return true;
    }
    error = "--threads wants a number from 1 to 4096, got \"" + value + "\"";
  }
  return false;
}

}  // namespace

ListdOptions DefaultListdOptions() {
  ListdOptions options;
  ParseListenAddress(TORVANE_LIST_HOST, options.host, options.port);
  const fs::path demo = DemoDirectory();
  options.listFile = (demo / "list.csv").string();
  options.pageDir = (demo / "pages").string();
  options.prefix = "/tq/file/";
  options.threads = kDefaultThreads;
  return options;
}

std::optional<ListdOptions> ParseListdOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  ListdOptions options = DefaultListdOptions();
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    // Help only sets a flag and parsing goes on, so a bad option after --help still fails.
    if (name == "--help" || name == "-h") {
      options.showHelp = true;
      continue;
    }
    std::string value;
    const auto equals = name.find('=');
    // Only long options split at "=": "--listen=HOST:80" is checked as "--listen", while "-l=x" is
    // checked whole and rejected as unknown.
    if (!IsKnownOption(name.substr(0, name.starts_with("--") ? equals : std::string::npos))) {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value whatever it looks like, so "-f --pages" makes
      // "--pages" the list file.
      value = args[++i];
    } else {
      error = "option " + name + " wants a value";
      return std::nullopt;
    }
    if (!ApplyOption(options, name, value, error)) return std::nullopt;
  }
  return options;
}

std::string ListdUsage() {
  // The defaults are computed again here, so the paths shown are the ones DemoDirectory finds on
  // this machine.
  const ListdOptions defaults = DefaultListdOptions();
  return "Usage: torvane-listd [OPTION]...\n"
         "Serves the site list to Torvane browsers and a directory of static pages.\n"
         "\n"
         "  -l, --listen HOST:PORT  address to listen on (default " TORVANE_LIST_HOST
         ");\n"
         "                          port 0 lets the system pick a free one\n"
         "  -f, --list FILE         the list file, in code page 932 (default\n"
         "                          " +
         defaults.listFile +
         ")\n"
         "  -d, --pages DIR         pages served from / ; a path ending in / serves\n"
         "                          its index.html (default " +
         defaults.pageDir +
         ")\n"
         "  -p, --prefix PATH       path under which POST download.php answers\n"
         "                          (default /tq/file/)\n"
         "  -t, --threads N         worker threads, one per open connection\n"
         "                          (default " +
         std::to_string(kDefaultThreads) +
         ")\n"
         "  -h, --help              show this help and exit\n"
         "\n"
         "The first line on standard output names the address actually listened on;\n"
         "an access log line per request follows. SIGTERM or SIGINT stops the server.\n";
}
