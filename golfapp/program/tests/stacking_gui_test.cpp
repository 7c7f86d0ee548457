// Under the window manager: the Numerical Values window belongs to the main frame, and every modal dialog opens above it with the keyboard.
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
    Command(ID_PRINT_PREVIEW);
    ASSERT_NE(ActiveView()->GetPreviewFrame(), nullptr);
    ASSERT_TRUE(guitest::WaitUntil([this] {
      return guitest::StackingProblem(ActiveView()->GetPreviewFrame()).empty();
    }));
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

}  // namespace
