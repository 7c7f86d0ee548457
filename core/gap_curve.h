// GAP_CURVE: a DCURVE_TEMPL whose samples carry a gap flag each.
#pragma once

#include <cassert>
#include <memory>

#include "core/dcurve_templ.h"

// A gap is a sample whose value does not rest on valid data; its flag byte is
// nonzero. The flag array covers every sample as long as the samples change
// only through SetSize, SetValue, Append and Resample (growth goes through
// GrowBy, which grows the flags and the derivative arrays too); the inherited
// Copy, Allocate and SetLength leave the flags alone. A flag missing past the
// end of the flag array reads as valid.
class GAP_CURVE : public DCURVE_TEMPL {
 public:
  GAP_CURVE();
  ~GAP_CURVE() override;

  // SetValues, then every flag clear.
  void SetSize(const double* src, int n);
  // index outside 0..count-1: 4002, nothing changes.
  void SetGap(bool gap, int index);
  bool IsGap(int index) const {
    return index >= 0 && index < m_count && index < m_flagCount && m_flags[index] != 0;
  }
  void ClearGaps();
  // Sample and flag at index without the checks, for loops over samples that
  // SetValue and SetGap have sized already: 0 <= index < count and index
  // below the flag count.
  void SetUnchecked(double value, bool gap, int index) {
    assert(index >= 0 && index < m_count && index < m_flagCount);
    m_values[index] = value;
    m_flags[index] = gap ? 1 : 0;
  }

  // Every gap sample gets a value from the valid ones: straight-line
  // extrapolation (or the end value) before the first and after the last
  // valid sample, a Hermite cubic (NumHermiteCubic) or a straight line across
  // inner runs. The flags stay. Nothing happens without a valid sample.
  void FillGaps();

  // Statistics of the valid samples; with none: 0.0, DBL_MIN, DBL_MAX, 0.0.
  // The largest is never below DBL_MIN (the smallest positive double), which
  // its search starts from.
  double MeanValid() const;
  double MaxValid() const;
  double MinValid() const;
  double FirstValid() const;

  // DCURVE_TEMPL::Resample, then every flag clear.
  void Resample(const CURVE_TEMPL& source, int factor) override;

 protected:
  void GrowBy(int slots) override;

 private:
  void ExtrapolateStart(int first);
  void ExtrapolateEnd(int last);
  void InterpolateRun(int a, int b);
  void NewFlags(int n);

  std::unique_ptr<unsigned char[]> m_flags;
  int m_flagCount = 0;
};
