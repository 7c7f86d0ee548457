// CTeevoDoc's swing commands: phases, positions, continuous mode, Numerical Values and Play Delay.
#include <wx/menu.h>

#include "appkit/ConfirmDlg.h"
#include "appkit/core/ErrorText.h"
#include "appkit/KitEvents.h"
#include "appkit/KitMainFrame.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "golfapp/program/PlayDelayDlg.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/TeevoDoc.h"
#include "platform/gl_view_canvas.h"

namespace {

// Carries out the swing commands on the playback buffer held by m_core, then tells the frame's
// bars and redraws the views. Phases go through SelectPhase, which narrows the play range;
// positions go through GoToPosition, which returns to the complete swing, jumps and pauses. Both
// read the current frame back from the buffer, so the bars and the document follow what it really
// did. The commands do nothing without a core or a buffer. The Numerical Values command stays
// disabled until CreateNumericalValues has succeeded.
constexpr int kPhaseComplete = 0;
constexpr int kPhaseBackSwing = 2;
constexpr int kPhaseDownSwing = 3;
constexpr int kPhaseFollowThrough = 4;

}  // namespace

void CTeevoDoc::NotifyBars(int message, int value) {
  if (CKitMainFrame* frame = GetMainFrame()) frame->NotifyBars(message, value);
}

void CTeevoDoc::BindSwingCommands() {
  BindOverlayCommands();
  const struct {
    int id;
    int phase;
    void (CTeevoDoc::*select)();
  } phases[] = {
      {ID_PHASE_COMPLETE, kPhaseComplete, nullptr},
      {ID_PHASE_BACK_SWING, kPhaseBackSwing, &CTeevoDoc::SelectBackSwing},
      {ID_PHASE_DOWN_SWING, kPhaseDownSwing, &CTeevoDoc::SelectDownSwing},
      {ID_PHASE_FOLLOW_THROUGH, kPhaseFollowThrough, &CTeevoDoc::SelectFollowThrough},
  };
  // The handlers outlive this table, so each captures its own copy of the function pointer or
  // phase number.
  for (const auto& p : phases) {
    Bind(wxEVT_MENU, [this, select = p.select](wxCommandEvent&) {
      // The complete swing has a null entry because SelectCompleteSwing takes a bool and does not
      // fit the table's pointer type.
      if (select != nullptr) {
        (this->*select)();
      } else {
        SelectCompleteSwing(true);
      }
    }, p.id);
    Bind(wxEVT_UPDATE_UI, [this, phase = p.phase](wxUpdateUIEvent& e) {
      e.Enable(m_core != nullptr && m_core->GetPlayback() != nullptr);
      e.Check(m_nSwingPhase == phase);
    }, p.id);
  }
  const struct {
    int id;
    void (CTeevoDoc::*go)(bool);
  } positions[] = {
      {ID_SWING_START, &CTeevoDoc::GoToSwingStart},
      {ID_SWING_TOP, &CTeevoDoc::GoToSwingTop},
      {ID_SWING_IMPACT, &CTeevoDoc::GoToImpact},
      {ID_SWING_END, &CTeevoDoc::GoToSwingEnd},
  };
  for (const auto& p : positions) {
    Bind(wxEVT_MENU, [this, go = p.go](wxCommandEvent&) { (this->*go)(true); }, p.id);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr && m_core->GetPlayback()); },
         p.id);
  }
  // The new state is the opposite of the buffer's own, the same one the check mark reads, so no
  // second flag can drift from it.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
    if (buffer != nullptr) SetContinuousMode(!buffer->IsContinuous());
  }, ID_CONTINUOUS_MODE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
    e.Enable(buffer != nullptr);
    e.Check(buffer != nullptr && buffer->IsContinuous());
  }, ID_CONTINUOUS_MODE);

  // The window's Close button sends its command to this document too; as the window is shown then,
  // the toggle hides it.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) {
    ShowNumericalValues(m_pNumericalValuesDlg != nullptr && !m_pNumericalValuesDlg->IsShown());
  }, ID_NUMERICAL_VALUES);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    e.Enable(m_pNumericalValuesDlg != nullptr);
    e.Check(m_pNumericalValuesDlg != nullptr && m_pNumericalValuesDlg->IsShown());
  }, ID_NUMERICAL_VALUES);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPlayDelay(); }, ID_PLAY_DELAY);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core != nullptr); }, ID_PLAY_DELAY);
}

void CTeevoDoc::TakeKeyFrames() {
  if (!m_core) return;
  m_nTopFrame = m_core->GetOverlays().GetTopFrame();
  m_nImpactFrame = m_core->GetOverlays().GetImpactFrame();
}

// A code without a text still gets a readable message: 5016 would show "5016" with "Error code not
// found" below it. Returns true only for OK.
bool CTeevoDoc::ConfirmErrorText(int code) {
  STRING text;
  if (!CErrorMessage(GetProgramFolder().utf8_str(), code).GetText(text)) {
    text = STRING(wxString::Format("%d\nError code not found", code).utf8_str());
  }
  CConfirmDlg dialog(GetMainFrame());
  dialog.SetText(wxString::FromUTF8(text.GetText()));
  return dialog.DoModal() == wxID_OK;
}

