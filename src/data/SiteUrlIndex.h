#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TextColumn.h"
#include "platform/LargeBlock.h"

// A hash set of the entries of a text column, keyed by their exact bytes, so
// that "is this text in the column?" costs the same for ten sites as for a
// million. It stores row numbers only; the texts stay in the column.
class CSiteUrlIndex {
 public:
  // Records the row just appended to column (the first row of equal texts is kept).
  void Add(const CTextColumn& column, std::size_t row);
  bool Contains(const CTextColumn& column, std::string_view text) const;
  void Rebuild(const CTextColumn& column);
  // Empties the index and gives its memory back.
  void Clear();

 private:
  struct Slot {
    std::uint32_t row;
    std::uint32_t hash;
  };
  static constexpr std::uint32_t kFree = UINT32_MAX;

  static std::uint32_t HashOf(std::string_view text);
  // The slot holding text, or the free slot where it belongs.
  std::size_t Find(const CTextColumn& column, std::string_view text, std::uint32_t hash) const;
  void Grow();

  std::vector<Slot, LargeBlockAllocator<Slot>> m_slots;
  std::size_t m_count = 0;
};
