#include "data/SiteUrlIndex.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Sorts entries by hash, stable, in two passes over 16 bits: each pass
// streams through memory, where a comparison sort would jump around it.
template <typename Entry>
void RadixSortByHash(CPageArray<Entry>& entries, CPageArray<Entry>& scratch) {
  const std::size_t count = entries.Size();
  scratch.Resize(count);
  Entry* from = entries.Data();
  Entry* to = scratch.Data();
  for (const int shift : {0, 16}) {
    std::vector<std::size_t> starts(65536 + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
      ++starts[((from[i].hash >> shift) & 0xFFFF) + 1];
    }
    for (std::size_t b = 1; b < starts.size(); ++b) {
      starts[b] += starts[b - 1];
    }
    for (std::size_t i = 0; i < count; ++i) {
      to[starts[(from[i].hash >> shift) & 0xFFFF]++] = from[i];
    }
    std::swap(from, to);
  }
  // After an even number of passes the sorted entries are back in place.
}

}  // namespace

std::uint32_t CSiteUrlIndex::HashOf(std::string_view text) {
  const std::uint64_t hash = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t CSiteUrlIndex::Find(const CTextColumn& column, std::string_view text,
                                std::uint32_t hash) const {
  const std::size_t mask = m_slots.Size() - 1;
  for (std::size_t i = HomeOf(hash);; i = (i + 1) & mask) {
    const Slot& slot = m_slots[i];
    if (slot.row == kFree || (slot.hash == hash && column.At(slot.row) == text)) {
      return i;
    }
  }
}

void CSiteUrlIndex::AllocateTable(std::size_t entries) {
  // At most half full, so that probes stay short.
  std::size_t size = 16;
  int shift = 28;
  while (size < entries * 2) {
    size *= 2;
    --shift;
  }
  m_slots.Release();
  m_slots.Resize(size);
  std::fill_n(m_slots.Data(), size, Slot{0, kFree});
  m_shift = shift;
  m_count = 0;
}

void CSiteUrlIndex::InsertOne(const CTextColumn& column, const Slot& entry) {
  Slot& slot = m_slots[Find(column, column.At(entry.row), entry.hash)];
  if (slot.row == kFree) {
    slot = entry;
    ++m_count;
  }
}

void CSiteUrlIndex::Add(const CTextColumn& column, std::size_t row) {
  if (row >= kFree) {
    return;  // beyond what a row number of the index can name
  }
  m_pending.PushBack(Slot{HashOf(column.At(row)), static_cast<std::uint32_t>(row)});
}

void CSiteUrlIndex::Integrate(const CTextColumn& column) {
  if (m_pending.Size() == 0) {
    return;
  }
  if ((m_count + m_pending.Size()) * 2 > m_slots.Size() || m_pending.Size() > m_count / 8) {
    RebuildTable(column);
  } else {
    for (std::size_t i = 0; i < m_pending.Size(); ++i) {
      InsertOne(column, m_pending[i]);
    }
  }
  m_pending.Release();
}

bool CSiteUrlIndex::IsTextAmong(const CTextColumn& column, const Slot& entry, std::size_t begin,
                                std::size_t end) const {
  const std::string_view text = column.At(entry.row);
  for (std::size_t j = begin; j < end; ++j) {
    if (column.At(m_pending[j].row) == text) {
      return true;
    }
  }
  return false;
}

void CSiteUrlIndex::RebuildTable(const CTextColumn& column) {
  // Everything indexed so far and everything pending, sorted by hash, which
  // sorts it by home slot too (the home is the top bits of the hash).
  for (std::size_t i = 0; i < m_slots.Size(); ++i) {
    if (m_slots[i].row != kFree) {
      m_pending.PushBack(m_slots[i]);
    }
  }
  {
    CPageArray<Slot> scratch;
    RadixSortByHash(m_pending, scratch);
  }
  AllocateTable(m_pending.Size());
  // In home order each entry lands on its home or just after the entry
  // before it: the table is written front to back. Equal texts have equal
  // hashes and sit side by side; only the first of them is kept.
  std::size_t next = 0;
  std::size_t hashRunStart = 0;
  std::vector<Slot> wrapped;
  for (std::size_t i = 0; i < m_pending.Size(); ++i) {
    const Slot& entry = m_pending[i];
    if (i > 0 && entry.hash != m_pending[i - 1].hash) {
      hashRunStart = i;
    }
    if (i > hashRunStart && IsTextAmong(column, entry, hashRunStart, i)) {
      continue;
    }
    const std::size_t position = std::max(HomeOf(entry.hash), next);
    if (position >= m_slots.Size()) {
      wrapped.push_back(entry);  // runs past the end: goes in from the front below
      continue;
    }
    m_slots[position] = entry;
    ++m_count;
    next = position + 1;
  }
  for (const Slot& entry : wrapped) {
    InsertOne(column, entry);
  }
}

bool CSiteUrlIndex::Contains(const CTextColumn& column, std::string_view text) {
  Integrate(column);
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
  Integrate(column);
}

void CSiteUrlIndex::Clear() {
  m_slots.Release();
  m_pending.Release();
  m_shift = 32;
  m_count = 0;
}
