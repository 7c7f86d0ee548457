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

// An entity, frame or body given a wrong or missing entity: code -2 (or -1 for
// a failed allocation) with the three default texts. Out of line, so that the
// checks calling it stay small enough to be inlined in the per-frame passes.
[[noreturn]] void RaiseModelError(int code);

}  // namespace orvex::detail
