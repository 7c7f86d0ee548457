// MAT33.
#include "core/mat33.h"

#include <cmath>
#include <cstdio>

#include "core/error_exception.h"
#include "core/num.h"

// Fills a matrix from three angles through NumRotationXYZ, inverts one by cofactors, and turns
// error numbers into exceptions.
void MAT33::SetRotationXYZ(const VECTOR3& angles) {
  const double a[3] = {angles.x, angles.y, angles.z};
  NumRotationXYZ(&m_m[0][0], a);
}

// Inverse = adjugate (transposed cofactors) / determinant.
MAT33& MAT33::Invert() {
  const double d = Determinant();
  // Written as a negated >= so that a NaN determinant, which fails every comparison, raises too.
  // The limit is absolute: a diagonal of three 1e-6 has determinant 1e-18 and raises.
  if (!(std::fabs(d) >= 1e-16)) Error(3);
  const double k = 1.0 / d;
  const auto& m = m_m;
  // Filled apart from m, which refers to this matrix's own elements: later cofactors still need
  // the old values.
  MAT33 inv;
  inv.m_m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  // Row 0, column 1 takes the cofactor of m[1][0], which is the transposition.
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
