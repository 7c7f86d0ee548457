// Tests of VECTOR3's in-place arithmetic: Normalize, SetCross and the compound operators.
#include <gtest/gtest.h>

#include <cstring>

#include "core/error_exception.h"
#include "core/vector3.h"

namespace {

void ExpectSame(const VECTOR3& actual, const VECTOR3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// Normalize divides in place and returns the former length; at a length of
// 1e-16 or less it raises 9002 "Vector of norm zero" and leaves the vector.
TEST(Vector3Normalize, ReturnsTheFormerLengthOrRaisesNormZero) {
  struct CASE {
    VECTOR3 v;
    bool raises;
    double length;
    VECTOR3 unit;
  };
  const CASE kCases[] = {
      {{3, 0, 4}, false, 5.0, {0.6, 0.0, 0.8}},
      {{0, -2, 0}, false, 2.0, {0, -1, 0}},
      {{2e-16, 0, 0}, false, 2e-16, {1, 0, 0}},  // just above the threshold
      {{1e-16, 0, 0}, true, 0.0, {}},            // at it
      {{0, 0, 0}, true, 0.0, {}},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
    VECTOR3 v = c.v;
    if (!c.raises) {
      EXPECT_DOUBLE_EQ(v.Normalize(), c.length);
      EXPECT_NEAR(v.x, c.unit.x, 1e-15);
      EXPECT_NEAR(v.y, c.unit.y, 1e-15);
      EXPECT_NEAR(v.z, c.unit.z, 1e-15);
      continue;
    }
    try {
      v.Normalize();
      ADD_FAILURE() << "no error";
    } catch (const ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.code, 9002);
      EXPECT_NE(std::strstr(e.label, "Vector of norm zero"), nullptr) << e.label;
    }
    ExpectSame(v, c.v);
  }
}

// this = a x b, also when a or b is this vector itself.
TEST(Vector3SetCross, AliasedArguments) {
  const VECTOR3 a{1, 2, 3}, b{-4, 5, 0.5};
  const VECTOR3 axb = Cross(a, b);
  ExpectSame(axb, {2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4});

  VECTOR3 v = a;
  v.SetCross(v, b);
  ExpectSame(v, axb);
  v = b;
  v.SetCross(a, v);
  ExpectSame(v, axb);
  v = a;
  v.SetCross(v, v);
  ExpectSame(v, {0, 0, 0});
}

// The compound operators give what the binary ones give, and return the vector.
TEST(Vector3CompoundOperators, MatchTheBinaryOnes) {
  const VECTOR3 a{1.5, -2, 1e10}, b{0.25, 7, -3};
  VECTOR3 v = a;
  (v += b) += b;
  ExpectSame(v, a + b + b);
  v = a;
  (v -= b) -= a;
  ExpectSame(v, a - b - a);
  v = a;
  (v *= 0.1) *= -3.0;
  ExpectSame(v, a * 0.1 * -3.0);
  EXPECT_EQ(a.Dot(b), Dot(a, b));
  EXPECT_EQ((VECTOR3{3, 4, 12}.Length()), 13.0);
}

}  // namespace
