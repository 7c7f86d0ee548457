// Synthetic swing captures: written through CAPTURE_FILE, read back, and fitted by the golfer model's joint-centre estimation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/gap_trajectory3d.h"
#include "core/golfer_multibody.h"
#include "core/label.h"
#include "tools/swing_capture.h"

namespace {

struct CASE {
  int modelId;
  bool leftHanded;
};
const CASE kCases[] = {{11, false}, {11, true}, {64, false}, {64, true}};

std::string TempPath(const CASE& c) {
  return std::string(ORVEX_BINARY_DIR) + "/swing_capture_test_" + std::to_string(c.modelId) +
         (c.leftHanded ? "_left" : "_right") + ".ovx";
}

TEST(SwingCapture, WrittenCaptureReadsBack) {
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.modelId * 10 + c.leftHanded);
    SWING_OPTIONS options;
    options.modelId = c.modelId;
    options.leftHanded = c.leftHanded;
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    const std::string path = TempPath(c);
    ASSERT_EQ(WriteSwingCapture(capture, path.c_str()), 0);
    EXPECT_EQ(CheckSwingCaptureFile(capture, path.c_str()), "");
    std::remove(path.c_str());
  }
}

VECTOR3 Point(const SWING_CAPTURE& c, int frame, int point) {
  const auto& p = c.basicPoints[size_t(frame)][size_t(point)];
  return {p[0], p[1], p[2]};
}
VECTOR3 Minus(VECTOR3 a, VECTOR3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(VECTOR3 a, VECTOR3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The truth as the golfer model reads it off the markers: the club length from
// the address frame (shaft down to the ground 80 mm under the toe markers),
// the club head lowest and back at its address position along the target line
// at impact, nearly still at the top; the left toe ahead of the right along
// the target direction for a right-handed golfer only.
TEST(SwingCapture, TruthAgreesWithTheMarkers) {
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.modelId * 10 + c.leftHanded);
    SWING_OPTIONS options;
    options.modelId = c.modelId;
    options.leftHanded = c.leftHanded;
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    const SWING_TRUTH& t = capture.truth;
    const int org = 4, end = 6, rightToe = 15, leftToe = 19;

    const double ground = 0.5 * (Point(capture, 0, rightToe).y + Point(capture, 0, leftToe).y) - 80.0;
    const VECTOR3 o = Point(capture, 0, org), e = Point(capture, 0, end);
    const double s = (ground - o.y) / (e.y - o.y);
    const VECTOR3 onGround{o.x + s * (e.x - o.x), ground, o.z + s * (e.z - o.z)};
    EXPECT_NEAR(std::sqrt(Dot(Minus(onGround, o), Minus(onGround, o))), t.clubLength, 1e-6);

    const VECTOR3 target = Minus(VECTOR3{t.target[0][0], t.target[0][1], t.target[0][2]},
                                 VECTOR3{t.target[1][0], t.target[1][1], t.target[1][2]});
    const auto head = [&](int f) {
      const VECTOR3 a = Point(capture, f, org), b = Point(capture, f, end);
      const VECTOR3 u = Minus(b, a);
      const double k = t.clubLength / std::sqrt(Dot(u, u));
      return VECTOR3{a.x + k * u.x, a.y + k * u.y, a.z + k * u.z};
    };
    const auto speed = [&](int f) {
      const VECTOR3 d = Minus(head(f + 1), head(f - 1));
      return std::sqrt(Dot(d, d)) * t.rate / 2.0;
    };
    int lowest = t.topFrame - 1;
    for (int f = t.topFrame; f < t.frames; ++f)
      if (head(f).y < head(lowest).y) lowest = f;
    EXPECT_EQ(lowest + 1, t.impactFrame);
    EXPECT_NEAR(head(t.impactFrame - 1).y, ground, 1e-6);
    EXPECT_NEAR(Dot(Minus(head(t.impactFrame - 1), head(0)), target), 0.0, 1e-6);
    EXPECT_LT(speed(t.topFrame - 1), 0.01 * speed(t.impactFrame - 1));
    EXPECT_NEAR(speed(t.impactFrame - 1), t.impactHeadSpeed, 0.01 * t.impactHeadSpeed);

    const double ahead = Dot(Minus(Point(capture, 0, leftToe), Point(capture, 0, rightToe)), target);
    EXPECT_EQ(ahead > 0.0, !c.leftHanded);
    EXPECT_EQ(t.laterality, c.leftHanded ? 1 : 0);
  }
}

