// Tests of VECTOR3, MAT33, the Num geometry, the gap cubic and DMATRIX/DVECTOR.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/dmatrix.h"
#include "core/dvector.h"
#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/num.h"
#include "core/tests/core_test_support.h"
#include "core/vector3.h"

namespace {

// Expected values are given row by row, element (i, j) at rows[3 * i + j]. A tolerance of 0
// accepts only equal values, though 0 and -0 still match.
void ExpectRows(const MAT33& m, const double (&rows)[9], double tolerance) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.Get(i, j), rows[3 * i + j], tolerance) << i << "," << j;
}

}  // namespace

TEST(Vector3, ErrorLabelsNameTheClass) {
  try {
    // The raised code is 9000 plus the class's own number: 2 arrives as 9002, and 7 further down
    // as 9007. The label shows only the short number.
    VECTOR3::Error(2);
    FAIL();
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 9002);
    EXPECT_STREQ(e.label, "\n\n  Error code 2 in class VECTOR3: Vector of norm zero");
    EXPECT_STREQ(e.className, "<No error class specified>");
  }
  EXPECT_EQ(ErrorCode([] { VECTOR3::Error(7); }), 9007);
}

TEST(Mat33, InvertsAboveTheSingularThresholdOnly) {
  MAT33 tiny;
  // The determinant of this diagonal matrix is its first entry, so the two cases bracket the
  // limit: 1e-17 is refused as singular, 1e-16 is still inverted.
  tiny.SetDiagonal(1e-17, 1.0, 1.0);
  try {
    tiny.Invert();
    FAIL();
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 6003);
    EXPECT_STREQ(e.label, "\n\n  Error code 3 in class MAT33: Singular matrix");
  }
  EXPECT_EQ(tiny.Get(0, 0), 1e-17);  // unchanged

  MAT33 small;
  small.SetDiagonal(1e-16, 1.0, 1.0);
  small.Invert();
  EXPECT_DOUBLE_EQ(small.Get(0, 0), 1e16);

  MAT33 m;
  m.Set(2, -1, 0, 1, 3, 4, 0.5, 0, 1);
  // Invert works in place, so a copy is inverted and m stays available for the product and the
  // determinant.
  MAT33 inverse = m;
  inverse.Invert();
  ExpectRows(m * inverse, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-14);
  EXPECT_NEAR(m.Determinant(), 5.0, 1e-14);  // 2 (3 - 0) + 1 (1 - 2)
}

TEST(Mat33, IndexOutsideTheMatrixRaises6002) {
  MAT33 m;
  EXPECT_EQ(ErrorCode([&] { m.Get(3, 0); }), 6002);
  EXPECT_EQ(ErrorCode([&] { m.Get(0, -1); }), 6002);
  // Each index needs its own range check: counted row by row, (1, 3) would be element 6, still
  // within the nine, so a check of the flat position alone would let it through.
  EXPECT_EQ(ErrorCode([&] { m(1, 3) = 1.0; }), 6002);
}

