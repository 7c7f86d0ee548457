// CUBIC_SPLINE.
#include "core/cubic_spline.h"

#include "core/num.h"
#include "core/num_p.h"

// Builds a spline from copied knots and evaluates it at one abscissa or at evenly spaced ones. The
// constructor turns fewer than two knots into two, so there is an interval to evaluate, and fills
// m_y2, which stays zero outside mode 1. The stepped versions carry the interval index from one
// abscissa to the next, and use Evaluate where that walk would not work.
CUBIC_SPLINE::CUBIC_SPLINE(int n, const double* x, const double* y, double slope0, double slopeN,
                           const int& mode) {
  if (n < 1) {
    m_x = {0.0, 1.0};
    m_y = {0.0, 0.0};
  } else if (n == 1) {
    m_x = {x[0], x[0] + 1.0};
    m_y = {y[0], y[0]};
  } else {
    m_x.assign(x, x + n);
    m_y.assign(y, y + n);
  }
  m_n = int(m_x.size());
  m_y2.assign(m_n, 0.0);
  if (mode == 1) NumSplineSecondDerivatives(m_x.data(), m_y.data(), m_n, slope0, slopeN, m_y2.data());
}

double CUBIC_SPLINE::Evaluate(double at) const {
  return NumSplineEvaluate(m_x.data(), m_y.data(), m_y2.data(), m_n, at);
}

// Evaluate's bisection picks the last interval start x[lo] <= at (lo <= n - 2,
// lo = 0 below the first knot); for increasing abscissae that index only moves
// forwards.
void CUBIC_SPLINE::EvaluateSteps(double first, double step, int count, double* out) const {
  // Written as negations so that a NaN step or first also takes this path; the walk below needs
  // abscissae that never decrease.
  if (!(step > 0.0) || !(first == first)) {
    for (int i = 0; i < count; ++i) out[i] = Evaluate(first + i * step);
    return;
  }
  // With knots at 0, 1 and 2 the index stops at 1, so an abscissa of 5 continues the last cubic.
  int lo = 0;
  for (int i = 0; i < count; ++i) {
    const double at = first + i * step;
    while (lo + 1 < m_n - 1 && m_x[lo + 1] <= at) ++lo;
    out[i] = NumSplineSegmentValue(m_x.data(), m_y.data(), m_y2.data(), lo, lo + 1, at);
  }
}

void CUBIC_SPLINE::EvaluateStepsWhere(double first, double step, int count,
                                      const unsigned char* which, double* out) const {
  if (!(step > 0.0) || !(first == first)) {
    for (int i = 0; i < count; ++i)
      if (which[i]) out[i] = Evaluate(first + i * step);
    return;
  }
  int lo = 0;
  for (int i = 0; i < count; ++i) {
    // Skipped entries leave lo behind; the while loop catches up at the next wanted abscissa.
    if (!which[i]) continue;
    const double at = first + i * step;
    while (lo + 1 < m_n - 1 && m_x[lo + 1] <= at) ++lo;
    out[i] = NumSplineSegmentValue(m_x.data(), m_y.data(), m_y2.data(), lo, lo + 1, at);
  }
}
