// Tests of LOCAL_FRAME: construction checks, calibration, measured rotation and re-placing.
#include "core/local_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/error_exception.h"
#include "core/mat33.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"

using entity_test::Entities;
using entity_test::ExpectNear;
using entity_test::Identity;
using entity_test::Times;

namespace {

enum class Kind { kPPP, kPPV, kPVP, kPVV };

// A frame of the given kind at origin (10, 20, 30): axis along (1, 1, 0), plane
// direction at 60 degrees to it (not orthogonal), axis and plane vectors of
// length 3 and 2.
struct FrameSetup {
  Entities entities;
  GEOMETRIC_ENTITY* origin;
  GEOMETRIC_ENTITY* axis;
  GEOMETRIC_ENTITY* plane;
  std::unique_ptr<LOCAL_FRAME> frame;

  static constexpr VECTOR3 kOrigin{10, 20, 30};
  static VECTOR3 AxisDirection() { return {std::sqrt(0.5), std::sqrt(0.5), 0}; }
  static VECTOR3 PlaneDirection() {
    // 60 degrees from the axis, turned partly out of the xy plane.
    const double c = std::cos(1.0471975511965976), s = std::sin(1.0471975511965976);
    const VECTOR3 a = AxisDirection();
    const VECTOR3 perpendicular{-std::sqrt(0.5) * 0.6, std::sqrt(0.5) * 0.6, 0.8};
    return {c * a.x + s * perpendicular.x, c * a.y + s * perpendicular.y,
            c * a.z + s * perpendicular.z};
  }

  explicit FrameSetup(Kind kind) {
    const VECTOR3 a = AxisDirection(), b = PlaneDirection();
    origin = entities.Point(kOrigin.x, kOrigin.y, kOrigin.z, "OriginP");
    const bool axisPoint = kind == Kind::kPPP || kind == Kind::kPPV;
    const bool planePoint = kind == Kind::kPPP || kind == Kind::kPVP;
    axis = axisPoint ? static_cast<GEOMETRIC_ENTITY*>(entities.Point(
                           kOrigin.x + 3 * a.x, kOrigin.y + 3 * a.y, kOrigin.z + 3 * a.z))
                     : entities.Direction(3 * a.x, 3 * a.y, 3 * a.z);
    plane = planePoint ? static_cast<GEOMETRIC_ENTITY*>(entities.Point(
                             kOrigin.x + 2 * b.x, kOrigin.y + 2 * b.y, kOrigin.z + 2 * b.z))
                       : entities.Direction(2 * b.x, 2 * b.y, 2 * b.z);
    const LABEL name("TestB_localFrame", 0);
    switch (kind) {
      case Kind::kPPP:
        frame = std::make_unique<LOCAL_FRAME_PPP>(name, origin, axis, plane);
        break;
      case Kind::kPPV:
        frame = std::make_unique<LOCAL_FRAME_PPV>(name, origin, axis, plane);
        break;
      case Kind::kPVP:
        frame = std::make_unique<LOCAL_FRAME_PVP>(name, origin, axis, plane);
        break;
      case Kind::kPVV:
        frame = std::make_unique<LOCAL_FRAME_PVV>(name, origin, axis, plane);
        break;
    }
  }

  void Calibrate() {
    frame->CalibrateLocals();
    frame->CalibrateMatrix();
  }
};

const Kind kKinds[] = {Kind::kPPP, Kind::kPPV, Kind::kPVP, Kind::kPVV};

// Moves a point by x -> R (x - c) + c + t, a vector by v -> R v.
void MovePoint(GEOMETRIC_ENTITY* p, const MAT33& rotation, const VECTOR3& t) {
  const VECTOR3 c = FrameSetup::kOrigin;
  VECTOR3 r{p->m_position.x - c.x, p->m_position.y - c.y, p->m_position.z - c.z};
  r = Times(rotation, r);
  p->SetPosition(r.x + c.x + t.x, r.y + c.y + t.y, r.z + c.z + t.z);
}

void Move(GEOMETRIC_ENTITY* e, const MAT33& rotation, const VECTOR3& t) {
  if (e->IsPoint())
    MovePoint(e, rotation, t);
  else
    e->SetPosition(Times(rotation, e->m_position));
}

}  // namespace

