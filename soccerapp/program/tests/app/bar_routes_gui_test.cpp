// The soccer program's bars after each way a user opens a kick: every button as live as its menu item.
#include <string>

#include <gtest/gtest.h>

#include "appkit/tests/kit_route_test_support.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "platform/program_paths.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

kittest::PROGRAM_ROUTES Soccer() {
  return kittest::RoutesOf<CSportApp>(
      ID_OPEN_SPORT_FILE, (ProgramPaths::MakeDataPath("..\\samples") + "/sample1.ksx").utf8_string(), ID_NEW_WINDOW);
}

// Whichever way the kick came (the command line, Welcome's two choices,
// File > Open, the recent files, Welcome after a close), every button of
// every bar is as live as its menu item, in both desktops: a button the
// empty desktop greyed comes back with the kick.
TEST(SoccerBarRoutes, EveryBarButtonIsAsLiveAsItsMenuItemWhicheverWayTheKickCame) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  kittest::ExpectBarsAgreeWithMenusOnEveryRoute(GetSoccerFrameTable(), recorder, docview::CopyOfSample("routes.ksx"),
                                                Soccer());
}

// A kick opened beside one shown in two windows, whichever way it came, is
// the active one afterwards: its view, its tab in front, Play plays it.
TEST(SoccerOpenRoutes, AKickOpenedBesideOneInTwoWindowsIsTheActiveOne) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  kittest::ExpectTheFileOpenedIsActiveBesideTwoWindows(Soccer(), recorder, docview::CopyOfSample("first.ksx"),
                                                       docview::CopyOfSample("second.ksx"));
}

}  // namespace
