// DVECTOR: owning dense vector of doubles for the linear solves.
#pragma once

#include <memory>

// n doubles, contiguous; no storage when n < 1. Not copyable.
class DVECTOR {
 public:
  // The elements are not initialised.
  explicit DVECTOR(int n);
  // count doubles copied from values; count < 1 gives an empty vector.
  DVECTOR(int count, const double* values);
  DVECTOR(DVECTOR&&) noexcept = default;
  DVECTOR& operator=(DVECTOR&&) noexcept = default;

  void Zero();
  // Largest / smallest element, scanning from the first (the first wins among
  // equals); the only element of a one-element vector; 0.0 for an empty one.
  double Max() const;
  double Min() const;

  int GetSize() const { return m_n; }
  double* GetData() { return m_data.get(); }
  const double* GetData() const { return m_data.get(); }
  double& operator[](int i) { return m_data[i]; }
  double operator[](int i) const { return m_data[i]; }

 private:
  int m_n;
  std::unique_ptr<double[]> m_data;
};
