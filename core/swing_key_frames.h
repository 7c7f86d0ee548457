// Swing key frames, angle normalisation, rotation angles and pose interpolation.
#pragma once

class MAT33;

// Searches the club head's path for the top of the backswing, the impact and
// the finish. positions: n points (x along the target line, y up, mm);
// speeds: n club-head speeds; period: seconds per frame. out receives the
// 0-based frames (top, impact, finish), each 0 until found. Returns 0 when all
// three were found, else -1 (also for n < 1, null arrays or a period that is
// not positive): the fastest frame must come after frame 0, the top is the
// slowest frame between the start of the swing (first speed above 15 % of the
// maximum) and the fastest frame, the impact the frame nearest the address x
// (frame 0) searched from 0.1 s before the lowest point after the top (from
// frame 0 when that is earlier), the finish the first local speed minimum
// after impact followed by rising speeds (else the last frame).
int SearchSwingKeyFrames(const double (*positions)[3], const double* speeds, int n, double period,
                         int out[3]);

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
