// CUBIC_SPLINE: interpolating cubic spline through knots with increasing x.
#pragma once

#include <vector>

// Owns copies of its n >= 2 knots (x strictly increasing; equal abscissae
// give NaN) and the spline's second derivative at each knot. Between two
// knots the spline is the cubic fixed by their values and second
// derivatives; beyond the end knots the end cubics are continued. The system
// builds it in mode 1 with both end slopes 0 (clamped, flat ends).
class CUBIC_SPLINE {
 public:
  // n = 0: the zero function; n = 1: the constant y[0]. Mode 1 computes the
  // second derivatives for first derivative slope0 at x[0] and slopeN at
  // x[n-1] (a slope above 9.9e29 gives a natural end); any other mode leaves
  // them 0, the broken line through the knots.
  CUBIC_SPLINE(int n, const double* x, const double* y, double slope0, double slopeN,
               const int& mode);
  virtual ~CUBIC_SPLINE() = default;

  double Evaluate(double at) const;
  // out[i] = Evaluate(first + i * step) for i < count, step > 0; walks the
  // intervals instead of bisecting for each abscissa.
  void EvaluateSteps(double first, double step, int count, double* out) const;
  // The same for only the i < count with which[i] nonzero; the other
  // entries of out are left as they are.
  void EvaluateStepsWhere(double first, double step, int count, const unsigned char* which,
                          double* out) const;

  int GetKnotCount() const { return m_n; }
  const double* GetSecondDerivatives() const { return m_y2.data(); }

 private:
  int m_n;
  std::vector<double> m_x;
  std::vector<double> m_y;
  std::vector<double> m_y2;
};
