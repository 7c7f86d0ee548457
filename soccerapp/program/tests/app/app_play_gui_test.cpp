// The soccer program's shell with the sample kick open: play commands and their rules, the lesson step, bars, menus, zoom, settings.
#include <wx/defs.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/tabmdi.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/core/KitClock.h"
#include "appkit/KitEvents.h"
#include "appkit/KitWelcome.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/WelcomeDlg.h"
#include "appkit/ZoomBar.h"
#include "appkit/KitChildFrame.h"
#include "appkit/tests/kit_view_test_support.h"
#include "graphics/camera.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/SportApp.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/program/SportView.h"

namespace {

// The main frame's active view as a soccer view, else null.
CSportView* ActiveSportView() {
  CMainFrame* frame = wxGetApp().GetMainFrame();
  return frame != nullptr ? dynamic_cast<CSportView*>(frame->FindActiveSceneView()) : nullptr;
}

namespace fs = std::filesystem;

using kittest::CountKind;

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/samples/sample1.ksx";

std::string Scratch(const std::string& name) { return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name; }

CSportApp& App() { return wxGetApp(); }

void RunCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  App().GetMainFrame()->ProcessWindowEvent(command);
  guitest::ProcessEvents();
}

struct UPDATE {
  bool enabled;
  bool checked;
};

UPDATE UpdateOf(int id) {
  wxUpdateUIEvent update(id);
  App().GetMainFrame()->ProcessWindowEvent(update);
  return {update.GetSetEnabled() ? update.GetEnabled() : true, update.GetSetChecked() && update.GetChecked()};
}

// One pass of the program's idle handler.
void Idle() {
  wxIdleEvent idle;
  App().ProcessEvent(idle);
}

// The play command whose button the play bar shows pressed.
int ShownPlayCommand() {
  CBitmapButtonStrip& strip = App().GetMainFrame()->GetPlayBar()->GetStrip();
  return strip.GetSelected() >= 0 ? strip.GetButton(strip.GetSelected()).id : -1;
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
          items.push_back(item->IsSeparator() ? 0 : GetSoccerFrameTable().CommandOfMenuItem(item->GetId()));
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

// The program started with the sample kick open in one view.
class SoccerPlay : public testing::Test {
 protected:
  // The settings of this case alone, from before SetUp to after TearDown.
  guitest::ScopedSettingsFile m_settingsFile;
  void SetUp() override {
    ASSERT_TRUE(App().StartProgram(wxString(), false));
    m_doc = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(kSample)));
    guitest::ProcessEvents();
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(m_doc->GetCore(), nullptr);
    m_view = ActiveSportView();
    ASSERT_NE(m_view, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_view->GetCanvas()->HasPainted(); }));
    m_recorder.Clear();
  }
  void TearDown() override {
    App().SetPlayClock(nullptr);
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  SOCCER_DOCUMENT& Core() { return *m_doc->GetCore(); }
  CPlaybackBuffer& Buffer() { return *Core().GetPlayback(); }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
  ScopedMessageRecorder m_recorder;
};

