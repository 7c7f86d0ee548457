// GAP_CURVE.
#include "core/gap_curve.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "core/num.h"

namespace {

// The first index from i on below end whose flag is set, else end; eight
// flags a step while they are all clear.
int NextFlagged(const unsigned char* flags, int i, int end) {
  for (; i + 8 <= end; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, flags + i, sizeof word);
    if (word != 0) break;
  }
  while (i < end && flags[i] == 0) ++i;
  return i;
}

}  // namespace

GAP_CURVE::GAP_CURVE() = default;

GAP_CURVE::~GAP_CURVE() = default;

void GAP_CURVE::NewFlags(int n) {
  n = std::max(n, 0);
  try {
    m_flags = std::make_unique<unsigned char[]>(std::size_t(n));
  } catch (const std::bad_alloc&) {
    Error(1);
  }
  m_flagCount = n;
}

void GAP_CURVE::SetSize(const double* src, int n) {
  SetValues(src, n);
  NewFlags(m_count);
}

void GAP_CURVE::SetGap(bool gap, int index) {
  if (index < 0 || index >= m_count) Error(2);
  if (index >= m_flagCount) {  // samples set through the inherited operations
    std::unique_ptr<unsigned char[]> old = std::move(m_flags);
    const int oldCount = m_flagCount;
    NewFlags(m_count);
    if (old) std::copy(old.get(), old.get() + oldCount, m_flags.get());
  }
  m_flags[index] = gap ? 1 : 0;
}

void GAP_CURVE::ClearGaps() {
  if (m_flags) std::fill(m_flags.get(), m_flags.get() + std::min(m_count, m_flagCount), 0);
}

void GAP_CURVE::FillGaps() {
  // IsGap without its bounds checks: flags past the flag array read as valid.
  const int flagged = std::min(m_count, m_flagCount);
  const unsigned char* flags = m_flags.get();
  const auto gap = [flagged, flags](int i) { return i < flagged && flags[i] != 0; };
  int first = 0;
  while (first < m_count && gap(first)) ++first;
  if (first == m_count) return;
  int last = m_count - 1;
  while (gap(last)) --last;
  if (first > 0) ExtrapolateStart(first);
  if (last < m_count - 1) ExtrapolateEnd(last);
  // Each inner run of gaps, from the left: the run starts after valid sample
  // a and ends before valid sample b.
  for (int a = first;;) {
    const int run = NextFlagged(flags, a + 1, flagged);
    if (run >= flagged) return;  // samples past the flag array are valid
    a = run - 1;
    int b = run + 1;
    while (b < m_count && gap(b)) ++b;
    if (b == m_count) return;  // trailing gaps, extrapolated above
    InterpolateRun(a, b);
    a = b;
  }
}

// The line through samples f and f + 1 continued backwards, else the value of f.
void GAP_CURVE::ExtrapolateStart(int f) {
  double* v = m_values.get();
  if (f + 1 < m_count && !IsGap(f + 1)) {
    for (int i = f - 1; i >= 0; --i) v[i] = 2.0 * v[i + 1] - v[i + 2];
  } else {
    std::fill(v, v + f, v[f]);
  }
}

// The line through samples l - 1 and l continued forwards, else the value of l.
void GAP_CURVE::ExtrapolateEnd(int l) {
  double* v = m_values.get();
  if (l >= 1 && !IsGap(l - 1)) {
    for (int i = l + 1; i < m_count; ++i) v[i] = 2.0 * v[i - 1] - v[i - 2];
  } else {
    std::fill(v + l + 1, v + m_count, v[l]);
  }
}

// Hermite cubic when sample b + 1 is valid (slopes from the outer neighbours;
// sample a - 1 is valid or already filled), else the straight line a..b.
void GAP_CURVE::InterpolateRun(int a, int b) {
  double* v = m_values.get();
  if (b + 1 < m_count && !IsGap(b + 1)) {
    const double p[4] = {a >= 1 ? v[a - 1] : v[a], v[a], v[b], v[b + 1]};
    FillCubic(a, b, p);
  } else {
    for (int t = a + 1; t < b; ++t) v[t] = v[a] + (v[b] - v[a]) * (t - a) / (b - a);
  }
}

double GAP_CURVE::MeanValid() const {
  // Samples below the flag array's end are valid unless flagged, the rest
  // always (IsGap without its bounds checks).
  const int flagged = std::min(m_count, m_flagCount);
  double sum = 0.0;
  int n = 0;
  for (int i = 0; i < flagged; ++i)
    if (m_flags[i] == 0) {
      sum += m_values[i];
      ++n;
    }
  for (int i = flagged; i < m_count; ++i) {
    sum += m_values[i];
    ++n;
  }
  return n > 0 ? sum / n : 0.0;
}

// From the smallest positive double: the maxima taken are of lengths, and a
// curve without a valid sample gives that tiny length rather than -DBL_MAX.
double GAP_CURVE::MaxValid() const {
  double result = std::numeric_limits<double>::min();
  for (int i = 0; i < m_count; ++i)
    if (!IsGap(i) && m_values[i] > result) result = m_values[i];
  return result;
}

double GAP_CURVE::MinValid() const {
  double result = std::numeric_limits<double>::max();
  for (int i = 0; i < m_count; ++i)
    if (!IsGap(i) && m_values[i] < result) result = m_values[i];
  return result;
}

double GAP_CURVE::FirstValid() const {
  for (int i = 0; i < m_count; ++i)
    if (!IsGap(i)) return m_values[i];
  return 0.0;
}

void GAP_CURVE::Resample(const CURVE_TEMPL& source, int factor) {
  if (source.GetCount() < 1 || factor < 1) return;
  DCURVE_TEMPL::Resample(source, factor);
  NewFlags(m_count);
}

// The derivative arrays and the flags move to arrays of the new capacity too;
// entries past what they held (at most count) are 0 and not counted as held.
void GAP_CURVE::GrowBy(int slots) {
  DCURVE_TEMPL::GrowBy(slots);
  auto move = [this](std::unique_ptr<double[]>& array, int& length) {
    if (!array) return;
    std::unique_ptr<double[]> grown = NewArray(m_capacity);
    length = std::min(length, m_count);
    std::copy(array.get(), array.get() + length, grown.get());
    array = std::move(grown);
  };
  move(m_velocities, m_velocityCount);
  move(m_accelerations, m_accelerationCount);
  std::unique_ptr<unsigned char[]> old = std::move(m_flags);
  const int oldCount = m_flagCount;
  NewFlags(m_capacity);
  if (old) std::copy(old.get(), old.get() + std::min(oldCount, m_count), m_flags.get());
}
