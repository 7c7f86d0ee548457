// SameBytes: equality of two short byte strings, inline, for the names compared on every frame.
#pragma once

#include <cstdint>
#include <cstring>

// True when the n bytes at a equal the n bytes at b (n >= 0; neither needs a
// terminator). Entity names are short and compared on every frame: a word at
// a time here costs a fraction of a call to strcmp or memcmp.
inline bool SameBytes(const char* a, const char* b, int n) {
  const auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  const auto halfWord = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (int i = 0; i + 8 < n; i += 8)
      if (word(a + i) != word(b + i)) return false;
    return word(a + n - 8) == word(b + n - 8);
  }
  if (n >= 4) return halfWord(a) == halfWord(b) && halfWord(a + n - 4) == halfWord(b + n - 4);
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