TEST_F(SoccerPlay, PlayCommandsRewindAtTheRangeEndsStepAndPauseAsTheirRulesSay) {
  ASSERT_EQ(App().GetActiveDocument(), m_doc);
  constexpr int kStart = 100, kEnd = 110;
  App().GetMainFrame()->SetPlayRange(kStart, kEnd);
  ASSERT_EQ(Buffer().GetStartFrame(), kStart);
  ASSERT_EQ(Buffer().GetEndFrame(), kEnd);
  struct Case {
    const char* what;
    bool continuous;
    int from;            // the frame shown before the command
    int command;
    int afterCommand;    // the frame after the command (a rewind moves it)
    int steps;           // idle passes
    int finalFrame;
    bool stillPlaying;   // after the steps and the queued events
  };
  const Case cases[] = {
      {"Play Forward on the last frame rewinds to the start and plays to the end", false, kEnd, ID_PLAY_FORWARDS,
       kStart, 15, kEnd, false},
      {"Play Forward one before the end rewinds too", false, kEnd - 1, ID_PLAY_FORWARDS, kStart, 15, kEnd, false},
      {"Play Backward on the first frame rewinds to the end and plays to the start", false, kStart,
       ID_PLAY_BACKWARDS, kEnd, 15, kStart, false},
      {"Quick forward two before the end goes to the end and pauses", false, kEnd - 2, ID_QUICK_FORWARD, kEnd - 2, 1,
       kEnd, false},
      {"Quick backward two after the start goes to the start and pauses", false, kStart + 2, ID_QUICK_BACKWARD,
       kStart + 2, 1, kStart, false},
      {"Step Forward at the end shows the start, paused", false, kEnd, ID_STEP_FORWARD, kEnd, 1, kStart, false},
      {"Step Backward at the start shows the end, paused", false, kStart, ID_STEP_BACK, kStart, 1, kEnd, false},
      {"Step Forward in the range moves one frame", false, kStart + 4, ID_STEP_FORWARD, kStart + 4, 3, kStart + 5,
       false},
      {"continuous: Play Forward wraps past the end and plays on", true, kEnd - 1, ID_PLAY_FORWARDS, kEnd - 1, 3,
       kStart + 1, true},
      {"continuous: Play Backward wraps past the start and plays on", true, kStart + 1, ID_PLAY_BACKWARDS,
       kStart + 1, 3, kEnd - 1, true},
      {"continuous: Quick forward from the end wraps to the start", true, kEnd, ID_QUICK_FORWARD, kEnd, 1, kStart,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunCommand(ID_PLAY_PAUSE);
    Buffer().SetContinuous(c.continuous);
    App().GetMainFrame()->GoToFrame(c.from, false);
    ASSERT_EQ(Buffer().GetCurrentFrame(), c.from);
    App().Play(c.command);
    EXPECT_EQ(Buffer().GetCurrentFrame(), c.afterCommand);
    for (int i = 0; i < c.steps; ++i) Idle();
    if (!c.stillPlaying) {
      // The Pause posted at the range end (or the single step's own) has
      // come; the loop's idle passes change nothing more.
      guitest::ProcessEvents();
      EXPECT_EQ(Core().GetState().playMode, kPlayPause);
    } else {
      EXPECT_EQ(Core().GetState().playMode, c.command == ID_QUICK_FORWARD ? kPlayQuickForward
                                    : c.command == ID_PLAY_FORWARDS ? kPlayForward
                                                                    : kPlayBackward);
    }
    EXPECT_EQ(Buffer().GetCurrentFrame(), c.finalFrame);
    if (!c.stillPlaying) {
      EXPECT_EQ(Core().GetState().currentFrame, c.finalFrame);
    }
  }
  RunCommand(ID_PLAY_PAUSE);
  Buffer().SetContinuous(true);
}

TEST_F(SoccerPlay, EachPlayCommandIsCheckedWhileItsModePlaysAndLeavesTracePointMode) {
  struct Case {
    int command;
    int mode;
    int shown;  // the play bar's pressed button
  };
  const Case cases[] = {
      {ID_PLAY_FORWARDS, kPlayForward, ID_PLAY_FORWARDS},
      {ID_PLAY_BACKWARDS, kPlayBackward, ID_PLAY_BACKWARDS},
      {ID_QUICK_FORWARD, kPlayQuickForward, ID_QUICK_FORWARD},
      {ID_QUICK_BACKWARD, kPlayQuickBackward, ID_QUICK_BACKWARD},
      {ID_PLAY_PAUSE, kPlayPause, ID_PLAY_PAUSE},
  };
  const int all[] = {ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_PLAY_PAUSE, ID_STEP_FORWARD,
                     ID_STEP_BACK,     ID_QUICK_FORWARD,  ID_QUICK_BACKWARD};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Core().SetInteractionMode(2);
    App().Play(c.command);
    guitest::ProcessEvents();
    EXPECT_EQ(Core().GetState().playMode, c.mode);
    // Every command but Pause leaves trace-point mode.
    EXPECT_EQ(Core().GetState().interactionMode, c.command == ID_PLAY_PAUSE ? 2 : 3);
    EXPECT_EQ(ShownPlayCommand(), c.shown);
    for (int id : all) {
      const UPDATE update = UpdateOf(id);
      EXPECT_TRUE(update.enabled) << id;
      EXPECT_EQ(update.checked, id == c.command) << id;
    }
  }
  // A single step shows Pause on the bar and falls back to it.
  App().Play(ID_STEP_FORWARD);
  guitest::ProcessEvents();
  EXPECT_EQ(ShownPlayCommand(), int(ID_PLAY_PAUSE));
  EXPECT_EQ(Core().GetState().playMode, kPlayPause);
  Core().SetInteractionMode(3);
}

