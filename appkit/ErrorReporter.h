// CErrorReporter: shows the entries of the global error stack, newest first, and says whether the caller may go on.
#pragma once

#include <string>

class wxWindow;

// Empties the global error stack. Each entry is shown in a modal severity
// dialog (title and icon by its level) with the text "<code>\n<message>",
// the message being the code's line of the error-text file with the entry's
// text in place of "%s"; a code the file does not hold shows
// "<code>\nError code not found"; code 0 found in the file shows nothing.
class CErrorReporter {
 public:
  explicit CErrorReporter(std::string programFolder, wxWindow* parent = nullptr)
      : m_strProgramFolder(std::move(programFolder)), m_pParent(parent) {}

  // False when at least one entry was fatal (level 2); true otherwise, also
  // for an empty stack.
  bool Run() const;

  // The text shown for one entry; false when nothing is shown (code 0).
  bool FormatEntry(int code, const char* entryText, std::string* out) const;

 private:
  std::string m_strProgramFolder;
  wxWindow* m_pParent;
};
