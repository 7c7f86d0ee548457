// Tests of FMAT44 and FVECTOR3: rotation, composition, inversion and the pose conversion.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fmat44.h"
#include "core/fvector3.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Allows for float rounding after sines and cosines, for values of modest size.
constexpr float kTolerance = 1e-5f;

// The coordinates are taken by value because TransformPoint overwrites its arguments with the
// result.
void ExpectPoint(const FMAT44& m, float x, float y, float z, float ex, float ey, float ez) {
  m.TransformPoint(x, y, z);
  EXPECT_NEAR(x, ex, kTolerance);
  EXPECT_NEAR(y, ey, kTolerance);
  EXPECT_NEAR(z, ez, kTolerance);
}

void ExpectIdentity(const FMAT44& m, float tolerance) {
  const float* d = m.GetData();
  // In a 4 x 4 matrix stored in one run, the diagonal has the indices 0, 5, 10 and 15, the
  // multiples of 5. A tolerance of 0 asks for exact values.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(d[i], (i % 5 == 0) ? 1.0f : 0.0f, tolerance) << "element " << i;
}

// Turns about all three axes and puts the translation between rotations, so the last turn acts on
// the translation too. Tests that use it therefore see a wrong order or a wrong sign.
FMAT44 SomeRigidTransform() {
  FMAT44 m;
  m.RotateX(0.3f);
  m.RotateY(-1.1f);
  m.RotateZ(2.0f);
  m.Translate(10.0f, -20.0f, 35.5f);
  m.RotateY(0.7f);
  return m;
}

}  // namespace

TEST(Fmat44, ConstructorsAndGetKeepTheFourthColumn) {
  const FMAT44 identity;
  ExpectIdentity(identity, 0.0f);

  // The twelve values are four rows of three. The matrix adds the fourth column 0, 0, 0, 1 itself,
  // and the last row, elements 12 to 14, is the translation.
  const FMAT44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
  float out[16];
  m.Get(out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(m.GetTranslation(), (std::array<float, 3>{10, 11, 12}));

  FMAT44 copy(m);
  EXPECT_EQ(copy.GetData()[9], 8.0f);
  copy.SetIdentity();
  ExpectIdentity(copy, 0.0f);
  copy = m;
  EXPECT_EQ(copy.GetData()[14], 12.0f);
  FMAT44 set;
  set.Set(m);
  EXPECT_EQ(set.GetData()[4], 4.0f);
}

// Points are rows multiplied from the left, p M, so each further call acts after the earlier ones.
// Positive quarter turns take x to y about z, y to z about x, and z to x about y.
TEST(Fmat44, RotationsFollowTheRowVectorConvention) {
  FMAT44 z;
  z.RotateZ(kPi / 2);
  ExpectPoint(z, 1, 0, 0, 0, 1, 0);
  FMAT44 x;
  x.RotateX(kPi / 2);
  ExpectPoint(x, 0, 1, 0, 0, 0, 1);
  FMAT44 y;
  y.RotateY(kPi / 2);
  ExpectPoint(y, 0, 0, 1, 1, 0, 0);

  // Translate then rotate: the translation is rotated too.
  FMAT44 m;
  m.Translate(1, 2, 3);
  m.RotateX(kPi / 2);
  // The origin first moves to (1,2,3). The quarter turn about x then takes y to z and z to -y,
  // giving (1,-3,2).
  ExpectPoint(m, 0, 0, 0, 1, -3, 2);
  ExpectPoint(m, 0, 1, 0, 1, -3, 3);
  float vx = 0, vy = 1, vz = 0;
  // A vector is only rotated. The translation that moved the point above has no effect here.
  m.TransformVector(vx, vy, vz);
  EXPECT_NEAR(vx, 0, kTolerance);
  EXPECT_NEAR(vy, 0, kTolerance);
  EXPECT_NEAR(vz, 1, kTolerance);
}

TEST(Fmat44, MultiplyAppliesTheOtherTransformAfterThisOne) {
  FMAT44 m = SomeRigidTransform();
  const FMAT44 before(m);
  // The twelve values of an identity. Multiplying by 1 and adding 0 is exact, so the elements can
  // be compared without a tolerance.
  m.Multiply(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.GetData()[i], before.GetData()[i]) << i;

  FMAT44 rotate;
  rotate.RotateZ(kPi / 2);
  FMAT44 translate;
  translate.Translate(5, 0, 0);
  // (1,0,0) moves to (6,0,0) and turns to (0,6,0). The opposite order would give (5,1,0).
  translate.Multiply(rotate);  // first +5 in x, then a quarter turn about z
  ExpectPoint(translate, 1, 0, 0, 0, 6, 0);

  // Multiplying a matrix by itself.
  FMAT44 twice;
  twice.RotateZ(kPi / 4);
  // Operand and target are the same object, so the product must not read elements it has already
  // overwritten. Two eighth turns make a quarter turn.
  twice.Multiply(twice);
  ExpectPoint(twice, 1, 0, 0, 0, 1, 0);
}

TEST(Fmat44, InvertTranslationThenTransposeRotationInverts) {
  const FMAT44 m = SomeRigidTransform();
  FMAT44 inverse(m);
  // For p' = p R + t the inverse is p' R' - t R'. The new translation is worked out from the
  // rotation as it stands before the transpose, so the order of these two calls matters.
  inverse.InvertTranslation();
  inverse.TransposeRotation();
  FMAT44 product(m);
  product.Multiply(inverse);
  // Looser than elsewhere, since translations of up to 35.5 lose more absolute precision in float.
  ExpectIdentity(product, 1e-4f);

  float x = 3, y = -4, z = 5;
  m.TransformPoint(x, y, z);
  inverse.TransformPoint(x, y, z);
  EXPECT_NEAR(x, 3, 1e-4);
  EXPECT_NEAR(y, -4, 1e-4);
  EXPECT_NEAR(z, 5, 1e-4);
}

TEST(Fmat44, FromRowMajorPoseTransposesTheRotation) {
  // Segment axes as columns of R (column-vector convention): a quarter turn about z.
  const double pose[16] = {0, -1, 0, 100,  //
                           1, 0,  0, 200,  //
                           0, 0,  1, 300,  //
                           0, 0,  0, 1};
  // The translation moves from the last column of the pose (elements 3, 7, 11) to the last row of
  // the matrix (elements 12 to 14), and the rotation is transposed on the way.
  const FMAT44 m = FMAT44::FromRowMajorPose(pose);
  const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.GetData()[i], expected[i]) << i;
  // R p + t in the body model's convention equals p x R' + t here.
  ExpectPoint(m, 1, 0, 0, 100, 201, 300);
}

