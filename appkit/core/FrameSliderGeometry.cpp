// CFrameSliderGeometry: where the frame slider's values lie in its window.
#include "appkit/core/FrameSliderGeometry.h"

// Maps slider values to window x coordinates and back along a track inset 16 pixels from each side
// of the client area, with the thumb, drag marker and hit test all placed through ValueToX.
CFrameSliderGeometry::CFrameSliderGeometry(int clientLeft, int clientTop, int clientWidth,
                                           int clientHeight)
    : m_x0(clientLeft + 16),
      m_x1(clientLeft + clientWidth - 16),
      m_trackTop(clientTop + (clientHeight - 6) / 2) {}

int CFrameSliderGeometry::ValueToX(const CSliderModel& model, int value) const {
  return m_x0 +
         CSliderModel::Scale(value - model.GetMin(), m_x1 - m_x0, model.GetMax() - model.GetMin());
}

int CFrameSliderGeometry::XToValue(const CSliderModel& model, int x) const {
  int d = x - m_x0;
  // Beyond either end the offset is pinned to the track's. With a track from 16 to 216 and values
  // 0 to 100, x = 66 gives d = 50 and value 25, before the selection clamp.
  if (x < m_x0) d = 0;
  if (x > m_x1) d = m_x1 - m_x0;
  const int value =
      model.GetMin() + CSliderModel::Scale(model.GetMax() - model.GetMin(), d, m_x1 - m_x0);
  return model.ClampToSelection(value);
}

KIT_RECT CFrameSliderGeometry::GetThumb(const CSliderModel& model) const {
  const int cx = ValueToX(model, model.GetPos());
  const int cy = m_trackTop + 3;
  return {cx - 5, cy - 8, cx + 5, cy + 8};
}

KIT_RECT CFrameSliderGeometry::GetDragMarker(const CSliderModel& model) const {
  const int cx = ValueToX(model, model.GetDragPos());
  const int cy = m_trackTop + 3;
  return {cx - 3, cy - 6, cx + 3, cy + 6};
}

bool CFrameSliderGeometry::HitThumb(const CSliderModel& model, int x, int y) const {
  return GetThumb(model).Contains(x, y);
}
