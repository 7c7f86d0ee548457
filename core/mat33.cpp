// MAT33.
#include "core/mat33.h"

#include <cmath>
#include <cstdio>

#include "core/error_exception.h"
#include "core/num.h"

MAT33::MAT33() {
  for (auto& row : m_m)
    for (double& e : row) e = 0.0;
}

void MAT33::Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                double m21, double m22) {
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

void MAT33::SetDiagonal(double a, double b, double c) {
  m_m[0][0] = a;
  m_m[1][1] = b;
  m_m[2][2] = c;
}

void MAT33::SetColumns(const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& c2) {
  Set(c0.x, c1.x, c2.x, c0.y, c1.y, c2.y, c0.z, c1.z, c2.z);
}

void MAT33::SetRotationXYZ(const VECTOR3& angles) {
  const double a[3] = {angles.x, angles.y, angles.z};
  NumRotationXYZ(&m_m[0][0], a);
}

double MAT33::Get(int row, int col) const {
  if (row < 0 || row > 2 || col < 0 || col > 2) Error(2);
  return m_m[row][col];
}

double& MAT33::operator()(int row, int col) {
  if (row < 0 || row > 2 || col < 0 || col > 2) Error(2);
  return m_m[row][col];
}

// (this * b)(i, j) = m[i][0] b[0][j] + m[i][1] b[1][j] + m[i][2] b[2][j]
MAT33 MAT33::operator*(const MAT33& b) const {
  MAT33 out;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      out.m_m[i][j] = m_m[i][0] * b.m_m[0][j] + m_m[i][1] * b.m_m[1][j] + m_m[i][2] * b.m_m[2][j];
  return out;
}

MAT33& MAT33::operator*=(const MAT33& b) {
  // Row by row in place; b is copied first so that m *= m squares m.
  const MAT33 rhs = b;
  for (auto& row : m_m) {
    const double r0 = row[0], r1 = row[1], r2 = row[2];
    for (int j = 0; j < 3; ++j) row[j] = r0 * rhs.m_m[0][j] + r1 * rhs.m_m[1][j] + r2 * rhs.m_m[2][j];
  }
  return *this;
}

MAT33 MAT33::operator*(double s) const {
  MAT33 out = *this;
  out *= s;
  return out;
}

MAT33& MAT33::operator*=(double s) {
  for (auto& row : m_m)
    for (double& e : row) e *= s;
  return *this;
}

MAT33 MAT33::operator+(const MAT33& b) const {
  MAT33 out = *this;
  out += b;
  return out;
}

MAT33& MAT33::operator+=(const MAT33& b) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m_m[i][j] += b.m_m[i][j];
  return *this;
}

// Rule of Sarrus.
double MAT33::Determinant() const {
  const auto& m = m_m;
  return m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
         m[0][2] * m[1][1] * m[2][0] - m[0][1] * m[1][0] * m[2][2] - m[0][0] * m[1][2] * m[2][1];
}

VECTOR3& MAT33::Transform(VECTOR3& v) const {
  const double x = v.x, y = v.y, z = v.z;
  v.x = m_m[0][0] * x + m_m[0][1] * y + m_m[0][2] * z;
  v.y = m_m[1][0] * x + m_m[1][1] * y + m_m[1][2] * z;
  v.z = m_m[2][0] * x + m_m[2][1] * y + m_m[2][2] * z;
  return v;
}

void MAT33::Transpose() {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const double t = m_m[i][j];
      m_m[i][j] = m_m[j][i];
      m_m[j][i] = t;
    }
}

// Inverse = adjugate (transposed cofactors) / determinant.
MAT33& MAT33::Invert() {
  const double d = Determinant();
  if (!(std::fabs(d) >= 1e-16)) Error(3);
  const double k = 1.0 / d;
  const auto& m = m_m;
  MAT33 inv;
  inv.m_m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  inv.m_m[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) * k;
  inv.m_m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  inv.m_m[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) * k;
  inv.m_m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  inv.m_m[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) * k;
  inv.m_m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  inv.m_m[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) * k;
  inv.m_m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  *this = inv;
  return *this;
}

void MAT33::Error(int n) {
  const char* message = "Unknow error code";
  if (n == 1) message = "Out of memory";
  if (n == 2) message = "Index exceeds matrix dimensions";
  if (n == 3) message = "Singular matrix";
  char label[ERROR_EXCEPTION::kLabelSize];
  std::snprintf(label, sizeof label, "\n\n  Error code %i in class MAT33: %s", n, message);
  throw ERROR_EXCEPTION(6000 + n, label, nullptr, nullptr);
}
