// Angle normalisation, rotation angles and pose interpolation.
#pragma once

class MAT33;

// *angle (degrees) wrapped into -180..180; the argument is not changed.
double NormalizeAngle180(const double* angle);

// angle (radians) plus whole turns, in [*reference - pi, *reference + pi).
double WrapAngleNear(const double* reference, double angle);

// Three angles (radians) of R such that, for |e2| < pi/2,
// R^T = Rx(e0) Rz(e2) Ry(e1); of the two triples that describe R the one
// nearer to (0, 0, 0) (the primary one on a tie). R is not checked to be a
// rotation. Returns 1.
int RotationToEulerAngles(const MAT33& r, double out[3]);

// Poses are 16 doubles, row-major [R t; 0 0 0 1] (R's columns the body's axes,
// t in elements 3, 7 and 11). a := the blend (1 - t) a + t b with the
// rotation re-orthogonalised: the blended first column keeps its direction,
// the second is made normal to it, the third is their cross product, each
// keeping its blended length; the bottom row of a is not changed. When the
// blended first two columns are nearly parallel, a takes b's rotation for
// t > 0.5, keeps its own otherwise, and keeps its translation. A zero blended
// first column raises ERROR_EXCEPTION 9002.
void InterpolatePose(double a[16], const double b[16], double t);

// a := a + (b - a) t, element by element.
void LerpVector(double a[3], const double b[3], double t);
void LerpScalar(double* a, const double* b, double t);
