// DVECTOR.
#include "core/dvector.h"

// When n < 1, m_data stays null while m_n keeps n as given, even negative, so loops must test i <
// m_n rather than i != m_n.
DVECTOR::DVECTOR(int n) : m_n(n) {
  if (n > 0) m_data = std::make_unique_for_overwrite<double[]>(n);
}

void DVECTOR::Zero() {
  for (int i = 0; i < m_n; ++i) m_data[i] = 0.0;
}

DVECTOR::DVECTOR(int count, const double* values) : DVECTOR(count) {
  for (int i = 0; i < m_n; ++i) m_data[i] = values[i];
}

double DVECTOR::Max() const {
  if (m_n < 1) return 0.0;
  double best = m_data[0];
  // Starts at 1 because element 0 is already the candidate.
  for (int i = 1; i < m_n; ++i)
    if (m_data[i] > best) best = m_data[i];
  return best;
}

double DVECTOR::Min() const {
  if (m_n < 1) return 0.0;
  double best = m_data[0];
  for (int i = 1; i < m_n; ++i)
    if (m_data[i] < best) best = m_data[i];
  return best;
}
