// DCURVE_TEMPL.
#include "core/dcurve_templ.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "core/num.h"

// Grows a curve's array in whole steps and can refill it by resampling. SetValue and
// SetCountForOverwrite reach GrowBy through ReserveIndex, and Append reaches it through Grow;
// GrowBy keeps the samples and m_count. Slots past m_count hold arbitrary values, so code that
// raises the count must fill them or leave that duty to its caller.
DCURVE_TEMPL::DCURVE_TEMPL() = default;

DCURVE_TEMPL::DCURVE_TEMPL(const LABEL& name, int count) : CURVE_TEMPL(name, count) {}

DCURVE_TEMPL::~DCURVE_TEMPL() = default;

DCURVE_TEMPL& DCURVE_TEMPL::operator=(const DCURVE_TEMPL& other) {
  Copy(other);
  return *this;
}

void DCURVE_TEMPL::ReserveIndex(int index) {
  if (index < m_capacity) return;
  // Rounds up to whole steps: from capacity 1024, index 2047 needs one step, and index 2048 gives
  // 1024 / 1024 + 1 = 2, hence 3072 slots.
  const long long steps = (static_cast<long long>(index) - m_capacity) / kGrowStep + 1;
  if (m_capacity + steps * kGrowStep > INT_MAX) Error(1);
  GrowBy(int(steps * kGrowStep));
}

void DCURVE_TEMPL::SetValue(double value, int index) {
  if (index < 0) Error(4);
  if (index >= m_count) {
    ReserveIndex(index);
    std::fill(m_values.get() + m_count, m_values.get() + index, 0.0);  // the samples skipped
    m_count = index + 1;
  }
  UncheckedAt(index) = value;  // 0 <= index < m_count from here on
}

void DCURVE_TEMPL::SetCountForOverwrite(int n) {
  if (n < 0) Error(4);
  if (n <= m_count) return;
  ReserveIndex(n - 1);
  m_count = n;
}

void DCURVE_TEMPL::Append(double value) {
  if (m_count >= m_capacity) Grow();
  UncheckedAt(m_count) = value;
  ++m_count;
}

void DCURVE_TEMPL::Allocate(int n) {
  Free();
  n = std::max(n, 0);
  m_values = NewArray(n);
  // Unlike in the base version the slots are only reserved, so n calls of Append fit before the
  // array is reallocated.
  m_count = 0;
  m_capacity = n;
}

void DCURVE_TEMPL::GrowBy(int slots) {
  const long long capacity = static_cast<long long>(m_capacity) + slots;
  if (capacity > INT_MAX) Error(1);
  // Only the samples are copied: whoever counts a slot past them as a sample
  // sets it first.
  std::unique_ptr<double[]> values = NewArrayForOverwrite(capacity);
  const int kept = std::max(m_count, 0);
  std::copy(m_values.get(), m_values.get() + kept, values.get());
  m_values = std::move(values);
  m_capacity = int(capacity);
}

void DCURVE_TEMPL::Resample(const CURVE_TEMPL& source, int factor) {
  const int n = source.GetCount();
  if (n < 1 || factor < 1) return;
  // Three samples at factor 4 give 2 * 4 + 1 = 9; the product is formed in long long so the test
  // below sees it unwrapped.
  const long long outCount = static_cast<long long>(n - 1) * factor + 1;
  if (outCount > INT_MAX) Error(1);
  // Copies first: source may be this curve.
  const double sourcePeriod = source.GetPeriod();
  std::vector<double> t(n), y(source.GetData(), source.GetData() + n);
  // A period of 0 would put every knot at time 0, so the sample index serves as the time.
  for (int i = 0; i < n; ++i) t[i] = sourcePeriod == 0.0 ? double(i) : i * sourcePeriod;
  std::unique_ptr<double[]> values = NewArray(outCount);
  int produced = 0;
  NumBSplineResample(t.data(), y.data(), n - 1, factor, values.get(), &produced);
  // Free also drops derivatives of the old samples and zeroes the counts, so it precedes the
  // assignments.
  Free();
  m_values = std::move(values);
  m_count = produced;
  m_capacity = int(outCount);
  m_period = sourcePeriod / factor;
}
