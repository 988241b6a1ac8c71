#include "data/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kSmallestBlock = 64 * 1024;
constexpr std::size_t kHugePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

// Fresh zeroed pages; from a huge page up, starting on a huge-page boundary
// so that the kernel can back all of the block with huge pages.
void* MapPages(std::size_t length) {
  const bool large = length >= kHugePage;
  const std::size_t slack = large ? kHugePage : 0;
  void* mapped =
      ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED || !large) {
    return mapped;
  }
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) {
    ::munmap(mapped, aligned - start);
  }
  const std::uintptr_t end = start + length + slack;
  if (end > aligned + length) {
    ::munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
  }
  return reinterpret_cast<void*>(aligned);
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
  grown = RoundUp(
      grown, grown >= kHugePage ? kHugePage : static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
  void* data = nullptr;
  if (m_pData == nullptr) {
    data = MapPages(grown);
  } else if ((data = ::mremap(m_pData, m_capacity, grown, 0)) == MAP_FAILED) {
    // No room to grow in place: move the pages (not their bytes) to a new,
    // aligned place.
    void* target = MapPages(grown);
    data = target == MAP_FAILED
               ? MAP_FAILED
               : ::mremap(m_pData, m_capacity, grown, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (data == MAP_FAILED && target != MAP_FAILED) {
      ::munmap(target, grown);
    }
  }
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
