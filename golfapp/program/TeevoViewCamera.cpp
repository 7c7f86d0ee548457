// CTeevoView's standard camera placements and sketch clearing used by the camera reset and the putter view.
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/api/dr.h"
#include "graphics/api/gr.h"
#include "platform/gl_view_canvas.h"

namespace {

constexpr int kFaceOnRightHanded = 2;
constexpr int kFaceOnLeftHanded = 5;
constexpr int kOverhead = 1;
constexpr float kPutterRoll = 180.0f;
constexpr float kPutterZoom = -1.2f;

// The zoom bar follows the active view's field of view.
void TellZoomChanged() {
  if (CMainFrame* frame = wxGetApp().GetMainFrame()) {
    wxQueueEvent(frame, new wxCommandEvent(wxEVT_MENU, ID_ZOOM_CHANGED));
  }
}

}  // namespace

void CTeevoView::FaceOnView(bool redraw) {
  CTeevoDoc* doc = GetGolfDocument();
  if (m_pCamera == nullptr || doc == nullptr || doc->GetCore() == nullptr) return;
  SWING_DOCUMENT* core = doc->GetCore();
  GrSetStandardView(core->GetScene(), m_pCamera, core->m_bRightHanded ? kFaceOnRightHanded : kFaceOnLeftHanded);
  TellZoomChanged();
  if (redraw && GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}

void CTeevoView::PutterViewCamera() {
  CTeevoDoc* doc = GetGolfDocument();
  if (m_pCamera == nullptr || doc == nullptr || doc->GetCore() == nullptr) return;
  SWING_DOCUMENT* core = doc->GetCore();
  GrSetStandardView(core->GetScene(), m_pCamera, kOverhead);
  if (core->m_bRightHanded) GrRollCamera(core->GetScene(), m_pCamera, kPutterRoll);
  GrZoomCamera(core->GetScene(), m_pCamera, kPutterZoom);
  TellZoomChanged();
  if (GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}

void CTeevoView::DeleteAllSketches(bool redraw) {
  if (m_pSketchScene == nullptr) return;
  DrClearScene2D(m_pSketchScene);
  if (redraw && GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}
