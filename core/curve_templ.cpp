// CURVE_TEMPL.
#include "core/curve_templ.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <new>

#include "core/double_pair.h"
#include "core/error_exception.h"
#include "core/num.h"

namespace {

// Derivative of n samples y with period h into v: 2-point at the ends, 3-point
// next to them, 5-point central (y(k-2) - 8 y(k-1) + 8 y(k+1) - y(k+2)) / 12h
// inside. Exact for cubics in the interior.
void Differentiate(const double* y, int n, double h, double* v) {
  if (n <= 0) return;
  if (n == 1) {
    v[0] = 0.0;
    return;
  }
  const double inv = 1.0 / h;
  // One difference serves both samples here. The code below reads y[2] and y[n - 3], so it needs
  // at least three.
  if (n == 2) {
    v[1] = (y[1] - y[0]) * inv;
    v[0] = v[1];
    return;
  }
  const double half = 0.5 / h;
  const double twelfth = half / 6.0;
  v[0] = (y[1] - y[0]) * inv;
  v[n - 1] = (y[n - 1] - y[n - 2]) * inv;
  // For n = 3 this line and the next both write v[1], with the same value. For n = 4 they complete
  // the result and neither loop runs.
  v[1] = (y[2] - y[0]) * half;
  v[n - 2] = (y[n - 1] - y[n - 3]) * half;
  // Two samples a step, each with the scalar formula's operations.
  int k = 2;
  for (; k + 1 <= n - 3; k += 2)
    StorePair(v + k, (LoadPair(y + k - 2) - 8.0 * LoadPair(y + k - 1) + 8.0 * LoadPair(y + k + 1) -
                      LoadPair(y + k + 2)) *
                         twelfth);
  // Takes the interior sample left over when their number is odd: n = 7 pairs samples 2 and 3
  // above and leaves k = 4 for this loop.
  for (; k <= n - 3; ++k) v[k] = (y[k - 2] - 8.0 * y[k - 1] + 8.0 * y[k + 1] - y[k + 2]) * twelfth;
}

// A null source stays null, so Copy carries over "not evaluated" instead of turning it into an
// empty array.
std::unique_ptr<double[]> CopyArray(const double* src, int n) {
  if (!src) return nullptr;
  std::unique_ptr<double[]> copy;
  try {
    copy = std::make_unique_for_overwrite<double[]>(n > 0 ? n : 0);
  } catch (const std::bad_alloc&) {
    CURVE_TEMPL::Error(1);
  }
  std::copy(src, src + std::max(n, 0), copy.get());
  return copy;
}

}  // namespace

CURVE_TEMPL::CURVE_TEMPL() = default;

CURVE_TEMPL::CURVE_TEMPL(const LABEL& name, int count) : m_name(name) {
  // A negative count becomes an empty curve here; passed on to NewArray it would raise 4001.
  count = std::max(count, 0);
  m_values = NewArray(count);
  m_count = count;
  m_capacity = count;
}

CURVE_TEMPL::~CURVE_TEMPL() = default;

std::unique_ptr<double[]> CURVE_TEMPL::NewArray(long long n) {
  std::unique_ptr<double[]> array = NewArrayForOverwrite(n);
  std::fill_n(array.get(), n, 0.0);
  return array;
}

std::unique_ptr<double[]> CURVE_TEMPL::NewArrayForOverwrite(long long n) {
  // The length arrives as a long long so that a size computed in wide arithmetic is refused here
  // rather than wrapped. Curve counts are ints and could not describe more than INT_MAX slots.
  if (n < 0 || n > INT_MAX) Error(1);
  try {
    return std::make_unique_for_overwrite<double[]>(std::size_t(n));
  } catch (const std::bad_alloc&) {
    Error(1);
  }
}

// Reuses the array only on an exact length match, so evaluating again at an unchanged length
// allocates nothing, while a shortened curve gets a new array and its count stays the true length.
double* CURVE_TEMPL::ArrayOfLength(std::unique_ptr<double[]>& array, int& count, int n) {
  if (!array || count != n) {
    std::unique_ptr<double[]> fresh = NewArrayForOverwrite(n);  // the old array stays when this raises
    array = std::move(fresh);
    count = n;
  }
  return array.get();
}

void CURVE_TEMPL::GetValues(double* out) const {
  const int f = GetFirstIndex();
  if (m_count > f) std::copy(m_values.get(), m_values.get() + (m_count - f), out);
}

