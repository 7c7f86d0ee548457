// Pose helpers shared by the body-model and golfer-model sources: columns of a
// row-major 4x4 pose, bone frames, and the unit vector these models take.
#pragma once

#include "core/vector3.h"

namespace pose_ops {

// a / |a| computed as a * (1 / |a|): scales by the reciprocal of the length,
// which differs from Unit's per-component division in the last bit. The
// body-model poses and the generated golfer data are built with this one.
// A length of kZeroNorm or less raises VECTOR3 error 2 (9002).
// The length it divided by is left in length (Norm(a), which is also
// Norm(-a)).
inline VECTOR3 UnitByReciprocal(const VECTOR3& a, double& length) {
  length = Norm(a);
  if (length <= kZeroNorm) VECTOR3::Error(2);
  return a * (1.0 / length);
}
inline VECTOR3 UnitByReciprocal(const VECTOR3& a) {
  double length = 0.0;
  return UnitByReciprocal(a, length);
}

// Columns of a row-major 4x4 pose: 0 to 2 the axes, 3 the origin.
inline VECTOR3 Column(const double m[16], int c) { return {m[c], m[4 + c], m[8 + c]}; }
inline void SetColumn(double m[16], int c, const VECTOR3& v) {
  m[c] = v.x;
  m[4 + c] = v.y;
  m[8 + c] = v.z;
}
inline VECTOR3 FromArray(const double p[3]) { return {p[0], p[1], p[2]}; }

// A bone along unit axis y from origin, its first axis the part of reference
// square to y: x = unit(reference - (reference . y) y), columns x, s y, x X y
// and the origin; row 3 of the pose is left as it is.
inline void SetBoneFrame(double m[16], const VECTOR3& reference, const VECTOR3& y, double s,
                         const VECTOR3& origin) {
  const VECTOR3 x = UnitByReciprocal(reference - y * Dot(reference, y));
  SetColumn(m, 0, x);
  SetColumn(m, 1, y * s);
  SetColumn(m, 2, Cross(x, y));
  SetColumn(m, 3, origin);
}

}  // namespace pose_ops
