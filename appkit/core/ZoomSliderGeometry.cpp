// CZoomSliderGeometry: where the zoom slider's values lie in its window.
#include "appkit/core/ZoomSliderGeometry.h"

// Maps slider values to pixels and back inside a rectangle fixed at construction, taking range,
// selection and positions from the model passed to each call. Drawing and hit testing share
// ThumbAt, so the thumb is hit exactly where GetThumb places it.
CZoomSliderGeometry::CZoomSliderGeometry(int clientLeft, int clientTop, int clientWidth,
                                         int clientHeight)
    : m_inner{clientLeft + kMarginLeft, clientTop + kMarginTop,
              clientLeft + clientWidth - kMarginRight, clientTop + clientHeight - kMarginBottom} {}

KIT_RECT CZoomSliderGeometry::GetGroove() const {
  const int width = m_inner.Width() / 3;
  const int left = m_inner.left + (m_inner.Width() - width) / 2;
  return {left, m_inner.top, left + width, m_inner.bottom};
}

int CZoomSliderGeometry::ValueToY(const CSliderModel& model, int value) const {
  return m_inner.top +
         CSliderModel::Scale(value - model.GetMin(), m_inner.bottom - m_inner.top,
                             model.GetMax() - model.GetMin());
}

int CZoomSliderGeometry::YToValue(const CSliderModel& model, int y) const {
  const int length = m_inner.bottom - m_inner.top;
  int d = y - m_inner.top;
  // A y outside the track counts as its nearer end, so a drag past the window gives an end value
  // before the selection clamp. A track of zero length yields the minimum.
  if (y < m_inner.top) d = 0;
  if (y > m_inner.bottom) d = length;
  const int value =
      model.GetMin() + CSliderModel::Scale(model.GetMax() - model.GetMin(), d, length);
  return model.ClampToSelection(value);
}

KIT_RECT CZoomSliderGeometry::ThumbAt(int y) const {
  const KIT_RECT groove = GetGroove();
  const int cx = groove.left + groove.Width() / 2;
  const int half = m_inner.Width() / 2;
  // Centred on y: an inner width of 20 gives half = 10, so the thumb spans y - 5 to y + 5.
  return {cx - half, y - half / 2, cx + half, y + half / 2};
}

KIT_RECT CZoomSliderGeometry::GetThumb(const CSliderModel& model) const {
  return ThumbAt(ValueToY(model, model.GetPos()));
}

KIT_RECT CZoomSliderGeometry::GetDragMarker(const CSliderModel& model) const {
  return ThumbAt(ValueToY(model, model.GetDragPos()));
}

bool CZoomSliderGeometry::HitThumb(const CSliderModel& model, int x, int y) const {
  return GetThumb(model).Contains(x, y);
}
