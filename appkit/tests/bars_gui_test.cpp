// The play bar, zoom bar, drop-down toolbar and pop-up palette on a display.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/uiaction.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitBitmaps.h"
#include "appkit/ImageListButtonStrip.h"
#include "appkit/PlayBar.h"
#include "appkit/PopupPalette.h"
#include "appkit/ZoomBar.h"
#include "appkit/tests/kit_gui_fixture.h"

namespace {

using BarsGui = KitWindowTest;

TEST_F(BarsGui, PlayBarLaysOutItsControlsAndFollowsTheFrame) {
  auto* bar = new CPlayBar;
  ASSERT_TRUE(bar->Create(m_frame, 0, 32994));
  bar->SetSize(0, 0, 700, 24);
  ASSERT_TRUE(Show());
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetSlider().GetSize().x == 338; }));
  EXPECT_EQ(bar->GetSlider().GetPosition(), wxPoint(242, 0));
  EXPECT_EQ(bar->GetWheel().GetPosition(), wxPoint(242 + 5 + 338, 0));
  EXPECT_EQ(bar->GetWheel().GetSize().x, 110);
  EXPECT_EQ(bar->GetStrip().GetPosition(), wxPoint(90, 0));
  EXPECT_EQ(bar->GetModeButton().GetLabel(), "Advanced");
  EXPECT_EQ(bar->GetStrip().GetSelected(), 4);  // Forwards
  bar->SetSize(0, 0, 1200, 24);
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetSlider().GetSize().x == 400; }));

  bar->SetFrameRange(0, 199);
  bar->SetPlayRange(20, 120);
  bar->SetFrame(5);
  EXPECT_EQ(bar->GetSlider().GetPos(), 20);  // into the played range
  bar->PostToBar(EVT_KIT_SET_FRAME, 77);
  bar->PostToBar(EVT_KIT_SET_PLAY_COMMAND, ID_PLAY_PAUSE);
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetSlider().GetPos() == 77; }));
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetStrip().GetSelected() == 3; }));
  bar->PostToBar(EVT_KIT_SET_PLAY_COMMAND, 12345);  // not on the strip: no change
  bar->PostToBar(EVT_KIT_SET_FRAME, 500);
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetSlider().GetPos() == 120; }));
  EXPECT_EQ(bar->GetStrip().GetSelected(), 3);

  struct ModeCase {
    int mode, selected;
  };
  for (const ModeCase& c : {ModeCase{1, 4}, ModeCase{2, 2}, ModeCase{3, 5}, ModeCase{4, 1},
                            ModeCase{5, 0}, ModeCase{6, 6}, ModeCase{0, 3}, ModeCase{7, 3}}) {
    bar->SetPlayMode(c.mode);
    EXPECT_EQ(bar->GetStrip().GetSelected(), c.selected) << "mode " << c.mode;
    EXPECT_EQ(bar->GetStrip().GetButton(c.selected).state & 1, 1);
  }
  bar->SetAdvanced(false);
  EXPECT_EQ(bar->GetModeButton().GetLabel(), "Basic");
}

TEST_F(BarsGui, PlayBarClicksReachTheMainWindowAndItsWheelTheView) {
  auto* bar = new CPlayBar;
  ASSERT_TRUE(bar->Create(m_frame, 0, 32994));
  bar->SetSize(0, 0, 700, 24);
  ASSERT_TRUE(Show());
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetSlider().GetSize().x == 338; }));

  guitest::Click(&bar->GetStrip(), wxPoint(1 * 21 + 10, 11));  // Step Back
  ASSERT_TRUE(WaitForCommands(1));
  EXPECT_EQ(commands[0], ID_STEP_BACK);
  guitest::Click(&bar->GetModeButton(), wxPoint(40, 11));
  ASSERT_TRUE(WaitForCommands(2));
  EXPECT_EQ(commands[1], ID_ADVANCED_DESKTOP);

  CThumbWheel& wheel = bar->GetWheel();
  guitest::Press(&wheel, wxPoint(40, 10));
  ASSERT_TRUE(guitest::WaitUntil([&] { return wheel.GetState().IsDragging(); }));
  guitest::MoveTo(&wheel, wxPoint(47, 10));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !m_view.seen.empty(); }));
  EXPECT_EQ(m_view.seen.back(), (SEEN_EVENT{EVT_KIT_ORBIT_YAW, 7}));
  m_viewActive = false;  // no active view: the wheel's moves go nowhere
  guitest::MoveTo(&wheel, wxPoint(44, 10));
  ASSERT_TRUE(guitest::WaitUntil([&] { return wheel.GetLastMovement() == -3; }));
  guitest::Release(&wheel, wxPoint(44, 10));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(m_view.seen.size(), 1u);
}

