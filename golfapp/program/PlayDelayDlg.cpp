// CPlayDelayDlg: the Play Delay dialog that edits how long each shown frame waits.
#include "golfapp/program/PlayDelayDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_seam.h"

CPlayDelayDlg::CPlayDelayDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Play Delay") {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_STATIC, "Delay"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_edit = new wxTextCtrl(this, kDelayId, "0", wxDefaultPosition, wxSize(80, -1));
  row->Add(m_edit, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &CPlayDelayDlg::OnOk, this, wxID_OK);
}

void CPlayDelayDlg::SetDelay(int delay) {
  m_nDelay = delay;
  m_edit->ChangeValue(wxString::Format("%d", delay));
}

bool CPlayDelayDlg::ParseDelay(const wxString& text, int* delay) {
  const wxString trimmed = wxString(text).Trim(true).Trim(false);
  long value = 0;
  if (trimmed.empty() || !trimmed.ToLong(&value) || value < kMinDelay || value > kMaxDelay) return false;
  *delay = int(value);
  return true;
}

bool CPlayDelayDlg::Accept() {
  int delay = 0;
  if (!ParseDelay(m_edit->GetValue(), &delay)) {
    MessageSeam::ShowMessageBox(kOutOfRange, GetTitle(), wxOK | wxICON_EXCLAMATION, this);
    m_edit->SetFocus();
    m_edit->SelectAll();
    return false;
  }
  m_nDelay = delay;
  return true;
}

void CPlayDelayDlg::OnOk(wxCommandEvent&) {
  if (Accept()) EndModal(wxID_OK);
}

int CPlayDelayDlg::DoModal() {
  for (;;) {
    const int result = MessageSeam::RunModal(*this, "CPlayDelayDlg", m_edit->GetValue());
    if (result != wxID_OK) return result;
    // A real OK has been checked by OnOk already; an answer given through
    // the seam is checked here, and a refused one opens the dialog again.
    if (Accept()) return wxID_OK;
  }
}
