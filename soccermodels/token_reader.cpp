// TOKEN_READER: lines through C stdio, CR LF taken as LF, tokens split in place.
#include "soccermodels/token_reader.h"

#include <sys/stat.h>

#include <cstring>

TOKEN_READER::TOKEN_READER() : m_line(new char[kLineSize]()), m_tokens(new char*[kTokenCapacity]()) {}

TOKEN_READER::~TOKEN_READER() = default;

bool TOKEN_READER::Open(const char* path) {
  m_stream.reset();
  m_count = 0;
  if (!path) return false;
  // Checked before opening too, so that a FIFO never blocks the open.
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  m_stream.reset(std::fopen(path, "r"));
  if (!m_stream) return false;
  if (fstat(fileno(m_stream.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
    m_stream.reset();
    return false;
  }
  return true;
}

bool TOKEN_READER::ReadLine() {
  std::FILE* in = m_stream.get();
  if (!in) return false;
  char* line = m_line.get();
  int stored = 0;
  bool ended = false;  // a line feed was consumed
  while (stored < kLineSize - 1) {
    const int c = std::getc(in);
    if (c == EOF) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    if (c == '\r') {
      const int next = std::getc(in);
      if (next == '\n') {
        ended = true;
        break;
      }
      if (next != EOF) std::ungetc(next, in);
    }
    line[stored++] = char(c);
  }
  // At the end of the file nothing is touched: the last split stays readable.
  if (stored == 0 && !ended) return false;
  line[stored] = '\0';
  if (std::ferror(in)) return false;
  return Tokenize();
}

bool TOKEN_READER::Tokenize() {
  m_count = 0;
  char* rest = nullptr;
  for (char* token = strtok_r(m_line.get(), " \t\n", &rest); token; token = strtok_r(nullptr, " \t\n", &rest)) {
    m_tokens[m_count++] = token;
    if (m_count == kTokenCapacity) return false;
  }
  return true;
}

const char* TOKEN_READER::GetToken(int i) const {
  if (i < 0 || i >= m_count) return nullptr;
  return m_tokens[i];
}

bool TOKEN_READER::Close() {
  if (!m_stream) return false;
  m_stream.reset();
  return true;
}
