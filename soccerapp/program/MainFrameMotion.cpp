// CMainFrame's Motion Manager: its command, attaching to the active document's buffer, and the play-control relay.
#include <wx/event.h>

#include "appkit/KitEvents.h"
#include "appkit/KitSceneView.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/MotionManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportDoc.h"

void CMainFrame::BindMotionManager() {
  // Made once, hidden; the window stays with the frame.
  m_pMotionManager = new CMotionManagerDlg(this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnMotionManager(); }, ID_MOTION_MANAGER);
  // Bound after the frame's rule for the table's commands, so this one holds.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
    CSportDoc* doc = GetActiveSportDocument();
    e.Enable(doc != nullptr && doc->GetPlayback() != nullptr);
  }, ID_MOTION_MANAGER);
  // OK or the close box: the dialog has hidden itself; it lets go of the
  // buffer until the command shows it again.
  Bind(EVT_KIT_DIALOG_DONE, [this](wxCommandEvent& event) {
    if (event.GetEventObject() != m_pMotionManager) {
      event.Skip();
      return;
    }
    m_pMotionManager->Detach();
    if (CSportDoc* doc = GetActiveSportDocument()) doc->UpdateAllViews();
  });
  // A frame asked for (by the dialog or a slider) is shown by the kit's
  // handler, which runs after this one; the dialog then takes the buffer's
  // current frame, which may differ from the one asked for.
  Bind(EVT_KIT_FRAME_PICKED, [this](wxCommandEvent& event) {
    event.Skip();
    QueueOnMotionManager(EVT_KIT_FRAME_PICKED, event.GetInt());
  });
  // A range the dialog set in the buffer by a typed frame: the play bar
  // shows it (a spin's range comes with the pause it sends).
  Bind(EVT_KIT_SET_PLAY_RANGE, [this](wxCommandEvent& event) {
    if (event.GetEventObject() == m_pMotionManager) SyncPlayBarRange();
  });
}

void CMainFrame::OnMotionManager() {
  if (m_pMotionManager == nullptr || m_pMotionManager->IsShown()) return;
  CSportDoc* doc = GetActiveSportDocument();
  if (doc == nullptr || doc->GetPlayback() == nullptr) return;
  m_pMotionManager->Attach(doc->GetPlayback(), doc->GetPlayMode());
  // Placed as the other tool windows are: clear of the player in the
  // active view and of the bars.
  m_pMotionManager->GetPlace().SetSettings(
      GetSettings(),
      [this]() -> wxWindow* {
        CKitSceneView* view = FindActiveSceneView();
        return view != nullptr ? view->GetCanvas() : nullptr;
      },
      [this]() {
        CKitSceneView* view = FindActiveSceneView();
        return view != nullptr ? view->CalcFigureScreenRect() : wxRect();
      },
      [this]() { return CalcViewsScreenRect(); });
  m_pMotionManager->Open();
}

void CMainFrame::CloseMotionManager(bool keep) {
  if (keep || m_pMotionManager == nullptr) return;
  m_pMotionManager->Hide();
  m_pMotionManager->Detach();
}

void CMainFrame::ReleasePlayback(const CPlaybackBuffer* buffer) {
  if (m_pMotionManager != nullptr && buffer != nullptr) m_pMotionManager->Detach(buffer);
}

void CMainFrame::AttachMotionManager() {
  if (m_pMotionManager == nullptr || !m_pMotionManager->IsShown()) return;
  CSportDoc* doc = GetActiveSportDocument();
  if (doc == nullptr || doc->GetPlayback() == nullptr) return;
  m_pMotionManager->Attach(doc->GetPlayback(), doc->GetPlayMode());
  m_pMotionManager->RefreshState(false);
}

void CMainFrame::QueueOnMotionManager(wxEventType type, int value, long extra) {
  if (m_pMotionManager == nullptr || !m_pMotionManager->IsShown()) return;
  auto* event = new wxCommandEvent(type);
  event->SetInt(value);
  event->SetExtraLong(extra);
  event->SetEventObject(this);
  m_pMotionManager->GetEventHandler()->QueueEvent(event);
}

void CMainFrame::SyncPlayBarRange() {
  CSportDoc* doc = GetActiveSportDocument();
  const CPlaybackBuffer* buffer = doc != nullptr ? doc->GetPlayback() : nullptr;
  if (buffer != nullptr) GetPlayBar()->SetPlayRange(buffer->GetStartFrame(), buffer->GetEndFrame());
}

void CMainFrame::RelayPlayRange() {
  CSportDoc* doc = GetActiveSportDocument();
  const CPlaybackBuffer* buffer = doc != nullptr ? doc->GetPlayback() : nullptr;
  if (buffer == nullptr || m_pMotionManager == nullptr || m_pMotionManager->GetBuffer() != buffer) return;
  QueueOnMotionManager(EVT_KIT_SET_PLAY_RANGE, buffer->GetStartFrame(), buffer->GetEndFrame());
}

void CMainFrame::NotifyPlayCommand(int command) {
  CKitMainFrame::NotifyPlayCommand(command);
  // A range changed elsewhere (the Motion Manager's spins) reaches the play
  // bar with the pause they send.
  SyncPlayBarRange();
  QueueOnMotionManager(EVT_KIT_SET_PLAY_COMMAND, command);
}

void CMainFrame::NotifyFrame(int frame) {
  CKitMainFrame::NotifyFrame(frame);
  SyncPlayBarRange();
  QueueOnMotionManager(EVT_KIT_SET_FRAME, frame);
}

void CMainFrame::NotifyBars(int message, int value) {
  // The play command and the frame come through the two above.
  CKitMainFrame::NotifyBars(message, value);
  if (message == kBarPlayRange) {
    RelayPlayRange();
  } else if (message == kBarContinuous) {
    QueueOnMotionManager(EVT_KIT_CONTINUOUS_CHANGED, value);
  }
}
