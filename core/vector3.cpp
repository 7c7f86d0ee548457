// VECTOR3 normalisation and errors.
#include "core/vector3.h"

#include <cstdio>

#include "core/error_exception.h"

// Scales a vector to unit length in place, and raises the class's numbered exceptions.
void VECTOR3::Error(int n) {
  const char* message = "Unknow error code";
  if (n == 1) message = "Out of memory";
  if (n == 2) message = "Vector of norm zero";
  char label[ERROR_EXCEPTION::kLabelSize];
  std::snprintf(label, sizeof label, "\n\n  Error code %i in class VECTOR3: %s", n, message);
  throw ERROR_EXCEPTION(9000 + n, label, nullptr, nullptr);
}

double VECTOR3::Normalize() {
  const double length = Length();
  // Written as a negation so that a NaN length, which fails every comparison, also raises the
  // error.
  if (!(length > kZeroNorm)) Error(2);
  x /= length;
  y /= length;
  z /= length;
  return length;
}
