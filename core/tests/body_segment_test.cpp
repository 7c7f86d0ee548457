// Tests of BODY_SEGMENT: frame kinds, carried entities under rigid motion, rates, inertial torque.
#include "core/body_segment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/error_exception.h"
#include "core/local_frame.h"
#include "core/mat33.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"

using entity_test::Entities;
using entity_test::ExpectNear;
using entity_test::Identity;
using entity_test::Times;

namespace {

MAT33 Transposed(MAT33 m) {
  m.Transpose();
  return m;
}

// A forearm-like body: frame (origin point, axis point, plane vector at 70
// degrees to the axis), two further carried points, two carried vectors and a
// centre of gravity, all in a calibration pose.
struct BodySetup {
  Entities entities;
  BODY_SEGMENT body;
  GEOMETRIC_ENTITY* origin;
  GEOMETRIC_ENTITY* axis;
  GEOMETRIC_ENTITY* plane;
  std::vector<GEOMETRIC_ENTITY*> points;
  std::vector<GEOMETRIC_ENTITY*> vectors;

  BodySetup() {
    body.m_name.Set("ForearmB", 3);
    origin = entities.Point(100, 900, -50, "ElbowP");
    axis = entities.Point(100, 650, -40, "WristP");
    plane = entities.Direction(0.3, 0.2, 1.0, "ForearmV");
    body.BuildLocalFrame(origin, axis, plane);
    points = {origin, axis, entities.Point(130, 700, -10, "RadiusP"),
              entities.Point(70, 720, -90, "UlnaP")};
    vectors = {plane, entities.Direction(1, 0, 0, "PalmV")};
    body.AllocatePoints(int(points.size()));
    for (GEOMETRIC_ENTITY* p : points) body.AddPoint(p);
    body.AllocateVectors(int(vectors.size()));
    for (GEOMETRIC_ENTITY* v : vectors) body.AddVector(v);
    body.m_cog.SetLocal(3, -120, 8);
    body.Calibrate();
  }
};

}  // namespace

TEST(BodySegment, FrameKindFollowsTheEntities) {
  Entities e;
  GEOMETRIC_ENTITY* centre = e.Point(0, 0, 0, "CHipP");
  GEOMETRIC_ENTITY* left = e.Point(100, 0, 0, "LHipP");
  GEOMETRIC_ENTITY* up = e.Direction(0, 1, 0, "CHipV");
  GEOMETRIC_ENTITY* forward = e.Direction(0, 0, 1, "FwdV");

  BODY_SEGMENT hip;
  hip.m_name.Set("HipB", 0);
  hip.BuildLocalFrame(centre, up, left);
  ASSERT_NE(hip.GetFrame(), nullptr);
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PVP*>(hip.GetFrame()), nullptr);
  EXPECT_STREQ(hip.GetFrame()->m_name.GetText(), "HipB_localFrame");
  EXPECT_EQ(hip.GetFrame()->m_origin.m_entity, centre);

  hip.BuildLocalFrame(centre, up, forward);
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PVV*>(hip.m_frame.get()), nullptr);
  hip.BuildLocalFrame(centre, left, forward);
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PPV*>(hip.m_frame.get()), nullptr);
  hip.BuildLocalFrame(centre, left, e.Point(0, 1, 0));
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PPP*>(hip.m_frame.get()), nullptr);

  EXPECT_EQ(ErrorCode([&] { hip.BuildLocalFrame(up, left, forward); }), -2);
  EXPECT_EQ(ErrorCode([&] { hip.BuildLocalFrame(nullptr, left, forward); }), -2);
  EXPECT_EQ(ErrorCode([&] { hip.BuildLocalFrame(centre, nullptr, forward); }), -2);
  // A refused frame leaves the previous one in place.
  EXPECT_NE(dynamic_cast<LOCAL_FRAME_PPP*>(hip.m_frame.get()), nullptr);

  BODY_SEGMENT fresh;
  EXPECT_EQ(fresh.GetFrame(), nullptr);
  EXPECT_STREQ(fresh.m_cog.m_name.GetText(), "COG");
  EXPECT_EQ(fresh.m_cog.m_entity, &fresh.m_cogEntity);
  EXPECT_STREQ(fresh.m_cogEntity.m_name.GetText(), "COGGEnt");
}

