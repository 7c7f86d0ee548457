// CTeevoView's standard camera placements used by the camera reset and the putter view.
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/api/gr.h"
#include "platform/gl_view_canvas.h"

namespace {

constexpr int kFaceOnRightHanded = 2;
constexpr int kFaceOnLeftHanded = 5;
constexpr int kOverhead = 1;
constexpr float kPutterRoll = 180.0f;
constexpr float kPutterZoom = -1.2f;

}  // namespace

// Does nothing until the view has a camera and the document its core. The main window hears of the
// new zoom even when redraw is false; the caller then sees to the repaint.
void CTeevoView::FaceOnView(bool redraw) {
  CTeevoDoc* doc = GetGolfDocument();
  if (GetCamera() == nullptr || doc == nullptr || doc->GetCore() == nullptr) return;
  SWING_DOCUMENT* core = doc->GetCore();
  GrSetStandardView(core->GetScene(), GetCamera(), core->m_bRightHanded ? kFaceOnRightHanded : kFaceOnLeftHanded);
  TellZoomChanged();
  if (redraw && GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}

void CTeevoView::PutterViewCamera() {
  CTeevoDoc* doc = GetGolfDocument();
  if (GetCamera() == nullptr || doc == nullptr || doc->GetCore() == nullptr) return;
  SWING_DOCUMENT* core = doc->GetCore();
  // The standard view comes first because the roll and the zoom are applied to the camera it
  // leaves.
  GrSetStandardView(core->GetScene(), GetCamera(), kOverhead);
  // A right-handed golfer's view is turned by 180 degrees; a left-handed one keeps the overhead
  // view as it is.
  if (core->m_bRightHanded) GrRollCamera(core->GetScene(), GetCamera(), kPutterRoll);
  GrZoomCamera(core->GetScene(), GetCamera(), kPutterZoom);
  TellZoomChanged();
  if (GetCanvas() != nullptr) GetCanvas()->Refresh(false);
}
