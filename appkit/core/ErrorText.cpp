// Message texts of error codes, read from the error-text file beside the program.
#include "appkit/core/ErrorText.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <string>

#include "graphics/api/gr.h"

namespace {

constexpr int kMostTokens = 256;  // a line is split into at most this many tokens

std::string ErrorFilePath(const char* programFolder) {
  std::string path = std::string(programFolder != nullptr ? programFolder : "") + "../files/error/englishErrorFile.txt";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool ParseCode(const char* token, int* code) {
  const char* end = token + std::strlen(token);
  const std::from_chars_result r = std::from_chars(token, end, *code);
  return r.ec == std::errc() && r.ptr == end;
}

// The assembled message of the first line for code.
bool FindMessage(const char* programFolder, int code, std::string* message) {
  std::ifstream in(ErrorFilePath(programFolder), std::ios::binary);
  if (!in) return false;
  std::string line;
  char* tokens[kMostTokens];
  while (std::getline(in, line)) {
    int count = 0;
    GrSplitLine(2 * kMostTokens, line.data(), tokens, " \t\r\n", &count);
    int lineCode = 0;
    if (count < 3 || !ParseCode(tokens[0], &lineCode) || lineCode != code) continue;
    message->clear();
    for (int i = 1; i < count; ++i) {
      const char* t = tokens[i];
      if (t[0] == '\\' && (t[1] == 'n' || t[1] == 'N') && t[2] == '\0') {
        *message += '\n';
      } else {
        *message += t;
        *message += ' ';
      }
    }
    return true;
  }
  return false;
}

}  // namespace

bool GetErrorText(const char* programFolder, int code, const char* entryText, STRING& out) {
  std::string message;
  if (!FindMessage(programFolder, code, &message)) return false;
  // The entry text goes in place of "%s"; the message itself is never used
  // as a format, so a stray '%' or a text with directives cannot misbehave.
  const std::string argument = entryText != nullptr ? entryText : "";
  std::string result;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 's') {
      result += argument;
      ++i;
    } else {
      result += message[i];
    }
  }
  out = result.c_str();
  return true;
}

bool CErrorMessage::GetText(STRING& out) const {
  std::string message;
  if (!FindMessage(m_strProgramFolder.GetText(), m_nCode, &message)) return false;
  out = message.c_str();
  return true;
}
