// Num Butterworth filtering: zero-phase 3rd-order low-pass with cubic end
// extension and end blending, and its padded variant.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "core/lapack_p.h"
#include "core/num.h"
#include "core/num_p.h"

namespace {

// The 3x3 system of the cubic end fits, LU-factored (DGETRF, partial
// pivoting): row k - 1 = ((k r)^3, (k r)^2, k r), k = 1, 2, 3, r = 1/T,
// column-major for LAPACK. Both ends use it.
struct END_FIT {
  double lu[9];
  int pivots[3];
  double r;
};

bool FactorEndFit(double period, END_FIT& fit) {
  fit.r = 1.0 / period;
  for (int k = 1; k <= 3; ++k) {
    const double kr = k * fit.r;
    fit.lu[0 * 3 + (k - 1)] = kr * kr * kr;
    fit.lu[1 * 3 + (k - 1)] = kr * kr;
    fit.lu[2 * 3 + (k - 1)] = kr;
  }
  const int n = 3;
  int info = 0;
  dgetrf_(&n, &n, fit.lu, &n, fit.pivots, &info);
  return info == 0;
}

// Three samples beyond an end of s[0..3], s[0] being the end sample and s[k]
// k samples inwards: the cubic p(k) = s0 + c2 (k r) + c1 (k r)^2 + c0 (k r)^3
// through s[1..3] (DGETRS), evaluated at k = -1, -2, -3 into out[0..2].
bool ExtendCubic(const END_FIT& fit, const double s[4], double out[3]) {
  double c[3] = {s[1] - s[0], s[2] - s[0], s[3] - s[0]};
  const int n = 3, nrhs = 1;
  int info = 0;
  dgetrs_("N", &n, &nrhs, fit.lu, &n, fit.pivots, c, &n, &info, 1);
  if (info != 0) return false;
  for (int k = 1; k <= 3; ++k) {
    const double kr = -k * fit.r;
    out[k - 1] = s[0] + c[2] * kr + c[1] * kr * kr + c[0] * kr * kr * kr;
  }
  return true;
}

}  // namespace

// Bilinear transform of 1 / (s^3 + 2s^2 + 2s + 1), pre-warped so that the
// digital cut-off lands at cutoff: c = 1 / tan(pi fc T). The same design as
// scipy.signal.butter(3, 2 fc T).
BUTTERWORTH_COEFFICIENTS NumButterworthDesign(double period, double cutoff) {
  const double c = 1.0 / std::tan((2.0 * cutoff / (1.0 / period)) * 1.570796326794895);
  const double c2 = c * c, c3 = c2 * c;
  const double g = 1.0 / (1.0 + 2.0 * c + 2.0 * c2 + c3);
  return {g, (3.0 + 2.0 * c - 2.0 * c2 - 3.0 * c3) * g, (3.0 - 2.0 * c - 2.0 * c2 + 3.0 * c3) * g,
          (1.0 - 2.0 * c + 2.0 * c2 - c3) * g};
}

namespace {

// Forward pass, then backward pass over the forward output (zero phase, squared
// magnitude); three samples of cubic extension ahead of each pass start the
// recursion in a steady state; then the first and last W = 1/(T fc) samples
// are blended linearly back towards the input so the end samples stay exact.
//
// The input is the n values with padStart copies of values[0] in front and
// padEnd copies of values[n - 1] behind (m samples), read in place: the
// padding is never built. The forward output goes to forward[0..m) (values
// itself when there is no padding: each sample is read before its slot is
// written); the backward pass and the blending write only the samples of
// values, the padded ones are dropped. The recursions keep their three
// previous samples in locals; only the input samples that the blending needs
// are kept aside. Nothing is written when the call is refused.
bool LowPassPadded(double* values, int n, int padStart, int padEnd, double period, double cutoff,
                   double* forward) {
  if (!(period > 0.0 && cutoff > 0.0 && period * cutoff < 0.5)) return false;
  // A non-finite sample would spread over every output value; the padding
  // repeats the end samples, so checking the values covers it. In place the
  // check comes first; into a forward array of its own, the forward pass makes
  // it as it reads each value, before anything is written back.
  const bool inPlace = forward == values;
  if (inPlace)
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(values[i])) return false;
  const int m = padStart + n + padEnd;
  if (m < 4) return true;
  const double firstValue = values[0], lastValue = values[n - 1];
  const auto input = [&](int i) {
    return i < padStart ? firstValue : i < padStart + n ? values[i - padStart] : lastValue;
  };
  END_FIT fit;
  const double start[4] = {input(0), input(1), input(2), input(3)};
  double ahead[3];
  if (!FactorEndFit(period, fit) || !ExtendCubic(fit, start, ahead)) return false;
  const BUTTERWORTH_COEFFICIENTS k = NumButterworthDesign(period, cutoff);
  const double g = k.g, g3 = 3.0 * k.g, a1 = k.a1, a2 = k.a2, a3 = k.a3;