void CURVE_TEMPL::SetValues(const double* src, int n) {
  n = std::max(n, 0);
  // A null src asks for n zero samples, so only that case pays for clearing.
  std::unique_ptr<double[]> values = src ? NewArrayForOverwrite(n) : NewArray(n);
  if (src) std::copy(src, src + n, values.get());  // before Free: src may be our own array
  Free();
  m_values = std::move(values);
  m_count = n;
  m_capacity = n;
}

void CURVE_TEMPL::SetLength(int n) {
  if (n < 0 || n > m_capacity) Error(2);
  // Only the count moves. Shortening keeps the contents of the slots, and lengthening again
  // exposes whatever they hold; the derivative arrays are not touched.
  m_count = n;
}

void CURVE_TEMPL::Allocate(int n) {
  // Freeing first means the old and new arrays never exist together, but a failed allocation then
  // leaves the curve empty, unlike in SetValues, which allocates before it frees.
  Free();
  n = std::max(n, 0);
  m_values = NewArray(n);
  m_count = n;
  m_capacity = n;
}

void CURVE_TEMPL::Copy(const CURVE_TEMPL& other) {
  if (&other == this) return;
  // All three copies are made before Free, so running out of memory leaves this curve as it was.
  std::unique_ptr<double[]> values = CopyArray(other.m_values.get(), other.m_count);
  if (!values) values = NewArray(0);
  std::unique_ptr<double[]> velocities = CopyArray(other.m_velocities.get(), other.m_velocityCount);
  std::unique_ptr<double[]> accelerations =
      CopyArray(other.m_accelerations.get(), other.m_accelerationCount);
  // Free zeroes the counts and the capacity, so it has to come before the assignments below.
  Free();
  m_name = other.m_name;
  m_count = other.m_count;
  m_capacity = other.m_count;
  m_cutoffHz = other.m_cutoffHz;
  m_period = other.m_period;
  m_values = std::move(values);
  m_velocities = std::move(velocities);
  m_velocityCount = m_velocities ? other.m_velocityCount : 0;
  m_accelerations = std::move(accelerations);
  m_accelerationCount = m_accelerations ? other.m_accelerationCount : 0;
}

void CURVE_TEMPL::Free() { Reset(); }

void CURVE_TEMPL::Reset() {
  m_values.reset();
  m_velocities.reset();
  m_accelerations.reset();
  m_velocityCount = 0;
  m_accelerationCount = 0;
  m_count = 0;
  m_capacity = 0;
}

double CURVE_TEMPL::Mean() const {
  const int f = GetFirstIndex();
  double sum = 0.0;
  for (int i = f; i < m_count; ++i) sum += m_values[i];
  // When m_count equals f this is 0.0 / 0.0, which yields NaN by itself. Min and Max must test for
  // that case, since they would otherwise dereference an end pointer.
  return sum / double(m_count - f);
}

double CURVE_TEMPL::Min() const {
  const int f = GetFirstIndex();
  if (m_count <= f) return std::numeric_limits<double>::quiet_NaN();
  return *std::min_element(m_values.get() + f, m_values.get() + m_count);
}

double CURVE_TEMPL::Max() const {
  const int f = GetFirstIndex();
  if (m_count <= f) return std::numeric_limits<double>::quiet_NaN();
  return *std::max_element(m_values.get() + f, m_values.get() + m_count);
}

void CURVE_TEMPL::EvaluateVelocities(double h) {
  const int f = GetFirstIndex();
  const int n = std::max(m_count - f, 0);
  // Samples f .. count - 1 all exist: read without the index check.
  const double* y = m_values.get() + f;
  // Entry k of m_velocities belongs to sample f + k, not to sample k, whenever the first index is
  // not 0.
  Differentiate(y, n, h, ArrayOfLength(m_velocities, m_velocityCount, n));
}

void CURVE_TEMPL::EvaluateAccelerations(double h) {
  const int n = std::max(m_count - GetFirstIndex(), 0);
  // Velocities shorter than the curve are stale: reading on would overrun them.
  if (!m_velocities || m_velocityCount < n) Error(3);
  // The test above sees only the length. After samples change in place, EvaluateVelocities has to
  // run again before this method.
  const double* v = m_velocities.get();
  Differentiate(v, n, h, ArrayOfLength(m_accelerations, m_accelerationCount, n));
}

// p holds four sample values in index order: before from, at from, at to and after to. The writes
// are unchecked; the callers have already read from and to through At, which proves the range.
void CURVE_TEMPL::FillCubic(int from, int to, const double p[4]) {
  if (to - from < 2) return;
  double c[4];
  NumHermiteCubic(from, to, p, c);
  // Horner's rule with c[0] as the cubic coefficient; t is the absolute sample index, not the
  // distance from the start of the gap.
  for (int t = from + 1; t < to; ++t) m_values[t] = ((c[0] * t + c[1]) * t + c[2]) * t + c[3];
}

