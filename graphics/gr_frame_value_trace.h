// GR_FRAME_VALUE_TRACE: the path of a point up to the shown frame, each piece coloured by a value.
#pragma once

#include <vector>

#include "graphics/gr_frame_path.h"

// Kind 6. One value per point. At frame f, for each i from first to
// min(f, last) - 1, the line from point i to point i + 1 in the colour (t,
// 0.2, 1 - t, 1) with t = ((value i - minimum) / (maximum - minimum))^2: low
// values blue, high ones red. When every value is the same, t is 0. Only
// the pieces that have both points and a value are drawn. The drawable's
// own colour (1, 0.2, 1, 1) is not used for drawing; width 2 by default.
class GR_FRAME_VALUE_TRACE : public GR_FRAME_PATH {
 public:
  explicit GR_FRAME_VALUE_TRACE(const STRING& name);

  int Kind() const override { return kGrFrameValueTrace; }
  void Draw(int frame) override;

  // Copies the values and finds their minimum and maximum; false (nothing
  // changed) when an entry is null.
  bool SetValues(const PTR_ARRAY<float>& values);
  int GetValueCount() const { return int(m_values.size()); }
  float GetMinimum() const { return m_minimum; }
  float GetMaximum() const { return m_maximum; }
  // The colour of the piece starting at point index, as Draw gives it.
  void CalcSegmentColor(int index, float rgba[4]) const;

 private:
  std::vector<float> m_values;
  float m_minimum = 1e30f;
  float m_maximum = -1e30f;
  float m_segmentColor[4] = {0.0f, 0.2f, 1.0f, 1.0f};
};
