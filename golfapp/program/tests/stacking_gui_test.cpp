// Under the window manager: the Numerical Values window belongs to the main frame, and every modal dialog opens above it with the keyboard.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "golfapp/program/tests/swing_program_fixture.h"

namespace {

constexpr int kNumericalValues = CNumericalValuesDlg::kToggleCommand;

class GolfWindows : public SwingProgramTest {
 protected:
  // The swing open, its Numerical Values window on screen.
  CNumericalValuesDlg* OpenWithValues() {
    CTeevoDoc* doc = OpenSwing();
    if (doc == nullptr) return nullptr;
    Command(kNumericalValues);
    CNumericalValuesDlg* values = doc->GetNumericalValuesDlg();
    if (values == nullptr || !guitest::WaitUntil([values] { return values->IsShownOnScreen(); })) return nullptr;
    return values;
  }
  // Print Preview opened for the active swing: empty once its window is on
  // top with the keyboard, else what went wrong.
  std::string OpenPreviewInFront() {
    Command(ID_PRINT_PREVIEW);
    if (ActiveView()->GetPreviewFrame() == nullptr) return "no preview window";
    if (!guitest::WaitUntil([this] { return guitest::StackingProblem(ActiveView()->GetPreviewFrame()).empty(); }))
      return "the preview not in front: " + guitest::StackingProblem(ActiveView()->GetPreviewFrame());
    return "";
  }
};

TEST_F(GolfWindows, TheValuesWindowBelongsToTheMainFrame) {
  CNumericalValuesDlg* values = OpenWithValues();
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->GetParent(), Frame());
  EXPECT_EQ(guitest::TransientFor(guitest::XWindowOf(values)), guitest::XWindowOf(Frame()));
  // Escape closes it, as its Close button does.
  ASSERT_TRUE(guitest::WaitUntil([values] { return guitest::StackingProblem(values).empty(); }))
      << guitest::StackingProblem(values);
  guitest::PressKey(WXK_ESCAPE);
  EXPECT_TRUE(guitest::WaitUntil([values] { return !values->IsShown(); }));
  EXPECT_FALSE(State(kNumericalValues).checked);
}

TEST_F(GolfWindows, ModalDialogsOpenAboveTheValuesWindowWithTheKeyboard) {
  CNumericalValuesDlg* values = OpenWithValues();
  ASSERT_NE(values, nullptr);
  // Each command as the menu gives it, once with the values window active
  // and once after the user went back to the main window.
  const struct {
    const char* what;
    int command;
  } cases[] = {{"Play Delay", 33026},         {"About", wxID_ABOUT},         {"Customization", ID_CUSTOMIZATION},
               {"Save As", wxID_SAVEAS},      {"Save Image", ID_SAVE_IMAGE}, {"colour chooser", 32922},
               {"Info", ID_FILE_INFO}};
  for (bool mainActive : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (mainActive ? ", main window active" : ", values window active"));
      if (!values->IsShown()) Command(kNumericalValues);
      ASSERT_TRUE(guitest::WaitUntil([values] { return values->IsShownOnScreen(); }));
      ASSERT_TRUE(guitest::Activate(mainActive ? static_cast<wxWindow*>(Frame()) : values));
      int dialogs = 0;
      const std::vector<std::string> problems = guitest::ModalProblemsDuring([&] { Command(c.command); }, &dialogs);
      EXPECT_GE(dialogs, 1);
      EXPECT_EQ(problems, std::vector<std::string>());
    }
  }
}

// Print Preview opens over the main window, above the values window, with
// the keyboard: Escape closes it.
TEST_F(GolfWindows, PrintPreviewOpensOverTheMainWindowWithTheKeyboard) {
  CNumericalValuesDlg* values = OpenWithValues();
  ASSERT_NE(values, nullptr);
  ASSERT_TRUE(guitest::Activate(Frame()));
  Command(ID_PRINT_PREVIEW);
  wxFrame* preview = ActiveView()->GetPreviewFrame();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(guitest::WaitUntil([preview] { return guitest::StackingProblem(preview).empty(); }))
      << guitest::StackingProblem(preview);
  EXPECT_TRUE(Frame()->GetScreenRect().Contains(preview->GetScreenRect()))
      << "preview at " << preview->GetScreenRect().x << ", " << preview->GetScreenRect().y;
  guitest::PressKey(WXK_ESCAPE);
  EXPECT_TRUE(guitest::WaitUntil([this] { return ActiveView()->GetPreviewFrame() == nullptr; }));
  if (wxFrame* still = ActiveView()->GetPreviewFrame()) still->Close(true);
  guitest::ProcessEvents();
}

// After a Print Preview the user clicks into the values window, on a label
// that takes no keyboard focus, and presses Escape: the window closes, as it
// does however it became the active one.
TEST_F(GolfWindows, EscapeClosesTheValuesWindowClickedIntoAfterAPrintPreview) {
  CNumericalValuesDlg* values = OpenWithValues();
  ASSERT_NE(values, nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first preview" : "second preview");
    ASSERT_TRUE(guitest::Activate(Frame()));
    ASSERT_EQ(OpenPreviewInFront(), "");
    guitest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(guitest::WaitUntil([this] { return ActiveView()->GetPreviewFrame() == nullptr; }));
    guitest::WaitForWindowManager();
    if (!values->IsShown()) Command(kNumericalValues);
    ASSERT_TRUE(guitest::WaitUntil([values] { return values->IsShownOnScreen(); }));
    wxWindow* label = values->FindWindow(CNumericalValuesDlg::kShoulders);
    ASSERT_NE(label, nullptr);
    guitest::Click(label, wxPoint(2, 2));
    ASSERT_TRUE(guitest::WaitUntil([values] { return guitest::ActiveXWindow() == guitest::XWindowOf(values); }));
    guitest::WaitForWindowManager();
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(guitest::WaitUntil([values] { return !values->IsShown(); })) << "Escape did not close it";
    EXPECT_FALSE(State(kNumericalValues).checked);
  }
}

