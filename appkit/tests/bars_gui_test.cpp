// The play bar, zoom bar, drop-down toolbar and pop-up palette on a display.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/aui/framemanager.h>
#include <wx/uiaction.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitBitmaps.h"
#include "appkit/ImageListButtonStrip.h"
#include "appkit/PlayBar.h"
#include "appkit/PopupPalette.h"
#include "appkit/ZoomBar.h"
#include "appkit/tests/kit_bar_test_support.h"
#include "appkit/tests/kit_gui_fixture.h"
#include "platform/pointer_grab.h"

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

// Camera views palette: Down The Line, Face On, Overhead, From The Target.
const STRIP_BUTTON kViewsPalette[] = {{0, 32814}, {0, 32822}, {0, 32824}, {0, 32823}};

// The colour of the palette's image i (0..3); its pressed look is darker.
wxColour PaletteImageColour(int i, bool pressed) {
  static const wxColour kColours[] = {{200, 40, 40}, {40, 160, 40}, {40, 40, 200}, {220, 200, 40}};
  const wxColour c = kColours[i];
  return pressed ? wxColour(c.Red() / 2, c.Green() / 2, c.Blue() / 2) : c;
}

// A program's palette picture: four 59 x 54 images, then their pressed
// looks, each of one colour inside a grey margin of 4 pixels.
int PaletteBitmap() {
  constexpr int kId = 9207;
  wxImage image(472, 54);
  image.SetRGB(wxRect(0, 0, 472, 54), 192, 192, 192);
  for (int i = 0; i < 8; ++i) {
    const wxColour c = PaletteImageColour(i % 4, i >= 4);
    image.SetRGB(wxRect(59 * i + 4, 4, 51, 46), c.Red(), c.Green(), c.Blue());
  }
  CKitBitmaps::Register(kId, image);
  return kId;
}

// Every grab of the pointer is refused while it lives, as when another
// program holds the pointer; input that lands on a window still reaches it.
class ScopedGrabsRefused {
 public:
  ScopedGrabsRefused() { PointerGrab::SetRefusedForTests(true); }
  ~ScopedGrabsRefused() { PointerGrab::SetRefusedForTests(false); }
};

// The main frame's main bar, reduced: Open, Pause, Play and the two
// drop-down buttons. A failed toolkit check fails the test.
class DropDownTest : public KitWindowTest {
 protected:
  static constexpr int kViews = 32987;
  static constexpr int kPositions = 32989;

  void SetUp() override {
    KitWindowTest::SetUp();
    m_previousAssert = wxSetAssertHandler([](const wxString& file, int line, const wxString& func,
                                             const wxString& cond, const wxString& msg) {
      ADD_FAILURE() << "wx check failed: " << file << ":" << line << " " << func << ": " << cond << " " << msg;
    });
  }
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
  // The main frame's handler of Views: the camera views palette as a column
  // under the pressed button; m_open while it runs, m_ended its end code.
  void OpenPaletteOnViews() {
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
      e.Skip();  // the fixture records it too
      CPopupPalette palette(m_frame);
      palette.SetVertical(true);
      palette.SetButtons(4, kViewsPalette);
      ASSERT_TRUE(palette.SetBitmap(PaletteBitmap()));
      wxRect anchor = m_bar->GetToolRect(kViews);
      anchor.SetPosition(m_bar->ClientToScreen(anchor.GetPosition()));
      palette.m_rcAnchor = anchor;
      m_open = &palette;
      m_ended = palette.DoModal();
      m_open = nullptr;
    }, kViews);
  }
  // Ends a palette that a broken case left open, so the test fails instead
  // of hanging.
  void AbortPalette() {
    wxUIActionSimulator().MouseUp();
    m_buttonDown = false;
    if (m_open) m_open->EndModal(wxID_ABORT);
  }
  wxPoint ToolCentre(int id) const {
    const wxRect r = m_bar->GetToolRect(id);
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
  }
  // The centre of image i of the open palette's column, strip pixels.
  static wxPoint ImageCentre(int i) { return wxPoint(30, 54 * i + 27); }
  // Presses on a drop-down button, each time 14 pixels from the last press:
  // quick presses at one place would make a double click, whose second
  // press the bar ignores.
  void PressViews() {
    guitest::Press(m_bar, NextPressPoint());
    m_buttonDown = true;
  }
  void ClickViews() { guitest::Click(m_bar, NextPressPoint()); }
  wxPoint NextPressPoint() {
    m_pressShift = m_pressShift == -7 ? 7 : -7;
    return ToolCentre(kViews) + wxPoint(m_pressShift, 0);
  }
  // The ids of the bar's buttons drawn highlighted.
  std::vector<int> HighlightedTools() const {
    std::vector<int> ids;
    for (size_t i = 0; i < m_bar->GetToolCount(); ++i) {
      const wxAuiToolBarItem* item = m_bar->FindToolByIndex(int(i));
      if (item != nullptr && (item->GetState() & wxAUI_BUTTON_STATE_HOVER) != 0) ids.push_back(item->GetId());
    }
    return ids;
  }
  // No window of the program holds the mouse, and another program could
  // take the pointer.
  static void ExpectPointerGivenBack() {
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_TRUE(guitest::PointerIsFree());
  }
  void TearDown() override {
    if (m_buttonDown) wxUIActionSimulator().MouseUp();  // never leave the button held
    wxSetAssertHandler(m_previousAssert);
    KitWindowTest::TearDown();
  }

  CDropDownToolBar* m_bar = nullptr;
  CPopupPalette* m_open = nullptr;
  int m_ended = -1;
  int m_pressShift = 7;
  bool m_buttonDown = false;
  wxAssertHandler_t m_previousAssert = nullptr;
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

