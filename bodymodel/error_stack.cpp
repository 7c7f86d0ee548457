// ERROR_STACK: push and pop on the shared error-entry storage.
#include "bodymodel/error_stack.h"

int ERROR_STACK::Push(int level, int code, const char* text) {
  return m_entries.Push(level, code, text, 0);
}

int ERROR_STACK::Pop(int* level, int* code, char* text) { return m_entries.Pop(level, code, text); }
