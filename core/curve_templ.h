// CURVE_TEMPL: abstract named curve of doubles sampled at a fixed period.
#pragma once

#include <memory>

#include "core/label.h"

// One scalar signal, sample 0 first, with on demand its first and second time
// derivatives (m_velocities, m_accelerations: one entry per sample from
// GetFirstIndex() on, made by EvaluateVelocities / EvaluateAccelerations and
// NOT kept in step afterwards: growing, setting or filtering samples leaves
// them stale and possibly shorter than the curve; their own lengths are
// GetVelocityCount / GetAccelerationCount). The cut-off (Hz) and sample
// period (seconds) are what Filter() and FilterPadded(pads) use; both are 0
// after construction. The values array holds GetCapacity() slots, the first
// GetCount() of them samples. The curve carries no missing-sample marker of its
// own (see GAP_CURVE); NaN samples spread through filtering.
//
// Errors are ERROR_EXCEPTION 4000 + n: 4001 out of memory, 4002 index outside
// the samples, 4003 accelerations before (current) velocities, 4004 negative
// index in SetValue, 4005 cut-off not between 0 and half the sample rate.
// A throwing operation leaves the curve in the state it had reached.
class CURVE_TEMPL {
 public:
  virtual ~CURVE_TEMPL();
  CURVE_TEMPL(const CURVE_TEMPL&) = delete;
  CURVE_TEMPL& operator=(const CURVE_TEMPL&) = delete;

  // Stores one sample, growing the curve when index >= count.
  virtual void SetValue(double value, int index) = 0;

  // Sample i; an index outside 0..count-1 raises 4002 (CheckIndex).
  double& At(int i) {
    CheckIndex(i);
    return m_values[i];
  }
  double At(int i) const {
    CheckIndex(i);
    return m_values[i];
  }
  // Sample i without the check; the caller keeps 0 <= i < count.
  double& UncheckedAt(int i) { return m_values[i]; }
  // Inline and not virtual: every checked read goes through it.
  void CheckIndex(int index) const {
    if (index < 0 || index >= m_count) Error(2);
  }
  // First sample that statistics, GetValues, derivatives and dumps look at: 0.
  virtual int GetFirstIndex() const { return 0; }

  const LABEL& GetName() const { return m_name; }
  void SetName(const LABEL& name) { m_name = name; }
  int GetCount() const { return m_count; }
  int GetCapacity() const { return m_capacity; }
  double* GetData() { return m_values.get(); }
  const double* GetData() const { return m_values.get(); }
  double GetCutoffHz() const { return m_cutoffHz; }
  void SetCutoffHz(double cutoffHz) { m_cutoffHz = cutoffHz; }
  double GetPeriod() const { return m_period; }
  void SetPeriod(double periodSeconds) { m_period = periodSeconds; }
  // Null until evaluated.
  const double* GetVelocities() const { return m_velocities.get(); }
  int GetVelocityCount() const { return m_velocityCount; }
  const double* GetAccelerations() const { return m_accelerations.get(); }
  int GetAccelerationCount() const { return m_accelerationCount; }

  // Copies count - GetFirstIndex() samples into out.
  void GetValues(double* out) const;
  // Free, then a copy of n samples (capacity n).
  void SetValues(const double* src, int n);
  // count = n, nothing (re)allocated; n must lie in 0..capacity, else 4002.
  void SetLength(int n);
  // Free, then n slots; count n.
  virtual void Allocate(int n);
  // Deep copy of other (name, samples, derivative arrays, cut-off, period);
  // capacity = count. Copying onto itself does nothing.
  virtual void Copy(const CURVE_TEMPL& other);
  // Frees the three arrays: count 0, capacity 0; name, cut-off and period stay.
  virtual void Free();
  // The state after freeing: no arrays, count and capacity 0. The curve never
  // hands its arrays out, so any it still holds are released here too.
  virtual void Reset();

  // Over the samples from GetFirstIndex() on; NaN when there is none.
  double Mean() const;
  double Min() const;
  double Max() const;

  // Velocities with sample period h (seconds): 5-point central differences
  // inside, 3-point next to the ends, 2-point at the ends.
  void EvaluateVelocities(double h);
  // The same scheme on the velocities; 4003 when they were not evaluated for
  // the current count.
  void EvaluateAccelerations(double h);

  // Replaces the samples strictly between from and to by the cubic (in the
  // sample index) through samples from and to whose slopes there are the
  // differences to the outer neighbours (0 at the first and last sample).
  void InterpolateGap(int from, int to);
  // The same with slope 0 at to; from >= 1.
  void InterpolateGapFlatEnd(int from, int to);

  // Zero-phase Butterworth low-pass of all samples (NumButterworthLowPass),
  // period in seconds, cut-off in Hz; 4005 and no change unless
  // 0 < period * cutoff < 0.5.
  void Filter(double period, double cutoff);
  void Filter() { Filter(m_period, m_cutoffHz); }
  // The same through NumFilterPadded.
  void FilterPadded(double period, double cutoff, int padStart, int padEnd);
  void FilterPadded(int padStart, int padEnd) { FilterPadded(m_period, m_cutoffHz, padStart, padEnd); }
  // first.FilterPadded(period, cutoffs[0], pads), then second.FilterPadded(
  // period, cutoffs[1], pads), with the same results and errors; two curves
  // of the same length are filtered together (NumFilterPaddedPair).
  static void FilterPaddedPair(CURVE_TEMPL& first, CURVE_TEMPL& second, double period,
                               const double cutoffs[2], int padStart, int padEnd);
  // curves[i]->FilterPadded(period, cutoffs[i], pads) for i = 0 .. count - 1
  // in order, with the same results and errors; distinct curves of the same
  // length are filtered four at a time (NumFilterPaddedFour), the rest as
  // FilterPaddedPair takes them.
  static void FilterPaddedGroup(CURVE_TEMPL* const* curves, int count, double period,
                                const double* cutoffs, int padStart, int padEnd);

  // Throws ERROR_EXCEPTION 4000 + n.
  [[noreturn]] static void Error(int n);

 protected:
  CURVE_TEMPL();
  CURVE_TEMPL(const LABEL& name, int count);

  // A new array of n doubles, all 0; raises 4001 when memory runs out.
  static std::unique_ptr<double[]> NewArray(long long n);
  // The same without zeroing, for arrays the caller writes in full.
  static std::unique_ptr<double[]> NewArrayForOverwrite(long long n);
  // array, made anew (not zeroed) unless it already holds n values; count
  // becomes n. For arrays the caller then writes in full.
  static double* ArrayOfLength(std::unique_ptr<double[]>& array, int& count, int n);
  void FillCubic(int from, int to, const double p[4]);

  LABEL m_name;
  int m_count = 0;
  int m_capacity = 0;
  std::unique_ptr<double[]> m_values;
  std::unique_ptr<double[]> m_velocities;
  int m_velocityCount = 0;
  std::unique_ptr<double[]> m_accelerations;
  int m_accelerationCount = 0;
  double m_cutoffHz = 0.0;
  double m_period = 0.0;
};
