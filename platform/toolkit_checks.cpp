// ToolkitChecks: where a failed wxWidgets check goes in the programs: to the log, never to the user.
#include "platform/toolkit_checks.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <wx/debug.h>
#include <wx/log.h>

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

wxString NoDisplayText(const wxString& program, const char* display) {
  if (display == nullptr || *display == '\0') return program + ": cannot open a display: DISPLAY is not set";
  return wxString::Format("%s: cannot open display \"%s\"", program, wxString::FromUTF8(display));
}

namespace {

// Keeps what is logged while it is the log's target.
class CHeldLog : public wxLog {
 public:
  std::vector<std::pair<wxLogLevel, wxString>> held;

 protected:
  void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override { held.emplace_back(level, text); }
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
    held.emplace_back(level, text);
  }
};

}  // namespace

bool StartToolkit(const wxString& program, const std::function<bool()>& start) {
  CHeldLog log;
  wxLog* before = wxLog::SetActiveTarget(&log);
  const bool started = start();
  wxLog::SetActiveTarget(before);
  if (!started) {
    std::fprintf(stderr, "%s\n", NoDisplayText(program, std::getenv("DISPLAY")).utf8_str().data());
    std::fflush(stderr);
    return false;
  }
  for (const auto& [level, text] : log.held) wxLogGeneric(level, "%s", text);
  return true;
}

}  // namespace ToolkitChecks
