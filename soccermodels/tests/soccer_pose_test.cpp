// Tests of the soccer models' segment poses and ankle angles on a model state set by hand:
// stored poses, points and parameter curves of one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/gap_trajectory3d.h"
#include "core/geometric_entity.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"
#include "core/tests/golden_file.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_multibody.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A soccer model of analysed frames (one unless told) whose stored poses
// (of the first frame), points, marker positions and parameter statistics
// the test writes; the foot angles 77 and 78 can be forced.
class FRAME_MODEL : public SOCCER_MODEL {
 public:
  explicit FRAME_MODEL(int frames = 1) {
    CreateMultibody();
    EXPECT_EQ(m_multibody->Read(nullptr, 32), 0);
    const MULTIBODY_MODEL& mb = *m_multibody;
    m_frameCount = frames;
    m_targetDirection[0] = 1.0;  // the model frame is the capture's
    ComputeModelFrame();
    m_bodyCount = mb.GetBodyCount();
    m_pointCount = mb.GetBasicPointCount() + mb.GetDerivedPointCount();
    const size_t samples = size_t(frames);
    m_poses = std::make_unique<STORED_POSE[]>(samples * size_t(m_bodyCount));
    for (size_t b = 0; b < samples * size_t(m_bodyCount); ++b)
      for (int i = 0; i < 12; ++i) m_poses[b][size_t(i)] = i % 5 == 0 ? 1.0 : 0.0;
    m_posesReady = true;
    m_pointPositions.assign(samples * size_t(m_pointCount), VECTOR3{});
    m_pointVelocities.assign(samples * size_t(m_pointCount), VECTOR3{});
    m_pointAccelerations.assign(samples * size_t(m_pointCount), VECTOR3{});
    // One marker trajectory per basic point, all at the origin.
    for (int i = 0; i < mb.GetBasicPointCount(); ++i)
      m_markerTrajectories.push_back(
          std::make_unique<GAP_TRAJECTORY3D>(mb.GetBasicPointAt(i)->m_name, frames));
    m_parameterCount = mb.GetParameterCount();
    m_finalParameters = std::make_unique<PARAMETER_CURVE[]>(size_t(m_parameterCount));
    for (int k = 0; k < m_parameterCount; ++k) {
      const MODEL_PARAMETER& p = *mb.GetParameterAt(k);
      m_finalParameters[k].SetParameter(0, p.m_name, 0.0, 0);
      m_finalParameters[k].SetValue(100.0, 0);
    }
  }

  void SetPose(const char* body, const double pose[16]) {
    const int b = m_multibody->FindBody(body);
    ASSERT_GE(b, 0) << body;
    // Row 3 is 0 0 0 1 in every pose and is not stored.
    for (int i = 0; i < 12; ++i) m_poses[size_t(b)][size_t(i)] = pose[i];
  }
  // kind 0 position, 1 velocity, 2 acceleration (mm, s) at a 1-based frame.
  void SetPoint(const char* name, const VECTOR3& p, int frame = 1, int kind = 0) {
    const int i = m_multibody->FindPointIndex(name);
    ASSERT_GE(i, 0) << name;
    std::vector<VECTOR3>& store =
        kind == 0 ? m_pointPositions : kind == 1 ? m_pointVelocities : m_pointAccelerations;
    store[size_t(frame - 1) * size_t(m_pointCount) + size_t(i)] = p;
  }
  void SetMarker(const char* point, const VECTOR3& p) {
    const int i = m_multibody->FindBasicPointIndex(point);
    ASSERT_GE(i, 0) << point;
    for (int f = 0; f < m_frameCount; ++f) m_markerTrajectories[size_t(i)]->SetPoint(p, f);
  }
  void SetLaterality(int laterality) { m_laterality = laterality; }
  void SetStatistic(const char* parameter, double value) {
    const int k = m_multibody->FindParameter(parameter);
    ASSERT_GE(k, 0) << parameter;
    m_finalParameters[k].SetValue(value, 0);
  }
  void SetScaleSwitch(bool on) { m_sport.scaleLimbSegments = on; }
  void ForceFootAngle(double degrees) {
    m_forced = true;
    m_footAngle = degrees;
  }
  void RenameBody(const char* from, const char* to) {
    m_multibody->GetBody(from)->m_name.Set(to, 0);
  }

