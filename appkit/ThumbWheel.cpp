// CThumbWheel: a horizontal or vertical thumb wheel that reports mouse movement while dragged.
#include "appkit/ThumbWheel.h"

#include <wx/dcbuffer.h>

#include "appkit/KitBitmaps.h"
#include "appkit/KitEvents.h"

// Shows a wheel and reports how far the mouse drags it. The mouse handlers feed coordinates along
// the wheel's axis to m_state, which yields the movement sent to the parent and the direction and
// bitmap offset that Draw reads. The capture taken on a press is given back on release, or here if
// the wheel is destroyed during a drag, since wx requires a window to give it up before it goes.
CThumbWheel::~CThumbWheel() {
  if (HasCapture()) ReleaseMouse();
}

bool CThumbWheel::Create(const wxRect& rect, wxWindow* parent, int id) {
  // Loaded before the window is made, so a missing bitmap leaves no window behind.
  if (!LoadBitmaps()) return false;
  if (!CreateControl(rect, parent, id)) return false;
  Bind(wxEVT_PAINT, &CThumbWheel::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CThumbWheel::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CThumbWheel::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CThumbWheel::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CThumbWheel::OnCaptureLost, this);
  return true;
}

bool CThumbWheel::LoadBitmaps() {
  m_vertical = CKitBitmaps::LoadMapped(229);
  m_horizontal = CKitBitmaps::LoadMapped(231);
  m_capRight = CKitBitmaps::LoadMapped(225);
  m_capBottom = CKitBitmaps::LoadMapped(227);
  m_capLeft = CKitBitmaps::LoadMapped(226);
  m_capTop = CKitBitmaps::LoadMapped(228);
  return m_vertical.IsOk() && m_horizontal.IsOk() && m_capRight.IsOk() && m_capBottom.IsOk() &&
         m_capLeft.IsOk() && m_capTop.IsOk();
}

void CThumbWheel::Redraw() {
  if (GetHandle()) Refresh(false);
}

void CThumbWheel::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(Face()));
  dc.Clear();
  const bool horizontal = m_state.GetOrientation() == 1;
  const wxBitmap& wheel = horizontal ? m_horizontal : m_vertical;
  // Until LoadBitmaps has succeeded there may be no wheel to draw; the background alone is
  // painted.
  if (!wheel.IsOk()) return;
  const int direction = m_state.GetDirection();
  wxMemoryDC source;
  source.SelectObjectAsSource(wheel);
  if (horizontal) {
    if (direction == CThumbWheelState::kNegative) dc.DrawBitmap(m_capLeft, 0, 0);
    // The first 8 pixels are left for the near cap. A 75-pixel frame then covers 8 to 82, which is
    // why the far cap starts at 83. The vertical branch does the same downward.
    dc.Blit(8, 0, m_state.GetImageWidth(), m_state.GetImageHeight(), &source,
            m_state.GetOffsetX(), m_state.GetOffsetY());
    if (direction == CThumbWheelState::kPositive) dc.DrawBitmap(m_capRight, 83, 0);
  } else {
    if (direction == CThumbWheelState::kNegative) dc.DrawBitmap(m_capTop, 0, 0);
    dc.Blit(0, 8, m_state.GetImageWidth(), m_state.GetImageHeight(), &source,
            m_state.GetOffsetX(), m_state.GetOffsetY());
    if (direction == CThumbWheelState::kPositive) dc.DrawBitmap(m_capBottom, 0, 83);
  }
}

int CThumbWheel::Along(const wxMouseEvent& event) const {
  // Only the coordinate along the wheel counts; movement across it is ignored.
  return m_state.GetOrientation() == 1 ? event.GetX() : event.GetY();
}

void CThumbWheel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CThumbWheel::OnLeftDown(wxMouseEvent& event) {
  if (!IsOnlyLeft(event)) return;
  m_state.Press(Along(event));
  Redraw();
  if (!HasCapture()) CaptureMouse();
}

void CThumbWheel::OnMotion(wxMouseEvent& event) {
  // A move counts only within a drag that began with a press on this wheel, and while the left
  // button alone is held.
  if (!m_state.IsDragging() || !event.LeftIsDown() || !IsOnlyLeft(event)) return;
  const int d = m_state.Move(Along(event));
  if (wxWindow* parent = GetParent()) {
    wxCommandEvent moved(EVT_KIT_WHEEL_MOVED, GetId());
    moved.SetInt(d);
    moved.SetEventObject(this);
    // ProcessEvent returns after the parent's handler has run, so the redraw below comes after the
    // owner's response.
    parent->GetEventHandler()->ProcessEvent(moved);
  }
  Redraw();
}

void CThumbWheel::OnLeftUp(wxMouseEvent&) {
  if (!m_state.IsDragging()) return;
  // The state is released first, so the repaint no longer shows a drag.
  m_state.Release();
  Refresh(true);
  if (HasCapture()) ReleaseMouse();
}

void CThumbWheel::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The system has already taken the capture away, so only the drag state is ended.
  m_state.Release();
  Redraw();
}
