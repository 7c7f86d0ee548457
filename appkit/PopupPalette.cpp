// CPopupPalette: a borderless modal palette of image buttons dropping down under a toolbar button.
#include "appkit/PopupPalette.h"

#include <wx/display.h>

#include "appkit/ImageListButtonStrip.h"
#include "appkit/KitEvents.h"
#include "platform/message_seam.h"

POPUP_SIDE CalcPopupSide(const wxRect& bar_S, const wxRect& screen_S) {
  if (bar_S.width > bar_S.height) return bar_S.y - screen_S.y < screen_S.height / 2 ? kPopupBelow : kPopupAbove;
  return bar_S.x - screen_S.x < screen_S.width / 2 ? kPopupRight : kPopupLeft;
}

wxRect CalcPopupRect(POPUP_SIDE side, const wxRect& button_S, const wxSize& buttonSize, int count) {
  const bool column = side == kPopupBelow || side == kPopupAbove;
  const wxSize size = column ? wxSize(buttonSize.x, count * buttonSize.y) : wxSize(count * buttonSize.x, buttonSize.y);
  const int left = button_S.x;
  const int top = button_S.y;
  const int right = button_S.x + button_S.width;  // past the button
  const int bottom = button_S.y + button_S.height;
  switch (side) {
    case kPopupBelow: return wxRect(wxPoint(left - 1, bottom - 2), size);
    case kPopupAbove: return wxRect(wxPoint(left - 1, top - size.y + 2), size);
    case kPopupRight: return wxRect(wxPoint(right - 1, top), size);
    case kPopupLeft: return wxRect(wxPoint(left - size.x + 1, top), size);
  }
  return wxRect(wxPoint(right - 1, top), size);
}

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

void CPopupPalette::SetVertical(bool vertical) { SetSide(vertical ? kPopupBelow : kPopupRight); }

void CPopupPalette::SetSide(POPUP_SIDE side) {
  m_nSide = side;
  m_bVertical = side == kPopupBelow || side == kPopupAbove ? 1 : 0;
  m_strip->SetVertical(m_bVertical != 0);
}

void CPopupPalette::PlaceBeside(const wxRect& bar_S, const wxRect& button_S) {
  const int display = wxDisplay::GetFromPoint(wxPoint(bar_S.x + bar_S.width / 2, bar_S.y + bar_S.height / 2));
  const wxRect screen_S = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetGeometry();
  SetSide(CalcPopupSide(bar_S, screen_S));
  m_rcAnchor = button_S;
}

int CPopupPalette::DoModal() { return MessageSeam::RunModal(*this, "CPopupPalette", wxString()); }

void CPopupPalette::OnInitDialog(wxInitDialogEvent&) {
  const int w = m_strip->GetButtonWidth();
  const int h = m_strip->GetButtonHeight();
  const int n = m_strip->GetButtonCount();
  SetSize(CalcPopupRect(m_nSide, m_rcAnchor, wxSize(w, h), n));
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