// The lesson waits its delay itself, on the play pacer: the step never sleeps.
TEST_F(SoccerPlay, InLessonModeTheIdleLoopWaitsAndTheStepNeverSleeps) {
  KitManualClock clock;
  App().SetPlayClock(&clock);
  Buffer().SetContinuous(true);
  App().GetMainFrame()->GoToFrame(50, false);
  App().Play(ID_PLAY_FORWARDS);
  Core().m_bLessonMode = true;
  Core().SetPlayDelay(300);
  for (int i = 0; i < 5; ++i) Idle();
  EXPECT_EQ(Buffer().GetCurrentFrame(), 50);
  EXPECT_EQ(App().PlayStep(), 1);
  EXPECT_EQ(clock.Now(), KitClock::Ms(0));
  EXPECT_EQ(Buffer().GetCurrentFrame(), 51);
  EXPECT_EQ(Core().GetState().currentFrame, 51);
  // Out of lesson mode the idle loop plays.
  Core().m_bLessonMode = false;
  Core().SetPlayDelay(0);
  EXPECT_EQ(App().PlayStep(), 1);
  EXPECT_EQ(clock.Now(), KitClock::Ms(0));
  EXPECT_EQ(Buffer().GetCurrentFrame(), 52);
  Idle();
  EXPECT_EQ(Buffer().GetCurrentFrame(), 53);
  RunCommand(ID_PLAY_PAUSE);
}

// What the document changes by itself reaches the play bar at once: a
// position taken while playing shows Pause and puts the slider on it,
// trace-point picking stops playing, and a reset shows the played range it
// set (from the start the user last chose). The continuous flag, which the
// play bar does not show, reaches the second play control, the Motion
// Manager, as a lesson turns it.
TEST_F(SoccerPlay, ThePlayBarFollowsWhatTheDocumentChangesByItself) {
  const int last = Buffer().GetNumFrames() - 1;
  const CSliderModel& slider = App().GetMainFrame()->GetPlayBar()->GetSlider().GetModel();
  Buffer().SetContinuous(true);
  App().Play(ID_PLAY_FORWARDS);
  guitest::ProcessEvents();
  ASSERT_EQ(ShownPlayCommand(), int(ID_PLAY_FORWARDS));
  RunCommand(ID_SPORT_GO_END);
  EXPECT_EQ(ShownPlayCommand(), int(ID_PLAY_PAUSE));
  EXPECT_EQ(slider.GetPos(), last);

  App().Play(ID_PLAY_FORWARDS);
  guitest::ProcessEvents();
  ASSERT_EQ(ShownPlayCommand(), int(ID_PLAY_FORWARDS));
  RunCommand(ID_SPORT_TRACE_POINTS);
  EXPECT_EQ(Core().GetState().interactionMode, 2);
  EXPECT_EQ(ShownPlayCommand(), int(ID_PLAY_PAUSE));
  RunCommand(ID_SPORT_TRACE_POINTS);

  App().GetMainFrame()->SetPlayRange(30, 90);
  ASSERT_EQ(slider.GetSelEnd(), 90);
  RunCommand(ID_SPORT_RESET);
  EXPECT_EQ(Buffer().GetStartFrame(), 30);
  EXPECT_EQ(Buffer().GetEndFrame(), last);
  EXPECT_EQ(slider.GetSelStart(), 30);
  EXPECT_EQ(slider.GetSelEnd(), last);
  EXPECT_EQ(slider.GetPos(), 30);

  RunCommand(ID_MOTION_MANAGER);
  CMotionManagerDlg* manager = App().GetMainFrame()->GetMotionManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([manager] { return guitest::IsMappedOnScreen(manager); }));
  auto* continuous = dynamic_cast<wxCheckBox*>(manager->FindWindow(CMotionManagerDlg::kContinuousId));
  ASSERT_NE(continuous, nullptr);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "continuous on" : "continuous off");
    Core().SetContinuous(on);
    guitest::ProcessEvents();
    EXPECT_EQ(continuous->GetValue(), on);
  }
  manager->Close();
  guitest::ProcessEvents();
}

