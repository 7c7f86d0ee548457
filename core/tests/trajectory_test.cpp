// Tests of DTRAJECTORY3D and GAP_TRAJECTORY3D.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/dcurve_templ.h"
#include "core/error_exception.h"
#include "core/gap_trajectory3d.h"
#include "core/tests/core_test_support.h"

namespace {

// A smooth path in millimetres: frame i at 100 frames/s.
VECTOR3 Path(int i) {
  const double t = i * 0.01;
  return {300.0 * std::sin(2 * std::numbers::pi * 0.8 * t), 1000.0 + 150.0 * std::cos(2 * std::numbers::pi * 1.1 * t),
          50.0 * t * t - 20.0 * t};
}

}  // namespace

TEST(Trajectory, PointsAxesAndAppend) {
  DTRAJECTORY3D traj(LABEL("RHeel", 0), 3);
  traj.SetPoint(VECTOR3{1, 2, 3}, 0);
  const double xyz[3] = {4, 5, 6};
  traj.SetPoint(xyz, 1);
  traj.SetPoint(7, 8, 9, 4);  // grows to 5 frames, frame 3 zero
  EXPECT_EQ(traj.GetFrameCount(), 5);
  double out[3];
  traj.GetXYZ(out, 4);
  EXPECT_EQ(out[2], 9);
  EXPECT_EQ(traj.GetPoint(3).y, 0.0);
  traj.Append(10, 11, 12);
  EXPECT_EQ(traj.GetPoint(5).z, 12);
  std::vector<double> y(6);
  traj.GetY(y.data());
  EXPECT_EQ(y, (std::vector<double>{2, 5, 0, 0, 8, 11}));
  for (double& v : y) v *= -1;
  traj.SetY(y.data());
  EXPECT_EQ(traj.GetPoint(1).y, -5);
  EXPECT_EQ(ErrorCode([&] { traj.SetPoint(0, 0, 0, -1); }), 4004);
  EXPECT_EQ(ErrorCode([&] { traj.GetPoint(6); }), 4002);
}

TEST(Trajectory, MeanDistanceAndItsErrors) {
  DTRAJECTORY3D a(LABEL("a", 0), 100), b(LABEL("b", 0), 100), c(LABEL("c", 0), 101);
  for (int i = 0; i < 100; ++i) {
    a.SetPoint(i, 0, 0, i);
    b.SetPoint(i, 3, 4, i);
  }
  EXPECT_DOUBLE_EQ(a.MeanDistWith(b, 100, 0), 5.0);
  EXPECT_EQ(ErrorCode([&] { a.MeanDistWith(c, 101, 0); }), 8004);
  EXPECT_EQ(ErrorCode([&] { a.MeanDistWith(b, 101, 0); }), 8002);
  EXPECT_EQ(ErrorCode([&] { a.MeanDistWith(b, 10, -1); }), 8002);
  try {
    a.MeanDistWith(b, 10, 20);
    FAIL();
  } catch (const ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.code, 8006);
    EXPECT_STREQ(e.label, "Bad input arguments: MeanDistWith");
    EXPECT_STREQ(e.className, "Error code 6 in class TRAJECTORY3D");
    EXPECT_STREQ(e.description, "");
  }
  EXPECT_TRUE(std::isnan(a.MeanDistWith(b, 10, 10)));
}

TEST(Trajectory, TextDump) {
  DTRAJECTORY3D traj(LABEL("p", 0), 2);
  traj.SetPoint(1.5, -2.25, 1234567.125, 0);
  traj.SetPoint(0.000000004, 10, -0.5, 1);
  const std::string path = testing::TempDir() + "trajectory_dump.txt";
  traj.SaveText(path.c_str());
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "1.50000000 0.00000000 \n"
            "-2.25000000 10.00000000 \n"
            "1234567.12500000 -0.50000000 \n");
  std::remove(path.c_str());
  EXPECT_EQ(ErrorCode([&] { traj.SaveText("/nonexistent-folder/dump.txt"); }), 8005);
}

