// Num B-spline resampling: interpolating clamped cubic B-spline through the
// samples, sampled at a finer step.
#include <cstddef>
#include <new>
#include <vector>

#include "core/error_exception.h"
#include "core/num.h"

namespace {

// Knot k of the clamped sequence (t0 x4, t1, ..., t(L-1), tL x4), k = 0..L+6.
double Knot(const double* t, int intervals, int k) {
  int i = k - 3;
  if (i < 0) i = 0;
  if (i > intervals) i = intervals;
  return t[i];
}

}  // namespace

// Row i (1..L-1): the three cubic B-splines nonzero at t_i, written with the
// interval lengths d_i = t(i+1) - t_i (d_-1 = d_L = 0). Rows 0 and L pin the
// control values P1 and P(L+1) fixed by the end quadratics.
void NumBSplineSystem(const double* t, int intervals, double* a, double* b, double* c) {
  const int L = intervals;
  auto d = [t, L](int i) { return (i < 0 || i >= L) ? 0.0 : t[i + 1] - t[i]; };
  a[0] = 0.0;
  b[0] = 1.0;
  c[0] = 0.0;
  for (int i = 1; i < L; ++i) {
    const double dm2 = d(i - 2), dm1 = d(i - 1), d0 = d(i), dp1 = d(i + 1);
    const double span = dm1 + d0;
    a[i] = d0 * d0 / (dm2 + dm1 + d0) / span;
    b[i] = (d0 * (dm2 + dm1) / (dm2 + dm1 + d0) + dm1 * (d0 + dp1) / (dm1 + d0 + dp1)) / span;
    c[i] = dm1 * dm1 / (dm1 + d0 + dp1) / span;
  }
  a[L] = 0.0;
  b[L] = 1.0;
  c[L] = 0.0;
}

// Thomas algorithm, factor part: w0 = b0, l_i = a_i / w(i-1), w_i = b_i - l_i c(i-1).
void NumTridiagonalLU(const double* a, const double* b, const double* c, int intervals, double* l,
                      double* w) {
  w[0] = b[0];
  l[0] = 0.0;
  for (int i = 1; i <= intervals; ++i) {
    l[i] = a[i] / w[i - 1];
    w[i] = b[i] - l[i] * c[i - 1];
  }
}

// The quadratic Bezier through the first (last) three samples, split at the
// second (second-to-last) knot and raised to degree 3, gives the second
// (second-to-last) control value: the spline's end slope is the quadratic's.
void NumBSplineEndPoints(const double* t, const double* y, int intervals, double* p1, double* pL1) {
  const int L = intervals;
  if (L == 1) {
    *p1 = (2.0 * y[0] + y[1]) / 3.0;
    *pL1 = (y[0] + 2.0 * y[1]) / 3.0;
    return;
  }
  const double r = (t[2] - t[1]) / (t[2] - t[0]);
  const double s = 1.0 - r;
  const double p = (y[1] - r * r * y[0] - s * s * y[2]) / (2.0 * r * s);
  *p1 = (s * p + r * y[0]) * (2.0 / 3.0) + y[0] * (1.0 / 3.0);

  const double re = (t[L] - t[L - 1]) / (t[L] - t[L - 2]);
  const double se = 1.0 - re;
  const double q = (y[L - 1] - re * re * y[L - 2] - se * se * y[L]) / (2.0 * re * se);
  *pL1 = (re * q + se * y[L]) * (2.0 / 3.0) + y[L] * (1.0 / 3.0);
}

// Thomas algorithm, solve part: forward substitution, then back-substitution
// into control[1..L+1].
void NumBSplineSolve(const double* l, const double* w, const double* c, const double* rhs,
                     int intervals, double* control) {
  const int L = intervals;
  std::vector<double> z;
  try {
    z.resize(L + 1);
  } catch (const std::bad_alloc&) {
    throw ERROR_EXCEPTION(0, nullptr, nullptr, nullptr);
  }
  z[0] = rhs[0];
  for (int i = 1; i <= L; ++i) z[i] = rhs[i] - l[i] * z[i - 1];
  control[L + 1] = z[L] / w[L];
  for (int i = L - 1; i >= 0; --i) control[i + 1] = (z[i] - c[i] * control[i + 2]) / w[i];
}

// de Boor's algorithm, degree 3, on knot span s = j + 3 of the clamped knots.
double NumBSplineEvaluate(const double* t, const double* control, int intervals, int j, double u) {
  const int s = j + 3;
  double d[4] = {control[j], control[j + 1], control[j + 2], control[j + 3]};
  for (int r = 1; r <= 3; ++r) {
    for (int i = 3; i >= r; --i) {
      const double left = Knot(t, intervals, i + s - 3);
      const double right = Knot(t, intervals, i + 1 + s - r);
      const double alpha = (u - left) / (right - left);
      d[i] = (1.0 - alpha) * d[i - 1] + alpha * d[i];
    }
  }
  return d[3];
}

int NumBSplineSample(const double* t, const double* control, int intervals, int factor,
                     double* samples) {
  int count = 0;
  for (int j = 0; j < intervals; ++j) {
    const double length = t[j + 1] - t[j];
    if (!(length > 0.0)) continue;
    for (int m = 0; m <= factor; ++m)
      samples[count++] = NumBSplineEvaluate(t, control, intervals, j, t[j] + length * m / factor);
  }
  return count;
}

void NumBSplineResample(const double* t, const double* y, int intervals, int factor, double* yOut,
                        int* nOut) {
  *nOut = 0;
  if (intervals < 0 || factor < 1) return;
  if (intervals == 0) {
    yOut[0] = y[0];
    *nOut = 1;
    return;
  }
  const int L = intervals;
  std::vector<double> a(L + 1), b(L + 1), c(L + 1), l(L + 1), w(L + 1), rhs(L + 1), control(L + 3);
  NumBSplineSystem(t, L, a.data(), b.data(), c.data());
  NumTridiagonalLU(a.data(), b.data(), c.data(), L, l.data(), w.data());
  NumBSplineEndPoints(t, y, L, &rhs[0], &rhs[L]);
  for (int i = 1; i < L; ++i) rhs[i] = y[i];
  control[0] = y[0];
  control[L + 2] = y[L];
  NumBSplineSolve(l.data(), w.data(), c.data(), rhs.data(), L, control.data());

  std::vector<double> samples(std::size_t(L) * (factor + 1));
  const int count = NumBSplineSample(t, control.data(), L, factor, samples.data());
  if (count == 0) return;
  // Keep the first value, drop each interval's first value (its knot already
  // ends the previous interval), keep the last value.
  int out = 0;
  yOut[out++] = samples[0];
  for (int p = 1; p < count - 1; ++p)
    if (p % (factor + 1) != 0) yOut[out++] = samples[p];
  if (count > 1) yOut[out++] = samples[count - 1];
  *nOut = out;
}