// While the main window is minimised nobody sees the kick: playback
// neither draws nor asks for idle time; back on screen, it plays on.
TEST_F(SoccerPlay, AMinimisedProgramNeitherPlaysNorDraws) {
  Buffer().SetContinuous(true);
  App().Play(ID_PLAY_FORWARDS);
  int draws = m_view->GetDrawCount();
  ASSERT_TRUE(guitest::WaitUntil([&] { return m_view->GetDrawCount() > draws + 2; }));

  CMainFrame* frame = App().GetMainFrame();
  frame->Iconize(true);
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsIconized(); }));
  guitest::ProcessEvents();
  draws = m_view->GetDrawCount();
  const int shown = Buffer().GetCurrentFrame();
  for (int i = 0; i < 20; ++i) {
    wxIdleEvent idle;
    App().ProcessEvent(idle);
    EXPECT_FALSE(idle.MoreRequested());
    guitest::ProcessEvents();
  }
  EXPECT_EQ(m_view->GetDrawCount(), draws);
  EXPECT_EQ(Buffer().GetCurrentFrame(), shown);
  EXPECT_EQ(Core().GetState().playMode, kPlayForward);

  frame->Iconize(false);
  EXPECT_TRUE(guitest::WaitUntil([&] { return !frame->IsIconized() && m_view->GetDrawCount() > draws + 2; }));
  EXPECT_NE(Buffer().GetCurrentFrame(), shown);
  App().Play(ID_PLAY_PAUSE);
}

TEST_F(SoccerPlay, TheLastRangeStartIsWrittenAsFrameInitAtExit) {
  App().GetMainFrame()->SetPlayRange(40, 200);
  EXPECT_EQ(App().m_nFrameInit, 40);
  // The buffer's own start changes reach it too (the play bar's range).
  Buffer().SetStartFrame(65);
  EXPECT_EQ(App().m_nFrameInit, 65);
  const std::string config = App().GetSettings()->GetPath().utf8_string();
  App().CloseProgram();
  ProgramSettings after(CSportApp::kAppName, wxString::FromUTF8(config));
  EXPECT_EQ(after.ReadInt("Settings", "FrameInit", -1), 65);
  // The next start begins at 0 again.
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  EXPECT_EQ(App().m_nFrameInit, 0);
}

TEST_F(SoccerPlay, UnitsReachEveryOpenKick) {
  const std::string second = Scratch("second.ksx");
  fs::copy_file(kSample, second, fs::copy_options::overwrite_existing);
  auto* other = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(second)));
  guitest::ProcessEvents();
  ASSERT_NE(other, nullptr);
  App().m_nMetricUnit = 212;
  App().m_nVelocityUnit = 204;
  App().m_nAngleUnit = 208;
  App().m_nAngVelocityUnit = 210;
  App().m_nTimeUnit = 211;
  App().ApplyUnitsToDocuments();
  for (CSportDoc* doc : {m_doc, other}) {
    EXPECT_EQ(doc->GetLengthUnit(), 212);
    EXPECT_EQ(doc->GetVelocityUnit(), 204);
    EXPECT_EQ(doc->GetAngleUnit(), 208);
    EXPECT_EQ(doc->GetAngularVelocityUnit(), 210);
  }
}

TEST_F(SoccerPlay, TheSameFileTwiceSaysSoInTheProgramsWordsAndOpensNothingNew) {
  EXPECT_EQ(App().OpenDocumentFile(wxString::FromUTF8(kSample)), m_doc);
  guitest::ProcessEvents();
  EXPECT_EQ(App().CountDocuments(), 1);
  ASSERT_EQ(m_recorder.GetRequests().size(), 1u);
  EXPECT_EQ(m_recorder.GetRequests()[0].kind, "MessageBox");
  EXPECT_EQ(m_recorder.GetRequests()[0].text.utf8_string(), SportErrorText(kSportAlreadyOpen));
}

// A window of another kind (rich-text notes) on the main frame.
class PlainView : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override {
    if (!wxView::OnCreate(doc, flags)) return false;
    auto* frame = new CKitChildFrame(doc, this, App().GetMainFrame(), "notes");
    SetFrame(frame);
    frame->Show();
    return true;
  }
  void OnDraw(wxDC*) override {}
};