TEST(LocalFrame, QuarterTurnAboutZ) {
  Entities e;
  GEOMETRIC_ENTITY* p1 = e.Point(0, 0, 0);
  GEOMETRIC_ENTITY* p2 = e.Point(1, 0, 0);
  GEOMETRIC_ENTITY* p3 = e.Point(0, 1, 0);
  LOCAL_FRAME_PPP frame(LABEL("F", 0), p1, p2, p3);
  ExpectNear(frame.ComputeRotation(), MAT33());  // before calibration M, and R, are zero
  frame.CalibrateLocals();
  frame.CalibrateMatrix();
  ExpectNear(frame.m_calibration, Identity());
  p2->SetPosition(0, 1, 0);
  p3->SetPosition(-1, 0, 0);
  MAT33 expected;
  expected.Set(0, -1, 0, 1, 0, 0, 0, 0, 1);
  ExpectNear(frame.ComputeRotation(), expected);
  ExpectNear(frame.m_rotation, expected);
}

// In the calibration pose every kind measures the identity, also with a plane
// direction at 60 degrees to the axis; the locals are offsets or values in
// global axes, the origin's zero.
TEST(LocalFrame, CalibrationPoseMeasuresTheIdentity) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(int(kind));
    FrameSetup s(kind);
    s.frame->m_origin.SetLocal(5, 5, 5);
    s.Calibrate();
    ExpectNear(s.frame->m_origin.m_local, {0, 0, 0});
    const VECTOR3 a = FrameSetup::AxisDirection(), b = FrameSetup::PlaneDirection();
    ExpectNear(s.frame->m_axis.m_local, {3 * a.x, 3 * a.y, 3 * a.z});
    ExpectNear(s.frame->m_plane.m_local, {2 * b.x, 2 * b.y, 2 * b.z});
    ExpectNear(s.frame->ComputeRotation(), Identity());
    EXPECT_EQ(s.frame->GetOrigin(), &s.origin->m_position);
  }
}

// A rigid motion of the three entities is measured exactly; a motion that
// changes the angle between axis and plane gives a matrix that is not
// orthonormal.
TEST(LocalFrame, RigidMotionIsMeasuredAndDeformationIsNot) {
  const MAT33 q = entity_test::Rotation({0.48, 0.6, 0.64}, 2.2);
  const VECTOR3 t{-40, 7, 300};
  for (Kind kind : kKinds) {
    SCOPED_TRACE(int(kind));
    FrameSetup s(kind);
    s.Calibrate();
    Move(s.origin, q, t);
    Move(s.axis, q, t);
    Move(s.plane, q, t);
    ExpectNear(s.frame->ComputeRotation(), q, 1e-12);

    // Bend the plane direction towards the axis.
    const VECTOR3 a = s.frame->AxisDirection();
    s.plane->SetPosition(s.plane->m_position.x + a.x, s.plane->m_position.y + a.y,
                         s.plane->m_position.z + a.z);
    MAT33 r = s.frame->ComputeRotation();
    MAT33 gram = r;
    gram.Transpose();
    gram *= r;
    double offIdentity = 0.0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        offIdentity = std::max(offIdentity, std::fabs(gram(i, j) - (i == j)));
    EXPECT_GT(offIdentity, 1e-3);
  }
}

// Outside a measurement pass every call measures; within one the first
// successful measurement stands until the pass ends, and a measurement that
// raised does not count.
TEST(LocalFrame, MeasuredRotationOncePerPass) {
  const MAT33 turn = entity_test::Rotation({0, 0, 1}, 0.5);
  for (Kind kind : kKinds) {
    SCOPED_TRACE(int(kind));
    FrameSetup s(kind);
    s.Calibrate();
    ExpectNear(s.frame->MeasuredRotation(), Identity());
    for (GEOMETRIC_ENTITY* e : {s.axis, s.plane}) Move(e, turn, {});
    ExpectNear(s.frame->MeasuredRotation(), turn, 1e-12);

    s.frame->BeginMeasurePass();
    const MAT33 measured = s.frame->MeasuredRotation();
    for (GEOMETRIC_ENTITY* e : {s.axis, s.plane}) Move(e, turn, {});
    ExpectNear(s.frame->MeasuredRotation(), measured, 0.0);
    s.frame->EndMeasurePass();
    ExpectNear(s.frame->MeasuredRotation(), turn * turn, 1e-12);
  }
  FrameSetup s(Kind::kPPP);
  s.Calibrate();
  s.frame->BeginMeasurePass();
  const VECTOR3 axisPosition = s.axis->m_position;
  s.axis->SetPosition(s.origin->m_position);
  EXPECT_EQ(ErrorCode([&] { s.frame->MeasuredRotation(); }), 9002);
  s.axis->SetPosition(axisPosition);
  ExpectNear(s.frame->MeasuredRotation(), Identity(), 1e-12);
  s.frame->EndMeasurePass();
}

