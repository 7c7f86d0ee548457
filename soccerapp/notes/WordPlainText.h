// A plain-text note as the editor holds it: its lines, and what its file had around them, so a save gives it back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lines of a plain-text note, UTF-8, without their ends: "\r\n", "\n" or
// "\r" when read, "\n" when written; a file that is not valid UTF-8 is read
// as CP1252. A file's lines are what a text editor counts: "a\nb" and
// "a\nb\n" hold two, "a\n\n" two (the second empty), an empty file none.
// Other bytes, control bytes among them, stay in the lines as they are.
struct WORD_PLAIN_TEXT {
  std::vector<std::string> lines;
  // The file began with a UTF-8 byte-order mark (not in the first line; a
  // second mark after it is).
  bool byteOrderMark = false;
  // The last line ends in a line end.
  bool finalLineEnd = false;
};

WORD_PLAIN_TEXT ReadWordPlainText(const std::string& bytes);
// The file's bytes: the mark, the lines joined by "\n", and a last "\n"
// when finalLineEnd says so.
std::string WriteWordPlainText(const WORD_PLAIN_TEXT& text);
// The lines ReadWordPlainText finds, counted without making them: how many,
// and the bytes of the longest (its end not counted).
struct WORD_PLAIN_LINES {
  std::size_t count = 0;
  std::size_t longest = 0;
};
WORD_PLAIN_LINES CountWordPlainTextLines(const std::string& bytes);
