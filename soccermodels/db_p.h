// Helpers shared by the table database's classes: names compared without case, sorted owned collections, numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "core/str.h"

class TOKEN_READER;

namespace db_detail {

// Byte by byte as unsigned bytes with 'A'-'Z' folded to 'a'-'z': <0, 0, >0.
int CompareNames(const char* a, const char* b);
inline int CompareNames(const STRING& a, const STRING& b) { return CompareNames(a.GetText(), b.GetText()); }

// Orders elements and names as the collections keep them.
struct NAME_LESS {
  bool operator()(const STRING& a, const STRING& b) const { return CompareNames(a, b) < 0; }
  template <class T>
  bool operator()(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) const {
    return CompareNames(a->GetName(), b->GetName()) < 0;
  }
};

// The first element whose name does not compare below name, in a collection
// kept in ascending name order (binary search).
template <class T>
std::size_t LowerBoundByName(const std::vector<std::unique_ptr<T>>& items, const STRING& name) {
  const auto at = std::lower_bound(items.begin(), items.end(), name, [](const std::unique_ptr<T>& item,
                                                                         const STRING& wanted) {
    return CompareNames(item->GetName(), wanted) < 0;
  });
  return std::size_t(at - items.begin());
}

// The index of the element named name in a collection kept in name order,
// -1 when none.
template <class T>
int FindByName(const std::vector<std::unique_ptr<T>>& items, const STRING& name) {
  const std::size_t at = LowerBoundByName(items, name);
  return at < items.size() && CompareNames(items[at]->GetName(), name) == 0 ? int(at) : -1;
}

// Inserts before the first greater name; false (item dropped) when one
// compares equal.
template <class T>
bool InsertByName(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T> item) {
  const std::size_t at = LowerBoundByName(items, item->GetName());
  if (at < items.size() && CompareNames(items[at]->GetName(), item->GetName()) == 0) return false;
  items.insert(items.begin() + std::ptrdiff_t(at), std::move(item));
  return true;
}

// The leading whole number of a token, as "%d" reads it (an optional sign,
// then digits; what follows is ignored), in the C locale; beyond an int's
// range, the nearest int. None without a leading number.
std::optional<int> LeadingInt(const char* token);

// Reads the next line, which must have `tokens` tokens, the first being
// `keyword` (compared without case) when one is given; false otherwise.
bool ReadLineOf(TOKEN_READER& in, int tokens, const char* keyword);

}  // namespace db_detail
