// One start-up's worth of list loading as a process of its own: loads the
// list file of the current directory into the data area, then reports how
// many sites it holds and the peak resident memory of the whole load.
#include <sys/resource.h>

#include <cstdio>

#include "data/DataArea.h"
#include "whitelist/SiteList.h"

int main() {
  ClearDataArea();
  if (LoadSiteList() != 1) {
    std::fprintf(stderr, "bench_load_list: the list file could not be opened\n");
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("sites=%d peak_rss_kib=%ld\n", GetSiteCount(), usage.ru_maxrss);
  return GetSiteCount() > 0 ? 0 : 1;
}
