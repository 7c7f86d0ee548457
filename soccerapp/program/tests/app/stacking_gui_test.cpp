// Under the window manager: the modeless windows belong to the main frame, and every modal dialog opens above them with the keyboard.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/stattext.h>

#include "appkit/KitEvents.h"
#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/animated_model.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/SportView.h"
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
  // The modeless window shown, and where its frame lies on the screen as the
  // server has it (wx's own figures can lag behind the manager's framing);
  // null when it did not show.
  static wxDialog* ShowFramed(CSportDoc* doc, const MODELESS& m, wxRect* framed) {
    wxDialog* window = ShowModeless(doc, m);
    return window != nullptr && guitest::WaitUntilFramed(window, framed) ? window : nullptr;
  }
  // Each tool window's first place on the desktop shown, over a kick opened
  // anew (in two windows side by side: clear of the player in the active
  // one, over the other where it must).
  void ExpectToolWindowsClearOfThePlayerAndTheBars(bool sideBySide = false);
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

// A label of window on the screen: a place to click that takes no keyboard focus.
wxWindow* FindShownLabel(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) != nullptr && child->IsShownOnScreen() && child->GetSize().x > 4 &&
        child->GetSize().y > 4) {
      return child;
    }
    if (wxWindow* found = FindShownLabel(child)) return found;
  }
  return nullptr;
}

// After a Print Preview the user clicks into a tool window, on a label that
// takes no keyboard focus, and presses Escape: the window closes, as it does
// however it became the active one.
TEST_F(SoccerWindows, EscapeClosesAToolWindowClickedIntoAfterAPrintPreview) {
  CSportDoc* doc = OpenFile(CopyOfSample("escape.ksx"));
  ASSERT_NE(doc, nullptr);
  for (const MODELESS& m : kModeless) {
    if (std::string(m.what) == "Motion Manager") continue;  // no tool window: its owner hears of its close
    SCOPED_TRACE(m.what);
    ASSERT_TRUE(guitest::Activate(Frame()));
    Command(CKitSceneView::kPrintPreview);
    CSportView* view = FirstView(doc);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetPreviewFrame(), nullptr);
    ASSERT_TRUE(guitest::WaitUntil([view] { return guitest::StackingProblem(view->GetPreviewFrame()).empty(); }));
    guitest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(guitest::WaitUntil([view] { return view->GetPreviewFrame() == nullptr; }));
    guitest::WaitForWindowManager();
    wxDialog* window = ShowModeless(doc, m);
    ASSERT_NE(window, nullptr);
    wxWindow* label = FindShownLabel(window);
    ASSERT_NE(label, nullptr);
    guitest::Click(label, wxPoint(2, 2));
    ASSERT_TRUE(guitest::WaitUntil([window] { return guitest::ActiveXWindow() == guitest::XWindowOf(window); }));
    guitest::WaitForWindowManager();
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(guitest::WaitUntil([&] {
      wxDialog* now = m.find(doc);
      return now == nullptr || !now->IsShown();
    })) << "Escape did not close it";
  }
}

// A kick's Print Preview takes the keyboard as it opens; Escape closes it,
// and the kick's view has the keyboard again, as a note's has after its
// preview.
TEST_F(SoccerWindows, EscapeClosesAKicksPrintPreviewAndTheViewHasTheKeyboardAgain) {
  CSportDoc* doc = OpenFile(CopyOfSample("preview.ksx"));
  ASSERT_NE(doc, nullptr);
  CSportView* view = FirstView(doc);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::Activate(Frame()));
  wxWindow* canvas = view->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  canvas->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([canvas] { return wxWindow::FindFocus() == canvas; }))
      << "awaited the keyboard in the view";
  Command(CKitSceneView::kPrintPreview);
  wxFrame* preview = view->GetPreviewFrame();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([preview] { return guitest::ActiveXWindow() == guitest::XWindowOf(preview); }))
      << "awaited the preview active with the keyboard";
  guitest::WaitForWindowManager();
  guitest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(guitest::WaitUntil([view] { return view->GetPreviewFrame() == nullptr; }))
      << "awaited the preview closed by Escape";
  EXPECT_TRUE(guitest::WaitUntil([&] {
    return wxWindow::FindFocus() == canvas && guitest::ActiveXWindow() == guitest::XWindowOf(Frame());
  })) << "awaited the keyboard back in the view";
}

// The player on the screen: its body points at the current frame through the
// view's camera.
wxRect PlayerOnScreen(CSportDoc* doc, CSportView* view) {
  ANIMATED_MODEL* model = doc->GetCore()->GetBodyModel();
  const int frame = doc->GetCore()->GetPlayback()->GetCurrentFrame() + 1;
  const wxSize size = view->GetCanvas()->GetClientSize();
  wxRect player;
  for (int point : {1, 2, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20}) {
    double p[3] = {};
    if (!model->GetPointPosition(frame, point, p)) continue;
    const wxRealPoint at = kittest::Project(*view->GetCamera(), p, size.x, size.y);
    const wxRect dot(view->GetCanvas()->ClientToScreen(wxPoint(int(at.x), int(at.y))), wxSize(1, 1));
    player = player.IsEmpty() ? dot : player.Union(dot);
  }
  return player;
}

