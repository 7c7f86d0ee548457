// The golf program on a display, driven by its command ids: opening, drawing, playing, windows, limits, settings.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/DropDownToolBar.h"
#include "appkit/ImageListButtonStrip.h"
#include "appkit/InfoDlg.h"
#include "appkit/core/KitClock.h"
#include "appkit/KitEvents.h"
#include "appkit/KitGlView.h"
#include "appkit/KitTargets.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/PopupPalette.h"
#include "appkit/WelcomeDlg.h"
#include "appkit/tests/kit_bar_rows_test_support.h"
#include "appkit/tests/kit_bar_test_support.h"
#include "appkit/tests/kit_view_test_support.h"
#include "appkit/ZoomBar.h"
#include "bodymodel/animated_model.h"
#include "core/tests/core_test_support.h"
#include "golfapp/program/AboutDlg.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/marker_point.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "tools/swing_capture.h"

namespace {

// The main frame's active view as a golf view, else null.
CTeevoView* ActiveGolfView() {
  CMainFrame* frame = wxGetApp().GetMainFrame();
  return frame != nullptr ? dynamic_cast<CTeevoView*>(frame->FindActiveSceneView()) : nullptr;
}

namespace fs = std::filesystem;

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/SwingFiles/ModelSwings/sample iron1.ovx";

std::string Scratch(const std::string& name) { return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name; }

// A short scripted swing, written once per run.
const std::string& SmallSwing() {
  static const std::string path = [] {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    const std::string p = Scratch("small.ovx");
    WriteSwingCapture(BuildSwingCapture(options), p.c_str());
    return p;
  }();
  return path;
}

using kittest::CountKind;
using kittest::ShownCodes;

class GolfProgram : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(App().StartProgram(wxString(), false)); }
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  static CTeevoApp& App() { return wxGetApp(); }

  CTeevoDoc* Open(const std::string& path) {
    auto* doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    return doc;
  }
  // The picture of a view once it has been painted.
  static KIT_CAPTURED_IMAGE Capture(CTeevoView* view) {
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(guitest::WaitUntil([view] { return view->GetCanvas()->HasPainted(); }));
    EXPECT_TRUE(view->CaptureView(&image));
    return image;
  }
  static SWING_DOCUMENT& Core(CTeevoDoc* doc) { return *doc->GetCore(); }

  // Before SetUp and after TearDown: the settings of this case alone (the
  // bars, the desktop, the folder and the recent files a case leaves).
  guitest::ScopedSettingsFile m_settingsFile;
  ScopedMessageRecorder m_recorder;
};

TEST_F(GolfProgram, TheSampleOpensAndShowsTheGolferOnTheBackground) {
  CTeevoDoc* doc = Open(kSample);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(ShownCodes(m_recorder).empty());
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetGolfDocument(), doc);
  const KIT_CAPTURED_IMAGE image = Capture(view);
  ASSERT_GT(image.width, 100);
  ASSERT_GT(image.height, 100);
  for (const auto& [x, y] : {std::pair(1, 1), std::pair(image.width - 2, 1), std::pair(1, image.height - 2),
                             std::pair(image.width - 2, image.height - 2)}) {
    std::uint8_t rgb[3];
    image.GetRgb(x, y, rgb);
    EXPECT_NEAR(rgb[0], 77, 1) << x << "," << y;
    EXPECT_NEAR(rgb[1], 125, 1);
    EXPECT_NEAR(rgb[2], 79, 1);
  }
  // The figure: pixels other than the background in the middle third.
  int figure = 0;
  for (int y = image.height / 3; y < 2 * image.height / 3; ++y) {
    for (int x = image.width / 3; x < 2 * image.width / 3; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      figure += std::abs(rgb[0] - 77) + std::abs(rgb[1] - 125) + std::abs(rgb[2] - 79) > 12 ? 1 : 0;
    }
  }
  EXPECT_GT(figure, 200);
  CMainFrame* frame = App().GetMainFrame();
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    guitest::SaveScreen(frame, wxString::FromUTF8(folder) + "/golf_program.png");
  }
  EXPECT_TRUE(frame->IsBarShown(32939));   // the main bar
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_FALSE(frame->IsBarShown(59392));  // the file bar of the empty desktop
}

TEST_F(GolfProgram, StepsEqualTheFrameSliderAndPlayingStopsAtTheEnd) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  const KIT_CAPTURED_IMAGE first = Capture(view);

  constexpr int k = 12;
  for (int i = 0; i < k; ++i) {
    App().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([&] { return Core(doc).GetState().playMode == kPlayPause; }));
  }
  EXPECT_EQ(Core(doc).GetPlayback()->GetCurrentFrame(), k);
  const KIT_CAPTURED_IMAGE stepped = Capture(view);

  App().GetMainFrame()->GoToFrame(0, true);
  App().GetMainFrame()->GoToFrame(k, true);  // as the frame slider does
  const KIT_CAPTURED_IMAGE slid = Capture(view);
  EXPECT_EQ(stepped.pixels, slid.pixels);
  EXPECT_NE(stepped.pixels, first.pixels);

  // Outside continuous mode Play Forward runs to the end and pauses itself.
  Core(doc).GetPlayback()->SetContinuous(false);
  App().Play(ID_PLAY_FORWARDS);
  EXPECT_TRUE(IsPlaying(Core(doc).GetState().playMode));
  ASSERT_TRUE(guitest::WaitUntil([&] { return Core(doc).GetState().playMode == kPlayPause; }, 20000));
  EXPECT_EQ(Core(doc).GetPlayback()->GetCurrentFrame(), Core(doc).GetPlayback()->GetEndFrame());

  // Paused, the idle handler asks for no more idle time; playing, it does.
  for (const int command : {ID_PLAY_PAUSE, ID_PLAY_BACKWARDS}) {
    App().Play(command);
    wxIdleEvent idle;
    App().ProcessEvent(idle);
    EXPECT_EQ(idle.MoreRequested(), command != ID_PLAY_PAUSE);
  }
  App().Play(ID_PLAY_PAUSE);
}

// The start with a swing on the command line, under the window manager:
// each picture is drawn once, not again for every redraw of the main window.
TEST(GolfStart, TheStartDrawsEachPictureOnce) {
  guitest::ScopedSettingsFile settingsFile;
  ScopedMessageRecorder recorder;
  CTeevoApp& app = wxGetApp();
  ASSERT_TRUE(app.StartProgram(wxString::FromUTF8(kSample), false));
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  kittest::ExpectOneDrawPerPicture(*view, *app.GetMainFrame());
  app.CloseProgram();
  guitest::ProcessEvents();
}

