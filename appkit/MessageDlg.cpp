// CMessageDlg: what the Confirm, severity and hint dialogs share: text, icon, fixed-pitch font.
#include "appkit/MessageDlg.h"

#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "appkit/KitBitmaps.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"

CMessageDlg::CMessageDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kTemplateTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_font(MakeTextFont()) {
  // The layout waits for this event or for Show, because it calls pure virtual methods that the
  // derived class does not yet provide while this constructor runs.
  Bind(wxEVT_INIT_DIALOG, &CMessageDlg::OnInitDialog, this);
}

wxFont CMessageDlg::MakeTextFont() {
  return wxFont(wxFontInfo(wxSize(9, 15)).Family(wxFONTFAMILY_MODERN).FaceName("Courier New"));
}

void CMessageDlg::SetMessage(const wxString& text) { m_strText = FileNames::Readable(text); }

int CMessageDlg::DoModal() { return MessageSeam::RunModal(*this, GetKind(), m_strText); }

wxRect CMessageDlg::ToClient(const KIT_RECT& r, const wxPoint& origin) {
  return wxRect(r.left - origin.x, r.top - origin.y, r.Width(), r.Height());
}

bool CMessageDlg::Show(bool show) {
  if (show) LayOut();
  return wxDialog::Show(show);
}

void CMessageDlg::OnInitDialog(wxInitDialogEvent& event) {
  event.Skip();
  LayOut();
}

// Runs once, from Show or the init event, whichever comes first. The text and icon id must be set
// before that: a later SetMessage changes what GetText answers but not the controls.
void CMessageDlg::LayOut() {
  if (m_bLaidOut) return;
  m_bLaidOut = true;
  const wxRect screen = wxDisplay(this).GetGeometry();
  // A line too long to read at once (a long path) is broken.
  const wxString shown = CMessageDlgLayout::WrapText(m_strText, screen.width);
  // The broken text is measured, not the original, so the lines added by wrapping count in the
  // height.
  const MESSAGE_DLG_GEOMETRY g = CalcGeometry(CMessageDlgLayout::MeasureText(shown), screen.width, screen.height);
  const wxPoint origin(g.window.left, g.window.top);
  SetClientSize(g.window.Width(), g.window.Height());
  // The geometry is calculated as if the screen began at 0,0. On a display starting at x = 1920, a
  // window.left of 810 becomes 2730.
  Move(screen.x + g.window.left, screen.y + g.window.top);

  // The origin leaves out the display's offset, as the control rectangles do: a button at 850 in a
  // window at 810 gets client x 40.
  CreateButtons(g, origin);
  m_text = new wxStaticText(this, wxID_STATIC, shown, ToClient(g.text, origin).GetPosition(),
                            ToClient(g.text, origin).GetSize(), wxST_NO_AUTORESIZE);
  m_text->SetFont(m_font);
  // A bitmap that cannot be loaded leaves the picture empty.
  m_icon = m_nIconId ? CKitBitmaps::LoadMapped(m_nIconId) : wxBitmap();
  const wxRect iconRect = ToClient(g.icon, origin);
  m_picture = new wxStaticBitmap(this, wxID_STATIC, m_icon.IsOk() ? m_icon : wxBitmap(),
                                 iconRect.GetPosition(), iconRect.GetSize(), wxALIGN_CENTRE);
  SetTitle(GetDialogTitle());
}