TEST_F(BarsGui, ZoomBarShowsTheFieldOfViewAndTurnsTheViewsCamera) {
  auto* bar = new CZoomBar;
  ASSERT_TRUE(bar->Create(m_frame, 0, 187));
  bar->SetPosition(wxPoint(400, 0));
  ASSERT_TRUE(Show());
  bar->SetZoomRange(45.7f, 10.2f, 90.9f);
  EXPECT_EQ(bar->GetSlider().GetModel().GetMin(), 10);
  EXPECT_EQ(bar->GetSlider().GetModel().GetMax(), 90);
  EXPECT_EQ(bar->GetSlider().GetModel().GetSelEnd(), 90);
  EXPECT_EQ(bar->GetSlider().GetPos(), 45);
  bar->SetZoom(60.9f);
  EXPECT_EQ(bar->GetSlider().GetPos(), 60);
  EXPECT_FLOAT_EQ(bar->GetZoom(), 60.9f);
  EXPECT_EQ(bar->GetSlider().GetPosition(), wxPoint(0, 50));
  EXPECT_EQ(bar->GetWheel().GetRect(), wxRect(0, 200, 22, 115));

  CThumbWheel& wheel = bar->GetWheel();
  guitest::Press(&wheel, wxPoint(10, 50));
  ASSERT_TRUE(guitest::WaitUntil([&] { return wheel.GetState().IsDragging(); }));
  guitest::MoveTo(&wheel, wxPoint(10, 41));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !m_view.seen.empty(); }));
  EXPECT_EQ(m_view.seen.back(), (SEEN_EVENT{EVT_KIT_ORBIT_PITCH, -9}));
  guitest::Release(&wheel, wxPoint(10, 41));
  ASSERT_TRUE(SyncInput());
}

// The main frame's main bar, reduced: Open, Pause, Play and the two
// drop-down buttons.
class DropDownTest : public KitWindowTest {
 protected:
  static constexpr int kViews = 32987;
  static constexpr int kPositions = 32989;

  void MakeToolBar() {
    m_bar = new CDropDownToolBar(m_frame, 32939, wxPoint(0, 0), wxSize(600, 40));
    const wxBitmap icon = wxArtProvider::GetBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, wxSize(24, 24));
    m_bar->AddTool(33000, "Open", icon);
    m_bar->AddSeparator();
    m_bar->AddTool(ID_PLAY_PAUSE, "Pause", icon);
    m_bar->AddTool(ID_PLAY_FORWARDS, "Play", icon);
    m_bar->AddSeparator();
    m_bar->AddTool(kViews, "Views", icon);
    m_bar->AddTool(kPositions, "Positions", icon);
    m_bar->Realize();
    const int flags[] = {0, 0, 0, 0, 0, 1, 1};
    m_bar->SetDropDownButtons(flags, 7);
  }
  wxPoint ToolCentre(int id) const {
    const wxRect r = m_bar->GetToolRect(id);
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Presses on a drop-down button, each time 14 pixels from the last press:
  // quick presses at one place would make a double click, whose second
  // press the bar ignores.
  void PressViews() {
    m_pressShift = m_pressShift == -7 ? 7 : -7;
    guitest::Press(m_bar, ToolCentre(kViews) + wxPoint(m_pressShift, 0));
    m_buttonDown = true;
  }
  void TearDown() override {
    if (m_buttonDown) wxUIActionSimulator().MouseUp();  // never leave the button held
    KitWindowTest::TearDown();
  }

  CDropDownToolBar* m_bar = nullptr;
  int m_pressShift = 7;
  bool m_buttonDown = false;
};

TEST_F(DropDownTest, MarkedButtonsActOnThePressAndOnceForADoubleClick) {
  MakeToolBar();
  std::vector<bool> buttonHeldAtCommand;
  ASSERT_TRUE(Show());
  ASSERT_TRUE(m_bar->IsDropDownButton(5));
  EXPECT_FALSE(m_bar->IsDropDownButton(3));
  EXPECT_FALSE(m_bar->IsDropDownButton(7));

  guitest::Press(m_bar, ToolCentre(kViews));
  ASSERT_TRUE(WaitForCommands(1));  // before the release
  EXPECT_EQ(commands[0], kViews);
  guitest::Release(m_bar, ToolCentre(kViews));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands.size(), 1u);

  guitest::DoubleClick(m_bar, ToolCentre(kPositions));
  ASSERT_TRUE(WaitForCommands(2));
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1], kPositions);

  // An ordinary button gives its command as a toolbar does, on the release.
  guitest::Click(m_bar, ToolCentre(ID_PLAY_FORWARDS));
  ASSERT_TRUE(WaitForCommands(3));
  EXPECT_EQ(commands[2], ID_PLAY_FORWARDS);
}

