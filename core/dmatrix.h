// DMATRIX: owning dense matrix of doubles with the least-squares products.
#pragma once

#include <memory>

class DVECTOR;

// rows x cols doubles stored row-major: element (i, j) is data[i * cols + j].
// Seen by the column-major BLAS/LAPACK routines with leading dimension cols the
// same storage is the transposed matrix (cols x rows); the products below are
// written with that in mind. Not copyable.
class DMATRIX {
 public:
  // The elements are not initialised.
  DMATRIX(int rows, int cols);
  DMATRIX(DMATRIX&&) noexcept = default;
  DMATRIX& operator=(DMATRIX&&) noexcept = default;

  void Zero();

  int GetRows() const { return m_rows; }
  int GetCols() const { return m_cols; }
  double* GetData() { return m_data.get(); }
  const double* GetData() const { return m_data.get(); }
  double& operator()(int i, int j) { return m_data[i * m_cols + j]; }
  double operator()(int i, int j) const { return m_data[i * m_cols + j]; }

  // out (cols x cols) = A^T A through DSYRK. Only the elements (i, j) with
  // j >= i are written; the others keep their values.
  void NormalMatrix(DMATRIX& out) const;
  // y (cols entries) = A^T x (x has rows entries), through DGEMV.
  void TransposeTimes(const DVECTOR& x, DVECTOR& y) const;
  // Solves A x = b for a square symmetric positive definite A whose elements
  // (i, j >= i) are set (NormalMatrix's triangle), through DPOSV. Returns 0
  // when solved (b holds x, that triangle the Cholesky factor), k > 0 when
  // the leading minor of order k is not positive definite, and a negative
  // value when A is not square or b is shorter than A (LAPACK is not called).
  int SolveSymmetric(DVECTOR& b);
  // Gaussian elimination with partial pivoting through the row order `order`
  // (a permutation of 0..rows-1 on entry). Returns 1 when solved, with
  // component i of the solution in b[order[i]]; -1 when a pivot is below
  // 1e-16 in magnitude. A and b are overwritten either way.
  int Solve(DVECTOR& b, int* order);

 private:
  int m_rows;
  int m_cols;
  int m_size;
  std::unique_ptr<double[]> m_data;
};
