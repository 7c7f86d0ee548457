// CGraErrorHandle, the graphics library's exception, and its message table.
#pragma once

#include <string>

// One record of the message table. takesArgument is 1 exactly when text holds
// the "%s" placeholder that the thrower's argument replaces.
struct GR_ERROR_ENTRY {
  int code;
  const char* text;
  int takesArgument;
};

// Record 0 is the fallback ("Error Code not found."); records 1 to 33 are
// searched in order by GrErrorText.
constexpr int kGrErrorCount = 34;
extern const GR_ERROR_ENTRY kGrErrorTable[kGrErrorCount];

// Text of the first record among 1..33 with this code, else record 0's text.
const char* GrErrorText(int code);

// Thrown by value for failures meant for the user: the code and the finished
// message (the table text with the argument put in place of "%s"). Copies own
// their text. An out-of-memory while building the text lets std::bad_alloc
// leave the constructor.
class CGraErrorHandle {
 public:
  // argument may be null; argumentLength is what the thrower knows of its
  // length: 0 or less keeps the table text as it is ("%s" included). The
  // argument itself is always read up to its terminator, never past it.
  CGraErrorHandle(int code, const char* argument, int argumentLength);
  virtual ~CGraErrorHandle() = default;

  int GetCode() const { return m_code; }
  const char* GetText() const { return m_text.c_str(); }

 private:
  int m_code;
  std::string m_text;
};
