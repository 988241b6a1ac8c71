// Navigation decisions against a whitelist of a million sites: the browser's
// own decision, and as the base the plain linear scan of the same columns in
// the same order (about:blank, every site URL, the start page).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SiteRows.h"
#include "browser/NavigationFilter.h"
#include "data/DataArea.h"

namespace {

constexpr std::uint64_t kSites = 1'000'000;
constexpr std::size_t kProbes = 4096;  // a power of two, cycled through

const char* const kStartPage = "http://127.0.0.1:8642/tq/start.html";

void FillDataArea() {
  ClearDataArea();
  AppendPair("startpage", kStartPage);
  for (std::uint64_t i = 0; i < kSites; ++i) {
    bench::SiteRow row = bench::MakeSiteRow(i);
    AddSiteName(row.name);
    AddSiteUrl(row.url);
  }
}

// Listed addresses spread over the whole list, so the scan finds them on
// average half-way down.
std::vector<std::string> ListedProbes() {
  std::vector<std::string> probes;
  for (std::uint64_t i = 0; i < kProbes; ++i) {
    probes.push_back(bench::MakeSiteRow((i * 2654435761ULL) % kSites).url);
  }
  return probes;
}

std::vector<std::string> UnlistedProbes() {
  std::vector<std::string> probes;
  for (std::uint64_t i = 0; i < kProbes; ++i) {
    probes.push_back(bench::MakeUnlistedUrl((i * 2654435761ULL) % kSites));
  }
  return probes;
}

// The decision as a straight scan: the best a filter without an index can do
// on the same data. It reads the URL column in place rather than through
// GetSiteUrl, whose copy per entry would flatter the index.
NavigationDecision LinearDecision(const std::string& url) {
  if (url == "about:blank") return NavigationDecision::Allow;
  const CTextColumn& sites = TheDataArea().m_siteUrls;
  for (std::size_t i = 0; i < sites.Size(); ++i) {
    if (sites.At(i) == url) return NavigationDecision::Allow;
  }
  if (url == GetPairValue("startpage")) return NavigationDecision::Allow;
  return NavigationDecision::Refuse;
}

template <NavigationDecision (*Decide)(const std::string&)>
void RunDecisions(benchmark::State& state, const std::vector<std::string>& probes,
                  NavigationDecision expected) {
  std::size_t next = 0;
  for (auto _ : state) {
    const NavigationDecision decision = Decide(probes[next++ & (kProbes - 1)]);
    benchmark::DoNotOptimize(decision);
  }
  // One checked decision outside the timed loop: a fast wrong answer is no answer.
  if (Decide(probes[0]) != expected) state.SkipWithError("wrong decision");
}

void FilterHitOurs(benchmark::State& state) {
  static const std::vector<std::string> probes = ListedProbes();
  RunDecisions<DecideNavigation>(state, probes, NavigationDecision::Allow);
}
void FilterHitBase(benchmark::State& state) {
  static const std::vector<std::string> probes = ListedProbes();
  RunDecisions<LinearDecision>(state, probes, NavigationDecision::Allow);
}
void FilterMissOurs(benchmark::State& state) {
  static const std::vector<std::string> probes = UnlistedProbes();
  RunDecisions<DecideNavigation>(state, probes, NavigationDecision::Refuse);
}
void FilterMissBase(benchmark::State& state) {
  static const std::vector<std::string> probes = UnlistedProbes();
  RunDecisions<LinearDecision>(state, probes, NavigationDecision::Refuse);
}

}  // namespace

BENCHMARK(FilterHitOurs)->Name("filter_hit_1m/ours");
BENCHMARK(FilterHitBase)->Name("filter_hit_1m/base");
BENCHMARK(FilterMissOurs)->Name("filter_miss_1m/ours");
BENCHMARK(FilterMissBase)->Name("filter_miss_1m/base");

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FillDataArea();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
