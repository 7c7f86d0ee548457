// CInfoDlg: the Info Window that shows the capture's subject, the program's own detail and the date, and edits its notes.
#include "appkit/InfoDlg.h"

#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_seam.h"

// Shows texts fetched through reader callbacks and lets the user edit the notes. SetBodyModel and
// SetDetailRow only store the readers; DoModal calls them, fills the controls and runs the dialog,
// so both belong before it. The readers capture the model's bare pointer, so the model must
// outlive their use. The m_str members hold the results for the caller after the dialog closes.
CInfoDlg::CInfoDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Info Window") {
  SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_MODERN).FaceName("Courier New")));
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  grid->AddGrowableRow(3);
  // The grid fills its two columns in order of adding, so each label must be followed at once by
  // its value control.
  auto label = [this, grid](const char* text) {
    auto* l = new wxStaticText(this, wxID_STATIC, text);
    grid->Add(l, 0, wxALIGN_RIGHT | wxALIGN_TOP);
    return l;
  };
  label("Name:");
  m_name = new wxStaticText(this, kNameId, wxString());
  grid->Add(m_name, 1, wxEXPAND);
  m_detailLabel = label("");
  m_detail = new wxStaticText(this, kDetailId, wxString());
  grid->Add(m_detail, 1, wxEXPAND);
  label("Date:");
  m_date = new wxStaticText(this, kDateId, wxString());
  grid->Add(m_date, 1, wxEXPAND);
  label("Notes:");
  m_notes = new wxTextCtrl(this, kNotesId, wxString(), wxDefaultPosition, wxSize(360, 120),
                           wxTE_MULTILINE | wxVSCROLL);
  grid->Add(m_notes, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, kOkId, "&OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 10);
  // Hidden before the fit, so the first size leaves no room for the detail row; SetDetailRow shows
  // it and fits again.
  m_detailLabel->Hide();
  m_detail->Hide();
  SetSizerAndFit(top);
  SetAffirmativeId(kOkId);
  Bind(wxEVT_BUTTON, &CInfoDlg::OnOk, this, kOkId);
}

void CInfoDlg::SetDetailRow(const wxString& label, std::function<bool(char*, int)> read) {
  m_readDetail = std::move(read);
  m_detailLabel->SetLabel(label);
  m_detailLabel->Show();
  m_detail->Show();
  GetSizer()->Fit(this);
}

wxString CInfoDlg::FromModelText(const char* text) {
  wxString s = wxString::FromUTF8(text);
  // FromUTF8 returns an empty string for invalid input, so empty output from non-empty text means
  // another encoding: a lone byte E9 is read as Latin-1 "é".
  if (s.empty() && text && *text) s = wxString(text, wxConvISO8859_1);
  return s;
}

// Everything is cleared first, so a reader that is unset or fails leaves its text empty instead of
// showing that of an earlier run.
void CInfoDlg::ReadFromModel() {
  m_strName.clear();
  m_strDetail.clear();
  m_strDate.clear();
  m_strNotes.clear();
  // Names are read into zeroed buffers one longer than the size handed
  // over, so a name that fills its field still ends.
  char buffer[kNameSize + 1] = {};
  if (m_readName && m_readName(buffer, kNameSize)) m_strName = FromModelText(buffer);
  char detail[kNameSize + 1] = {};
  if (m_readDetail && m_readDetail(detail, kNameSize)) m_strDetail = FromModelText(detail);
  int date[5] = {};
  if (m_readDate && m_readDate(date)) {
    // Numbers 7, 3, 15 in elements 0 to 2 give "3/15/7", without zero padding.
    m_strDate = wxString::Format("%d/%d/%d", date[1], date[2], date[0]);
  }
  int length = 0;
  if (m_readCommentLength && m_readCommentLength(&length) && length > 0 && m_readComment) {
    // A length of 10 allocates 12 zeroed bytes and offers the reader 11, so the last byte stays
    // zero and ends the text.
    std::vector<char> notes(static_cast<std::size_t>(length) + 2, '\0');
    if (m_readComment(notes.data(), length + 1)) m_strNotes = FromModelText(notes.data());
  }
}

int CInfoDlg::DoModal() {
  ReadFromModel();
  m_name->SetLabel(m_strName);
  m_detail->SetLabel(m_strDetail);
  m_date->SetLabel(m_strDate);
  m_notes->ChangeValue(m_strNotes);
  const int result = MessageSeam::RunModal(*this, "CInfoDlg", m_strNotes);
  // An answer given through the seam takes the notes as the box holds them,
  // under the same limit as OK.
  if (result == wxID_OK && m_notes->GetValue().length() <= static_cast<size_t>(kMaxNotes)) {
    m_strNotes = m_notes->GetValue();
  }
  return result;
}

// The event is not skipped, so wxDialog's own button handling does not close the window: 250
// characters pass, 251 bring the message and return to the notes with the text intact.
void CInfoDlg::OnOk(wxCommandEvent&) {
  const wxString notes = m_notes->GetValue();
  if (notes.length() > static_cast<size_t>(kMaxNotes)) {
    MessageSeam::ShowMessageBox(wxString::Format("Enter no more than %d characters.", kMaxNotes),
                                GetTitle(), wxOK | wxICON_EXCLAMATION, this);
    m_notes->SetFocus();
    return;
  }
  m_strNotes = notes;
  EndModal(wxID_OK);
}
