// CKitAboutDlg: a program's About box: its icon beside its name and version, and an OK button.
#include "appkit/KitAboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "appkit/KitBitmaps.h"
#include "platform/message_seam.h"

CKitAboutDlg::CKitAboutDlg(wxWindow* parent, const wxString& caption, const char* text, int iconId,
                           const wxImage& icon)
    : wxDialog(parent, wxID_ANY, caption), m_text(text) {
  if (!CKitBitmaps::Load(iconId).IsOk()) CKitBitmaps::Register(iconId, icon);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, iconId, CKitBitmaps::Load(iconId)), 0, wxALL, 10);
  row->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
  top->Add(row, 0, wxALL, 4);
  top->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_CENTRE | wxALL, 8);
  top->SetMinSize(wxSize(CalcTitleWidth(caption), -1));
  SetSizerAndFit(top);
  SetAffirmativeId(wxID_OK);
  CentreOnParent();
}

int CKitAboutDlg::CalcTitleWidth(const wxString& caption) const {
  // Title bars write in a bold face about the size of the dialog's; beside
  // the title stand the window menu and up to three buttons.
  constexpr int kTitleBarButtons = 4 * 26;
  return GetTextExtent(caption).x * 5 / 4 + kTitleBarButtons;
}

int CKitAboutDlg::DoModal() { return MessageSeam::RunModal(*this, "CAboutDlg", m_text); }
