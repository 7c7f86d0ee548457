// The Motion Manager on a display: its edit rules, spins, the main frame's events, the end of a session, a detached buffer.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "appkit/BitmapButtonStrip.h"
#include "appkit/FrameSlider.h"
#include "appkit/KitBitmaps.h"
#include "appkit/KitEvents.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/tests/kit_gui_fixture.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/program/MotionManagerDlg.h"

namespace {

constexpr int kSlots[] = {1, 2};

// A buffer of frames identity poses with range 10..50, current 20 and quick step 3.
std::unique_ptr<CPlaybackBuffer> MakeBuffer(int frames = 100) {
  auto buffer = std::make_unique<CPlaybackBuffer>(kSlots);
  const bool built = buffer->BuildFrom(frames, [](int, int, double out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = i % 5 == 0 ? 1.0 : 0.0;
    return true;
  }) != nullptr;
  EXPECT_TRUE(built);
  buffer->SetPlayRange(10, 50);
  buffer->GoToFrame(20);
  buffer->SetQuickStep(3);
  return buffer;
}

// What reached the main frame, in order: a command, a frame to show, a quick
// step or the end of the dialog.
struct SENT {
  std::string what;
  int value;
  bool operator==(const SENT&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SENT& s) { return out << s.what << " " << s.value; }

class MotionManager : public KitWindowTest {
 protected:
  void SetUp() override {
    KitWindowTest::SetUp();
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { sent.push_back({"command", e.GetId()}); });
    m_frame->Bind(EVT_KIT_FRAME_PICKED, [this](wxCommandEvent& e) { sent.push_back({"frame", e.GetInt()}); });
    m_frame->Bind(EVT_KIT_QUICK_STEP, [this](wxCommandEvent& e) { sent.push_back({"quick", e.GetInt()}); });
    m_frame->Bind(EVT_KIT_DIALOG_DONE, [this](wxCommandEvent& e) { sent.push_back({"done", e.GetInt()}); });
    ASSERT_TRUE(Show());
    m_dlg = new CMotionManagerDlg(m_frame);
    m_buffer = MakeBuffer();
  }
  void TearDown() override {
    m_dlg->Destroy();
    KitWindowTest::TearDown();
  }

  // As the main frame does: the Motion Manager command opens the dialog, the
  // activation of another document while it shows refreshes it.
  void OpenOn(CPlaybackBuffer* buffer, int playMode = kPlayPause) {
    m_dlg->Attach(buffer, playMode);
    if (m_dlg->IsShown()) {
      m_dlg->RefreshState(false);
    } else {
      m_dlg->Open();
    }
    guitest::ProcessEvents();
    sent.clear();
  }
  template <class T>
  T* Control(int id) const {
    return dynamic_cast<T*>(m_dlg->FindWindow(id));
  }
  wxString Text(int id) const { return Control<wxTextCtrl>(id)->GetValue(); }
  // Types text into an edit and leaves it, as a click elsewhere does.
  void TypeAndLeave(int id, const wxString& text) {
    wxTextCtrl* edit = Control<wxTextCtrl>(id);
    edit->ChangeValue(text);
    wxFocusEvent leave(wxEVT_KILL_FOCUS, id);
    leave.SetEventObject(edit);
    edit->GetEventHandler()->ProcessEvent(leave);
    guitest::ProcessEvents();
  }
  // One click on a spin's arrow: its new position, then the spin event.
  void Spin(int id, int position) {
    wxSpinButton* spin = Control<wxSpinButton>(id);
    spin->SetValue(position);
    wxSpinEvent event(wxEVT_SPIN, id);
    event.SetPosition(position);
    event.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(event);
    guitest::ProcessEvents();
  }