// While the main window is minimised nobody sees the swing: playback
// neither draws nor asks for idle time; back on screen, it plays on.
TEST_F(GolfProgram, AMinimisedProgramNeitherPlaysNorDraws) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->GetCanvas()->HasPainted(); }));
  Core(doc).GetPlayback()->SetContinuous(true);
  App().Play(ID_PLAY_FORWARDS);
  int draws = view->GetDrawCount();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->GetDrawCount() > draws + 2; }));

  CMainFrame* frame = App().GetMainFrame();
  frame->Iconize(true);
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsIconized(); }));
  guitest::ProcessEvents();
  draws = view->GetDrawCount();
  const int shown = Core(doc).GetPlayback()->GetCurrentFrame();
  for (int i = 0; i < 20; ++i) {
    wxIdleEvent idle;
    App().ProcessEvent(idle);
    EXPECT_FALSE(idle.MoreRequested());
    guitest::ProcessEvents();
  }
  EXPECT_EQ(view->GetDrawCount(), draws);
  EXPECT_EQ(Core(doc).GetPlayback()->GetCurrentFrame(), shown);
  EXPECT_TRUE(IsPlaying(Core(doc).GetState().playMode));

  frame->Iconize(false);
  EXPECT_TRUE(guitest::WaitUntil([&] { return !frame->IsIconized() && view->GetDrawCount() > draws + 2; }));
  EXPECT_NE(Core(doc).GetPlayback()->GetCurrentFrame(), shown);
  App().Play(ID_PLAY_PAUSE);
}

// The play delay waits on the program's clock, not in the event loop: a
// frame shows only once its wait is over, the loop meanwhile sleeps with
// input coming, and a Pause that comes during the wait stops playback
// before another frame shows.
TEST_F(GolfProgram, ThePlayDelayWaitsOnTheClockAndAPauseDuringTheWaitStopsAtOnce) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  KitManualClock clock;
  App().SetPlayClock(&clock);
  struct ClockBack {
    ~ClockBack() { wxGetApp().SetPlayClock(nullptr); }
  } clockBack;
  using Ms = KitClock::Ms;
  CPlaybackBuffer& buffer = *Core(doc).GetPlayback();
  buffer.SetContinuous(true);
  // One pass of the idle handler; whether it asked for more idle time.
  auto idle = [] {
    wxIdleEvent event;
    App().ProcessEvent(event);
    return event.MoreRequested();
  };
  auto pauseClicked = [] {
    wxCommandEvent pause(wxEVT_MENU, ID_PLAY_PAUSE);
    App().GetMainFrame()->ProcessWindowEvent(pause);
  };
  const struct {
    int delayMs;
    int waitMs;  // per shown frame
  } cases[] = {{-30, 0}, {0, 0}, {30, 30}, {500, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delayMs);
    Core(doc).SetPlayDelay(c.delayMs);
    App().GetMainFrame()->GoToFrame(10, false);
    App().Play(ID_PLAY_FORWARDS);
    int frame = 10;
    for (int shown = 0; shown < 3; ++shown) {
      if (c.waitMs > 0) {
        clock.Advance(Ms(c.waitMs - 1));
        EXPECT_FALSE(idle());
        EXPECT_EQ(buffer.GetCurrentFrame(), frame);
        clock.Advance(Ms(1));
      }
      EXPECT_EQ(idle(), c.waitMs == 0);
      EXPECT_EQ(buffer.GetCurrentFrame(), ++frame);
    }
    clock.Advance(Ms(c.waitMs / 2));
    pauseClicked();
    EXPECT_EQ(Core(doc).GetState().playMode, kPlayPause);
    clock.Advance(Ms(c.waitMs + 10));
    EXPECT_FALSE(idle());
    EXPECT_EQ(buffer.GetCurrentFrame(), frame);
  }

  // A single step waits the delay too, and then pauses.
  Core(doc).SetPlayDelay(30);
  App().Play(ID_STEP_FORWARD);
  EXPECT_FALSE(idle());
  EXPECT_EQ(buffer.GetCurrentFrame(), 13);
  clock.Advance(Ms(30));
  EXPECT_FALSE(idle());
  EXPECT_EQ(buffer.GetCurrentFrame(), 14);
  EXPECT_EQ(Core(doc).GetState().playMode, kPlayPause);
}

TEST_F(GolfProgram, NewWindowAndTileShowsTwoViewsSideBySide) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  wxCommandEvent command(wxEVT_MENU, ID_NEW_WINDOW_AND_TILE);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
  ASSERT_EQ(doc->GetViewsVector().size(), 2u);
  auto* a = dynamic_cast<CTeevoView*>(doc->GetViewsVector()[0]);
  auto* b = dynamic_cast<CTeevoView*>(doc->GetViewsVector()[1]);
  ASSERT_TRUE(guitest::WaitUntil([&] {
    return a->GetCanvas()->IsShownOnScreen() && b->GetCanvas()->IsShownOnScreen() &&
           a->GetCanvas()->HasPainted() && b->GetCanvas()->HasPainted();
  }));
  const wxRect ra = a->GetCanvas()->GetScreenRect();
  const wxRect rb = b->GetCanvas()->GetScreenRect();
  EXPECT_FALSE(ra.Intersects(rb));
  EXPECT_GT(ra.width, 50);
  EXPECT_GT(rb.width, 50);
  // Same size, same camera: the same picture.
  if (ra.GetSize() == rb.GetSize()) {
    EXPECT_EQ(Capture(a).pixels, Capture(b).pixels);
  }
}

// Three swings (tiled as they open): one Ctrl+Tab brings the next to the
// front, Ctrl+Shift+Tab the one before, round from the last to the first. A
// swing left playing stops when another comes to the front, and the close of
// the one in front gives the front to the swing beside it, which does not
// start playing by itself.
TEST_F(GolfProgram, OneCtrlTabBringsTheNextSwingToTheFrontAndNoneStartsPlayingByItself) {
  std::vector<CTeevoDoc*> docs;
  for (int i = 0; i < 3; ++i) {
    const std::string path = Scratch("tab" + std::to_string(i) + ".ovx");
    fs::copy_file(SmallSwing(), path, fs::copy_options::overwrite_existing);
    docs.push_back(Open(path));
    ASSERT_NE(docs.back(), nullptr);
  }
  CMainFrame* frame = App().GetMainFrame();
  guitest::WaitForWindowManager();
  ASSERT_TRUE(guitest::Activate(frame)) << "the main window did not get the keyboard";
  ASSERT_EQ(App().GetActiveDocument(), docs[2]);
  auto press = [&](int modifiers, size_t expected) {
    wxUIActionSimulator().Char(WXK_TAB, modifiers);
    EXPECT_TRUE(guitest::WaitUntil([&] { return App().GetActiveDocument() == docs[expected]; }, 5000))
        << "swing " << expected << " did not come to the front";
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
  };
  press(wxMOD_CONTROL, 0);
  press(wxMOD_CONTROL, 1);
  press(wxMOD_CONTROL | wxMOD_SHIFT, 0);
  press(wxMOD_CONTROL | wxMOD_SHIFT, 2);

  wxCommandEvent play(wxEVT_MENU, ID_PLAY_FORWARDS);
  frame->ProcessWindowEvent(play);
  ASSERT_EQ(docs[2]->GetPlayMode(), kPlayForward);
  press(wxMOD_CONTROL | wxMOD_SHIFT, 1);
  EXPECT_EQ(docs[2]->GetPlayMode(), kPlayPause) << "the swing left plays on unseen";
  const int standing = docs[2]->GetPlayback()->GetCurrentFrame();
  ASSERT_TRUE(docs[1]->GetFirstView()->GetFrame()->Close());
  ASSERT_TRUE(guitest::WaitUntil([&] { return App().GetActiveDocument() == docs[2]; }, 5000))
      << "the swing beside the one closed did not come to the front";
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) guitest::ProcessEvents();
  EXPECT_EQ(docs[2]->GetPlayMode(), kPlayPause) << "it started playing by itself";
  EXPECT_EQ(docs[2]->GetPlayback()->GetCurrentFrame(), standing);
}

