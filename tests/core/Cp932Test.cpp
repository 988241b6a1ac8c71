/*
 * Checks the conversions between CP932 and UTF-8: each table case must turn into its partner and
 * back again unchanged, and separate checks fix how bytes that have no counterpart come out.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp932, ConvertsBothWays) {
  struct Case {
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"http://example.test/?a=1&b=~\\", "http://example.test/?a=1&b=~\\"},
      // "リストは最新です。"
      {"\x83\x8a\x83\x58\x83\x67\x82\xcd\x8d\xc5\x90\x56\x82\xc5\x82\xb7\x81\x42",
       "\xe3\x83\xaa\xe3\x82\xb9\xe3\x83\x88\xe3\x81\xaf\xe6\x9c\x80\xe6\x96\xb0\xe3\x81\xa7"
       "\xe3\x81\x99\xe3\x80\x82"},
      {"\x83\x5C", "\xe3\x82\xbd"},  // "ソ": its second byte is a backslash
      {"\xb1", "\xef\xbd\xb1"},      // half-width katakana
  };
  // Both directions run for every case, so a conversion that is right one way but loses bytes the
  // other way fails here.
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932);
  }
}

TEST(Cp932, WhatDoesNotConvertIsReplacedNotLost) {
  EXPECT_EQ(Cp932ToUtf8("a\x81 b"), "a\xEF\xBF\xBD b");
  EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80"
                        "b"),
            "a?b");  // an emoji has no CP932 form
  EXPECT_EQ(Utf8ToCp932("a\xFF"
                        "b"),
            "a?b");
  // A UTF-8 sequence cut short at the end of the text gives a single question mark, not one for
  // each of its bytes.
  EXPECT_EQ(Utf8ToCp932("a\xE3\x83"), "a?");
  EXPECT_EQ(Utf8ToCp932(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
