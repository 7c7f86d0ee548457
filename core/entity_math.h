// MAT33 arithmetic and error helpers shared by the multibody model's entities
// and the models built on it (the VECTOR3 arithmetic is core/vector3.h's).
#pragma once

#include <cmath>

#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/vector3.h"

// Bring into a .cpp with `using namespace orvex::detail;` (never in a header).
namespace orvex::detail {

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

// out = a * b with the sums of MAT33::operator*, row by row: row i is
// a_i0 b_0 + a_i1 b_1 + a_i2 b_2 over the rows of b. Both are read whole
// before out is written, so that the compiler need not reload b after each
// store (out may also be a or b).
inline void SetProduct(MAT33& out, const MAT33& a, const MAT33& b) {
  const double b00 = b(0, 0), b01 = b(0, 1), b02 = b(0, 2);
  const double b10 = b(1, 0), b11 = b(1, 1), b12 = b(1, 2);
  const double b20 = b(2, 0), b21 = b(2, 1), b22 = b(2, 2);
  const double a00 = a(0, 0), a01 = a(0, 1), a02 = a(0, 2);
  const double a10 = a(1, 0), a11 = a(1, 1), a12 = a(1, 2);
  const double a20 = a(2, 0), a21 = a(2, 1), a22 = a(2, 2);
  out.Set(a00 * b00 + a01 * b10 + a02 * b20, a00 * b01 + a01 * b11 + a02 * b21,
          a00 * b02 + a01 * b12 + a02 * b22, a10 * b00 + a11 * b10 + a12 * b20,
          a10 * b01 + a11 * b11 + a12 * b21, a10 * b02 + a11 * b12 + a12 * b22,
          a20 * b00 + a21 * b10 + a22 * b20, a20 * b01 + a21 * b11 + a22 * b21,
          a20 * b02 + a21 * b12 + a22 * b22);
}

// An entity, frame or body given a wrong or missing entity: code -2 (or -1 for
// a failed allocation) with the three default texts. Out of line, so that the
// checks calling it stay small enough to be inlined in the per-frame passes.
[[noreturn]] void RaiseModelError(int code);

}  // namespace orvex::detail