TEST_F(GolfProgram, EveryWindowOfAModifiedDocumentHasTheStarOnItsTab) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  wxAuiNotebook* tabs = App().GetMainFrame()->GetNotebook();
  ASSERT_NE(tabs, nullptr);
  const auto tabTexts = [&] {
    std::vector<std::string> texts;
    for (wxView* view : doc->GetViewsVector()) {
      const int page = tabs->GetPageIndex(view->GetFrame());
      texts.push_back(page != wxNOT_FOUND ? tabs->GetPageText(size_t(page)).utf8_string() : "(no tab)");
    }
    return texts;
  };
  const std::string name = doc->GetUserReadableName().utf8_string();
  doc->Modify(true);
  // A second window opened on the modified document, then the flag going
  // off and on again: every tab follows.
  wxCommandEvent command(wxEVT_MENU, ID_NEW_WINDOW);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
  ASSERT_EQ(doc->GetViewsVector().size(), 2u);
  EXPECT_EQ(tabTexts(), (std::vector<std::string>{name + ":1*", name + ":2*"}));
  doc->Modify(false);
  EXPECT_EQ(tabTexts(), (std::vector<std::string>{name + ":1", name + ":2"}));
  doc->Modify(true);
  EXPECT_EQ(tabTexts(), (std::vector<std::string>{name + ":1*", name + ":2*"}));
  doc->Modify(false);
}

TEST_F(GolfProgram, AboutShowsTheProgramsIconBesideItsNameAndVersion) {
  bool checked = false;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    ASSERT_NE(r.dialog, nullptr) << r.kind;
    EXPECT_EQ(r.dialog->GetTitle(), "About 3D Orvex");
    auto* icon = dynamic_cast<wxStaticBitmap*>(r.dialog->FindWindow(CAboutDlg::kIconId));
    ASSERT_NE(icon, nullptr);
    const wxBitmap shown = icon->GetBitmap();
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(shown.GetSize(), wxSize(32, 32));
    // The program's icon: its pixels, not an empty or stock picture.
    const wxImage expected = CAboutDlg::MakeProgramIcon();
    const wxImage seen = shown.ConvertToImage();
    int same = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // The corners are see-through in both.
        same += expected.IsTransparent(x, y) ? seen.IsTransparent(x, y)
                                              : !seen.IsTransparent(x, y) && seen.GetRed(x, y) == expected.GetRed(x, y) &&
                                                    seen.GetGreen(x, y) == expected.GetGreen(x, y) &&
                                                    seen.GetBlue(x, y) == expected.GetBlue(x, y);
      }
    }
    EXPECT_EQ(same, 32 * 32);
    bool text = false;
    for (wxWindow* child : r.dialog->GetChildren()) {
      if (auto* label = dynamic_cast<wxStaticText*>(child)) text = text || label->GetLabel() == "3D Orvex 4.8";
    }
    EXPECT_TRUE(text);
    EXPECT_NE(dynamic_cast<wxButton*>(r.dialog->FindWindow(wxID_OK)), nullptr);
    checked = true;
  });
  wxCommandEvent command(wxEVT_MENU, wxID_ABOUT);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
  EXPECT_TRUE(checked);
}

TEST_F(GolfProgram, SixDocumentsAtMostAndOneFileOnce) {
  std::vector<CTeevoDoc*> docs;
  for (int i = 0; i < CTeevoDoc::kMostDocuments; ++i) {
    const std::string copy = Scratch("swing" + std::to_string(i) + ".ovx");
    fs::copy_file(SmallSwing(), copy, fs::copy_options::overwrite_existing);
    docs.push_back(Open(copy));
    ASSERT_NE(docs.back(), nullptr) << i;
  }
  EXPECT_EQ(App().CountDocuments(), 6);
  const std::string seventh = Scratch("swing6.ovx");
  fs::copy_file(SmallSwing(), seventh, fs::copy_options::overwrite_existing);
  m_recorder.Clear();
  EXPECT_EQ(Open(seventh), nullptr);
  guitest::ProcessEvents();
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoDoc::kTooManyDocuments}));
  EXPECT_EQ(App().CountDocuments(), 6);
  EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);  // nothing asked

  // The same file again: a warning, the open one comes back, nothing new.
  m_recorder.Clear();
  EXPECT_EQ(Open(Scratch("swing2.ovx")), docs[2]);
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoApp::kAlreadyOpen}));
  EXPECT_EQ(App().CountDocuments(), 6);

  // After a close another opens.
  ASSERT_TRUE(docs[0]->Close());
  docs[0]->DeleteAllViews();
  guitest::ProcessEvents();
  EXPECT_EQ(App().CountDocuments(), 5);
  EXPECT_NE(Open(seventh), nullptr);
  EXPECT_EQ(App().CountDocuments(), 6);
}

TEST_F(GolfProgram, ClosingTheLastDocumentShowsWelcome) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  m_recorder.Clear();
  ASSERT_TRUE(doc->Close());
  doc->DeleteAllViews();
  ASSERT_TRUE(guitest::WaitUntil([&] { return CountKind(m_recorder, "CWelcomeDlg") > 0; }));
  EXPECT_EQ(App().CountDocuments(), 0);
  EXPECT_TRUE(App().GetMainFrame()->IsBarShown(59392));
  EXPECT_FALSE(App().GetMainFrame()->IsBarShown(CKitMainFrame::kPlayBarId));
}

TEST_F(GolfProgram, SettingsAndRecentFilesComeBackNextStart) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  App().m_strCurrentDir = wxString::FromUTF8(Scratch(""));
  App().m_bTraceMessage = 0;
  App().CloseProgram();
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  EXPECT_EQ(App().m_strCurrentDir, wxString::FromUTF8(Scratch("")));
  EXPECT_EQ(App().m_bTraceMessage, 0);
  EXPECT_EQ(App().m_bPutterViewMessage, 1);
  ASSERT_GE(App().GetDocManager()->GetFileHistory()->GetCount(), 1u);
  EXPECT_EQ(App().GetDocManager()->GetFileHistory()->GetHistoryFile(0),
            wxString(fs::canonical(SmallSwing()).string()));
  App().m_bTraceMessage = 1;
}

// A program started for the first time: the home folder, no recent files,
// both warnings on. (Run in one process after the case above, a case on the
// settings file the one before saved starts with its folder and files.)
TEST_F(GolfProgram, AFirstStartHasTheHomeFolderNoRecentFilesAndBothWarnings) {
  EXPECT_EQ(App().m_strCurrentDir.ToStdString(), wxGetHomeDir().ToStdString());
  EXPECT_EQ(App().GetDocManager()->GetFileHistory()->GetCount(), 0u);
  EXPECT_EQ(App().m_bTraceMessage, 1);
  EXPECT_EQ(App().m_bPutterViewMessage, 1);
}

