// Tests of MULTIBODY_MODEL: lookups, the passes, and a knee fitted to markers of a known angle.
#include "core/multibody_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/derived_vectors.h"
#include "core/error_exception.h"
#include "core/joint.h"
#include "core/local_frame.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"
#include "core/tests/multibody_fixture.h"

using entity_test::ExpectNear;
using entity_test::Rotation;
using entity_test::Times;
using multibody_test::ArmModelText;
using multibody_test::TestModel;

namespace {

// The arm model's basic points (NeckP, PelvisP, ShoulderP, ElbowP, WristP,
// HandP) as read, flattened.
std::vector<double> ArmPositions() {
  return {0, 500, 0, 0, 0, 0, 200, 450, 0, 200, 150, 0, 300, -50, 0, 350, -100, 60};
}

}  // namespace

TEST(MultibodyLookup, UniqueNamesOnlyAndBasicPointsFirst) {
  TestModel model;
  ASSERT_EQ(model.ReadText(ArmModelText()), 0);
  EXPECT_EQ(model.FindCoordinate("ElbowAJ"), 11);
  EXPECT_EQ(model.GetCoordinate("ElbowAJ"), model.GetCoordinateAt(11));
  EXPECT_EQ(model.FindBody("WristB"), 3);
  EXPECT_EQ(model.FindParameter("ReachPAR"), 4);
  EXPECT_EQ(&model.RequireParameter("ReachPAR"), model.GetParameterAt(4));
  EXPECT_EQ(model.FindBasicPointIndex("HandP"), 5);
  // Derived points count from the basic point count, vectors in between not counted.
  EXPECT_EQ(model.FindPointIndex("ShoulderP"), 2);
  EXPECT_EQ(model.FindPointIndex("MidTrunkP"), 6);
  EXPECT_EQ(model.FindPointIndex("FingerP"), 8);
  EXPECT_EQ(model.FindPointIndex("TrunkV"), -1);
  EXPECT_EQ(model.GetDerivedPoint(0), model.FindEntity("MidTrunkP"));
  EXPECT_EQ(model.GetDerivedPoint(2), model.FindEntity("FingerP"));
  EXPECT_EQ(model.GetDerivedPoint(-1), nullptr);
  EXPECT_EQ(model.GetDerivedPoint(3), nullptr);
  EXPECT_EQ(model.FindVectorEntity("MidTrunkP"), nullptr);
  EXPECT_EQ(model.FindPointEntity("TrunkV"), nullptr);
  EXPECT_EQ(model.FindEntity("TrunkV"), model.GetDerivedEntityAt(0));

  // Absent names, and names made to occur twice.
  for (const char* name : {"", "elbowaj", "NoSuch"}) {
    EXPECT_EQ(model.FindCoordinate(name), -1);
    EXPECT_EQ(model.FindBody(name), -1);
    EXPECT_EQ(model.FindParameter(name), -1);
    EXPECT_EQ(model.FindEntity(name), nullptr);
  }
  EXPECT_EQ(model.FindCoordinate(nullptr), -1);
  model.GetCoordinateAt(12)->m_name.Set("ElbowAJ", 0);
  model.GetBodyAt(4)->m_name.Set("WristB", 0);
  model.GetParameterAt(5)->m_name.Set("ReachPAR", 0);
  EXPECT_EQ(model.FindCoordinate("ElbowAJ"), -1);
  EXPECT_EQ(model.GetCoordinate("ElbowAJ"), nullptr);
  EXPECT_EQ(model.FindBody("WristB"), -1);
  EXPECT_EQ(model.GetBody("WristB"), nullptr);
  EXPECT_EQ(model.FindParameter("ReachPAR"), -1);
  EXPECT_EQ(model.GetParameter("ReachPAR"), nullptr);
  // The strict lookup raises code 2 for a name held twice or not at all.
  for (const char* name : {"ReachPAR", "NoSuchPAR"}) {
    try {
      model.RequireParameter(name);
      ADD_FAILURE() << name;
    } catch (const ERROR_EXCEPTION& e) {
      EXPECT_EQ(e.code, 2) << name;
      EXPECT_STREQ(e.label, "<No error label specified>");
    }
  }

  // A derived point renamed like a basic point: the basic point wins.
  model.GetDerivedEntityAt(1)->m_name.Set("HandP", 0);
  EXPECT_EQ(model.FindEntity("HandP"), model.GetBasicPointAt(5));
  EXPECT_EQ(model.FindPointEntity("HandP"), model.GetBasicPointAt(5));
  EXPECT_EQ(model.FindPointIndex("HandP"), 5);
  EXPECT_EQ(model.FindDerivedEntity("HandP"), model.GetDerivedEntityAt(1));
}

