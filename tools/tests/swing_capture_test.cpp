// Synthetic swing captures: written through CAPTURE_FILE, read back, and fitted by the golfer model's joint-centre estimation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/gap_trajectory3d.h"
#include "golfmodels/golfer_forearm_multibody.h"
#include "golfmodels/golfer_multibody.h"
#include "core/label.h"
#include "tools/swing_capture.h"
#include "core/tests/core_test_support.h"

namespace {

struct CASE {
  int modelId;
  bool leftHanded;
};
const CASE kCases[] = {{11, false}, {11, true}, {64, false}, {64, true}, {41, false}, {41, true}};

std::string TempPath(const CASE& c) {
  return std::string(ORVEX_SCRATCH_DIR) + "/swing_capture_test_" + std::to_string(c.modelId) +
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
    EXPECT_NEAR(Norm(onGround - o), t.clubLength, 1e-6);

    const VECTOR3 target = VECTOR3{t.target[0][0], t.target[0][1], t.target[0][2]} -
                           VECTOR3{t.target[1][0], t.target[1][1], t.target[1][2]};
    const auto head = [&](int f) {
      const VECTOR3 a = Point(capture, f, org), b = Point(capture, f, end);
      const VECTOR3 u = b - a;
      const double k = t.clubLength / std::sqrt(Dot(u, u));
      return VECTOR3{a.x + k * u.x, a.y + k * u.y, a.z + k * u.z};
    };
    const auto speed = [&](int f) {
      const VECTOR3 d = head(f + 1) - head(f - 1);
      return std::sqrt(Dot(d, d)) * t.rate / 2.0;
    };
    int lowest = t.topFrame - 1;
    for (int f = t.topFrame; f < t.frames; ++f)
      if (head(f).y < head(lowest).y) lowest = f;
    EXPECT_EQ(lowest + 1, t.impactFrame);
    EXPECT_NEAR(head(t.impactFrame - 1).y, ground, 1e-6);
    EXPECT_NEAR(Dot(head(t.impactFrame - 1) - head(0), target), 0.0, 1e-6);
    EXPECT_LT(speed(t.scriptedTopFrame - 1), 0.01 * speed(t.impactFrame - 1));
    EXPECT_NEAR(speed(t.impactFrame - 1), t.impactHeadSpeed, 0.01 * t.impactHeadSpeed);
    // The model's filters move the slowest frame a little before the
    // reversal and slow the head at impact, but find the same impact.
    EXPECT_LE(t.topFrame, t.scriptedTopFrame);
    EXPECT_GE(t.topFrame, t.scriptedTopFrame - 3);
    EXPECT_EQ(t.detectedImpactFrame, t.impactFrame);
    EXPECT_GT(t.impactHeadSpeedFiltered, 0.8 * t.impactHeadSpeed);
    EXPECT_LT(t.impactHeadSpeedFiltered, 0.9 * t.impactHeadSpeed);
    // The shaft lies in the swing plane at the address.
    int floorAngles = 0;
    for (const SWING_ANGLE& a : t.angles)
      if (a.frame == 1 && a.name == "SwingAngClubFloor") {
        EXPECT_NEAR(a.degrees, t.planeAngleDeg, 1e-9);
        ++floorAngles;
      }
    EXPECT_EQ(floorAngles, 1);

    const double ahead = Dot(Point(capture, 0, leftToe) - Point(capture, 0, rightToe), target);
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

    // The forearm marker set has its own golfer, with the two forearm
    // markers as basic points 20 and 21.
    const bool forearm = c.modelId == 41;
    std::unique_ptr<GOLFER_MULTIBODY> golfer =
        forearm ? std::make_unique<GOLFER_FOREARM_MULTIBODY>() : std::make_unique<GOLFER_MULTIBODY>();
    GOLFER_MULTIBODY& model = *golfer;
    ASSERT_EQ(model.Read(nullptr, c.modelId), 0);
    model.SetCustomClub(c.modelId == 64 ? 1 : 0);
    const int points = forearm ? kGolferPointCount + 2 : kGolferPointCount;
    ASSERT_EQ(model.GetBasicPointCount(), points);
    const auto pointName = [&](int i) {
      return i < kGolferPointCount ? kGolferPointMarkers[i].point
                                   : i == kGolferPointCount ? "RDummyWristP" : "LDummyWristP";
    };

    // Rows of the basic points, by the model's own marker names.
    int row[kGolferPointCount + 2];
    for (int i = 0; i < points; ++i) {
      const char* marker = i >= kGolferPointCount ? (i == kGolferPointCount ? "right_forearm" : "left_forearm")
                           : c.modelId == 64      ? kGolferPointMarkers[i].customClubMarker
                                                  : kGolferPointMarkers[i].marker;
      row[i] = -1;
      for (size_t r = 0; r < capture.markerNames.size(); ++r)
        if (capture.markerNames[r] == marker) row[i] = int(r);
      ASSERT_GE(row[i], 0) << marker;
    }
    const auto seen = [&](int f) {
      for (int i = 0; i < points; ++i)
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
      double flat[3 * (kGolferPointCount + 2)];
      unsigned char missing[kGolferPointCount + 2] = {};
      for (int i = 0; i < points; ++i) {
        const VECTOR3 m = marker(i, f);
        flat[3 * i] = m.x;
        flat[3 * i + 1] = m.y;
        flat[3 * i + 2] = m.z;
      }
      model.InitBasicPoints(points, flat, parameters.data(), missing);
      for (int j = 0; j < k; ++j) sums[size_t(j)].m_value += parameters[size_t(j)].m_value;
      ++used;
    }
    ASSERT_GT(used, n / 2);
    for (int j = 0; j < k; ++j) parameters[size_t(j)].m_value = sums[size_t(j)].m_value / used;

    std::vector<std::unique_ptr<GAP_TRAJECTORY3D>> trajectories;
    std::vector<const TRAJECTORY3D*> pointers;
    for (int i = 0; i < points; ++i) {
      trajectories.push_back(std::make_unique<GAP_TRAJECTORY3D>(LABEL(pointName(i), 0), n));
      VECTOR3 last = marker(i, 0);
      for (int f = 0; f < n; ++f) {
        if (seen(f)) last = marker(i, f);
        trajectories.back()->SetPoint(last, f);
      }
      pointers.push_back(trajectories.back().get());
    }
    model.PrepareTrajectories(points, n, pointers.data(), c.leftHanded ? 1 : 0, 1);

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
    std::vector<int> frames;
    for (int f = 0; f < n; f += 7) frames.push_back(f);
    for (const SWING_POINT& p : t.points) frames.push_back(p.frame - 1);
    for (int f : frames) {
      if (!seen(f)) continue;
      SCOPED_TRACE(f);
      VECTOR3 positions[kGolferPointCount + 2];
      for (int i = 0; i < points; ++i) positions[i] = marker(i, f);
      model.ClearMissingFlags();
      model.SetBasicPointsFromMarkers(f, points, positions, parameters.data(), 1);
      // Marker rows are stored as floats: joints agree to a few hundredths.
      for (int i = 0; i < points; ++i) {
        const VECTOR3 p = model.GetBasicPointAt(i)->m_position;
        const auto& want = capture.basicPoints[size_t(f)][size_t(i)];
        EXPECT_NEAR(p.x, want[0], 0.02) << pointName(i);
        EXPECT_NEAR(p.y, want[1], 0.02) << pointName(i);
        EXPECT_NEAR(p.z, want[2], 0.02) << pointName(i);
      }
      model.ComputeDerivedEntities();
      // The wrist points (from the club markers; with the forearm marker set
      // their offsets fitted to the forearm markers) and elbows of the truth.
      for (const SWING_POINT& want : t.points) {
        if (want.frame != f + 1) continue;
        const VECTOR3 p = model.FindPointEntity(want.name.c_str())->m_position;
        EXPECT_NEAR(p.x, want.position[0], 0.02) << want.name;
        EXPECT_NEAR(p.y, want.position[1], 0.02) << want.name;
        EXPECT_NEAR(p.z, want.position[2], 0.02) << want.name;
      }
      model.ComputeParameters();
      for (const auto& l : lengths)
        EXPECT_NEAR(model.GetParameter(l[0])->m_value, expectedLength(l[1]), 0.05) << l[0];
    }
  }
}