TEST(BodySegment, CarriedEntitiesAreChecked) {
  Entities e;
  GEOMETRIC_ENTITY* p = e.Point(1, 2, 3, "RElbowP");
  GEOMETRIC_ENTITY* v = e.Direction(0, 1, 0, "RArmV");
  BODY_SEGMENT arm;
  arm.AllocatePoints(2);
  arm.AllocateVectors(1);

  testing::internal::CaptureStdout();
  EXPECT_EQ(ErrorCode([&] { arm.AddPoint(v); }), -2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Geometric entity: RArmV is not a point.\n");

  testing::internal::CaptureStdout();
  arm.AddPoint(p);
  arm.AddPoint(p);
  EXPECT_EQ(ErrorCode([&] { arm.AddPoint(p); }), -2);
  EXPECT_EQ(ErrorCode([&] { arm.AddPoint(v); }), -2);  // full: refused before the kind is looked at
  EXPECT_EQ(ErrorCode([&] { arm.AddVector(p); }), -2);
  EXPECT_EQ(ErrorCode([&] { arm.AddVector(nullptr); }), -2);
  arm.AddVector(v);
  EXPECT_EQ(ErrorCode([&] { arm.AddVector(v); }), -2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(arm.GetPointCount(), 2);
  EXPECT_EQ(arm.GetVectorCount(), 1);
  EXPECT_EQ(arm.GetPoint(1).m_entity, p);
  EXPECT_STREQ(arm.GetPoint(1).m_name.GetText(), "");

  arm.AllocatePoints(1);
  EXPECT_EQ(arm.GetPointCount(), 0);
  EXPECT_EQ(ErrorCode([&] { arm.AddPoint(nullptr); }), -2);
  EXPECT_EQ(ErrorCode([&] { arm.AllocatePoints(-1); }), -2);
  arm.AddPoint(p);
  EXPECT_EQ(arm.GetPointCount(), 1);
}

TEST(BodySegment, InertiaProductsEnterNegated) {
  BODY_SEGMENT body;
  body.SetInertia(1, 2, 3, 4, 5, 6);
  MAT33 expected;
  expected.Set(1, -4, -5, -4, 2, -6, -5, -6, 3);
  ExpectNear(body.m_inertia, expected);
}

TEST(BodySegment, CalibrationPoseIsKeptAndZeroOmegaGivesTheOriginVelocity) {
  BodySetup s;
  std::vector<VECTOR3> before;
  for (GEOMETRIC_ENTITY* p : s.points) before.push_back(p->m_position);
  ExpectNear(s.body.GetPoint(2).m_local, {30, -200, 40});
  ExpectNear(s.body.GetVector(1).m_local, {1, 0, 0});

  ExpectNear(s.body.GetFrame()->ComputeRotation(), Identity(), 1e-12);
  s.body.GetFrame()->UpdatePositions();
  s.body.UpdatePositions();
  for (size_t i = 0; i < s.points.size(); ++i)
    ExpectNear(s.points[i]->m_position, before[i], 1e-12);
  VECTOR3 cog;
  s.body.GetCOGPosition(cog);
  ExpectNear(cog, {103, 780, -42}, 1e-12);

  s.origin->SetVelocity(10, -20, 30);
  s.body.UpdateVelocities();
  for (GEOMETRIC_ENTITY* p : s.points) ExpectNear(p->m_velocity, {10, -20, 30});
  for (GEOMETRIC_ENTITY* v : s.vectors) ExpectNear(v->m_velocity, {0, 0, 0});
  s.body.GetCOGVelocity(cog);
  ExpectNear(cog, {10, -20, 30});
}

// Under random rigid motions of its frame entities the frame measures the
// motion's rotation, and every carried entity, re-placed from it, lies where
// the same motion takes it: its local coordinates stay fixed.
TEST(BodySegment, CarriedEntitiesKeepTheirLocalCoordinatesUnderRigidMotion) {
  BodySetup s;
  std::vector<VECTOR3> points0, vectors0;
  for (GEOMETRIC_ENTITY* p : s.points) points0.push_back(p->m_position);
  for (GEOMETRIC_ENTITY* v : s.vectors) vectors0.push_back(v->m_position);
  const VECTOR3 o0 = s.origin->m_position;
  const VECTOR3 cog0 = o0 + s.body.m_cog.m_local;

  std::mt19937 rng(7031);
  std::uniform_real_distribution<double> shift(-2000.0, 2000.0);
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(trial);
    const MAT33 q = entity_test::RandomRotation(rng);
    const VECTOR3 t{shift(rng), shift(rng), shift(rng)};
    auto moved = [&](const VECTOR3& p) { return Times(q, p - o0) + (o0 + t); };
    // Only the frame's own entities are moved; the joints would do the same.
    s.origin->SetPosition(moved(o0));
    s.axis->SetPosition(moved(points0[1]));
    s.plane->SetPosition(Times(q, vectors0[0]));
    for (size_t i = 2; i < s.points.size(); ++i) s.points[i]->SetPosition(0, 0, 0);
    s.vectors[1]->SetPosition(0, 0, 0);

    const MAT33 r = s.body.GetFrame()->ComputeRotation();
    ExpectNear(r, q, 1e-12);
    s.body.UpdatePositions();
    const VECTOR3 o = s.origin->m_position;
    for (size_t i = 0; i < s.points.size(); ++i) {
      ExpectNear(s.points[i]->m_position, moved(points0[i]), 1e-12);
      ExpectNear(Times(Transposed(r), s.points[i]->m_position - o),
                 s.body.GetPoint(int(i)).m_local, 1e-10);
    }
    for (size_t i = 0; i < s.vectors.size(); ++i)
      ExpectNear(s.vectors[i]->m_position, Times(q, vectors0[i]), 1e-12);
    VECTOR3 cog;
    s.body.GetCOGPosition(cog);
    ExpectNear(cog, moved(cog0), 1e-12);
  }
}

// Velocities and accelerations of carried entities match central differences
// of their positions along a smooth motion: the origin on a parabola, the
// rotation about a fixed axis with a constant angular acceleration.
TEST(BodySegment, RatesMatchDifferencesOfPositions) {
  BodySetup s;
  std::mt19937 rng(99);
  const MAT33 q0 = entity_test::RandomRotation(rng);
  const VECTOR3 k = entity_test::RandomUnit(rng);
  const double w0 = 3.0, alpha = -7.0;  // rad/s, rad/s^2
  const VECTOR3 o0 = s.origin->m_position, v0{300, -150, 80}, a0{-900, 400, 1200};

  // Poses the body at time t and returns every carried entity's value.
  auto poseAt = [&](double t) {
    LOCAL_FRAME* frame = s.body.GetFrame();
    s.origin->SetPosition(o0 + (v0 * t + a0 * (0.5 * t * t)));
    frame->m_rotation = entity_test::Rotation(k, w0 * t + 0.5 * alpha * t * t) * q0;
    frame->UpdatePositions();
    s.body.UpdatePositions();
    std::vector<VECTOR3> values;
    for (GEOMETRIC_ENTITY* p : s.points) values.push_back(p->m_position);
    for (GEOMETRIC_ENTITY* v : s.vectors) values.push_back(v->m_position);
    values.push_back(s.body.m_cogEntity.m_position);
    return values;
  };

  const double h = 1e-3;
  const std::vector<VECTOR3> before = poseAt(-h), after = poseAt(h), now = poseAt(0.0);
  LOCAL_FRAME* frame = s.body.GetFrame();
  s.origin->SetVelocity(v0);
  s.origin->SetAcceleration(a0);
  frame->m_angularVelocity = k * w0;
  frame->m_angularAcceleration = k * alpha;
  frame->UpdateVelocities();
  frame->UpdateAccelerations();
  s.body.UpdateVelocities();
  s.body.UpdateAccelerations();

  std::vector<const GEOMETRIC_ENTITY*> all(s.points.begin(), s.points.end());
  all.insert(all.end(), s.vectors.begin(), s.vectors.end());
  all.push_back(&s.body.m_cogEntity);
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->m_name.GetText());
    const VECTOR3 velocity = (after[i] - before[i]) * (0.5 / h);
    const VECTOR3 acceleration =
        (after[i] - now[i] * 2.0 + before[i]) * (1.0 / (h * h));
    // Central differences err by about h^2 |x'''| / 6 (velocity) and
    // h^2 |x''''| / 12 (acceleration): 1e-6 of the rates here; compared as vectors.
    EXPECT_LT(Norm(all[i]->m_velocity - velocity), 1e-5 * std::max(1.0, Norm(velocity)));
    EXPECT_LT(Norm(all[i]->m_acceleration - acceleration),
              1e-5 * std::max(1.0, Norm(acceleration)));
  }
}

