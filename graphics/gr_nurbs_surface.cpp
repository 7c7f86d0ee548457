// GR_NURBS_SURFACE: a surface holding one tensor-product NURBS patch.
#include "graphics/gr_nurbs_surface.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest order the OpenGL utility library's tessellator accepts.
constexpr int kMaxNurbsOrder = 24;

// A knot vector the tessellator can take for count control points of order:
// count + order knots, finite, non-decreasing, no value more than order times.
bool KnotsFit(const std::vector<float>& knots, int count, int order) {
  // Checking the orders first means both counts are positive when the sum below is formed.
  if (order < 1 || order > kMaxNurbsOrder || count < order) return false;
  // For example, 4 control points of order 3 need exactly 7 knots.
  if (knots.size() != std::size_t(count) + std::size_t(order)) return false;
  int repeats = 1;
  for (std::size_t i = 0; i < knots.size(); ++i) {
    // NaN compares false with everything, so the ordering test below would let it through.
    if (!std::isfinite(knots[i])) return false;
    if (i == 0) continue;
    if (knots[i] < knots[i - 1]) return false;
    // The run length restarts at 1 on each new value. With order 3, the knots 0 0 0 pass, while a
    // fourth 0 brings repeats to 4 and fails.
    repeats = knots[i] == knots[i - 1] ? repeats + 1 : 1;
    if (repeats > order) return false;
  }
  return true;
}

}  // namespace

// The old knots go first, so null or a count below 1 leaves the vector empty. The source must not
// lie inside the vector itself. Fit against order and points is judged later, in HasValidKnots, so
// the setters can run in any order.
void GR_NURBS_SURFACE::SetUKnots(int count, const float* knots) {
  m_uKnots.clear();
  if (count > 0 && knots != nullptr) m_uKnots.assign(knots, knots + count);
}

void GR_NURBS_SURFACE::SetVKnots(int count, const float* knots) {
  m_vKnots.clear();
  if (count > 0 && knots != nullptr) m_vKnots.assign(knots, knots + count);
}

void GR_NURBS_SURFACE::SetControlPoints(int uCount, int vCount, int nonRational, const float* points) {
  // Must be taken before the stored counts are overwritten below.
  const bool sameGrid = uCount == m_uCount && vCount == m_vCount;
  m_points.clear();
  if (uCount >= 1 && vCount >= 1 && points != nullptr) {
    m_uCount = uCount;
    m_vCount = vCount;
    m_nonRational = nonRational;
    m_stride = nonRational != 0 ? 3 : 4;
    m_points.assign(points, points + std::size_t(uCount) * std::size_t(vCount) * std::size_t(m_stride));
  } else {
    // Zero counts make SetTexCoords and SetNormals return early until a new grid arrives.
    m_uCount = 0;
    m_vCount = 0;
  }
  // Equal totals are not enough: going from 4 x 4 to 2 x 8 keeps 16 points but still drops the
  // data, because each index then means another u, v position.
  if (!sameGrid || m_points.empty()) {
    // Per-point data of another grid would be read past its end.
    m_normals.clear();
    m_texCoords.clear();
  }
  if (m_representation) ComputeBoundingBox();
}

// Needs the grid set first, since the counts size the copy. Null keeps the present coordinates,
// unlike SetNormals, where null removes them.
void GR_NURBS_SURFACE::SetTexCoords(const float* pairs) {
  if (pairs == nullptr || m_uCount < 1 || m_vCount < 1) return;
  m_texCoords.assign(pairs, pairs + 2 * std::size_t(m_uCount) * std::size_t(m_vCount));
}

void GR_NURBS_SURFACE::SetNormals(const float* normals) {
  m_normals.clear();
  if (normals == nullptr || m_uCount < 1 || m_vCount < 1) return;
  m_normals.assign(normals, normals + 3 * std::size_t(m_uCount) * std::size_t(m_vCount));
}

// The orders start at 0, so a patch fails here until SetOrders has been called.
bool GR_NURBS_SURFACE::HasValidKnots() const {
  return !m_points.empty() && KnotsFit(m_uKnots, m_uCount, m_uOrder) && KnotsFit(m_vKnots, m_vCount, m_vOrder);
}

// Steps by the stride, so the fourth float of a 4-float point is skipped. Without points the box
// stays inverted, min 1e15 above max -1e15.
GR_BOX GR_NURBS_SURFACE::ComputeBoundingBox() {
  FVECTOR3 min(1e15f, 1e15f, 1e15f);
  FVECTOR3 max(-1e15f, -1e15f, -1e15f);
  for (std::size_t i = 0; i + 2 < m_points.size(); i += std::size_t(m_stride)) {
    min = FVECTOR3(std::min(min.x, m_points[i]), std::min(min.y, m_points[i + 1]), std::min(min.z, m_points[i + 2]));
    max = FVECTOR3(std::max(max.x, m_points[i]), std::max(max.y, m_points[i + 1]), std::max(max.z, m_points[i + 2]));
  }
  const GR_BOX box(min, max);
  if (m_representation) m_representation->SetBox(box);
  return box;
}

void GR_NURBS_SURFACE::GenerateTexCoords(const float sPlane[4], const float tPlane[4]) {
  const std::size_t count = std::size_t(m_uCount) * std::size_t(m_vCount);
  if (m_points.empty()) return;
  m_texCoords.assign(2 * count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const float* p = &m_points[i * std::size_t(m_stride)];
    // For example, sPlane (0.5, 0, 0, 0.25) gives s = 1.25 at x = 2.
    m_texCoords[2 * i] = sPlane[0] * p[0] + sPlane[1] * p[1] + sPlane[2] * p[2] + sPlane[3];
    m_texCoords[2 * i + 1] = tPlane[0] * p[0] + tPlane[1] * p[1] + tPlane[2] * p[2] + tPlane[3];
  }
}
