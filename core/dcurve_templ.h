// DCURVE_TEMPL: the growable curve of doubles that the system instantiates.
#pragma once

#include "core/curve_templ.h"

// A CURVE_TEMPL whose values array grows by steps of 1024 slots, so appending
// frame after frame reallocates once every 1024 samples. Slots from count to
// capacity are scratch.
class DCURVE_TEMPL : public CURVE_TEMPL {
 public:
  static constexpr int kGrowStep = 1024;

  DCURVE_TEMPL();
  // count samples (0.0) and as many slots.
  DCURVE_TEMPL(const LABEL& name, int count);
  ~DCURVE_TEMPL() override;
  // The same as Copy.
  DCURVE_TEMPL& operator=(const DCURVE_TEMPL& other);

  // Negative index: 4004. An index at or beyond count grows the curve in
  // steps of 1024 slots, the new samples before index set to 0.0.
  void SetValue(double value, int index) override;
  // At least n samples: a shorter curve grows to n as SetValue(value, n - 1)
  // grows it, but the samples it gains are left unset, for a caller that
  // writes each of them before any is read. Negative n: 4004.
  void SetCountForOverwrite(int n);
  void Append(double value);
  // n zeroed slots, count 0.
  void Allocate(int n) override;
  // Capacity + 1024; the samples are kept, the derivative arrays untouched.
  void Grow() { GrowBy(kGrowStep); }

  // This curve becomes the source resampled `factor` times finer through the
  // interpolating cubic B-spline (NumBSplineResample) over the source's sample
  // times (i * period, or i when its period is 0): (n - 1) * factor + 1
  // samples, period = source period / factor, no derivative arrays; name and
  // cut-off stay. An empty source or a factor below 1 changes nothing; a
  // one-sample source gives that sample. source may be this curve.
  virtual void Resample(const CURVE_TEMPL& source, int factor);

 protected:
  // Capacity + slots in one reallocation; the samples are kept, the slots
  // past them are scratch (not set).
  virtual void GrowBy(int slots);

 private:
  // Capacity for index + 1 samples, grown in steps of 1024 slots.
  void ReserveIndex(int index);
};
