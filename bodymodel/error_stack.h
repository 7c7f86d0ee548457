// ERROR_STACK: the body model's own last-in, first-out record of failures.
#pragma once

#include "core/error_entries.h"

// Entries of (level, code, text); the text holds at most 255 characters and
// its terminator. Capacity starts at 20 and grows by 20 as soon as the last
// free entry is used. When growing fails the entry on top becomes code 9999 at
// level 0 and Push returns 0; while the stack stays full, later pushes are
// dropped so the out-of-memory entry survives. The body models push level 0
// and no text; the texts for their codes live in the applications.
class ERROR_STACK {
 public:
  ERROR_STACK() = default;
  ERROR_STACK(const ERROR_STACK&) = delete;
  ERROR_STACK& operator=(const ERROR_STACK&) = delete;

  // A null text stores an empty text. Returns 1, or 0 when growing failed.
  int Push(int level, int code, const char* text);
  // Removes the newest entry and hands it out; text, when given, must hold 256
  // bytes. Returns 0, writing nothing, when the stack is empty.
  int Pop(int* level, int* code, char* text);

  int GetCount() const { return m_entries.count; }
  int GetCapacity() const { return m_entries.capacity; }

 private:
  orvex::detail::ErrorEntries m_entries;
};
