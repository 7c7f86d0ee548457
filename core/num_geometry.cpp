// Num geometry: products, projections, sphere-circle intersection, rotations
// and the gap cubic.
#include <cmath>

#include "core/dmatrix.h"
#include "core/dvector.h"
#include "core/num.h"

void NumCross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

double NumDot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// k = 1/|dir|, s = ((p - linePoint) . dir) k, out = linePoint + (s k) dir.
double NumProjectPointOnLine(const double dir[3], const double linePoint[3], const double p[3],
                             double out[3]) {
  const double k = 1.0 / std::sqrt(NumDot(dir, dir));
  const double d[3] = {p[0] - linePoint[0], p[1] - linePoint[1], p[2] - linePoint[2]};
  const double s = NumDot(d, dir) * k;
  for (int i = 0; i < 3; ++i) out[i] = linePoint[i] + (s * k) * dir[i];
  return s;
}

// F = foot of p on the line, out = F + (p - F) distance / |p - F|.
void NumPointAtDistanceFromLine(const double linePoint[3], const double dir[3], double distance,
                                const double p[3], double out[3]) {
  double foot[3];
  NumProjectPointOnLine(dir, linePoint, p, foot);
  const double d[3] = {p[0] - foot[0], p[1] - foot[1], p[2] - foot[2]};
  const double scale = distance / std::sqrt(NumDot(d, d));
  for (int i = 0; i < 3; ++i) out[i] = foot[i] + d[i] * scale;
}

// In the circle's plane, with w from C towards the foot of S and u normal to
// w: the chord through both intersections lies at x = (t^2 - rho^2 + r^2) / (2t)
// along w (rho^2 = R^2 - h^2, the sphere's section), half-length y = sqrt(r^2 - x^2).
bool NumIntersectSphereCircle(const double S[3], double R, const double C[3], const double axis[3],
                              double out1[3], double out2[3]) {
  const double r = std::sqrt(NumDot(axis, axis));
  const double n[3] = {axis[0] / r, axis[1] / r, axis[2] / r};
  const double D[3] = {S[0] - C[0], S[1] - C[1], S[2] - C[2]};
  const double h = std::fabs(NumDot(D, n));
  if (h > R) return false;

  double u[3];
  NumCross(n, D, u);
  const double uLength = std::sqrt(NumDot(u, u));
  if (uLength <= 1e-12 * std::sqrt(NumDot(D, D)) || uLength == 0.0) {
    // S on the axis: the whole circle is at distance sqrt(r^2 + h^2) from S.
    const double rho = std::sqrt(R * R - h * h);
    if (!(std::fabs(rho - r) <= 1e-9 * r)) return false;
    // Any in-plane direction: the global axis least aligned with n, made
    // normal to n.
    int k = 0;
    for (int i = 1; i < 3; ++i)
      if (std::fabs(n[i]) < std::fabs(n[k])) k = i;
    double e[3] = {0.0, 0.0, 0.0};
    e[k] = 1.0;
    const double en = NumDot(e, n);
    double v[3] = {e[0] - en * n[0], e[1] - en * n[1], e[2] - en * n[2]};
    const double vLength = std::sqrt(NumDot(v, v));
    for (int i = 0; i < 3; ++i) {
      v[i] /= vLength;
      out1[i] = C[i] + r * v[i];
      out2[i] = C[i] - r * v[i];
    }
    return true;
  }
  for (double& e : u) e /= uLength;
  double w[3];
  NumCross(u, n, w);

  const double t = NumDot(D, w);
  const double x = ((t * t - (R * R - h * h)) + r * r) * (1.0 / t) * 0.5;
  const double y2 = r * r - x * x;
  if (y2 < 0.0) return false;
  const double y = std::sqrt(y2);
  for (int i = 0; i < 3; ++i) {
    const double p = C[i] + x * w[i];
    out1[i] = p + y * u[i];
    out2[i] = p - y * u[i];
  }
  return true;
}

void NumRotationXYZ(double m[9], const double angles[3]) {
  const double sa = std::sin(angles[0]), ca = std::cos(angles[0]);
  const double sb = std::sin(angles[1]), cb = std::cos(angles[1]);
  const double sc = std::sin(angles[2]), cc = std::cos(angles[2]);
  m[0] = cc * cb;
  m[1] = -sc * cb;
  m[2] = sb;
  m[3] = cc * sb * sa + sc * ca;
  m[4] = cc * ca - sb * sc * sa;
  m[5] = -cb * sa;
  m[6] = sc * sa - cc * sb * ca;
  m[7] = sb * sc * ca + cc * sa;
  m[8] = cb * ca;
}

// Hermite conditions as a 4x4 system: value and slope at both ends, solved by
// Gaussian elimination with partial pivoting.
void NumHermiteCubic(int t0, int t1, const double p[4], double c[4]) {
  const double a = t0, b = t1;
  DMATRIX m(4, 4);
  const double rows[16] = {a * a * a,         a * a,   a,   1.0,  //
                           b * b * b,         b * b,   b,   1.0,  //
                           a * (2.0 * a) * 1.5, 2.0 * a, 1.0, 0.0,  //
                           b * (2.0 * b) * 1.5, 2.0 * b, 1.0, 0.0};
  for (int i = 0; i < 16; ++i) m.GetData()[i] = rows[i];
  DVECTOR rhs(4);
  rhs[0] = p[1];
  rhs[1] = p[2];
  rhs[2] = p[1] - p[0];
  rhs[3] = p[3] - p[2];
  int order[4] = {0, 1, 2, 3};
  m.Solve(rhs, order);
  for (int i = 0; i < 4; ++i) c[i] = rhs[order[i]];
}

double NumAngleBetween(const VECTOR3& a, const VECTOR3& b) {
  return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}

// Points x = a + t (b - a) with n . (x - p) = 0: t = n . (p - a) / n . (b - a).
// The line counts as parallel when n . (b - a) is below 1e-12 of |n| |b - a|.
double NumIntersectLinePlane(const VECTOR3& normal, const VECTOR3& planePoint, const VECTOR3& a,
                             const VECTOR3& b, VECTOR3* out) {
  const VECTOR3 d = b - a;
  const double lengthD = Norm(d);
  const double lengthN = Norm(normal);
  const double denominator = Dot(normal, d);
  if (!(lengthD > 0.0) || !(lengthN > 0.0) ||
      !(std::fabs(denominator) > 1e-12 * lengthD * lengthN))
    return -1.0;
  const double t = Dot(normal, planePoint - a) / denominator;
  const VECTOR3 x = a + t * d;
  const double distance = std::fabs(t) * lengthD;
  if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z) ||
      !std::isfinite(distance))
    return -1.0;
  if (out) *out = x;
  return distance;
}

// v' = v cos q + (k x v) sin q + k (k . v)(1 - cos q), k the unit axis.
void NumRotateAboutAxis(const VECTOR3& axis, VECTOR3& v, double angle) {
  const VECTOR3 k = Unit(axis);
  const double c = std::cos(angle), s = std::sin(angle);
  v = c * v + s * Cross(k, v) + (Dot(k, v) * (1.0 - c)) * k;
}