  CMotionManagerDlg* m_dlg = nullptr;
  std::unique_ptr<CPlaybackBuffer> m_buffer;
  std::vector<SENT> sent;
};

TEST_F(MotionManager, EditsAcceptOnlyValuesInsideTheirRulesAndRestoreTheOldOnes) {
  // Start 10, end 50, current 20, quick step 3, 100 frames.
  struct CASE {
    int edit;
    const char* typed;
    int start, end, quick, current;  // the buffer afterwards (and the edits)
    std::vector<SENT> sent;
  };
  const int kStart = CMotionManagerDlg::kStartFrameId, kEnd = CMotionManagerDlg::kEndFrameId;
  const int kQuick = CMotionManagerDlg::kQuickStepId, kCurrent = CMotionManagerDlg::kCurrentFrameId;
  const CASE cases[] = {
      {kStart, "60", 10, 50, 3, 20, {}},  // past the end
      {kStart, "50", 10, 50, 3, 20, {}},  // the start must stay below the end
      {kStart, "-1", 10, 50, 3, 20, {}},
      {kStart, "12x", 10, 50, 3, 20, {}},
      {kStart, "", 10, 50, 3, 20, {}},
      {kStart, "15", 15, 50, 3, 20, {}},
      {kStart, " 30 ", 30, 50, 3, 30, {{"frame", 30}}},  // the current frame moves up with the start
      {kEnd, "100", 10, 50, 3, 20, {}},                 // the frame count
      {kEnd, "99", 10, 99, 3, 20, {}},                  // frame count - 1
      {kEnd, "10", 10, 50, 3, 20, {}},                  // not above the start
      {kEnd, "15", 10, 15, 3, 10, {{"frame", 10}}},     // the current frame goes to the start
      {kQuick, "100", 10, 50, 3, 20, {}},
      {kQuick, "0", 10, 50, 3, 20, {}},
      {kQuick, "99", 10, 50, 99, 20, {{"quick", 99}}},
      {kQuick, "3", 10, 50, 3, 20, {}},  // unchanged: nothing sent
      {kCurrent, "51", 10, 50, 3, 20, {}},
      {kCurrent, "9", 10, 50, 3, 20, {}},
      {kCurrent, "abc", 10, 50, 3, 20, {}},
      {kCurrent, "50", 10, 50, 3, 50, {{"frame", 50}}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "edit " << c.edit << " typed \"" << c.typed << "\"");
    m_buffer = MakeBuffer();
    OpenOn(m_buffer.get());
    TypeAndLeave(c.edit, c.typed);
    EXPECT_EQ(m_buffer->GetStartFrame(), c.start);
    EXPECT_EQ(m_buffer->GetEndFrame(), c.end);
    EXPECT_EQ(m_buffer->GetQuickStep(), c.quick);
    EXPECT_EQ(m_buffer->GetCurrentFrame(), c.current);
    EXPECT_EQ(Text(kStart), wxString::Format("%d", c.start));
    EXPECT_EQ(Text(kEnd), wxString::Format("%d", c.end));
    EXPECT_EQ(Text(kQuick), wxString::Format("%d", c.quick));
    EXPECT_EQ(Text(kCurrent), wxString::Format("%d", c.current));
    EXPECT_EQ(m_dlg->GetSlider()->GetModel().GetSelStart(), c.start);
    EXPECT_EQ(m_dlg->GetSlider()->GetModel().GetSelEnd(), c.end);
    EXPECT_EQ(m_dlg->GetSlider()->GetPos(), c.current);
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(MotionManager, ASpinPausesFirstAndTheBufferKeepsItsRange) {
  OpenOn(m_buffer.get(), kPlayForward);
  EXPECT_EQ(m_dlg->GetStrip()->GetButton(m_dlg->GetStrip()->GetSelected()).id, ID_PLAY_FORWARDS);

  Spin(CMotionManagerDlg::kStartSpinId, 25);  // past the current frame: it moves with the start
  EXPECT_EQ(sent, (std::vector<SENT>{{"command", ID_PLAY_PAUSE}, {"frame", 25}}));
  EXPECT_EQ(m_buffer->GetStartFrame(), 25);
  EXPECT_EQ(Text(CMotionManagerDlg::kStartFrameId), "25");
  EXPECT_EQ(Text(CMotionManagerDlg::kCurrentFrameId), "25");

  sent.clear();
  Spin(CMotionManagerDlg::kEndSpinId, 20);  // below the start: refused, the spin goes back
  EXPECT_EQ(sent, (std::vector<SENT>{{"command", ID_PLAY_PAUSE}}));
  EXPECT_EQ(m_buffer->GetEndFrame(), 50);
  EXPECT_EQ(Control<wxSpinButton>(CMotionManagerDlg::kEndSpinId)->GetValue(), 50);
  EXPECT_EQ(Text(CMotionManagerDlg::kEndFrameId), "50");

  sent.clear();
  Spin(CMotionManagerDlg::kEndSpinId, 60);
  EXPECT_EQ(sent, (std::vector<SENT>{{"command", ID_PLAY_PAUSE}}));
  EXPECT_EQ(m_buffer->GetEndFrame(), 60);
  EXPECT_EQ(m_dlg->GetSlider()->GetModel().GetSelEnd(), 60);
}

TEST_F(MotionManager, FollowsTheMainFramesEvents) {
  OpenOn(m_buffer.get());
  auto send = [this](wxEventType type, int value, long extra = 0) {
    wxCommandEvent event(type);
    event.SetInt(value);
    event.SetExtraLong(extra);
    m_dlg->GetEventHandler()->ProcessEvent(event);
  };
  send(EVT_KIT_SET_PLAY_COMMAND, ID_QUICK_BACKWARD);
  EXPECT_EQ(m_dlg->GetStrip()->GetSelected(), 0);
  send(EVT_KIT_SET_FRAME, 33);
  EXPECT_EQ(Text(CMotionManagerDlg::kCurrentFrameId), "33");
  EXPECT_EQ(m_dlg->GetSlider()->GetPos(), 33);
  m_buffer->SetPlayRange(5, 70);
  m_buffer->GoToFrame(44);
  send(EVT_KIT_SET_PLAY_RANGE, 5, 70);
  EXPECT_EQ(Text(CMotionManagerDlg::kStartFrameId), "5");
  EXPECT_EQ(Text(CMotionManagerDlg::kEndFrameId), "70");
  EXPECT_EQ(Text(CMotionManagerDlg::kCurrentFrameId), "44");
  m_buffer->GoToFrame(61);
  send(EVT_KIT_FRAME_PICKED, 0);
  EXPECT_EQ(Text(CMotionManagerDlg::kCurrentFrameId), "61");
  m_buffer->SetContinuous(false);
  send(EVT_KIT_CONTINUOUS_CHANGED, 0);
  EXPECT_FALSE(Control<wxCheckBox>(CMotionManagerDlg::kContinuousId)->GetValue());
  EXPECT_TRUE(sent.empty());

  // Each play mode shows its button; an unknown one shows Pause.
  const int modes[][2] = {{kPlayQuickBackward, 0}, {kPlayStepBackward, 1}, {kPlayBackward, 2}, {kPlayPause, 3},
                          {kPlayForward, 4},       {kPlayStepForward, 5},  {kPlayQuickForward, 6}, {17, 3}};
  for (const auto& [mode, button] : modes) {
    SCOPED_TRACE(mode);
    m_dlg->Attach(m_buffer.get(), mode);
    m_dlg->RefreshState(false);
    EXPECT_EQ(m_dlg->GetStrip()->GetSelected(), button);
  }
}

TEST_F(MotionManager, OkAndTheCloseBoxTellTheOwnerAndTheNextOpenShowsTheNewBuffer) {
  OpenOn(m_buffer.get());
  wxCommandEvent ok(wxEVT_BUTTON, CMotionManagerDlg::kOkId);
  m_dlg->GetEventHandler()->ProcessEvent(ok);
  guitest::ProcessEvents();
  EXPECT_FALSE(m_dlg->IsShown());
  EXPECT_EQ(sent, (std::vector<SENT>{{"done", CMotionManagerDlg::kDoneOk}}));

  // Closed, the edits do nothing.
  TypeAndLeave(CMotionManagerDlg::kStartFrameId, "12");
  EXPECT_EQ(m_buffer->GetStartFrame(), 10);

  auto other = MakeBuffer(40);
  other->SetPlayRange(2, 30);
  OpenOn(other.get(), kPlayBackward);
  EXPECT_TRUE(m_dlg->IsShown());
  EXPECT_EQ(Text(CMotionManagerDlg::kStartFrameId), "2");
  EXPECT_EQ(Text(CMotionManagerDlg::kEndFrameId), "30");
  EXPECT_EQ(Control<wxSpinButton>(CMotionManagerDlg::kEndSpinId)->GetMax(), 39);
  EXPECT_EQ(m_dlg->GetSlider()->GetModel().GetMax(), 39);

  m_dlg->Close();
  guitest::ProcessEvents();
  EXPECT_FALSE(m_dlg->IsShown());
  EXPECT_EQ(sent, (std::vector<SENT>{{"done", CMotionManagerDlg::kDoneClosed}}));
}

// The document that owns the buffer closes while the dialog shows: the
// owner detaches it before the buffer goes, and nothing the user does in the
// dialog then reaches freed memory (ASan).
TEST_F(MotionManager, ADetachedBufferIsNeverTouchedAgain) {
  auto doomed = MakeBuffer();
  OpenOn(doomed.get());
  m_dlg->Detach(m_buffer.get());  // another buffer: still attached
  EXPECT_EQ(m_dlg->GetBuffer(), doomed.get());
  m_dlg->Detach(doomed.get());
  doomed.reset();
  EXPECT_FALSE(Control<wxSpinButton>(CMotionManagerDlg::kStartSpinId)->IsEnabled());

  Spin(CMotionManagerDlg::kStartSpinId, 30);
  Spin(CMotionManagerDlg::kEndSpinId, 40);
  TypeAndLeave(CMotionManagerDlg::kStartFrameId, "12");
  TypeAndLeave(CMotionManagerDlg::kEndFrameId, "45");
  TypeAndLeave(CMotionManagerDlg::kQuickStepId, "7");
  TypeAndLeave(CMotionManagerDlg::kCurrentFrameId, "25");
  wxCommandEvent shown(EVT_KIT_FRAME_PICKED);
  m_dlg->GetEventHandler()->ProcessEvent(shown);
  wxCommandEvent continuous(EVT_KIT_CONTINUOUS_CHANGED);
  m_dlg->GetEventHandler()->ProcessEvent(continuous);
  guitest::ProcessEvents();
  EXPECT_TRUE(sent.empty());

  // The next document's activation attaches its buffer again.
  m_dlg->Attach(m_buffer.get(), kPlayPause);
  m_dlg->RefreshState(false);
  TypeAndLeave(CMotionManagerDlg::kStartFrameId, "12");
  EXPECT_EQ(m_buffer->GetStartFrame(), 12);
}

TEST_F(MotionManager, TheStripSendsItsCommandsToTheMainWindow) {
  OpenOn(m_buffer.get());
  CBitmapButtonStrip* strip = m_dlg->GetStrip();
  ASSERT_EQ(strip->GetButtonCount(), 7);
  // Quick Play Forward, the last button.
  const wxPoint at(strip->GetButtonWidth() * 6 + strip->GetButtonWidth() / 2 + 1, strip->GetClientSize().y / 2);
  guitest::Click(strip, at);
  ASSERT_TRUE(guitest::WaitUntil([this] { return !sent.empty(); }, 10000));
  EXPECT_EQ(sent.front(), (SENT{"command", ID_QUICK_FORWARD}));
  EXPECT_EQ(strip->GetSelected(), 6);
}

// The strip's own artwork: seven cells side by side, each glyph its own, the
// lower row the same glyphs pressed (moved one pixel right and down).
TEST_F(MotionManager, TheButtonArtworkHoldsSevenGlyphsRaisedAndPressed) {
  const wxImage art = CKitBitmaps::LoadImage(CMotionManagerDlg::kStripBitmapId);
  ASSERT_TRUE(art.IsOk());
  ASSERT_EQ(art.GetWidth() % 7, 0);
  ASSERT_EQ(art.GetHeight() % 2, 0);
  const int w = art.GetWidth() / 7, h = art.GetHeight() / 2;
  // The black pixels of a cell, inside its bevel, as a picture of its glyph.
  auto glyph = [&](int cell, int row, int shift) {
    std::vector<bool> ink;
    for (int y = 3; y < h - 3; ++y) {
      for (int x = 3; x < w - 3; ++x) {
        const int px = cell * w + x + shift, py = row * h + y + shift;
        ink.push_back(art.GetRed(px, py) == 0 && art.GetGreen(px, py) == 0 && art.GetBlue(px, py) == 0);
      }
    }
    return ink;
  };
  for (int a = 0; a < 7; ++a) {
    SCOPED_TRACE(a);
    const std::vector<bool> raised = glyph(a, 0, 0);
    EXPECT_GT(std::count(raised.begin(), raised.end(), true), 10);
    EXPECT_EQ(glyph(a, 1, 1), raised);
    for (int b = a + 1; b < 7; ++b) EXPECT_NE(glyph(b, 0, 0), raised) << b;
  }
}

}  // namespace
