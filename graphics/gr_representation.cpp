// GR_REPRESENTATION: how an item is drawn (its draw mode) and how big it is (its box).
#include "graphics/gr_representation.h"

GR_REPRESENTATION::~GR_REPRESENTATION() = default;

void GR_REPRESENTATION::Apply() {
  if (m_boxGizmo) m_boxGizmo->Draw();
  if (m_axesGizmo) m_axesGizmo->Draw();
  ApplyMode();
}

void GR_REPRESENTATION::DrawAxes() {
  if (m_axesGizmo) m_axesGizmo->Draw();
}

// s plane = (sScale / d[a]) on axis a, offset -(min[a] / d[a]) sScale, with
// d = max - min; the t plane likewise on axis b.
void GR_REPRESENTATION::ComputeTexturePlanes(float sPlane[4], float tPlane[4], float sScale, float tScale,
                                             int sAxis, int tAxis) const {
  const FVECTOR3& min = m_box.GetMin();
  const FVECTOR3& max = m_box.GetMax();
  const float lo[3] = {min.x, min.y, min.z};
  const float d[3] = {max.x - min.x, max.y - min.y, max.z - min.z};

  int a = sAxis;
  int b = tAxis;
  const bool valid = a >= 0 && a <= 2 && b >= 0 && b <= 2 && a != b;
  if (!valid) {
    a = 0;  // longest, the earlier axis on a tie
    if (d[1] > d[a]) a = 1;
    if (d[2] > d[a]) a = 2;
    int shortest = 2;  // from z, replaced only by a strictly shorter axis
    if (d[0] < d[shortest]) shortest = 0;
    if (d[1] < d[shortest]) shortest = 1;
    b = 3 - a - shortest;
  }

  auto fill = [&](float plane[4], int axis, float scale) {
    for (int i = 0; i < 4; ++i) plane[i] = 0.0f;
    if (d[axis] == 0.0f) return;
    plane[axis] = scale / d[axis];
    plane[3] = -(lo[axis] / d[axis]) * scale;
  };
  fill(sPlane, a, sScale);
  fill(tPlane, b, tScale);
}
