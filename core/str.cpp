// STRING: buffers, copy on write, slicing, concatenation and formatting.
#include "core/str.h"

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace {

// Length of a caller's text as an int; texts an int cannot count are refused.
int TextLength(const char* text) {
  if (!text) return 0;
  const std::size_t length = std::strlen(text);
  if (length > std::size_t(INT_MAX)) throw std::bad_alloc();
  return int(length);
}

// Both lengths fit an int but their sum may not, so it is formed in 64 bits and refused before it
// could wrap to a negative size.
int CheckedSum(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;
  if (sum > INT_MAX) throw std::bad_alloc();
  return int(sum);
}

// Reads a width or precision and leaves p on the first non-digit; no digits give 0. Once the value
// reaches INT_MAX the remaining digits are skipped without being added, so it cannot overflow:
// "99999999999" stops growing at ten digits and returns INT_MAX.
std::int64_t ReadDigits(const char*& p) {
  std::int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    if (value < INT_MAX) value = value * 10 + (*p - '0');
    ++p;
  }
  return value < INT_MAX ? value : INT_MAX;
}

enum class LengthModifier { kNone, kChar, kShort, kLong, kLongLong, kLongDouble, kIntMax, kSize, kPtrDiff };

// Leaves p on the conversion letter, which the caller switches on next. Without a modifier p does
// not move.
LengthModifier ReadLengthModifier(const char*& p) {
  switch (*p) {
    case 'h':
      ++p;
      if (*p == 'h') {
        ++p;
        return LengthModifier::kChar;
      }
      return LengthModifier::kShort;
    case 'l':
      ++p;
      if (*p == 'l') {
        ++p;
        return LengthModifier::kLongLong;
      }
      return LengthModifier::kLong;
    case 'L':
    case 'q':
      ++p;
      return LengthModifier::kLongDouble;
    case 'j':
      ++p;
      return LengthModifier::kIntMax;
    case 'z':
      ++p;
      return LengthModifier::kSize;
    case 't':
      ++p;
      return LengthModifier::kPtrDiff;
    default:
      return LengthModifier::kNone;
  }
}

// Longest result the format can give, walking it once and consuming the
// arguments as the conversions will: plain characters and "%%" count 1, '#'
// adds 2, 'c' counts 2, 's' the text's length (6 for null), both raised to the
// width and lowered to a non-zero precision; floating conversions count
// max(128, width + precision), integers and pointers max(32, width + precision).
// Each argument is consumed with its real type, so that the walk stays in step
// with the arguments whatever length modifiers the format uses.
std::int64_t EstimateFormatLength(const char* format, va_list args) {
  // Counted in 64 bits because several conversions may each ask for a width near INT_MAX; FormatV
  // cuts the total down before using it as a size.
  std::int64_t total = 0;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      ++total;
      ++p;
      continue;
    }
    ++p;
    if (*p == '%') {
      ++total;
      ++p;
      continue;
    }
    std::int64_t extra = 0;
    std::int64_t width = 0;
    bool widthFromArgument = false;
    // Flags and '*' are taken in any order until another character appears. In "%05d" the '0' is
    // consumed here as a flag and the 5 is left for ReadDigits.
    for (;; ++p) {
      if (*p == '#') {
        extra += 2;
      } else if (*p == '*') {
        const int value = va_arg(args, int);
        // As in printf, a negative width argument means left alignment with its magnitude.
        // Widening before the negation keeps INT_MIN from overflowing.
        width = value < 0 ? -std::int64_t(value) : value;
        widthFromArgument = true;
      } else if (*p != '-' && *p != '+' && *p != '0' && *p != ' ') {
        break;
      }
    }
    if (!widthFromArgument) width = ReadDigits(p);
    std::int64_t precision = 0;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        const int value = va_arg(args, int);
        precision = value < 0 ? 0 : value;  // a negative precision counts as none
        ++p;
      } else {
        precision = ReadDigits(p);
      }
    }
    const LengthModifier modifier = ReadLengthModifier(p);
    std::int64_t item = 0;
    switch (*p) {
      case 'c':
        (void)va_arg(args, int);
        item = 2;
        if (item < width) item = width;
        if (precision != 0 && item > precision) item = precision;
        break;
      case 's': {
        if (modifier == LengthModifier::kLong) {
          const wchar_t* text = va_arg(args, const wchar_t*);
          // This counts wide characters, and one may become several bytes when converted; a result
          // that outgrows the estimate is handled by the second pass in FormatV.
          item = text ? std::int64_t(std::wcslen(text)) : 6;
        } else {
          const char* text = va_arg(args, const char*);
          // With a precision the text need not be terminated within it.
          item = !text ? 6 : precision > 0 ? std::int64_t(strnlen(text, std::size_t(precision)))
                                           : std::int64_t(std::strlen(text));
        }
        if (item < 1) item = 1;
        if (item < width) item = width;
        if (precision != 0 && item > precision) item = precision;
        break;
      }
      case 'E':
      case 'G':
      case 'e':
      case 'f':
      case 'F':
      case 'g':
      case 'a':
      case 'A':
        if (modifier == LengthModifier::kLongDouble) {
          (void)va_arg(args, long double);
        } else {
          (void)va_arg(args, double);
        }
        item = width + precision > 128 ? width + precision : 128;
        break;
      case 'X':
      case 'd':
      case 'i':
      case 'o':
      case 'u':
      case 'x':
        switch (modifier) {
          case LengthModifier::kLong:
            (void)va_arg(args, long);
            break;
          case LengthModifier::kLongLong:
            (void)va_arg(args, long long);
            break;
          case LengthModifier::kIntMax:
            (void)va_arg(args, std::intmax_t);
            break;
          case LengthModifier::kSize:
            (void)va_arg(args, std::size_t);
            break;
          case LengthModifier::kPtrDiff:
            (void)va_arg(args, std::ptrdiff_t);
            break;
          // Arguments narrower than int are promoted when passed through "...", so the "h" and
          // "hh" forms are read as int as well.
          default:
            (void)va_arg(args, int);
            break;
        }
        item = width + precision > 32 ? width + precision : 32;
        break;
      case 'p':
        (void)va_arg(args, void*);
        item = width + precision > 32 ? width + precision : 32;
        break;
      case 'n':
        (void)va_arg(args, void*);
        break;
      case '\0':
        // The format ends inside a conversion. Returning here keeps the ++p below from stepping
        // past the terminator.
        return total + extra;
      default:
        break;
    }
    total += item + extra;
    ++p;
  }
  return total;
}

}  // namespace

