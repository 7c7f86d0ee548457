// Triad functions: the unit axes of the frame that three points span.
#pragma once

// A, B, C are points (x, y, z); out receives a unit vector. Each returns false,
// with out set to (0, 0, 0), when the points do not span the axis: B on A (all
// three), or C on the line A-B (TriadNormal and TriadInPlaneAxis).

// unit(B - A); C is not used.
bool TriadDirection(const double A[3], const double B[3], const double C[3], double out[3]);
// unit(u x (C - A)) with u = TriadDirection: normal to the plane of the points.
bool TriadNormal(const double A[3], const double B[3], const double C[3], double out[3]);
// TriadNormal x TriadDirection: in the plane, normal to B - A, on the side of C.
bool TriadInPlaneAxis(const double A[3], const double B[3], const double C[3], double out[3]);