// Pressed on the toolbar, the palette takes the pointer once it is on
// screen; the release chooses and the palette gives the pointer back. The
// bar highlights no button the mouse has left while the palette ran.
TEST_F(DropDownTest, ThePaletteDropsDownAndTheReleaseChooses) {
  MakeToolBar();
  OpenPaletteOnViews();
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
    m_ended = -1;
    guitest::Driver driver;
    driver.When([&] { return m_open && m_open->HasPointer(); },
                [&] {
                  CImageListButtonStrip* strip = m_open->GetStrip();
                  EXPECT_EQ(m_open->GetSize(), wxSize(59, 216));
                  const wxPoint to = c.releaseY >= 0 ? strip->ClientToScreen(wxPoint(30, c.releaseY))
                                                     : m_bar->ClientToScreen(ToolCentre(kViews));
                  guitest::MoveTo(strip, strip->ScreenToClient(to));
                  wxUIActionSimulator().MouseUp();
                  m_buttonDown = false;
                },
                5000, [&] { AbortPalette(); });
    PressViews();
    ASSERT_TRUE(guitest::WaitUntil([&] { return m_ended != -1; }, 8000));
    EXPECT_EQ(m_ended, wxID_OK);
    EXPECT_EQ(HighlightedTools(), c.releaseY >= 0 ? std::vector<int>{} : std::vector<int>{kViews});
    ExpectPointerGivenBack();
    ASSERT_TRUE(SyncInput());
    // The palette's own command, posted to the main window, comes after it closed.
    const std::vector<int> expected =
        c.command ? std::vector<int>{kViews, c.command} : std::vector<int>{kViews};
    EXPECT_EQ(commands, expected);
  }
}

// Under the window manager, opened by a click or by a press on its button,
// the palette shows its images on screen (the screen as the X server holds
// it), not an unpainted box; then a pick chooses.
TEST_F(DropDownTest, ThePaletteShowsItsImagesOnScreen) {
  MakeToolBar();
  OpenPaletteOnViews();
  ASSERT_TRUE(Show());
  // Empty when the screen shows each image's colour at its centre;
  // otherwise what it shows there.
  auto screenProblem = [&]() -> std::string {
    std::string problem;
    for (int i = 0; i < 4; ++i) {
      const wxColour seen = guitest::ScreenPixel(m_open->GetStrip(), ImageCentre(i));
      if (seen != PaletteImageColour(i, false)) {
        problem += "image " + std::to_string(i) + " shows " + seen.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() +
                   " instead of " + PaletteImageColour(i, false).GetAsString(wxC2S_CSS_SYNTAX).ToStdString() + "; ";
      }
    }
    return problem;
  };
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "pressed on the button, held" : "a quick click on the button");
    commands.clear();
    m_ended = -1;
    std::string problem = "the palette never held the pointer on screen";
    guitest::Driver driver;
    driver.When([&] {
                  if (!m_open || !m_open->HasPointer() || !guitest::IsSettled(m_open)) return false;
                  problem = screenProblem();
                  return problem.empty();
                },
                [&] {
                  if (held) {
                    guitest::MoveTo(m_open->GetStrip(), ImageCentre(3));
                    wxUIActionSimulator().MouseUp();
                    m_buttonDown = false;
                  } else {
                    guitest::Click(m_open->GetStrip(), ImageCentre(3));
                  }
                },
                10000, [&] {
                  ADD_FAILURE() << "the open palette on screen: " << problem;
                  AbortPalette();
                });
    if (held) {
      PressViews();
    } else {
      ClickViews();
    }
    ASSERT_TRUE(guitest::WaitUntil([&] { return m_ended != -1; }, 8000));
    EXPECT_EQ(m_ended, wxID_OK);
    ExpectPointerGivenBack();
    ASSERT_TRUE(SyncInput());
    EXPECT_EQ(commands, (std::vector<int>{kViews, 32823}));
  }
}

