#include "data/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace {

constexpr std::size_t kSmallestBlock = 64 * 1024;

std::size_t RoundToPages(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

}  // namespace

CPageBlock::~CPageBlock() { Release(); }

void CPageBlock::Reserve(std::size_t bytes) {
  if (bytes <= m_capacity) {
    return;
  }
  std::size_t grown = m_capacity < kSmallestBlock ? kSmallestBlock : m_capacity * 2;
  if (grown < bytes) {
    grown = bytes;
  }
  grown = RoundToPages(grown);
  void* data = m_pData == nullptr ? ::mmap(nullptr, grown, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                  : ::mremap(m_pData, m_capacity, grown, MREMAP_MAYMOVE);
  if (data == MAP_FAILED) {
    throw std::bad_alloc();
  }
  // Only advice: without huge pages the block works the same, just slower to fill.
  ::madvise(data, grown, MADV_HUGEPAGE);
  m_pData = data;
  m_capacity = grown;
}

void CPageBlock::Release() {
  if (m_pData != nullptr) {
    ::munmap(m_pData, m_capacity);
  }
  m_pData = nullptr;
  m_capacity = 0;
}
