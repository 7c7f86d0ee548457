// Num Butterworth filtering: zero-phase 3rd-order low-pass with cubic end
// extension and end blending, and its padded variant.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "core/double_pair.h"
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

// The end blending: the first and last W = 1/(T fc) samples of the output
// are moved linearly back towards the input, so that the end samples stay
// exact. The input samples it needs are kept before the passes overwrite them.
struct END_BLEND {
  double w = 0.0;
  bool blend = false;
  int kept = 0;  // samples i < w kept at each end
  std::vector<double> head, tail;
};

// input(i) is sample i of the m padded input samples.
template <class INPUT>
END_BLEND KeepEnds(INPUT input, int m, double period, double cutoff) {
  END_BLEND e;
  e.w = 1.0 / (period * cutoff);
  e.blend = m > e.w && e.w > 0.0;
  e.kept = e.blend ? std::min(m, int(std::ceil(e.w))) : 0;
  e.head.resize(size_t(e.kept));
  e.tail.resize(size_t(e.kept));
  for (int i = 0; i < e.kept; ++i) {
    e.head[size_t(i)] = input(i);
    e.tail[size_t(i)] = input(m - e.kept + i);
  }
  return e;
}

// Blending, first end then last end at each step, in place on the n values
// (padded sample j is value j - padStart); padded samples are not kept.
void BlendEnds(const END_BLEND& e, double* values, int n, int padStart, int m) {
  const double w = e.w;
  const auto output = [&](int j) {
    return j >= padStart && j < padStart + n ? &values[j - padStart] : nullptr;
  };
  for (int j = 0; e.blend && j < w; ++j) {
    if (double* v = output(j)) *v = (j / w) * *v + ((w - j) / w) * e.head[size_t(j)];
    if (double* v = output(m - 1 - j))
      *v = (j / w) * *v + ((w - j) / w) * e.tail[size_t(e.kept - 1 - j)];
  }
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

// The recursion y0 = g (x0 + x3) + g3 (x1 + x2) - a1 y1 - a2 y2 - a3 y3 of
// either pass, on doubles or on pairs of them (one curve in each lane): its
// coefficients, and its state (the last three inputs and outputs, x1 and y1
// the newest).
template <class T>
struct RECURSION_COEFFICIENTS {
  T g, g3, a1, a2, a3;
};
template <class T>
struct RECURSION_STATE {
  T x1, x2, x3, y1, y2, y3;
};

// count steps of the recursion on the inputs input(k), k = 0 .. count - 1,
// each output handed to output(k, y0). Three steps a turn, the state's names
// rotated rather than moved.
template <class T, class INPUT, class OUTPUT>
void RunRecursion(RECURSION_STATE<T>& r, const RECURSION_COEFFICIENTS<T>& c, int count,
                  INPUT input, OUTPUT output) {
  const auto step = [&c](T x0, T x1, T x2, T x3, T y1, T y2, T y3) {
    return c.g * (x0 + x3) + c.g3 * (x1 + x2) - c.a1 * y1 - c.a2 * y2 - c.a3 * y3;
  };
  T x1 = r.x1, x2 = r.x2, x3 = r.x3, y1 = r.y1, y2 = r.y2, y3 = r.y3;
  int k = 0;
  for (; k + 3 <= count; k += 3) {
    const T xa = input(k);
    const T ya = step(xa, x1, x2, x3, y1, y2, y3);
    output(k, ya);
    const T xb = input(k + 1);
    const T yb = step(xb, xa, x1, x2, ya, y1, y2);
    output(k + 1, yb);
    const T xc = input(k + 2);
    const T yc = step(xc, xb, xa, x1, yb, ya, y1);
    output(k + 2, yc);
    x1 = xc;
    x2 = xb;
    x3 = xa;
    y1 = yc;
    y2 = yb;
    y3 = ya;
  }
  for (; k < count; ++k) {
    const T x0 = input(k);
    const T y0 = step(x0, x1, x2, x3, y1, y2, y3);
    output(k, y0);
    x3 = x2;
    x2 = x1;
    x1 = x0;
    y3 = y2;
    y2 = y1;
    y1 = y0;
  }
  r = {x1, x2, x3, y1, y2, y3};
}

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
  const RECURSION_COEFFICIENTS<double> c{k.g, 3.0 * k.g, k.a1, k.a2, k.a3};

  const END_BLEND ends = KeepEnds(input, m, period, cutoff);

  // Forward: y_i = g (x_i + x_i-3) + 3g (x_i-1 + x_i-2) - a1 y_i-1 - a2 y_i-2 - a3 y_i-3,
  // with y_-k = x_-k ahead of the start. 0 x is 0 for a finite x and NaN for
  // any other: `seen` ends NaN when a value is not finite.
  RECURSION_STATE<double> r{ahead[0], ahead[1], ahead[2], ahead[0], ahead[1], ahead[2]};
  const auto keep = [forward](int i) {
    return [forward, i](int step, double y) { forward[i + step] = y; };
  };
  double seen = 0.0;
  RunRecursion(r, c, padStart, [firstValue](int) { return firstValue; }, keep(0));
  const auto sample = [values, &seen](int step) {
    seen += 0.0 * values[step];
    return values[step];
  };
  RunRecursion(r, c, n, sample, keep(padStart));
  if (!inPlace && std::isnan(seen)) return false;
  RunRecursion(r, c, padEnd, [lastValue](int) { return lastValue; }, keep(padStart + n));

  // Backward over y from y_m+2 down, z_m+j = y_m+j for j = 0, 1, 2. The same
  // system serves: the fit counts samples away from the end either way.
  const double last[4] = {forward[m - 1], forward[m - 2], forward[m - 3], forward[m - 4]};
  double behind[3];
  ExtendCubic(fit, last, behind);  // cannot fail once the factorisation succeeded
  r = {behind[0], behind[1], behind[2], behind[0], behind[1], behind[2]};
  // Step k of a stretch that starts at sample `top` reads forward sample top - k.
  const auto readBack = [forward](int top) {
    return [forward, top](int step) { return forward[top - step]; };
  };
  const auto drop = [](int, double) {};
  RunRecursion(r, c, padEnd, readBack(m - 1), drop);
  RunRecursion(r, c, n, readBack(padStart + n - 1),
               [values, n](int step, double z) { values[n - 1 - step] = z; });
  RunRecursion(r, c, padStart, readBack(padStart - 1), drop);

  BlendEnds(ends, values, n, padStart, m);
  return true;
}

