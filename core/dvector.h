// DVECTOR: owning dense vector of doubles for the linear solves.
#pragma once

#include <memory>

// n doubles, contiguous; no storage when n < 1. Not copyable.
class DVECTOR {
 public:
  // The elements are not initialised.
  explicit DVECTOR(int n);
  DVECTOR(DVECTOR&&) noexcept = default;
  DVECTOR& operator=(DVECTOR&&) noexcept = default;

  void Zero();

  int GetSize() const { return m_n; }
  double* GetData() { return m_data.get(); }
  const double* GetData() const { return m_data.get(); }
  double& operator[](int i) { return m_data[i]; }
  double operator[](int i) const { return m_data[i]; }

 private:
  int m_n;
  std::unique_ptr<double[]> m_data;
};
