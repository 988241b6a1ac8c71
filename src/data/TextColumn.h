#pragma once

#include <cstddef>
#include <string_view>

#include "data/PageBlock.h"

// A growable column of texts stored end to end in one block of bytes. A
// whitelist of a million sites would otherwise cost one heap block per text;
// here it costs the bytes themselves and one offset per entry.
class CTextColumn {
 public:
  void Append(std::string_view text);
  std::size_t Size() const { return m_ends.Size(); }
  // Valid until the column next changes.
  std::string_view At(std::size_t index) const;
  // Keeps the first count entries.
  void Truncate(std::size_t count);
  // Empties the column and gives its memory back.
  void Clear();

 private:
  CPageArray<char> m_bytes;
  CPageArray<std::size_t> m_ends;  // one past the last byte of each entry
};