// The markers are placed so that the golfer model's joint-centre estimation
// gives back the scripted joints: run it frame by frame as the body model
// does (parameters from the raw markers first, then the subject offsets from
// the trajectories, then the estimation) and compare.
TEST(SwingCapture, EstimationRecoversTheJointCentres) {
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.modelId * 10 + c.leftHanded);
    SWING_OPTIONS options;
    options.modelId = c.modelId;
    options.leftHanded = c.leftHanded;
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    const SWING_TRUTH& t = capture.truth;
    const int n = t.frames;

    GOLFER_MULTIBODY model;
    ASSERT_EQ(model.Read(nullptr, c.modelId), 0);
    model.SetCustomClub(c.modelId == 64 ? 1 : 0);
    ASSERT_EQ(model.GetBasicPointCount(), kGolferPointCount);

    // Rows of the basic points, by the model's own marker names.
    int row[kGolferPointCount];
    for (int i = 0; i < kGolferPointCount; ++i) {
      const char* marker =
          c.modelId == 64 ? kGolferPointMarkers[i].customClubMarker : kGolferPointMarkers[i].marker;
      row[i] = -1;
      for (size_t r = 0; r < capture.markerNames.size(); ++r)
        if (capture.markerNames[r] == marker) row[i] = int(r);
      ASSERT_GE(row[i], 0) << marker;
    }
    const auto seen = [&](int f) {
      for (int i = 0; i < kGolferPointCount; ++i)
        if (!(capture.x[size_t(row[i])][size_t(f)] < 1e10)) return false;
      return true;
    };
    const auto marker = [&](int i, int f) {
      const size_t r = size_t(row[i]);
      return VECTOR3{capture.x[r][size_t(f)], capture.y[r][size_t(f)], capture.z[r][size_t(f)]};
    };

    const int k = model.GetParameterCount();
    const size_t count = size_t(k);
    std::vector<MODEL_PARAMETER> parameters(count), sums(count);
    int used = 0;
    for (int f = 0; f < n; ++f) {
      if (!seen(f)) continue;
      double flat[3 * kGolferPointCount];
      unsigned char missing[kGolferPointCount] = {};
      for (int i = 0; i < kGolferPointCount; ++i) {
        const VECTOR3 m = marker(i, f);
        flat[3 * i] = m.x;
        flat[3 * i + 1] = m.y;
        flat[3 * i + 2] = m.z;
      }
      model.InitBasicPoints(kGolferPointCount, flat, parameters.data(), missing);
      for (int j = 0; j < k; ++j) sums[size_t(j)].m_value += parameters[size_t(j)].m_value;
      ++used;
    }
    ASSERT_GT(used, n / 2);
    for (int j = 0; j < k; ++j) parameters[size_t(j)].m_value = sums[size_t(j)].m_value / used;

    std::vector<std::unique_ptr<GAP_TRAJECTORY3D>> trajectories;
    std::vector<const TRAJECTORY3D*> pointers;
    for (int i = 0; i < kGolferPointCount; ++i) {
      trajectories.push_back(
          std::make_unique<GAP_TRAJECTORY3D>(LABEL(kGolferPointMarkers[i].point, 0), n));
      VECTOR3 last = marker(i, 0);
      for (int f = 0; f < n; ++f) {
        if (seen(f)) last = marker(i, f);
        trajectories.back()->SetPoint(last, f);
      }
      pointers.push_back(trajectories.back().get());
    }
    model.PrepareTrajectories(kGolferPointCount, n, pointers.data(), c.leftHanded ? 1 : 0, 1);

    const char* const lengths[][2] = {{"RArmLengthPAR", "upper arm"}, {"LArmLengthPAR", "upper arm"},
                                      {"RForearmLengthPAR", "forearm"}, {"LForearmLengthPAR", "forearm"},
                                      {"RThighLengthPAR", "thigh"}, {"LThighLengthPAR", "thigh"},
                                      {"RCalfLengthPAR", "shank"}, {"LCalfLengthPAR", "shank"},
                                      {"HipWidthPAR", "hip width"}, {"ShoulderWidthPAR", "shoulder width"},
                                      {"TorsoHeightPAR", "torso"}, {"NeckLengthPAR", "neck"}};
    const auto expectedLength = [&](const std::string& what) {
      return what == "upper arm" ? t.upperArm : what == "forearm" ? t.forearm
           : what == "thigh" ? t.thigh : what == "shank" ? t.shank
           : what == "hip width" ? t.hipWidth : what == "shoulder width" ? t.shoulderWidth
           : what == "torso" ? t.torsoHeight : t.neckLength;
    };
    for (int f = 0; f < n; f += 7) {
      if (!seen(f)) continue;
      SCOPED_TRACE(f);
      VECTOR3 positions[kGolferPointCount];
      for (int i = 0; i < kGolferPointCount; ++i) positions[i] = marker(i, f);
      model.ClearMissingFlags();
      model.SetBasicPointsFromMarkers(f, kGolferPointCount, positions, parameters.data(), 1);
      // Marker rows are stored as floats: joints agree to a few hundredths.
      for (int i = 0; i < kGolferPointCount; ++i) {
        const VECTOR3 p = model.GetBasicPointAt(i)->m_position;
        const auto& want = capture.basicPoints[size_t(f)][size_t(i)];
        EXPECT_NEAR(p.x, want[0], 0.02) << kGolferPointMarkers[i].point;
        EXPECT_NEAR(p.y, want[1], 0.02) << kGolferPointMarkers[i].point;
        EXPECT_NEAR(p.z, want[2], 0.02) << kGolferPointMarkers[i].point;
      }
      model.ComputeDerivedEntities();
      model.ComputeParameters();
      for (const auto& l : lengths)
        EXPECT_NEAR(model.GetParameter(l[0])->m_value, expectedLength(l[1]), 0.05) << l[0];
    }
  }
}

TEST(SwingCapture, RefusesWhatCannotBeScripted) {
  SWING_OPTIONS options;
  options.modelId = 12;
  EXPECT_EQ(CheckSwingOptions(options), "the model must be 11 or 64");
  options.modelId = 11;
  options.frames = 100;
  EXPECT_EQ(CheckSwingOptions(options), "the swing needs at least 0.9 s: frames - 1 >= 0.9 x rate");
}

}  // namespace
