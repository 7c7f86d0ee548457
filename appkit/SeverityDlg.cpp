// CSeverityDlg: a message titled and illustrated by its severity, with one OK button.
#include "appkit/SeverityDlg.h"

#include <wx/button.h>

// Turns a severity number into the title and icon of a message box with a single OK button.
// SetText hands text, icon and title to the base class and keeps the number, from which
// GetDialogTitle works out the title again; layout and button come from the two overrides.
CSeverityDlg::CSeverityDlg(wxWindow* parent) : CMessageDlg(parent) {}

void CSeverityDlg::SetText(const wxString& text, int severity) {
  SetMessage(text);
  m_nSeverity = severity;
  SetIconId(IconOf(severity));
  SetTitle(TitleOf(severity));
}

wxString CSeverityDlg::TitleOf(int severity) {
  switch (severity) {
    case 0:
      return "Warning";
    case 1:
      return "Info";
    case 2:
      return "Fatal Error";
    default:
      // Also the title before SetText is called, as the severity starts at -1.
      return kTemplateTitle;
  }
}

int CSeverityDlg::IconOf(int severity) {
  switch (severity) {
    case 0:
      return 181;
    case 1:
      return 184;
    case 2:
      return 182;
    default:
      return 0;
  }
}

MESSAGE_DLG_GEOMETRY CSeverityDlg::CalcGeometry(const TEXT_MEASURE& text, int screenWidth,
                                                int screenHeight) const {
  return CMessageDlgLayout::CalcSeverity(text, screenWidth, screenHeight);
}

void CSeverityDlg::CreateButtons(const MESSAGE_DLG_GEOMETRY& g, const wxPoint& origin) {
  const wxRect ok = ToClient(g.ok, origin);
  auto* okButton = new wxButton(this, wxID_OK, "OK", ok.GetPosition(), ok.GetSize());
  okButton->SetDefault();
}
