#include "data/SiteUrlIndex.h"

#include <functional>

std::uint32_t CSiteUrlIndex::HashOf(std::string_view text) {
  const std::uint64_t hash = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t CSiteUrlIndex::Find(const CTextColumn& column, std::string_view text,
                                std::uint32_t hash) const {
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.row == kFree || (slot.hash == hash && column.At(slot.row) == text)) {
      return i;
    }
  }
}

void CSiteUrlIndex::Grow() {
  decltype(m_slots) old(m_slots.empty() ? 16 : m_slots.size() * 2, Slot{kFree, 0});
  old.swap(m_slots);
  const std::size_t mask = m_slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.row == kFree) {
      continue;
    }
    std::size_t i = slot.hash & mask;
    while (m_slots[i].row != kFree) {
      i = (i + 1) & mask;
    }
    m_slots[i] = slot;
  }
}

void CSiteUrlIndex::Add(const CTextColumn& column, std::size_t row) {
  if (row >= kFree) {
    return;  // beyond what a row number of the index can name
  }
  // Keep the table at most half full so that probes stay short.
  if ((m_count + 1) * 2 > m_slots.size()) {
    Grow();
  }
  const std::string_view text = column.At(row);
  const std::uint32_t hash = HashOf(text);
  Slot& slot = m_slots[Find(column, text, hash)];
  if (slot.row == kFree) {
    slot = Slot{static_cast<std::uint32_t>(row), hash};
    ++m_count;
  }
}

bool CSiteUrlIndex::Contains(const CTextColumn& column, std::string_view text) const {
  if (m_count == 0) {
    return false;
  }
  return m_slots[Find(column, text, HashOf(text))].row != kFree;
}

void CSiteUrlIndex::Rebuild(const CTextColumn& column) {
  Clear();
  for (std::size_t row = 0; row < column.Size(); ++row) {
    Add(column, row);
  }
}

void CSiteUrlIndex::Clear() {
  decltype(m_slots)().swap(m_slots);
  m_count = 0;
}
