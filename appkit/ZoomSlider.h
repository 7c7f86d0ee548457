// CZoomSlider: the vertical zoom slider (the camera's field of view).
#pragma once

#include "appkit/SliderControl.h"
#include "appkit/core/ZoomSliderGeometry.h"

// The vertical counterpart of the frame slider. While it is pressed off the
// thumb, dragged or released it sends EVT_KIT_FIELD_OF_VIEW (the value under
// the mouse) to the active view at once. The groove below the thumb is dark
// blue; there is no selection frame.
class CZoomSlider : public CSliderControl {
 public:
  bool HitThumb(const wxPoint& point) const override;
  void Draw(wxDC& dc) override;
  CZoomSliderGeometry GetGeometry() const;

 protected:
  int CalcDragValue(const wxPoint& point) const override;
  void NotifyDrag(int value) override;
};
