// ERROR_EXCEPTION and the global error stack.
#include "core/error_exception.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "core/error_entries.h"

namespace {

// At most size - 1 characters are taken, and strncpy fills the unused rest with zeros. It adds no
// terminator when src is too long, hence the explicit last byte. Only a null src selects the
// fallback; an empty string stays empty.
void CopyCut(char* dst, const char* src, const char* fallback, int size) {
  if (!src) src = fallback;
  std::strncpy(dst, src, size - 1);
  dst[size - 1] = '\0';
}

}  // namespace

ERROR_EXCEPTION::ERROR_EXCEPTION(int code_, const char* label_, const char* description_,
                                 const char* className_)
    : code(code_) {
  CopyCut(label, label_, "<No error label specified>", kLabelSize);
  CopyCut(description, description_, "<No error description specified>", kDescriptionSize);
  CopyCut(className, className_, "<No error class specified>", kClassNameSize);
}

namespace orvex::detail {

// A failed allocation here is not reported: capacity stays 0 and the first Push tries again.
ErrorEntries::ErrorEntries() { Reserve(kGrowBy); }

ErrorEntries::~ErrorEntries() {
  std::free(codes);
  std::free(levels);
  std::free(texts);
}

bool ErrorEntries::Reserve(int newCapacity) {
  int* newCodes = static_cast<int*>(std::malloc(sizeof(int) * newCapacity));
  int* newLevels = static_cast<int*>(std::malloc(sizeof(int) * newCapacity));
  char* newTexts = static_cast<char*>(std::malloc(size_t(kErrorTextSize) * newCapacity));
  // All three new arrays must exist before the old ones are released, so a failure leaves the
  // entries and capacity as they were. free accepts the null ones.
  if (!newCodes || !newLevels || !newTexts) {
    std::free(newCodes);
    std::free(newLevels);
    std::free(newTexts);
    return false;
  }
  if (count > 0) {
    std::memcpy(newCodes, codes, sizeof(int) * count);
    std::memcpy(newLevels, levels, sizeof(int) * count);
    std::memcpy(newTexts, texts, size_t(kErrorTextSize) * count);
  }
  std::free(codes);
  std::free(levels);
  std::free(texts);
  codes = newCodes;
  levels = newLevels;
  texts = newTexts;
  capacity = newCapacity;
  return true;
}

// Grows as soon as the last slot is filled, not at the next call, so a free slot is normally
// waiting. With capacity 20, the 20th push stores its entry and then reserves 40. If that fails,
// the entry just stored is overwritten by the out-of-memory one, count stays 20 and the result is
// 0.
int ErrorEntries::Push(int level, int code, const char* text, int failureLevel) {
  if (capacity == 0 && !Reserve(kGrowBy)) return 0;
  // After a failed growth the stack is full: the out-of-memory entry on top
  // must survive, so further entries are dropped.
  if (count >= capacity) return 0;
  codes[count] = code;
  levels[count] = level;
  char* slot = texts + size_t(kErrorTextSize) * count;
  std::strncpy(slot, text ? text : "", kErrorTextSize - 1);
  slot[kErrorTextSize - 1] = '\0';
  ++count;
  if (count < capacity) return 1;
  if (Reserve(capacity + kGrowBy)) return 1;
  codes[capacity - 1] = kOutOfMemoryCode;
  levels[capacity - 1] = failureLevel;
  texts[size_t(kErrorTextSize) * (capacity - 1)] = '\0';
  return 0;
}

// An empty stack returns 0 and leaves the outputs untouched. Null outputs are skipped, but the
// entry is still removed.
int ErrorEntries::Pop(int* level, int* code, char* text) {
  if (count < 1) return 0;
  --count;
  if (level) *level = levels[count];
  if (code) *code = codes[count];
  if (text) std::memcpy(text, texts + size_t(kErrorTextSize) * count, kErrorTextSize);
  return 1;
}

}  // namespace orvex::detail

namespace {
// Built during static initialisation, before the application starts.
orvex::detail::ErrorEntries g_errorStack;
}  // namespace

int ErrorStackPush(int level, int code, const char* text) {
  return g_errorStack.Push(level, code, text, 2);
}

int ErrorStackPop(int* level, int* code, char* text) { return g_errorStack.Pop(level, code, text); }

int ErrorStackCount() { return g_errorStack.count; }
