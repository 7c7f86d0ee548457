// Tests of the swing key-frame search.
#include "golfmodels/swing_key_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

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
