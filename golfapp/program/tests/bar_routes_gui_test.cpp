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

kittest::PROGRAM_ROUTES Golf() {
  return kittest::RoutesOf<CTeevoApp>(
      ID_OPEN_SWING, (ProgramPaths::MakeDataPath("..\\SwingFiles\\ModelSwings") + "/sample iron1.ovx").utf8_string(),
      ID_NEW_WINDOW);
}

// Whichever way the swing came (the command line, Welcome's two choices,
// File > Open, the recent files, Welcome after a close), every button of
// every bar is as live as its menu item, in both desktops: a button the
// empty desktop greyed comes back with the swing.
TEST(GolfBarRoutes, EveryBarButtonIsAsLiveAsItsMenuItemWhicheverWayTheSwingCame) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  kittest::ExpectBarsAgreeWithMenusOnEveryRoute(GetGolfFrameTable(), recorder,
                                                programtest::ScriptedSwing("routes.ovx"), Golf());
}

// A swing opened beside one shown in two windows, whichever way it came, is
// the active one afterwards: its view, its tab in front, Play plays it.
TEST(GolfOpenRoutes, ASwingOpenedBesideOneInTwoWindowsIsTheActiveOne) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  kittest::ExpectTheFileOpenedIsActiveBesideTwoWindows(Golf(), recorder, programtest::ScriptedSwing("first.ovx"),
                                                       programtest::ScriptedSwing("second.ovx"));
}

}  // namespace
