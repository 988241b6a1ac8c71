#pragma once

#include <glib-object.h>

#include <utility>

// Owns one reference to a GObject. Widgets come to us floating; taking them
// with Sink() makes the reference ours, so the widget lives exactly as long
// as its owner whatever container it is moved in or out of.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  explicit GObjectPtr(T* adopted) : m_pObject(adopted) {}
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      m_pObject = std::exchange(other.m_pObject, nullptr);
    }
    return *this;
  }
  ~GObjectPtr() { Reset(); }

  static GObjectPtr Sink(T* floating) {
    return GObjectPtr(static_cast<T*>(g_object_ref_sink(floating)));
  }

  T* get() const { return m_pObject; }
  explicit operator bool() const { return m_pObject != nullptr; }

  void Reset() {
    if (m_pObject) g_object_unref(std::exchange(m_pObject, nullptr));
  }

 private:
  T* m_pObject = nullptr;
};
