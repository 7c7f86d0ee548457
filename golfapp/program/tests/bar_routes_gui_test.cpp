// The golf program's bars after each way a user opens a swing: every button as live as its menu item.
#include <string>

#include <gtest/gtest.h>

#include "appkit/tests/kit_route_test_support.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/tests/program_test_support.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "platform/tests/gui_test_support.h"

namespace {

CKitMainFrame* Frame() { return wxGetApp().GetMainFrame(); }

// Whichever way the swing came (the command line, Welcome's two choices,
// File > Open, the recent files, Welcome after a close), every button of
// every bar is as live as its menu item, in both desktops: a button the
// empty desktop greyed comes back with the swing.
TEST(GolfBarRoutes, EveryBarButtonIsAsLiveAsItsMenuItemWhicheverWayTheSwingCame) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  const std::string swing = programtest::ScriptedSwing("routes.ovx");
  kittest::ExpectBarsAgreeWithMenusOnEveryRoute(
      GetGolfFrameTable(), recorder, swing, &Frame,
      [](const wxString& path, bool welcome) { return wxGetApp().StartProgram(path, welcome); },
      [] { return wxGetApp().GetActiveDocument() != nullptr; }, [] { wxGetApp().CloseProgram(); });
}

// A swing opened beside one shown in two windows, whichever way it came, is
// the active one afterwards: its view, its tab in front, Play plays it.
TEST(GolfOpenRoutes, ASwingOpenedBesideOneInTwoWindowsIsTheActiveOne) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  const kittest::PROGRAM_ROUTES program{
      &Frame,
      [](const wxString& path, bool welcome) { return wxGetApp().StartProgram(path, welcome); },
      [](const wxString& path) { return wxGetApp().OpenDocumentFile(path); },
      []() -> wxDocument* { return wxGetApp().GetActiveDocument(); },
      ID_OPEN_SWING,
      (ProgramPaths::MakeDataPath("..\\SwingFiles\\ModelSwings") + "/sample iron1.ovx").utf8_string(),
      ID_NEW_WINDOW,
      [] { wxGetApp().CloseProgram(); }};
  kittest::ExpectTheFileOpenedIsActiveBesideTwoWindows(program, recorder, programtest::ScriptedSwing("first.ovx"),
                                                       programtest::ScriptedSwing("second.ovx"));
}

}  // namespace