// Whatever frame the window manager reports for the borderless palette
// before it has taken it (xfwm4 reports its framed dialog's border and
// title bar, IceWM its title bar), the palette's window is as large as its
// buttons: every image whole on screen, as a column and as a row.
TEST_F(DropDownTest, ThePaletteHoldsAllItsButtonsWhateverFrameTheManagerReports) {
  ASSERT_TRUE(Show());
  struct Case {
    const char* what;
    int left, right, top, bottom;  // the frame reported
    POPUP_SIDE side;
    wxSize size;  // the palette's window
  };
  const Case cases[] = {
      {"no frame, a column", 0, 0, 0, 0, kPopupBelow, wxSize(59, 216)},
      {"border and title bar, a column", 5, 5, 29, 5, kPopupBelow, wxSize(59, 216)},
      {"a title bar alone, a column", 0, 0, 19, 0, kPopupBelow, wxSize(59, 216)},
      {"border and title bar, a row", 5, 5, 29, 5, kPopupRight, wxSize(236, 54)},
  };
  const int bitmap = PaletteBitmap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPopupPalette palette(m_frame);
    palette.SetSide(c.side);
    palette.SetButtons(4, kViewsPalette);
    ASSERT_TRUE(palette.SetBitmap(bitmap));
    palette.m_rcAnchor = wxRect(m_frame->ClientToScreen(wxPoint(120, 40)), wxSize(40, 40));
    // The report comes as the palette's window is made, before anything of
    // the window manager's.
    std::optional<guitest::ScopedEarlyFrameReport> report;
    std::chrono::steady_clock::time_point reported;
    palette.Bind(wxEVT_INIT_DIALOG, [&](wxInitDialogEvent& e) {
      e.Skip();
      report.emplace(&palette, c.left, c.right, c.top, c.bottom);
      reported = std::chrono::steady_clock::now();
    });
    auto end = [&] {
      report.reset();
      if (palette.IsModal()) palette.EndModal(wxID_ABORT);
    };
    std::string client, onScreen;
    std::string problem = "the palette never came on screen";
    auto text = [](const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); };
    guitest::Driver driver;
    // Read by the program (or not looked at), the manager is served again.
    driver.When([&] {
                  const auto& d = palette.m_decorSize;
                  const bool read = d.left == c.left && d.right == c.right && d.top == c.top && d.bottom == c.bottom;
                  return report && (read || std::chrono::steady_clock::now() - reported > std::chrono::milliseconds(300));
                },
                [&] { report.reset(); }, 5000, end);
    // Once on screen and drawn: what it shows, until it shows every image.
    driver.When([&] {
                  if (!palette.HasPointer() || !guitest::IsSettled(&palette)) return false;
                  client = text(palette.GetClientSize());
                  onScreen = text(guitest::XWindowScreenRect(guitest::XWindowOf(&palette)).GetSize());
                  problem = kittest::PaletteScreenProblem(palette, bitmap);
                  return problem.empty() && client == text(c.size) && onScreen == text(c.size);
                },
                [&] { guitest::PressKey(WXK_ESCAPE); }, 10000, end);
    palette.DoModal();
    EXPECT_EQ(client, text(c.size));
    EXPECT_EQ(onScreen, text(c.size));
    EXPECT_EQ(problem, "");
    ExpectPointerGivenBack();
  }
}