TEST_F(GolfProgram, RecentFilesHoldAFileOnceHoweverItWasNamed) {
  // Opened by a relative name through a linked folder, as a desktop link to
  // the program's swing folder would.
  const wxString cwd = wxGetCwd();
  const fs::path swing = fs::canonical(SmallSwing());
  const fs::path link = fs::path(Scratch("linked"));
  std::error_code ignored;
  fs::remove(link, ignored);
  fs::create_directory_symlink(swing.parent_path(), link);
  ASSERT_TRUE(wxSetWorkingDirectory(wxString(link.parent_path().string())));
  const std::string relative = (link.filename() / swing.filename()).string();
  CTeevoDoc* doc = Open(relative);
  wxSetWorkingDirectory(cwd);
  ASSERT_NE(doc, nullptr);
  wxFileHistory& history = *App().GetDocManager()->GetFileHistory();
  int entries = 0;
  for (size_t i = 0; i < history.GetCount(); ++i) {
    EXPECT_NE(history.GetHistoryFile(i), wxString(relative));
    if (history.GetHistoryFile(i) == wxString(swing.string())) ++entries;
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(history.GetHistoryFile(0), wxString(swing.string()));
}

// Sends a command to the main frame as its menus and bars do.
void RunCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  wxGetApp().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
}

bool IsCommandEnabled(int id) {
  wxUpdateUIEvent update(id);
  wxGetApp().GetMainFrame()->ProcessWindowEvent(update);
  return update.GetSetEnabled() ? update.GetEnabled() : true;
}

// Shows the bar with that id, or hides it, through its toggle command.
void ShowBar(int barId, bool show) {
  if (wxGetApp().GetMainFrame()->IsBarShown(barId) != show) RunCommand(barId);
}

TEST_F(GolfProgram, PrintPreviewHidesThePlayZoomAndMainBarsAndBringsBackWhatShowed) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  constexpr int kMainBar = 32939;
  struct Case {
    const char* what;
    bool play, main;
  };
  const Case cases[] = {
      {"every bar shown", true, true},
      {"the play bar hidden by the user", false, true},
      {"the main bar hidden by the user", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowBar(CKitMainFrame::kPlayBarId, c.play);
    ShowBar(kMainBar, c.main);
    frame->HideBarsForPreview();
    frame->HideBarsForPreview();  // twice: the first state is kept
    for (int id : {CKitMainFrame::kPlayBarId, CKitMainFrame::kZoomBarId, kMainBar}) {
      EXPECT_FALSE(frame->IsBarShown(id)) << id;
    }
    EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kStatusBarId));
    frame->RestoreBarsAfterPreview();
    EXPECT_EQ(frame->IsBarShown(CKitMainFrame::kPlayBarId), c.play);
    // The zoom bar has no toggle of its own: it always comes back.
    EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kZoomBarId));
    EXPECT_EQ(frame->IsBarShown(kMainBar), c.main);
    frame->RestoreBarsAfterPreview();  // nothing more to restore
    EXPECT_EQ(frame->IsBarShown(kMainBar), c.main);
  }
  ShowBar(CKitMainFrame::kPlayBarId, true);
  ShowBar(kMainBar, true);

  // The last document closes while the preview shows: the bars stay away
  // with the documents and come back with the next one.
  frame->HideBarsForPreview();
  CTeevoDoc* doc = App().GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->Close());
  doc->DeleteAllViews();
  guitest::ProcessEvents();
  frame->RestoreBarsAfterPreview();
  EXPECT_FALSE(frame->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_FALSE(frame->IsBarShown(kMainBar));
  ASSERT_NE(Open(SmallSwing()), nullptr);
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kPlayBarId));
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kZoomBarId));
  EXPECT_TRUE(frame->IsBarShown(kMainBar));
}

// Both bars show the active document's play mode: the play bar selects the
// button of the mode, the main bar shows its Play or Pause button pressed;
// so too after a print preview, which pauses a playing swing.
TEST_F(GolfProgram, BothBarsFollowThePlayStateAlsoAfterAPrintPreview) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  CMainFrame* frame = App().GetMainFrame();
  CDropDownToolBar* mainBar = frame->GetMainBar();
  const CBitmapButtonStrip& strip = frame->GetPlayBar()->GetStrip();
  ASSERT_TRUE(guitest::WaitUntil([&] { return mainBar->IsShownOnScreen(); }));
  Core(doc).GetPlayback()->SetContinuous(true);
  // The play command each bar shows pressed (0: none, -1: more than one).
  auto playBarShows = [&] {
    const int selected = strip.GetSelected();
    return selected >= 0 && selected < strip.GetButtonCount() ? strip.GetButton(selected).id : 0;
  };
  auto mainBarShows = [&] {
    const bool play = mainBar->GetToolToggled(ID_PLAY_FORWARDS);
    const bool pause = mainBar->GetToolToggled(ID_PLAY_PAUSE);
    return play && pause ? -1 : play ? int(ID_PLAY_FORWARDS) : pause ? int(ID_PLAY_PAUSE) : 0;
  };
  auto bothShow = [&](int command) {
    const bool shown = guitest::WaitUntil([&] { return playBarShows() == command && mainBarShows() == command; });
    EXPECT_EQ(playBarShows(), command);
    EXPECT_EQ(mainBarShows(), command);
    return shown;
  };

  EXPECT_TRUE(bothShow(ID_PLAY_PAUSE)) << "paused after the open";
  RunCommand(ID_PLAY_FORWARDS);
  EXPECT_TRUE(bothShow(ID_PLAY_FORWARDS)) << "playing";

  view->OnPrintPreview();
  ASSERT_TRUE(view->IsPrintPreviewShown());
  EXPECT_EQ(Core(doc).GetState().playMode, kPlayPause);
  ASSERT_NE(view->GetPreviewFrame(), nullptr);
  view->GetPreviewFrame()->Close(true);
  guitest::ProcessEvents();
  ASSERT_FALSE(view->IsPrintPreviewShown());
  EXPECT_TRUE(bothShow(ID_PLAY_PAUSE)) << "after the preview";

  RunCommand(ID_PLAY_FORWARDS);
  EXPECT_TRUE(bothShow(ID_PLAY_FORWARDS)) << "playing again";
  RunCommand(ID_PLAY_PAUSE);
  EXPECT_TRUE(bothShow(ID_PLAY_PAUSE)) << "paused again";
}

// A main-bar button whose command carries a check mark shows pressed while
// its overlay is drawn, as the menu's check mark does, and comes up when the
// overlay goes, whichever way it was switched.
TEST_F(GolfProgram, OverlayButtonsOfTheMainBarShowWhatIsDrawn) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CDropDownToolBar* mainBar = App().GetMainFrame()->GetMainBar();
  ASSERT_TRUE(guitest::WaitUntil([&] { return mainBar->IsShownOnScreen(); }));
  for (int command : {32838 /* Swing Planes */, 32843 /* Weight Transfer */}) {
    SCOPED_TRACE(command);
    ASSERT_NE(mainBar->FindTool(command), nullptr);
    EXPECT_FALSE(mainBar->GetToolToggled(command));
    RunCommand(command);
    EXPECT_TRUE(guitest::WaitUntil([&] { return mainBar->GetToolToggled(command); })) << "drawn";
    RunCommand(command);
    EXPECT_TRUE(guitest::WaitUntil([&] { return !mainBar->GetToolToggled(command); })) << "gone";
  }
}