// Curves side by side, one in each lane of P pairs (2P lanes): the pairs'
// arithmetic, so each lane is rounded as the scalar operations round it.
// Two or more pairs give the recursions independent chains to overlap.
template <int P>
struct LANES {
  DOUBLE_PAIR pair[P];
  double operator[](int l) const { return pair[l / 2][l % 2]; }
};
template <int P>
LANES<P> operator+(LANES<P> a, const LANES<P>& b) {
  for (int q = 0; q < P; ++q) a.pair[q] += b.pair[q];
  return a;
}
template <int P>
LANES<P> operator-(LANES<P> a, const LANES<P>& b) {
  for (int q = 0; q < P; ++q) a.pair[q] -= b.pair[q];
  return a;
}
template <int P>
LANES<P> operator*(LANES<P> a, const LANES<P>& b) {
  for (int q = 0; q < P; ++q) a.pair[q] *= b.pair[q];
  return a;
}
// The lanes laneValue(0), ..., laneValue(2P - 1).
template <int P, class LANE_VALUE>
LANES<P> MakeLanes(LANE_VALUE laneValue) {
  LANES<P> v;
  for (int q = 0; q < P; ++q) v.pair[q] = MakePair(laneValue(2 * q), laneValue(2 * q + 1));
  return v;
}

