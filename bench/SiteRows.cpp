#include "SiteRows.h"

#include <array>
#include <string_view>

namespace bench {
namespace {

// Common words of Japanese organisation and page names, in code page 932.
// 予約 and 申請 end in 0x5C, the byte that trips naive Shift-JIS handling.
constexpr std::array<std::string_view, 24> kWords = {
    "\x8a\x94\x8e\xae\x89\xef\x8e\xd0",  // 株式会社
    "\x93\x8c\x8b\x9e",                  // 東京
    "\x91\xe5\x8d\xe3",                  // 大阪
    "\x96\xbc\x8c\xc3\x89\xae",          // 名古屋
    "\x8e\x73\x96\xf0\x8f\x8a",          // 市役所
    "\x90\x7d\x8f\x91\x8a\xd9",          // 図書館
    "\x95\x61\x89\x40",                  // 病院
    "\x8b\xe2\x8d\x73",                  // 銀行
    "\x8f\xa4\x93\x58",                  // 商店
    "\x8c\xa4\x8b\x86\x8f\x8a",          // 研究所
    "\x8a\x77\x8d\x5a",                  // 学校
    "\x8f\xee\x95\xf1",                  // 情報
    "\x91\x8d\x96\xb1\x95\x94",          // 総務部
    "\x89\x63\x8b\xc6\x8f\x8a",          // 営業所
    "\x94\xcc\x94\x84",                  // 販売
    "\x88\xc4\x93\xe0",                  // 案内
    "\x83\x54\x81\x5b\x83\x72\x83\x58",  // サービス
    "\x83\x7c\x81\x5b\x83\x5e\x83\x8b",  // ポータル
    "\x83\x5a\x83\x93\x83\x5e\x81\x5b",  // センター
    "\x83\x56\x83\x58\x83\x65\x83\x80",  // システム
    "\x8a\xc7\x97\x9d",                  // 管理
    "\x97\x5c\x96\xf1",                  // 予約
    "\x90\x5c\x90\xbf",                  // 申請
    "\x8e\x91\x97\xbf",                  // 資料
};

constexpr std::array<std::string_view, 6> kPaths = {
    "", "index.html", "top/", "portal/index.html", "service/list.php", "ja/",
};

// splitmix64: a cheap, well-mixed function of the row number, so that every
// row is reproducible on its own.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::string_view Word(std::uint64_t bits) { return kWords[bits % kWords.size()]; }

// Every 50th name holds a comma, so the loader's quote handling is on the path.
bool HoldsComma(std::uint64_t index) { return index % 50 == 7; }

}  // namespace

SiteRow MakeSiteRow(std::uint64_t index) {
  const std::uint64_t bits = Mix(index);
  SiteRow row;
  row.name.reserve(40);
  row.name += Word(bits);
  row.name += HoldsComma(index) ? "," : "";
  row.name += Word(bits >> 8);
  row.name += Word(bits >> 16);
  row.name += ' ';
  row.name += std::to_string(index);
  row.url.reserve(48);
  row.url += (bits >> 24) % 4 == 0 ? "http://" : "https://";
  row.url += "s";
  row.url += std::to_string(index);
  row.url += ".example.jp/";
  row.url += kPaths[(bits >> 32) % kPaths.size()];
  return row;
}

std::string MakeListLine(std::uint64_t index) {
  const SiteRow row = MakeSiteRow(index);
  std::string line;
  line.reserve(row.name.size() + row.url.size() + 3);
  if (HoldsComma(index)) {
    line += '"';
    line += row.name;
    line += '"';
  } else {
    line += row.name;
  }
  line += ',';
  line += row.url;
  return line;
}

std::string MakeUnlistedUrl(std::uint64_t index) {
  // Same shape and length class as a listed URL, differing only in its last
  // path segment, so a byte comparison has to look at most of it.
  return "https://s" + std::to_string(index) + ".example.jp/unlisted.html";
}

std::string ListHeader() {
  return "\x83\x54\x83\x43\x83\x67\x96\xbc,URL";  // サイト名,URL
}

}  // namespace bench
