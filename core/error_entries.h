// ErrorEntries: the storage shared by the global error stack and the body model's ERROR_STACK.
#pragma once

namespace orvex::detail {

// Parallel arrays of code, level and 256-byte text; capacity starts at 20 and
// grows by 20. Push returns 0 when growing failed; the entry on top then
// becomes code 9999 at failureLevel.
struct ErrorEntries {
  static constexpr int kGrowBy = 20;

  ErrorEntries();
  ~ErrorEntries();
  ErrorEntries(const ErrorEntries&) = delete;
  ErrorEntries& operator=(const ErrorEntries&) = delete;

  int Push(int level, int code, const char* text, int failureLevel);
  int Pop(int* level, int* code, char* text);
  bool Reserve(int newCapacity);

  int* codes = nullptr;
  int* levels = nullptr;
  char* texts = nullptr;
  int count = 0;
  int capacity = 0;
};

}  // namespace orvex::detail
