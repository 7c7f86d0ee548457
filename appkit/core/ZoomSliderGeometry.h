// CZoomSliderGeometry: where the zoom slider's values lie in its window.
#pragma once

#include "appkit/core/SliderModel.h"

// The vertical zoom slider. Inside the client less the margins (left 1, top
// 5, right 1, bottom 5) the groove is a third of the inner width, centred;
// value v lies at y = inner top + (v - min) (inner bottom - inner top) /
// (max - min). The thumb is the inner width wide and half as tall.
class CZoomSliderGeometry {
 public:
  static constexpr int kMarginLeft = 1;
  static constexpr int kMarginTop = 5;
  static constexpr int kMarginRight = 1;
  static constexpr int kMarginBottom = 5;

  CZoomSliderGeometry(int clientLeft, int clientTop, int clientWidth, int clientHeight);

  KIT_RECT GetInner() const { return m_inner; }
  KIT_RECT GetGroove() const;
  int ValueToY(const CSliderModel& model, int value) const;
  int YToValue(const CSliderModel& model, int y) const;
  KIT_RECT GetThumb(const CSliderModel& model) const;
  KIT_RECT GetDragMarker(const CSliderModel& model) const;
  bool HitThumb(const CSliderModel& model, int x, int y) const;

 private:
  KIT_RECT ThumbAt(int y) const;

  KIT_RECT m_inner;
};