// With nothing remembered, a tool window first opens clear of the player
// where the view has room beside it, and never on the main window's bars
// and sliders (also run on a 1024 x 768 screen, where Advanced Graphs has
// no such room).
TEST_F(SoccerWindows, ToolWindowsFirstOpenClearOfThePlayerAndTheBars) {
  ASSERT_TRUE(Frame()->IsBasicDesktop());
  ExpectToolWindowsClearOfThePlayerAndTheBars();
}

// The advanced desktop has more bars, and less room under them.
TEST_F(SoccerWindows, ToolWindowsFirstOpenClearOfThePlayerAndTheBarsOnTheAdvancedDesktop) {
  Command(ID_ADVANCED_DESKTOP);
  ASSERT_FALSE(Frame()->IsBasicDesktop());
  ExpectToolWindowsClearOfThePlayerAndTheBars();
}

void SoccerWindows::ExpectToolWindowsClearOfThePlayerAndTheBars(bool sideBySide) {
  CSportDoc* doc = OpenFile(CopyOfSample("place.ksx"));
  ASSERT_NE(doc, nullptr);
  if (sideBySide) {
    Command(ID_NEW_WINDOW);
    Command(ID_TILE_VERTICALLY);
  }
  // The program shows its window at its own size, then maximises it: the
  // places are judged once the manager has done so (slow on a cold start).
  ASSERT_TRUE(guitest::WaitUntil([this] { return Frame()->IsMaximized() && guitest::IsSettled(Frame()); }));
  guitest::WaitForWindowManager();
  auto* view = dynamic_cast<CSportView*>(Frame()->FindActiveSceneView());
  ASSERT_NE(view, nullptr);
  const wxRect player = PlayerOnScreen(doc, view);
  ASSERT_FALSE(player.IsEmpty());
  const wxPoint centre(player.x + player.width / 2, player.y + player.height / 2);
  // The views' area: the view, or both windows side by side.
  const wxRect frame = guitest::ManagedFrameRect(Frame()), views = Frame()->CalcViewsScreenRect();
  ASSERT_FALSE(frame.IsEmpty());
  if (sideBySide) {
    ASSERT_LT(view->GetCanvas()->GetScreenRect().width, views.width * 2 / 3) << "not side by side";
  }
  for (const MODELESS& m : kModeless) {
    SCOPED_TRACE(m.what);
    wxRect placed;
    wxDialog* window = ShowFramed(doc, m, &placed);
    ASSERT_NE(window, nullptr);
    const std::string where = std::to_string(placed.width) + "x" + std::to_string(placed.height) + " at " +
                              std::to_string(placed.x) + "," + std::to_string(placed.y) + "; player " +
                              std::to_string(player.x) + "," + std::to_string(player.y) + " " +
                              std::to_string(player.width) + "x" + std::to_string(player.height) + "; views " +
                              std::to_string(views.x) + "," + std::to_string(views.y) + " " +
                              std::to_string(views.width) + "x" + std::to_string(views.height) + "; main " +
                              std::to_string(frame.x) + "," + std::to_string(frame.y) + " " +
                              std::to_string(frame.width) + "x" + std::to_string(frame.height);
    // Clear of the player wherever the views have the room beside it.
    const wxSize least = window->HasFlag(wxRESIZE_BORDER) ? window->GetMinSize() : placed.GetSize();
    const bool room = least.x <= std::max(views.GetRight() - player.GetRight(), player.x - views.x) ||
                      least.y <= std::max(views.GetBottom() - player.GetBottom(), player.y - views.y);
    if (room) {
      EXPECT_FALSE(placed.Contains(centre)) << where;
      EXPECT_FALSE(placed.Intersects(player)) << where;
    }
    // Inside the views or outside the main window: no bar or slider under it.
    const wxRect onFrame = placed.Intersects(frame) ? wxRect(placed).Intersect(frame) : wxRect();
    EXPECT_TRUE(onFrame.IsEmpty() || views.Contains(onFrame)) << where;
    window->Close();
    ASSERT_TRUE(guitest::WaitUntil([window] { return !window->IsShown(); }));
  }
}

// With two windows of the kick side by side, each tool window first opens
// clear of the player in the active one and of the bars: over the other
// window where the active one has no room beside the player (also run on a
// 1024 x 768 screen, where neither window has).
TEST_F(SoccerWindows, ToolWindowsBesideTwoWindowsSideBySideKeepClearOfTheActivePlayer) {
  ExpectToolWindowsClearOfThePlayerAndTheBars(true);
}

