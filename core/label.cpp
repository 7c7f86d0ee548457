// LABEL.
#include "core/label.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "core/error_exception.h"

// Manages a heap-allocated text together with a number. The constructors, Set and assignment get
// their buffer from Duplicate, while += allocates its own joined one; both end the text with a
// zero byte, and free releases it. Set, += and assignment fill the new buffer before freeing the
// old, so a throw from Error leaves the label unchanged.
LABEL::LABEL() : m_text(Duplicate("", 0)), m_length(0), m_number(0) {}

LABEL::LABEL(const char* text, int number) {
  if (!text) text = "";
  const int length = int(std::strlen(text));
  m_text = Duplicate(text, length);
  m_length = length;
  m_number = number;
}

LABEL::LABEL(const LABEL& other)
    : m_text(Duplicate(other.m_text, other.m_length)), m_length(other.m_length), m_number(other.m_number) {}

LABEL::~LABEL() { std::free(m_text); }

void LABEL::Set(const char* text, int number) {
  if (!text) text = "";
  const int length = int(std::strlen(text));
  // Copied before the free because text may point into m_text, as in Set(GetText(), 2).
  char* copy = Duplicate(text, length);
  std::free(m_text);
  m_text = copy;
  m_length = length;
  m_number = number;
}

LABEL& LABEL::operator+=(const LABEL& other) {
  // Lengths leave out the terminator: "ab" += "cde" gives 5 in a 6-byte block. m_number stays as
  // it was.
  const int length = m_length + other.m_length;
  char* joined = static_cast<char*>(std::malloc(size_t(length) + 1));
  if (!joined) Error(1);
  std::memcpy(joined, m_text, m_length);
  std::memcpy(joined + m_length, other.m_text, other.m_length);  // other may be *this
  joined[length] = '\0';
  std::free(m_text);
  m_text = joined;
  m_length = length;
  return *this;
}

LABEL& LABEL::operator=(const LABEL& other) {
  // Only saves an allocation, since copying before the free already handles self-assignment.
  if (&other == this) return *this;
  char* copy = Duplicate(other.m_text, other.m_length);
  std::free(m_text);
  m_text = copy;
  m_length = other.m_length;
  m_number = other.m_number;
  return *this;
}

char* LABEL::Duplicate(const char* text, int length) {
  char* copy = static_cast<char*>(std::malloc(size_t(length) + 1));
  if (!copy) Error(1);
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

void LABEL::Error(int n) {
  char label[ERROR_EXCEPTION::kLabelSize];
  std::snprintf(label, sizeof label, "\n\n  Error code %i in class LABEL: %s", n,
                n == 1 ? "Out of memory" : "Unknown error code");
  throw ERROR_EXCEPTION(5000 + n, label, nullptr, nullptr);
}

std::ostream& operator<<(std::ostream& out, const LABEL& label) { return out << label.GetText(); }
