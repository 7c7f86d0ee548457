// The kit application's play commands over a window-free document: when each is offered and ticked, and what it does.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/KitApp.h"
#include "appkit/KitDocManager.h"
#include "appkit/KitDocument.h"
#include "appkit/KitEvents.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "appkit/PlayBar.h"
#include "appkit/core/KitClock.h"
#include "appkit/core/KitDocumentCore.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/tests/kit_view_test_support.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace {

constexpr int kSlots[] = {0, 1};
constexpr int kPlayCommands[] = {ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_PLAY_PAUSE,    ID_STEP_FORWARD,
                                 ID_STEP_BACK,     ID_QUICK_FORWARD,  ID_QUICK_BACKWARD};

// A program's window-free document over the kit's core: once built, 50
// frames played 5..40, standing on 20, outside continuous mode.
class PlayCore : public KIT_DOCUMENT_CORE {
 public:
  PlayCore() : KIT_DOCUMENT_CORE("/nowhere/") {}
  void Build() {
    m_pPlayback = std::make_unique<CPlaybackBuffer>(kSlots);
    m_pPlayback->BuildFrom(50, [](int, int, double m[16]) {
      for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
      return true;
    });
    m_pPlayback->SetPlayRange(5, 40);
    m_pPlayback->SetContinuous(false);
    m_pPlayback->GoToFrame(20);
    SetCurrentFrame(20);
  }

 private:
  const KIT_DOCUMENT_HOOKS& GetHooks() const override { return m_hooks; }
  KIT_DOCUMENT_HOOKS m_hooks;
};

// The kit's document over it, without a view or a window; a lesson is what
// the kit knows of it: something else steps the document meanwhile.
class PlayDocument : public CKitDocument {
 public:
  KIT_DOCUMENT_CORE* GetKitCore() const override { return &core; }
  bool IsSteppedElsewhere() const override { return inLesson; }

  mutable PlayCore core;
  bool inLesson = false;

 protected:
  bool LoadFile(const wxString&) override { return false; }
  int GetBuildStepCount() const override { return 0; }
  bool RunBuildStep(int) override { return false; }
  void DiscardOpen() override {}
};

const KIT_FRAME_TABLE& PlayTable() {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{ID_PLAY_FORWARDS, "Play &Forward", "Play", "Play\nPlay"},
                  {ID_PLAY_BACKWARDS, "Play &Backward", "Back", "Back\nBack"},
                  {ID_PLAY_PAUSE, "&Pause", "Pause", "Pause\nPause"},
                  {ID_STEP_FORWARD, "Step F&orward", "Step", "Step\nStep"},
                  {ID_STEP_BACK, "Step B&ack", "Step back", "Step back\nStep back"},
                  {ID_QUICK_FORWARD, "&Quick Forward", "Quick", "Quick\nQuick"},
                  {ID_QUICK_BACKWARD, "Q&uick Backward", "Quick back", "Quick back\nQuick back"}};
    t.menus = {{"&Play", {ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_PLAY_PAUSE, 0, ID_STEP_FORWARD, ID_STEP_BACK, 0,
                          ID_QUICK_FORWARD, ID_QUICK_BACKWARD}}};
    t.mainBar = {1001, "Main", {ID_PLAY_FORWARDS, ID_PLAY_PAUSE}, wxSize(32, 32), true};
    t.smallBars = {{1002, "Play", {ID_PLAY_BACKWARDS, ID_STEP_FORWARD}, wxSize(16, 16)}};
    return t;
  }();
  return table;
}

// A program's application object made of the kit's alone: its main frame
// and document manager, and the active document a test sets. It is not the
// running application (the test binary's is), which it leaves in place.
class PlayApp : public CKitApp {
 public:
  void Start(const wxString& settingsPath) {
    m_settings = std::make_unique<ProgramSettings>("Fake", settingsPath);
    m_docManager = std::make_unique<CKitDocManager>(6, [] {}, "Fake Files (*.fk)|*.fk");
    auto* frame = new CKitMainFrame(m_docManager.get(), "kit", PlayTable(), m_settings.get());
    AttachMainFrame(frame);
  }
  void Stop() {
    if (CKitMainFrame* frame = GetKitMainFrame()) frame->Destroy();
    guitest::ProcessEvents();
    m_docManager.reset();
    m_settings.reset();
  }
  // What the program's idle loop would give it.
  bool Idle() {
    wxIdleEvent idle;
    ProcessEvent(idle);
    return idle.MoreRequested();
  }

