// CZoomSlider: the vertical zoom slider (the camera's field of view).
#include "appkit/ZoomSlider.h"

#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"

// Ties the slider's model to pixels for hit tests, dragging and drawing. Each call builds its
// geometry afresh from the current client size, so the three agree after a resize with nothing
// cached. CalcDragValue turns a mouse y into a value, and NotifyDrag hands a value to the active
// view.
CZoomSliderGeometry CZoomSlider::GetGeometry() const {
  const wxSize client = GetClientSize();
  return CZoomSliderGeometry(0, 0, client.x, client.y);
}

bool CZoomSlider::HitThumb(const wxPoint& point) const {
  return GetGeometry().HitThumb(m_model, point.x, point.y);
}

int CZoomSlider::CalcDragValue(const wxPoint& point) const {
  return GetGeometry().YToValue(m_model, point.y);
}

void CZoomSlider::NotifyDrag(int value) {
  wxEvtHandler* view = CKitTargets::GetActiveView();
  if (!view) return;
  wxCommandEvent event(EVT_KIT_FIELD_OF_VIEW, GetId());
  event.SetInt(value);
  event.SetExtraLong(value);
  event.SetEventObject(this);
  view->ProcessEvent(event);
}

void CZoomSlider::Draw(wxDC& dc) {
  const wxSize client = GetClientSize();
  const CZoomSliderGeometry g = GetGeometry();
  FillRect(dc, {0, 0, client.x, client.y}, Face());
  const KIT_RECT groove = g.GetGroove();
  FillRect(dc, groove, ScrollBar());
  const int posY = g.ValueToY(m_model, m_model.GetPos());
  // Painted over the groove from the thumb's position down to the bottom. The edge, the thumb and
  // the drag marker follow in that order, because later drawing covers earlier.
  FillRect(dc, {groove.left, posY, groove.right, groove.bottom}, wxColour(0, 0, 128));
  DrawEdge(dc, groove, false);
  const KIT_RECT thumb = g.GetThumb(m_model);
  DrawThumb(dc, thumb);
  if (m_model.IsDragging()) DrawDotted(dc, g.GetDragMarker(m_model), ButtonText());
}
