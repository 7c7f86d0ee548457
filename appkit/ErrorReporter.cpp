// CErrorReporter: shows the entries of the global error stack, newest first, and says whether the caller may go on.
#include "appkit/ErrorReporter.h"

#include "appkit/ErrorText.h"
#include "appkit/SeverityDlg.h"
#include "core/error_exception.h"
#include "core/str.h"

bool CErrorReporter::FormatEntry(int code, const char* entryText, std::string* out) const {
  STRING message;
  if (!GetErrorText(m_strProgramFolder.c_str(), code, entryText, message)) {
    *out = std::to_string(code) + "\nError code not found";
    return true;
  }
  if (code == 0) return false;
  *out = std::to_string(code) + "\n" + message.GetText();
  return true;
}

bool CErrorReporter::Run() const {
  bool goOn = true;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (ErrorStackCount() > 0) {
    text[0] = '\0';
    if (ErrorStackPop(&level, &code, text) == 0) break;
    if (level == 2) goOn = false;
    std::string shown;
    if (!FormatEntry(code, text, &shown)) continue;
    CSeverityDlg dialog(m_pParent);
    dialog.SetText(wxString::FromUTF8(shown), level);
    dialog.DoModal();
  }
  return goOn;
}