// The bundled captures and truths are what the generator writes with the
// options tools/README.md gives, byte for byte.
TEST(SwingCapture, BundledCapturesRegenerateByteForByte) {
  struct BUNDLED {
    const char* name;
    int modelId;
    bool leftHanded;
    bool jointEstimation;
  };
  const BUNDLED bundled[] = {{"swing_model11_right", 11, false, true},
                             {"swing_model11_left", 11, true, true},
                             {"swing_model64_right", 64, false, true},
                             {"swing_model41_right", 41, false, true},
                             {"swing_model64_right_raw", 64, false, false}};
  for (const BUNDLED& b : bundled) {
    SCOPED_TRACE(b.name);
    SWING_OPTIONS options;
    options.modelId = b.modelId;
    options.leftHanded = b.leftHanded;
    options.jointEstimation = b.jointEstimation;
    const SWING_CAPTURE capture = BuildSwingCapture(options);
    const std::string out = std::string(ORVEX_SCRATCH_DIR) + "/regenerated_" + b.name;
    ASSERT_EQ(WriteSwingCapture(capture, (out + ".ovx").c_str()), 0);
    ASSERT_TRUE(WriteSwingTruth(capture.truth, (out + ".truth.txt").c_str()));
    const std::string bundledPath = std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/" + b.name;
    for (const char* extension : {".ovx", ".truth.txt"}) {
      const std::string regenerated = ReadFileBytes(out + extension);
      EXPECT_FALSE(regenerated.empty());
      EXPECT_TRUE(regenerated == ReadFileBytes(bundledPath + extension)) << extension << " differs";
      std::remove((out + extension).c_str());
    }
  }
}

TEST(SwingCapture, RefusesWhatCannotBeScripted) {
  SWING_OPTIONS options;
  options.modelId = 12;
  EXPECT_EQ(CheckSwingOptions(options), "the model must be 11, 41 or 64");
  options.modelId = 11;
  options.frames = 100;
  EXPECT_EQ(CheckSwingOptions(options), "the swing needs at least 0.9 s: frames - 1 >= 0.9 x rate");
}

}  // namespace