// Both ends are frame numbers, and neighbouring phases share their border frame. With the top at
// 80, impact at 110 and 200 frames, the back swing is 0 to 80, the down swing 80 to 110 and the
// follow through 110 to 199. The range is set before the current frame is read, so the bars get
// the frame the buffer holds afterwards.
void CTeevoDoc::SelectPhase(int phase, int start, int end, bool refresh) {
  CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr) return;
  m_nSwingPhase = phase;
  buffer->SetPlayRange(start, end);
  NotifyBars(CKitMainFrame::kBarPlayRange, phase);
  NotifyBars(CKitMainFrame::kBarFrame, buffer->GetCurrentFrame());
  SetCurrentFrame(buffer->GetCurrentFrame());
  m_core->SetInteractionMode(3);
  if (refresh) UpdateAllViews();
}

void CTeevoDoc::SelectCompleteSwing(bool refresh) {
  const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr) return;
  SelectPhase(kPhaseComplete, 0, buffer->GetNumFrames() - 1, refresh);
}

void CTeevoDoc::SelectBackSwing() {
  if (!m_core) return;
  SelectPhase(kPhaseBackSwing, 0, GetTopFrame(), true);
}

void CTeevoDoc::SelectDownSwing() {
  if (!m_core) return;
  SelectPhase(kPhaseDownSwing, GetTopFrame(), GetImpactFrame(), true);
}

void CTeevoDoc::SelectFollowThrough() {
  const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr) return;
  SelectPhase(kPhaseFollowThrough, GetImpactFrame(), buffer->GetNumFrames() - 1, true);
}

void CTeevoDoc::GoToPosition(int target, bool refresh) {
  CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr) return;
  // Widens the range first, so that a target outside the phase chosen before, such as the start
  // during the follow through, lies within it. Passing false leaves the redraw to the end of this
  // method, once the frame is final.
  SelectCompleteSwing(false);
  buffer->GoToFrame(target);
  m_core->SetPlayMode(kPlayPause);
  // The core is already paused; this makes the bars show it.
  NotifyBars(CKitMainFrame::kBarPlayCommand, ID_PLAY_PAUSE);
  // The slider shows where the buffer is: a target outside the swing (a
  // key frame the body model could not find) leaves the frame as it was.
  NotifyBars(CKitMainFrame::kBarFrame, buffer->GetCurrentFrame());
  SetCurrentFrame(buffer->GetCurrentFrame());
  m_core->SetInteractionMode(3);
  if (refresh) UpdateAllViews();
}

void CTeevoDoc::GoToSwingStart(bool refresh) { GoToPosition(0, refresh); }

void CTeevoDoc::GoToSwingTop(bool refresh) {
  // The core is tested here as well as in GoToPosition, because the key frame is fetched before
  // that call is entered.
  if (m_core) GoToPosition(GetTopFrame(), refresh);
}

void CTeevoDoc::GoToImpact(bool refresh) {
  if (m_core) GoToPosition(GetImpactFrame(), refresh);
}

void CTeevoDoc::GoToSwingEnd(bool refresh) {
  const CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer != nullptr) GoToPosition(buffer->GetNumFrames() - 1, refresh);
}

void CTeevoDoc::SetContinuousMode(bool on) {
  CPlaybackBuffer* buffer = m_core ? m_core->GetPlayback() : nullptr;
  if (buffer == nullptr) return;
  buffer->SetContinuous(on);
  NotifyBars(CKitMainFrame::kBarContinuous, on ? 1 : 0);
}

wxString CTeevoDoc::NumericalValuesTitle() const { return "N.V. :" + GetUserReadableName(); }

// Saving under another name changes the readable name, which is part of the window's title.
void CTeevoDoc::OnSaved() {
  RefreshInfoStrings();
  if (m_pNumericalValuesDlg != nullptr) m_pNumericalValuesDlg->SetTitle(NumericalValuesTitle());
}

void CTeevoDoc::ShowNumericalValues(bool show) {
  CNumericalValuesDlg* dialog = m_pNumericalValuesDlg;
  if (dialog == nullptr) return;
  if (!show) {
    dialog->Hide();
    return;
  }
  dialog->SetTitle(NumericalValuesTitle());
  dialog->Show();
  // The frame may have moved on while the window was hidden, so it is fetched anew. Refresh comes
  // after Show because it repaints at once only when the window is visible.
  dialog->SetFrame(m_core ? m_core->GetState().currentFrame : 0);
  dialog->Refresh();
  dialog->SetCloseEnabled(true);
}

// The core keeps milliseconds and the dialog units of 10 ms: 250 ms appears as 25, and entering 30
// sets 300 ms. Cancel leaves the delay alone.
void CTeevoDoc::OnPlayDelay() {
  if (!m_core) return;
  CPlayDelayDlg dialog(GetMainFrame());
  dialog.SetDelay(m_core->GetState().playDelayMs / CPlayDelayDlg::kUnitMs);
  if (dialog.DoModal() == wxID_OK) m_core->SetPlayDelay(dialog.GetDelay() * CPlayDelayDlg::kUnitMs);
}

bool CTeevoDoc::CreateNumericalValues() {
  auto* dialog = new CNumericalValuesDlg;
  // Without a core the window is not even created. The source tests the core again on each call,
  // as it is run long after this method has returned.
  const bool created = m_core != nullptr && dialog->Create(GetMainFrame(), this, [this](int frame) {
    return m_core ? m_core->GetOverlays().CalcValues(frame) : SWING_VALUES();
  });
  if (!created) {
    dialog->Destroy();
    return false;
  }
  // Set only on success: a null pointer is how the other methods know that there is no window.
  m_pNumericalValuesDlg = dialog;
  // It opens clear of the golfer in the swing's 3D view and of the bars,
  // then where the user left it, in this run or the last.
  dialog->PlaceFor(this);
  return true;
}
