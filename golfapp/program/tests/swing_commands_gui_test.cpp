// The golf program's swing phases, positions, continuous mode and Play Delay, driven by command ids.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "appkit/FrameSlider.h"
#include "appkit/core/KitClock.h"
#include "appkit/KitEvents.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/capture_file.h"
#include "golfapp/program/CustomizationDlg.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "golfapp/program/PlayDelayDlg.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/tests/swing_program_fixture.h"
#include "platform/tests/gui_test_support.h"

namespace {

using SwingCommands = SwingProgramTest;

// Where a command leaves the played range, the current frame and the phase.
struct PLAY_STATE {
  int start = 0;
  int end = 0;
  int current = 0;
  int phase = 0;
  bool operator==(const PLAY_STATE&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PLAY_STATE& s) {
  return out << "range " << s.start << ".." << s.end << " frame " << s.current << " phase " << s.phase;
}

PLAY_STATE StateOf(CTeevoDoc* doc) {
  const CPlaybackBuffer& buffer = *doc->GetCore()->GetPlayback();
  return {buffer.GetStartFrame(), buffer.GetEndFrame(), buffer.GetCurrentFrame(), doc->GetSwingPhase()};
}

TEST_F(SwingCommands, KeyFramesAreTheScriptedSwingsForEitherHand) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left-handed" : "right-handed");
    CTeevoDoc* doc = OpenSwing(left);
    ASSERT_NE(doc, nullptr);
    const SWING_TRUTH& truth = Swing(left).truth;
    // The document counts frames from 0, the truth (as the body model) from 1.
    EXPECT_NEAR(doc->GetTopFrame() + 1, truth.topFrame, 1);
    EXPECT_NEAR(doc->GetImpactFrame() + 1, truth.impactFrame, 1);
    EXPECT_EQ(Requests("CConfirmDlg"), 0) << "the swing positions were found: nothing to confirm";
    ASSERT_TRUE(doc->Close());
    doc->DeleteAllViews();
    guitest::ProcessEvents();
  }
}

// A capture of the golfer standing still at the address: no swing to find.
std::string StillSwing() {
  const std::string path = SwingProgramTest::ScratchPath("still_swing.ovx");
  int result = 0;
  CAPTURE_FILE capture(SwingProgramTest::Swing().path.c_str(), &result);
  EXPECT_EQ(result, CAPTURE_FILE::kOk);
  const int frames = SwingProgramTest::Swing().truth.frames;
  for (int p = 0; p < capture.GetNumPoints(); ++p) {
    for (int axis = 0; axis < 3; ++axis) {
      const double* row = axis == 0 ? capture.GetXRow(p, 0, 0) : axis == 1 ? capture.GetYRow(p, 0, 0)
                                                                           : capture.GetZRow(p, 0, 0);
      const std::vector<double> still(std::size_t(frames), row[0]);
      EXPECT_TRUE(axis == 0   ? capture.SetXRow(p, still.data(), 0, frames - 1)
                  : axis == 1 ? capture.SetYRow(p, still.data(), 0, frames - 1)
                              : capture.SetZRow(p, still.data(), 0, frames - 1));
    }
  }
  EXPECT_EQ(capture.SaveAs(path.c_str()), CAPTURE_FILE::kOk);
  return path;
}

// Swing positions that cannot be found: the Confirm dialog asks with error
// text 6003; Cancel refuses the swing, OK opens it with the frames the body
// model reports.
TEST_F(SwingCommands, UnfoundSwingPositionsAskBeforeOpening) {
  const std::string still = StillSwing();
  m_recorder.QueueAnswer(wxID_CANCEL);
  EXPECT_EQ(OpenFile(still), nullptr);
  ASSERT_EQ(Requests("CConfirmDlg"), 1);
  EXPECT_TRUE(m_recorder.GetRequests()[0].text.StartsWith("The top of the backswing and the impact cannot be found"))
      << m_recorder.GetRequests()[0].text;
  EXPECT_EQ(wxGetApp().CountDocuments(), 0);

  m_recorder.Clear();
  CTeevoDoc* doc = OpenFile(still);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Requests("CConfirmDlg"), 1);
  const int n = doc->GetCore()->GetPlayback()->GetNumFrames();
  EXPECT_GE(doc->GetTopFrame(), 0);
  EXPECT_LE(doc->GetTopFrame(), doc->GetImpactFrame());
  EXPECT_LT(doc->GetImpactFrame(), n);
  // The phases still work on those frames.
  Command(ID_PHASE_FOLLOW_THROUGH);
  EXPECT_EQ(StateOf(doc).start, doc->GetImpactFrame());
  EXPECT_EQ(StateOf(doc).end, n - 1);
}

