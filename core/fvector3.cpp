// FVECTOR3: products, length and operators of float 3-vectors.
#include "core/fvector3.h"

#include <cmath>

// The product of two floats is exact in double (24 + 24 bits fit in 53), so rounding starts only
// at the subtraction.
FVECTOR3 FVECTOR3::Cross(const FVECTOR3& b) const {
  return FVECTOR3(float(double(y) * b.z - double(z) * b.y), float(double(z) * b.x - double(x) * b.z),
                  float(double(x) * b.y - double(y) * b.x));
}

float FVECTOR3::Dot(const FVECTOR3& b) const {
  return float(double(x) * b.x + double(y) * b.y + double(z) * b.z);
}

float FVECTOR3::Length() const {
  return float(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
}

// The squares of even the smallest floats do not underflow in double, so the length is 0.0 only
// when all three components are zero. For example, (3, 0, 4) has length 5 and becomes (0.6, 0,
// 0.8).
void FVECTOR3::Normalize() {
  const double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
  if (length == 0.0) return;
  x = float(x / length);
  y = float(y / length);
  z = float(z / length);
}

// Both vectors need a non-zero length, since 0 / 0 gives NaN. The quotient is rounded to float
// without being clamped to [-1, 1].
float FVECTOR3::CosAngleWith(const FVECTOR3& b) const {
  const double dot = double(x) * b.x + double(y) * b.y + double(z) * b.z;
  const double lengths = std::sqrt(double(x) * x + double(y) * y + double(z) * z) *
                         std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
  return float(dot / lengths);
}

FVECTOR3& FVECTOR3::operator*=(float s) {
  x = float(double(x) * s);
  y = float(double(y) * s);
  z = float(double(z) * s);
  return *this;
}

// The reciprocal is kept in double and shared by the three components. An s of 0 makes it
// infinite: non-zero components become infinite and zero ones NaN.
FVECTOR3& FVECTOR3::operator/=(float s) {
  const double inverse = 1.0 / double(s);
  x = float(x * inverse);
  y = float(y * inverse);
  z = float(z * inverse);
  return *this;
}

// Each component is read before it is stored, so b may be this vector, which then doubles.
FVECTOR3& FVECTOR3::operator+=(const FVECTOR3& b) {
  x = float(double(x) + b.x);
  y = float(double(y) + b.y);
  z = float(double(z) + b.z);
  return *this;
}

FVECTOR3 FVECTOR3::operator-() const { return FVECTOR3(-x, -y, -z); }

FVECTOR3 operator*(const FVECTOR3& v, float s) {
  FVECTOR3 r = v;
  r *= s;
  return r;
}

FVECTOR3 operator*(float s, const FVECTOR3& v) { return v * s; }

FVECTOR3 operator/(const FVECTOR3& v, float s) {
  FVECTOR3 r = v;
  r /= s;
  return r;
}

FVECTOR3 operator+(const FVECTOR3& a, const FVECTOR3& b) {
  return FVECTOR3(float(double(a.x) + b.x), float(double(a.y) + b.y), float(double(a.z) + b.z));
}

FVECTOR3 operator-(const FVECTOR3& a, const FVECTOR3& b) {
  return FVECTOR3(float(double(a.x) - b.x), float(double(a.y) - b.y), float(double(a.z) - b.z));
}
