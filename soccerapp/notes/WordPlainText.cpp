// Plain-text notes: their lines, their byte-order mark and their last line end.
#include "soccerapp/notes/WordPlainText.h"

#include <algorithm>

#include "soccerapp/notes/WordRtf.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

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
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c != '\r' && c != '\n') continue;
    text.lines.push_back(body.substr(start, i - start));
    if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < body.size())
    text.lines.push_back(body.substr(start));
  else
    text.finalLineEnd = !text.lines.empty();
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

std::size_t CountWordPlainTextLines(const std::string& bytes) {
  std::size_t lines = 0;
  std::size_t start = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    ++lines;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines + (start < bytes.size() ? 1 : 0);
}

std::size_t LongestWordPlainTextLine(const std::string& bytes) {
  std::size_t longest = 0;
  std::size_t start = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  for (std::size_t i = start; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    longest = std::max(longest, i - start);
    if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return longest;
}
