#pragma once

#include <cstddef>
#include <new>

// Blocks of memory for the few containers that grow to many megabytes: the
// site columns of the data area and their index. Blocks from 2 MiB up are
// mapped on their own, aligned to and advised for huge pages, because a list
// of a million sites otherwise costs tens of thousands of page faults (which
// dominated its load time) and a TLB miss on nearly every index probe. Smaller
// blocks come from the ordinary heap.
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    return static_cast<T*>(AllocateLargeBlock(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept {
    FreeLargeBlock(block, count * sizeof(T));
  }

  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};