  CKitDocument* active = nullptr;

 protected:
  CKitDocument* GetActivePlayDocument() const override { return active; }
};

class KitAppPlay : public testing::Test {
 protected:
  void SetUp() override {
    // An application object names itself the running one when made and
    // unnames itself when it goes: the test binary's stays the running one.
    wxAppConsole* const running = wxApp::GetInstance();
    m_app = std::make_unique<PlayApp>();
    wxApp::SetInstance(running);
    m_app->SetPlayClock(&m_clock);
    m_app->Start(m_settingsFile.GetPath());
    m_doc = std::make_unique<PlayDocument>();
  }
  void TearDown() override {
    m_app->active = nullptr;
    m_doc.reset();
    m_app->Stop();
    wxAppConsole* const running = wxApp::GetInstance();
    m_app.reset();
    wxApp::SetInstance(running);
  }
  CKitMainFrame* Frame() { return m_app->GetKitMainFrame(); }
  int ShownPlayCommand() {
    guitest::ProcessEvents();
    CBitmapButtonStrip& strip = Frame()->GetPlayBar()->GetStrip();
    return strip.GetSelected() >= 0 ? strip.GetButton(strip.GetSelected()).id : -1;
  }
  const KIT_DOCUMENT_STATE& State() { return m_doc->core.GetState(); }
  CPlaybackBuffer& Buffer() { return *m_doc->core.GetPlayback(); }

  guitest::ScopedSettingsFile m_settingsFile;
  KitManualClock m_clock;
  std::unique_ptr<PlayApp> m_app;
  std::unique_ptr<PlayDocument> m_doc;
};

// Offered only for an active document whose playback buffer is built;
// ticked, the command of the mode it plays in. A lesson changes neither:
// the kit knows of it only that the idle passes leave the document.
TEST_F(KitAppPlay, EachPlayCommandIsOfferedOnlyForADocumentReadyToPlayAndTickedWhileItsModePlays) {
  struct CASE {
    const char* what;
    bool active;
    bool built;
    int mode;
    bool inLesson;
    bool offered;
    int ticked;  // 0: none
  };
  const CASE cases[] = {
      {"no document", false, false, kPlayPause, false, false, 0},
      {"a document not ready", true, false, kPlayPause, false, false, 0},
      {"a document not ready, its mode playing", true, false, kPlayForward, false, false, 0},
      {"ready, paused", true, true, kPlayPause, false, true, ID_PLAY_PAUSE},
      {"playing forward", true, true, kPlayForward, false, true, ID_PLAY_FORWARDS},
      {"playing backward", true, true, kPlayBackward, false, true, ID_PLAY_BACKWARDS},
      {"quick forward", true, true, kPlayQuickForward, false, true, ID_QUICK_FORWARD},
      {"quick backward", true, true, kPlayQuickBackward, false, true, ID_QUICK_BACKWARD},
      {"in a lesson, paused", true, true, kPlayPause, true, true, ID_PLAY_PAUSE},
      {"in a lesson, playing", true, true, kPlayForward, true, true, ID_PLAY_FORWARDS},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    m_doc = std::make_unique<PlayDocument>();
    if (c.built) m_doc->core.Build();
    m_doc->core.SetPlayMode(c.mode);
    m_doc->inLesson = c.inLesson;
    m_app->active = c.active ? m_doc.get() : nullptr;
    for (int id : kPlayCommands) {
      const kittest::COMMAND_STATE state = kittest::CommandState(Frame(), id);
      EXPECT_EQ(state.enabled, c.offered) << id;
      EXPECT_EQ(state.checked, id == c.ticked) << id;
    }
  }
}

