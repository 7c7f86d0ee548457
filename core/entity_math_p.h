// VECTOR3 and MAT33 arithmetic and error helpers shared by the multibody model's entities.
#pragma once

#include <cmath>

#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/vector3.h"

// Bring into a .cpp with `using namespace orvex::detail;` (never in a header).
namespace orvex::detail {

// Lengths at or below this are zero: the threshold of VECTOR3's "Vector of norm zero".
inline constexpr double kZeroNorm = 1e-16;

inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline VECTOR3 operator-(const VECTOR3& a) { return {-a.x, -a.y, -a.z}; }
inline VECTOR3 operator*(const VECTOR3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline VECTOR3 operator*(double s, const VECTOR3& a) { return {s * a.x, s * a.y, s * a.z}; }

inline double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Norm(const VECTOR3& a) { return std::sqrt(Dot(a, a)); }

// unit(v) = v / |v|; a length of 1e-16 or less raises VECTOR3 error 2 (9002).
inline VECTOR3 Unit(const VECTOR3& v) {
  const double length = Norm(v);
  if (!(length > kZeroNorm)) VECTOR3::Error(2);
  return {v.x / length, v.y / length, v.z / length};
}

// M * v (column vector).
inline VECTOR3 operator*(const MAT33& m, VECTOR3 v) { return m.Transform(v); }

inline MAT33 Transposed(MAT33 m) {
  m.Transpose();
  return m;
}

inline MAT33 Identity33() {
  MAT33 m;
  m.SetDiagonal(1.0, 1.0, 1.0);
  return m;
}

// An entity, frame or body given a wrong or missing entity: code -2 (or -1 for
// a failed allocation) with the three default texts.
[[noreturn]] inline void RaiseModelError(int code) {
  throw ERROR_EXCEPTION(code, nullptr, nullptr, nullptr);
}

}  // namespace orvex::detail
