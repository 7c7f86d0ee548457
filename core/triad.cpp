// Triad functions.
#include "core/triad.h"

#include "core/entity_math.h"

using namespace orvex::detail;

namespace {

VECTOR3 ToVector(const double p[3]) { return {p[0], p[1], p[2]}; }

bool Store(const VECTOR3& v, double out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  return true;
}

bool Degenerate(double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  return false;
}

// v / |v|, or false for a length of 1e-16 or less.
bool UnitOrFail(const VECTOR3& v, VECTOR3& unit) {
  const double length = Norm(v);
  if (!(length > kZeroNorm)) return false;
  unit = v * (1.0 / length);
  return true;
}

}  // namespace

// out = (B - A) / |B - A|
bool TriadDirection(const double A[3], const double B[3], const double /*C*/[3], double out[3]) {
  VECTOR3 u;
  if (!UnitOrFail(ToVector(B) - ToVector(A), u)) return Degenerate(out);
  return Store(u, out);
}

// out = unit(u x (C - A))
bool TriadNormal(const double A[3], const double B[3], const double C[3], double out[3]) {
  VECTOR3 u, n;
  if (!UnitOrFail(ToVector(B) - ToVector(A), u)) return Degenerate(out);
  if (!UnitOrFail(Cross(u, ToVector(C) - ToVector(A)), n)) return Degenerate(out);
  return Store(n, out);
}

// out = n x u
bool TriadInPlaneAxis(const double A[3], const double B[3], const double C[3], double out[3]) {
  double u[3], n[3];
  if (!TriadDirection(A, B, C, u) || !TriadNormal(A, B, C, n)) return Degenerate(out);
  return Store(Cross(ToVector(n), ToVector(u)), out);
}