// Each command puts the document in its mode, leaves trace-point picking
// (Pause aside) and shows on the play bar (a single step shows Pause). A
// forward command on the last frame but one rewinds to the range's start
// first; a backward one at the start goes to its end.
TEST_F(KitAppPlay, EachCommandSetsItsModeLeavesPickingAndShowsOnThePlayBar) {
  m_doc->core.Build();
  m_app->active = m_doc.get();
  struct CASE {
    int command;
    int from;
    int mode;
    int shown;
    int frame;  // after the command
  };
  const CASE cases[] = {
      {ID_PLAY_FORWARDS, 20, kPlayForward, ID_PLAY_FORWARDS, 20},
      {ID_PLAY_BACKWARDS, 20, kPlayBackward, ID_PLAY_BACKWARDS, 20},
      {ID_QUICK_FORWARD, 20, kPlayQuickForward, ID_QUICK_FORWARD, 20},
      {ID_QUICK_BACKWARD, 20, kPlayQuickBackward, ID_QUICK_BACKWARD, 20},
      {ID_STEP_FORWARD, 20, kPlayStepForward, ID_PLAY_PAUSE, 20},
      {ID_STEP_BACK, 20, kPlayStepBackward, ID_PLAY_PAUSE, 20},
      {ID_PLAY_FORWARDS, 39, kPlayForward, ID_PLAY_FORWARDS, 5},
      {ID_PLAY_BACKWARDS, 6, kPlayBackward, ID_PLAY_BACKWARDS, 40},
      {ID_PLAY_PAUSE, 20, kPlayPause, ID_PLAY_PAUSE, 20},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " from frame " << c.from);
    kittest::SendCommand(Frame(), ID_PLAY_PAUSE);
    Buffer().GoToFrame(c.from);
    m_doc->core.SetCurrentFrame(c.from);
    m_doc->core.SetInteractionMode(2);
    kittest::SendCommand(Frame(), c.command);
    EXPECT_EQ(State().playMode, c.mode);
    EXPECT_EQ(State().interactionMode, c.command == ID_PLAY_PAUSE ? 2 : 3);
    EXPECT_EQ(ShownPlayCommand(), c.shown);
    EXPECT_EQ(Buffer().GetCurrentFrame(), c.frame);
    EXPECT_EQ(State().currentFrame, c.frame);
  }
}

// Without an active document the commands reach nothing; a document not
// ready takes the mode but has nothing to move.
TEST_F(KitAppPlay, WithoutADocumentReadyToPlayTheCommandsMoveNothing) {
  const int shown = ShownPlayCommand();
  for (int id : kPlayCommands) kittest::SendCommand(Frame(), id);
  EXPECT_EQ(ShownPlayCommand(), shown);
  EXPECT_EQ(State().playMode, kPlayPause);
  EXPECT_EQ(m_app->PlayStep(), 0);
  EXPECT_FALSE(m_app->Idle());

  m_app->active = m_doc.get();
  kittest::SendCommand(Frame(), ID_PLAY_FORWARDS);
  EXPECT_EQ(State().playMode, kPlayForward);
  EXPECT_EQ(m_app->PlayStep(), 0);
  EXPECT_FALSE(m_app->Idle());
  EXPECT_EQ(State().currentFrame, 0);
}

