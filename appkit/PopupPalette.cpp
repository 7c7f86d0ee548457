// CPopupPalette: a borderless modal palette of image buttons dropping down under a toolbar button.
#include "appkit/PopupPalette.h"

#include "appkit/ImageListButtonStrip.h"
#include "appkit/KitEvents.h"
#include "platform/message_seam.h"

CPopupPalette::CPopupPalette(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxSTAY_ON_TOP),
      m_strip(new CImageListButtonStrip) {
  Bind(wxEVT_INIT_DIALOG, &CPopupPalette::OnInitDialog, this);
  Bind(EVT_KIT_STRIP_RELEASED, &CPopupPalette::OnStripReleased, this, kStripId);
}

CPopupPalette::~CPopupPalette() {
  // A strip whose window was never made is no child of ours: delete it here.
  if (!m_strip->GetParent()) delete m_strip;
}

void CPopupPalette::SetButtons(int count, const STRIP_BUTTON* entries) {
  m_strip->SetButtons(count, entries);
}

bool CPopupPalette::SetBitmap(int id) { return m_strip->SetBitmap(id); }

void CPopupPalette::SetVertical(bool vertical) {
  m_bVertical = vertical ? 1 : 0;
  m_strip->SetVertical(vertical);
}

void CPopupPalette::SetPlacement(int x, int y, int width, int height) {
  m_placement = wxRect(x, y, width, height);
}

int CPopupPalette::DoModal() { return MessageSeam::RunModal(*this, "CPopupPalette", wxString()); }

void CPopupPalette::OnInitDialog(wxInitDialogEvent&) {
  const int w = m_strip->GetButtonWidth();
  const int h = m_strip->GetButtonHeight();
  const int n = m_strip->GetButtonCount();
  const wxSize size = m_bVertical ? wxSize(w, n * h) : wxSize(n * w, h);
  const wxPoint position = m_bVertical ? wxPoint(m_rcAnchor.GetLeft(), m_rcAnchor.GetBottom() + 1)
                                       : wxPoint(m_rcAnchor.GetRight() + 1, m_rcAnchor.GetTop());
  SetSize(position.x, position.y, size.x, size.y);
  if (!m_strip->GetParent()) {
    m_strip->Create(wxRect(wxPoint(0, 0), GetClientSize()), this, kStripId);
  }
  // The strip sees the release of the button pressed on the toolbar, wherever
  // it happens.
  if (!m_strip->HasCapture()) m_strip->CaptureMouse();
}

void CPopupPalette::OnStripReleased(wxCommandEvent&) {
  if (m_strip->HasCapture()) m_strip->ReleaseMouse();
  m_strip->Hide();
  if (IsModal()) EndModal(wxID_OK);
}