TEST(MultibodyPasses, InitBasicPointsComputesEverythingAndFillsTheRecords) {
  TestModel model;
  ASSERT_EQ(model.ReadText(ArmModelText()), 0);
  std::vector<double> positions = ArmPositions();
  positions[9] = 220.0;  // ElbowP moved
  std::vector<unsigned char> missing = {0, 0, 0, 0, 1, 0};
  std::vector<MODEL_PARAMETER> records(6);
  model.InitBasicPoints(6, positions.data(), records.data(), missing.data());

  ExpectNear(model.FindEntity("ElbowP")->m_position, {220, 150, 0});
  EXPECT_EQ(model.FindEntity("WristP")->m_missing, 1);
  // A derived point computed from the new positions.
  ExpectNear(model.FindEntity("MidTrunkP")->m_position, {0, 250, 0});
  const double arm = std::hypot(20.0, 300.0);
  EXPECT_NEAR(model.GetParameter("ArmLengthPAR")->m_value, arm, 1e-12);
  for (int i = 0; i < 6; ++i) {
    const MODEL_PARAMETER& p = *model.GetParameterAt(i);
    EXPECT_STREQ(records[size_t(i)].m_name.GetText(), p.m_name.GetText());
    EXPECT_EQ(records[size_t(i)].m_statistic, p.m_statistic);
    EXPECT_EQ(records[size_t(i)].m_value, p.m_value);
    EXPECT_EQ(records[size_t(i)].m_missing, p.m_missing);
  }
  EXPECT_EQ(records[0].m_value, arm);
  EXPECT_EQ(records[1].m_missing, 1);  // the forearm rests on the missing wrist

  // Fewer positions than basic points: refused before anything changes.
  const std::vector<double> shortPositions(15, 1.0);
  EXPECT_EQ(ErrorCode([&] {
              model.InitBasicPoints(5, shortPositions.data(), records.data(), missing.data());
            }),
            -2);
  ExpectNear(model.FindEntity("ElbowP")->m_position, {220, 150, 0});
  EXPECT_EQ(ErrorCode([&] { model.InitBasicPoints(6, nullptr, records.data(), missing.data()); }),
            -2);
}