// Every phase and position command from several starting points (after the
// complete swing or after another phase, paused or playing): the played
// range, the frame, the phase and the play mode it leaves, and the play bar
// showing the same.
TEST_F(SwingCommands, PhasesAndPositionsSetRangeFrameAndPlayMode) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  const int n = doc->GetCore()->GetPlayback()->GetNumFrames();
  const int top = doc->GetTopFrame();
  const int impact = doc->GetImpactFrame();
  ASSERT_LT(0, top);
  ASSERT_LT(top, impact);
  ASSERT_LT(impact, n - 1);

  const int beforeTop = top / 2;
  const int betweenKeys = (top + impact) / 2;
  const int afterImpact = (impact + n - 1) / 2;
  struct CASE {
    int before;  // a phase command run first (0: none)
    int from;    // the frame made current then
    bool playing;
    int command;
    PLAY_STATE expected;
    int mode;  // play mode afterwards
  };
  const std::vector<CASE> cases = {
      // Phases keep the frame when it lies in the new range, else the buffer
      // moves it in; the play mode is left as it was.
      {0, beforeTop, false, ID_PHASE_BACK_SWING, {0, top, beforeTop, 2}, kPlayPause},
      {0, afterImpact, false, ID_PHASE_BACK_SWING, {0, top, 0, 2}, kPlayPause},
      {0, beforeTop, false, ID_PHASE_DOWN_SWING, {top, impact, top, 3}, kPlayPause},
      {0, betweenKeys, true, ID_PHASE_DOWN_SWING, {top, impact, betweenKeys, 3}, kPlayForward},
      {0, afterImpact, false, ID_PHASE_DOWN_SWING, {top, impact, top, 3}, kPlayPause},
      {0, beforeTop, false, ID_PHASE_FOLLOW_THROUGH, {impact, n - 1, impact, 4}, kPlayPause},
      {0, afterImpact, false, ID_PHASE_FOLLOW_THROUGH, {impact, n - 1, afterImpact, 4}, kPlayPause},
      {ID_PHASE_BACK_SWING, beforeTop, false, ID_PHASE_FOLLOW_THROUGH, {impact, n - 1, impact, 4}, kPlayPause},
      {ID_PHASE_FOLLOW_THROUGH, afterImpact, false, ID_PHASE_BACK_SWING, {0, top, 0, 2}, kPlayPause},
      {ID_PHASE_FOLLOW_THROUGH, afterImpact, true, ID_PHASE_COMPLETE, {0, n - 1, afterImpact, 0}, kPlayForward},
      // Positions: the complete swing, the key frame, paused.
      {0, afterImpact, false, ID_SWING_START, {0, n - 1, 0, 0}, kPlayPause},
      {ID_PHASE_FOLLOW_THROUGH, afterImpact, true, ID_SWING_START, {0, n - 1, 0, 0}, kPlayPause},
      {0, beforeTop, true, ID_SWING_TOP, {0, n - 1, top, 0}, kPlayPause},
      {ID_PHASE_BACK_SWING, beforeTop, false, ID_SWING_IMPACT, {0, n - 1, impact, 0}, kPlayPause},
      {ID_PHASE_DOWN_SWING, betweenKeys, true, ID_SWING_END, {0, n - 1, n - 1, 0}, kPlayPause},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const CASE& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    doc->SelectCompleteSwing(false);
    if (c.before != 0) Command(c.before);
    Frame()->GoToFrame(c.from, false);
    ASSERT_EQ(doc->GetCore()->GetPlayback()->GetCurrentFrame(), c.from);
    Frame()->NotifyPlayCommand(c.playing ? ID_PLAY_FORWARDS : ID_PLAY_PAUSE);
    guitest::ProcessEvents();
    // Playing is the mode only: the command runs with no events after it,
    // and playing stops before the events run.
    doc->GetCore()->SetPlayMode(c.playing ? kPlayForward : kPlayPause);
    doc->GetCore()->SetInteractionMode(2);
    Send(c.command);
    const int modeAfter = doc->GetCore()->GetState().playMode;
    doc->GetCore()->SetPlayMode(kPlayPause);
    EXPECT_EQ(StateOf(doc), c.expected);
    EXPECT_EQ(modeAfter, c.mode);
    EXPECT_EQ(doc->GetCore()->GetState().currentFrame, c.expected.current);
    EXPECT_EQ(doc->GetCore()->GetState().interactionMode, 3);
    for (const int phase : {ID_PHASE_COMPLETE, ID_PHASE_BACK_SWING, ID_PHASE_DOWN_SWING, ID_PHASE_FOLLOW_THROUGH}) {
      const int value = phase == ID_PHASE_COMPLETE ? 0 : phase - ID_PHASE_COMPLETE + 1;
      EXPECT_EQ(State(phase).checked, value == c.expected.phase) << phase;
    }
    // The play bar: the played range, the frame and, after a position, Pause.
    guitest::ProcessEvents();
    const CSliderModel& slider = Frame()->GetPlayBar()->GetSlider().GetModel();
    EXPECT_EQ(slider.GetSelStart(), c.expected.start);
    EXPECT_EQ(slider.GetSelEnd(), c.expected.end);
    EXPECT_EQ(slider.GetPos(), c.expected.current);
    if (c.command >= ID_SWING_START) {
      const CBitmapButtonStrip& strip = Frame()->GetPlayBar()->GetStrip();
      ASSERT_GE(strip.GetSelected(), 0);
      EXPECT_EQ(strip.GetButton(strip.GetSelected()).id, ID_PLAY_PAUSE);
    }
  }
}

