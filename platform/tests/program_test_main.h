// Entry of a program's GUI tests: the program's own application object, its data from the build tree.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

namespace guitest {

// Runs every test with the application makeApp gives. The build tree is the
// installation; settings and the user's data go to a folder of this run only
// (<build>/<scratchName>/<pid>), removed at the end.
inline int RunProgramTests(int argc, char** argv, const char* scratchName, const std::function<wxApp*()>& makeApp) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const std::filesystem::path scratch =
      std::filesystem::path(ORVEX_SCRATCH_DIR) / scratchName;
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
  // A toolkit warning does not fail them yet (guitest::FailOnToolkitWarnings):
  // some of their cases still make GTK's file chooser log tree-view criticals.
  wxApp::SetInstance(makeApp());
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

}  // namespace guitest