 protected:
  bool ComputeVariableValue(int frame, int variable, double* out) override {
    if (m_forced && (variable == 77 || variable == 78)) {
      *out = m_footAngle;
      return true;
    }
    return SOCCER_MODEL::ComputeVariableValue(frame, variable, out);
  }

 private:
  bool m_forced = false;
  double m_footAngle = 0.0;
};

// 4x4 pose (rows) from a rotation given by rows and an origin.
void Pose(const double rows[9], const VECTOR3& origin, double out[16]) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[4 * r + c] = rows[3 * r + c];
  }
  out[3] = origin.x;
  out[7] = origin.y;
  out[11] = origin.z;
  out[12] = out[13] = out[14] = 0.0;
  out[15] = 1.0;
}

VECTOR3 Column(const double m[16], int c) { return {m[c], m[4 + c], m[8 + c]}; }

void ExpectRotation(const double m[16], const char* what) {
  const VECTOR3 x = Column(m, 0), y = Column(m, 1), z = Column(m, 2);
  EXPECT_NEAR(Dot(x, x), 1.0, 1e-12) << what;
  EXPECT_NEAR(Dot(y, y), 1.0, 1e-12) << what;
  EXPECT_NEAR(Dot(z, z), 1.0, 1e-12) << what;
  EXPECT_NEAR(Dot(x, y), 0.0, 1e-12) << what;
  EXPECT_NEAR(Dot(x, z), 0.0, 1e-12) << what;
  EXPECT_NEAR(Dot(y, z), 0.0, 1e-12) << what;
  EXPECT_NEAR(Dot(Cross(x, y), z), 1.0, 1e-12) << what;
}

}  // namespace

TEST(SoccerAnkle, AnglesOfTheFootAgainstTheShankMatchTheReference) {
  const GoldenValues golden = ReadGoldenFile("ankle_angles.txt", "soccermodels/tests/data");
  const auto rows = golden.find("ankle");
  ASSERT_NE(rows, golden.end());
  ASSERT_GE(rows->second.size(), 10u);
  for (const std::vector<double>& row : rows->second) {
    ASSERT_EQ(row.size(), 21u);
    FRAME_MODEL model;
    double shank[16], foot[16];
    Pose(&row[0], {0, 0, 0}, shank);
    Pose(&row[9], {0, 0, 0}, foot);
    model.SetPose("RCalfExtB", shank);
    model.SetPose("RFootB", foot);
    model.SetPose("LCalfExtB", shank);
    model.SetPose("LFootB", foot);
    const double p = row[18] / kDeg, r = row[19] / kDeg, s = row[20] / kDeg;
    // Right: all three negated; left: the second and third keep their sign.
    const struct {
      int id;
      double expected;
    } cases[] = {{19, -p}, {22, -p}, {25, -s}, {28, s}, {31, -r}, {34, r}};
    for (const auto& c : cases) {
      double value = 1e9;
      ASSERT_TRUE(model.GetVariableValue(1, c.id, &value)) << c.id;
      EXPECT_NEAR(value, c.expected, 1e-9) << c.id << " p " << p << " r " << r << " s " << s;
    }
  }
}

TEST(SoccerPoses, FootFollowsItsAngleNearTheGroundOnly) {
  // Stored foot: x along +x, z tilted up (0, 0.3, 0.954); ankle above and
  // behind the knee's vertical.
  const double stored[9] = {1, 0, 0, 0, 0.954, 0.3, 0, -0.3, 0.954};
  const VECTOR3 ankle{10, 100, 0}, knee{10, 520, 0};
  struct Case {
    double a;           // radians, minus the foot angle
    double expectedZy;  // second component of z before normalisation
  };
  const double storedZy = 0.3;
  const Case cases[] = {{0.0, 0.0},
                        {0.1, std::sin(0.1)},
                        {0.4, 0.5 * std::sin(0.4) + 0.5 * storedZy},
                        {-0.4, 0.5 * std::sin(-0.4) + 0.5 * storedZy},
                        {0.6, storedZy},
                        {-1.0, storedZy}};
  for (const Case& c : cases) {
    FRAME_MODEL model;
    double pose[16];
    Pose(stored, {1, 2, 3}, pose);
    model.SetPose("RFootB", pose);
    model.SetPoint("RAnkleP", ankle);
    model.SetPoint("RKneeP", knee);
    model.ForceFootAngle(-c.a / kDeg);
    double out[16];
    ASSERT_TRUE(model.GetSegmentMatrix(1, 28, out)) << c.a;
    const double length = std::sqrt(c.expectedZy * c.expectedZy + 0.954 * 0.954);
    const VECTOR3 z = Column(out, 2);
    EXPECT_NEAR(z.y, c.expectedZy / length, 1e-12) << c.a;
    EXPECT_NEAR(z.z, 0.954 / length, 1e-12) << c.a;
    const VECTOR3 x = Column(out, 0);
    EXPECT_EQ(x.x, 1.0);
    // 30 mm beyond the ankle along the shank.
    EXPECT_NEAR(out[3], 10.0, 1e-12);
    EXPECT_NEAR(out[7], 70.0, 1e-12);
    EXPECT_NEAR(out[11], 0.0, 1e-12);
    ExpectRotation(out, "foot");
  }
}

