// Tests of the angle helpers and the pose interpolation.
#include "core/angles_poses.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/tests/entity_fixture.h"

using entity_test::ExpectNear;
using entity_test::Rotation;

namespace {

constexpr double kPi = 3.141592653589793;

MAT33 Transposed(MAT33 m) {
  m.Transpose();
  return m;
}

// R with R^T = Rx(e0) Rz(e2) Ry(e1).
MAT33 FromAngles(double e0, double e1, double e2) {
  return Transposed(Rotation({1, 0, 0}, e0) * Rotation({0, 0, 1}, e2) * Rotation({0, 1, 0}, e1));
}

}  // namespace

TEST(Angles, WrapNearAReference) {
  const double zero = 0.0, ten = 10.0;
  EXPECT_NEAR(WrapAngleNear(&zero, 1.5 * kPi), -0.5 * kPi, 1e-15);
  EXPECT_EQ(WrapAngleNear(&zero, kPi), -kPi);
  EXPECT_NEAR(WrapAngleNear(&ten, 0.0), 4 * kPi, 1e-14);
  EXPECT_EQ(WrapAngleNear(&zero, -kPi), -kPi);
}

// The remainder keeps the angle's sign; one turn brings it into -180..180,
// and both ends of that range stay as they are.
TEST(Angles, NormalizeInto180) {
  const struct {
    double angle, expected;
  } kCases[] = {{190, -170}, {-190, 170}, {540, 180}, {-180, -180}, {725, 5}};
  for (const auto& c : kCases) {
    const double angle = c.angle;
    EXPECT_EQ(NormalizeAngle180(&angle), c.expected) << c.angle;
    EXPECT_EQ(angle, c.angle);
  }
}

TEST(Angles, RotationAnglesRebuildTheRotation) {
  double out[3] = {-1, -1, -1};
  MAT33 identity;
  identity.SetDiagonal(1, 1, 1);
  EXPECT_EQ(RotationToEulerAngles(identity, out), 1);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 0.0);
  EXPECT_EQ(out[2], 0.0);

  RotationToEulerAngles(FromAngles(0.3, -0.2, 0.25), out);
  EXPECT_NEAR(out[0], 0.3, 1e-14);
  EXPECT_NEAR(out[1], -0.2, 1e-14);
  EXPECT_NEAR(out[2], 0.25, 1e-14);

  // Large angles: the other triple of the same rotation is nearer to 0.
  const std::array<double, 3> kTriples[] = {{2.5, 2.8, 0.4}, {-1.0, 0.5, 1.2}, {3.0, -3.0, -1.5}};
  for (const std::array<double, 3>& e : kTriples) {
    const MAT33 r = FromAngles(e[0], e[1], e[2]);
    RotationToEulerAngles(r, out);
    ExpectNear(FromAngles(out[0], out[1], out[2]), r, 1e-12);
    EXPECT_LE(out[0] * out[0] + out[1] * out[1] + out[2] * out[2],
              e[0] * e[0] + e[1] * e[1] + e[2] * e[2] + 1e-12);
  }
}

TEST(Poses, BlendKeepsTheRotationOrthogonal) {
  auto pose = [](const MAT33& r, double x, double y, double z) {
    return std::array<double, 16>{r(0, 0), r(0, 1), r(0, 2), x,  //
                                  r(1, 0), r(1, 1), r(1, 2), y,  //
                                  r(2, 0), r(2, 1), r(2, 2), z,  //
                                  0,       0,       0,       1};
  };
  auto expectPose = [](const std::array<double, 16>& actual,
                       const std::array<double, 16>& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[size_t(i)], expected[size_t(i)], 1e-12) << i;
  };
  const std::array<double, 16> a = pose(Rotation({0, 0, 1}, 0.3), 1, 2, 3);
  const std::array<double, 16> b = pose(Rotation({1, 0, 0}, 1.0), 10, 20, 30);

  std::array<double, 16> blend = a;
  InterpolatePose(blend.data(), b.data(), 0.0);
  expectPose(blend, a);
  blend = a;
  InterpolatePose(blend.data(), b.data(), 1.0);
  expectPose(blend, b);

  // Identity to a quarter turn about z, half way: axes at 45 degrees, each
  // column as long as the blended one, translation half way.
  MAT33 identity;
  identity.SetDiagonal(1, 1, 1);
  blend = pose(identity, 0, 0, 0);
  InterpolatePose(blend.data(), pose(Rotation({0, 0, 1}, kPi / 2), 10, 0, 0).data(), 0.5);
  expectPose(blend, {0.5, -0.5, 0, 5, 0.5, 0.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

  // First two blended axes parallel: A stays as it was for t = 0.5 ...
  MAT33 swapped;
  swapped.Set(0, 1, 0, 1, 0, 0, 0, 0, -1);
  const std::array<double, 16> start = pose(identity, 1, 2, 3);
  blend = start;
  InterpolatePose(blend.data(), pose(swapped, 7, 8, 9).data(), 0.5);
  EXPECT_EQ(blend, start);
  // ... and takes B's rotation, not its translation, above 0.5.
  MAT33 skew;
  skew.Set(0, 1.0 / 3, 0, 1, 2.0 / 3, 0, 0, 0, 1);
  blend = start;
  InterpolatePose(blend.data(), pose(skew, 7, 8, 9).data(), 0.75);
  expectPose(blend, pose(skew, 1, 2, 3));

  // Opposite first axes blend to nothing.
  MAT33 flipped;
  flipped.Set(-1, 0, 0, 0, -1, 0, 0, 0, 1);
  blend = start;
  int code = 0;
  try {
    InterpolatePose(blend.data(), pose(flipped, 0, 0, 0).data(), 0.5);
  } catch (const ERROR_EXCEPTION& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 9002);

  double p[3] = {1, 2, 3};
  const double q[3] = {3, 6, -1};
  LerpVector(p, q, 0.25);
  EXPECT_EQ(p[0], 1.5);
  EXPECT_EQ(p[1], 3.0);
  EXPECT_EQ(p[2], 2.0);
  double s = 10.0;
  const double target = 20.0;
  LerpScalar(&s, &target, 0.3);
  EXPECT_DOUBLE_EQ(s, 13.0);
}
