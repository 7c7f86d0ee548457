// ToolkitChecks: where a failed wxWidgets check goes in the programs: to the log, never to the user.
#include "platform/toolkit_checks.h"

#include <cstdio>

#include <wx/debug.h>

namespace ToolkitChecks {

wxString FormatFailure(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message) {
  wxString text = wxString::Format("toolkit check failed at %s:%d %s: %s", file, line, function, condition);
  if (!message.empty()) text << " " << message;
  return text;
}

void LogFailures() {
  wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                        const wxString& message) {
    // Straight to the stream: a wx log target of a GUI program could show
    // a dialog of its own, or fail the same check again.
    const wxString text = FormatFailure(file, line, function, condition, message);
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
    std::fflush(stderr);
  });
}

}  // namespace ToolkitChecks
