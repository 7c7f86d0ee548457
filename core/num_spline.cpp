// Num cubic-spline arithmetic: second derivatives at the knots and evaluation.
#include <cstddef>
#include <memory>

#include "core/num.h"
#include "core/num_p.h"

// Tridiagonal sweep for the knot second derivatives (Press et al., Numerical
// Recipes, "spline"): clamped ends from the given slopes, natural ends for a
// slope above 9.9e29.
void NumSplineSecondDerivatives(const double* x, const double* y, int n, double slope0,
                                double slopeN, double* y2) {
  if (n < 2) {
    if (n == 1) y2[0] = 0.0;
    return;
  }
  // u[0 .. n-2] are written before they are read.
  const std::unique_ptr<double[]> u = std::make_unique_for_overwrite<double[]>(size_t(n));
  if (slope0 > 9.9e29) {
    y2[0] = 0.0;
    u[0] = 0.0;
  } else {
    y2[0] = -0.5;
    u[0] = (3.0 / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - slope0);
  }
  for (int i = 1; i < n - 1; ++i) {
    const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const double p = sig * y2[i - 1] + 2.0;
    y2[i] = (sig - 1.0) / p;
    const double d = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * d / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  double q = 0.0, e = 0.0;
  if (!(slopeN > 9.9e29)) {
    q = 0.5;
    e = (3.0 / (x[n - 1] - x[n - 2])) * (slopeN - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
  }
  y2[n - 1] = (e - q * u[n - 2]) / (q * y2[n - 2] + 1.0);
  for (int k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[k];
}

// Bisection for the interval, then the cubic from the two knot values and
// second derivatives (Numerical Recipes, "splint"). A knot abscissa belongs to
// the interval that starts there; outside the knots the end cubics go on.
double NumSplineEvaluate(const double* x, const double* y, const double* y2, int n, double at) {
  int lo = 0, hi = n - 1;
  while (hi - lo > 1) {
    const int k = (hi + lo) / 2;
    if (x[k] > at)
      hi = k;
    else
      lo = k;
  }
  return NumSplineSegmentValue(x, y, y2, lo, hi, at);
}
