// Helpers of the Num functions shared inside the core (and with its tests).
#pragma once

// Coefficients of the 3rd-order digital Butterworth low-pass for cut-off
// `cutoff` Hz at sample period `period` s: y_i = b0 x_i + b1 x(i-1) + b2 x(i-2)
// + b3 x(i-3) - a1 y(i-1) - a2 y(i-2) - a3 y(i-3); b = g (1, 3, 3, 1) with a
// leading a0 = 1 left out.
struct BUTTERWORTH_COEFFICIENTS {
  double g;
  double a1;
  double a2;
  double a3;
};

BUTTERWORTH_COEFFICIENTS NumButterworthDesign(double period, double cutoff);

// The spline's cubic on knot interval [x[lo], x[hi]] at `at` (also outside it):
// ((b^3 - b) y2[hi] + (a^3 - a) y2[lo]) h^2 / 6 + a y[lo] + b y[hi],
// a = (x[hi] - at) / h, b = (at - x[lo]) / h, h = x[hi] - x[lo].
inline double NumSplineSegmentValue(const double* x, const double* y, const double* y2, int lo, int hi,
                                    double at) {
  const double h = x[hi] - x[lo];
  const double a = (x[hi] - at) / h;
  const double b = (at - x[lo]) / h;
  return ((b * b * b - b) * y2[hi] + (a * a * a - a) * y2[lo]) * (h * h) * 0.16666666666666666 +
         a * y[lo] + b * y[hi];
}