// A swing whose top is its impact: the down swing is one frame; the other
// phases and the positions are unaffected.
TEST_F(SwingCommands, TopEqualToImpactMakesAOneFrameDownSwing) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  const int n = doc->GetCore()->GetPlayback()->GetNumFrames();
  const int key = doc->GetImpactFrame();
  doc->m_nTopFrame = key;
  Frame()->GoToFrame(n - 1, false);
  Command(ID_PHASE_DOWN_SWING);
  EXPECT_EQ(StateOf(doc), (PLAY_STATE{key, key, key, 3}));
  // Stepping inside a one-frame range stays on it, continuous or not.
  for (const bool continuous : {true, false}) {
    doc->GetCore()->GetPlayback()->SetContinuous(continuous);
    wxGetApp().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetCore()->GetState().playMode == kPlayPause; }));
    EXPECT_EQ(doc->GetCore()->GetPlayback()->GetCurrentFrame(), key);
  }
  Command(ID_SWING_TOP);
  EXPECT_EQ(StateOf(doc), (PLAY_STATE{0, n - 1, key, 0}));
  Command(ID_PHASE_BACK_SWING);
  EXPECT_EQ(StateOf(doc), (PLAY_STATE{0, key, key, 2}));
  Command(ID_PHASE_FOLLOW_THROUGH);
  EXPECT_EQ(StateOf(doc), (PLAY_STATE{key, n - 1, key, 4}));
}

// Continuous mode: on after the open, the Play menu's check mark follows the
// command, and a step past the end of the played range wraps only while on.
TEST_F(SwingCommands, ContinuousModeWrapsPlayingOnlyWhileOn) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  CPlaybackBuffer& buffer = *doc->GetCore()->GetPlayback();
  const int n = buffer.GetNumFrames();
  EXPECT_TRUE(buffer.IsContinuous());
  EXPECT_TRUE(State(ID_CONTINUOUS_MODE).checked);
  Command(ID_PHASE_FOLLOW_THROUGH);
  for (const bool on : {false, true, false}) {
    Command(ID_CONTINUOUS_MODE);
    EXPECT_EQ(buffer.IsContinuous(), on);
    EXPECT_EQ(State(ID_CONTINUOUS_MODE).checked, on);
    Frame()->GoToFrame(n - 4, false);
    wxGetApp().Play(ID_PLAY_FORWARDS);
    if (on) {
      // Past the end it goes on from the start of the follow through.
      ASSERT_TRUE(guitest::WaitUntil([&] { return buffer.GetCurrentFrame() < n - 4; }));
      EXPECT_TRUE(IsPlaying(doc->GetCore()->GetState().playMode));
      EXPECT_GE(buffer.GetCurrentFrame(), doc->GetImpactFrame());
      wxGetApp().Play(ID_PLAY_PAUSE);
    } else {
      ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetCore()->GetState().playMode == kPlayPause; }));
      EXPECT_EQ(buffer.GetCurrentFrame(), n - 1);
    }
  }
}

