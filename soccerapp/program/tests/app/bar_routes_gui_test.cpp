// The soccer program's bars after each way a user opens a kick: every button as live as its menu item.
#include <string>

#include <gtest/gtest.h>

#include "appkit/tests/kit_route_test_support.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "platform/program_paths.h"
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

// A kick opened beside one shown in two windows, whichever way it came, is
// the active one afterwards: its view, its tab in front, Play plays it.
TEST(SoccerOpenRoutes, AKickOpenedBesideOneInTwoWindowsIsTheActiveOne) {
  guitest::ScopedSettingsFile settings;
  ScopedMessageRecorder recorder;
  const kittest::PROGRAM_ROUTES program{
      &Frame,
      [](const wxString& path, bool welcome) { return wxGetApp().StartProgram(path, welcome); },
      [](const wxString& path) { return wxGetApp().OpenDocumentFile(path); },
      []() -> wxDocument* { return wxGetApp().GetActiveDocument(); },
      ID_OPEN_SPORT_FILE,
      (ProgramPaths::MakeDataPath("..\\samples") + "/sample1.ksx").utf8_string(),
      ID_NEW_WINDOW,
      [] { wxGetApp().CloseProgram(); }};
  kittest::ExpectTheFileOpenedIsActiveBesideTwoWindows(program, recorder, docview::CopyOfSample("first.ksx"),
                                                       docview::CopyOfSample("second.ksx"));
}

}  // namespace
