// GR_FRAME_VALUE_TRACE: the path of a point up to the shown frame, each piece coloured by a value.
#include "graphics/gr_frame_value_trace.h"

#include <GL/gl.h>

#include <cmath>

#include "core/ptr_array.h"

// Draws a point's path as separate line pieces, each tinted by its own value. SetValues stores the
// values with their extremes, CalcSegmentColor places a value between those extremes, and Draw
// limits the range to the points and values at hand.
GR_FRAME_VALUE_TRACE::GR_FRAME_VALUE_TRACE(const STRING& name) : GR_FRAME_PATH(name) {
  const float color[4] = {1.0f, 0.2f, 1.0f, 1.0f};
  SetColor(color);
  m_width = 2.0f;
}

bool GR_FRAME_VALUE_TRACE::SetValues(const PTR_ARRAY<float>& values) {
  std::vector<float> copy;
  copy.reserve(std::size_t(values.GetSize()));
  float minimum = 1e30f, maximum = -1e30f;
  for (int i = 0; i < values.GetSize(); ++i) {
    if (values[i] == nullptr) return false;
    const float value = *values[i];
    copy.push_back(value);
    if (value > maximum) maximum = value;
    if (value < minimum) minimum = value;
  }
  // Members change only from here on, after every entry has passed the null test.
  m_values = std::move(copy);
  m_minimum = minimum;
  m_maximum = maximum;
  return true;
}

// t = ((v - min) / (max - min))^2, kept within 0..1.
void GR_FRAME_VALUE_TRACE::CalcSegmentColor(int index, float rgba[4]) const {
  const double range = double(m_maximum) - m_minimum;
  double t = 0.0;
  if (range > 0.0 && std::isfinite(range)) {
    const double x = (double(m_values[std::size_t(index)]) - m_minimum) / range;
    // Squaring holds middling values towards blue: with extremes 0 and 10, value 5 gives x = 0.5,
    // t = 0.25 and the colour (0.25, 0.2, 0.75, 1).
    t = x * x;
  }
  // Written as a negation so that a NaN, which fails every comparison, also becomes 0.
  if (!(t >= 0.0)) t = 0.0;
  if (t > 1.0) t = 1.0;
  rgba[0] = float(t);
  rgba[1] = 0.2f;
  rgba[2] = float(1.0 - t);
  rgba[3] = 1.0f;
}

void GR_FRAME_VALUE_TRACE::Draw(int frame) {
  if (!IsVisible()) return;
  // The last piece needs point end and value end - 1.
  int limit = GetPointCount() - 1;
  // With 10 points and 4 values the limit is 4, so the last piece is i = 3.
  if (limit > GetValueCount()) limit = GetValueCount();
  const int start = StartIndex();
  const int end = EndIndex(frame, limit);
  if (end - start < 1) return;
  glLineWidth(m_width);
  glBegin(GL_LINES);
  for (int i = start; i < end; ++i) {
    CalcSegmentColor(i, m_segmentColor);
    glColor4fv(m_segmentColor);
    const FVECTOR3& p = m_points[std::size_t(i)];
    const FVECTOR3& q = m_points[std::size_t(i) + 1];
    glVertex3f(p.x, p.y, p.z);
    glVertex3f(q.x, q.y, q.z);
  }
  glEnd();
}
