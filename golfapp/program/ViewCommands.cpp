// CTeevoView::BindCommands: the view's command and update handlers.
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/TeevoView.h"

void CTeevoView::BindCommands() {
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCustomization(); }, ID_CUSTOMIZATION);
}
