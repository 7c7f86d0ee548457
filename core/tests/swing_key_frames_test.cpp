// Tests of the swing key-frame search, the angle helpers and the pose interpolation.
#include "core/swing_key_frames.h"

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

// A club-head path on a circle of radius 1 m around (0, 1000): address at
// 0.15 rad (frames 0-10), backswing to -2.4 rad at frame 49, held one frame,
// downswing accelerating through the lowest point (0 rad) at frame 70, the
// head passing nearest its address x at frame 71, follow-through slowing to
// rest at 2.4 rad at frame 90, then falling back faster and faster.
// Speeds are the forward differences over the frame period 0.01 s.
struct Swing {
  std::vector<std::array<double, 3>> positions;
  std::vector<double> speeds;
};

Swing DesignedSwing() {
  auto angle = [](int f) {
    if (f <= 10) return 0.15;
    if (f <= 49) return 0.15 - 2.55 * (1 - std::cos(kPi * (f - 10) / 39.0)) / 2;
    if (f <= 70) return -2.4 + 2.4 * ((f - 50) / 20.0) * ((f - 50) / 20.0);
    if (f <= 90) return 0.24 * (f - 70) - 0.006 * (f - 70) * (f - 70);
    return 2.4 - 0.002 * (f - 90) * (f - 90);
  };
  Swing s;
  const int n = 120;
  for (int f = 0; f < n; ++f)
    s.positions.push_back({1000 * std::sin(angle(f)), 1000 * (1 - std::cos(angle(f))), 0.0});
  for (int f = 0; f + 1 < n; ++f) {
    const double dx = s.positions[size_t(f + 1)][0] - s.positions[size_t(f)][0];
    const double dy = s.positions[size_t(f + 1)][1] - s.positions[size_t(f)][1];
    s.speeds.push_back(std::hypot(dx, dy) / 0.01);
  }
  s.speeds.push_back(s.speeds.back());
  return s;
}

// Top at frame 5, lowest point at 40, the head back at its address x at 41,
// but also near it (5 mm) at frame 20, 20 frames before the lowest point.
Swing NearPassBeforeTheBottom() {
  Swing s;
  for (int k = 0; k < 60; ++k) {
    const double x = k == 20 ? 5.0 : k == 40 ? 10.0 : k == 41 ? 1.0 : 50.0;
    const double y = k == 40 ? 0.0 : 100.0;
    s.positions.push_back({k == 0 ? 0.0 : x, y, 0.0});
    double speed = 0.0;
    if (k >= 1 && k <= 4) speed = 20;
    if (k == 5) speed = 1;
    if (k >= 6 && k <= 39) speed = k - 3;
    if (k == 39) speed = 100;
    if (k >= 40 && k <= 50) speed = 99 - 2 * (k - 40);
    if (k > 50) speed = 90 + (k - 51);
    s.speeds.push_back(speed);
  }
  return s;
}

int Search(const Swing& s, double period, std::array<int, 3>& out) {
  return SearchSwingKeyFrames(reinterpret_cast<const double(*)[3]>(s.positions.data()),
                              s.speeds.data(), int(s.speeds.size()), period, out.data());
}

MAT33 Transposed(MAT33 m) {
  m.Transpose();
  return m;
}

// R with R^T = Rx(e0) Rz(e2) Ry(e1).
MAT33 FromAngles(double e0, double e1, double e2) {
  return Transposed(Rotation({1, 0, 0}, e0) * Rotation({0, 0, 1}, e2) * Rotation({0, 1, 0}, e1));
}

}  // namespace

TEST(SwingKeyFrames, DesignedPathsAndFailures) {
  const Swing swing = DesignedSwing();
  const Swing nearPass = NearPassBeforeTheBottom();
  const Swing flat{std::vector<std::array<double, 3>>(30, {0, 0, 0}), std::vector<double>(30, 5.0)};
  struct Case {
    const char* what;
    const Swing& swing;
    double period;
    int result;
    std::array<int, 3> frames;
  } const kCases[] = {
      {"top held at 49, impact 71, at rest at 90", swing, 0.01, 0, {49, 71, 90}},
      {"search from 0.1 s (10 frames) before the bottom", nearPass, 0.01, 0, {5, 41, 50}},
      {"search from 0.1 s (25 frames) before the bottom", nearPass, 0.004, 0, {5, 20, 50}},
      // 100 frames before the bottom is before the first frame: the search
      // starts at the address itself, which nothing comes nearer than.
      {"search start clamped to the first frame", swing, 0.001, -1, {49, 0, 0}},
      {"no frame faster than the first", flat, 0.01, -1, {0, 0, 0}},
      {"no frame period", swing, 0.0, -1, {49, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::array<int, 3> out{-1, -1, -1};
    EXPECT_EQ(Search(c.swing, c.period, out), c.result);
    EXPECT_EQ(out, c.frames);
  }
  std::array<int, 3> out{-1, -1, -1};
  EXPECT_EQ(SearchSwingKeyFrames(nullptr, nullptr, 0, 0.01, out.data()), -1);
  EXPECT_EQ(out, (std::array<int, 3>{0, 0, 0}));
}

TEST(SwingAngles, WrapNearAReference) {
  const double zero = 0.0, ten = 10.0;
  EXPECT_NEAR(WrapAngleNear(&zero, 1.5 * kPi), -0.5 * kPi, 1e-15);
  EXPECT_EQ(WrapAngleNear(&zero, kPi), -kPi);
  EXPECT_NEAR(WrapAngleNear(&ten, 0.0), 4 * kPi, 1e-14);
  EXPECT_EQ(WrapAngleNear(&zero, -kPi), -kPi);
  const double angle = 540.0;
  EXPECT_EQ(NormalizeAngle180(&angle), 180.0);
  EXPECT_EQ(angle, 540.0);
}

TEST(SwingAngles, RotationAnglesRebuildTheRotation) {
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

TEST(SwingPoses, BlendKeepsTheRotationOrthogonal) {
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
