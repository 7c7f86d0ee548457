// CFrameSlider: the horizontal frame slider with its played range and drag marker.
#pragma once

#include "appkit/core/FrameSliderGeometry.h"
#include "appkit/SliderControl.h"

// Range 0..100, selection 0..100 and position 0 until set. While it is
// pressed off the thumb, dragged or released, it queues EVT_KIT_FRAME_PICKED
// (the frame under the mouse, event object the slider) on the main window.
// The part of the track up to the position is dark blue; the selection (the
// played range) is framed with a dotted line; a dotted marker shows the drag
// position while dragging.
class CFrameSlider : public CSliderControl {
 public:
  bool HitThumb(const wxPoint& point) const override;
  void Draw(wxDC& dc) override;
  CFrameSliderGeometry GetGeometry() const;

 protected:
  int CalcDragValue(const wxPoint& point) const override;
  void NotifyDrag(int value) override;
};
