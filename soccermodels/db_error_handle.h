// CDBErrorHandle: the table database's exception, a code and its ready-to-show text.
#pragma once

#include <string>

#include "core/str.h"

// Thrown by value, caught by reference. The text is the code's format from
// the message table with the argument put in its "%s"; a format raised
// without an argument (or with an empty one) is the text as it stands. An
// unknown code takes the format of code 0.
class CDBErrorHandle {
 public:
  CDBErrorHandle(int code, const char* argument = nullptr, int argumentLength = 0);
  CDBErrorHandle(int code, const STRING& argument) : CDBErrorHandle(code, argument.GetText(), argument.GetLength()) {}

  int GetCode() const { return m_code; }
  const char* GetText() const { return m_text.c_str(); }

  static const char* GetMessageFormat(int code);

 private:
  int m_code;
  std::string m_text;
};
