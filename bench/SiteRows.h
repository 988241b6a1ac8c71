#pragma once

#include <cstdint>
#include <string>

// The synthetic whitelist the benchmarks run on: row i of it is always the
// same site, so the generated list file, the in-memory filter benchmark and
// the addresses they look up agree without sharing any state.
//
// Names are Japanese in code page 932 (three words and a number, some of them
// quoted because they hold a comma, some with 0x5C as a trail byte), URLs are
// plain ASCII of the length real intranet addresses have.
namespace bench {

struct SiteRow {
  std::string name;
  std::string url;
};

SiteRow MakeSiteRow(std::uint64_t index);

// Row i as a line of the list file, without its line end: the name quoted
// when it holds a comma, then the URL.
std::string MakeListLine(std::uint64_t index);

// An address that is shaped like a site URL but is in no generated list.
std::string MakeUnlistedUrl(std::uint64_t index);

// The header line every generated list file starts with.
std::string ListHeader();

}  // namespace bench
