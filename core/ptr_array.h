// PTR_ARRAY: growable array of element pointers with a fixed growth step.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Slots 0..size - 1 are in use; the capacity is always a multiple of grow-by.
// The array does not own its elements: its destructor frees only the slot
// block, and whoever filled the array deletes the elements. Copies copy the
// element pointers, not the elements. Running out of memory throws
// std::bad_alloc and leaves the array as it was.
template <class T>
class PTR_ARRAY {
 public:
  explicit PTR_ARRAY(int initialSize = 0, int growBy = 10);
  PTR_ARRAY(const PTR_ARRAY& other);
  PTR_ARRAY& operator=(const PTR_ARRAY& other);
  virtual ~PTR_ARRAY() = default;

  // Stores the element at index; the caller keeps index within 0..size - 1.
  virtual void SetAt(int index, T* element);

  // Appends the element; returns the new size.
  int Add(T* element);
  // Inserts before index, for 0 <= index < size only; any other index inserts nothing.
  void InsertAt(int index, T* element);
  // Takes the element at index out and returns it; null (nothing changed) for a bad index.
  T* RemoveAt(int index);
  // Makes room for n elements (n >= size); the capacity becomes the next multiple of grow-by.
  void Grow(int n);

  int GetSize() const { return m_size; }
  int GetGrowBy() const { return m_growBy; }
  int GetCapacity() const { return m_capacity; }
  T* GetAt(int index) const {
    assert(index >= 0 && index < m_size);
    return m_data[index];
  }
  T* operator[](int index) const { return GetAt(index); }
  T* const* GetData() const { return m_data.get(); }

 private:
  static int CapacityFor(int n, int growBy);

  int m_size;
  int m_growBy;
  int m_capacity;
  std::unique_ptr<T*[]> m_data;
};

template <class T>
int PTR_ARRAY<T>::CapacityFor(int n, int growBy) {
  // (n > 0 ? ceil(n / grow-by) : 1) x grow-by, refused when an int cannot hold it.
  const std::int64_t steps = n > 0 ? (std::int64_t(n) + growBy - 1) / growBy : 1;
  const std::int64_t capacity = steps * growBy;
  if (capacity > INT32_MAX) throw std::bad_alloc();
  return int(capacity);
}

template <class T>
PTR_ARRAY<T>::PTR_ARRAY(int initialSize, int growBy)
    : m_size(initialSize > 0 ? initialSize : 0), m_growBy(growBy > 0 ? growBy : 1), m_capacity(0) {
  assert(growBy > 0);
  m_capacity = CapacityFor(m_size, m_growBy);
  m_data.reset(new T*[m_capacity]());
}

template <class T>
PTR_ARRAY<T>::PTR_ARRAY(const PTR_ARRAY& other)
    : m_size(other.m_size), m_growBy(other.m_growBy), m_capacity(other.m_capacity),
      m_data(new T*[other.m_capacity]()) {
  for (int i = 0; i < m_size; ++i) m_data[i] = other.m_data[i];
}

template <class T>
PTR_ARRAY<T>& PTR_ARRAY<T>::operator=(const PTR_ARRAY& other) {
  if (this == &other) return *this;
  std::unique_ptr<T*[]> data(new T*[other.m_capacity]());
  for (int i = 0; i < other.m_size; ++i) data[i] = other.m_data[i];
  m_data = std::move(data);
  m_size = other.m_size;
  m_growBy = other.m_growBy;
  m_capacity = other.m_capacity;
  return *this;
}

template <class T>
void PTR_ARRAY<T>::SetAt(int index, T* element) {
  assert(index >= 0 && index < m_size);
  m_data[index] = element;
}

template <class T>
int PTR_ARRAY<T>::Add(T* element) {
  if (m_size == m_capacity) {
    if (m_size == INT32_MAX) throw std::bad_alloc();
    Grow(m_size + 1);
  }
  m_data[m_size] = element;
  return ++m_size;
}

template <class T>
void PTR_ARRAY<T>::InsertAt(int index, T* element) {
  if (index < 0 || index >= m_size) return;
  if (m_size == m_capacity) {
    if (m_size == INT32_MAX) throw std::bad_alloc();
    Grow(m_size + 1);
  }
  for (int i = m_size; i > index; --i) m_data[i] = m_data[i - 1];
  m_data[index] = element;
  ++m_size;
}

template <class T>
T* PTR_ARRAY<T>::RemoveAt(int index) {
  if (index < 0 || index >= m_size) return nullptr;
  T* element = m_data[index];
  for (int i = index; i < m_size - 1; ++i) m_data[i] = m_data[i + 1];
  --m_size;
  m_data[m_size] = nullptr;
  return element;
}

template <class T>
void PTR_ARRAY<T>::Grow(int n) {
  if (n < m_size) return;
  const int capacity = CapacityFor(n, m_growBy);
  std::unique_ptr<T*[]> data(new T*[capacity]());
  for (int i = 0; i < m_size; ++i) data[i] = m_data[i];
  m_data = std::move(data);
  m_capacity = capacity;
}
