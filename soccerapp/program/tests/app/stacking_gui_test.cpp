// Under the window manager: the modeless windows belong to the main frame, and every modal dialog opens above them with the keyboard.
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace docview {
namespace {

// A modeless window: the command that shows it and where it is found.
struct MODELESS {
  const char* what;
  int command;
  wxDialog* (*find)(CSportDoc* doc);
};

const MODELESS kModeless[] = {
    {"Advanced Graphs", ID_SPORT_GRAPHS_VELOCITY, [](CSportDoc* doc) -> wxDialog* { return doc->GetGraphsDialog(); }},
    {"Analysis", ID_SPORT_ANALYSIS_LEGS, [](CSportDoc* doc) -> wxDialog* { return doc->GetAnalysisDialog(); }},
    {"Motion Manager", ID_MOTION_MANAGER,
     [](CSportDoc*) -> wxDialog* { return wxGetApp().GetMainFrame()->GetMotionManager(); }},
};

class SoccerWindows : public DocViewTest {
 protected:
  // The modeless window on screen (shown by its command when hidden).
  static wxDialog* ShowModeless(CSportDoc* doc, const MODELESS& m) {
    wxDialog* window = m.find(doc);
    if (window == nullptr || !window->IsShown()) Command(m.command);
    window = m.find(doc);
    if (window == nullptr || !guitest::WaitUntil([window] { return window->IsShownOnScreen(); })) return nullptr;
    return window;
  }
};

TEST_F(SoccerWindows, ModelessWindowsBelongToTheMainFrame) {
  CSportDoc* doc = OpenFile(CopyOfSample("stacking.ksx"));
  ASSERT_NE(doc, nullptr);
  for (const MODELESS& m : kModeless) {
    SCOPED_TRACE(m.what);
    wxDialog* window = ShowModeless(doc, m);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), Frame());
    EXPECT_EQ(guitest::TransientFor(guitest::XWindowOf(window)), guitest::XWindowOf(Frame()));
    // Escape closes it.
    ASSERT_TRUE(guitest::Activate(window));
    ASSERT_TRUE(guitest::WaitUntil([window] { return guitest::StackingProblem(window).empty(); }))
        << guitest::StackingProblem(window);
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(guitest::WaitUntil([&] {
      wxDialog* now = m.find(doc);
      return now == nullptr || !now->IsShown();
    }));
  }
}

TEST_F(SoccerWindows, ModalDialogsOpenAboveEveryModelessWindowWithTheKeyboard) {
  CSportDoc* doc = OpenFile(CopyOfSample("stacking.ksx"));
  ASSERT_NE(doc, nullptr);
  const struct {
    const char* what;
    int command;
  } cases[] = {{"Analysis Options", ID_ANALYSIS_OPTIONS}, {"About", wxID_ABOUT},      {"Customization", 32879},
               {"Save As", wxID_SAVEAS},                  {"Save Image", 32821},      {"colour chooser", 32922},
               {"Summary", ID_SUMMARY},                   {"Path Manager", 32861},    {"Analysis Resolution", ID_ANALYSIS_RESOLUTION}};
  for (const MODELESS& m : kModeless) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " over " + m.what);
      wxDialog* window = ShowModeless(doc, m);
      ASSERT_NE(window, nullptr);
      // As the user reaches for the main window's menu.
      ASSERT_TRUE(guitest::Activate(Frame()));
      int dialogs = 0;
      const std::vector<std::string> problems = guitest::ModalProblemsDuring([&] { Command(c.command); }, &dialogs);
      EXPECT_GE(dialogs, 1);
      EXPECT_EQ(problems, std::vector<std::string>());
    }
  }
}

}  // namespace
}  // namespace docview