TEST(Mat33, RotationsProductsAndTransform) {
  MAT33 r;
  r.SetRotationXYZ({0, 0, 0});
  // cos 0 and sin 0 are exact, so the identity is required without tolerance. The quarter turn
  // below needs 1e-15 because the double nearest pi/2 has a cosine that is tiny but not zero.
  ExpectRows(r, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0);
  r.SetRotationXYZ({0, 0, std::numbers::pi / 2});
  ExpectRows(r, {0, -1, 0, 1, 0, 0, 0, 0, 1}, 1e-15);
  VECTOR3 v{1, 2, 3};
  r.Transform(v);
  EXPECT_NEAR(v.x, -2, 1e-15);
  EXPECT_NEAR(v.y, 1, 1e-15);
  EXPECT_NEAR(v.z, 3, 1e-15);

  // Rx(a) Ry(b) Rz(c) built from the elementary rotations.
  const double a = 0.3, b = -1.1, c = 2.0;
  MAT33 rx, ry, rz, xyz;
  rx.Set(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
  ry.Set(std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b));
  rz.Set(std::cos(c), -std::sin(c), 0, std::sin(c), std::cos(c), 0, 0, 0, 1);
  xyz.SetRotationXYZ({a, b, c});
  // In this order a column vector is turned about z first, then y, then x. Three different
  // non-zero angles make a swapped order or a wrong sign show up.
  const MAT33 expected = rx * ry * rz;
  double rows[9];
  for (int i = 0; i < 9; ++i) rows[i] = expected.Get(i / 3, i % 3);
  ExpectRows(xyz, rows, 1e-15);

  // In-place product, also with itself.
  MAT33 square = rz;
  // Source and destination are the same object here, so the product must not read elements it has
  // already overwritten. Turning twice by c about z must equal one turn by 2c.
  square *= square;
  MAT33 twice;
  twice.SetRotationXYZ({0, 0, 2 * c});
  for (int i = 0; i < 9; ++i) rows[i] = twice.Get(i / 3, i % 3);
  ExpectRows(square, rows, 1e-15);
  MAT33 step = rx;
  // The in-place form multiplies on the right, step = step * ry, and must give exactly the values
  // of the two-operand product, hence the tolerance of 0.
  step *= ry;
  for (int i = 0; i < 9; ++i) rows[i] = (rx * ry).Get(i / 3, i % 3);
  ExpectRows(step, rows, 0);

  MAT33 t = xyz;
  // The transpose of a rotation is its inverse, so the product with the original must be the
  // identity.
  t.Transpose();
  ExpectRows(t * xyz, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 1e-15);
  MAT33 columns;
  columns.SetColumns({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  ExpectRows(columns, {1, 4, 7, 2, 5, 8, 3, 6, 9}, 0);
  ExpectRows(columns * 2.0 + columns, {3, 12, 21, 6, 15, 24, 9, 18, 27}, 0);
}

TEST(NumGeometry, RotationAboutX) {
  double m[9];
  const double angles[3] = {std::numbers::pi / 2, 0, 0};
  NumRotationXYZ(m, angles);
  // Row by row, the second column is (0, 0, 1): a positive quarter turn about x takes y to z.
  const double expected[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], expected[i], 1e-15) << i;
}

TEST(NumGeometry, ProjectionsAndDistanceFromLine) {
  const double dir[3] = {0, 2, 0}, origin[3] = {1, 1, 1}, p[3] = {4, 6, 5};
  double foot[3];
  // p - origin is (3, 5, 4). Its dot product with dir is 10, and dividing by |dir| = 2 gives 5;
  // dividing by |dir| squared would give 2.5, the position in multiples of dir.
  EXPECT_DOUBLE_EQ(NumProjectPointOnLine(dir, origin, p, foot), 5.0);  // coordinate units, not |dir|
  EXPECT_DOUBLE_EQ(foot[0], 1);
  EXPECT_DOUBLE_EQ(foot[1], 6);
  EXPECT_DOUBLE_EQ(foot[2], 1);

  double out[3];
  // This call takes the origin before the direction, the reverse of NumProjectPointOnLine, and the
  // compiler cannot notice a swap. The result keeps the foot (1, 6, 1) of p and goes 10 along (3,
  // 0, 4)/5, which gives (7, 6, 9).
  NumPointAtDistanceFromLine(origin, dir, 10.0, p, out);  // p is 5 from the line along (3, 0, 4)/5
  EXPECT_NEAR(out[0], 1 + 6, 1e-14);
  EXPECT_NEAR(out[1], 6, 1e-14);
  EXPECT_NEAR(out[2], 1 + 8, 1e-14);

  const double a[3] = {1, 2, 3}, b[3] = {-2, 0.5, 4};
  double c[3];
  NumCross(a, b, c);
  EXPECT_DOUBLE_EQ(c[0], 2 * 4 - 3 * 0.5);
  EXPECT_DOUBLE_EQ(c[1], 3 * -2 - 1 * 4);
  EXPECT_DOUBLE_EQ(c[2], 1 * 0.5 - 2 * -2);
  EXPECT_DOUBLE_EQ(NumDot(a, c), 0);
}

TEST(NumGeometry, SphereAgainstCircle) {
  const double C[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
  double p1[3], p2[3];
  {
    const double S[3] = {1, 0, 1};
    ASSERT_TRUE(NumIntersectSphereCircle(S, 1.2, C, axis, p1, p2));
    // The circle has radius 1. The sphere's centre lies 1 above its plane, so the sphere cuts the
    // plane in a circle about (1, 0) of squared radius 1.44 - 1 = 0.44. Subtracting (x - 1)^2 +
    // y^2 = 0.44 from x^2 + y^2 = 1 gives x = 0.78 and y^2 = 1 - 0.6084 = 0.3916. The order of the
    // two points is fixed too: positive y comes first.
    const double y = std::sqrt(0.3916);
    const double expected1[3] = {0.78, y, 0}, expected2[3] = {0.78, -y, 0};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p1[i], expected1[i], 1e-14);
      EXPECT_NEAR(p2[i], expected2[i], 1e-14);
    }
    for (const double* p : {p1, p2}) {
      const double d[3] = {p[0] - S[0], p[1] - S[1], p[2] - S[2]};
      EXPECT_NEAR(std::sqrt(NumDot(d, d)), 1.2, 1e-14);
    }
    EXPECT_FALSE(NumIntersectSphereCircle(S, 0.5, C, axis, p1, p2));  // h = 1 > R
  }
  {
    // The cut in the plane has radius sqrt(0.44), about 0.66, around (3, 0), while the nearest
    // point of the circle is 2 away.
    const double far[3] = {3, 0, 1};  // reaches the plane, misses the circle
    EXPECT_FALSE(NumIntersectSphereCircle(far, 1.2, C, axis, p1, p2));
  }
  {
    // Centre on the axis: the whole circle at distance sqrt(2) or none of it.
    const double onAxis[3] = {0, 0, 1};
    ASSERT_TRUE(NumIntersectSphereCircle(onAxis, std::sqrt(2.0), C, axis, p1, p2));
    // Every point of the circle is a solution here, so the checks ask only for points on the
    // circle with opposite x, not for particular ones.
    for (const double* p : {p1, p2}) {
      EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-14);
      EXPECT_NEAR(p[2], 0.0, 1e-14);
    }
    EXPECT_NEAR(p1[0] + p2[0], 0.0, 1e-14);
    // Radius 1.3 cuts the plane in a circle of radius sqrt(0.69), about 0.83, concentric with the
    // unit circle, so they never meet. The next call has the sphere centred in the plane itself,
    // with radius 0.5.
    EXPECT_FALSE(NumIntersectSphereCircle(onAxis, 1.3, C, axis, p1, p2));
    EXPECT_FALSE(NumIntersectSphereCircle(C, 0.5, C, axis, p1, p2));
  }
}

