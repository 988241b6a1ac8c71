#include "data/PageBlock.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

TEST(PageBlock, GrowingKeepsEveryByte) {
  // From a few bytes through the huge-page size and far past it, in place or moved.
  CPageArray<std::uint32_t> values;
  for (std::uint32_t i = 0; i < 3'000'000; ++i) {
    values.PushBack(i * 7);
  }
  for (std::uint32_t i = 0; i < 3'000'000; i += 997) {
    ASSERT_EQ(values[i], i * 7) << i;
  }
  values.Resize(10);
  EXPECT_EQ(values[9], 63u);
  values.Release();
  EXPECT_EQ(values.Size(), 0u);
  values.PushBack(5);
  EXPECT_EQ(values[0], 5u);
}

TEST(PageBlock, ABlockInTheWayMakesTheGrowthMove) {
  CPageBlock first;
  first.Reserve(4 * 1024 * 1024);
  static_cast<char*>(first.Data())[0] = 'a';
  static_cast<char*>(first.Data())[first.Capacity() - 1] = 'z';
  CPageBlock second;  // likely right behind the first
  second.Reserve(4 * 1024 * 1024);
  first.Reserve(first.Capacity() + 1);
  EXPECT_EQ(static_cast<char*>(first.Data())[0], 'a');
  EXPECT_EQ(static_cast<char*>(first.Data())[4 * 1024 * 1024 - 1], 'z');
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first.Data()) % (2 * 1024 * 1024), 0u);
}

}  // namespace
