// DVECTOR.
#include "core/dvector.h"

DVECTOR::DVECTOR(int n) : m_n(n) {
  if (n > 0) m_data = std::make_unique_for_overwrite<double[]>(n);
}

void DVECTOR::Zero() {
  for (int i = 0; i < m_n; ++i) m_data[i] = 0.0;
}
