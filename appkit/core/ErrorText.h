// Message texts of error codes, read from the error-text file beside the program.
#pragma once

#include "core/str.h"

// The error-text file "<programFolder>../files/error/englishErrorFile.txt":
// one message a line, the code first, then the words of the message,
// separated by blanks or tabs. A token "\n" (either case of the letter)
// stands for a line break. Lines with fewer than three tokens, or whose
// first token is not a whole decimal number, are skipped; the first line of
// a code wins. The message is the words each followed by one blank, a line
// break token giving a line break instead.

// The message of code with every "%s" replaced by entryText (the text pushed
// with the error; null counts as empty); no other part of the message is
// interpreted. False when the file cannot be opened or has no line for code.
bool GetErrorText(const char* programFolder, int code, const char* entryText, STRING& out);

// The message of one code as the file holds it ("%s" left in place), for
// question dialogs.
class CErrorMessage {
 public:
  CErrorMessage(const char* programFolder, int code) : m_strProgramFolder(programFolder), m_nCode(code) {}

  // False when the file cannot be opened or has no line for the code.
  bool GetText(STRING& out) const;

  int GetCode() const { return m_nCode; }

 private:
  STRING m_strProgramFolder;
  int m_nCode;
};
