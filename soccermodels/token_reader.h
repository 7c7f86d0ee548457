// TOKEN_READER: reads a text file line by line and splits each line into blank-separated tokens.
#pragma once

#include <cstdio>
#include <memory>

// Lines are read with C stdio into a buffer of kLineSize bytes: a line holds
// at most kLineSize - 1 characters, and the rest of a longer one comes as
// the next line (after a line of exactly kLineSize - 1 characters, an empty
// one). A carriage return right before a line feed belongs to the line end.
// Tokens are separated by runs of blanks, tabs and line feeds; they point
// into the buffer and stay valid until the next ReadLine. A line of
// kTokenCapacity tokens or more fails. Nothing throws: failures are results.
class TOKEN_READER {
 public:
  static constexpr int kLineSize = 1024;
  static constexpr int kTokenCapacity = kLineSize / 2;

  TOKEN_READER();
  TOKEN_READER(const TOKEN_READER&) = delete;
  TOKEN_READER& operator=(const TOKEN_READER&) = delete;
  virtual ~TOKEN_READER();

  // Closes any earlier file, then opens the path for reading. False for a
  // missing file (none is created) and for anything not a regular file.
  bool Open(const char* path);
  // Reads the next line and splits it; false without a file, at the end, on
  // a read error, or when the line has too many tokens (the first
  // kTokenCapacity are then in the table). A last line without a line feed
  // is read; the call after it returns false.
  bool ReadLine();
  // Token i of the current line; null outside 0..count - 1.
  const char* GetToken(int i) const;
  const char* Token(int i) const { return GetToken(i); }
  int GetTokenCount() const { return m_count; }
  // True when a file was open.
  bool Close();

 private:
  bool Tokenize();

  struct FILE_CLOSER {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::unique_ptr<std::FILE, FILE_CLOSER> m_stream;
  std::unique_ptr<char[]> m_line;
  std::unique_ptr<char*[]> m_tokens;
  int m_count = 0;
};
