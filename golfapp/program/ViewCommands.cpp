// CTeevoView::BindCommands: the golf view's own commands and their update handlers.
#include "golfapp/SwingOverlays.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"

namespace {

constexpr int kFaceOn = 32822;
constexpr int kDownTheLine = 32814;
constexpr int kFromTheTarget = 32823;
constexpr int kOverhead = 32824;
constexpr int kShaftSetUpLine = 32848;
constexpr int kTargetLine = 32842;

}  // namespace

// Called once from OnCreate. The handlers capture the view and are bound to the view itself, so
// they go when it goes.
void CTeevoView::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { FaceOnView(true); }, kFaceOn);
  // Standard views.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { StandardView(3, -90.0f); }, kDownTheLine);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { StandardView(0, 90.0f); }, kFromTheTarget);
  // Handedness is read when the command runs, not when it is bound. The roll is 180 for
  // right-handed and 0 for left-handed, as in PutterViewCamera.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { StandardView(1, IsRightHanded() ? 180.0f : 0.0f); }, kOverhead);
  // Greyed while the putter view is on.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCustomization(); }, ID_CUSTOMIZATION);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!IsPutterViewOn()); }, ID_CUSTOMIZATION);
  // The two analysis lines shown from the view.
  for (const auto& [id, overlay] : {std::pair(kShaftSetUpLine, kOverlayShaftSetUpLine),
                                    std::pair(kTargetLine, kOverlayTargetLine)}) {
    // The overlay is copied into the handler because the loop variable is gone by the time the
    // command runs. The line belongs to the document, so after a toggle all its views are redrawn,
    // not just this one.
    Bind(wxEVT_MENU, [this, overlay = overlay](wxCommandEvent&) {
      CTeevoDoc* doc = GetGolfDocument();
      if (doc == nullptr || doc->GetCore() == nullptr || GetScene() == nullptr) return;
      doc->GetCore()->GetOverlays().Toggle(overlay);
      doc->UpdateAllViews();
    }, id);
    // The check mark is read from the overlays each time, so it also follows a toggle made in
    // another view; without a core it is off.
    Bind(wxEVT_UPDATE_UI, [this, overlay = overlay](wxUpdateUIEvent& e) {
      CTeevoDoc* doc = GetGolfDocument();
      e.Check(doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->GetOverlays().IsShown(overlay));
    }, id);
  }
}
