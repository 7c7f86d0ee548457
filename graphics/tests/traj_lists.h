// Point and value lists for the overlay tests: each owns what its PTR_ARRAY points at (the drawables copy them).
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"

namespace graphics_test {

template <typename T>
class OWNED_LIST {
 public:
  OWNED_LIST() = default;
  OWNED_LIST(std::initializer_list<T> items) {
    for (const T& item : items) Add(item);
  }
  OWNED_LIST(const OWNED_LIST&) = delete;
  OWNED_LIST& operator=(const OWNED_LIST&) = delete;
  void Add(T item) {
    m_store.push_back(std::make_unique<T>(item));
    m_list.Add(m_store.back().get());
  }
  const PTR_ARRAY<T>* List() const { return &m_list; }

 private:
  std::vector<std::unique_ptr<T>> m_store;
  PTR_ARRAY<T> m_list{0, 10};
};

using POINTS = OWNED_LIST<FVECTOR3>;
using VALUES = OWNED_LIST<float>;

}  // namespace graphics_test