class PlainTemplate : public wxDocTemplate {
 public:
  explicit PlainTemplate(wxDocManager* manager)
      : wxDocTemplate(manager, "", "*.notes", "", "notes", "Notes", "Notes", nullptr, nullptr, wxTEMPLATE_INVISIBLE) {}
  wxDocument* DoCreateDocument() override { return new wxDocument; }
  wxView* DoCreateView() override { return new PlainView; }
};

// The bars menu ticks exactly the bars that show, on either desktop: the
// main bar showing along the top is ticked.
TEST_F(SoccerPlay, TheBarsMenuTicksTheBarsThatShow) {
  CMainFrame* frame = App().GetMainFrame();
  const KIT_FRAME_TABLE& table = GetSoccerFrameTable();
  const struct {
    const char* desktop;
    std::vector<int> bars;
  } desktops[] = {{"basic", {ID_MAIN_BAR, CKitMainFrame::kStatusBarId}},
                  {"advanced",
                   {ID_STANDARD_BAR, CKitMainFrame::kStatusBarId, ID_CAMERA_BAR, ID_DRAW_BAR, ID_PLAYER_BAR,
                    ID_VIEW_BAR}}};
  for (const auto& d : desktops) {
    if (d.desktop != std::string(frame->IsBasicDesktop() ? "basic" : "advanced")) RunCommand(ID_ADVANCED_DESKTOP);
    EXPECT_TRUE(frame->IsBarShown(d.bars[0])) << d.desktop;
    std::vector<bool> ticked, shown;
    m_recorder.QueueAnswer(wxID_NONE, [&](const MessageRequest& r) {
      for (int bar : d.bars) ticked.push_back(r.menu != nullptr && r.menu->IsChecked(table.MenuItemId(bar)));
    });
    frame->ShowBarMenu(wxGetMousePosition());
    for (int bar : d.bars) shown.push_back(frame->IsBarShown(bar));
    EXPECT_EQ(ticked, shown) << d.desktop;
  }
  RunCommand(ID_ADVANCED_DESKTOP);
}

TEST_F(SoccerPlay, TheBarsMenuShowsOverASoccerViewOnlyAndNeverInPreview) {
  CMainFrame* frame = App().GetMainFrame();
  const std::vector<int> basic = {ID_MAIN_BAR, CKitMainFrame::kStatusBarId};
  const std::vector<int> advanced = {ID_STANDARD_BAR, CKitMainFrame::kStatusBarId, 0, ID_CAMERA_BAR, ID_DRAW_BAR, 0,
                                     ID_PLAYER_BAR, ID_VIEW_BAR};
  ScopedMenuRecorder menus;
  frame->ShowBarMenu(wxGetMousePosition());
  RunCommand(ID_ADVANCED_DESKTOP);
  frame->ShowBarMenu(wxGetMousePosition());
  RunCommand(ID_ADVANCED_DESKTOP);
  frame->HideBarsForPreview();
  frame->ShowBarMenu(wxGetMousePosition());
  frame->RestoreBarsAfterPreview();
  EXPECT_EQ(menus.Menus(), (std::vector<std::vector<int>>{basic, advanced}));
  EXPECT_TRUE(UpdateOf(ID_OPEN_SPORT_FILE).enabled);
  for (int id : {int(ID_CAMERA_VIEWS), int(ID_POSITIONS), int(ID_TRACE_POINTS_PALETTE), int(ID_NEW_WINDOW)}) {
    EXPECT_TRUE(UpdateOf(id).enabled) << id;
  }

  // A notes window active: no menu, no play commands; Open Sport File stays
  // (files open from every window).
  auto* notes = new PlainTemplate(App().GetDocManager());
  wxDocument* text = notes->CreateDocument(wxString(), wxDOC_NEW);
  ASSERT_NE(text, nullptr);
  text->GetFirstView()->Activate(true);
  guitest::ProcessEvents();
  ASSERT_EQ(App().GetActiveDocument(), nullptr);
  menus.Clear();
  frame->ShowBarMenu(wxGetMousePosition());
  EXPECT_TRUE(menus.Menus().empty());
  for (int id : {int(ID_PLAY_FORWARDS), int(ID_CAMERA_VIEWS), 32844}) EXPECT_FALSE(UpdateOf(id).enabled) << id;
  EXPECT_TRUE(UpdateOf(ID_OPEN_SPORT_FILE).enabled);
  // The play commands then reach no document.
  const int mode = Core().GetState().playMode;
  RunCommand(ID_QUICK_FORWARD);
  EXPECT_EQ(Core().GetState().playMode, mode);
  text->DeleteAllViews();
  guitest::ProcessEvents();
}

