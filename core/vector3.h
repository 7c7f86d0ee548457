// VECTOR3: a point or direction in 3D, in double precision.
#pragma once

#include <cmath>

// Three doubles x, y, z in this order (the layout the Num functions take as
// double[3]); a plain value, copied freely. Positions are in millimetres in the
// biomechanics code, directions are not necessarily unit length. A
// normalisation of a vector of length kZeroNorm or less raises Error(2)
// ("Vector of norm zero", code 9002) instead of dividing.
struct VECTOR3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  void Set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  void Set(const VECTOR3& v) { *this = v; }
  VECTOR3 Get() const { return *this; }

  VECTOR3& operator+=(const VECTOR3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  VECTOR3& operator-=(const VECTOR3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  VECTOR3& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  double Dot(const VECTOR3& v) const { return x * v.x + y * v.y + z * v.z; }
  double Length() const { return std::sqrt(Dot(*this)); }
  // this = a x b (a or b may be this vector).
  void SetCross(const VECTOR3& a, const VECTOR3& b) {
    const VECTOR3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    *this = c;
  }
  // Divides by the length in place and returns the former length; a length
  // of kZeroNorm or less raises Error(2) and leaves the vector as it was.
  double Normalize();

  // Throws ERROR_EXCEPTION 9000 + n.
  [[noreturn]] static void Error(int n);
};

// Lengths at or below this are zero: the threshold of "Vector of norm zero".
inline constexpr double kZeroNorm = 1e-16;

inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline VECTOR3 operator-(const VECTOR3& a) { return {-a.x, -a.y, -a.z}; }
inline VECTOR3 operator*(const VECTOR3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline VECTOR3 operator*(double s, const VECTOR3& a) { return {s * a.x, s * a.y, s * a.z}; }

inline double Dot(const VECTOR3& a, const VECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Norm(const VECTOR3& a) { return std::sqrt(Dot(a, a)); }

// v / |v|; a length of kZeroNorm or less raises VECTOR3::Error(2) (9002).
inline VECTOR3 Unit(const VECTOR3& v) {
  const double length = Norm(v);
  if (!(length > kZeroNorm)) VECTOR3::Error(2);
  return {v.x / length, v.y / length, v.z / length};
}