// Print Preview disables every other window while it shows; closed, it
// leaves the values window enabled and drawn so: its labels and Close
// button look as they did before.
TEST_F(GolfWindows, TheValuesWindowIsDrawnEnabledAgainAfterAPrintPreview) {
  CNumericalValuesDlg* values = OpenWithValues();
  ASSERT_NE(values, nullptr);
  wxRect framed;
  ASSERT_TRUE(guitest::WaitUntilFramed(values, &framed));
  wxWindow* close = values->FindWindow(CNumericalValuesDlg::kCloseId);
  ASSERT_NE(close, nullptr);
  // The labels and the button (not the values, which a playing swing
  // changes), in the window's inside.
  std::vector<wxRect> areas;
  std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if ((child->GetId() == wxID_STATIC || child == close) && child->IsShown()) {
        const wxRect onScreen = child->GetScreenRect();
        areas.emplace_back(values->ScreenToClient(onScreen.GetPosition()), onScreen.GetSize());
      }
      collect(child);
    }
  };
  collect(values);
  ASSERT_GE(areas.size(), 5u);
  const auto capture = [&] {
    std::vector<wxImage> images;
    for (const wxRect& area : areas) images.push_back(guitest::CaptureScreen(values, area));
    return images;
  };
  // The pointer off the button, which would be drawn lit under it.
  guitest::MoveTo(Frame(), wxPoint(2, 2));
  ASSERT_TRUE(guitest::Activate(Frame()));
  guitest::WaitForWindowManager();
  const std::vector<wxImage> before = capture();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first preview" : "second preview");
    ASSERT_TRUE(guitest::Activate(Frame()));
    ASSERT_EQ(OpenPreviewInFront(), "");
    EXPECT_FALSE(values->IsEnabled()) << "the preview leaves the values window enabled";
    guitest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(guitest::WaitUntil([this] { return ActiveView()->GetPreviewFrame() == nullptr; }));
    ASSERT_TRUE(guitest::Activate(Frame()));
    EXPECT_TRUE(values->IsEnabled());
    EXPECT_TRUE(close->IsThisEnabled());
    // Drawn as before, once the window has been drawn again.
    int differing = -1;
    guitest::WaitUntil([&] {
      const std::vector<wxImage> after = capture();
      differing = 0;
      for (size_t i = 0; i < after.size(); ++i) {
        const wxImage& a = after[i];
        const wxImage& b = before[i];
        for (int y = 0; y < a.GetHeight(); ++y) {
          for (int x = 0; x < a.GetWidth(); ++x) {
            differing += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y);
          }
        }
      }
      return differing == 0;
    }, 2000);
    EXPECT_EQ(differing, 0) << "pixels drawn otherwise than before the preview";
  }
}

// Numerical Values of three swings, a place remembered (the first swing's
// window opened and closed before): each opens clear of the title bars of
// those open before it, as the window manager frames them.
TEST_F(GolfWindows, TheValuesWindowsOfThreeSwingsLeaveEachOthersTitleBarsInView) {
  CNumericalValuesDlg* first = OpenWithValues();
  ASSERT_NE(first, nullptr);
  wxRect framed;
  ASSERT_TRUE(guitest::WaitUntilFramed(first, &framed));
  Command(kNumericalValues);
  ASSERT_TRUE(guitest::WaitUntil([first] { return !first->IsShown(); }));
  guitest::WaitForWindowManager();
  Command(kNumericalValues);
  std::vector<CNumericalValuesDlg*> windows = {first};
  // Each swing opened, then its window.
  for (const std::string& path : {Swing(true).path, PutterSwing()}) {
    CTeevoDoc* doc = OpenFile(path);
    ASSERT_NE(doc, nullptr);
    Command(kNumericalValues);
    ASSERT_NE(doc->GetNumericalValuesDlg(), nullptr);
    windows.push_back(doc->GetNumericalValuesDlg());
  }
  std::vector<wxRect> placed;
  std::string where;
  for (CNumericalValuesDlg* values : windows) {
    ASSERT_TRUE(guitest::WaitUntilFramed(values, &framed)) << values->GetTitle() << " not framed after " << where;
    where += values->GetTitle().utf8_string() + " at " + std::to_string(framed.x) + "," + std::to_string(framed.y) +
             " " + std::to_string(framed.width) + "x" + std::to_string(framed.height) + "; ";
    placed.push_back(framed);
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const int titleRows = std::max(1, windows[i]->ClientToScreen(wxPoint()).y - placed[i].y);
    const wxRect title(placed[i].x, placed[i].y, placed[i].width, titleRows);
    for (size_t k = i + 1; k < placed.size(); ++k) {
      EXPECT_FALSE(placed[k].Intersects(title)) << "window " << k << " over the title bar of window " << i << ": "
                                                << where;
    }
  }
}

}  // namespace
