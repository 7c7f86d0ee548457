// Angle normalisation, rotation angles and pose interpolation.
#include "core/angles_poses.h"

#include <cmath>

#include "core/entity_math.h"
#include "core/mat33.h"

using namespace orvex::detail;

// r = fmod(angle, 360) (sign of the angle), then one turn towards 0 when
// outside -180..180.
double NormalizeAngle180(const double* angle) {
  const double r = std::fmod(*angle, 360.0);
  if (r > 180.0) return r - 360.0;
  if (r < -180.0) return r + 360.0;
  return r;
}

// angle - floor((angle - reference) / (2 pi) + 1/2) 2 pi
double WrapAngleNear(const double* reference, double angle) {
  return angle - std::floor((angle - *reference) * 0.15915494309189535 + 0.5) * 6.283185307179586;
}

// e0 = atan2(r12, r11), e1 = atan2(r20, r00), e2 = asin(-r10), each wrapped
// near 0; the alternative (e0 + pi, e1 + pi, pi - e2) describes the same R and
// is taken when its squared norm is smaller.
int RotationToEulerAngles(const MAT33& r, double out[3]) {
  const double zero = 0.0;
  const double pi = 3.141592653589793;
  const double e0 = WrapAngleNear(&zero, std::atan2(r(1, 2), r(1, 1)));
  const double e1 = WrapAngleNear(&zero, std::atan2(r(2, 0), r(0, 0)));
  const double e2 = WrapAngleNear(&zero, std::asin(-r(1, 0)));
  const double a0 = WrapAngleNear(&zero, e0 + pi);
  const double a1 = WrapAngleNear(&zero, e1 + pi);
  const double a2 = WrapAngleNear(&zero, pi - e2);
  if (a0 * a0 + a1 * a1 + a2 * a2 < e0 * e0 + e1 * e1 + e2 * e2) {
    out[0] = a0;
    out[1] = a1;
    out[2] = a2;
  } else {
    out[0] = e0;
    out[1] = e1;
    out[2] = e2;
  }
  return 1;
}

// c_k = (1 - t) A_k + t B_k (columns); e0 = unit(c0), e1 = unit(c1 - (c1.e0) e0);
// A's columns := |c0| e0, |c1| e1, |c2| (e0 x e1); translation blended linearly.
void InterpolatePose(double a[16], const double b[16], double t) {
  VECTOR3 c[3];
  for (int k = 0; k < 3; ++k)
    c[k] = {(1.0 - t) * a[k] + t * b[k], (1.0 - t) * a[4 + k] + t * b[4 + k],
            (1.0 - t) * a[8 + k] + t * b[8 + k]};
  const VECTOR3 e0 = Unit(c[0]);
  const VECTOR3 p = c[1] - Dot(c[1], e0) * e0;
  if (Norm(p) < 0.01) {
    if (t > 0.5)
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) a[4 * row + col] = b[4 * row + col];
    return;
  }
  const VECTOR3 e1 = Unit(p);
  const VECTOR3 columns[3] = {Norm(c[0]) * e0, Norm(c[1]) * e1, Norm(c[2]) * Cross(e0, e1)};
  for (int k = 0; k < 3; ++k) {
    a[k] = columns[k].x;
    a[4 + k] = columns[k].y;
    a[8 + k] = columns[k].z;
  }
  for (int i = 3; i < 12; i += 4) a[i] = a[i] + (b[i] - a[i]) * t;
}

void LerpVector(double a[3], const double b[3], double t) {
  for (int i = 0; i < 3; ++i) a[i] = a[i] + (b[i] - a[i]) * t;
}

void LerpScalar(double* a, const double* b, double t) { *a = *a + (*b - *a) * t; }
