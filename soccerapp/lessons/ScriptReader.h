// SCRIPT_READER: a lesson script's lines, each split into tokens at a set of separator characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Holds the lines of one script text and the tokens of the current line.
//
// Lines end at a line feed or a byte 0xFF (neither is kept); a carriage
// return is an ordinary character. Lines of 2 characters or fewer are dropped
// when the text is opened. A token is a run of characters that are not
// separators, so separators never reach a token and a token is never empty.
// Key comparisons (ValueAfter, IndexOf) ignore ASCII case.
//
// Lines are numbered from 0; NextLine tokenizes the line at the current
// index and moves the index on.
class SCRIPT_READER {
 public:
  // Separators " \t\n".
  SCRIPT_READER();

  // Closes what was open and keeps the lines of text. The current line index
  // stays where it was (rewind with SetLine(0)). Result 1.
  int Open(std::string_view text);
  // Forgets every line and the current line's tokens.
  void Close();
  // Tokenizes the line at the current index and moves the index on: 1, or 0
  // (nothing changes) when no line is left.
  int NextLine();
  // The current index := i when 0 <= i < line count: true; else false and
  // nothing changes.
  bool SetLine(int i);
  int GetLineCount() const { return int(m_lines.size()); }
  // The index of the next line NextLine tokenizes.
  int GetLineIndex() const { return m_next; }

  int GetTokenCount() const { return int(m_tokens.size()); }
  // Token i of the current line; null when i is not below the token count.
  const std::string* GetToken(int i) const;
  // The token after the first token equal to key; null when the key is
  // absent or is the last token.
  const std::string* ValueAfter(std::string_view key) const;
  // The index of the first token equal to key at or after token from; -1
  // when there is none.
  int IndexOf(std::string_view key, int from = 0) const;

  // At most 99 characters are kept.
  void SetSeparators(std::string_view separators);

 private:
  std::vector<std::string> m_lines;
  int m_next = 0;
  std::vector<std::string> m_tokens;
  std::string m_separators;
};

// ASCII case-insensitive equality, as script keys and words are compared.
bool ScriptWordIs(std::string_view word, std::string_view key);