TEST(SoccerPoses, ShankStretchesToTheCalfAndArmsOnlyWhenScaled) {
  FRAME_MODEL model;
  model.SetScaleSwitch(false);
  const double tilted[9] = {0.8, 0.6, 0, -0.6, 0.8, 0, 0, 0, 1};
  double stored[16];
  Pose(tilted, {5, 5, 5}, stored);
  model.SetPose("LCalfDummyB", stored);
  model.SetPose("RArmLowB", stored);
  model.SetPoint("LAnkleP", {0, 100, -100});
  model.SetPoint("LKneeP", {0, 500, -100});
  model.SetStatistic("MeanCalfLengthPAR", 430.0);
  model.SetPoint("RShoulderP", {0, 1450, 190});
  model.SetPoint("RElbowP", {0, 1150, 190});
  model.SetStatistic("RArmLengthPAR", 250.0);

  double shank[16];
  ASSERT_TRUE(model.GetSegmentMatrix(1, 27, shank));
  // y from the ankle to the knee, (400 + 30) / 430 long; x normal to it;
  // origin at the knee.
  const VECTOR3 y = Column(shank, 1), x = Column(shank, 0), z = Column(shank, 2);
  EXPECT_NEAR(y.x, 0.0, 1e-12);
  EXPECT_NEAR(y.y, 1.0, 1e-12);
  EXPECT_NEAR(Dot(x, y), 0.0, 1e-12);
  EXPECT_NEAR(Dot(x, x), 1.0, 1e-12);
  EXPECT_NEAR(Dot(Cross(x, {0, 1, 0}), z), 1.0, 1e-12);
  EXPECT_NEAR(shank[7], 500.0, 1e-12);
  // Another calf statistic: (400 + 30) / 500, with the scale switch off too.
  model.SetStatistic("MeanCalfLengthPAR", 500.0);
  ASSERT_TRUE(model.GetSegmentMatrix(1, 27, shank));
  const VECTOR3 stretched = Column(shank, 1);
  EXPECT_NEAR(stretched.x, 0.0, 1e-12);
  EXPECT_NEAR(stretched.y, 430.0 / 500.0, 1e-12);
  EXPECT_NEAR(stretched.z, 0.0, 1e-12);
  EXPECT_NEAR(Norm(Column(shank, 0)), 1.0, 1e-12);
  EXPECT_NEAR(Norm(Column(shank, 2)), 1.0, 1e-12);
  model.SetStatistic("MeanCalfLengthPAR", 430.0);

  double arm[16];
  ASSERT_TRUE(model.GetSegmentMatrix(1, 16, arm));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(arm[i], stored[i]) << i;
  model.SetScaleSwitch(true);
  ASSERT_TRUE(model.GetSegmentMatrix(1, 16, arm));
  for (const int i : {1, 5, 9}) EXPECT_NEAR(arm[i], stored[i] * 300.0 / 250.0, 1e-12) << i;
  for (const int i : {0, 2, 3, 4, 6}) EXPECT_EQ(arm[i], stored[i]) << i;

  // The trunk and shoulder segments are their bodies' stored poses.
  model.SetPose("CTorsoMediumB", stored);
  ASSERT_TRUE(model.GetSegmentMatrix(1, 33, arm));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(arm[i], stored[i]) << i;

  // A body the segment needs that the model lacks: 1204.
  model.RenameBody("RFootB", "RightFootB");
  EXPECT_FALSE(model.GetSegmentMatrix(1, 28, arm));
  int level = 0, code = 0;
  char text[257];
  ASSERT_TRUE(model.PopError(&level, &code, text));
  EXPECT_EQ(code, 1204);
  double value = 0.0;
  EXPECT_FALSE(model.GetVariableValue(1, 19, &value));
  ASSERT_TRUE(model.PopError(&level, &code, text));
  EXPECT_EQ(code, 1204);
}

