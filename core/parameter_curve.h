// PARAMETER_CURVE: one model parameter over all frames, with its statistic.
#pragma once

#include "core/gap_curve.h"
#include "core/label.h"

// Sample f is the parameter's value at frame f, flagged as a gap where the
// frame's operands were missing; followed by a copy of the parameter's fields
// (statistic kind, name, value in millimetres, missing byte).
class PARAMETER_CURVE : public GAP_CURVE {
 public:
  PARAMETER_CURVE();
  ~PARAMETER_CURVE() override;

  // Copies a model parameter's fields.
  void SetParameter(int statistic, const LABEL& name, double value, unsigned char missing);

  int GetStatistic() const { return m_statistic; }
  const LABEL& GetParameterName() const { return m_parameterName; }
  double GetParameterValue() const { return m_value; }
  void SetParameterValue(double value) { m_value = value; }
  unsigned char GetParameterMissing() const { return m_missing; }

  // By the statistic kind over the valid samples: 0 MeanValid, 1 MaxValid,
  // 2 MinValid, 3 FirstValid; the result becomes the stored value and is
  // returned. Any other kind returns the stored value unchanged.
  double ComputeStatistic();

 private:
  int m_statistic = 0;
  LABEL m_parameterName;
  double m_value = 0.0;
  unsigned char m_missing = 0;
};