// However the pointer stands (taken, or refused as another program's grab
// refuses it), the palette is chosen and closed by the mouse and the keys,
// and gives the pointer back.
TEST_F(DropDownTest, ThePaletteWorksByClicksWithOrWithoutThePointer) {
  MakeToolBar();
  OpenPaletteOnViews();
  ASSERT_TRUE(Show());
  const wxPoint beside(500, 300);  // in the frame, away from bar and palette
  enum GESTURE { kDrag, kClickThenPick, kClickThenEscape, kClickThenPressBeside };
  struct Case {
    const char* what;
    GESTURE gesture;
    int command;  // 0: none
  };
  const Case cases[] = {
      {"pressed, dragged to Face On, released", kDrag, 32822},
      {"a quick click, then a click on Overhead", kClickThenPick, 32824},
      {"a quick click, then Escape", kClickThenEscape, 0},
      {"a quick click, then a press beside the palette", kClickThenPressBeside, 0},
  };
  for (const bool refused : {false, true}) {
    std::optional<ScopedGrabsRefused> refusal;
    if (refused) refusal.emplace();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (refused ? ", pointer refused" : ", pointer taken"));
      commands.clear();
      m_ended = -1;
      guitest::Driver driver;
      auto ready = [&] {
        return m_open && (refused ? m_open->GetPointerGrab() == POINTER_GRAB::kRefused : m_open->HasPointer());
      };
      driver.When(ready,
                  [&] {
                    CImageListButtonStrip* strip = m_open->GetStrip();
                    switch (c.gesture) {
                      case kDrag:
                        guitest::MoveTo(strip, ImageCentre(1));
                        break;
                      case kClickThenPick:
                        guitest::Click(strip, ImageCentre(2));
                        break;
                      case kClickThenEscape:
                        guitest::PressKey(WXK_ESCAPE);
                        break;
                      case kClickThenPressBeside:
                        guitest::Press(m_frame, beside);
                        m_buttonDown = true;
                        break;
                    }
                  },
                  5000, [&] { AbortPalette(); });
      if (c.gesture == kClickThenPressBeside) {
        // Released at once where the palette has the pointer; else once the
        // press has closed it.
        driver.When([&] { return !refused || m_ended != -1; },
                    [&] {
                      wxUIActionSimulator().MouseUp();
                      m_buttonDown = false;
                    },
                    5000, [&] { AbortPalette(); });
      }
      if (c.gesture == kDrag) {
        // The button under the mouse shows pressed before the release.
        driver.When([&] { return m_open && (m_open->GetStrip()->GetButton(1).state & 1) != 0; },
                    [&] {
                      wxUIActionSimulator().MouseUp();
                      m_buttonDown = false;
                    },
                    5000, [&] { AbortPalette(); });
        PressViews();
      } else {
        ClickViews();
      }
      // A palette that does not end is ended, so that the case fails.
      driver.When([&] { return m_ended != -1; }, [] {}, 6000, [&] { AbortPalette(); });
      ASSERT_TRUE(guitest::WaitUntil([&] { return m_ended != -1; }, 8000));
      EXPECT_NE(m_ended, wxID_ABORT);
      if (c.gesture == kClickThenEscape) {
        EXPECT_EQ(m_ended, wxID_CANCEL);
      }
      if (m_buttonDown) {
        wxUIActionSimulator().MouseUp();
        m_buttonDown = false;
      }
      ExpectPointerGivenBack();
      ASSERT_TRUE(SyncInput());
      const std::vector<int> expected =
          c.command ? std::vector<int>{kViews, c.command} : std::vector<int>{kViews};
      EXPECT_EQ(commands, expected);
    }
  }
}

// Another program holds the pointer when the palette opens: the request is
// refused without a failed check, the palette asks again, and takes the
// pointer once the other program lets it go.
TEST_F(DropDownTest, APaletteTakesThePointerOnceAnotherProgramLetsItGo) {
  MakeToolBar();
  OpenPaletteOnViews();
  ASSERT_TRUE(Show());
  guitest::ScopedOtherClientGrab other;
  ASSERT_TRUE(other.Held());
  guitest::Driver driver;
  driver.When([&] { return m_open && m_open->GetPointerGrab() == POINTER_GRAB::kRefused; },
              [&] { other.Release(); }, 5000, [&] { AbortPalette(); });
  driver.When([&] { return m_open && m_open->HasPointer(); },
              [&] { guitest::Click(m_open->GetStrip(), ImageCentre(3)); }, 5000, [&] { AbortPalette(); });
  // The bar cannot be pressed while the pointer is the other program's.
  m_frame->CallAfter([this] {
    wxCommandEvent views(wxEVT_MENU, kViews);
    m_frame->ProcessWindowEvent(views);
  });
  ASSERT_TRUE(guitest::WaitUntil([&] { return m_ended != -1; }, 8000));
  EXPECT_EQ(m_ended, wxID_OK);
  ExpectPointerGivenBack();
  ASSERT_TRUE(SyncInput());
  EXPECT_EQ(commands, (std::vector<int>{kViews, 32823}));
}

}  // namespace