// Euler's equations in body axes, turned to global: the inertial torque is
// -R (I alpha_B + omega_B x I omega_B).
TEST(BodySegment, InertialTorqueFollowsEulersEquations) {
  BodySetup s;
  s.body.SetInertia(4000, 1500, 3800, 120, -60, 200);
  LOCAL_FRAME* frame = s.body.GetFrame();

  // Zero omega: -(I_G alpha); omega along a principal axis without alpha: zero.
  frame->m_rotation = Identity();
  frame->m_angularAcceleration.Set(1, 2, 3);
  VECTOR3 torque;
  s.body.ComputeInertialTorque(torque);
  ExpectNear(torque, -Times(s.body.m_inertia, {1, 2, 3}), 1e-12);
  s.body.SetInertia(4000, 1500, 3800, 0, 0, 0);
  frame->m_angularAcceleration.Set(0, 0, 0);
  frame->m_angularVelocity.Set(0, 5, 0);
  s.body.ComputeInertialTorque(torque);
  ExpectNear(torque, {0, 0, 0});

  s.body.SetInertia(4000, 1500, 3800, 120, -60, 200);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> rate(-10.0, 10.0);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    const MAT33 r = entity_test::RandomRotation(rng);
    const VECTOR3 omega{rate(rng), rate(rng), rate(rng)}, alpha{rate(rng), rate(rng), rate(rng)};
    frame->m_rotation = r;
    frame->m_angularVelocity = omega;
    frame->m_angularAcceleration = alpha;
    s.body.ComputeInertialTorque(torque);

    const MAT33 rt = Transposed(r);
    const VECTOR3 omegaB = Times(rt, omega), alphaB = Times(rt, alpha);
    const VECTOR3 bodyTorque =
        Times(s.body.m_inertia, alphaB) + Cross(omegaB, Times(s.body.m_inertia, omegaB));
    ExpectNear(torque, -Times(r, bodyTorque), 1e-11);
  }
}
