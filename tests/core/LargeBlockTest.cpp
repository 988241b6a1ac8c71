/*
 * Tests the large-block allocator on its own, as the allocator of a std::vector, and underneath
 * the data area once a site list is big enough. Sizes run from zero bytes to well past several
 * mebibytes, and the bytes are read back after being written.
 */
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataArea.h"

namespace {

TEST(LargeBlock, SmallAndLargeBlocksHoldTheirBytes) {
  // The sizes cover zero, one byte, 4096 bytes, 2 MiB and 5 MiB plus 3, the last not a multiple of
  // 4096. Every thousandth byte is written and then checked.
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4096},
                                  std::size_t{2 * 1024 * 1024}, std::size_t{5 * 1024 * 1024 + 3}}) {
    auto* block = static_cast<unsigned char*>(AllocateLargeBlock(bytes));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < bytes; i += 1000) block[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0; i < bytes; i += 1000)
      EXPECT_EQ(block[i], static_cast<unsigned char>(i));
    FreeLargeBlock(block, bytes);
  }
}

TEST(LargeBlock, ContainerGrowsAcrossTheLargeBlockSize) {
  std::vector<std::uint64_t, LargeBlockAllocator<std::uint64_t>> values;
  for (std::uint64_t i = 0; i < 600'000; ++i) values.push_back(i * 7);  // grows to about 8 MiB
  EXPECT_EQ(values[0], 0u);
  EXPECT_EQ(values[599'999], 599'999u * 7);
  values.clear();
  // shrink_to_fit on an empty vector hands its whole block back through the allocator.
  values.shrink_to_fit();
  EXPECT_TRUE(values.empty());
}

// A list large enough that the columns and the index live in large blocks.
TEST(LargeBlock, DataAreaWithManySitesFindsEveryUrl) {
  ClearDataArea();
  const int count = 300'000;
  for (int i = 0; i < count; ++i) {
    AddSiteName("n" + std::to_string(i));
    AddSiteUrl("http://s" + std::to_string(i) + "/");
  }
  ASSERT_EQ(GetSiteCount(), count);
  EXPECT_TRUE(IsListedSiteUrl("http://s0/"));
  EXPECT_TRUE(IsListedSiteUrl("http://s299999/"));
  EXPECT_FALSE(IsListedSiteUrl("http://s300000/"));
  EXPECT_EQ(GetSiteName(123'456), "n123456");
  // Cutting 300000 sites down to 1000 must also take the cut URLs out of the index, while those
  // kept still match.
  RemoveSitesFrom(1000);
  EXPECT_FALSE(IsListedSiteUrl("http://s1000/"));
  EXPECT_TRUE(IsListedSiteUrl("http://s999/"));
  ClearDataArea();
  EXPECT_EQ(GetSiteCount(), 0);
  EXPECT_FALSE(IsListedSiteUrl("http://s0/"));
}

}  // namespace