// Camera views palette: Down The Line, Face On, Overhead, From The Target.
const STRIP_BUTTON kViewsPalette[] = {{0, 32814}, {0, 32822}, {0, 32824}, {0, 32823}};

// A program's palette picture: four 59 x 54 images, then their pressed looks.
int PaletteBitmap() {
  constexpr int kId = 9207;
  wxImage image(472, 54);
  image.SetRGB(wxRect(0, 0, 472, 54), 192, 192, 192);
  CKitBitmaps::Register(kId, image);
  return kId;
}

TEST_F(DropDownTest, ThePaletteDropsDownAndTheReleaseChooses) {
  MakeToolBar();
  CPopupPalette* open = nullptr;  // the palette while it runs
  int ended = -1;
  // The main frame's handler: the palette under the pressed button.
  m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
    e.Skip();  // the fixture records it too
    if (e.GetId() != kViews) return;
    CPopupPalette palette(m_frame);
    palette.SetVertical(true);
    palette.SetButtons(4, kViewsPalette);
    ASSERT_TRUE(palette.SetBitmap(PaletteBitmap()));
    wxRect anchor = m_bar->GetToolRect(kViews);
    anchor.SetPosition(m_bar->ClientToScreen(anchor.GetPosition()));
    palette.m_rcAnchor = anchor;
    open = &palette;
    ended = palette.DoModal();
    open = nullptr;
  }, kViews);

  struct Case {
    const char* what;
    int releaseY;  // in the palette, from its top; negative: on the toolbar button
    int command;   // 0: none
  };
  const Case cases[] = {
      {"released on the third image: Overhead", 2 * 54 + 27, 32824},
      {"released on the first image: Down The Line", 20, 32814},
      {"released on the border of two images: nothing", 54, 0},
      {"released on the toolbar button itself: nothing", -1, 0},
  };
  ASSERT_TRUE(Show());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commands.clear();
    ended = -1;
    guitest::Driver driver;
    driver.When([&] { return open && open->IsShownOnScreen(); },
                [&] {
                  CImageListButtonStrip* strip = open->GetStrip();
                  EXPECT_EQ(open->GetSize(), wxSize(59, 216));
                  const wxPoint to = c.releaseY >= 0 ? strip->ClientToScreen(wxPoint(30, c.releaseY))
                                                     : m_bar->ClientToScreen(ToolCentre(kViews));
                  guitest::MoveTo(strip, strip->ScreenToClient(to));
                  wxUIActionSimulator().MouseUp();
                  m_buttonDown = false;
                },
                5000, [&] { if (open) open->EndModal(wxID_ABORT); });
    PressViews();
    ASSERT_TRUE(guitest::WaitUntil([&] { return ended != -1; }, 8000));
    EXPECT_EQ(ended, wxID_OK);
    ASSERT_TRUE(SyncInput());
    // The palette's own command, posted to the main window, comes after it closed.
    const std::vector<int> expected =
        c.command ? std::vector<int>{kViews, c.command} : std::vector<int>{kViews};
    EXPECT_EQ(commands, expected);
  }
}

TEST_F(DropDownTest, APaletteThatMissedTheReleaseIsChosenByAClick) {
  MakeToolBar();
  CPopupPalette* open = nullptr;
  int ended = -1;
  m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) {
    e.Skip();
    if (e.GetId() != kViews) return;
    CPopupPalette palette(m_frame);
    palette.SetVertical(true);
    palette.SetButtons(4, kViewsPalette);
    palette.SetBitmap(PaletteBitmap());
    wxRect anchor = m_bar->GetToolRect(kViews);
    anchor.SetPosition(m_bar->ClientToScreen(anchor.GetPosition()));
    palette.m_rcAnchor = anchor;
    open = &palette;
    ended = palette.DoModal();
    open = nullptr;
  }, kViews);
  ASSERT_TRUE(Show());
  guitest::Driver driver;
  auto abort = [&] { if (open) open->EndModal(wxID_ABORT); };
  // The release goes astray (as when the system keeps it from the palette)...
  driver.When([&] { return open && open->IsShownOnScreen(); },
              [&] {
                open->GetStrip()->ReleaseMouse();
                wxUIActionSimulator().MouseUp();
                m_buttonDown = false;
              },
              5000, abort);
  // ...so the palette waits for a click: Face On.
  driver.When([&] { return open && !open->GetStrip()->HasCapture(); },
              [&] {
                CImageListButtonStrip* strip = open->GetStrip();
                guitest::Click(strip, wxPoint(30, 54 + 27));
              },
              5000, abort);
  PressViews();
  ASSERT_TRUE(guitest::WaitUntil([&] { return ended != -1; }, 8000));
  EXPECT_EQ(ended, wxID_OK);
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands, (std::vector<int>{kViews, 32822}));
}

}  // namespace
