// VECTOR3: a point or direction in 3D, in double precision.
#pragma once

// Three doubles x, y, z in this order (the layout the Num functions take as
// double[3]); a plain value, copied freely. Positions are in millimetres in the
// biomechanics code, directions are not necessarily unit length. Callers write
// the arithmetic out; a normalisation of a vector of length 1e-16 or less must
// call Error(2) ("Vector of norm zero", code 9002) instead of dividing.
struct VECTOR3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  void Set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
  void Set(const VECTOR3& v) { *this = v; }
  VECTOR3 Get() const { return *this; }

  // Throws ERROR_EXCEPTION 9000 + n.
  [[noreturn]] static void Error(int n);
};
