// Swing key frames, angle normalisation, rotation angles and pose interpolation.
#include "core/swing_key_frames.h"

#include <cmath>

#include "core/entity_math_p.h"
#include "core/mat33.h"

using namespace orvex::detail;

int SearchSwingKeyFrames(const double (*positions)[3], const double* speeds, int n, double period,
                         int out[3]) {
  out[0] = out[1] = out[2] = 0;
  if (!positions || !speeds || n < 1) return -1;
  const double* s = speeds;

  // Fastest frame, the first of equal maxima.
  double vmax = s[0];
  int imax = 0;
  for (int i = 1; i < n; ++i) {
    if (s[i] > vmax) {
      vmax = s[i];
      imax = i;
    }
  }
  if (vmax == s[0]) return -1;

  // Start of the swing: the first speed above 15 % of the maximum.
  int istart = 0;
  double v = s[0];
  for (int i = 0; i < n; ++i) {
    if (s[i] > 0.15 * vmax) {
      istart = i;
      v = s[i];
      break;
    }
  }
  if (v == s[0]) return -1;
  if (istart >= n - 2) return -1;

  // Top of the backswing: the slowest frame before the fastest.
  double vmin = v;
  bool top = false;
  for (int i = istart; i < imax && i < n - 2; ++i) {
    if (s[i] < vmin) {
      vmin = s[i];
      out[0] = i;
      top = true;
    }
  }
  if (!top) {
    out[0] = 0;
    return -1;
  }

  // Lowest point of the club head after the top.
  int ylow = out[0];
  double ymin = positions[out[0]][1];
  for (int k = out[0] + 1; k < n - 1; ++k) {
    if (positions[k][1] < ymin) {
      ymin = positions[k][1];
      ylow = k;
    }
  }
  if (ylow == out[0]) return -1;

  // Impact: from 0.1 s before the lowest point (never before frame 0), the
  // first frame where the head is nearest its address position along x.
  if (!(period > 0.0) || !std::isfinite(period)) return -1;
  const double start = double(ylow) + std::trunc(-0.1 / period);
  const int j0 = start < 0.0 ? 0 : int(start);
  if (j0 >= n - 2) {
    out[1] = 0;
    return -1;
  }
  const double x0 = positions[0][0];
  double best = std::fabs(positions[j0][0] - x0);
  bool impact = false;
  for (int j = j0; j < n - 2; ++j) {
    const double dx = std::fabs(positions[j][0] - x0);
    if (dx < best) {
      best = dx;
      if (std::fabs(positions[j + 1][0] - x0) > best &&
          std::fabs(positions[j + 2][0] - x0) > best) {
        out[1] = j;
        impact = true;
        break;
      }
    }
  }
  if (!impact) {
    out[1] = 0;
    return -1;
  }

  // Finish: the first speed minimum after impact followed by rising speeds.
  out[2] = n - 1;
  for (int j = out[1] + 1; j < n - 2; ++j) {
    if (s[j] < s[j - 1] && s[j] < s[j + 1] && s[j + 1] < s[j + 2]) {
      out[2] = j;
      break;
    }
  }
  return 0;
}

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