using kittest::ScopedRealModal;

// Stands in as the kit's main window while it lives: every command sent
// there is kept, then handed to the real main frame.
class ScopedCommandRelay {
 public:
  ScopedCommandRelay(wxWindow* mainFrame, std::shared_ptr<std::vector<int>> commands)
      : m_relay(new wxFrame(nullptr, wxID_ANY, "relay")) {
    m_relay->Bind(wxEVT_MENU, [mainFrame, commands](wxCommandEvent& e) {
      commands->push_back(e.GetId());
      wxCommandEvent command(e);
      mainFrame->GetEventHandler()->ProcessEvent(command);
    });
    CKitTargets::SetMainWindowFinder([relay = m_relay] { return relay; });
  }
  ~ScopedCommandRelay() {
    CKitTargets::SetMainWindowFinder({});
    m_relay->Destroy();
  }

 private:
  wxFrame* m_relay;
};

TEST_F(GolfProgram, TheMainBarsDropDownButtonsOpenPalettesWhoseChoiceRuns) {
  // Without a document there is nothing to view or position.
  for (int id : {ID_VIEWS_PALETTE, ID_POSITIONS_PALETTE}) EXPECT_FALSE(IsCommandEnabled(id)) << id;
  ASSERT_NE(Open(SmallSwing()), nullptr);
  for (int id : {ID_VIEWS_PALETTE, ID_POSITIONS_PALETTE}) EXPECT_TRUE(IsCommandEnabled(id)) << id;

  CMainFrame* frame = App().GetMainFrame();
  CDropDownToolBar* bar = frame->GetMainBar();
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->IsShownOnScreen(); }));
  // What the bar and the palette send to the main window passes a relay
  // that keeps the command ids on its way there.
  auto commands = std::make_shared<std::vector<int>>();
  ScopedCommandRelay relay(frame, commands);
  ScopedRealModal real("CPopupPalette");
  struct Case {
    const char* what;
    int button;  // the drop-down button pressed
    int image;   // released on this image of the palette's column
    int command;
  };
  const Case cases[] = {
      {"Views, third image: Overhead", ID_VIEWS_PALETTE, 2, 32824},
      {"Views, last image: From The Target", ID_VIEWS_PALETTE, 3, 32823},
      {"Positions, third image: Impact", ID_POSITIONS_PALETTE, 2, 32890},
      {"Positions, first image: Start Swing", ID_POSITIONS_PALETTE, 0, 32882},
  };
  int shift = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    commands->clear();
    const wxRect tool = bar->GetToolRect(c.button);
    const wxPoint toolOnScreen = bar->ClientToScreen(tool.GetPosition());
    wxPoint paletteAt;
    wxSize paletteSize;
    bool tipWhileOpen = true;
    // The mouse rests on the button first: the bar shows the button's tip.
    const wxPoint press(tool.x + tool.width / 2 + (shift = -shift), tool.y + tool.height / 2);
    guitest::MoveTo(bar, press - wxPoint(0, 2));
    guitest::MoveTo(bar, press);
    ASSERT_TRUE(guitest::WaitUntil([&] { return bar->GetToolTip() != nullptr; }));
    guitest::Driver driver;
    driver.When([&] {
                  auto* palette = dynamic_cast<CPopupPalette*>(real.GetOpen());
                  return palette != nullptr && palette->HasPointer() && guitest::IsSettled(palette);
                },
                [&] {
                  auto* palette = static_cast<CPopupPalette*>(real.GetOpen());
                  // Laid out, its client origin asked of the server: GTK
                  // may not yet have read where the window manager put it.
                  paletteAt = palette->ClientToScreen(wxPoint(0, 0));
                  paletteSize = palette->GetSize();
                  tipWhileOpen = bar->GetToolTip() != nullptr;
                  CImageListButtonStrip* strip = palette->GetStrip();
                  guitest::MoveTo(strip, wxPoint(30, 54 * c.image + 27));
                  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
                    guitest::SaveScreen(frame, wxString::FromUTF8(folder) + "/golf_palette.png");
                  }
                  wxUIActionSimulator().MouseUp();
                },
                8000, [&] {
                  wxUIActionSimulator().MouseUp();
                  if (real.GetOpen() != nullptr) real.GetOpen()->EndModal(wxID_ABORT);
                });
    // Presses a little apart, so that two quick ones make no double click.
    guitest::Press(bar, press);
    ASSERT_TRUE(guitest::WaitUntil([&] { return commands->size() >= 2 || driver.TimedOut(); }, 10000));
    guitest::ProcessEvents();
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(*commands, (std::vector<int>{c.button, c.command}));
    // A column of four 59 x 54 images under the button: its left edge one
    // pixel further left, its top just over the button's lower edge.
    EXPECT_EQ(paletteSize, wxSize(59, 216));
    EXPECT_EQ(paletteAt, wxPoint(toolOnScreen.x - 1, toolOnScreen.y + tool.height - 2));
    // The button's tip does not cover the palette, and is back once the
    // mouse rests on the button again.
    EXPECT_FALSE(tipWhileOpen);
    guitest::MoveTo(bar, press + wxPoint(0, 2));
    EXPECT_TRUE(guitest::WaitUntil([&] {
      return bar->GetToolTip() != nullptr && bar->GetToolTip()->GetTip() == bar->FindTool(c.button)->GetShortHelp();
    }));
  }
}

// As on a user's desktop (the tests run under a window manager): each
// palette of the main bar opens, takes a pick by the mouse and gives the
// mouse back, twenty times in a row.
TEST_F(GolfProgram, EachPaletteTakesAPickAndGivesTheMouseBackTwentyTimesInARow) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  CDropDownToolBar* bar = frame->GetMainBar();
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->IsShownOnScreen(); }));
  const std::vector<KIT_PALETTE>& table = GetGolfFrameTable().palettes;
  ASSERT_EQ(table.size(), 2u);
  kittest::ExpectEachPalettePicksAndGivesTheMouseBack(frame, *bar, table, 20);
}

// A user's walk through the main bar: every button by the mouse, each
// palette with a pick of its last image; then Exit closes the swing and the
// main window.
TEST_F(GolfProgram, AWalkThroughTheMainBarReachesEveryButtonThenExitEndsTheProgram) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  CDropDownToolBar* bar = frame->GetMainBar();
  ASSERT_TRUE(guitest::WaitUntil([&] { return bar->IsShownOnScreen(); }));
  const KIT_FRAME_TABLE& table = GetGolfFrameTable();
  int walked = 0;
  ASSERT_NO_FATAL_FAILURE(kittest::WalkTheMainBar(frame, *bar, table, &walked));
  EXPECT_EQ(walked, 10);
  RunCommand(wxID_EXIT);
  EXPECT_TRUE(guitest::WaitUntil([&] { return App().GetMainFrame() == nullptr; }));
  EXPECT_EQ(App().CountDocuments(), 0);
}

// A right click as the user gives it, at a point of a window.
void RightClick(wxWindow* window, const wxPoint& point) {
  guitest::MoveTo(window, point);
  wxUIActionSimulator().MouseClick(wxMOUSE_BTN_RIGHT);
}