TEST(MultibodyPasses, FlagsContinuityAndEulerRecords) {
  TestModel model;
  ASSERT_EQ(model.ReadText(ArmModelText()), 0);
  const std::vector<double> positions = ArmPositions();
  const std::vector<unsigned char> missing = {1, 0, 0, 0, 0, 0};
  std::vector<MODEL_PARAMETER> records(6);
  model.InitBasicPoints(6, positions.data(), records.data(), missing.data());
  for (int i = 0; i < model.GetCoordinateCount(); ++i) model.GetCoordinateAt(i)->m_missing = 1;
  EXPECT_EQ(model.FindEntity("TrunkV")->m_missing, 1);

  model.ClearMissingFlags();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model.GetBasicPointAt(i)->m_missing, 0);
  for (int i = 0; i < model.GetDerivedEntityCount(); ++i)
    EXPECT_EQ(model.GetDerivedEntityAt(i)->m_missing, 0);
  for (int i = 0; i < model.GetCoordinateCount(); ++i)
    EXPECT_EQ(model.GetCoordinateAt(i)->m_missing, 0);
  for (int i = 0; i < model.GetParameterCount(); ++i)
    EXPECT_EQ(model.GetParameterAt(i)->m_missing, 0);

  const unsigned char flags[] = {0, 1, 0, 0, 0, 1};
  model.SetBasicPointsMissing(flags);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(model.GetBasicPointAt(i)->m_missing, flags[i]);

  for (int i = 0; i < model.GetDerivedEntityCount(); ++i)
    if (auto* v = dynamic_cast<DERIVED_VECTOR*>(model.GetDerivedEntityAt(i))) {
      EXPECT_EQ(v->m_firstFrame, 0) << v->m_name.GetText();
      v->m_firstFrame = 0;
    }
  model.ResetVectorContinuity();
  int vectors = 0;
  for (int i = 0; i < model.GetDerivedEntityCount(); ++i)
    if (auto* v = dynamic_cast<DERIVED_VECTOR*>(model.GetDerivedEntityAt(i))) {
      EXPECT_EQ(v->m_firstFrame, 1);
      ++vectors;
    }
  EXPECT_EQ(vectors, 5);

  int first[4] = {}, second[4] = {};
  int* buffers[] = {first, second};
  model.GetJointCoordinateRecords(buffers);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(first[k], 3 + k);
    EXPECT_EQ(second[k], 7 + k);
  }
}

// ---------------------------------------------------------------- a knee of known angle

namespace {

// A thigh placed freely and a calf hinged to it at the knee, about the axis
// from the inner to the outer knee marker.
const char* const kKneeModel =
    "70.\n"
    "8\n"
    "HipTx 6.\nHipTy 6.\nHipTz 6.\nHipE0 6.\nHipE1 6.\nHipE2 6.\nHipE3 6.\n"
    "KneeAJ 6.\n"
    "5\n"
    "HipP 0 0 0\n"
    "ThighP 0 -200 40\n"
    "KneeInP -50 -400 0\n"
    "KneeOutP 50 -400 0\n"
    "AnkleP 0 -800 0\n"
    "1 2\n"
    "KneeP 1 1\n KneeInP KneeInP KneeOutP 1.\n"
    "HingeV 2 3\n KneeOutP KneeInP\n"
    "CalfV 2 3\n AnkleP KneeP\n"
    "2\n"
    "ThighB HipP HingeV ThighP\n"
    " 3 1\n KneeInP\n KneeOutP\n KneeP\n HingeV\n"
    "CalfB KneeP HingeV CalfV\n"
    " 1 0\n AnkleP\n"
    "2\n"
    "HipJ 2\n Ground ThighB\n HipTx HipTy HipTz HipE0 HipE1 HipE2 HipE3\n"
    "KneeJ 1\n ThighB CalfB\n KneeAJ\n"
    "1\n"
    "CalfLengthPAR 0 1\n KneeP AnkleP\n";

struct KneeMotion {
  // Thigh points in thigh axes, the ankle 400 below the knee before flexion.
  static constexpr VECTOR3 kLocal[4] = {{0, 0, 0}, {0, -200, 40}, {-50, -400, 0}, {50, -400, 0}};

  static double Angle(double t) { return 4.5 * std::sin(0.8 * t); }
  static MAT33 Thigh(double t) { return Rotation({0.48, 0.6, 0.64}, 0.7 * std::sin(1.3 * t)); }
  static VECTOR3 Hip(double t) { return {100 * t, 900 + 30 * std::sin(2 * t), -40 * t}; }

