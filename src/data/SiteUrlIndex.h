#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/PageBlock.h"
#include "data/TextColumn.h"

// A hash set of the entries of a text column, keyed by their exact bytes, so
// that "is this text in the column?" costs the same for ten sites as for a
// million. It stores row numbers and hashes only; the texts stay in the column.
//
// Rows are noted as they are added and put into the table in one sweep before
// the next question: a whole list goes in sorted by slot, which writes the
// table front to back instead of at a million random places.
class CSiteUrlIndex {
 public:
  // Notes the row just appended to column.
  void Add(const CTextColumn& column, std::size_t row);
  bool Contains(const CTextColumn& column, std::string_view text);
  // Puts every noted row into the table now.
  void Integrate(const CTextColumn& column);
  // Indexes the column anew (after rows were removed from its end).
  void Rebuild(const CTextColumn& column);
  // Empties the index and gives its memory back.
  void Clear();

  // The hash the index files a text under; its top bits name the home slot.
  static std::uint32_t HashOf(std::string_view text);

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t row;  // kFree when the slot is empty
  };
  static constexpr std::uint32_t kFree = UINT32_MAX;

  std::size_t HomeOf(std::uint32_t hash) const {
    return static_cast<std::size_t>(std::uint64_t{hash} >> m_shift);
  }
  // The slot holding text, or the free slot where it belongs.
  std::size_t Find(const CTextColumn& column, std::string_view text, std::uint32_t hash) const;
  void InsertOne(const CTextColumn& column, const Slot& entry);
  void RebuildTable(const CTextColumn& column);
  // True when entry's text equals that of a pending entry in [begin, end).
  bool IsTextAmong(const CTextColumn& column, const Slot& entry, std::size_t begin,
                   std::size_t end) const;
  void AllocateTable(std::size_t entries);

  CPageArray<Slot> m_slots;
  int m_shift = 32;  // the home slot of a hash is its top bits
  std::size_t m_count = 0;
  CPageArray<Slot> m_pending;  // added, not yet in the table
};