TEST_F(SoccerPlay, TheDropDownButtonsOfThePlayerBarOfferTheAnalysisMenus) {
  ScopedMenuRecorder menus;
  RunCommand(ID_ANALYSIS_VALUES);
  RunCommand(ID_ADVANCED_GRAPHS);
  EXPECT_EQ(menus.Menus(), (std::vector<std::vector<int>>{{32898, 33030}, {32807, 32808, 33033, 33034}}));
}

TEST_F(SoccerPlay, TheZoomBarKeepsItsValueWithinTenToOneHundredAndThirtyFiveDegrees) {
  CMainFrame* frame = App().GetMainFrame();
  ASSERT_NE(m_view->GetCamera(), nullptr);
  struct Case {
    float fov;
    float shown;
  };
  for (const Case& c : {Case{60.0f, 60.0f}, Case{150.0f, 135.0f}, Case{4.0f, 10.0f}}) {
    SCOPED_TRACE(c.fov);
    m_view->GetCamera()->SetFov(c.fov);
    RunCommand(ID_SYNC_ZOOM);
    EXPECT_FLOAT_EQ(frame->GetZoomBar()->GetZoom(), c.shown);
  }
}

TEST_F(SoccerPlay, ClosingTheLastKickBringsBackWelcomeAndHidesTheDocumentBars) {
  CMainFrame* frame = App().GetMainFrame();
  EXPECT_TRUE(frame->IsBarShown(ID_MAIN_BAR));
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kPlayBarId));
  bool startupForm = false;
  m_recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& r) {
    if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) startupForm = welcome->IsStartup();
  });
  // Then the model file: the sample opens again.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) welcome->SetChoice(2);
  });
  RunCommand(wxID_CLOSE);
  ASSERT_TRUE(guitest::WaitUntil([&] { return App().CountDocuments() == 1; }));
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 2);
  EXPECT_TRUE(startupForm);
  EXPECT_EQ(fs::canonical(App().GetActiveDocument()->GetFilename().utf8_string()), fs::canonical(kSample));

  // With a kick open, Welcome is in its ordinary form and may just close.
  m_recorder.Clear();
  bool ordinary = false;
  m_recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& r) {
    if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) {
      ordinary = !welcome->IsStartup() && welcome->FindWindow(wxID_CANCEL)->IsShown() &&
                 !welcome->FindWindow(CWelcomeDlg::kExitId)->IsShown();
    }
  });
  RunCommand(ID_OPEN_SPORT_FILE);
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 1);
  EXPECT_TRUE(ordinary);
}

// The start with a kick on the command line, under the window manager:
// each picture is drawn once, not again for every redraw of the main window.
TEST(SoccerStart, TheStartDrawsEachPictureOnce) {
  guitest::ScopedSettingsFile settingsFile;
  ScopedMessageRecorder recorder;
  ASSERT_TRUE(App().StartProgram(wxString::FromUTF8(kSample), false));
  CSportView* view = ActiveSportView();
  ASSERT_NE(view, nullptr);
  kittest::ExpectOneDrawPerPicture(*view, *App().GetMainFrame());
  App().CloseProgram();
  guitest::ProcessEvents();
}

TEST(SoccerStart, AFileOnTheCommandLineOpensWithoutWelcomeAndDroppedFilesOpenToo) {
  ScopedMessageRecorder recorder;
  ASSERT_TRUE(App().StartProgram(wxString::FromUTF8(kSample), true));
  guitest::ProcessEvents();
  EXPECT_EQ(App().CountDocuments(), 1);
  EXPECT_EQ(CountKind(recorder, "CWelcomeDlg"), 0);
  const std::string dropped = Scratch("dropped.ksx");
  fs::copy_file(kSample, dropped, fs::copy_options::overwrite_existing);
  CKitFileDropTarget target;
  wxArrayString files;
  files.Add(wxString::FromUTF8(dropped));
  EXPECT_TRUE(target.OnDropFiles(0, 0, files));
  guitest::ProcessEvents();
  EXPECT_EQ(App().CountDocuments(), 2);
  App().CloseProgram();
  guitest::ProcessEvents();
}

}  // namespace