  // 3 doubles per basic point: HipP, ThighP, KneeInP, KneeOutP, AnkleP.
  static std::vector<double> Markers(double t) {
    const MAT33 r = Thigh(t);
    const VECTOR3 hip = Hip(t);
    std::vector<double> out;
    auto put = [&out](const VECTOR3& p) { out.insert(out.end(), {p.x, p.y, p.z}); };
    for (const VECTOR3& local : kLocal) put(hip + Times(r, local));
    const VECTOR3 shank = Times(Rotation({1, 0, 0}, Angle(t)), {0, -400, 0});
    put(hip + Times(r, VECTOR3{0, -400, 0} + shank));
    return out;
  }
};

}  // namespace

TEST(MultibodyKnee, ExtractedAngleFollowsTheMarkers) {
  TestModel model;
  ASSERT_EQ(model.ReadText(kKneeModel), 0);
  std::vector<MODEL_PARAMETER> records(1);
  std::vector<unsigned char> missing(5, 0);

  // Calibration in the pose of t = 0: thigh unturned, knee straight.
  const std::vector<double> calibration = KneeMotion::Markers(0.0);
  model.InitBasicPoints(5, calibration.data(), records.data(), missing.data());
  model.CalibrateBodies();
  EXPECT_NEAR(records[0].m_value, 400.0, 1e-12);

  model.ResetVectorContinuity();
  const double dt = 0.02;
  for (int frame = 0; frame <= 200; ++frame) {
    const double t = frame * dt;
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    const std::vector<double> markers = KneeMotion::Markers(t);
    model.ClearMissingFlags();
    model.InitBasicPoints(5, markers.data(), records.data(), missing.data());
    model.ExtractJointCoordinates();

    // The angle is continued past half a turn (it reaches 4.5 rad).
    EXPECT_NEAR(model.GetCoordinate("KneeAJ")->m_value, KneeMotion::Angle(t), 1e-9);
    const VECTOR3 hip = KneeMotion::Hip(t);
    EXPECT_NEAR(model.GetCoordinate("HipTx")->m_value, hip.x, 1e-9);
    EXPECT_NEAR(model.GetCoordinate("HipTz")->m_value, hip.z, 1e-9);
    for (int i = 0; i < model.GetCoordinateCount(); ++i)
      EXPECT_EQ(model.GetCoordinateAt(i)->m_missing, 0);

    // Placing the bodies from the extracted coordinates puts the carried
    // ankle where its marker was.
    model.UpdateJointPositions();
    ExpectNear(model.FindEntity("AnkleP")->m_position, {markers[12], markers[13], markers[14]},
               1e-9);
  }

  // An ankle marker not seen: the knee angle is flagged, the hip is not.
  std::vector<double> markers = KneeMotion::Markers(4.02);
  missing[4] = 1;
  model.ClearMissingFlags();
  model.InitBasicPoints(5, markers.data(), records.data(), missing.data());
  model.ExtractJointCoordinates();
  EXPECT_EQ(model.GetCoordinate("KneeAJ")->m_missing, 1);
  EXPECT_EQ(model.GetCoordinate("HipTx")->m_missing, 0);
  EXPECT_EQ(model.GetCoordinate("HipE2")->m_missing, 0);
  EXPECT_EQ(records[0].m_missing, 1);

  // A pass that raises after the hip joint measured the thigh leaves no
  // measurement behind: the next pass follows markers that moved meanwhile.
  auto& knee = dynamic_cast<REVOLUTE_JOINT&>(*model.GetJointAt(1));
  MODEL_COORDINATE* angle = knee.m_angle;
  knee.m_angle = nullptr;
  EXPECT_EQ(ErrorCode([&] { model.ExtractJointCoordinates(); }), -2);
  knee.m_angle = angle;
  missing[4] = 0;
  markers = KneeMotion::Markers(4.04);
  model.ClearMissingFlags();
  model.InitBasicPoints(5, markers.data(), records.data(), missing.data());
  ExpectNear(model.GetBody("ThighB")->GetFrame()->MeasuredRotation(), KneeMotion::Thigh(4.04),
             1e-9);
  model.ExtractJointCoordinates();
  EXPECT_NEAR(model.GetCoordinate("KneeAJ")->m_value, KneeMotion::Angle(4.04), 1e-9);
  EXPECT_NEAR(model.GetCoordinate("HipTy")->m_value, KneeMotion::Hip(4.04).y, 1e-9);
}

