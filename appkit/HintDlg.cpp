// CHintDlg: a hint with OK and a check box that stops it from being shown again.
#include "appkit/HintDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>

CHintDlg::CHintDlg(wxWindow* parent) : CMessageDlg(parent) { SetIconId(184); }

void CHintDlg::OnDontDisplayAgain() { m_bDontDisplay = m_bDontDisplay != 1 ? 1 : 0; }

MESSAGE_DLG_GEOMETRY CHintDlg::CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                            int screenHeight) const {
  return CMessageDlgLayout::CalcHint(text, screenWidth, screenHeight);
}

void CHintDlg::CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) {
  const wxRect ok = ToClient(g.ok, origin);
  const wxRect check = ToClient(g.check, origin);
  auto* okButton = new wxButton(this, wxID_OK, "OK", ok.GetPosition(), ok.GetSize());
  okButton->SetFont(m_font);
  okButton->SetDefault();
  auto* box = new wxCheckBox(this, kCheckId, kCheckText);
  box->SetFont(m_font);
  // GTK's check box needs more than the 15 pixels of the layout: it keeps its
  // bottom edge and grows upward.
  const int height = std::max(check.height, box->GetBestSize().y);
  box->SetSize(check.x, check.GetBottom() + 1 - height, check.width, height);
  box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnDontDisplayAgain(); });
}
