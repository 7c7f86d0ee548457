// MAT33: 3x3 matrix of doubles for rotations, inertia tensors and local frames.
#pragma once

#include "core/vector3.h"

// Nine doubles stored row-major, m[row][col]. Column-vector convention: a
// rotation maps local to global coordinates, v_G = R_GL * v_L. Errors are
// ERROR_EXCEPTION 6000 + n: 6002 for an index outside 0..2, 6003 for a
// singular matrix (|determinant| < 1e-16).
class MAT33 {
 public:
  MAT33();  // all zero

  void Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
           double m21, double m22);
  // Sets the diagonal only; the other elements keep their values.
  void SetDiagonal(double a, double b, double c);
  void SetColumns(const VECTOR3& c0, const VECTOR3& c1, const VECTOR3& c2);
  // Rx(angles.x) * Ry(angles.y) * Rz(angles.z), angles in radians.
  void SetRotationXYZ(const VECTOR3& angles);

  double Get(int row, int col) const;
  double& operator()(int row, int col);
  double operator()(int row, int col) const { return Get(row, col); }

  MAT33 operator*(const MAT33& b) const;
  MAT33& operator*=(const MAT33& b);
  MAT33 operator*(double s) const;
  MAT33& operator*=(double s);
  MAT33 operator+(const MAT33& b) const;
  MAT33& operator+=(const MAT33& b);

  double Determinant() const;
  // v = M * v, in place; returns v.
  VECTOR3& Transform(VECTOR3& v) const;
  void Transpose();
  // In place; a singular matrix raises 6003 and is left unchanged.
  MAT33& Invert();

  // Throws ERROR_EXCEPTION 6000 + n.
  [[noreturn]] static void Error(int n);

 private:
  double m_m[3][3];
};