// Calibrating again in the same pose gives the same M even after M was
// overwritten; in a new pose the frame measures the identity there.
TEST(LocalFrame, RecalibrationFollowsThePose) {
  const MAT33 turn = entity_test::Rotation({0.6, 0, 0.8}, 0.9);
  for (Kind kind : kKinds) {
    SCOPED_TRACE(int(kind));
    FrameSetup s(kind);
    s.Calibrate();
    const MAT33 first = s.frame->m_calibration;
    s.frame->m_calibration = MAT33();
    s.Calibrate();
    ExpectNear(s.frame->m_calibration, first, 0.0);
    for (GEOMETRIC_ENTITY* e : {s.axis, s.plane}) Move(e, turn, {});
    s.Calibrate();
    ExpectNear(s.frame->ComputeRotation(), Identity(), 1e-12);
    for (const VECTOR3& v : {VECTOR3{1, 0, 0}, VECTOR3{0, 0.6, -0.8}})
      ExpectNear(Times(s.frame->m_calibration, Times(turn, v)), Times(first, v), 1e-12);
  }
}

TEST(LocalFrame, DegenerateGeometry) {
  // PVV with a zero axis vector: R = M, nothing raised.
  {
    FrameSetup s(Kind::kPVV);
    s.Calibrate();
    s.axis->SetPosition(0, 0, 0);
    const MAT33 r = s.frame->ComputeRotation();
    ExpectNear(r, s.frame->m_calibration);
  }
  // PVP with the plane point on the origin: R = M as well.
  {
    FrameSetup s(Kind::kPVP);
    s.Calibrate();
    s.plane->SetPosition(s.origin->m_position);
    ExpectNear(s.frame->ComputeRotation(), s.frame->m_calibration);
  }
  // PPV and PPP with the axis point on the origin raise 9002 and keep R.
  for (Kind kind : {Kind::kPPV, Kind::kPPP}) {
    FrameSetup s(kind);
    s.Calibrate();
    s.frame->ComputeRotation();
    const MAT33 before = s.frame->m_rotation;
    s.axis->SetPosition(s.origin->m_position);
    EXPECT_EQ(ErrorCode([&] { s.frame->ComputeRotation(); }), 9002);
    ExpectNear(s.frame->m_rotation, before);
    EXPECT_EQ(ErrorCode([&] { s.frame->AxisDirection(); }), 9002);
    VECTOR3 out{1, 2, 3};
    EXPECT_EQ(ErrorCode([&] { s.frame->GetAxisDirection(out); }), 9002);
  }
  // PPP with the plane point on the origin raises too.
  {
    FrameSetup s(Kind::kPPP);
    s.Calibrate();
    s.plane->SetPosition(s.origin->m_position);
    EXPECT_EQ(ErrorCode([&] { s.frame->ComputeRotation(); }), 9002);
  }
  // Calibration: a PVV with a zero plane vector gets M = identity silently; a
  // PVP with its plane point on the origin raises and keeps M.
  {
    FrameSetup s(Kind::kPVV);
    s.plane->SetPosition(0, 0, 0);
    s.Calibrate();
    ExpectNear(s.frame->m_calibration, Identity());
  }
  {
    FrameSetup s(Kind::kPVP);
    s.plane->SetPosition(s.origin->m_position);
    s.frame->CalibrateLocals();
    EXPECT_EQ(ErrorCode([&] { s.frame->CalibrateMatrix(); }), 9002);
    ExpectNear(s.frame->m_calibration, MAT33());
  }
}

