#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// Memory straight from the kernel for the large arrays of the data area. It
// grows by remapping pages, never by copying them, and asks for huge pages,
// so that filling a list of a million sites costs few page faults.
class CPageBlock {
 public:
  CPageBlock() = default;
  ~CPageBlock();
  CPageBlock(const CPageBlock&) = delete;
  CPageBlock& operator=(const CPageBlock&) = delete;

  void* Data() const { return m_pData; }
  std::size_t Capacity() const { return m_capacity; }
  // Makes room for at least bytes, keeping the content; at least doubles the
  // size when it grows. Throws std::bad_alloc when the memory is not there.
  void Reserve(std::size_t bytes);
  // Gives the memory back.
  void Release();

 private:
  void* m_pData = nullptr;
  std::size_t m_capacity = 0;
};

// A typed view of a page block as a growable array of trivially copyable T.
template <typename T>
class CPageArray {
 public:
  T* Data() const { return static_cast<T*>(m_block.Data()); }
  std::size_t Size() const { return m_size; }
  T& operator[](std::size_t i) const { return Data()[i]; }
  void PushBack(const T& value) {
    Reserve(m_size + 1);
    Data()[m_size++] = value;
  }
  void Reserve(std::size_t count) {
    if (count > SIZE_MAX / sizeof(T)) {
      throw std::bad_alloc();
    }
    if (count * sizeof(T) > m_block.Capacity()) {
      m_block.Reserve(count * sizeof(T));
    }
  }
  // Sets the size; new elements are zero the first time, otherwise left as they were.
  void Resize(std::size_t count) {
    Reserve(count);
    m_size = count;
  }
  void Release() {
    m_block.Release();
    m_size = 0;
  }

 private:
  CPageBlock m_block;
  std::size_t m_size = 0;
};