// Keeps the items (as command ids) of every pop-up menu offered while it
// lives; the handler it replaced answers.
class ScopedMenuRecorder {
 public:
  ScopedMenuRecorder() {
    m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) {
      if (r.kind == "PopupMenu" && r.menu != nullptr) {
        std::vector<int> items;
        for (const wxMenuItem* item : r.menu->GetMenuItems()) {
          items.push_back(GetGolfFrameTable().CommandOfMenuItem(item->GetId()));
        }
        m_menus.push_back(items);
      }
      return m_previous(r);
    });
  }
  ~ScopedMenuRecorder() { MessageSeam::SetHandler(m_previous); }
  const std::vector<std::vector<int>>& Menus() const { return m_menus; }
  void Clear() { m_menus.clear(); }

 private:
  MessageSeam::Handler m_previous;
  std::vector<std::vector<int>> m_menus;
};

TEST_F(GolfProgram, RightClicksOnTheBarsOfferTheBarsOfTheDesktop) {
  CMainFrame* frame = App().GetMainFrame();
  const std::vector<int> basic = {32939, 33015};
  const std::vector<int> advanced = {33015, 32976, 32979, 32985, 32982};
  ScopedMenuRecorder menus;
  // No document: no menu.
  RightClick(frame->GetSmallBar(59392), wxPoint(3, 3));
  guitest::WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(menus.Menus().empty());

  ASSERT_NE(Open(SmallSwing()), nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->GetPlayBar()->IsShownOnScreen(); }));
  // The window manager has framed the main window: clicks reach it.
  ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::IsMappedOnScreen(frame); }));
  struct Place {
    const char* what;
    wxWindow* window;
    wxPoint point;
    bool menu;
  };
  const wxRect tool = frame->GetMainBar()->GetToolRect(ID_OPEN_SWING);
  const Place places[] = {
      {"the play bar beside its button", frame->GetPlayBar(), wxPoint(2, 2), true},
      {"the zoom bar above its slider", frame->GetZoomBar(), wxPoint(8, 20), true},
      {"a button of the main bar", frame->GetMainBar(), wxPoint(tool.x + 4, tool.y + 4), true},
      {"the status bar", frame->GetStatusBar(), wxPoint(20, 8), true},
      {"the view (its own menu)", view->GetCanvas(), wxPoint(30, 30), false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    menus.Clear();
    RightClick(p.window, p.point);
    if (p.menu) {
      ASSERT_TRUE(guitest::WaitUntil([&] { return !menus.Menus().empty(); }));
      EXPECT_EQ(menus.Menus(), std::vector<std::vector<int>>{basic});
    } else {
      // The view offers its own Render menu (when it is in render mode), never the bars'.
      guitest::WaitUntil([] { return false; }, 300);
      for (const std::vector<int>& items : menus.Menus()) EXPECT_NE(items, basic);
    }
  }

  // The menu's choice toggles its bar; its check marks show the bars.
  const KIT_FRAME_TABLE& table = GetGolfFrameTable();
  bool mainChecked = false;
  m_recorder.QueueAnswer(table.MenuItemId(33015), [&](const MessageRequest& r) {
    mainChecked = r.menu->IsChecked(table.MenuItemId(32939));
  });
  frame->ShowBarMenu(frame->GetPlayBar()->GetScreenPosition());
  EXPECT_TRUE(mainChecked);
  EXPECT_FALSE(frame->IsBarShown(CKitMainFrame::kStatusBarId));
  ShowBar(CKitMainFrame::kStatusBarId, true);

  // The advanced desktop's menu; a choice shows the camera bar.
  RunCommand(ID_ADVANCED_DESKTOP);
  ShowBar(32976, false);
  menus.Clear();
  m_recorder.QueueAnswer(table.MenuItemId(32976));
  RightClick(frame->GetPlayBar(), wxPoint(2, 2));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !menus.Menus().empty(); }));
  EXPECT_EQ(menus.Menus(), std::vector<std::vector<int>>{advanced});
  EXPECT_TRUE(frame->IsBarShown(32976));
  RunCommand(ID_ADVANCED_DESKTOP);

  // While a print preview shows, no menu.
  frame->HideBarsForPreview();
  menus.Clear();
  frame->ShowBarMenu(wxGetMousePosition());
  EXPECT_TRUE(menus.Menus().empty());
  frame->RestoreBarsAfterPreview();
}

// The advanced desktop's five bars are wider together than a 1024-pixel
// screen: every button of every bar lies inside the main window, the program
// maximised as it starts (CTest runs this case also on a 1024 x 768 screen).
TEST_F(GolfProgram, EveryButtonOfTheAdvancedDesktopIsInsideTheWindow) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  if (frame->IsBasicDesktop()) RunCommand(ID_ADVANCED_DESKTOP);
  auto outside = [&] {
    std::vector<wxString> cut;
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (const KIT_TOOLBAR& source : GetGolfFrameTable().smallBars) {
      const wxAuiToolBar* bar = frame->GetSmallBar(source.barId);
      if (!frame->IsBarShown(source.barId)) continue;
      for (int id : source.buttons) {
        const wxRect tool = id != 0 ? bar->GetToolRect(id) : wxRect();
        if (id == 0) continue;
        const wxRect button(bar->ClientToScreen(tool.GetPosition()), tool.GetSize());
        if (button.IsEmpty() || !client.Contains(button)) cut.push_back(wxString::Format("%d", id));
      }
    }
    return cut;
  };
  guitest::WaitUntil([&] { return outside().empty(); }, 10000);
  const std::vector<wxString> cut = outside();
  EXPECT_TRUE(cut.empty()) << cut.size() << " buttons outside a window " << frame->GetClientSize().x
                           << " wide, first " << cut.front();
  RunCommand(ID_ADVANCED_DESKTOP);
}

// At every width from 1024 up, on both desktops, after a restore of the
// maximised window, a resize or a desktop switch, every bar button is on
// screen (the bars wrap into rows as the width needs).
TEST_F(GolfProgram, EveryBarButtonIsOnScreenAtEachWidthAfterARestoreAResizeOrASwitch) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  kittest::ExpectEveryBarButtonOnScreenAtEachWidth(*App().GetMainFrame(), GetGolfFrameTable());
}

TEST_F(GolfProgram, WrappedBarsGoBackToOneRowWhenTheWindowIsWideAgain) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  kittest::ExpectWrappedBarsBackInOneRowWhenWideAgain(*App().GetMainFrame(), GetGolfFrameTable());
}

// Started maximised, the main window is restored by a window manager that
// keeps the maximised size (IceWM): it comes back inside its screen at a
// size of its own, not past the screen's edges.
TEST_F(GolfProgram, AfterARestoreAtTheMaximisedSizeTheMainWindowFitsOnTheScreen) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsMaximized() && guitest::IsSettled(frame); }));
  const int display = wxDisplay::GetFromWindow(frame);
  const wxRect area = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
  guitest::RestoreAtMaximisedSize(frame);
  auto fits = [&] { return !frame->IsMaximized() && area.Contains(frame->GetRect()); };
  guitest::WaitUntil([&] { return false; }, 500);
  guitest::WaitUntil(fits, 10000);
  guitest::WaitForWindowManager();
  const wxRect rect = frame->GetRect();
  EXPECT_FALSE(frame->IsMaximized());
  EXPECT_TRUE(area.Contains(rect)) << rect.width << "x" << rect.height << " at " << rect.x << "," << rect.y
                                   << " on a work area of " << area.width << "x" << area.height;
  // A size of its own: less than the screen's.
  EXPECT_LT(rect.width, area.width);
}