TEST(GapTrajectory, FlagsNotSeenFrames) {
  GAP_TRAJECTORY3D traj(LABEL("m", 0), 8);
  for (int i = 0; i < 8; ++i) traj.SetPoint(i, i, i, i);
  traj.SetPoint(0, 1e10, 0, 1);           // exactly the threshold
  traj.SetPoint(9.99e9, 0, 0, 2);         // below it
  traj.SetPoint(0, 0, std::nan(""), 3);
  traj.SetPoint(INFINITY, 0, 0, 4);
  traj.SetPoint(0, -INFINITY, 0, 5);
  EXPECT_FALSE(traj.IsMissing(1));        // before flagging: no flag array
  EXPECT_EQ(traj.GetFlagCount(), 0);
  traj.FlagMissingFrames();
  EXPECT_EQ(traj.GetFlagCount(), 8);
  const bool expected[8] = {false, true, false, true, true, true, false, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(traj.IsMissing(i), expected[i]) << i;
  EXPECT_FALSE(traj.IsMissing(8));
  EXPECT_EQ(ErrorCode([&] { traj.SetMissing(true, 8); }), 8002);
  EXPECT_EQ(ErrorCode([&] { traj.SetMissing(true, -1); }), 8002);

  // An axis shorter than the x axis: the index error of reading the last frame.
  traj.GetZCurve()->SetLength(7);
  EXPECT_EQ(ErrorCode([&] { traj.FlagMissingFrames(); }), 4002);
}

// Frame i holds (i^2, 2i, -i). The cubic rows give the filled frames of the
// spline with zero slope at frame 0 and frame 9, solved exactly in fractions
// (slopes at the knots from second-derivative continuity, Hermite pieces);
// natural ends would give frame 1 (289/218, 2, -1) and frame 8
// (14023/218, 16, -8) in the first of them.
TEST(GapTrajectory, FillGapsCases) {
  struct Filled {
    int frame;
    double x, y, z;
  };
  struct Case {
    const char* what;
    std::vector<int> missing;
    bool linear;
    std::vector<Filled> exact;
  };
  const Case cases[] = {
      {"leading and trailing runs, linear", {0, 7, 8, 9}, true, {}},
      {"leading and trailing runs, cubic",
       {0, 7, 8, 9},
       false,
       {{0, 1, 2, -1},
        {7, 74216.0 / 1871, 70964.0 / 5613, -35482.0 / 5613},
        {8, 70786.0 / 1871, 69160.0 / 5613, -34580.0 / 5613},
        {9, 36, 12, -6}}},
      {"a frame next to each end, cubic",
       {1, 8},
       false,
       {{1, 2083.0 / 2080, 293.0 / 208, -293.0 / 416},
        {8, 144193.0 / 2080, 3451.0 / 208, -3451.0 / 416}}},
      {"inner run, linear", {3, 4, 5}, true, {}},
      {"every frame but one", {0, 1, 2, 4, 5, 6, 7, 8, 9}, false, {}},
      {"every frame", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {}},
      {"never flagged", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GAP_TRAJECTORY3D traj(LABEL("m", 0), 10);
    for (int i = 0; i < 10; ++i) traj.SetPoint(i * i, 2.0 * i, -i, i);
    for (int i : c.missing) traj.SetPoint(1e10, 1e10, 1e10, i);
    traj.FlagMissingFrames();
    traj.FillGaps(c.linear);
    auto missing = [&](int i) { return std::find(c.missing.begin(), c.missing.end(), i) != c.missing.end(); };
    int firstPresent = 0;
    while (firstPresent < 10 && missing(firstPresent)) ++firstPresent;
    int lastPresent = 9;
    while (lastPresent >= 0 && missing(lastPresent)) --lastPresent;
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      const VECTOR3 p = traj.GetPoint(i);
      if (firstPresent > 9) {  // nothing to fill from: untouched
        EXPECT_EQ(p.x, 1e10);
        continue;
      }
      if (!missing(i)) {
        EXPECT_NEAR(p.x, double(i * i), 1e-9);
        EXPECT_NEAR(p.y, 2.0 * i, 1e-9);
      } else if (c.linear && (i < firstPresent || i > lastPresent)) {
        const int from = i < firstPresent ? firstPresent : lastPresent;
        EXPECT_NEAR(p.x, double(from * from), 1e-9);  // flat beyond the present frames
        EXPECT_NEAR(p.z, -from, 1e-9);
      } else if (c.linear) {
        EXPECT_NEAR(p.x, 4 + (36 - 4) * (i - 2) / 4.0, 1e-9);
      } else if (firstPresent == lastPresent) {
        EXPECT_NEAR(p.y, 2.0 * firstPresent, 1e-9);
      } else {
        const auto e = std::find_if(c.exact.begin(), c.exact.end(),
                                    [&](const Filled& f) { return f.frame == i; });
        ASSERT_NE(e, c.exact.end()) << "no exact value for a filled frame";
        EXPECT_NEAR(p.x, e->x, 1e-12);
        EXPECT_NEAR(p.y, e->y, 1e-12);
        EXPECT_NEAR(p.z, e->z, 1e-12);
      }
      EXPECT_EQ(traj.IsMissing(i), !c.missing.empty() && missing(i));  // flags stay
    }
  }
}

// Runs of missing frames inside a smooth 100 Hz path (speeds up to 1.5 m/s)
// are refilled by the cubic spline within 0.2 mm: the 10-frame run is off by
// 0.09 mm, the shorter ones by less than 0.01 mm (scipy's CubicSpline through
// the same knots agrees). Runs within a few frames of either end would do
// worse: the flat end slopes of the spline bend the path there.
TEST(GapTrajectory, SmoothPathIsRefilled) {
  const int n = 400;
  GAP_TRAJECTORY3D traj(LABEL("RWrist", 0), n);
  for (int i = 0; i < n; ++i) traj.SetPoint(Path(i), i);
  for (int i : {30, 31, 32}) traj.SetPoint(1e10, 0, 0, i);
  for (int i = 100; i < 110; ++i) traj.SetPoint(std::nan(""), 0, 0, i);
  for (int i = 250; i < 256; ++i) traj.SetPoint(0, 2e10, 0, i);
  traj.FlagMissingFrames();
  traj.FillGaps(false);
  double worst = 0;
  for (int i = 0; i < n; ++i) {
    const VECTOR3 p = traj.GetPoint(i), q = Path(i);
    worst = std::max({worst, std::abs(p.x - q.x), std::abs(p.y - q.y), std::abs(p.z - q.z)});
  }
  EXPECT_LT(worst, 0.2);
  // The frames around the runs, and every other present frame, keep their
  // values exactly.
  for (int i : {0, 29, 33, 99, 110, 249, 256, n - 1}) {
    SCOPED_TRACE(i);
    const VECTOR3 p = traj.GetPoint(i), q = Path(i);
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
    EXPECT_EQ(p.z, q.z);
  }

  // Then filtered as the reconstruction does: 6 Hz, 20 and 5 samples of padding.
  traj.Filter(0.01, 6.0, 20, 5);
  EXPECT_NEAR(traj.GetPoint(200).x, Path(200).x, 2.0);
  EXPECT_EQ(ErrorCode([&] { traj.Filter(0.01, 50.0, 20, 5); }), 4005);
}

TEST(Trajectory, InterpolateGapOnAllAxes) {
  DTRAJECTORY3D traj(LABEL("m", 0), 8);
  for (int i = 0; i < 8; ++i) traj.SetPoint(2.0 * i, -3.0 * i, 5.0, i);
  for (int i = 3; i < 5; ++i) traj.SetPoint(1e10, 1e10, 1e10, i);
  traj.InterpolateGap(2, 5);
  for (int i = 3; i < 5; ++i) {
    const VECTOR3 p = traj.GetPoint(i);
    EXPECT_NEAR(p.x, 2.0 * i, 1e-9);
    EXPECT_NEAR(p.y, -3.0 * i, 1e-9);
    EXPECT_NEAR(p.z, 5.0, 1e-9);
  }
}
