// PARAMETER_CURVE.
#include "core/parameter_curve.h"

PARAMETER_CURVE::PARAMETER_CURVE() = default;

PARAMETER_CURVE::~PARAMETER_CURVE() = default;

// The kind is stored unchecked; ComputeStatistic copes with one outside 0 to 3.
void PARAMETER_CURVE::SetParameter(int statistic, const LABEL& name, double value,
                                   unsigned char missing) {
  m_parameterName = name;
  m_statistic = statistic;
  m_value = value;
  m_missing = missing;
}

// Replaces the value given to SetParameter, but leaves m_missing as it was set there, whatever the
// samples hold.
double PARAMETER_CURVE::ComputeStatistic() {
  switch (m_statistic) {
    case 0: m_value = MeanValid(); break;
    case 1: m_value = MaxValid(); break;
    case 2: m_value = MinValid(); break;
    case 3: m_value = FirstValid(); break;
    default: break;
  }
  return m_value;
}