// LowPassPadded on 2P curves of n samples at once, each with its own
// cut-off, one in each lane: every lane takes the operations of LowPassPadded
// in the same order, so each curve ends bit for bit as it would alone.
// Refuses (false, nothing written) wherever any curve alone would not be
// filtered to the end (a cut-off out of range, a sample not finite, a failing
// end fit) and when the padded length is below 4: the caller then filters
// them one by one, with their own results. The curves' arrays are distinct.
template <int P>
bool LowPassPaddedLanes(double* const values[2 * P], int n, int padStart, int padEnd,
                        double period, const double cutoffs[2 * P]) {
  constexpr int L = 2 * P;
  for (int l = 0; l < L; ++l)
    if (!(period > 0.0 && cutoffs[l] > 0.0 && period * cutoffs[l] < 0.5)) return false;
  const int m = padStart + n + padEnd;
  if (n < 1 || m < 4) return false;
  const auto at = [values](int i) { return MakeLanes<P>([values, i](int l) { return values[l][i]; }); };
  const auto store = [values](int i, const LANES<P>& y) {
    for (int l = 0; l < L; ++l) values[l][i] = y[l];
  };
  // 0 x is 0 for a finite x and NaN for any other: a lane of `seen` ends NaN
  // when its curve holds a sample that is not finite. Checked before anything
  // is written, since the passes run in place.
  const LANES<P> zero = MakeLanes<P>([](int) { return 0.0; });
  LANES<P> seen = zero;
  for (int i = 0; i < n; ++i) seen = seen + zero * at(i);
  for (int l = 0; l < L; ++l)
    if (std::isnan(seen[l])) return false;
  END_FIT fit;
  if (!FactorEndFit(period, fit)) return false;
  const auto input = [&](const double* v, int i) {
    return i < padStart ? v[0] : i < padStart + n ? v[i - padStart] : v[n - 1];
  };
  double ahead[L][3];
  END_BLEND ends[L];
  BUTTERWORTH_COEFFICIENTS k[L];
  for (int l = 0; l < L; ++l) {
    const auto lane = [&input, v = values[l]](int i) { return input(v, i); };
    const double start[4] = {lane(0), lane(1), lane(2), lane(3)};
    if (!ExtendCubic(fit, start, ahead[l])) return false;
    k[l] = NumButterworthDesign(period, cutoffs[l]);
    ends[l] = KeepEnds(lane, m, period, cutoffs[l]);
  }
  const RECURSION_COEFFICIENTS<LANES<P>> c{
      MakeLanes<P>([&k](int l) { return k[l].g; }),
      MakeLanes<P>([&k](int l) { return 3.0 * k[l].g; }),
      MakeLanes<P>([&k](int l) { return k[l].a1; }), MakeLanes<P>([&k](int l) { return k[l].a2; }),
      MakeLanes<P>([&k](int l) { return k[l].a3; })};
  // The recursion's state ahead of a pass, y_-j = x_-j = the extension's sample j.
  const auto startFrom = [](const double (*extension)[3]) {
    RECURSION_STATE<LANES<P>> r;
    r.x1 = r.y1 = MakeLanes<P>([extension](int l) { return extension[l][0]; });
    r.x2 = r.y2 = MakeLanes<P>([extension](int l) { return extension[l][1]; });
    r.x3 = r.y3 = MakeLanes<P>([extension](int l) { return extension[l][2]; });
    return r;
  };

  // Forward. The outputs over the curves' own samples replace those samples
  // (each sample is read before its slot is written); the outputs over the
  // padding are kept apart.
  std::vector<LANES<P>> before(static_cast<size_t>(padStart));
  std::vector<LANES<P>> after(static_cast<size_t>(padEnd));
  RECURSION_STATE<LANES<P>> r = startFrom(ahead);
  const LANES<P> first = at(0), last = at(n - 1);
  RunRecursion(r, c, padStart, [first](int) { return first; },
               [&before](int step, const LANES<P>& y) { before[size_t(step)] = y; });
  RunRecursion(r, c, n, at, store);
  RunRecursion(r, c, padEnd, [last](int) { return last; },
               [&after](int step, const LANES<P>& y) { after[size_t(step)] = y; });

  // Backward, each lane's end extended from its own forward outputs.
  const auto forward = [&](int j) {
    return j < padStart       ? before[size_t(j)]
           : j < padStart + n ? at(j - padStart)
                              : after[size_t(j - padStart - n)];
  };
  const LANES<P> end[4] = {forward(m - 1), forward(m - 2), forward(m - 3), forward(m - 4)};
  double behind[L][3];
  for (int l = 0; l < L; ++l) {
    const double lane[4] = {end[0][l], end[1][l], end[2][l], end[3][l]};
    ExtendCubic(fit, lane, behind[l]);  // cannot fail once the factorisation succeeded
  }
  r = startFrom(behind);
  const auto drop = [](int, const LANES<P>&) {};
  RunRecursion(
      r, c, padEnd, [&after, padEnd](int step) { return after[size_t(padEnd - 1 - step)]; }, drop);
  RunRecursion(r, c, n, [&at, n](int step) { return at(n - 1 - step); },
               [&store, n](int step, const LANES<P>& z) { store(n - 1 - step, z); });
  RunRecursion(r, c, padStart,
               [&before, padStart](int step) { return before[size_t(padStart - 1 - step)]; }, drop);

  // Blending of each curve over its own width, as LowPassPadded blends.
  for (int l = 0; l < L; ++l) BlendEnds(ends[l], values[l], n, padStart, m);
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

namespace {

// LowPassPaddedLanes with negative pads counted as 0; false when the padded
// length does not fit an int.
template <int P>
bool FilterPaddedLanes(double* const* values, int n, double period, const double* cutoffs,
                       int padStart, int padEnd) {
  padStart = std::max(padStart, 0);
  padEnd = std::max(padEnd, 0);
  if (static_cast<long long>(padStart) + n + padEnd > INT_MAX) return false;
  return LowPassPaddedLanes<P>(values, n, padStart, padEnd, period, cutoffs);
}

}  // namespace

bool NumFilterPaddedPair(double* const values[2], int n, double period, const double cutoffs[2],
                         int padStart, int padEnd) {
  return FilterPaddedLanes<1>(values, n, period, cutoffs, padStart, padEnd);
}

bool NumFilterPaddedFour(double* const values[4], int n, double period, const double cutoffs[4],
                         int padStart, int padEnd) {
  return FilterPaddedLanes<2>(values, n, period, cutoffs, padStart, padEnd);
}
