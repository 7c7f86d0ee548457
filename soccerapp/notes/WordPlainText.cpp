// Plain-text notes: their lines, their encoding, their line ends and their byte-order mark.
#include "soccerapp/notes/WordPlainText.h"

#include <algorithm>
#include <array>
#include <optional>

#include "soccerapp/notes/WordRtf.h"

namespace {

// Splits a plain-text file into UTF-8 lines and a record of its encoding, mark and line ends, then
// joins them again, so that an unchanged note is written back byte for byte. Reading strips the
// mark, picks one encoding for the whole body and walks the lines; writing replays the recorded
// form and turns to UTF-8 when CP1252 cannot hold the text. Counting uses the same walk, so its
// line numbers agree with the reader's.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Hands each line of body to onLine with its end; true when the last line
// ends in a line end (or there is none).
template <class ON_LINE>
bool WalkLines(std::string_view body, ON_LINE onLine) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c != '\r' && c != '\n') continue;
    WORD_LINE_END end = c == '\n' ? WORD_LINE_END::kLf : WORD_LINE_END::kCr;
    const std::string_view line = body.substr(start, i - start);
    // Looks one byte ahead so that "\r\n" is one end; taken apart, it would add an empty line
    // after the real one.
    if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
      end = WORD_LINE_END::kCrLf;
      ++i;
    }
    onLine(line, end);
    start = i + 1;
  }
  // Nothing follows the last end, so "a\n" is one line, not two. An empty body also gets here,
  // without any call to onLine.
  if (start == body.size()) return true;
  onLine(body.substr(start), std::nullopt);
  return false;
}

const char* EndBytes(WORD_LINE_END end) {
  switch (end) {
    case WORD_LINE_END::kCrLf:
      return "\r\n";
    case WORD_LINE_END::kCr:
      return "\r";
    default:
      return "\n";
  }
}

// The next code point of valid UTF-8 at i, i moved past it.
char32_t NextCode(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t code = lead & (0x3F >> more);
  for (int k = 0; k < more && i < utf8.size(); ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
  return code;
}

// The CP1252 byte of a code point, or -1 when CP1252 has none.
int Cp1252ByteOf(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
  // Built once by running Cp1252ToUnicode over 0x80 to 0x9F, so both directions agree. The euro
  // sign U+20AC is found at position 0 and gives 0x80, while U+0080 itself is not in the table and
  // gives -1.
  static const std::array<char32_t, 32> high = [] {
    std::array<char32_t, 32> codes{};
    for (int k = 0; k < 32; ++k) codes[std::size_t(k)] = Cp1252ToUnicode(static_cast<unsigned char>(0x80 + k));
    return codes;
  }();
  const auto at = std::find(high.begin(), high.end(), code);
  return at == high.end() ? -1 : 0x80 + int(at - high.begin());
}

// Appends UTF-8 text as CP1252; false (out then half-written) at a character
// CP1252 lacks.
bool AppendCp1252(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    const int byte = Cp1252ByteOf(NextCode(utf8, i));
    if (byte < 0) return false;
    out += char(byte);
  }
  return true;
}

}  // namespace

WORD_LINE_END WORD_PLAIN_FORM::CalcCommonEnd() const {
  std::array<std::size_t, 3> counts{};
  for (WORD_LINE_END end : ends) ++counts[std::size_t(end)];
  // The enum's values index the counts, and max_element returns the first of equal maxima, so the
  // order of WORD_LINE_END decides ties and the case without any ends.
  return WORD_LINE_END(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

bool IsStrictUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    char32_t least = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
      more = 1, least = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      more = 2, least = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      more = 3, least = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    // Must come before the loop below, which reads the following bytes without checking the size
    // again.
    if (bytes.size() - i <= std::size_t(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + std::size_t(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // least is the smallest code that needs this many bytes: C0 A6 decodes to 0x26, below 0x80,
    // and is refused as overlong.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += std::size_t(more) + 1;
  }
  return true;
}

bool FitsCp1252(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();)
    if (Cp1252ByteOf(NextCode(utf8, i)) < 0) return false;
  return true;
}

WORD_PLAIN_TEXT ReadWordPlainText(const std::string& bytes) {
  WORD_PLAIN_TEXT text;
  std::string_view body(bytes);
  if (body.substr(0, 3) == kByteOrderMark) {
    text.form.byteOrderMark = true;
    body.remove_prefix(3);
  }
  // Decided over the whole body before any line is made: a single invalid byte turns every line to
  // CP1252, even after a UTF-8 mark.
  const bool utf8 = IsStrictUtf8(body);
  text.form.encoding = utf8 ? WORD_TEXT_ENCODING::kUtf8 : WORD_TEXT_ENCODING::kCp1252;
  const bool ended = WalkLines(body, [&text, utf8](std::string_view line, std::optional<WORD_LINE_END> end) {
    text.lines.push_back(utf8 ? std::string(line) : Utf8FromCp1252(std::string(line)));
    if (end) text.form.ends.push_back(*end);
  });
  // WalkLines returns true for an empty body too, which has no last line to end.
  text.form.finalLineEnd = ended && !text.lines.empty();
  return text;
}

std::string WriteWordPlainText(const WORD_PLAIN_TEXT& text, WORD_TEXT_ENCODING* written) {
  const WORD_PLAIN_FORM& form = text.form;
  const WORD_LINE_END common = form.CalcCommonEnd();
  const auto write = [&](WORD_TEXT_ENCODING encoding, std::string& out) {
    // Assigns rather than appends, so a second attempt discards what a failed CP1252 one left in
    // out.
    out = form.byteOrderMark ? kByteOrderMark : "";
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      if (encoding == WORD_TEXT_ENCODING::kCp1252) {
        if (!AppendCp1252(out, text.lines[i])) return false;
      } else {
        out += text.lines[i];
      }
      const bool last = i + 1 == text.lines.size();
      if (last && !form.finalLineEnd) break;
      // With ends "\r\n", "\r\n", "\n" and five lines to write, the first three take their own,
      // the fourth the common "\r\n" and the fifth, being last, "\n".
      if (last && !form.ends.empty())
        out += EndBytes(form.ends.back());
      else
        out += EndBytes(i < form.ends.size() ? form.ends[i] : common);
    }
    return true;
  };
  std::string out;
  WORD_TEXT_ENCODING encoding = form.encoding;
  if (!write(encoding, out)) {
    encoding = WORD_TEXT_ENCODING::kUtf8;
    // Cannot fail: only the CP1252 branch returns false.
    write(encoding, out);
  }
  if (written != nullptr) *written = encoding;
  return out;
}

WORD_PLAIN_LINES CountWordPlainTextLines(const std::string& bytes, std::size_t longLine) {
  WORD_PLAIN_LINES lines;
  std::string_view body(bytes);
  if (body.substr(0, 3) == kByteOrderMark) body.remove_prefix(3);
  WalkLines(body, [&lines, longLine](std::string_view line, std::optional<WORD_LINE_END>) {
    ++lines.count;
    lines.longest = std::max(lines.longest, line.size());
    // count has already been raised, so numbers start at 1 and 0 can mean none yet. With longLine
    // 3, "ab\nabcd\nabcde" gives firstLong 2 and longest 5.
    if (lines.firstLong == 0 && line.size() > longLine) lines.firstLong = lines.count;
  });
  return lines;
}