void CURVE_TEMPL::InterpolateGap(int from, int to) {
  // Repeating an end sample makes the outer difference, and so the slope, zero: with 10 samples
  // and to = 9, p[3] is At(9) again. A bad index raises 4002 before any sample is written.
  const double p[4] = {At(from == 0 ? 0 : from - 1), At(from), At(to), At(to + 1 == m_count ? to : to + 1)};
  FillCubic(from, to, p);
}

void CURVE_TEMPL::InterpolateGapFlatEnd(int from, int to) {
  // The repeated At(to) gives the zero slope there. With from = 0, At(from - 1) raises 4002.
  const double p[4] = {At(from - 1), At(from), At(to), At(to)};
  FillCubic(from, to, p);
}

void CURVE_TEMPL::Filter(double period, double cutoff) {
  if (!NumButterworthLowPass(m_values.get(), m_count, period, cutoff)) Error(5);
}

void CURVE_TEMPL::FilterPadded(double period, double cutoff, int padStart, int padEnd) {
  if (!NumFilterPadded(m_values.get(), m_count, period, cutoff, padStart, padEnd)) Error(5);
}

void CURVE_TEMPL::FilterPaddedPair(CURVE_TEMPL& first, CURVE_TEMPL& second, double period,
                                   const double cutoffs[2], int padStart, int padEnd) {
  double* const values[2] = {first.m_values.get(), second.m_values.get()};
  // The joint filter takes one count for both arrays, and a curve passed twice must be filtered
  // twice in succession, so neither case may go through it. The fallback relies on a refused joint
  // call having left the samples unchanged.
  if (&first != &second && first.m_count == second.m_count &&
      NumFilterPaddedPair(values, first.m_count, period, cutoffs, padStart, padEnd))
    return;
  // Keeping this order means an error on the first curve leaves the second unfiltered, as with two
  // separate calls.
  first.FilterPadded(period, cutoffs[0], padStart, padEnd);
  second.FilterPadded(period, cutoffs[1], padStart, padEnd);
}

void CURVE_TEMPL::FilterPaddedGroup(CURVE_TEMPL* const* curves, int count, double period,
                                    const double* cutoffs, int padStart, int padEnd) {
  int i = 0;
  // Seven curves go as one group of four (0 to 3), one pair (4 and 5) and a single (6). A refused
  // four is still consumed whole, so i advances by 4 either way.
  for (; i + 4 <= count; i += 4) {
    CURVE_TEMPL* const* four = curves + i;
    bool together = true;
    // Compares each of the six pairs, because a repeated curve can sit at any two of the four
    // places.
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        together = together && four[a] != four[b] && four[a]->m_count == four[b]->m_count;
    if (together) {
      double* const values[4] = {four[0]->m_values.get(), four[1]->m_values.get(),
                                 four[2]->m_values.get(), four[3]->m_values.get()};
      if (NumFilterPaddedFour(values, four[0]->m_count, period, cutoffs + i, padStart, padEnd))
        continue;
    }
    // Refused: each curve alone, to its own result or error.
    for (int j = i; j < i + 4; ++j) curves[j]->FilterPadded(period, cutoffs[j], padStart, padEnd);
  }
  for (; i + 2 <= count; i += 2)
    FilterPaddedPair(*curves[i], *curves[i + 1], period, cutoffs + i, padStart, padEnd);
  if (i < count) curves[i]->FilterPadded(period, cutoffs[i], padStart, padEnd);
}

void CURVE_TEMPL::Error(int n) {
  const char* message = "";
  switch (n) {
    case 1: message = "Out of memory"; break;
    case 2: message = "Index exceeds trajectory dimensions"; break;
    case 3: message = "Can't evaluate m_accelerations before m_velocities"; break;
    case 4: message = "Negative index in DCURVE_TEMPL:SetValue"; break;
    case 5: message = "Cut-off frequency not between 0 and half the sample rate"; break;
  }
  char label[ERROR_EXCEPTION::kLabelSize];
  // snprintf cuts a text that does not fit the label and still terminates it. The thrown code
  // carries the offset, so Error(2) prints 2 and throws 4002.
  std::snprintf(label, sizeof label, "\n\n  Error code %i in class CURVE_TEMPL: %s", n, message);
  throw ERROR_EXCEPTION(4000 + n, label, nullptr, nullptr);
}