TEST(MultibodyKnee, KinematicsPassPlacesEveryBodyInOrder) {
  TestModel model;
  ASSERT_EQ(model.ReadText(kKneeModel), 0);
  std::vector<MODEL_PARAMETER> records(1);
  const std::vector<unsigned char> missing(5, 0);
  const std::vector<double> calibration = KneeMotion::Markers(0.0);
  model.InitBasicPoints(5, calibration.data(), records.data(), missing.data());
  model.CalibrateBodies();

  // The hip still, the thigh turning at 0.5 rad/s about z, the knee at 2 rad/s.
  const double e[4] = {std::cos(0.2), 0, 0, std::sin(0.2)};
  const double eRate[4] = {-0.25 * std::sin(0.2), 0, 0, 0.25 * std::cos(0.2)};
  for (int i = 0; i < 4; ++i) {
    model.GetCoordinateAt(3 + i)->m_value = e[i];
    model.GetCoordinateAt(3 + i)->m_rate = eRate[i];
  }
  model.GetCoordinate("KneeAJ")->m_value = 0.3;
  model.GetCoordinate("KneeAJ")->m_rate = 2.0;
  model.UpdateJointKinematics();

  const LOCAL_FRAME& thigh = *model.GetBody("ThighB")->GetFrame();
  const LOCAL_FRAME& calf = *model.GetBody("CalfB")->GetFrame();
  ExpectNear(thigh.m_angularVelocity, {0, 0, 0.5}, 1e-14);
  const VECTOR3 hinge = Times(Rotation({0, 0, 1}, 0.4), {1, 0, 0});
  ExpectNear(calf.m_angularVelocity, VECTOR3{0, 0, 0.5} + VECTOR3{2 * hinge.x, 2 * hinge.y, 2 * hinge.z},
             1e-14);
  ExpectNear(calf.m_rotation, Rotation(hinge, 0.3) * Rotation({0, 0, 1}, 0.4), 1e-14);
}

namespace {

// The knee model calibrated at t = 0 and given coordinates with rates, so that
// both bodies turn and accelerate; ThighB carries its own frame's axis.
struct MovingKnee : TestModel {
  MovingKnee() {
    EXPECT_EQ(ReadText(kKneeModel), 0);
    std::vector<MODEL_PARAMETER> records(1);
    const std::vector<unsigned char> missing(5, 0);
    const std::vector<double> calibration = KneeMotion::Markers(0.0);
    InitBasicPoints(5, calibration.data(), records.data(), missing.data());
    CalibrateBodies();
    GetBody("ThighB")->m_cog.SetLocal(10, -180, 15);
    GetBody("CalfB")->m_cog.SetLocal(-5, -170, 20);
    // HipTx, HipTy, HipTz, HipE0..HipE3 (a unit quaternion), KneeAJ.
    const double values[8] = {100, 900, -40, std::cos(0.2), 0, 0.6 * std::sin(0.2),
                              0.8 * std::sin(0.2), 0.3};
    for (int i = 0; i < 8; ++i) {
      MODEL_COORDINATE& q = *GetCoordinateAt(i);
      q.m_value = values[i];
      q.m_rate = 0.5 + 0.25 * i;
      q.m_rate2 = 1.5 - 0.5 * i;
    }
  }
  // The knee joint replaced by one of type J on the same bodies and angle.
  template <class J>
  void ReplaceKnee() {
    auto knee = std::make_unique<J>(LABEL("KneeJ", 0), GetBody("ThighB"), GetBody("CalfB"));
    knee->SetCoordinate(GetCoordinate("KneeAJ"));
    m_joints[1] = std::move(knee);
  }
  // Every entity's position, velocity and acceleration, and every centre of gravity's.
  std::vector<VECTOR3> Motion() const {
    std::vector<VECTOR3> out;
    auto put = [&out](const GEOMETRIC_ENTITY& e) {
      out.insert(out.end(), {e.m_position, e.m_velocity, e.m_acceleration});
    };
    for (int i = 0; i < GetBasicPointCount(); ++i) put(*GetBasicPointAt(i));
    for (int i = 0; i < GetDerivedEntityCount(); ++i) put(*GetDerivedEntityAt(i));
    for (int b = 0; b < GetBodyCount(); ++b) put(GetBodyAt(b)->m_cogEntity);
    return out;
  }
};

void ExpectSameBits(const std::vector<VECTOR3>& a, const std::vector<VECTOR3>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_TRUE(SameBits(a[i], b[i])) << "value " << i;
}

// A knee whose acceleration step fails after its velocity step; its one-call
// kinematics are the three steps one after the other, as JOINT does them.
class FAILING_KNEE : public REVOLUTE_JOINT {
 public:
  using REVOLUTE_JOINT::REVOLUTE_JOINT;
  void UpdateAcceleration() override { throw ERROR_EXCEPTION(-2, nullptr, nullptr, nullptr); }
  void UpdateKinematics() override { JOINT::UpdateKinematics(); }
};

}  // namespace

