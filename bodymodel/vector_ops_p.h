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

}  // namespace vector_ops