// Maximised or restored with a swing open, the main window's bars move;
// for a moment GTK paints them at their old places over the grown view,
// and the window manager's frame comes and goes over it. Once the window
// has settled, the screen shows the swing's picture, all of it, with no
// trace of either.
TEST_F(GolfProgram, TheSwingIsDrawnWholeAfterTheMainWindowIsMaximisedOrRestored) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  for (bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    frame->Maximize(maximised);
    ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsMaximized() == maximised && guitest::IsSettled(frame); }));
    guitest::WaitForWindowManager();
    ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsPictureOnScreen(); }));
    EXPECT_EQ(kittest::ScreenProblem(*view), "");
  }
}

TEST_F(GolfProgram, PrintSetupRunsThePageSetupWithOrWithoutADocument) {
  wxMenuBar* menus = App().GetMainFrame()->GetMenuBar();
  ASSERT_NE(menus, nullptr);
  EXPECT_NE(menus->FindItem(wxID_PRINT_SETUP), nullptr);
  for (bool withDocument : {false, true}) {
    SCOPED_TRACE(withDocument ? "a document open" : "no document");
    if (withDocument) {
      ASSERT_NE(Open(SmallSwing()), nullptr);
    }
    EXPECT_TRUE(IsCommandEnabled(wxID_PRINT_SETUP));
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_CANCEL);
    RunCommand(wxID_PRINT_SETUP);
    EXPECT_EQ(CountKind(m_recorder, "PageSetup"), 1);
  }
}

TEST_F(GolfProgram, ClosingTheLastDocumentsWindowOrFileCloseShowsWelcome) {
  struct Case {
    const char* what;
    bool byWindow;  // the window's close button, else File > Close
  };
  for (const Case& c : {Case{"the window's close button", true}, Case{"File > Close", false}}) {
    SCOPED_TRACE(c.what);
    CTeevoDoc* doc = Open(SmallSwing());
    ASSERT_NE(doc, nullptr);
    m_recorder.Clear();
    if (c.byWindow) {
      ASSERT_NE(doc->GetFirstView()->GetFrame(), nullptr);
      doc->GetFirstView()->GetFrame()->Close();
    } else {
      RunCommand(wxID_CLOSE);
    }
    ASSERT_TRUE(guitest::WaitUntil([&] { return CountKind(m_recorder, "CWelcomeDlg") > 0; }));
    EXPECT_EQ(App().CountDocuments(), 0);
    EXPECT_TRUE(App().GetMainFrame()->IsBarShown(59392));
    EXPECT_FALSE(App().GetMainFrame()->IsBarShown(CKitMainFrame::kPlayBarId));
  }
}

// The capture's notes as the body model holds them.
std::string Notes(CTeevoDoc* doc) {
  ANIMATED_MODEL* model = doc->GetCore()->GetBodyModel();
  int length = 0;
  if (!model->GetCommentLength(&length) || length < 1) return std::string();
  std::string text(size_t(length) + 2, '\0');
  if (!model->GetComment(text.data(), length + 2)) return std::string();
  return text.c_str();
}

// Answers the next Info dialog with answer after typing notes into it; the
// dialog shows the swing's club under the name.
void AnswerInfo(ScopedMessageRecorder& recorder, int answer, const wxString& notes) {
  recorder.QueueAnswer(answer, [notes](const MessageRequest& r) {
    wxWindow* club = r.dialog->FindWindow(CInfoDlg::kDetailId);
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->IsShown());
    EXPECT_EQ(club->GetPrevSibling()->GetLabel(), "Club:");
    auto* box = dynamic_cast<wxTextCtrl*>(r.dialog->FindWindow(CInfoDlg::kNotesId));
    ASSERT_NE(box, nullptr);
    box->ChangeValue(notes);
  });
}

TEST_F(GolfProgram, FileInfoStoresChangedNotesLetterForLetterAndMarksTheSwingModified) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  const std::string original = Notes(doc);
  struct Case {
    const char* what;
    int answer;
    const char* typed;
    bool modified;
    const char* notesAfter;  // null: as they were
  };
  const Case cases[] = {
      {"cancelled", wxID_CANCEL, "never stored", false, nullptr},
      {"new notes", wxID_OK, "Driver, windy day", true, "Driver, windy day"},
      {"OK without a change", wxID_OK, "Driver, windy day", false, "Driver, windy day"},
      // The capture keeps its notes letter for letter: an edit of the case alone is an edit.
      {"only the case of letters changed", wxID_OK, "DRIVER, WINDY DAY", true, "DRIVER, WINDY DAY"},
      {"longer than 250 characters: refused", wxID_OK, nullptr, false, "DRIVER, WINDY DAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->Modify(false);
    m_recorder.Clear();
    AnswerInfo(m_recorder, c.answer, c.typed ? wxString(c.typed) : wxString('x', CInfoDlg::kMaxNotes + 1));
    RunCommand(ID_FILE_INFO);
    EXPECT_EQ(CountKind(m_recorder, "CInfoDlg"), 1);
    EXPECT_EQ(doc->IsModified(), c.modified);
    EXPECT_EQ(Notes(doc), c.notesAfter ? std::string(c.notesAfter) : original);
  }
}

TEST_F(GolfProgram, WelcomeMySwingOpensInTheLastFolderAndKeepsTheFolderChosen) {
  const std::string last = Scratch("last");
  const std::string other = Scratch("other");
  fs::create_directories(last);
  fs::create_directories(other);
  const std::string mine = other + "/mine.ovx";
  fs::copy_file(SmallSwing(), mine, fs::copy_options::overwrite_existing);
  const wxString cwd = wxGetCwd();
  struct Case {
    const char* what;
    int fileAnswer;
    std::string folderAfter;
    int documents;
  };
  const Case cases[] = {
      {"cancelled in the file dialog", wxID_CANCEL, last, 0},
      {"a swing picked in another folder", wxID_OK, other, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().m_strCurrentDir = wxString::FromUTF8(last);
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog);
      ASSERT_NE(welcome, nullptr);
      welcome->SetChoice(1);
    });
    wxString shownFolder;
    m_recorder.QueueAnswer(c.fileAnswer, [&](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      shownFolder = dialog->wxFileDialogBase::GetDirectory();
      dialog->SetPath(wxString::FromUTF8(mine));
    });
    App().OnWelcome();
    guitest::ProcessEvents();
    EXPECT_EQ(CountKind(m_recorder, "FileOpen"), 1);
    EXPECT_EQ(shownFolder, wxString::FromUTF8(last));
    EXPECT_EQ(App().m_strCurrentDir, wxString::FromUTF8(c.folderAfter));
    EXPECT_EQ(App().CountDocuments(), c.documents);
    if (c.documents == 0) continue;
    // The swing is drawn all over its new window.
    CTeevoView* view = ActiveGolfView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([&] { return view->GetCanvas()->HasPainted(); }));
    guitest::WaitForWindowManager();
    ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsPictureOnScreen(); }));
    EXPECT_EQ(kittest::ScreenProblem(*view), "");
  }
  wxSetWorkingDirectory(cwd);
}

