// A plain-text note as the editor holds it: its lines, and what its file had around them, so a save gives it back.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// How a plain-text note's file is encoded.
enum class WORD_TEXT_ENCODING { kUtf8, kCp1252 };
// How one line of a file ends.
enum class WORD_LINE_END : unsigned char { kLf, kCrLf, kCr };

// What a plain-text note's file had around its lines, so that a save writes
// them back as they were read.
struct WORD_PLAIN_FORM {
  // CP1252 when the file's bytes (after a first mark) are not UTF-8.
  WORD_TEXT_ENCODING encoding = WORD_TEXT_ENCODING::kUtf8;
  // The file began with a UTF-8 byte-order mark (not in the first line; a
  // second mark after it is text, in either encoding).
  bool byteOrderMark = false;
  // The end of each line of the file that has one, in order ("\n", "\r\n",
  // "\r": one byte a line). A written line takes the end of the file's line
  // of its number; lines past the file's take the end most of its lines
  // had, and the last line of all the end of the file's last line.
  std::vector<WORD_LINE_END> ends;
  // The last line ends in a line end.
  bool finalLineEnd = false;

  // The end most of the file's lines have ("\n" when none has one; of two
  // as common, "\n", then "\r\n").
  WORD_LINE_END CalcCommonEnd() const;
};

// The lines of a plain-text note, UTF-8, without their ends: "\r\n", "\n" or
// "\r". A file whose bytes are not UTF-8 as the editor's conversion takes it
// (IsStrictUtf8) is read as CP1252, so no line loses a byte. A file's lines
// are what a text editor counts: "a\nb" and "a\nb\n" hold two, "a\n\n" two
// (the second empty), an empty file none. Other bytes, control bytes among
// them, stay in the lines as they are.
struct WORD_PLAIN_TEXT {
  std::vector<std::string> lines;
  WORD_PLAIN_FORM form;
};

// Whether bytes are UTF-8 as RFC 3629 has it: no overlong form (C0 A6, E0 80
// AF), no surrogate (ED A0 80), nothing past U+10FFFF, no byte of a
// character missing or left over. The editor's conversion (wx) drops a line
// with some of these and shortens others, so a file holding any of them is
// no UTF-8 to the notes.
bool IsStrictUtf8(std::string_view bytes);
// Whether every character of UTF-8 text has a CP1252 byte (the five bytes
// CP1252 leaves undefined read and write as U+0081, U+008D, U+008F, U+0090
// and U+009D).
bool FitsCp1252(std::string_view utf8);

WORD_PLAIN_TEXT ReadWordPlainText(const std::string& bytes);
// The file's bytes: the mark, each line in the form's encoding followed by
// its end (WORD_PLAIN_FORM::ends). A CP1252 note that has come to hold a
// character CP1252 lacks is written as UTF-8 whole (the mark only if it was
// read with one): written says which encoding the bytes are in.
std::string WriteWordPlainText(const WORD_PLAIN_TEXT& text, WORD_TEXT_ENCODING* written = nullptr);
// The lines ReadWordPlainText finds, counted without making them: how many,
// and the bytes of the longest in the file (its end not counted), which a
// save of it writes again.
struct WORD_PLAIN_LINES {
  std::size_t count = 0;
  std::size_t longest = 0;
  // The number (from 1) of the first line of more than longLine bytes; 0
  // when there is none.
  std::size_t firstLong = 0;
};
WORD_PLAIN_LINES CountWordPlainTextLines(const std::string& bytes,
                                         std::size_t longLine = std::numeric_limits<std::size_t>::max());
