// Num functions: geometry on double[3], the gap cubic, cubic-spline arithmetic,
// Butterworth filtering and B-spline resampling on plain arrays of doubles.
#pragma once

#include "core/vector3.h"

// ---- Geometry. Points and vectors are double[3] (x, y, z), VECTOR3's layout.
// Degenerate input (zero direction, point on the line) gives inf or NaN.

// out = a x b. out may alias neither a nor b.
void NumCross(const double a[3], const double b[3], double out[3]);
double NumDot(const double a[3], const double b[3]);
// Foot of the perpendicular from p on the line through linePoint along dir;
// returns its signed distance from linePoint along dir, in coordinate units.
double NumProjectPointOnLine(const double dir[3], const double linePoint[3], const double p[3],
                             double out[3]);
// The point at the given distance from the line, on the perpendicular through p,
// on p's side.
void NumPointAtDistanceFromLine(const double linePoint[3], const double dir[3], double distance,
                                const double p[3], double out[3]);
// Sphere (centre S, radius R) against the circle of centre C in the plane
// normal to axis, of radius |axis|. False when they do not meet. When S lies
// on the circle's axis every circle point is at the same distance from S: the
// answer is then true (two opposite circle points) only when that distance is
// R to 1e-9 relative, else false.
bool NumIntersectSphereCircle(const double S[3], double R, const double C[3], const double axis[3],
                              double out1[3], double out2[3]);
// m (row-major 3x3) = Rx(angles[0]) * Ry(angles[1]) * Rz(angles[2]), radians.
void NumRotationXYZ(double m[9], const double angles[3]);
// The unsigned angle atan2(|a x b|, a . b) in radians, 0 to pi; 0 when
// either vector has no length.
double NumAngleBetween(const VECTOR3& a, const VECTOR3& b);
// Intersection of the line through a and b with the plane through planePoint
// normal to normal: writes the point to *out and returns its distance from a.
// A line parallel to the plane (or lying in it), a zero normal, a and b at
// one place, or a non-finite result is no intersection: -1.0, *out unchanged.
double NumIntersectLinePlane(const VECTOR3& normal, const VECTOR3& planePoint, const VECTOR3& a,
                             const VECTOR3& b, VECTOR3* out);
// Turns v in place about axis (normalised here; a zero axis raises 9002) by
// angle radians, right-handed (Rodrigues).
void NumRotateAboutAxis(const VECTOR3& axis, VECTOR3& v, double angle);
// Cubic c0 t^3 + c1 t^2 + c2 t + c3 with value p1 at t0 and p2 at t1, slope
// p1 - p0 at t0 and p3 - p2 at t1 (slopes per unit of t). Needs t0 != t1.
void NumHermiteCubic(int t0, int t1, const double p[4], double c[4]);

// ---- Interpolating cubic spline (knots with strictly increasing x).

// Second derivatives y2[0..n-1] of the spline with first derivative slope0 at
// x[0] and slopeN at x[n-1]; a slope above 9.9e29 asks for a natural end.
void NumSplineSecondDerivatives(const double* x, const double* y, int n, double slope0,
                                double slopeN, double* y2);
// Value at `at`; outside [x[0], x[n-1]] the end cubics are continued. n >= 2.
double NumSplineEvaluate(const double* x, const double* y, const double* y2, int n, double at);

// ---- Zero-phase 3rd-order Butterworth low-pass.
// period in seconds, cutoff in Hz. The dual pass squares the magnitude
// response: the gain at cutoff is 0.5 (-6 dB), no correction of the cut-off is
// made. Runs only for 0 < period * cutoff < 0.5 (cut-off below half the sample
// rate); outside that range, with a sample that is NaN or infinite, or when an
// end fit fails, the values are left as they were and the result is false. Fewer than 4 values are left as they are
// (result true).
bool NumButterworthLowPass(double* values, int n, double period, double cutoff);
// The same on a copy extended with padStart copies of values[0] in front and
// padEnd copies of values[n-1] behind (negative pads count as 0); the end
// blending then acts on the padded ends. False also when the padded length
// does not fit an int.
bool NumFilterPadded(double* values, int n, double period, double cutoff, int padStart, int padEnd);
// NumFilterPadded on two curves of n samples each (values[0], values[1]) at
// once, each with its own cut-off, every value bit for bit as alone. False,
// nothing written, wherever either curve alone would not be filtered to the
// end (or the padded length is below 4): filter them one by one then.
bool NumFilterPaddedPair(double* const values[2], int n, double period, const double cutoffs[2],
                         int padStart, int padEnd);
// The same on four curves of n samples each, their arrays distinct: the
// recursions of two pairs run side by side.
bool NumFilterPaddedFour(double* const values[4], int n, double period, const double cutoffs[4],
                         int padStart, int padEnd);

// ---- Resampling through the interpolating cubic B-spline on the clamped knots
// (t0 x4, t1, ..., t(L-1), tL x4), end slopes from the quadratics through the
// first and last three samples.

// t and y hold intervals + 1 samples, t strictly increasing; writes
// intervals * factor + 1 values to yOut and their number to nOut. One sample
// (intervals 0) gives that sample; factor < 1 writes nothing (nOut 0).
void NumBSplineResample(const double* t, const double* y, int intervals, int factor, double* yOut,
                        int* nOut);
// The steps of NumBSplineResample, L = intervals:
// rows 0..L of the tridiagonal system for the control values P1..P(L+1)
// (a below, b on, c above the diagonal).
void NumBSplineSystem(const double* t, int intervals, double* a, double* b, double* c);
// l[1..L] and w[0..L] of the LU factors of that system, without pivoting.
void NumTridiagonalLU(const double* a, const double* b, const double* c, int intervals, double* l,
                      double* w);
// P1 and P(L+1) from the quadratics through the first and last three samples.
void NumBSplineEndPoints(const double* t, const double* y, int intervals, double* p1, double* pL1);
// Solves for control[1..L+1] given the right side rhs[0..L]; control[0] and
// control[L+2] are left to the caller. Raises ERROR_EXCEPTION code 0 when its
// work array cannot be allocated.
void NumBSplineSolve(const double* l, const double* w, const double* c, const double* rhs,
                     int intervals, double* control);
// Samples every knot interval at factor + 1 evenly spaced points, both ends
// included (intervals * (factor + 1) values, fewer when an interval is empty);
// returns the number written.
int NumBSplineSample(const double* t, const double* control, int intervals, int factor,
                     double* samples);
// de Boor, degree 3: the spline at u in knot interval [t[j], t[j+1]], from the
// control values control[j..j+3].
double NumBSplineEvaluate(const double* t, const double* control, int intervals, int j, double u);
