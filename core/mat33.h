// MAT33: 3x3 matrix of doubles for rotations, inertia tensors and local frames.
#pragma once

#include "core/vector3.h"

// Nine doubles stored row-major, m[row][col]. Column-vector convention: a
// rotation maps local to global coordinates, v_G = R_GL * v_L. Errors are
// ERROR_EXCEPTION 6000 + n: 6002 for an index outside 0..2, 6003 for a
// singular matrix (|determinant| < 1e-16).
class MAT33 {
 public:
  // The small operations are inline (below the class): the per-frame fit of
  // every joint and body calls them.
  MAT33();  // all zero

  void Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
           double m21, double m22);
  // Sets the diagonal only; the other elements keep their values.
  void SetDiagonal(double a, double b, double c);
  void SetColumns(const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& c2);
  // Rx(angles.x) * Ry(angles.y) * Rz(angles.z), angles in radians.
  void SetRotationXYZ(const VECTOR3& angles);

  double Get(int row, int col) const;
  double& operator()(int row, int col);
  double operator()(int row, int col) const { return Get(row, col); }

  MAT33 operator*(const MAT33& b) const;
  // this * b^T, the same sums as *this * (b transposed) without the copy.
  MAT33 TimesTransposed(const MAT33& b) const;
  MAT33& operator*=(const MAT33& b);
  MAT33 operator*(double s) const;
  MAT33& operator*=(double s);
  MAT33 operator+(const MAT33& b) const;
  MAT33& operator+=(const MAT33& b);

  double Determinant() const;
  // v = M * v, in place; returns v.
  VECTOR3& Transform(VECTOR3& v) const;
  void Transpose();
  // In place; a singular matrix raises 6003 and is left unchanged.
  MAT33& Invert();

  // Throws ERROR_EXCEPTION 6000 + n.
  [[noreturn]] static void Error(int n);

 private:
  static bool InRange(int row, int col) {
    return row >= 0 && row <= 2 && col >= 0 && col <= 2;
  }

  double m_m[3][3];
};

inline MAT33::MAT33() : m_m{} {}

inline void MAT33::Set(double m00, double m01, double m02, double m10, double m11, double m12,
                       double m20, double m21, double m22) {
  m_m[0][0] = m00;
  m_m[0][1] = m01;
  m_m[0][2] = m02;
  m_m[1][0] = m10;
  m_m[1][1] = m11;
  m_m[1][2] = m12;
  m_m[2][0] = m20;
  m_m[2][1] = m21;
  m_m[2][2] = m22;
}

inline void MAT33::SetDiagonal(double a, double b, double c) {
  m_m[0][0] = a;
  m_m[1][1] = b;
  m_m[2][2] = c;
}

inline void MAT33::SetColumns(const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& c2) {
  Set(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z);
}

inline double MAT33::Get(int row, int col) const {
  if (!InRange(row, col)) Error(2);
  return m_m[row][col];
}

inline double& MAT33::operator()(int row, int col) {
  if (!InRange(row, col)) Error(2);
  return m_m[row][col];
}

// (this * b)(i, j) = m[i][0] b[0][j] + m[i][1] b[1][j] + m[i][2] b[2][j]
inline MAT33 MAT33::operator*(const MAT33& b) const {
  MAT33 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out.m_m[i][j] = m_m[i][0] * b.m_m[0][j] + m_m[i][1] * b.m_m[1][j] + m_m[i][2] * b.m_m[2][j];
  return out;
}

inline MAT33 MAT33::TimesTransposed(const MAT33& b) const {
  MAT33 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out.m_m[i][j] = m_m[i][0] * b.m_m[j][0] + m_m[i][1] * b.m_m[j][1] + m_m[i][2] * b.m_m[j][2];
  return out;
}

inline MAT33& MAT33::operator*=(const MAT33& b) {
  // Row by row in place; b is copied first so that m *= m squares m.
  const MAT33 rhs = b;
  for (auto& row : m_m) {
    const double r0 = row[0], r1 = row[1], r2 = row[2];
    for (int j = 0; j < 3; ++j) row[j] = r0 * rhs.m_m[0][j] + r1 * rhs.m_m[1][j] + r2 * rhs.m_m[2][j];
  }
  return *this;
}

inline MAT33 MAT33::operator*(double s) const {
  MAT33 out = *this;
  out *= s;
  return out;
}

inline MAT33& MAT33::operator*=(double s) {
  for (auto& row : m_m)
    for (double& e : row) e *= s;
  return *this;
}

inline MAT33 MAT33::operator+(const MAT33& b) const {
  MAT33 out = *this;
  out += b;
  return out;
}

inline MAT33& MAT33::operator+=(const MAT33& b) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m_m[i][j] += b.m_m[i][j];
  return *this;
}

// Rule of Sarrus.
inline double MAT33::Determinant() const {
  const auto& m = m_m;
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][1] * m[1][0] * m[2][2] - m[0][0] * m[1][2] * m[2][1];
}

inline VECTOR3& MAT33::Transform(VECTOR3& v) const {
  const double x = v.x, y = v.y, z = v.z;
  v.x = m_m[0][0] * x + m_m[0][1] * y + m_m[0][2] * z;
  v.y = m_m[1][0] * x + m_m[1][1] * y + m_m[1][2] * z;
  v.z = m_m[2][0] * x + m_m[2][1] * y + m_m[2][2] * z;
  return v;
}

inline void MAT33::Transpose() {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const double t = m_m[i][j];
      m_m[i][j] = m_m[j][i];
      m_m[j][i] = t;
    }
}
