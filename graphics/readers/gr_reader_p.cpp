// Helpers shared by the graphic file readers: text held in memory, C-style number scanning, paths and names.
#include "graphics/readers/gr_reader_p.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics/cgra_error_handle.h"

namespace gr_reader_p {

namespace {

// Holds a file's text in memory and hands it out by line, by number or by token. ReadWholeFile
// fetches raw bytes, SetText folds their line ends and starts at the first character, and the
// reading methods then share one position and one line number, so line reads and number extraction
// can be mixed. The free scanning functions work on zero-terminated tokens and leave their output
// alone when nothing converts, which lets a caller preset a default. Path helpers take both
// slashes as separators, and word comparison folds A to Z without regard to the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

int LastSeparator(const STRING& path) {
  const char* text = path.GetText();
  for (int i = path.GetLength() - 1; i >= 0; --i) {
    if (text[i] == '\\' || text[i] == '/') return i;
  }
  return -1;
}

}  // namespace

// The text is compacted in place: out never passes i, so no unread character is overwritten. In
// "\r\r\n" the first '\r' stays, because another '\r' follows it, and the second goes.
void TEXT_SOURCE::SetText(std::string text) {
  // A text-mode stream turns each "\r\n" into one newline; a lone '\r' stays.
  std::string::size_type out = 0;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
  m_text = std::move(text);
  m_position = 0;
  m_lineNumber = 1;
  m_open = true;
}

void TEXT_SOURCE::Close() {
  m_text.clear();
  // clear() may keep the capacity, so this asks for the memory back.
  m_text.shrink_to_fit();
  m_position = 0;
  m_lineNumber = 1;
  m_open = false;
}

void TEXT_SOURCE::Rewind() {
  m_position = 0;
  m_lineNumber = 1;
}

TEXT_SOURCE::LINE TEXT_SOURCE::ReadLine(char* buffer, int size) {
  buffer[0] = '\0';
  if (m_position >= m_text.size()) return LINE::kNone;
  int length = 0;
  while (m_position < m_text.size()) {
    // Tested before a character is taken, so the terminating zero keeps its slot. With size 4,
    // "abcdef" and a newline come out as "abc", "def" and an empty line; the line number moves on
    // at the newline, not at each piece.
    if (length == size - 1) {
      buffer[length] = '\0';
      return LINE::kEnded;  // a full piece; the rest of the line, its newline too, comes next
    }
    const char c = m_text[m_position++];
    if (c == '\n') {
      ++m_lineNumber;
      buffer[length] = '\0';
      return LINE::kEnded;
    }
    buffer[length++] = c;
  }
  buffer[length] = '\0';
  return LINE::kUnended;
}

TEXT_SOURCE::LINE TEXT_SOURCE::ReadWholeLine(std::string& line) {
  line.clear();
  // Text that ends in a newline gives no extra empty line, since the position then equals the
  // size.
  if (m_position >= m_text.size()) return LINE::kNone;
  const std::size_t end = m_text.find('\n', m_position);
  if (end == std::string::npos) {
    line.assign(m_text, m_position, std::string::npos);
    m_position = m_text.size();
    return LINE::kUnended;
  }
  line.assign(m_text, m_position, end - m_position);
  m_position = end + 1;
  ++m_lineNumber;
  return LINE::kEnded;
}

void TEXT_SOURCE::SkipWhiteSpace() {
  while (m_position < m_text.size() && IsSpace(m_text[m_position])) {
    if (m_text[m_position] == '\n') ++m_lineNumber;
    ++m_position;
  }
}

bool TEXT_SOURCE::ExtractInt(int& value) {
  SkipWhiteSpace();
  if (m_position >= m_text.size()) return false;
  const char* start = m_text.c_str() + m_position;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  const long long parsed = std::strtoll(start, &end, 10);
  if (end == start) return false;
  // The position moves before the range check: a number too large for int is consumed although the
  // call returns false and value keeps its old content.
  m_position += std::size_t(end - start);
  if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = int(parsed);
  return true;
}

bool TEXT_SOURCE::ExtractFloat(float& value) {
  SkipWhiteSpace();
  if (m_position >= m_text.size()) return false;
  const char* start = m_text.c_str() + m_position;
  char* end = nullptr;
  const double parsed = std::strtod(start, &end);
  if (end == start) return false;
  m_position += std::size_t(end - start);
  // Unlike in ExtractInt, a number out of range is no failure: 1e39 arrives as infinity.
  value = ToFloat(parsed);
  return true;
}

void TEXT_SOURCE::SkipLine() {
  while (m_position < m_text.size()) {
    if (m_text[m_position++] == '\n') {
      ++m_lineNumber;
      return;
    }
  }
}

namespace {

// Splits the code point into groups of six bits behind a lead byte that tells the length: 0x20AC
// becomes E2 82 AC. Surrogates must be combined or refused before the call, as DecodeTextBytes
// does.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::optional<std::string> DecodeTextBytes(std::string& bytes) {
  // Where char is signed, bytes from 0x80 up would turn negative without this cast and break the
  // comparisons and shifts below.
  const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[i])); };
  const bool utf8 = bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF;
  const bool little = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
  const bool big = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
  if (utf8) {
    bytes.erase(0, 3);
  } else if (little || big) {
    const std::string encoding = little ? "UTF-16LE" : "UTF-16BE";
    if (bytes.size() % 2 != 0) {
      return encoding + " text of an odd number of bytes (" + std::to_string(bytes.size()) + ")";
    }
    const auto unit = [&](std::size_t i) { return little ? byte(i) | byte(i + 1) << 8 : byte(i) << 8 | byte(i + 1); };
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      std::uint32_t c = unit(i);
      if (c >= 0xDC00 && c <= 0xDFFF) {
        return encoding + " text with a low surrogate alone at byte offset " + std::to_string(i);
      }
      if (c >= 0xD800 && c <= 0xDBFF) {
        // With fewer than two bytes left, low is 0, which is no low surrogate, so a high surrogate
        // at the very end takes the same error path.
        const std::uint32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) {
          return encoding + " text with a high surrogate alone at byte offset " + std::to_string(i);
        }
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        // The extra step of i passes the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      if (c == 0) return encoding + " text with a NUL character at byte offset " + std::to_string(i);
      AppendUtf8(text, c);
    }
    bytes = std::move(text);
    return std::nullopt;
  }
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) {
    // A UTF-8 mark has been erased by now, so its 3 bytes are added back to give the offset in the
    // original bytes.
    return "a NUL byte at byte offset " + std::to_string(nul + (utf8 ? 3 : 0)) +
           ": not text of one byte per character (UTF-16 without its byte-order mark?)";
  }
  return std::nullopt;
}

