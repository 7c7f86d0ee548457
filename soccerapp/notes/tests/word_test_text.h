// Texts the notes tests build their files from: a piece repeated, bytes as RTF's hex picture data.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace wordtest {

inline std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

inline std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : bytes) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

// Plain-text notes that must come back from an open and a save byte for
// byte, each named as a file: line ends of every kind, CP1252 among UTF-8's
// look-alikes, marks, control bytes and the characters that stand in for
// them. cp1252: the notes read the file as CP1252.
struct PLAIN_TEXT_FILE {
  const char* name;
  std::string bytes;
  bool cp1252;
};

inline const std::vector<PLAIN_TEXT_FILE>& PlainTextFiles() {
  static const std::vector<PLAIN_TEXT_FILE> files = {
      {"crlf-latin1-two-marks.txt",
       "\xEF\xBB\xBF" "first line\r\ncaf\xE9 au lait\xEF\xBB\xBF and a second mark\r\nlast line\r\n", true},
      {"crlf-utf8.txt", "first line\r\ncaf\xC3\xA9 au lait\r\n", false},
      {"mixed-ends.txt", "lf\ncrlf\r\ncr\rcr-then-lf\r\r\nno end", false},
      {"cr-only.txt", "a\rb\r\r", false},
      {"overlong-two-bytes.txt", "first line\nbad \xC0\xA6 here and more words\nlast line\n", true},
      {"overlong-three-bytes.txt", "first line\nbad \xE0\x80\xAF here\nlast line\n", true},
      {"overlong-four-bytes.txt", "bad \xF0\x80\x80\xAF here\n", true},
      {"surrogate.txt", "bad \xED\xA0\x80 here\n", true},
      {"past-10ffff.txt", "bad \xF4\x90\x80\x80 here\n", true},
      {"cp1252-undefined-bytes.txt", "\x81\x8D\x8F\x90\x9D \x80 \xE9\r\n", true},
      {"control-bytes.txt", std::string("nul\0 bell\x07 tab\t ff\x0C gs\x1D us\x1F del\x7F\n", 33), false},
      {"group-separator-and-its-stand-ins.txt",
       "gs\x1D symbol \xE2\x90\x9D private \xEE\x80\x9D \xEF\x80\x9D \xEE\x80\x80\n", false},
      {"f01d-alone.txt", "private \xEF\x80\x9D use\n", false},
      {"last-code-point.txt", "\xF4\x8F\xBF\xBF and \xEF\xBF\xBF\n", false},
  };
  return files;
}

}  // namespace wordtest
