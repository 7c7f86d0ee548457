// Message texts of error codes, read from the error-text file beside the program.
#include "golfapp/ErrorText.h"

#include <charconv>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Finds the message of an error code by scanning the text file from its top on each call, so no
// state is kept between calls. A line is split at blanks, its first token is compared with the
// code, and the remaining tokens are joined into the message. GetErrorText then fills in the
// entry's text, while CErrorMessage::GetText hands the message out as it stands. Both leave out
// unchanged when they answer false.
constexpr std::size_t kMostTokens = 256;

std::string ErrorFilePath(const char* programFolder) {
  std::string path = std::string(programFolder != nullptr ? programFolder : "") + "../files/error/englishErrorFile.txt";
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size() && tokens.size() < kMostTokens) {
    while (i < line.size() && blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The whole token must be a decimal number: "3027" passes, "3027:" and "+3027" do not.
bool ParseCode(const std::string& token, int* code) {
  const char* end = token.data() + token.size();
  const std::from_chars_result r = std::from_chars(token.data(), end, *code);
  return r.ec == std::errc() && r.ptr == end;
}

// The assembled message of the first line for code.
bool FindMessage(const char* programFolder, int code, std::string* message) {
  std::ifstream in(ErrorFilePath(programFolder), std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> tokens = Tokens(line);
    int lineCode = 0;
    // The code needs at least two tokens after it: a line "12 Failed" is passed over even when 12
    // is asked for.
    if (tokens.size() < 3 || !ParseCode(tokens[0], &lineCode) || lineCode != code) continue;
    message->clear();
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const std::string& t = tokens[i];
      // A break token adds no space of its own: the tokens Glove, \n, missing give "Glove ", a
      // line break and "missing ", with the last space kept.
      if (t.size() == 2 && t[0] == '\\' && (t[1] == 'n' || t[1] == 'N')) {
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
  // The scan runs over message and not over result, so a "%s" inside the entry text is not
  // replaced again.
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