TEST(SoccerModels, ConstructionSettingsAndLaterality) {
  std::unique_ptr<ANIMATED_MODEL> soccer(CreateSoccerModel());
  std::unique_ptr<ANIMATED_MODEL> foot90(CreateSoccerFoot90Model());
  ASSERT_TRUE(soccer && foot90);
  int bones = 0, key = -1;
  EXPECT_EQ(soccer->GetNumBones(&bones), 1);
  EXPECT_EQ(bones, 20);
  EXPECT_EQ(soccer->GetKeyFrame(&key), 1);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(dynamic_cast<SOCCER_MODEL&>(*soccer).GetReferenceFrame(), 0);
  EXPECT_NE(dynamic_cast<SOCCER_FOOT90_MODEL*>(foot90.get()), nullptr);
  std::unique_ptr<ANIMATED_MODEL> copy(foot90->Clone());
  EXPECT_NE(dynamic_cast<SOCCER_FOOT90_MODEL*>(copy.get()), nullptr);
  // No key frame before anything is loaded: false, key frame 0, 1061.
  EXPECT_FALSE(soccer->DetectKeyFrames());
  EXPECT_EQ(soccer->GetKeyFrame(&key), 1);
  EXPECT_EQ(key, 0);
  int level = 0, code = 0;
  char text[257];
  ASSERT_TRUE(soccer->PopError(&level, &code, text));
  EXPECT_EQ(code, 1061);
}

