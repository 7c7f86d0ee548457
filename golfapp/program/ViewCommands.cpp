// CTeevoView::BindCommands: the view's command and update handlers.
#include "appkit/Dib.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"

namespace {

constexpr int kFaceOn = 32822;

}  // namespace

bool CTeevoView::IsPutterViewOn() const {
  CTeevoDoc* doc = GetGolfDocument();
  return doc != nullptr && doc->GetCore() != nullptr && doc->GetCore()->GetOverlays().IsPutterView();
}

void CTeevoView::BindCommands() {
  BindInteraction();
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { FaceOnView(true); }, kFaceOn);
  // Greyed while the putter view is on.
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCustomization(); }, ID_CUSTOMIZATION);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(!IsPutterViewOn()); }, ID_CUSTOMIZATION);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveImage(); }, ID_SAVE_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopyImage(); }, ID_COPY_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintImage(true); }, ID_PRINT_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrintPreview(); }, ID_PRINT_PREVIEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetDocument() != nullptr); }, ID_COPY_IMAGE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_bPrintPreview); }, ID_PRINT_PREVIEW);
}
