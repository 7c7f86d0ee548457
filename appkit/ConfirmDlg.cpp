// CConfirmDlg: the confirmation message with OK and Cancel.
#include "appkit/ConfirmDlg.h"

#include <wx/button.h>

// Supplies what sets the confirmation apart from the base message dialog: its icon, its layout and
// its two buttons.
CConfirmDlg::CConfirmDlg(wxWindow* parent) : CMessageDlg(parent) { SetIconId(183); }

MESSAGE_DLG_GEOMETRY CConfirmDlg::CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                               int screenHeight) const {
  return CMessageDlgLayout::CalcConfirm(text, screenWidth, screenHeight);
}

void CConfirmDlg::CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) {
  const wxRect ok = ToClient(g.ok, origin);
  const wxRect cancel = ToClient(g.cancel, origin);
  auto* okButton = new wxButton(this, wxID_OK, "OK", ok.GetPosition(), ok.GetSize());
  // The dialog owns its child windows and deletes them, so the bare new needs no delete.
  new wxButton(this, wxID_CANCEL, "Cancel", cancel.GetPosition(), cancel.GetSize());
  // Enter then answers OK.
  okButton->SetDefault();
}
