// SCHAR: copies, extension assignment and replacement, and its error codes.
#include "core/schar.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/error_exception.h"

namespace {

// The nothrow form yields null instead of throwing std::bad_alloc, so a shortage of memory leaves
// here as the ERROR_EXCEPTION that Error throws. The extra byte is for the terminator, which the
// caller writes.
char* NewText(int length) {
  char* text = new (std::nothrow) char[std::size_t(length) + 1];
  if (!text) SCHAR::Error(1, "");
  return text;
}

// The offset where the file-name part of text starts.
int FileNameStart(const char* text, int length) {
  for (int i = length - 1; i >= 0; --i) {
    if (text[i] == '/' || text[i] == '\\') return i + 1;
  }
  return 0;
}

}  // namespace

SCHAR::SCHAR() : m_text(NewText(0)), m_length(0) { m_text[0] = '\0'; }

SCHAR::SCHAR(const char* text) : m_text(nullptr), m_length(0) {
  const int length = text ? int(std::strlen(text)) : 0;
  m_text = NewText(length);
  if (length > 0) std::memcpy(m_text, text, std::size_t(length));
  m_text[length] = '\0';
  m_length = length;
}

SCHAR::SCHAR(const SCHAR& other) : SCHAR(other.m_text) {}

SCHAR& SCHAR::operator=(const SCHAR& other) {
  if (this != &other) Assign(other.m_text, other.m_length);
  return *this;
}

SCHAR::~SCHAR() { delete[] m_text; }

void SCHAR::Assign(const char* text, int length) {
  // The copy is complete before the old buffer goes: text may point into it, and a throw from
  // NewText leaves the string as it was.
  char* copy = NewText(length);
  if (length > 0) std::memcpy(copy, text, std::size_t(length));
  copy[length] = '\0';
  delete[] m_text;
  m_text = copy;
  m_length = length;
}

void SCHAR::AssignExtension(const SCHAR& s) {
  const char* dot = std::strrchr(s.m_text, '.');
  if (!dot) return;
  const SCHAR source(s);  // s may be this string
  // For "a/b.txt" the dot is at 3, so start is 4 and 7 - 4 = 3 characters remain, "txt". A text
  // ending in '.' gives the empty string.
  const int start = int(dot - s.m_text) + 1;
  Assign(source.m_text + start, source.m_length - start);
}

void SCHAR::ChangeExtension(const SCHAR& extension) {
  const int nameStart = FileNameStart(m_text, m_length);
  int keep = m_length;
  // The search runs backwards and stops at the first dot it meets, so only the last extension
  // goes: "x.tar.gz" gives keep = 5. Without a dot in the name, keep stays the whole length.
  for (int i = m_length - 1; i >= nameStart; --i) {
    if (m_text[i] == '.') {
      keep = i;
      break;
    }
  }
  // The added 1 is the dot, left out with an empty extension: "c.txt" with "bmp" has keep 1 and
  // extra 4, giving the 5 characters of "c.bmp".
  const int extra = extension.m_length > 0 ? extension.m_length + 1 : 0;
  char* text = NewText(keep + extra);
  std::memcpy(text, m_text, std::size_t(keep));
  if (extra > 0) {
    text[keep] = '.';
    std::memcpy(text + keep + 1, extension.m_text, std::size_t(extension.m_length));
  }
  text[keep + extra] = '\0';
  // Freed only now because extension may be this very string, whose text was read above.
  delete[] m_text;
  m_text = text;
  m_length = keep + extra;
}

void SCHAR::Error(int localCode, const char* description) {
  const char* label = "Unknow error code";
  switch (localCode) {
    case 1:
      label = "Out of memory";
      break;
    case 2:
      label = "Index exceeds string dimensions";
      break;
    case 3:
      label = "The string has not extension";
      break;
    case 4:
      label = "Number of characters to delete exceeds string dimensions";
      break;
    default:
      break;
  }
  char className[64];
  std::snprintf(className, sizeof className, "Error code %i in class SCHAR", localCode);
  throw ERROR_EXCEPTION(1000 + localCode, label, description ? description : "", className);
}