TEST(LocalFrame, ConstructionRefusesWrongEntities) {
  Entities e;
  GEOMETRIC_ENTITY* p = e.Point(0, 0, 0);
  GEOMETRIC_ENTITY* p2 = e.Point(1, 0, 0);
  GEOMETRIC_ENTITY* v = e.Direction(0, 1, 0);
  GEOMETRIC_ENTITY* v2 = e.Direction(0, 0, 1);
  const LABEL name("F", 0);
  struct Case {
    const char* what;
    std::function<void()> build;
  };
  const Case cases[] = {
      {"PVP with a vector as plane", [&] { LOCAL_FRAME_PVP f(name, p, v, v2); }},
      {"PPP with a vector as origin", [&] { LOCAL_FRAME_PPP f(name, v, p, p2); }},
      {"PVV with a vector as origin", [&] { LOCAL_FRAME_PVV f(name, v, v, v2); }},
      {"PPV with a point as plane", [&] { LOCAL_FRAME_PPV f(name, p, p2, p2); }},
      {"PVP with a point as axis", [&] { LOCAL_FRAME_PVP f(name, p, p2, p2); }},
      {"PPP with a null axis", [&] { LOCAL_FRAME_PPP f(name, p, nullptr, p2); }},
      {"PVV with a null origin", [&] { LOCAL_FRAME_PVV f(name, nullptr, v, v2); }},
      {"PPV with a null plane", [&] { LOCAL_FRAME_PPV f(name, p, p2, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.build();
      ADD_FAILURE() << "constructed";
    } catch (const ERROR_EXCEPTION& error) {
      EXPECT_EQ(error.code, -2);
      EXPECT_STREQ(error.description, "<No error description specified>");
      EXPECT_STREQ(error.className, "<No error class specified>");
    }
  }
}

TEST(LocalFrame, VectorAxisIsReturnedAsStored) {
  for (Kind kind : {Kind::kPVP, Kind::kPVV}) {
    FrameSetup s(kind);
    const VECTOR3 a = FrameSetup::AxisDirection();
    ExpectNear(s.frame->AxisDirection(), {3 * a.x, 3 * a.y, 3 * a.z});
    VECTOR3 out;
    s.frame->GetAxisDirection(out);
    ExpectNear(out, {3 * a.x, 3 * a.y, 3 * a.z});
  }
  FrameSetup s(Kind::kPPP);
  ExpectNear(s.frame->AxisDirection(), FrameSetup::AxisDirection());
}

TEST(LocalFrame, PlaneOperationsMoveThePlaneEntityOnly) {
  FrameSetup s(Kind::kPPP);
  s.Calibrate();
  const VECTOR3 axisBefore = s.axis->m_position;
  s.frame->m_rotation = entity_test::Rotation({0, 0, 1}, 0.5);
  s.frame->m_angularVelocity.Set(0, 0, 2);
  s.frame->m_angularAcceleration.Set(1, 0, 0);
  s.origin->SetVelocity(1, 2, 3);
  s.origin->SetAcceleration(4, 5, 6);
  s.frame->UpdatePlanePosition();
  s.frame->UpdatePlaneVelocity();
  s.frame->UpdatePlaneAcceleration();
  ExpectNear(s.axis->m_position, axisBefore);
  ExpectNear(s.axis->m_velocity, {0, 0, 0});
  const VECTOR3 local = s.frame->m_plane.m_local;
  const VECTOR3 r = Times(s.frame->m_rotation, local);
  ExpectNear(s.plane->m_position, {10 + r.x, 20 + r.y, 30 + r.z});
  ExpectNear(s.plane->m_velocity, {1 - 2 * r.y, 2 + 2 * r.x, 3});
  // ao + alpha x r + omega x (omega x r) with alpha = x, omega = 2 z.
  ExpectNear(s.plane->m_acceleration, {4 - 4 * r.x, 5 - r.z - 4 * r.y, 6 + r.y});
  ExpectNear(s.origin->m_position, FrameSetup::kOrigin);

  s.frame->UpdatePositions();
  const VECTOR3 ra = Times(s.frame->m_rotation, s.frame->m_axis.m_local);
  ExpectNear(s.axis->m_position, {10 + ra.x, 20 + ra.y, 30 + ra.z});
  ExpectNear(s.origin->m_position, FrameSetup::kOrigin);
}
