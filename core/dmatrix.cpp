// DMATRIX.
#include "core/dmatrix.h"

#include <cassert>
#include <cmath>
#include <utility>

#include "core/dvector.h"
#include "core/lapack_p.h"

DMATRIX::DMATRIX(int rows, int cols)
    : m_rows(rows), m_cols(cols), m_size(rows > 0 && cols > 0 ? rows * cols : 0) {
  if (m_size > 0) m_data = std::make_unique_for_overwrite<double[]>(m_size);
}

void DMATRIX::Zero() {
  for (int i = 0; i < m_size; ++i) m_data[i] = 0.0;
}

// DSYRK("L", "N"): C = A' A' ^T with A' the column-major cols x rows view of
// this matrix, i.e. A^T A; its lower triangle is the row-major upper triangle.
void DMATRIX::NormalMatrix(DMATRIX& out) const {
  assert(out.m_rows == m_cols && out.m_cols == m_cols);
  if (m_cols < 1) return;
  const int n = m_cols, k = m_rows < 0 ? 0 : m_rows, lda = m_cols, ldc = m_cols;
  const double alpha = 1.0, beta = 0.0;
  dsyrk_("L", "N", &n, &k, &alpha, m_data.get(), &lda, &beta, out.m_data.get(), &ldc, 1, 1);
}

// DGEMV("N") on the column-major cols x rows view: y = A^T x.
void DMATRIX::TransposeTimes(const DVECTOR& x, DVECTOR& y) const {
  assert(x.GetSize() >= m_rows && y.GetSize() >= m_cols);
  if (m_cols < 1) return;
  if (m_rows < 1) {  // DGEMV would return without touching y
    y.Zero();
    return;
  }
  const int m = m_cols, n = m_rows, lda = m_cols, inc = 1;
  const double alpha = 1.0, beta = 0.0;
  dgemv_("N", &m, &n, &alpha, m_data.get(), &lda, x.GetData(), &inc, &beta, y.GetData(), &inc, 1);
}

// DPOSV("L") on the column-major view; for a symmetric matrix that view is the
// matrix itself, and its lower triangle is the row-major upper one.
int DMATRIX::SolveSymmetric(DVECTOR& b) {
  // Illegal arguments would reach LAPACK's XERBLA, which stops the program.
  if (m_rows != m_cols || m_cols < 0) return -2;
  if (b.GetSize() < m_cols) return -6;
  if (m_cols == 0) return 0;
  const int n = m_cols, nrhs = 1, lda = m_rows, ldb = m_rows;
  int info = 0;
  dposv_("L", &n, &nrhs, m_data.get(), &lda, b.GetData(), &ldb, &info, 1);
  return info;
}

int DMATRIX::Solve(DVECTOR& b, int* order) {
  if (m_rows != m_cols) return -1;
  double* a = m_data.get();
  const int cols = m_cols;
  auto at = [a, cols](int i, int j) -> double& { return a[i * cols + j]; };
  for (int k = 0; k < m_rows; ++k) {
    int p = k;
    for (int i = k + 1; i < m_rows; ++i)
      if (std::fabs(at(order[i], k)) >= std::fabs(at(order[p], k))) p = i;
    if (!(std::fabs(at(order[p], k)) >= 1e-16)) return -1;
    std::swap(order[k], order[p]);
    const int q = order[k];
    const double g = 1.0 / at(q, k);
    at(q, k) = 1.0;
    for (int j = k + 1; j < cols; ++j) at(q, j) *= g;
    b[q] *= g;
    for (int i = k + 1; i < m_rows; ++i) {
      const int s = order[i];
      const double f = at(s, k);
      if (!(std::fabs(f) > 1e-16)) continue;
      for (int j = k + 1; j < cols; ++j) at(s, j) -= at(q, j) * f;
      b[s] -= f * b[q];
      at(s, k) = 0.0;
    }
  }
  for (int k = cols - 1; k >= 0; --k) {
    const int q = order[k];
    for (int j = cols - 1; j > k; --j) b[q] -= at(q, j) * b[order[j]];
  }
  return 1;
}
