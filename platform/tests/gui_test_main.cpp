// Entry of the test programs that need a display: wxWidgets up, then the tests.
#include <cstdio>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "platform/tests/toolkit_log_check.h"
#include "platform/toolkit_checks.h"

namespace {

// A GUI application that never runs its main loop: the tests pump events.
class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // A failed wx check fails the test that caused it, with its message,
  // instead of opening a dialog.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE() << ToolkitChecks::FormatFailure(file, line, func, cond, msg);
  });
  // So does a warning or critical of GTK, GDK or GLib.
  guitest::FailOnToolkitWarnings();
  wxApp::SetInstance(new TestApp);
  if (!wxEntryStart(argc, argv)) {
    std::fputs("cannot start wxWidgets: no display?\n", stderr);
    return 1;
  }
  wxTheApp->SetExitOnFrameDelete(false);
  delete wxLog::SetActiveTarget(new wxLogStderr);  // no log dialogs in tests
  wxInitAllImageHandlers();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  return guitest::ResultWithToolkitLines(result);
}
