#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t bytes, std::size_t unit) {
  return (bytes + unit - 1) / unit * unit;
}

bool IsLarge(std::size_t bytes) { return bytes >= kHugePage; }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  if (!IsLarge(bytes)) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (block == nullptr) {
      throw std::bad_alloc();
    }
    return block;
  }
  const std::size_t length = RoundUp(bytes, kHugePage);
  // One huge page more than needed, so that an aligned start exists inside;
  // the slack on either side goes back at once.
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    throw std::bad_alloc();
  }
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) {
    ::munmap(mapped, aligned - start);
  }
  const std::uintptr_t tail = aligned + length;
  const std::uintptr_t mappedEnd = start + length + kHugePage;
  if (mappedEnd > tail) {
    ::munmap(reinterpret_cast<void*>(tail), mappedEnd - tail);
  }
  // Only advice: where the kernel has no huge pages the block still works.
  ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) {
    return;
  }
  if (!IsLarge(bytes)) {
    std::free(block);
    return;
  }
  ::munmap(block, RoundUp(bytes, kHugePage));
}
