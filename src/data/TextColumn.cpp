#include "data/TextColumn.h"

void CTextColumn::Append(std::string_view text) {
  m_bytes.append(text);
  m_ends.push_back(m_bytes.size());
}

std::string_view CTextColumn::At(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
  return std::string_view(m_bytes.data() + begin, m_ends[index] - begin);
}

void CTextColumn::Truncate(std::size_t count) {
  if (count >= m_ends.size()) {
    return;
  }
  m_bytes.resize(count == 0 ? 0 : m_ends[count - 1]);
  m_ends.resize(count);
}

void CTextColumn::Clear() {
  decltype(m_bytes)().swap(m_bytes);
  decltype(m_ends)().swap(m_ends);
}
