// Writes a synthetic list file for the benchmarks: the header line, then the
// rows of SiteRows.h in order until the asked number of rows or bytes.
//
//   bench_gen_list PATH rows N [crlf|lf]
//   bench_gen_list PATH bytes N [crlf|lf]
//
// A list file as the browser stores it has CR LF line ends; a list file as
// the list server holds it may have either.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "SiteRows.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

int Usage() {
  std::fprintf(stderr, "usage: bench_gen_list PATH rows|bytes N [crlf|lf]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) return Usage();
  const std::string path = argv[1];
  const std::string unit = argv[2];
  if (unit != "rows" && unit != "bytes") return Usage();
  const unsigned long long limit = std::strtoull(argv[3], nullptr, 10);
  const std::string lineEnd = (argc == 5 && std::string(argv[4]) == "lf") ? "\n" : "\r\n";

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    std::perror(path.c_str());
    return 1;
  }
  std::string chunk = bench::ListHeader() + lineEnd;
  unsigned long long bytes = 0;
  unsigned long long rows = 0;
  for (;;) {
    const std::string line = bench::MakeListLine(rows) + lineEnd;
    const bool full = unit == "rows" ? rows >= limit : bytes + chunk.size() + line.size() > limit;
    if (full) break;
    chunk += line;
    ++rows;
    if (chunk.size() >= (1u << 20)) {
      bytes += std::fwrite(chunk.data(), 1, chunk.size(), file.get());
      chunk.clear();
    }
  }
  bytes += std::fwrite(chunk.data(), 1, chunk.size(), file.get());
  if (std::fflush(file.get()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  std::printf("%llu rows, %llu bytes\n", rows, bytes);
  return 0;
}
