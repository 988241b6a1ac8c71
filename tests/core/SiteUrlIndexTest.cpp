#include "data/SiteUrlIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextColumn.h"

namespace {

// Texts whose hashes all point at the last slot of any small table, so that
// the entries pile up at its end and must wrap around to its front.
std::vector<std::string> TextsHomingAtTheEnd(std::size_t count) {
  std::vector<std::string> texts;
  for (int n = 0; texts.size() < count; ++n) {
    std::string text = "http://t" + std::to_string(n) + "/";
    if ((CSiteUrlIndex::HashOf(text) >> 20) == 0xFFF) {
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

TEST(SiteUrlIndex, EntriesThatRunPastTheEndOfTheTableAreFound) {
  const std::vector<std::string> texts = TextsHomingAtTheEnd(43);
  CTextColumn column;
  CSiteUrlIndex index;
  // Forty in one sweep, then three one at a time between questions.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    column.Append(texts[i]);
    index.Add(column, i);
    if (i >= 40) {
      EXPECT_TRUE(index.Contains(column, texts[i])) << i;
    }
  }
  for (const std::string& text : texts) {
    EXPECT_TRUE(index.Contains(column, text)) << text;
  }
  EXPECT_FALSE(index.Contains(column, "http://t/"));

  column.Append(texts[0]);  // a duplicate changes nothing
  index.Add(column, column.Size() - 1);
  index.Rebuild(column);
  for (const std::string& text : texts) {
    EXPECT_TRUE(index.Contains(column, text)) << text;
  }
}

}  // namespace
