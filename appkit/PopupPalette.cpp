// CPopupPalette: a borderless modal palette of image buttons dropping down under a toolbar button.
#include "appkit/PopupPalette.h"

#include <wx/display.h>
#include <wx/utils.h>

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
#ifdef __WXGTK__
  // Shown at once. wx otherwise holds the first show back until the window
  // manager has told the size of the frame it would put around the window,
  // and keeps the whole size by shrinking the inside by that frame: xfwm4
  // and IceWM tell their frame also for a borderless window, which they then
  // do not frame, and the buttons would be cut.
  m_deferShow = false;
#endif
  Bind(wxEVT_INIT_DIALOG, &CPopupPalette::OnInitDialog, this);
  Bind(EVT_KIT_STRIP_RELEASED, &CPopupPalette::OnStripReleased, this, kStripId);
  m_grabTimer.Bind(wxEVT_TIMER, &CPopupPalette::OnGrabTimer, this);
}

CPopupPalette::~CPopupPalette() {
  m_grabTimer.Stop();
  if (m_strip->GetParent()) PointerGrab::Release(*m_strip);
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

bool CPopupPalette::HasPointer() const { return m_strip->GetParent() != nullptr && m_strip->HasCapture(); }

bool CPopupPalette::Show(bool show) {
  // At its place and size before it is first mapped, so that it never
  // shows at a size of its own first.
  if (show) Place();
  return wxDialog::Show(show);
}

void CPopupPalette::Place() {
  const int w = m_strip->GetButtonWidth();
  const int h = m_strip->GetButtonHeight();
  const int n = m_strip->GetButtonCount();
  // The buttons' size is the inside's: wx takes the frame it believes the
  // window has (learnt from other windows) off a whole-window size, so the
  // whole window asked for is the inside and that frame.
  const wxRect place = CalcPopupRect(m_nSide, m_rcAnchor, wxSize(w, h), n);
  const wxSize frame(m_decorSize.left + m_decorSize.right, m_decorSize.top + m_decorSize.bottom);
  SetSize(wxRect(place.GetPosition(), place.GetSize() + frame));
}

void CPopupPalette::OnInitDialog(wxInitDialogEvent&) {
  Place();
  if (!m_strip->GetParent()) {
    m_strip->Create(wxRect(wxPoint(0, 0), GetClientSize()), this, kStripId);
    // The keys go to the strip, which has the focus.
    m_strip->Bind(wxEVT_KEY_DOWN, &CPopupPalette::OnKeyDown, this);
  }
  m_strip->SetFocus();
  // The window just made is not on screen yet, and only a window on screen
  // can take the pointer: the timer asks from the modal loop on.
  m_grab = POINTER_GRAB::kNotOnScreen;
  m_bWasDown = wxGetMouseState().LeftIsDown();
  m_bHeldFromBar = m_bWasDown;
  m_grabTimer.Start(20);
}

void CPopupPalette::OnGrabTimer(wxTimerEvent&) {
  if (!IsModal()) return;
  if (!HasPointer()) m_grab = PointerGrab::Take(*m_strip);
  if (HasPointer()) {
    // From now on the strip sees the release itself.
    m_grab = POINTER_GRAB::kTaken;
    m_bHeldFromBar = false;
    m_bWasDown = wxGetMouseState().LeftIsDown();
    return;
  }
  FollowUnseenMouse();
}

void CPopupPalette::FollowUnseenMouse() {
  const wxMouseState mouse = wxGetMouseState();
  const bool down = mouse.LeftIsDown();
  const bool wasDown = m_bWasDown;
  m_bWasDown = down;
  if (m_grab == POINTER_GRAB::kNotOnScreen) {
    // Nothing shown to point at yet; a release now was a quick click.
    if (!down) m_bHeldFromBar = false;
    return;
  }
  const wxPoint at = m_strip->ScreenToClient(mouse.GetPosition());
  if (m_bHeldFromBar) {
    if (down) {
      m_strip->ShowPressedUnder(at);
      return;
    }
    // Released over a button: chosen. Elsewhere (a quick click on the
    // toolbar button): the palette waits for a click.
    m_bHeldFromBar = false;
    if (m_strip->HitTest(at) >= 0) {
      m_strip->ReleaseAt(at);
    } else {
      m_strip->ShowPressedUnder(wxPoint(-1, -1));
    }
    return;
  }
  // A press on the strip reaches it; a press anywhere else closes.
  if (down && !wasDown && !m_strip->GetClientRect().Contains(at)) Finish(wxID_CANCEL);
}

void CPopupPalette::Finish(int code) {
  m_grabTimer.Stop();
  PointerGrab::Release(*m_strip);
  m_strip->Hide();
  if (IsModal()) EndModal(code);
}

void CPopupPalette::OnStripReleased(wxCommandEvent&) { Finish(wxID_OK); }

void CPopupPalette::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_ESCAPE) {
    event.Skip();
    return;
  }
  Finish(wxID_CANCEL);
}