TEST(NumGeometry, HermiteCubicMeetsItsEndConditions) {
  struct Case {
    int t0, t1;
    // Four samples: p[1] and p[2] are the values at t0 and t1, while p[0] and p[3] serve only for
    // the end slopes p[1] - p[0] and p[3] - p[2].
    double p[4];
  };
  const Case cases[] = {{0, 5, {0, 0, 10, 10}}, {3, 9, {1, 2, -4, -1}}, {12, 13, {5, 4, 7, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t0);
    double k[4];
    NumHermiteCubic(c.t0, c.t1, c.p, k);
    // Coefficients run from the highest power down and apply to t itself, not to t - t0. The first
    // case gives k = {-0.16, 1.2, 0, 0}: at t = 5 that is -20 + 30 = 10.
    auto value = [&](double t) { return ((k[0] * t + k[1]) * t + k[2]) * t + k[3]; };
    auto slope = [&](double t) { return (3 * k[0] * t + 2 * k[1]) * t + k[2]; };
    EXPECT_NEAR(value(c.t0), c.p[1], 1e-9);
    EXPECT_NEAR(value(c.t1), c.p[2], 1e-9);
    EXPECT_NEAR(slope(c.t0), c.p[1] - c.p[0], 1e-9);
    EXPECT_NEAR(slope(c.t1), c.p[3] - c.p[2], 1e-9);
  }
}

TEST(DMatrix, GaussianEliminationThroughARowOrder) {
  DMATRIX a(3, 3);
  const double rows[9] = {0, 2, 1, 1, 1, 1, 4, -1, 2};  // needs pivoting
  for (int i = 0; i < 9; ++i) a.GetData()[i] = rows[i];
  DVECTOR b(3);
  const double x[3] = {1, -2, 3};
  for (int i = 0; i < 3; ++i) b[i] = rows[3 * i] * x[0] + rows[3 * i + 1] * x[1] + rows[3 * i + 2] * x[2];
  // The solution replaces b, but unknown i ends at b[order[i]], so results must be read through
  // the row order. The leading 0 in the first row rules out that row as the first pivot.
  int order[3] = {0, 1, 2};
  ASSERT_EQ(a.Solve(b, order), 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[order[i]], x[i], 1e-14);

  DMATRIX zeroColumn(3, 3);
  zeroColumn.Zero();
  zeroColumn(0, 0) = 1;
  zeroColumn(1, 2) = 1;
  zeroColumn(2, 2) = 3;
  DVECTOR rhs(3);
  rhs.Zero();
  int order2[3] = {0, 1, 2};
  // Column 1 holds no pivot, so the answer is -1 even though a zero right-hand side has solutions.
  EXPECT_EQ(zeroColumn.Solve(rhs, order2), -1);
}

// Straight-line fit y = c0 + c1 s by normal equations through BLAS/LAPACK.
TEST(DMatrix, LeastSquaresThroughNormalEquations) {
  const int rows = 6;
  DMATRIX a(rows, 2);
  DVECTOR y(rows);
  const double noise[rows] = {0.1, -0.2, 0.05, 0.0, 0.15, -0.1};
  for (int i = 0; i < rows; ++i) {
    a(i, 0) = 1.0;
    a(i, 1) = i;
    y[i] = 2.0 - 0.5 * i + noise[i];
  }
  DMATRIX normal(2, 2);
  normal(1, 0) = 123.0;  // below the diagonal: left alone
  a.NormalMatrix(normal);
  EXPECT_DOUBLE_EQ(normal(0, 0), rows);
  EXPECT_DOUBLE_EQ(normal(0, 1), 0 + 1 + 2 + 3 + 4 + 5);
  EXPECT_DOUBLE_EQ(normal(1, 1), 0 + 1 + 4 + 9 + 16 + 25);
  EXPECT_DOUBLE_EQ(normal(1, 0), 123.0);

  DVECTOR aty(2);
  a.TransposeTimes(y, aty);
  double sy = 0, sxy = 0;
  for (int i = 0; i < rows; ++i) {
    sy += y[i];
    sxy += i * y[i];
  }
  EXPECT_NEAR(aty[0], sy, 1e-13);
  EXPECT_NEAR(aty[1], sxy, 1e-13);

  // Success is 0 here, whereas Solve reports it as 1. The 123 still below the diagonal must not
  // influence the result: only the upper triangle counts.
  ASSERT_EQ(normal.SolveSymmetric(aty), 0);
  // Closed form of the straight-line fit.
  const double n = rows, sx = 15, sxx = 55;
  // The noise shifts the fit away from 2 and -0.5, so the comparison is with the closed form,
  // whose denominator is 6 * 55 - 15 * 15 = 105.
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  EXPECT_NEAR(aty[1], slope, 1e-13);
  EXPECT_NEAR(aty[0], (sy - slope * sx) / n, 1e-13);

  DMATRIX indefinite(2, 2);
  indefinite(0, 0) = 1;
  indefinite(0, 1) = 3;
  indefinite(1, 1) = 1;
  DVECTOR b(2);
  b.Zero();
  // A positive result is the order of the leading minor that is not positive, as in LAPACK: the
  // first is 1, the second 1 * 1 - 3 * 3 = -8. A matrix of the wrong shape gives a negative result
  // instead.
  EXPECT_EQ(indefinite.SolveSymmetric(b), 2);
  DMATRIX notSquare(2, 3);
  notSquare.Zero();
  EXPECT_LT(notSquare.SolveSymmetric(b), 0);
}

TEST(NumAngleBetween, UnsignedAngleOverTheWholeHalfTurn) {
  struct Case {
    VECTOR3 a, b;
    double degrees;
  };
  // Lengths must not matter, even 1e-9 against 1e9, and a zero vector gives angle 0 instead of an
  // error. The function returns radians; the table is in degrees.
  const Case cases[] = {
      {{1, 0, 0}, {1, 0, 0}, 0.0},      {{1, 0, 0}, {0, 2, 0}, 90.0},
      {{1, 0, 0}, {-3, 0, 0}, 180.0},   {{1, 1, 0}, {0, 1, 0}, 45.0},
      {{0, 1, 0}, {1, -1, 0}, 135.0},   {{0, 0, 0}, {1, 0, 0}, 0.0},
      {{1e-9, 0, 0}, {0, 0, 1e9}, 90.0}};
  for (const Case& c : cases)
    EXPECT_NEAR(NumAngleBetween(c.a, c.b) * 180.0 / std::numbers::pi, c.degrees, 1e-12)
        << c.a.x << " " << c.a.y << " " << c.b.x << " " << c.b.y;
}

TEST(NumIntersectLinePlane, GroundPointAndNoIntersectionCases) {
  const VECTOR3 up{0, 1, 0}, origin{0, 0, 0};
  VECTOR3 x{7, 7, 7};
  // Line falling through the ground: (1, 2, 3) -> (2, 1, 3) meets y = 0 at (3, 0, 3).
  const double d = NumIntersectLinePlane(up, origin, {1, 2, 3}, {2, 1, 3}, &x);
  EXPECT_NEAR(x.x, 3.0, 1e-12);
  EXPECT_NEAR(x.y, 0.0, 1e-12);
  EXPECT_NEAR(x.z, 3.0, 1e-12);
  // The result is the distance from the first point, not a multiple of the step between the
  // points: two steps of (1, -1, 0) reach the ground. The hit lies beyond the second point, so the
  // line is not limited to the segment.
  EXPECT_NEAR(d, 2.0 * std::sqrt(2.0), 1e-12);
  // A tilted plane through a point off the origin.
  EXPECT_NEAR(NumIntersectLinePlane({0, 0, 2}, {5, 5, 4}, {1, 1, -1}, {1, 1, 1}, &x), 5.0, 1e-12);
  // The distance from z = -1 to the plane z = 4 is 5, although both the normal and the step
  // between the points have length 2.
  EXPECT_NEAR(x.z, 4.0, 1e-12);

  // No intersection: the output is left as it was.
  struct Case {
    const char* what;
    VECTOR3 normal, a, b;
  };
  // In the last case the coordinates are finite, but the squared length of the step overflows.
  const Case none[] = {{"parallel above", up, {0, 5, 0}, {10, 5, 3}},
                       {"in the plane", up, {0, 0, 0}, {10, 0, 3}},
                       {"nearly parallel", up, {0, 5, 0}, {1e6, 5 + 1e-13, 0}},
                       {"one point", up, {1, 2, 3}, {1, 2, 3}},
                       {"zero normal", {0, 0, 0}, {0, 5, 0}, {0, -5, 0}},
                       {"not finite", up, {0, 5, 0}, {1e308, -1e308, 0}}};
  for (const Case& c : none) {
    VECTOR3 out{7, 7, 7};
    EXPECT_EQ(NumIntersectLinePlane(c.normal, origin, c.a, c.b, &out), -1.0) << c.what;
    EXPECT_EQ(out.x, 7.0) << c.what;
  }
}

TEST(NumRotateAboutAxis, RightHandedAboutANormalisedAxis) {
  VECTOR3 v{1, 0, 0};
  NumRotateAboutAxis({0, 0, 5}, v, std::numbers::pi / 2);  // x turns to y about z
  EXPECT_NEAR(v.x, 0.0, 1e-15);
  EXPECT_NEAR(v.y, 1.0, 1e-15);
  EXPECT_NEAR(v.z, 0.0, 1e-15);
  VECTOR3 w{1, 2, 3};
  NumRotateAboutAxis({1, 1, 1}, w, 2.0 * std::numbers::pi / 3);  // cyclic permutation
  EXPECT_NEAR(w.x, 3.0, 1e-12);
  EXPECT_NEAR(w.y, 1.0, 1e-12);
  EXPECT_NEAR(w.z, 2.0, 1e-12);
  VECTOR3 along{2, 2, 2};
  NumRotateAboutAxis({1, 1, 1}, along, 1.0);
  EXPECT_NEAR(along.x, 2.0, 1e-12);
  // An axis this short counts as having no direction and raises VECTOR3's error for a vector of
  // norm zero.
  EXPECT_EQ(ErrorCode([] {
              VECTOR3 u{1, 0, 0};
              NumRotateAboutAxis({0, 0, 1e-17}, u, 1.0);
            }),
            9002);
}

TEST(Dvector, CopiesAnArrayAndFindsItsExtremes) {
  const double values[] = {3.0, -1.0, 7.0, 7.0, -1.0, 2.0};
  const DVECTOR v(6, values);
  ASSERT_EQ(v.GetSize(), 6);
  EXPECT_EQ(v[2], 7.0);
  EXPECT_EQ(v.Max(), 7.0);
  EXPECT_EQ(v.Min(), -1.0);
  // The size decides how much is read: only the first of the six values is taken.
  const DVECTOR one(1, values);
  EXPECT_EQ(one.Max(), 3.0);
  EXPECT_EQ(one.Min(), 3.0);
  const DVECTOR none(0, values);
  EXPECT_EQ(none.GetSize(), 0);
  EXPECT_EQ(none.GetData(), nullptr);
  // An empty vector reports 0 for both extremes, which looks the same as a real 0 unless the size
  // is checked. A negative size is treated as empty too.
  EXPECT_EQ(none.Max(), 0.0);
  EXPECT_EQ(DVECTOR(-3, nullptr).Min(), 0.0);
}
