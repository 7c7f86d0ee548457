// KEYED_MARKS: for each integer key, an ordered set of values, each with a text.
#pragma once

#include <map>
#include <string>

// Values under one key are unique and kept in increasing order. A value that
// is not a number has no place in that order and is refused.
class KEYED_MARKS {
 public:
  // Creates the key when absent and inserts (value, text) unless the value is
  // already present under the key; a null text is stored empty. False for a
  // NaN value or when memory runs out.
  bool Set(int key, double value, const char* text);
  // Number of values under the key, 0 when the key is absent.
  int GetCount(int key) const;
  // The index-th smallest value (0-based; a negative index gives the
  // smallest); false when the key is absent or index >= count.
  bool GetValue(int key, int index, double* out) const;
  void Clear() { m_marks.clear(); }

 private:
  std::map<int, std::map<double, std::string>> m_marks;
};