char* STRING::EmptyText() {
  struct BLOCK {
    HEADER header;
    char text[1];
  };
  // The references value of -1 is what IsEmptyBuffer and ReleaseHeader test for. With capacity 0
  // the only byte behind the header is the terminator, so no text is ever stored here.
  static BLOCK block = {{-1, 0, 0}, {0}};
  // GetHeader finds the header by going back sizeof(HEADER) bytes from the text, so padding
  // between the two would make it read the wrong place.
  static_assert(offsetof(BLOCK, text) == sizeof(HEADER), "the text must follow the header");
  return block.text;
}

char* STRING::NewText(int n) {
  assert(n >= 0);
  if (n == 0) return EmptyText();
  // Keeps the whole block, header and terminator included, within INT_MAX bytes. It throws before
  // anything is allocated, so callers that have not yet touched their old buffer lose nothing.
  if (std::size_t(n) > std::size_t(INT_MAX) - sizeof(HEADER) - 1) throw std::bad_alloc();
  void* block = ::operator new(sizeof(HEADER) + std::size_t(n) + 1);
  // The new buffer has one owner and already claims n characters although none are filled in. A
  // caller that stores fewer must set the length itself, as GetBuffer does.
  HEADER* header = new (block) HEADER{1, n, n};
  char* text = reinterpret_cast<char*>(header + 1);
  text[n] = '\0';
  return text;
}

STRING::STRING() { Init(); }

STRING::STRING(const char* text) {
  Init();
  const int length = TextLength(text);
  if (length > 0) {
    AllocBuffer(length);
    std::memcpy(m_text, text, std::size_t(length));
  }
}

STRING::STRING(const STRING& other) {
  // The static empty buffer must not be counted: raising its -1 would make it look like an
  // ordinary block, and a later release could try to free it.
  if (other.IsEmptyBuffer()) {
    Init();
  } else {
    m_text = other.m_text;
    ++GetHeader()->references;
  }
}

STRING::~STRING() { ReleaseHeader(GetHeader()); }

STRING& STRING::operator=(const STRING& other) {
  if (m_text == other.m_text) return *this;
  if (other.IsEmptyBuffer()) {
    AssignCopy(0, other.m_text);
    return *this;
  }
  // The other string's buffer is counted before this one lets go of its own. Equal pointers were
  // dealt with above, which also covers assigning a string to itself.
  ++other.GetHeader()->references;
  Release();
  m_text = other.m_text;
  return *this;
}

STRING& STRING::operator=(const char* text) {
  AssignCopy(TextLength(text), text);
  return *this;
}

STRING& STRING::operator+=(const STRING& other) {
  ConcatInPlace(other.GetLength(), other.m_text);
  return *this;
}

STRING& STRING::operator+=(const char* text) {
  ConcatInPlace(TextLength(text), text);
  return *this;
}

