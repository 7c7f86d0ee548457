// CFrameSliderGeometry: where the frame slider's values lie in its window.
#pragma once

#include "appkit/core/SliderModel.h"

// The horizontal frame slider. The track runs from x0 = left + 16 to
// x1 = right - 16 and is 6 pixels high, centred vertically. Value v lies at
// x0 + (v - min) (x1 - x0) / (max - min), integer arithmetic, an empty range
// counting as 1. The thumb is 10 x 16 pixels centred on the track at the
// position.
class CFrameSliderGeometry {
 public:
  CFrameSliderGeometry(int clientLeft, int clientTop, int clientWidth, int clientHeight);

  int GetTrackLeft() const { return m_x0; }
  int GetTrackRight() const { return m_x1; }
  KIT_RECT GetTrack() const { return {m_x0, m_trackTop, m_x1, m_trackTop + 6}; }

  int ValueToX(const CSliderModel& model, int value) const;
  // The value at x: left of the track the minimum, right of it the maximum,
  // clamped into the selection.
  int XToValue(const CSliderModel& model, int x) const;
  KIT_RECT GetThumb(const CSliderModel& model) const;
  // The dotted drag marker: 6 x 12 pixels around the drag position.
  KIT_RECT GetDragMarker(const CSliderModel& model) const;
  bool HitThumb(const CSliderModel& model, int x, int y) const;

 private:
  int m_x0;
  int m_x1;
  int m_trackTop;
};