bool ReadWholeFile(const STRING& path, std::string& contents) {
  if (path.GetLength() == 0) return false;
  std::ifstream in(SystemPath(path), std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string SystemPath(const STRING& path) {
  std::string system(path.GetText(), std::size_t(path.GetLength()));
  for (char& c : system) {
    if (c == '\\') c = '/';
  }
  return system;
}

// LastSeparator gives -1 when there is no separator, so the split falls at 0. For "a/b.prv" it
// gives 1, and the split after two characters yields "a/" and "b.prv".
STRING DirectoryOf(const STRING& path) { return path.Left(LastSeparator(path) + 1); }

STRING FileNameOf(const STRING& path) { return path.Mid(LastSeparator(path) + 1); }

bool ScanInt(const char* token, int& value) {
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(token, &end, 10);
  if (end == token) return false;
  // "3000000000" gives 2147483647, and "12abc" gives 12.
  value = parsed < INT_MIN ? INT_MIN : parsed > INT_MAX ? INT_MAX : int(parsed);
  return true;
}

bool ScanFloat(const char* token, float& value) {
  char* end = nullptr;
  const float parsed = std::strtof(token, &end);
  if (end == token) return false;
  value = parsed;
  return true;
}

bool ScanDouble(const char* token, float& value) {
  char* end = nullptr;
  // Rounding goes to double first and then to float, so the last bit can differ from ScanFloat's;
  // swapping the two may change results slightly.
  const double parsed = std::strtod(token, &end);
  if (end == token) return false;
  value = ToFloat(parsed);
  return true;
}

float ToFloat(double value) {
  // Converting a finite double beyond the float range is undefined in C++, so both ends are caught
  // before the cast.
  if (value > double(FLT_MAX)) return HUGE_VALF;
  if (value < -double(FLT_MAX)) return -HUGE_VALF;
  return float(value);  // NaN stays NaN
}

bool ScanNextInt(const char*& p, int& value) {
  const char* start = p;
  while (IsSpace(*start)) ++start;
  if (!ScanInt(start, value)) return false;
  char* end = nullptr;
  // ScanInt gives the clamped value but not where the number ends, so the same text is converted
  // again for its end.
  std::strtoll(start, &end, 10);
  p = end;
  return true;
}

bool ScanNextFloat(const char*& p, float& value) {
  char* end = nullptr;
  // strtof skips leading white space itself, so no loop is needed; when nothing converts, end
  // equals p even if white space was there.
  const float parsed = std::strtof(p, &end);
  if (end == p) return false;
  value = parsed;
  p = end;
  return true;
}

bool ScanNextWord(const char*& p, std::string& word) {
  const char* start = p;
  while (IsSpace(*start)) ++start;
  const char* end = start;
  while (*end != '\0' && !IsSpace(*end)) ++end;
  if (end == start) return false;
  word.assign(start, std::size_t(end - start));
  p = end;
  return true;
}

bool ReadNurbsHeading(TEXT_SOURCE& text, const STRING& path, STRING& material) {
  char line[1024];
  // The title must end in a newline with more of the file after it.
  if (text.ReadLine(line, sizeof line) != TEXT_SOURCE::LINE::kEnded || text.GetBytesLeft() == 0) return false;
  if (text.ReadLine(line, sizeof line) == TEXT_SOURCE::LINE::kNone) {
    throw CGraErrorHandle(2401, path.GetText(), path.GetLength());
  }
  const char* p = line;
  std::string word;
  // A blank material line leaves word empty; material then becomes an empty name and the call
  // still returns true.
  ScanNextWord(p, word);
  material = word.c_str();
  return true;
}

bool SameWord(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (FoldCase(*a) != FoldCase(*b)) return false;
  }
  // At least one word has ended here, so this is true just when both have: "RMAP" and "RMAPS"
  // differ.
  return *a == *b;
}

bool BeginsWithKeyword(const char* token, const char* keyword, int n) {
  for (int i = 0; i < n; ++i) {
    // A keyword shorter than n matches once it is used up. With "DIFFUSE" and 6, the token
    // "diffusion" matches too.
    if (keyword[i] == '\0') return true;
    if (token[i] == '\0' || FoldCase(token[i]) != FoldCase(keyword[i])) return false;
  }
  return true;
}

}  // namespace gr_reader_p