STRING STRING::Mid(int first, int count) const {
  const int length = GetLength();
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  // first is clipped before count, so length - first cannot be negative, and comparing count with
  // it avoids the overflow that first + count could have. "hello" with first 3 and count 10 gives
  // count 2, "lo". A negative first becomes 0 without shortening count.
  if (first > length) first = length;
  if (count > length - first) count = length - first;
  STRING result;
  AllocCopy(result, count, first, 0);
  return result;
}

STRING STRING::Mid(int first) const {
  // A first beyond the end makes this negative, and the call below turns that into a count of 0
  // and thus an empty string.
  const std::int64_t count = std::int64_t(GetLength()) - (first < 0 ? 0 : first);
  return Mid(first < 0 ? 0 : first, count < 0 ? 0 : int(count));
}

STRING STRING::Left(int count) const {
  const int length = GetLength();
  if (count < 0) count = 0;
  if (count > length) count = length;
  STRING result;
  AllocCopy(result, count, 0, 0);
  return result;
}

void STRING::SetAt(int index, char character) {
  assert(index >= 0 && index < GetLength());
  // With assertions compiled out, a bad index leaves the string unchanged. The test comes before
  // CopyBeforeWrite so that such a call does not split a shared buffer either.
  if (index < 0 || index >= GetLength()) return;
  CopyBeforeWrite();
  m_text[index] = character;
}

void STRING::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Formats into a separate buffer sized by the estimate, so that arguments
// pointing into this string's own text stay readable; when the real result is
// longer than the estimate (a huge number under %f, say) the buffer is enlarged
// to the real length and the text formatted again. The argument list is copied
// before each pass.
void STRING::FormatV(const char* format, va_list args) {
  if (!format) format = "";
  va_list estimateArgs;
  va_copy(estimateArgs, args);
  std::int64_t estimate = EstimateFormatLength(format, estimateArgs);
  va_end(estimateArgs);
  // Stays below the largest size NewText accepts, so that an enormous width leads to an attempt to
  // allocate and not to a wrapped int.
  if (estimate > INT_MAX - 64) estimate = INT_MAX - 64;

  STRING result;
  char* buffer = result.GetBuffer(int(estimate));
  va_list formatArgs;
  va_copy(formatArgs, args);
  // The size passed includes the terminator. vsnprintf never writes beyond it but returns the full
  // length the result would have, which is what the test below relies on.
  const int written = std::vsnprintf(buffer, std::size_t(result.GetCapacity()) + 1, format, formatArgs);
  va_end(formatArgs);
  if (written < 0) {
    // An encoding error, or a result longer than an int can count.
    Release();
    return;
  }
  // 1e300 under "%f" shows the case: the estimate is 128, but 301 digits, the point and 6 decimals
  // make 308 characters. The first pass used up formatArgs, hence the fresh copy from args.
  if (written > result.GetCapacity()) {
    buffer = result.GetBuffer(written);
    va_copy(formatArgs, args);
    std::vsnprintf(buffer, std::size_t(written) + 1, format, formatArgs);
    va_end(formatArgs);
  }
  result.ReleaseBuffer(-1);
  // The old text moves into result and is released when result goes out of scope, after both
  // passes have finished reading any arguments that point into it.
  std::swap(m_text, result.m_text);
}

char* STRING::GetBuffer(int n) {
  if (n < 0) n = 0;
  const HEADER* header = GetHeader();
  // A buffer is handed out as it stands only when nobody shares it and it is large enough. The
  // static empty buffer also passes the first test, but its capacity of 0 meets only a request for
  // 0, and then there is room for nothing but the terminator.
  if (header->references < 2 && header->capacity >= n) return m_text;
  const int length = header->length;
  // A request smaller than the text must not cut it: when "hello" is shared, a request for 2 still
  // gets a buffer for 5.
  const int capacity = n > length ? n : length;
  if (capacity == 0) {
    Release();
    return m_text;
  }
  char* text = NewText(capacity);
  std::memcpy(text, m_text, std::size_t(length));
  text[length] = '\0';
  // NewText set the length to the full capacity; the string still holds only its former text until
  // ReleaseBuffer is called.
  reinterpret_cast<HEADER*>(text - sizeof(HEADER))->length = length;
  Release();
  m_text = text;
  return m_text;
}

void STRING::ReleaseBuffer(int newLength) {
  // The length stands in the header that all sharers read, so this string needs a buffer of its
  // own before changing it.
  CopyBeforeWrite();
  if (IsEmptyBuffer()) return;  // nothing can have been written into it
  HEADER* header = GetHeader();
  // The search for the terminator is bounded by the capacity, so a buffer written full without one
  // gives the capacity as length, and the terminator is then put into the spare byte.
  if (newLength == -1) newLength = int(strnlen(m_text, std::size_t(header->capacity)));
  assert(newLength >= 0 && newLength <= header->capacity);
  if (newLength < 0) newLength = 0;
  if (newLength > header->capacity) newLength = header->capacity;
  header->length = newLength;
  m_text[newLength] = '\0';
}

