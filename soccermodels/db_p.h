// Helpers shared by the table database's classes: names compared without case, sorted owned collections, numbers.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/str.h"

class TOKEN_READER;

namespace db_detail {

// Byte by byte as unsigned bytes with 'A'-'Z' folded to 'a'-'z': <0, 0, >0.
int CompareNames(const char* a, const char* b);
inline int CompareNames(const STRING& a, const STRING& b) { return CompareNames(a.GetText(), b.GetText()); }

// The index of the element named name in a collection kept in name order,
// -1 when none: the scan stops at the first greater name.
template <class T>
int FindByName(const std::vector<std::unique_ptr<T>>& items, const STRING& name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int order = CompareNames(name, items[i]->GetName());
    if (order == 0) return int(i);
    if (order < 0) break;
  }
  return -1;
}

// Inserts before the first greater name; false (item dropped) when one
// compares equal.
template <class T>
bool InsertByName(std::vector<std::unique_ptr<T>>& items, std::unique_ptr<T> item) {
  std::size_t at = 0;
  for (; at < items.size(); ++at) {
    const int order = CompareNames(item->GetName(), items[at]->GetName());
    if (order == 0) return false;
    if (order < 0) break;
  }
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