// Playing, each idle pass shows the next frame once the play delay has
// passed, and asks for more; at the range's end it pauses. In a lesson the
// idle passes leave the document where it is and the lesson's own steps
// move it, at once.
TEST_F(KitAppPlay, TheIdleLoopPlaysTheActiveDocumentUnlessALessonStepsIt) {
  m_doc->core.Build();
  m_doc->core.SetPlayDelay(100);
  m_app->active = m_doc.get();
  Buffer().GoToFrame(37);
  kittest::SendCommand(Frame(), ID_PLAY_FORWARDS);
  m_app->Idle();
  EXPECT_EQ(Buffer().GetCurrentFrame(), 37) << "before the delay passed";
  for (int frame : {38, 39, 40}) {
    m_clock.Advance(KitClock::Ms(100));
    m_app->Idle();
    EXPECT_EQ(Buffer().GetCurrentFrame(), frame);
    EXPECT_EQ(State().currentFrame, frame);
  }
  // The range's end: a Pause is posted to the main window.
  guitest::ProcessEvents();
  EXPECT_EQ(State().playMode, kPlayPause);
  EXPECT_EQ(ShownPlayCommand(), ID_PLAY_PAUSE);

  m_doc->core.SetPlayDelay(0);
  Buffer().GoToFrame(10);
  kittest::SendCommand(Frame(), ID_PLAY_FORWARDS);
  EXPECT_TRUE(m_app->Idle());
  EXPECT_EQ(Buffer().GetCurrentFrame(), 11);

  m_doc->inLesson = true;
  EXPECT_EQ(kittest::CommandState(Frame(), ID_PLAY_PAUSE).enabled, true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(m_app->Idle());
  EXPECT_EQ(Buffer().GetCurrentFrame(), 11);
  EXPECT_EQ(m_app->PlayStep(), 1);
  EXPECT_EQ(Buffer().GetCurrentFrame(), 12);
  EXPECT_EQ(State().currentFrame, 12);
  EXPECT_EQ(State().playMode, kPlayForward);
  EXPECT_EQ(m_clock.Now(), KitClock::Ms(300)) << "a lesson's step waited";
  kittest::SendCommand(Frame(), ID_PLAY_PAUSE);
}

// A start's messages (a line of the settings file that cannot be read, and
// any other queued) show once the program has started, each in turn, and
// what waits for them (the Welcome, a file named on the command line) runs
// only once the last is answered: a message's own loop runs the events
// queued meanwhile, the Welcome's among them, and still the Welcome waits.
// Afterwards what asks runs at once.
TEST(KitAppStart, WhatWaitsForTheStartMessagesRunsOnlyOnceTheyAreAnswered) {
  guitest::ScopedSettingsFile settingsFile;
  std::ofstream(settingsFile.GetPath(), std::ios::binary) << "[Settings]\nKeep=1\n\xE9\x01\xFF\n";
  ScopedMessageRecorder recorder;
  wxAppConsole* const running = wxApp::GetInstance();
  auto app = std::make_unique<PlayApp>();
  wxApp::SetInstance(running);
  std::vector<std::string> done;
  std::vector<size_t> doneWhileShown;
  const auto answer = [&](const MessageRequest&) {
    for (int i = 0; i < 3; ++i) wxTheApp->ProcessPendingEvents();
    doneWhileShown.push_back(done.size());
  };
  recorder.QueueAnswer(wxOK, answer);
  recorder.QueueAnswer(wxOK, answer);
  app->Start(wxString::FromUTF8(settingsFile.GetPath()));
  app->QueueStartMessage("A second word of the start.", wxOK | wxICON_WARNING);
  app->AfterStartMessages([&] { done.push_back("the command line's file"); });
  app->CallAfter([&] { app->AfterStartMessages([&] { done.push_back("Welcome"); }); });
  EXPECT_TRUE(done.empty()) << "ran before the messages showed";
  guitest::ProcessEvents();

  const std::vector<MessageRequest>& requests = recorder.GetRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(requests[0].text.Contains(wxString::FromUTF8(settingsFile.GetPath()))) << requests[0].text;
  EXPECT_TRUE(requests[0].text.Contains("line 3")) << requests[0].text;
  EXPECT_EQ(requests[1].text, "A second word of the start.");
  EXPECT_EQ(doneWhileShown, (std::vector<size_t>{0, 0})) << "something ran under a start-up message";
  EXPECT_EQ(done, (std::vector<std::string>{"the command line's file", "Welcome"}));
  app->AfterStartMessages([&] { done.push_back("later"); });
  EXPECT_EQ(done.back(), "later");

  app->Stop();
  app.reset();
  wxApp::SetInstance(running);
}

}  // namespace