const STRING& STRING::EmptyString() {
  static const STRING empty;
  return empty;
}

STRING operator+(const STRING& a, const STRING& b) {
  STRING result;
  result.ConcatCopy(a.GetLength(), a.m_text, b.GetLength(), b.m_text);
  return result;
}

void STRING::Init() { m_text = EmptyText(); }

// Overwrites m_text without releasing it, so it is only for a string that still points at the
// static empty buffer, as in the constructor from text.
void STRING::AllocBuffer(int n) { m_text = NewText(n); }

void STRING::Release() {
  if (IsEmptyBuffer()) return;
  ReleaseHeader(GetHeader());
  // The block may just have been freed, so the pointer must go back to the empty buffer at once;
  // the rest of the class reads the header through m_text without checking it.
  Init();
}

void STRING::ReleaseHeader(HEADER* header) {
  if (header->references < 0) return;
  if (--header->references <= 0) ::operator delete(static_cast<void*>(header));
}

void STRING::AllocBeforeWrite(int n) {
  const HEADER* header = GetHeader();
  if (header->references < 2 && header->capacity >= n) return;
  char* text = NewText(n);
  Release();
  m_text = text;
}

// The text may lie inside this string's own buffer: a new buffer is filled
// before the old one is released.
void STRING::AssignCopy(int n, const char* text) {
  if (n == 0) {
    Release();
    return;
  }
  const HEADER* header = GetHeader();
  // An unshared buffer that is large enough is reused and keeps its capacity. memmove is needed
  // because text may be a later part of this same buffer, overlapping the destination.
  if (header->references < 2 && header->capacity >= n) {
    std::memmove(m_text, text, std::size_t(n));
  } else {
    char* fresh = NewText(n);
    std::memcpy(fresh, text, std::size_t(n));
    Release();
    m_text = fresh;
  }
  GetHeader()->length = n;
  m_text[n] = '\0';
}

void STRING::AllocCopy(STRING& destination, int copyLength, int copyIndex, int extraLength) const {
  const int total = CheckedSum(copyLength, extraLength);
  if (total == 0) {
    destination.Release();
    return;
  }
  char* text = NewText(total);
  std::memcpy(text, m_text + copyIndex, std::size_t(copyLength));
  destination.Release();
  destination.m_text = text;
}

// Gives this string a new buffer without releasing the old one: the caller does.
void STRING::ConcatCopy(int length1, const char* text1, int length2, const char* text2) {
  const int total = CheckedSum(length1, length2);
  // m_text stays as it is here, so the calling string must already be empty, as the fresh result
  // in operator+ is. ConcatInPlace returns early for n == 0 and so cannot get here with a zero
  // total.
  if (total == 0) return;
  char* text = NewText(total);
  if (length1 > 0) std::memcpy(text, text1, std::size_t(length1));
  if (length2 > 0) std::memcpy(text + length1, text2, std::size_t(length2));
  m_text = text;
}

void STRING::ConcatInPlace(int n, const char* text) {
  if (n == 0) return;
  HEADER* header = GetHeader();
  // Testing for exactly 1 excludes both shared buffers and the static empty one. New buffers are
  // made to the exact total, so appending in place happens only where there is spare room, for
  // instance after GetBuffer: "ab" in a buffer for 2 gets a new one for 3 when "c" is added.
  if (header->references == 1 && std::int64_t(header->length) + n <= header->capacity) {
    std::memmove(m_text + header->length, text, std::size_t(n));
    header->length += n;
    m_text[header->length] = '\0';
    return;
  }
  HEADER* old = header;
  ConcatCopy(header->length, m_text, n, text);
  // Released last because text may point into the old buffer, as in s += s. If ConcatCopy throws,
  // this line is not reached and the string still owns its old text.
  ReleaseHeader(old);
}

void STRING::CopyBeforeWrite() {
  HEADER* header = GetHeader();
  if (header->references <= 1) return;
  // Only length characters are carried over, so spare capacity is not kept. A shared buffer of
  // length 0 leads to the static empty one, which ReleaseBuffer therefore tests for after calling
  // this.
  char* text = NewText(header->length);
  std::memcpy(text, m_text, std::size_t(header->length));
  // The count was at least 2, so at least one owner remains and nothing has to be freed. It is
  // lowered only after NewText has succeeded; otherwise a throw would leave this string uncounted
  // while still using the buffer.
  --header->references;
  m_text = text;
}
