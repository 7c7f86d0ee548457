// Small VECTOR3 arithmetic shared by the body-model sources.
#pragma once

#include <cmath>

#include "core/vector3.h"

namespace vector_ops {

inline VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline VECTOR3 Scale(const VECTOR3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Norm(const VECTOR3& a) { return std::sqrt(Dot(a, a)); }
inline VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A normalisation of length 1e-16 or less raises 9002.
inline VECTOR3 Unit(const VECTOR3& a) {
  const double n = Norm(a);
  if (n <= 1e-16) VECTOR3::Error(2);
  return Scale(a, 1.0 / n);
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
  const VECTOR3 x = Unit(Sub(reference, Scale(y, Dot(reference, y))));
  SetColumn(m, 0, x);
  SetColumn(m, 1, Scale(y, s));
  SetColumn(m, 2, Cross(x, y));
  SetColumn(m, 3, origin);
}

}  // namespace vector_ops