// Three tool windows opened in turn (Analysis > Legs, Advanced Graphs >
// Angle, Play > Motion Manager), nothing remembered: where the screen has
// room (1600 x 1000) none covers another; else none covers the row of
// buttons of one opened before it, nor its title bar but for a grip.
TEST_F(SoccerWindows, ToolWindowsOpenedInTurnLeaveEachOthersTitleBarsAndButtonsInView) {
  CSportDoc* doc = OpenFile(CopyOfSample("three.ksx"));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([this] { return Frame()->IsMaximized() && guitest::IsSettled(Frame()); }));
  guitest::WaitForWindowManager();
  const MODELESS inTurn[] = {
      {"Analysis", ID_SPORT_ANALYSIS_LEGS, [](CSportDoc* d) -> wxDialog* { return d->GetAnalysisDialog(); }},
      {"Advanced Graphs", ID_SPORT_GRAPHS_ANGLE, [](CSportDoc* d) -> wxDialog* { return d->GetGraphsDialog(); }},
      {"Motion Manager", ID_MOTION_MANAGER,
       [](CSportDoc*) -> wxDialog* { return wxGetApp().GetMainFrame()->GetMotionManager(); }},
  };
  const wxRect screen = wxDisplay(0U).GetGeometry();
  const bool room = screen.width >= 1600 && screen.height >= 1000;
  struct OPEN {
    wxDialog* window;
    wxRect framed;
    int title;  // rows of the frame above the window's inside
  };
  std::vector<OPEN> open;
  std::string where;
  for (const MODELESS& m : inTurn) {
    SCOPED_TRACE(m.what);
    wxRect framed;
    wxDialog* window = ShowFramed(doc, m, &framed);
    ASSERT_NE(window, nullptr);
    guitest::WaitForWindowManager();
    framed = guitest::ManagedFrameRect(window);
    where += std::string(m.what) + " " + std::to_string(framed.width) + "x" + std::to_string(framed.height) +
             " at " + std::to_string(framed.x) + "," + std::to_string(framed.y) + "; ";
    open.push_back({window, framed, guitest::XWindowScreenRect(guitest::XWindowOf(window)).y - framed.y});
  }
  // Each window under those opened after it: all of it in view where the
  // screen has room, else a grip of its title bar and its row of buttons.
  for (size_t i = 0; i < open.size(); ++i) {
    const wxRect& e = open[i].framed;
    const wxRect title(e.x, e.y, e.width, open[i].title);
    const wxRect buttons(e.x, e.GetBottom() + 1 - kOtherButtons, e.width, kOtherButtons);
    int longest = 0;
    for (int x = title.x, run = 0; x < title.GetRight() + 1; ++x) {
      const wxRect column(x, title.y, 1, title.height);
      bool covered = false;
      for (size_t k = i + 1; k < open.size(); ++k) covered = covered || open[k].framed.Intersects(column);
      run = covered ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    EXPECT_GE(longest, room ? title.width : CToolWindowPlace::kGripWidth) << "title bar covered: " << where;
    for (size_t k = i + 1; k < open.size(); ++k) {
      EXPECT_FALSE(open[k].framed.Intersects(buttons)) << "over a row of buttons: " << where;
      if (room) {
        EXPECT_FALSE(open[k].framed.Intersects(e)) << where;
      }
    }
  }
  for (const OPEN& o : open) {
    o.window->Close();
    ASSERT_TRUE(guitest::WaitUntil([&o] { return !o.window->IsShown(); }));
  }
}

// Closed by the window manager's close box and opened again, each tool
// window keeps the size it had on screen, frame and all.
TEST_F(SoccerWindows, ToolWindowsKeepTheirSizeEachTimeTheyOpen) {
  CSportDoc* doc = OpenFile(CopyOfSample("stacking.ksx"));
  ASSERT_NE(doc, nullptr);
  for (const MODELESS& m : kModeless) {
    SCOPED_TRACE(m.what);
    std::vector<std::string> seen;
    for (int opening = 0; opening < 3; ++opening) {
      wxRect framed;
      wxDialog* window = ShowFramed(doc, m, &framed);
      ASSERT_NE(window, nullptr);
      guitest::WaitForWindowManager();
      seen.push_back(std::to_string(framed.width) + "x" + std::to_string(framed.height));
      guitest::CloseByWindowManager(window);
      ASSERT_TRUE(guitest::WaitUntil([window] { return !window->IsShown(); }));
      guitest::WaitForWindowManager();
    }
    std::string sizes;
    for (const std::string& size : seen) sizes += size + " ";
    for (const std::string& size : seen) EXPECT_EQ(size, seen.front()) << "sizes on screen: " << sizes;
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