// What the program writes on the standard error stream while work runs
// (GLib and GTK write their warnings there).
std::string StandardErrorOf(const std::function<void()>& work) {
  const std::string path = Scratch("stderr.txt");
  std::fflush(stderr);
  const int saved = dup(2);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, 2);
  close(file);
  work();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  return ReadFileBytes(path);
}

TEST_F(GolfProgram, DocumentWindowsOpenWithoutGtkWarnings) {
  CTeevoDoc* doc = nullptr;
  const std::string errors = StandardErrorOf([&] {
    doc = Open(SmallSwing());
    if (doc == nullptr) return;
    RunCommand(ID_NEW_WINDOW_AND_TILE);
    guitest::WaitUntil([&] {
      for (wxView* view : doc->GetViewsVector()) {
        if (!static_cast<CTeevoView*>(view)->GetCanvas()->HasPainted()) return false;
      }
      return true;
    });
  });
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetViewsVector().size(), 2u);
  EXPECT_EQ(errors.find("wxPizza"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Gtk-CRITICAL"), std::string::npos) << errors;
}

// Pixels of exactly one colour in a picture.
int CountColour(const KIT_CAPTURED_IMAGE& image, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      n += rgb[0] == r && rgb[1] == g && rgb[2] == b ? 1 : 0;
    }
  }
  return n;
}

TEST_F(GolfProgram, TracePointModeDrawsTheMarksOverThePictureTheTracedOnesRed) {
  CTeevoDoc* doc = Open(SmallSwing());
  ASSERT_NE(doc, nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  const KIT_CAPTURED_IMAGE normal = Capture(view);

  RunCommand(ID_TRACE_POINT);
  ASSERT_EQ(Core(doc).GetState().interactionMode, 2);
  const KIT_CAPTURED_IMAGE marked = Capture(view);
  // Eighteen marks of 3 x 3 pixels, a few of them on top of each other.
  EXPECT_GT(CountColour(marked, 255, 255, 0) - CountColour(normal, 255, 255, 0), 40);
  EXPECT_EQ(CountColour(marked, 255, 0, 0), CountColour(normal, 255, 0, 0));

  // A traced point's mark turns red where it was yellow, and nothing else changes.
  const PTR_ARRAY<MARKER_POINT>& marks = Core(doc).GetOverlays().GetTracePointMarks();
  ASSERT_EQ(marks.GetSize(), 18);
  marks[16]->selected = 1;  // the club head
  const KIT_CAPTURED_IMAGE traced = Capture(view);
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    guitest::SaveScreen(App().GetMainFrame(), wxString::FromUTF8(folder) + "/golf_trace_marks.png");
  }
  int turnedRed = 0;
  for (int y = 0; y < traced.height; ++y) {
    for (int x = 0; x < traced.width; ++x) {
      std::uint8_t before[3], after[3];
      marked.GetRgb(x, y, before);
      traced.GetRgb(x, y, after);
      if (std::equal(before, before + 3, after)) continue;
      ++turnedRed;
      EXPECT_EQ(std::vector<int>(before, before + 3), (std::vector<int>{255, 255, 0})) << x << "," << y;
      EXPECT_EQ(std::vector<int>(after, after + 3), (std::vector<int>{255, 0, 0})) << x << "," << y;
    }
  }
  EXPECT_GE(turnedRed, 4);

  // Off again: the picture without marks.
  RunCommand(ID_TRACE_POINT);
  EXPECT_EQ(Core(doc).GetState().interactionMode, 3);
  EXPECT_EQ(Capture(view).pixels, normal.pixels);
}

}  // namespace

TEST_F(GolfProgram, CommandsAreOfferedWhileASwingIsOpenUnlessTheirRuleSaysNot) {
  // Without a swing the view's commands have nothing to act on.
  for (int id : {int(ID_SAVE_IMAGE), int(ID_PRINT_IMAGE), int(ID_CUSTOMIZATION), 32814, 32837, 33018, 32922})
    EXPECT_FALSE(IsCommandEnabled(id)) << id;
  ASSERT_NE(Open(SmallSwing()), nullptr);
  // With one open, only these stay greyed: Save (nothing changed), Putter View
  // (not a putter) and Delete Last (nothing drawn).
  const std::set<int> greyed = {wxID_SAVE, 32925, 32916};
  for (const KIT_COMMAND& c : GetGolfFrameTable().commands) {
    EXPECT_EQ(IsCommandEnabled(c.id), greyed.count(c.id) == 0) << c.id << " " << c.text;
  }
}

// View > Background and the camera bar's background button (its tool tip
// says so) each ask for a colour and paint the view's background with it.
TEST_F(GolfProgram, TheCameraBarsBackgroundButtonChoosesTheBackgroundAsViewBackgroundDoes) {
  ASSERT_NE(Open(SmallSwing()), nullptr);
  CMainFrame* frame = App().GetMainFrame();
  const bool basic = frame->IsBasicDesktop();
  if (basic) RunCommand(ID_ADVANCED_DESKTOP);
  ShowBar(32976, true);
  wxAuiToolBar* cameraBar = frame->GetSmallBar(32976);
  ASSERT_NE(cameraBar, nullptr);
  CTeevoView* view = ActiveGolfView();
  ASSERT_NE(view, nullptr);
  const struct {
    const char* route;
    std::function<void()> give;
    wxColour colour;
  } routes[] = {
      {"View > Background", [] { RunCommand(32922); }, wxColour(200, 16, 16)},
      {"the camera bar's button",
       [cameraBar] {
         ASSERT_TRUE(guitest::WaitUntil([cameraBar] { return cameraBar->GetToolEnabled(33025); }))
             << "the button is greyed";
         guitest::Click(cameraBar, cameraBar->GetToolRect(33025).GetPosition() +
                                       cameraBar->GetToolRect(33025).GetSize() / 2);
       },
       wxColour(16, 16, 200)},
  };
  for (const auto& route : routes) {
    SCOPED_TRACE(route.route);
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, [&route](const MessageRequest& r) {
      if (auto* dialog = dynamic_cast<wxColourDialog*>(r.dialog)) dialog->GetColourData().SetColour(route.colour);
    });
    route.give();
    EXPECT_TRUE(guitest::WaitUntil([this] { return CountKind(m_recorder, "wxColourDialog") == 1; }))
        << "no colour chooser";
    guitest::ProcessEvents();
    const KIT_CAPTURED_IMAGE picture = Capture(view);
    std::uint8_t corner[3] = {};
    picture.GetRgb(1, 1, corner);
    EXPECT_NEAR(corner[0], route.colour.Red(), 2);
    EXPECT_NEAR(corner[1], route.colour.Green(), 2);
    EXPECT_NEAR(corner[2], route.colour.Blue(), 2);
  }
  if (basic) RunCommand(ID_ADVANCED_DESKTOP);
}
