/*
 * Append copies each text to the end of one byte array and records its end offset. Entry i spans
 * from the previous end, or 0, to its own end.
 */
#include "data/TextColumn.h"

#include <cstring>

void CTextColumn::Append(std::string_view text) {
  const std::size_t begin = m_bytes.Size();
  m_bytes.Resize(begin + text.size());
  if (!text.empty()) {
    std::memcpy(m_bytes.Data() + begin, text.data(), text.size());
  }
  m_ends.PushBack(m_bytes.Size());
}

std::string_view CTextColumn::At(std::size_t index) const {
  // There is no bounds check, so index must be below Size(). Example: ends 3,5 give entry 1 the
  // bytes from 3 to 5.
  const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
  return std::string_view(m_bytes.Data() + begin, m_ends[index] - begin);
}

void CTextColumn::Truncate(std::size_t count) {
  if (count >= m_ends.Size()) {
    return;
  }
  // Shrinking keeps the memory, and later appends overwrite the old bytes.
  m_bytes.Resize(count == 0 ? 0 : m_ends[count - 1]);
  m_ends.Resize(count);
}

void CTextColumn::Clear() {
  m_bytes.Release();
  m_ends.Release();
}
