// CSliderControl: what the frame slider and the zoom slider share: values, mouse dragging, redraw.
#include "appkit/SliderControl.h"

#include <wx/dcbuffer.h>

// Turns mouse input into values of a shared model and redraws from it, leaving the thumb test, the
// conversion from point to value, the drawing and the owner's notice to the derived slider. A
// press captures the mouse and starts a drag, moves pass through TrackTo, and the release commits
// the drag position.
bool CSliderControl::Create(const wxRect& rect, wxWindow* parent, int id) {
  if (!CreateControl(rect, parent, id)) return false;
  Bind(wxEVT_PAINT, &CSliderControl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CSliderControl::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CSliderControl::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CSliderControl::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSliderControl::OnCaptureLost, this);
  return true;
}

void CSliderControl::SetRange(int minimum, int maximum) {
  if (m_model.SetRange(minimum, maximum)) Redraw();
}

void CSliderControl::SetSelection(int start, int end) {
  if (m_model.SetSelection(start, end)) Redraw();
}

void CSliderControl::SetPos(int pos) {
  m_model.SetPos(pos);
  Redraw();
}

void CSliderControl::TrackTo(const wxPoint& point) {
  m_model.SetDragPos(CalcDragValue(point));
  NotifyDrag(m_model.GetDragPos());
}

void CSliderControl::Redraw() {
  // Without a window only the model changes, so values may be set before Create.
  if (GetHandle()) Refresh(false);
}

void CSliderControl::FillRect(wxDC& dc, const KIT_RECT& r, const wxColour& colour) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

// Right and bottom lie just past the rectangle: {0, 0, 10, 6} is edged on columns 0 and 9 and rows
// 0 and 5. DrawLine leaves out its end point, so the bottom line runs to left - 1 to cover column
// 0.
void CSliderControl::DrawEdge(wxDC& dc, const KIT_RECT& r, bool raised) {
  const wxColour topLeft = raised ? Highlight() : Shadow();
  const wxColour bottomRight = raised ? Shadow() : Highlight();
  dc.SetPen(wxPen(topLeft));
  dc.DrawLine(r.left, r.bottom - 1, r.left, r.top);
  dc.DrawLine(r.left, r.top, r.right - 1, r.top);
  dc.SetPen(wxPen(bottomRight));
  dc.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
  dc.DrawLine(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
}

void CSliderControl::DrawDotted(wxDC& dc, const KIT_RECT& r, const wxColour& colour) {
  dc.SetPen(wxPen(colour, 1, wxPENSTYLE_DOT));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CSliderControl::DrawThumb(wxDC& dc, const KIT_RECT& r) {
  FillRect(dc, r, Face());
  dc.SetPen(wxPen(DarkShadow()));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
  // One pixel further in, so that the edge does not paint over the dark ring.
  DrawEdge(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, true);
}

void CSliderControl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CSliderControl::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!IsOnlyLeft(event)) return;
  // With the capture, moves and the release arrive even when the pointer has left the slider.
  if (!HasCapture()) CaptureMouse();
  m_model.SetDragging(true);
  if (HitThumb(event.GetPosition())) {
    // A press on the thumb starts from the present position and sends no notice, so a mere press
    // does not move it.
    m_model.SetDragPos(m_model.GetPos());
  } else {
    TrackTo(event.GetPosition());
  }
  Redraw();
}

void CSliderControl::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (!m_model.IsDragging() || !event.LeftIsDown() || !IsOnlyLeft(event)) return;
  TrackTo(event.GetPosition());
  Redraw();
}

void CSliderControl::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  // A release whose press did not start a drag here must not change the position.
  if (!m_model.IsDragging()) return;
  if (HasCapture()) ReleaseMouse();
  m_model.SetDragging(false);
  // The release point counts too, even if no move came before it. The owner is told before SetPos
  // commits the value, and with dragging already off.
  TrackTo(event.GetPosition());
  m_model.SetPos(m_model.GetDragPos());
  Redraw();
}

void CSliderControl::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The drag is dropped without SetPos, so its position is not committed; the capture is already
  // gone and needs no release.
  m_model.SetDragging(false);
  Redraw();
}
