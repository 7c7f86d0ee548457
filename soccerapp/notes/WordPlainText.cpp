// Plain-text notes: their lines, their byte-order mark and their last line end.
#include "soccerapp/notes/WordPlainText.h"

#include <algorithm>
#include <string_view>

#include "soccerapp/notes/WordRtf.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Hands each line of body to onLine, its end left out; true when the last
// line ends in a line end (or there is none).
template <class ON_LINE>
bool WalkLines(std::string_view body, ON_LINE onLine) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c != '\r' && c != '\n') continue;
    onLine(body.substr(start, i - start));
    if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start == body.size()) return true;
  onLine(body.substr(start));
  return false;
}

}  // namespace

WORD_PLAIN_TEXT ReadWordPlainText(const std::string& bytes) {
  WORD_PLAIN_TEXT text;
  std::size_t from = 0;
  if (bytes.compare(0, 3, kByteOrderMark) == 0) {
    text.byteOrderMark = true;
    from = 3;
  }
  std::string body = bytes.substr(from);
  if (!IsValidUtf8(body)) body = Utf8FromCp1252(body);
  const bool ended = WalkLines(body, [&text](std::string_view line) { text.lines.emplace_back(line); });
  text.finalLineEnd = ended && !text.lines.empty();
  return text;
}

std::string WriteWordPlainText(const WORD_PLAIN_TEXT& text) {
  std::string out = text.byteOrderMark ? kByteOrderMark : "";
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += text.lines[i];
  }
  if (text.finalLineEnd) out += '\n';
  return out;
}

WORD_PLAIN_LINES CountWordPlainTextLines(const std::string& bytes) {
  WORD_PLAIN_LINES lines;
  std::string_view body(bytes);
  if (body.substr(0, 3) == kByteOrderMark) body.remove_prefix(3);
  WalkLines(body, [&lines](std::string_view line) {
    ++lines.count;
    lines.longest = std::max(lines.longest, line.size());
  });
  return lines;
}
