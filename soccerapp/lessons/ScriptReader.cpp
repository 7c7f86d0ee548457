// SCRIPT_READER: lines kept at open, tokens of the current line, case-insensitive key search.
#include "soccerapp/lessons/ScriptReader.h"

#include <cstddef>

namespace {

constexpr std::size_t kMaxSeparators = 99;

// Bytes outside A to Z, those above 0x7F among them, come back unchanged, so the comparison does
// not depend on the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool ScriptWordIs(std::string_view word, std::string_view key) {
  if (word.size() != key.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (LowerAscii(word[i]) != LowerAscii(key[i])) return false;
  }
  return true;
}

SCRIPT_READER::SCRIPT_READER() : m_separators(" \t\n") {}

int SCRIPT_READER::Open(std::string_view text) {
  Close();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && static_cast<unsigned char>(text[end]) != 0xFF) ++end;
    // The size test sees the line without its end mark, so the lone "\r" left of an empty CRLF
    // line (1 character) is dropped, while "TM\r" (3) is kept.
    if (end - start > 2) m_lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return 1;
}

void SCRIPT_READER::Close() {
  m_lines.clear();
  m_tokens.clear();
}

int SCRIPT_READER::NextLine() {
  // Open leaves m_next alone, so it can lie past the lines of a shorter new text: at index 5 with
  // 3 lines this answers 0 until SetLine rewinds it.
  if (m_next < 0 || m_next >= int(m_lines.size())) return 0;
  const std::string& line = m_lines[std::size_t(m_next)];
  m_tokens.clear();
  std::size_t at = line.find_first_not_of(m_separators);
  while (at != std::string::npos) {
    // When the last token runs to the line's end, this is npos; the token then takes the rest and
    // the loop ends.
    const std::size_t end = line.find_first_of(m_separators, at);
    m_tokens.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(m_separators, end);
  }
  ++m_next;
  return 1;
}

bool SCRIPT_READER::SetLine(int i) {
  if (i < 0 || i >= int(m_lines.size())) return false;
  m_next = i;
  return true;
}

const std::string* SCRIPT_READER::GetToken(int i) const {
  return i >= 0 && i < int(m_tokens.size()) ? &m_tokens[std::size_t(i)] : nullptr;
}

const std::string* SCRIPT_READER::ValueAfter(std::string_view key) const {
  // Only the first match counts: if it is the last token, at + 1 equals the token count and
  // GetToken answers null.
  const int at = IndexOf(key);
  return at >= 0 ? GetToken(at + 1) : nullptr;
}

int SCRIPT_READER::IndexOf(std::string_view key, int from) const {
  for (int i = from < 0 ? 0 : from; i < int(m_tokens.size()); ++i) {
    if (ScriptWordIs(m_tokens[std::size_t(i)], key)) return i;
  }
  return -1;
}

// Tokens already split stay as they are; the new set applies from the next NextLine.
void SCRIPT_READER::SetSeparators(std::string_view separators) { m_separators = separators.substr(0, kMaxSeparators); }