wxTextCtrl* DelayBox(const MessageRequest& request) {
  return dynamic_cast<wxTextCtrl*>(request.dialog->FindWindow(CPlayDelayDlg::kDelayId));
}

TEST(PlayDelayDialog, TakesWholeNumbersFromZeroToOneHundred) {
  const struct {
    const char* text;
    bool accepted;
    int delay;
  } cases[] = {{"0", true, 0},      {"5", true, 5},      {" 100 ", true, 100}, {"101", false, 0},
               {"-1", false, 0},    {"", false, 0},      {"2.5", false, 0},    {"7x", false, 0},
               {"99999999999999999999", false, 0}};
  for (const auto& c : cases) {
    int delay = -7;
    EXPECT_EQ(CPlayDelayDlg::ParseDelay(c.text, &delay), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(delay, c.delay) << c.text;
    }
  }
}

// OK with a value out of range says so and keeps the dialog open; Cancel
// changes nothing; an accepted value paces the frames.
TEST_F(SwingCommands, PlayDelayRefusesOutOfRangeAndKeepsItOnCancel) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  m_recorder.Clear();
  wxString shown;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    shown = DelayBox(r)->GetValue();
    DelayBox(r)->SetValue("150");
  });
  m_recorder.QueueAnswer(wxOK);
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) { DelayBox(r)->SetValue("5"); });
  Command(ID_PLAY_DELAY);
  EXPECT_EQ(shown, "0");
  ASSERT_EQ(m_recorder.GetRequests().size(), 3u);
  EXPECT_EQ(m_recorder.GetRequests()[0].kind, "CPlayDelayDlg");
  EXPECT_EQ(m_recorder.GetRequests()[1].kind, "MessageBox");
  EXPECT_EQ(m_recorder.GetRequests()[1].text, CPlayDelayDlg::kOutOfRange);
  EXPECT_EQ(m_recorder.GetRequests()[2].kind, "CPlayDelayDlg");
  EXPECT_EQ(doc->GetCore()->GetState().playDelayMs, 50);

  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& r) {
    shown = DelayBox(r)->GetValue();
    DelayBox(r)->SetValue("40");
  });
  Command(ID_PLAY_DELAY);
  EXPECT_EQ(shown, "5");
  EXPECT_EQ(doc->GetCore()->GetState().playDelayMs, 50);

  // Playing, each frame shown waits 50 ms on the program's clock.
  KitManualClock clock;
  wxGetApp().SetPlayClock(&clock);
  const int first = doc->GetCore()->GetPlayback()->GetCurrentFrame();
  wxGetApp().Play(ID_PLAY_FORWARDS);
  for (int shown = 1; shown <= 5; ++shown) {
    clock.Advance(KitClock::Ms(49));
    wxIdleEvent waiting;
    wxGetApp().ProcessEvent(waiting);
    EXPECT_EQ(doc->GetCore()->GetPlayback()->GetCurrentFrame(), first + shown - 1);
    clock.Advance(KitClock::Ms(1));
    wxIdleEvent due;
    wxGetApp().ProcessEvent(due);
    EXPECT_EQ(doc->GetCore()->GetPlayback()->GetCurrentFrame(), first + shown);
  }
  wxGetApp().Play(ID_PLAY_PAUSE);
  wxGetApp().SetPlayClock(nullptr);
}

// The golf program's dialogs that the user cannot resize: the window
// manager offers neither maximise nor resize for them.
TEST_F(SwingCommands, FixedSizeDialogsAreOfferedNoMaximise) {
  guitest::ExpectEachOfferedNoMaximise({
      {"Play Delay", [] { return new CPlayDelayDlg(Frame()); }},
      {"Customization", [] { return new CCustomizationDlg(Frame()); }},
      {"Numerical Values",
       [] {
         auto* values = new CNumericalValuesDlg;
         return values->Create(Frame(), nullptr, [](int) { return SWING_VALUES(); }) ? values : nullptr;
       }},
  });
}

}  // namespace