TEST(Fmat44, FromRowMajorPoseRoundsEachValueInItsPlace) {
  // Every element distinct and not a float, so that a value rounded
  // differently or put in another place shows; the last row is not read.
  double pose[16];
  for (int i = 0; i < 16; ++i) pose[i] = (i + 1) * 1.1 - 7.3;
  // NaN is unequal to everything, itself included, so any use of the last row would make a
  // comparison below fail.
  pose[12] = pose[13] = pose[14] = pose[15] = std::nan("");
  FMAT44 m;
  m.SetRowMajorPose(pose);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(m.GetData()[4 * c + r], static_cast<float>(pose[4 * r + c])) << r << "," << c;
  for (int i : {3, 7, 11}) EXPECT_EQ(m.GetData()[i], 0.0f) << i;
  EXPECT_EQ(m.GetData()[15], 1.0f);
  // The constructor must give the same result as SetRowMajorPose.
  const FMAT44 made(pose);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(made.GetData()[i], m.GetData()[i]) << i;
}

TEST(Fvector3, ProductsAndOperators) {
  const FVECTOR3 a(1, 0, 0), b(0, 1, 0);
  const FVECTOR3 c = a.Cross(b);
  EXPECT_EQ(c.z, 1.0f);
  EXPECT_EQ(c.x, 0.0f);
  EXPECT_EQ(a.CosAngleWith(b), 0.0f);
  const FVECTOR3 d(3, 4, 12);
  EXPECT_NEAR(d.CosAngleWith(d), 1.0f, 1e-6f);
  // 9 + 16 + 144 = 169, whose root is exactly 13, so no tolerance is needed.
  EXPECT_EQ(d.Length(), 13.0f);
  EXPECT_EQ(d.Dot(FVECTOR3(1, 1, 1)), 19.0f);

  FVECTOR3 n = d;
  n.Normalize();
  EXPECT_NEAR(n.Length(), 1.0f, 1e-6f);
  FVECTOR3 zero;
  // A zero vector stays zero. Dividing by its length would give NaN, which fails the comparison.
  zero.Normalize();
  EXPECT_EQ(zero.x, 0.0f);

  // 2 d - d / 2 = 1.5 d = (4.5, 6, 18), and adding -a takes 1 off x.
  FVECTOR3 v = 2.0f * d - d / 2.0f + (-a);
  float x, y, z;
  v.Get(x, y, z);
  EXPECT_FLOAT_EQ(x, 3.5f);
  EXPECT_FLOAT_EQ(y, 6.0f);
  EXPECT_FLOAT_EQ(z, 18.0f);
  // Times 2 and divided by 4 halves the vector to (1.75, 3, 9). Adding a then makes x 2.75.
  v *= 2.0f;
  v /= 4.0f;
  v += a;
  EXPECT_FLOAT_EQ(v.x, 2.75f);
  v = v;
  EXPECT_FLOAT_EQ(v.y, 3.0f);
}