// The pass forms velocities together with accelerations: the entities must
// end as the joints' own steps, called one by one, leave them.
TEST(MultibodyKnee, KinematicsPassMovesEntitiesAsTheJointStepsDo) {
  MovingKnee pass, steps;
  pass.UpdateJointKinematics();
  for (int j = 0; j < steps.GetJointCount(); ++j) {
    JOINT& joint = *steps.GetJointAt(j);
    joint.UpdatePosition();
    joint.UpdateVelocity();
    joint.UpdateAcceleration();
  }
  ExpectSameBits(pass.Motion(), steps.Motion());
  const double speed = Norm(pass.GetBody("CalfB")->GetFrame()->m_angularVelocity);
  EXPECT_GT(speed, 1.0);
}

// A joint failing between its velocity and acceleration steps leaves every
// velocity it asked for formed, and the bodies back to forming velocities at once.
TEST(MultibodyKnee, KinematicsPassCutShortLeavesNoVelocityDue) {
  MovingKnee failing, steps;
  failing.ReplaceKnee<FAILING_KNEE>();
  EXPECT_THROW(failing.UpdateJointKinematics(), ERROR_EXCEPTION);
  for (int j = 0; j < steps.GetJointCount(); ++j) {
    JOINT& joint = *steps.GetJointAt(j);
    joint.UpdatePosition();
    joint.UpdateVelocity();
  }
  GEOMETRIC_ENTITY* ankle = failing.FindPointEntity("AnkleP");
  GEOMETRIC_ENTITY* calfV = failing.FindVectorEntity("CalfV");
  ASSERT_TRUE(ankle && calfV);
  EXPECT_TRUE(SameBits(ankle->m_velocity, steps.FindPointEntity("AnkleP")->m_velocity));
  EXPECT_TRUE(SameBits(calfV->m_velocity, steps.FindVectorEntity("CalfV")->m_velocity));
  EXPECT_GT(Norm(ankle->m_velocity), 1.0);

  BODY_SEGMENT& calf = *failing.GetBody("CalfB");
  const VECTOR3 formed = ankle->m_velocity, formedV = calfV->m_velocity;
  ankle->m_velocity = VECTOR3{};
  calfV->m_velocity = VECTOR3{};
  calf.GetFrame()->UpdatePlaneVelocity();
  calf.UpdateVelocities();
  EXPECT_TRUE(SameBits(ankle->m_velocity, formed));
  EXPECT_TRUE(SameBits(calfV->m_velocity, formedV));
}
