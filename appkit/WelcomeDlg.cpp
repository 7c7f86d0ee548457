// CWelcomeDlg: the Welcome dialog shown at start-up and by File Open, from the program's table.
#include "appkit/WelcomeDlg.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "appkit/KitBitmaps.h"
#include "platform/message_seam.h"

CWelcomeDlg::CWelcomeDlg(wxWindow* parent, const KIT_WELCOME_TABLE& table, bool startup)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(table.title)), m_bStartup(startup) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(table.group));
  wxWindow* area = box->GetStaticBox();
  box->Add(new wxStaticText(area, wxID_STATIC, wxString::FromUTF8(table.documentsLine)), 0, wxALL, 6);
  auto* choices = new wxFlexGridSizer(2, 8, 12);
  auto* disk = new wxBitmapButton(area, kDiskChoiceId, CKitBitmaps::Load(table.diskPicture));
  choices->Add(disk, 0, wxALIGN_CENTRE_VERTICAL);
  choices->Add(new wxStaticText(area, wxID_STATIC, wxString::FromUTF8(table.diskCaption)), 0,
               wxALIGN_CENTRE_VERTICAL);
  auto* model = new wxBitmapButton(area, kModelChoiceId, CKitBitmaps::Load(table.modelPicture));
  choices->Add(model, 0, wxALIGN_CENTRE_VERTICAL);
  choices->Add(new wxStaticText(area, wxID_STATIC, wxString::FromUTF8(table.modelCaption)), 0,
               wxALIGN_CENTRE_VERTICAL);
  box->Add(choices, 0, wxALL, 6);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, wxID_STATIC, "Powered by"), 0, wxALIGN_CENTRE_VERTICAL);
  bottom->Add(new wxStaticBitmap(this, wxID_STATIC, CKitBitmaps::LoadMapped(table.logo)), 0,
              wxLEFT | wxALIGN_CENTRE_VERTICAL, 6);
  bottom->AddStretchSpacer();
  m_close = new wxButton(this, wxID_CANCEL, "Close");
  m_exit = new wxButton(this, kExitId, "Exit Application");
  bottom->Add(m_close, 0, wxALIGN_CENTRE_VERTICAL);
  bottom->Add(m_exit, 0, wxALIGN_CENTRE_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(box, 1, wxEXPAND | wxALL, 10);
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);
  SetStartup(startup);
  // The client area fits the choices: the window manager's frame comes
  // around it (a fitted outer size would lose the frame's height inside).
  top->SetSizeHints(this);
  CentreOnParent();
  // On screen the window manager's frame may take more room than was
  // foreseen, and at start-up the main window may still be taking its size:
  // once shown, the client area grows back to the choices' size and the
  // dialog centres again.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) CallAfter([this] { Refit(); });
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (IsShown() && m_nRefits < 3) CallAfter([this] { Refit(); });
  });
  // The main window the window manager maximises after the dialog came up:
  // the dialog centres on it again.
  if (wxWindow* parent = GetParent()) parent->Bind(wxEVT_SIZE, &CWelcomeDlg::OnParentSize, this);

  disk->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(1); });
  model->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(2); });
  m_exit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(3); });
  Bind(wxEVT_CHAR_HOOK, &CWelcomeDlg::OnCharHook, this);
}

CWelcomeDlg::~CWelcomeDlg() {
  if (wxWindow* parent = GetParent()) parent->Unbind(wxEVT_SIZE, &CWelcomeDlg::OnParentSize, this);
}

void CWelcomeDlg::OnParentSize(wxSizeEvent& event) {
  event.Skip();
  if (IsShown()) CallAfter([this] { CentreOnParent(); });
}

void CWelcomeDlg::SetStartup(bool startup) {
  m_bStartup = startup;
  m_exit->Show(startup);
  m_close->Show(!startup);
  Layout();
}

void CWelcomeDlg::Refit() {
  const wxSize need = GetSizer()->GetMinSize();
  const wxSize have = GetClientSize();
  if (have.x < need.x || have.y < need.y) {
    ++m_nRefits;
    SetClientSize(wxSize(std::max(have.x, need.x), std::max(have.y, need.y)));
  }
  CentreOnParent();
}

int CWelcomeDlg::DoModal() { return MessageSeam::RunModal(*this, "CWelcomeDlg", GetTitle()); }

void CWelcomeDlg::Choose(int choice) {
  m_nChoice = choice;
  EndModal(wxID_OK);
}

void CWelcomeDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
    EndModal(wxID_OK);
    return;
  }
  event.Skip();
}
