// Tests of the soccer models' segment poses and ankle angles on a model state set by hand:
// stored poses, points and parameter curves of one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "core/multibody_model.h"
#include "core/parameter_curve.h"
#include "core/tests/golden_file.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_multibody.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A soccer model of one analysed frame whose stored poses, points and
// parameter statistics the test writes; the foot angles 77 and 78 can be
// forced.
class FRAME_MODEL : public SOCCER_MODEL {
 public:
  FRAME_MODEL() {
    CreateMultibody();
    EXPECT_EQ(m_multibody->Read(nullptr, 32), 0);
    const MULTIBODY_MODEL& mb = *m_multibody;
    m_frameCount = 1;
    m_targetDirection[0] = 1.0;  // the model frame is the capture's
    ComputeModelFrame();
    m_bodyCount = mb.GetBodyCount();
    m_pointCount = mb.GetBasicPointCount() + mb.GetDerivedPointCount();
    m_poses = std::make_unique<STORED_POSE[]>(size_t(m_bodyCount));
    for (int b = 0; b < m_bodyCount; ++b)
      for (int i = 0; i < 12; ++i) m_poses[size_t(b)][size_t(i)] = i % 5 == 0 ? 1.0 : 0.0;
    m_posesReady = true;
    m_pointPositions.assign(size_t(m_pointCount), VECTOR3{});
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
  void SetPoint(const char* name, const VECTOR3& p) {
    const int i = m_multibody->FindPointIndex(name);
    ASSERT_GE(i, 0) << name;
    m_pointPositions[size_t(i)] = p;
  }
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
