// The soccer program's bars after each way a user opens a kick: every button as live as its menu item.
#include <string>

#include <gtest/gtest.h>

#include "appkit/tests/kit_route_test_support.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

CKitMainFrame* Frame() { return wxGetApp().GetMainFrame(); }

// Whichever way the kick came (the command line, Welcome's two choices,
// File > Open, the recent files, Welcome after a close), every button of
// every bar is as live as its menu item, in both desktops: a button the
// empty desktop greyed comes back with the kick.
TEST(SoccerBarRoutes, EveryBarButtonIsAsLiveAsItsMenuItemWhicheverWayTheKickCame) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  const std::string kick = docview::CopyOfSample("routes.ksx");
  kittest::ExpectBarsAgreeWithMenusOnEveryRoute(
      GetSoccerFrameTable(), recorder, kick, &Frame,
      [](const wxString& path, bool welcome) { return wxGetApp().StartProgram(path, welcome); },
      [] { return wxGetApp().GetActiveDocument() != nullptr; }, [] { wxGetApp().CloseProgram(); });
}

}  // namespace
