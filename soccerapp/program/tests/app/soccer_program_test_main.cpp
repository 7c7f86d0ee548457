// Entry of the soccer program's GUI tests: the program's own application object, its data from the build tree.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "soccerapp/program/SportApp.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  // The build tree is the installation; settings and the user's data go to
  // a folder of this run only.
  const std::filesystem::path scratch =
      std::filesystem::path(ORVEX_BINARY_DIR) / "soccerprogram_test" / std::to_string(getpid());
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  setenv("ORVEX_DATA_ROOT", ORVEX_BINARY_DIR, 1);
  setenv("ORVEX_CONFIG", (scratch / "orvex.conf").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  setenv("ORVEX_TEST_SCRATCH", scratch.c_str(), 1);

  // A failed wx check fails the test instead of opening a dialog.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE() << "wx check failed: " << file << ":" << line << " " << func << ": " << cond << " " << msg;
  });
  wxApp::SetInstance(new CSportApp);
  if (!wxEntryStart(argc, argv)) {
    std::fputs("cannot start wxWidgets: no display?\n", stderr);
    return 1;
  }
  wxTheApp->SetExitOnFrameDelete(false);
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxInitAllImageHandlers();
  const int result = RUN_ALL_TESTS();
  wxEntryCleanup();
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return result;
}