// A direction of no length inside a segment or a variable is the vector
// error of the core: its code 9002 is recorded, and the query fails.
TEST(SoccerErrors, ZeroLengthDirectionsRecordTheVectorError) {
  struct Case {
    const char* what;
    bool segment;  // else a variable
    int id;
    std::vector<std::pair<const char*, VECTOR3>> points;
  };
  const Case cases[] = {
      {"shank with the knee on the ankle", true, 26,
       {{"RAnkleP", {0, 100, 0}}, {"RKneeP", {0, 100, 0}}}},
      {"left shank with the knee on the ankle", true, 27,
       {{"LAnkleP", {0, 100, 0}}, {"LKneeP", {0, 100, 0}}}},
      {"foot with the knee on the ankle", true, 28,
       {{"RAnkleP", {0, 100, 0}}, {"RKneeP", {0, 100, 0}}}},
      {"foot angle with the heel on the top of the foot", false, 77,
       {{"RTopFootP", {50, 40, 0}}, {"RHeelP", {50, 40, 0}}, {"RAnkleP", {0, 100, 0}}}},
      {"feet angle with a foot straight down the shank", false, 81,
       {{"RTopFootP", {0, 40, 100}}, {"RAnkleP", {0, 100, 100}},
        {"LTopFootP", {150, 40, -100}}, {"LAnkleP", {0, 100, -100}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FRAME_MODEL model;
    for (const auto& [name, p] : c.points) model.SetPoint(name, p);
    if (c.id == 28) model.ForceFootAngle(0.0);
    double out[16] = {};
    EXPECT_FALSE(c.segment ? model.GetSegmentMatrix(1, c.id, out)
                           : model.GetVariableValue(1, c.id, out));
    int level = 0, code = 0;
    char text[257];
    ASSERT_TRUE(model.PopError(&level, &code, text));
    EXPECT_EQ(code, 9002);
    EXPECT_FALSE(model.PopError(&level, &code, text));
  }
}

// The foot angle (77, 78) and the foot-plane tilt (79, 80) of feet built in
// a plane through a known ground line: the line along x through the origin,
// the plane rising at beta from the ground; a foot point at (s, t) of the
// plane is s x + t (0, sin beta, cos beta). The whole figure is then turned
// 20 degrees about the vertical and moved (40, 0, -25). The hips face +x
// (left hip at -z, the right knee below the right hip) or -x, so that the
// ground line is taken one way or the other. Expected values from numpy (the
// construction gives them too: the tilt is 90 - beta; the foot angle is the
// heel-to-toe direction's angle to the line in the plane, turned half a turn
// when the hips face the other way). Each case puts the three ground
// intersections in the order of one branch of the choice of the pair that
// lies farthest apart; with a foot point on the ground two of them coincide.
TEST(SoccerFootGround, FootAngleAndTiltAgainstTheGroundLine) {
  const double turn = 20.0 * kDeg;
  const VECTOR3 shift{40, 0, -25};
  const auto place = [&](const VECTOR3& v) {
    return VECTOR3{std::cos(turn) * v.x + std::sin(turn) * v.z, v.y,
                   -std::sin(turn) * v.x + std::cos(turn) * v.z} + shift;
  };
  const auto inPlane = [&](double s, double t, double beta) {
    return place({s, t * std::sin(beta * kDeg), t * std::cos(beta * kDeg)});
  };
  struct Case {
    const char* what;
    double heel[2], top[2], ankle[2];  // (s, t) in the foot plane
    double beta;
    double facingX, facingBack;  // 77 with the hips facing +x, -x
    double tilt;                 // 79
  };
  const Case cases[] = {
      {"toe ahead and up, farthest pair 2-3 (d12 > d13)", {0, 40}, {130, 115}, {30, 100}, 35.0,
       -29.981639368849326, 150.01836063115067, 55.0},
      {"top of the foot on the ground: i1 = i2", {0, 40}, {150, 0}, {40, 90}, 35.0,
       14.931417178137558, -165.06858282186244, 55.0},
      {"ankle on the ground: i2 = i3", {0, 40}, {150, 60}, {60, 0}, 35.0, 7.594643368591451,
       -172.40535663140855, 55.0},
      {"heel on the ground: i1 = i3", {0, 0}, {150, 60}, {40, 80}, 35.0, -21.80140948635181,
       158.19859051364818, 55.0},
      {"farthest pair 2-3 (d12 <= d13)", {0, 80}, {150, 60}, {-60, 70}, 35.0,
       -7.594643368591437, 172.40535663140858, 55.0},
      {"farthest pair 2-3 (d12 > d13), ankle behind the heel", {0, 40}, {150, 100}, {-60, 70},
       35.0, -21.801409486351815, 158.19859051364818, 55.0},
      {"steep foot plane", {0, 40}, {130, 115}, {30, 100}, 70.0, -29.981639368849333,
       150.01836063115064, 20.0},
      {"vertical foot plane", {0, 40}, {130, 115}, {30, 100}, 90.0, -29.981639368849336,
       150.01836063115064, 0.0},
  };
  for (const Case& c : cases) {
    for (const bool back : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (back ? ", hips facing -x" : ", hips facing +x"));
      FRAME_MODEL model;
      const double side = back ? -1.0 : 1.0;
      model.SetPoint("RHipP", place({0, 950, 100 * side}));
      model.SetPoint("LHipP", place({0, 950, -100 * side}));
      model.SetPoint("RKneeP", place({0, 500, 100 * side}));
      const struct {
        const char *top, *heel, *ankle;
        int angle, tilt;
      } feet[] = {{"RTopFootP", "RHeelP", "RAnkleP", 77, 79},
                  {"LTopFootP", "LHeelP", "LAnkleP", 78, 80}};
      for (const auto& foot : feet) {
        model.SetPoint(foot.heel, inPlane(c.heel[0], c.heel[1], c.beta));
        model.SetPoint(foot.top, inPlane(c.top[0], c.top[1], c.beta));
        model.SetPoint(foot.ankle, inPlane(c.ankle[0], c.ankle[1], c.beta));
        double angle = 1e9, tilt = 1e9;
        ASSERT_TRUE(model.GetVariableValue(1, foot.angle, &angle)) << foot.angle;
        ASSERT_TRUE(model.GetVariableValue(1, foot.tilt, &tilt)) << foot.tilt;
        EXPECT_NEAR(angle, back ? c.facingBack : c.facingX, 1e-9) << foot.angle;
        EXPECT_NEAR(tilt, c.tilt, 1e-9) << foot.tilt;
      }
    }
  }

  // A foot whose plane never meets the ground, lying on it or above it: no
  // ground line, 0 and 90.
  for (const double height : {0.0, 80.0}) {
    SCOPED_TRACE(height);
    FRAME_MODEL model;
    model.SetPoint("RHipP", {0, 950, 100});
    model.SetPoint("LHipP", {0, 950, -100});
    model.SetPoint("RKneeP", {0, 500, 100});
    model.SetPoint("RHeelP", place({0, height, 0}));
    model.SetPoint("RTopFootP", place({150, height, 10}));
    model.SetPoint("RAnkleP", place({40, height, 50}));
    double angle = 1e9, tilt = 1e9;
    ASSERT_TRUE(model.GetVariableValue(1, 77, &angle));
    ASSERT_TRUE(model.GetVariableValue(1, 79, &tilt));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(tilt, 90.0);
  }
}

// The key frame is the first frame of the kicking foot's greatest speed; the
// kicking foot is the left one for a left-footed model, whatever the right
// foot does.
TEST(SoccerKeyFrame, FirstOfEqualMaximaOfTheKickingFoot) {
  const double right[] = {1, 5, 3, 5, 2};
  const double left[] = {2, 1, 4, 4, 0};
  struct Case {
    int laterality;
    int key;
  };
  for (const Case c : {Case{0, 2}, Case{1, 3}}) {
    FRAME_MODEL model(5);
    model.SetLaterality(c.laterality);
    for (int f = 1; f <= 5; ++f) {
      model.SetPoint("RTopFootP", {0, right[f - 1] * 600, right[f - 1] * 800}, f, 1);
      model.SetPoint("LTopFootP", {left[f - 1] * 1000, 0, 0}, f, 1);
    }
    ASSERT_TRUE(model.DetectKeyFrames()) << c.laterality;
    int key = 0;
    EXPECT_EQ(model.GetKeyFrame(&key), 1);
    EXPECT_EQ(key, c.key) << c.laterality;
  }
}

// The heel points 27 and 28 of the heel models answer the stored position,
// velocity and acceleration of the multibody heel points (m/s, m/s^2).
TEST(SoccerHeelPoints, PositionVelocityAndAccelerationOfTheStoredHeels) {
  FRAME_MODEL model;
  model.SetPoint("RHeelP", {-60, 60, 150}, 1, 0);
  model.SetPoint("RHeelP", {1000, -2000, 500}, 1, 1);
  model.SetPoint("RHeelP", {-30000, 7000, 11000}, 1, 2);
  model.SetPoint("LHeelP", {-50, 70, -150}, 1, 0);
  model.SetPoint("LHeelP", {3000, 4000, -600}, 1, 1);
  model.SetPoint("LHeelP", {9000, -8000, 2000}, 1, 2);
  using QUERY = bool (ANIMATED_MODEL::*)(int, int, double*);
  const struct {
    const char* what;
    QUERY query;
  } queries[] = {{"position", &ANIMATED_MODEL::GetPointPosition},
                 {"velocity", &ANIMATED_MODEL::GetPointVelocity},
                 {"acceleration", &ANIMATED_MODEL::GetPointAcceleration}};
  const VECTOR3 expected[3][2] = {{{-60, 60, 150}, {-50, 70, -150}},
                                  {{1, -2, 0.5}, {3, 4, -0.6}},
                                  {{-30, 7, 11}, {9, -8, 2}}};
  ANIMATED_MODEL& m = model;
  for (int q = 0; q < 3; ++q) {
    for (int side = 0; side < 2; ++side) {
      double heel[3] = {};
      ASSERT_TRUE((m.*queries[q].query)(1, 27 + side, heel)) << queries[q].what;
      const VECTOR3& e = expected[q][side];
      const double want[3] = {e.x, e.y, e.z};
      for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(heel[a], want[a], 1e-12) << queries[q].what << " " << side << " " << a;
    }
  }
}

// Variable 41: the heels' distance along the hip line from the markers,
// whichever heel is ahead.
TEST(SoccerHeelDistance, AbsoluteDistanceAlongTheHipLine) {
  // p = right hip - left hip = (30, 0, 300); h . p / |p| = +-64500 / |p|.
  const double expected = 64500.0 / std::sqrt(30.0 * 30 + 300 * 300);
  for (const bool swapped : {false, true}) {
    FRAME_MODEL model;
    model.SetMarker("RHipP", {30, 950, 150});
    model.SetMarker("LHipP", {0, 950, -150});
    const VECTOR3 ahead{100, 0, 100}, behind{-50, 0, -100};
    model.SetMarker("RHeelP", swapped ? behind : ahead);
    model.SetMarker("LHeelP", swapped ? ahead : behind);
    double value = 0.0;
    ASSERT_TRUE(model.GetVariableValue(1, 41, &value)) << swapped;
    EXPECT_NEAR(value, expected, 1e-9) << swapped;
  }
}
