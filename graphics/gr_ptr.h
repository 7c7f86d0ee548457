// GR_PTR: the smart pointer that holds one reference on a reference-counted graphics item.
#pragma once

#include <utility>

// Works with any type offering AddRef and Release (GR_BASE and its
// subclasses, TEXTURA, TEXTURA_IMAGE). Taking a pointer adds a reference;
// dropping it releases that reference, which deletes the item when it was the
// last one.
template <class T>
class GR_PTR {
 public:
  GR_PTR() = default;
  GR_PTR(T* item) : m_item(item) {  // implicit, as a raw pointer converts
    if (m_item) m_item->AddRef();
  }
  GR_PTR(const GR_PTR& other) : GR_PTR(other.m_item) {}
  GR_PTR(GR_PTR&& other) noexcept : m_item(std::exchange(other.m_item, nullptr)) {}
  ~GR_PTR() { Reset(); }

  GR_PTR& operator=(GR_PTR other) noexcept {
    std::swap(m_item, other.m_item);
    return *this;
  }

  void Reset() {
    if (T* item = std::exchange(m_item, nullptr)) item->Release();
  }
  T* Get() const { return m_item; }
  T* operator->() const { return m_item; }
  T& operator*() const { return *m_item; }
  explicit operator bool() const { return m_item != nullptr; }

 private:
  T* m_item = nullptr;
};
