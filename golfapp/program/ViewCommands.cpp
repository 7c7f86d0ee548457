// CTeevoView::BindCommands: the view's command and update handlers.
#include "appkit/Dib.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoView.h"

void CTeevoView::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCustomization(); }, ID_CUSTOMIZATION);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSaveImage(); }, ID_SAVE_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopyImage(); }, ID_COPY_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { PrintImage(true); }, ID_PRINT_IMAGE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnPrintPreview(); }, ID_PRINT_PREVIEW);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(GetDocument() != nullptr); }, ID_COPY_IMAGE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(m_bPrintPreview); }, ID_PRINT_PREVIEW);
}