  const double w = 1.0 / (period * cutoff);
  const bool blend = m > w && w > 0.0;
  const int kept = blend ? std::min(m, int(std::ceil(w))) : 0;  // i < w
  std::vector<double> head(static_cast<size_t>(kept)), tail(static_cast<size_t>(kept));
  for (int i = 0; i < kept; ++i) {
    head[size_t(i)] = input(i);
    tail[size_t(i)] = input(m - kept + i);
  }

  // Forward: y_i = g (x_i + x_i-3) + 3g (x_i-1 + x_i-2) - a1 y_i-1 - a2 y_i-2 - a3 y_i-3,
  // with y_-k = x_-k ahead of the start.
  double x1 = ahead[0], x2 = ahead[1], x3 = ahead[2];
  double y1 = x1, y2 = x2, y3 = x3;
  const auto forwardStep = [&](double x0) {
    const double y0 = g * (x0 + x3) + g3 * (x1 + x2) - a1 * y1 - a2 * y2 - a3 * y3;
    x3 = x2;
    x2 = x1;
    x1 = x0;
    y3 = y2;
    y2 = y1;
    y1 = y0;
    return y0;
  };
  int i = 0;
  for (; i < padStart; ++i) forward[i] = forwardStep(firstValue);
  for (; i < padStart + n; ++i) {
    const double x0 = values[i - padStart];
    if (!inPlace && !std::isfinite(x0)) return false;
    forward[i] = forwardStep(x0);
  }
  for (; i < m; ++i) forward[i] = forwardStep(lastValue);

  // Backward over y from y_m+2 down, z_m+j = y_m+j for j = 0, 1, 2. The same
  // system serves: the fit counts samples away from the end either way.
  const double last[4] = {forward[m - 1], forward[m - 2], forward[m - 3], forward[m - 4]};
  double behind[3];
  ExtendCubic(fit, last, behind);  // cannot fail once the factorisation succeeded
  double u1 = behind[0], u2 = behind[1], u3 = behind[2];
  double z1 = u1, z2 = u2, z3 = u3;
  const auto backwardStep = [&](double u0) {
    const double z0 = g * (u0 + u3) + g3 * (u1 + u2) - a1 * z1 - a2 * z2 - a3 * z3;
    u3 = u2;
    u2 = u1;
    u1 = u0;
    z3 = z2;
    z2 = z1;
    z1 = z0;
  };
  i = m - 1;
  for (; i >= padStart + n; --i) backwardStep(forward[i]);
  for (; i >= padStart; --i) {
    backwardStep(forward[i]);
    values[i - padStart] = z1;
  }
  for (; i >= 0; --i) backwardStep(forward[i]);

  // Blending, first end then last end at each step, in place; padded samples
  // are not kept.
  const auto output = [&](int j) {
    return j >= padStart && j < padStart + n ? &values[j - padStart] : nullptr;
  };
  for (int j = 0; blend && j < w; ++j) {
    if (double* v = output(j)) *v = (j / w) * *v + ((w - j) / w) * head[size_t(j)];
    if (double* v = output(m - 1 - j)) *v = (j / w) * *v + ((w - j) / w) * tail[size_t(kept - 1 - j)];
  }
  return true;
}

}  // namespace

bool NumButterworthLowPass(double* values, int n, double period, double cutoff) {
  return LowPassPadded(values, n, 0, 0, period, cutoff, values);
}

bool NumFilterPadded(double* values, int n, double period, double cutoff, int padStart, int padEnd) {
  if (n < 1) return NumButterworthLowPass(values, 0, period, cutoff);
  padStart = std::max(padStart, 0);
  padEnd = std::max(padEnd, 0);
  const long long total = static_cast<long long>(padStart) + n + padEnd;
  if (total > INT_MAX) return false;
  // Written in full before it is read.
  const std::unique_ptr<double[]> forward = std::make_unique_for_overwrite<double[]>(size_t(total));
  return LowPassPadded(values, n, padStart, padEnd, period, cutoff, forward.get());
}
