// KEYED_MARKS: insertion and ordered look-up of the values under a key.
#include "bodymodel/keyed_marks.h"

#include <cmath>
#include <iterator>
#include <new>

// Keeps values sorted per key through the map's own ordering; a repeated value leaves the first
// text in place.
bool KEYED_MARKS::Set(int key, double value, const char* text) {
  if (std::isnan(value)) return false;
  try {
    m_marks[key].try_emplace(value, text ? text : "");
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int KEYED_MARKS::GetCount(int key) const {
  const auto it = m_marks.find(key);
  return it == m_marks.end() ? 0 : int(it->second.size());
}

bool KEYED_MARKS::GetValue(int key, int index, double* out) const {
  const auto it = m_marks.find(key);
  if (it == m_marks.end() || index >= int(it->second.size())) return false;
  if (index < 0) index = 0;
  // Map iterators have no random access: this steps index nodes from the smallest, so the cost
  // grows with the index.
  if (out) *out = std::next(it->second.begin(), index)->first;
  return true;
}
