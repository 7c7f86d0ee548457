// CFrameSlider: the horizontal frame slider with its played range and drag marker.
#include "appkit/FrameSlider.h"

#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"

// Draws the slider and turns mouse points into frames, with all pixel arithmetic left to a
// CFrameSliderGeometry built afresh from the current client size. Hit testing, drag values and
// painting therefore share one mapping, and a resize needs no update here. NotifyDrag reports a
// picked value to the main window and leaves the model alone.
CFrameSliderGeometry CFrameSlider::GetGeometry() const {
  const wxSize client = GetClientSize();
  return CFrameSliderGeometry(0, 0, client.x, client.y);
}

bool CFrameSlider::HitThumb(const wxPoint& point) const {
  return GetGeometry().HitThumb(m_model, point.x, point.y);
}

int CFrameSlider::CalcDragValue(const wxPoint& point) const {
  return GetGeometry().XToValue(m_model, point.x);
}

void CFrameSlider::NotifyDrag(int value) {
  wxWindow* main = CKitTargets::GetMainWindow();
  // Without a main window the pick is dropped; otherwise QueueEvent takes ownership of the heap
  // event.
  if (!main) return;
  auto* event = new wxCommandEvent(EVT_KIT_FRAME_PICKED, GetId());
  event->SetInt(value);
  event->SetEventObject(this);
  main->GetEventHandler()->QueueEvent(event);
}

void CFrameSlider::Draw(wxDC& dc) {
  const wxSize client = GetClientSize();
  const CFrameSliderGeometry g = GetGeometry();
  FillRect(dc, {0, 0, client.x, client.y}, Face());
  const KIT_RECT track = g.GetTrack();
  FillRect(dc, track, ScrollBar());
  const int posX = g.ValueToX(m_model, m_model.GetPos());
  FillRect(dc, {track.left, track.top, posX, track.bottom}, wxColour(0, 0, 128));
  DrawEdge(dc, track, false);
  const KIT_RECT thumb = g.GetThumb(m_model);
  DrawThumb(dc, thumb);
  // The frame lies one pixel outside the selection: ends at 20 and 60 give 19 and 61.
  const int selLeft = g.ValueToX(m_model, m_model.GetSelStart()) - 1;
  const int selRight = g.ValueToX(m_model, m_model.GetSelEnd()) + 1;
  DrawDotted(dc, {selLeft, thumb.top - 1, selRight, thumb.bottom + 1}, ButtonText());
  if (m_model.IsDragging()) DrawDotted(dc, g.GetDragMarker(m_model), ButtonText());
}