namespace {

// Brings a document's window to the front, as a click on its tab does.
void BringToFront(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
  view->Activate(true);
}

// The play buttons as the strip draws them now.
wxImage DrawnStrip() {
  CBitmapButtonStrip& strip = App().GetMainFrame()->GetPlayBar()->GetStrip();
  strip.UpdateWindowUI();
  wxBitmap bitmap(strip.GetClientSize(), 24);
  {
    wxMemoryDC dc(bitmap);
    strip.Draw(dc);
  }
  return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

}  // namespace

// The play bar shows the kick in front: its frame once another kick that
// played (its last step on the way to the bar as the switch came) is left
// for it, and once it opens while another plays; its selected button that
// kick's own.
TEST_F(SoccerPlay, ThePlayBarShowsTheFrameOfTheKickInFrontAfterASwitchAndAnOpen) {
  const CSliderModel& slider = App().GetMainFrame()->GetPlayBar()->GetSlider().GetModel();
  const std::string second = Scratch("second.ksx");
  fs::copy_file(kSample, second, fs::copy_options::overwrite_existing);
  Buffer().SetContinuous(true);
  App().GetMainFrame()->GoToFrame(40, false);
  App().Play(ID_PLAY_FORWARDS);
  for (int i = 0; i < 3; ++i) App().PlayStep();

  // Opened while the first plays.
  auto* other = dynamic_cast<CSportDoc*>(App().OpenDocumentFile(wxString::FromUTF8(second)));
  ASSERT_NE(other, nullptr);
  guitest::ProcessEvents();
  ASSERT_EQ(ActiveSportView()->GetDocument(), other);
  const int otherFrame = other->GetCore()->GetPlayback()->GetCurrentFrame();
  ASSERT_NE(otherFrame, Buffer().GetCurrentFrame());
  EXPECT_EQ(slider.GetPos(), otherFrame) << "after the open";
  EXPECT_EQ(ShownPlayCommand(), int(ID_PLAY_PAUSE)) << "after the open";

  // Back to the first, which plays on; a step of it on its way to the bar
  // as the second comes to the front.
  BringToFront(m_doc);
  guitest::ProcessEvents();
  ASSERT_EQ(ActiveSportView()->GetDocument(), m_doc);
  App().Play(ID_PLAY_FORWARDS);
  App().PlayStep();
  BringToFront(other);
  guitest::ProcessEvents();
  ASSERT_EQ(ActiveSportView()->GetDocument(), other);
  EXPECT_EQ(slider.GetPos(), otherFrame) << "after the switch";
  EXPECT_EQ(ShownPlayCommand(), int(ID_PLAY_PAUSE)) << "after the switch";
  BringToFront(m_doc);
  guitest::ProcessEvents();
  RunCommand(ID_PLAY_PAUSE);
}

// With notes in front there is no kick to play: the play buttons show
// greyed and a press plays nothing; the kick in front again, they show and
// play as before.
TEST_F(SoccerPlay, ThePlayButtonsAreGreyedWhileNotesAreInFront) {
  const wxImage kickInFront = DrawnStrip();
  RunCommand(wxID_NEW);
  ASSERT_TRUE(guitest::WaitUntil([] { return App().GetMainFrame()->FindActiveFrameDocument() == nullptr; }))
      << "awaited the new notes in front";
  EXPECT_FALSE(UpdateOf(ID_PLAY_FORWARDS).enabled);
  const wxImage notesInFront = DrawnStrip();
  EXPECT_FALSE(SamePixels(kickInFront, notesInFront)) << "the play buttons look as they do over a kick";
  CBitmapButtonStrip& strip = App().GetMainFrame()->GetPlayBar()->GetStrip();
  for (int i = 0; i < strip.GetButtonCount(); ++i) EXPECT_FALSE(strip.IsButtonEnabled(i)) << i;

  BringToFront(m_doc);
  guitest::ProcessEvents();
  ASSERT_EQ(ActiveSportView(), m_view);
  EXPECT_TRUE(SamePixels(kickInFront, DrawnStrip())) << "the play buttons stay greyed over the kick";
  for (int i = 0; i < strip.GetButtonCount(); ++i) EXPECT_TRUE(strip.IsButtonEnabled(i)) << i;
}
