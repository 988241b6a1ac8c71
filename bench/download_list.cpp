// One list download as a process of its own: asks the list server at the
// given base address for the whole list and stores it as the list file of the
// current directory, exactly as start-up does.
#include <cstdio>
#include <string>

#include "data/DataArea.h"
#include "whitelist/ListDownload.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_download_list SERVER_URL\n");
    return 2;
  }
  ClearDataArea();
  AppendPair("server_url", argv[1]);
  const std::string result = DownloadSiteList();
  if (!result.empty()) {
    std::fprintf(stderr, "bench_download_list: no list stored (%zu-byte result)\n", result.size());
    return 1;
  }
  return 0;
}
