// Entry of a program's GUI tests: the program's own application object, its data from the build tree.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "platform/tests/toolkit_log_check.h"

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
  // GTK's list of recent files off (its settings in the process's own
  // XDG_CONFIG_HOME): the programs hand each file they open to it (wx's
  // file history); GTK would write it to XDG_DATA_HOME as root, open to its
  // owner alone (it makes it so at each write), and read it back a moment
  // later, when its watch sees the change. A case acting as an unprivileged
  // user (a save refused, since root writes anywhere) that turns the loop
  // in that moment would have that write or reading refused. A user owns
  // the list, so only these tests meet it; the programs' own recent files
  // are their settings, not this list.
  // Even so GTK writes it now and then (the list empty): its folder is open
  // to every user without the sticky bit, so the user nobody may write it
  // over root's copy; nobody's reading of root's copy is let through below.
  std::filesystem::create_directories(scratch / "data");
  std::filesystem::permissions(scratch / "data", std::filesystem::perms::all);
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(config) / "gtk-3.0", made);
    std::ofstream(std::filesystem::path(config) / "gtk-3.0" / "settings.ini")
        << "[Settings]\ngtk-recent-files-enabled=false\n";
  }

  // A failed wx check fails the test instead of opening a dialog.
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    ADD_FAILURE() << "wx check failed: " << file << ":" << line << " " << func << ": " << cond << " " << msg;
  });
  // So does a warning or critical of GTK, GDK or GLib.
  guitest::FailOnToolkitWarnings();
  // GTK's list written by root, read back as the user nobody: let through.
  const std::string recent = (scratch / "data" / "recently-used.xbel").string();
  guitest::LetThroughToolkitLine({"Gtk", "Attempting to read the recently used resources file at '" + recent +
                                             "', but the parser failed: Failed to open file \u201c" + recent +
                                             "\u201d: Permission denied."});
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
  return guitest::ResultWithToolkitLines(result);
}

}  // namespace guitest
