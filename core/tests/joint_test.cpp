// Tests of the joints: round trips, finite differences along a chain, extraction rules, refusals.
#include "core/joint.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/body_segment.h"
#include "core/error_exception.h"
#include "core/local_frame.h"
#include "core/mat33.h"
#include "core/model_coordinate.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"

using entity_test::Entities;
using entity_test::ExpectNear;
using entity_test::Identity;
using entity_test::Rotation;
using entity_test::Times;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The argument is a copy, so the in-place Transpose leaves the caller's matrix alone. For a
// rotation the result is also the inverse.
MAT33 Transposed(MAT33 m) {
  m.Transpose();
  return m;
}
MAT33 Difference(const MAT33& a, const MAT33& b) { return a + b * -1.0; }
// Reads w back out of a cross-product matrix [w]x. Each component averages the two mirrored
// entries, so a symmetric part cancels: for w = (0, 0, 2), s(1, 0) = 2 and s(0, 1) = -2 give (2 +
// 2) * 0.5 = 2.
VECTOR3 Vee(const MAT33& s) {
  return {(s(2, 1) - s(1, 2)) * 0.5, (s(0, 2) - s(2, 0)) * 0.5, (s(1, 0) - s(0, 1)) * 0.5};
}

// |actual - expected| within tolerance * max(1, |expected|), as one vector.
void ExpectClose(const VECTOR3& actual, const VECTOR3& expected, double tolerance,
                 const char* what) {
  // Long vectors are judged relatively: at |expected| = 500 a tolerance of 1e-6 allows 5e-4. Below
  // length 1 the tolerance is absolute, so an expected zero vector can still be matched.
  const double scale = std::max(1.0, Norm(expected));
  // The comparison is strict, so a tolerance of 0 would fail even on equal vectors. Exact checks
  // in these tests go through ExpectNear or EXPECT_EQ instead.
  EXPECT_LT(Norm(actual - expected), tolerance * scale)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// ---------------------------------------------------------------- quaternions

using Quaternion = std::array<double, 4>;

// Hamilton product with the scalar part first, so i * j = k: (0, 1, 0, 0) times (0, 0, 1, 0) gives
// (0, 0, 0, 1). The order of the factors matters; the derivatives in QuaternionCurve must keep it.
Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
  return {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
          a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
          a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
          a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

// Computes a + s * b, so that one helper serves sums, the doubled cross term and the negative term
// of the second derivatives.
Quaternion Plus(const Quaternion& a, const Quaternion& b, double s = 1.0) {
  return {a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2], a[3] + s * b[3]};
}

// Besides the squared length, this gives the radial part of a rate (zero when it is tangent to the
// unit sphere) and tells q from -q in the round-trip test.
double Dot4(const Quaternion& a, const Quaternion& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

// The rotation matrix of a unit quaternion, written independently of the
// joint's bilinear form: R = (e0^2 - |v|^2) I + 2 v v^T + 2 e0 [v]x.
MAT33 QuaternionRotation(const Quaternion& e) {
  const double w = e[0], x = e[1], y = e[2], z = e[3];
  // Off the unit sphere the formula yields |e|^2 times a rotation, so a caller with such
  // parameters has to add its own correction, as the spherical test does.
  const double d = w * w - x * x - y * y - z * z;
  MAT33 m;
  // Entries go in row by row, for matrices that act on column vectors. A quarter turn about z has
  // w = z = sqrt(0.5), so d = 0, m(0, 1) = -1 and m(1, 0) = 1: x turns into y.
  m.Set(d + 2 * x * x, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y,  //
        2 * x * y + 2 * w * z, d + 2 * y * y, 2 * y * z - 2 * w * x,  //
        2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, d + 2 * z * z);
  return m;
}

// a + b sin(w t + phi) with its two derivatives.
struct Harmonic {
  // The order is that of the brace initialisers: offset, amplitude, angular frequency, phase.
  // {100, 80, 1.3, 0.2} swings between 20 and 180.
  double a, b, w, phi;
  double Value(double t) const { return a + b * std::sin(w * t + phi); }
  double Rate(double t) const { return b * w * std::cos(w * t + phi); }
  double Rate2(double t) const { return -b * w * w * std::sin(w * t + phi); }
};

// The unit quaternion qa(t) qb(t), qa = (cos a, sin a na), qb = (cos b, sin b nb)
// with half angles a(t), b(t) about fixed unit axes, and its exact derivatives.
struct QuaternionCurve {
  // Half angles: a value of pi / 4 turns the body by pi / 2.
  Harmonic a, b;
  // Both axes must have length 1, otherwise the product is not a unit quaternion and the exact
  // rates are no longer tangent to it.
  VECTOR3 na, nb;

  static Quaternion Axis(double angle, const VECTOR3& n) {
    const double s = std::sin(angle);
    return {std::cos(angle), s * n.x, s * n.y, s * n.z};
  }
  // Chain rule on Axis. The result is linear in rate, which AxisRate2 uses by passing the second
  // rate in its place.
  static Quaternion AxisRate(double angle, double rate, const VECTOR3& n) {
    const double c = std::cos(angle);
    return {-rate * std::sin(angle), rate * c * n.x, rate * c * n.y, rate * c * n.z};
  }
  // The second derivative is rate2 * q' + rate^2 * q'', with q' and q'' taken by the angle. Sine
  // and cosine give q'' = -q, so the second term is Axis scaled by -rate^2.
  static Quaternion AxisRate2(double angle, double rate, double rate2, const VECTOR3& n) {
    return Plus(AxisRate(angle, rate2, n), Axis(angle, n), -rate * rate);
  }
  Quaternion Value(double t) const { return Multiply(Axis(a.Value(t), na), Axis(b.Value(t), nb)); }
  // Product rule qa' qb + qa qb'. The factors stay in their order because quaternions do not
  // commute.
  Quaternion Rate(double t) const {
    const Quaternion qa = Axis(a.Value(t), na), qb = Axis(b.Value(t), nb);
    return Plus(Multiply(AxisRate(a.Value(t), a.Rate(t), na), qb),
                Multiply(qa, AxisRate(b.Value(t), b.Rate(t), nb)));
  }
  // Product rule applied twice: qa'' qb + 2 qa' qb' + qa qb''. The 2.0 passed to the inner Plus is
  // the weight of the middle term.
  Quaternion Rate2(double t) const {
    const double av = a.Value(t), ar = a.Rate(t), bv = b.Value(t), br = b.Rate(t);
    const Quaternion qa = Axis(av, na), qb = Axis(bv, nb);
    const Quaternion qaRate = AxisRate(av, ar, na), qbRate = AxisRate(bv, br, nb);
    return Plus(
        Plus(Multiply(AxisRate2(av, ar, a.Rate2(t), na), qb), Multiply(qaRate, qbRate), 2.0),
        Multiply(qa, AxisRate2(bv, br, b.Rate2(t), nb)));
  }
};

// ---------------------------------------------------------------- the chain

// ground -free-> B0 -spherical-> B1 -revolute-> B2 -cylindrical-> B3 -prismatic-> B4
// Frames: B0 PPP (own points), B1 PVV (own vectors, origin carried by B0), B2
// PVP (hinge axis carried by B1, own plane point), B3 PVV (slide axis carried
// by B2, origin placed by the joint), B4 PVP (axis carried by B3). Every body
// carries a further test point. Built and calibrated in the pose below.
struct Chain {
  // Declared first and therefore destroyed last, after the bodies, joints and pointer lists that
  // refer to its entities.
  Entities e;
  // Appending to a deque leaves references to its existing elements valid. The references returned
  // by Body and the pointers held by the joints and by c rely on this; a growing vector would move
  // the elements.
  std::deque<BODY_SEGMENT> bodies;
  std::deque<MODEL_COORDINATE> coordinates;
  std::unique_ptr<FREE_JOINT> root;
  std::unique_ptr<SPHERICAL_JOINT> ball;
  std::unique_ptr<REVOLUTE_JOINT> hinge;
  std::unique_ptr<CYLINDRICAL_JOINT> slider;
  std::unique_ptr<PRISMATIC_JOINT> piston;
  // Not owning, and ordered from the ground outwards. Positions and Kinematics walk this order
  // because a child's pose and rates build on its parent's frame.
  std::vector<JOINT*> joints;
  // Points whose motion is compared. Some are shared by two bodies, such as J1, which is a point
  // of B0 and the origin of B1.
  std::vector<GEOMETRIC_ENTITY*> tracked;
  std::vector<MODEL_COORDINATE*> c;  // Tx Ty Tz E0..E3 | E0..E3 | theta | theta d | d

  // Builds a body from its frame entities and the points and vectors it carries. Room is allocated
  // with the exact count before the entities are added, so each list must be complete when passed.
  BODY_SEGMENT& Body(const char* name, GEOMETRIC_ENTITY* origin, GEOMETRIC_ENTITY* axis,
                     GEOMETRIC_ENTITY* plane, std::vector<GEOMETRIC_ENTITY*> points,
                     std::vector<GEOMETRIC_ENTITY*> vectors) {
    BODY_SEGMENT& b = bodies.emplace_back();
    b.m_name.Set(name, 0);
    b.BuildLocalFrame(origin, axis, plane);
    b.AllocatePoints(int(points.size()));
    for (GEOMETRIC_ENTITY* p : points) b.AddPoint(p);
    b.AllocateVectors(int(vectors.size()));
    for (GEOMETRIC_ENTITY* v : vectors) b.AddVector(v);
    return b;
  }

  // Neighbouring bodies are linked by passing the same entity to both: J1, J2, H2, H3 and H4 are
  // carried by a parent and also define the child's frame. In this pose O3 lies 150 along H3 from
  // J2, and O4 lies 100 along H4 from O3, as (0, 60, 80) = 100 * (0, 0.6, 0.8).
  Chain() {
    GEOMETRIC_ENTITY* o0 = e.Point(0, 0, 0, "O0");
    GEOMETRIC_ENTITY* x0 = e.Point(100, 0, 0, "X0");
    GEOMETRIC_ENTITY* y0 = e.Point(0, 100, 0, "Y0");
    GEOMETRIC_ENTITY* j1 = e.Point(0, 300, 0, "J1");
    GEOMETRIC_ENTITY* t0 = e.Point(50, 20, -30, "T0");
    GEOMETRIC_ENTITY* a1 = e.Direction(0, 1, 0, "A1");
    GEOMETRIC_ENTITY* w1 = e.Direction(1, 0, 0, "W1");
    GEOMETRIC_ENTITY* j2 = e.Point(0, 600, 0, "J2");
    GEOMETRIC_ENTITY* t1 = e.Point(30, 450, 40, "T1");
    GEOMETRIC_ENTITY* h2 = e.Direction(0, 0, 1, "H2");
    GEOMETRIC_ENTITY* q2 = e.Point(0, 800, 10, "Q2");
    GEOMETRIC_ENTITY* t2 = e.Point(20, 700, -15, "T2");
    GEOMETRIC_ENTITY* h3 = e.Direction(1, 0, 0, "H3");
    GEOMETRIC_ENTITY* o3 = e.Point(150, 600, 0, "O3");
    GEOMETRIC_ENTITY* w3 = e.Direction(0, 1, 0.3, "W3");
    GEOMETRIC_ENTITY* t3 = e.Point(200, 650, 30, "T3");
    GEOMETRIC_ENTITY* h4 = e.Direction(0, 0.6, 0.8, "H4");
    GEOMETRIC_ENTITY* o4 = e.Point(150, 660, 80, "O4");
    GEOMETRIC_ENTITY* q4 = e.Point(250, 660, 80, "Q4");
    GEOMETRIC_ENTITY* t4 = e.Point(180, 700, 120, "T4");

    BODY_SEGMENT& b0 = Body("B0", o0, x0, y0, {j1, t0}, {});
    BODY_SEGMENT& b1 = Body("B1", j1, a1, w1, {j2, t1}, {h2});
    BODY_SEGMENT& b2 = Body("B2", j2, h2, q2, {t2}, {h3});
    BODY_SEGMENT& b3 = Body("B3", o3, h3, w3, {t3}, {h4});
    BODY_SEGMENT& b4 = Body("B4", o4, h4, q4, {t4}, {});
    // Calibration comes after all five bodies are built and before anything moves, so their
    // rotations are measured from one common pose.
    for (BODY_SEGMENT& b : bodies) b.Calibrate();

    // 15 = 3 translations and 4 parameters of the root, 4 of the ball, 1 of the hinge, 2 of the
    // slider and 1 of the piston. Motion::Apply and the tests use these positions as fixed
    // indices.
    for (int i = 0; i < 15; ++i) c.push_back(&coordinates.emplace_back());
    // A null parent stands for the ground.
    root = std::make_unique<FREE_JOINT>(LABEL("RootJ", 0), nullptr, &b0);
    ball = std::make_unique<SPHERICAL_JOINT>(LABEL("BallJ", 0), &b0, &b1);
    hinge = std::make_unique<REVOLUTE_JOINT>(LABEL("HingeJ", 0), &b1, &b2);
    slider = std::make_unique<CYLINDRICAL_JOINT>(LABEL("SliderJ", 0), &b2, &b3);
    piston = std::make_unique<PRISMATIC_JOINT>(LABEL("PistonJ", 0), &b3, &b4);
    // The joints must exist before Bind, and the coordinates must already be in c.
    Bind();
    joints = {root.get(), ball.get(), hinge.get(), slider.get(), piston.get()};
    tracked = {o0, t0, j1, t1, j2, q2, t2, o3, t3, o4, q4, t4};
  }

  // The setters, which also reset the first-frame state.
  void Bind() {
    root->SetCoordinates(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    ball->SetCoordinates(c[7], c[8], c[9], c[10]);
    hinge->SetCoordinate(c[11]);
    slider->SetCoordinates(c[12], c[13]);
    // The second argument is a fixed turn. With 0.4 the rotation of B4 differs from that of B3, a
    // case the test with a turn of 0.0 does not cover.
    piston->SetCoordinate(c[14], 0.4);
  }

  void Positions() {
    for (JOINT* j : joints) j->UpdatePosition();
  }
  // Finishes all three steps of one joint before going on to the next, since the child reads its
  // parent's updated rates. The velocity step also writes to the coordinates: it strips the radial
  // part from the Euler-parameter rates.
  void Kinematics() {
    for (JOINT* j : joints) {
      j->UpdatePosition();
      j->UpdateVelocity();
      j->UpdateAcceleration();
    }
  }
  // The reverse direction: reads the poses of the bodies and overwrites the coordinate values and
  // their m_missing flags. Results may depend on the previous extraction unless Bind is called
  // first.
  void Extract() {
    for (JOINT* j : joints) j->ExtractCoordinates();
  }
  // Valid for b from 0 to 4, the bodies in the order the constructor built them.
  const LOCAL_FRAME& Frame(int b) const { return *bodies[size_t(b)].GetFrame(); }
};

// Smooth coordinate curves for the chain; the Euler-parameter rates get a
// radial part (along the parameters), as filtered curves have one.
struct Motion {
  Harmonic t[3] = {{100, 80, 1.3, 0.2}, {900, 40, 2.1, 1.0}, {-50, 120, 0.7, -0.4}};
  // The axes (0, 0, 1) and (0.6, 0.8, 0) have unit length, as QuaternionCurve requires.
  QuaternionCurve rootQ{{0.3, 0.5, 1.1, 0.1}, {-0.2, 0.4, 1.7, 0.8}, {0, 0, 1}, {0.6, 0.8, 0}};
  // The first half angle runs over 1.2 +- 1.4, that is from -0.2 to 2.6, so its cosine changes
  // sign. The curve also takes e0 + e1 + e2 + e3 from positive to negative between t = 0 and 1.2,
  // on which the crossing test depends.
  QuaternionCurve ballQ{
      {1.2, 1.4, 1.0, 0.0}, {0.1, 0.3, 2.0, 0.5}, {1, 0, 0}, {0, std::sqrt(0.5), std::sqrt(0.5)}};
  Harmonic hinge{0.3, 2.5, 1.2, 0.3};
  Harmonic slideAngle{-0.5, 0.8, 1.9, 1.1};
  Harmonic slide{150, 60, 1.4, 0.0};
  Harmonic piston{100, 35, 2.3, 0.7};
  // Share of the parameters added to their own rate. As e has unit length and the exact rate is
  // perpendicular to it, e . rate becomes exactly this 0.05, which the velocity step must take out
  // again.
  double radial = 0.05;

  static void Set(MODEL_COORDINATE& c, double v, double r, double r2) {
    c.m_value = v;
    c.m_rate = r;
    c.m_rate2 = r2;
  }
  static void Set(MODEL_COORDINATE& c, const Harmonic& h, double time) {
    Set(c, h.Value(time), h.Rate(time), h.Rate2(time));
  }
  // Writes four consecutive coordinates, starting at 3 for the root and 7 for the ball. Only the
  // first rate gets the radial part; the second rate stays exact, so accelerations can be compared
  // with differences of the corrected velocities.
  void SetQuaternion(Chain& chain, int first, const QuaternionCurve& q, double time) const {
    const Quaternion e = q.Value(time), rate = Plus(q.Rate(time), e, radial), rate2 = q.Rate2(time);
    for (int i = 0; i < 4; ++i) Set(*chain.c[size_t(first + i)], e[i], rate[i], rate2[i]);
  }
  // Sets coordinates only. Frames and points keep their old state until the chain's joints are
  // updated.
  void Apply(Chain& chain, double time) const {
    for (int i = 0; i < 3; ++i) Set(*chain.c[size_t(i)], t[i], time);
    SetQuaternion(chain, 3, rootQ, time);
    SetQuaternion(chain, 7, ballQ, time);
    Set(*chain.c[11], hinge, time);
    Set(*chain.c[12], slideAngle, time);
    Set(*chain.c[13], slide, time);
    Set(*chain.c[14], piston, time);
  }
};

// Holds copies, because the next run of the same chain overwrites its frames and points. The first
// three lists are indexed by body, the last three by position in Chain::tracked.
struct Snapshot {
  std::vector<MAT33> rotations;
  std::vector<VECTOR3> omegas, alphas;
  std::vector<VECTOR3> positions, velocities, accelerations;
};

Snapshot Take(const Chain& chain) {
  Snapshot s;
  for (int b = 0; b < 5; ++b) {
    s.rotations.push_back(chain.Frame(b).m_rotation);
    s.omegas.push_back(chain.Frame(b).m_angularVelocity);
    s.alphas.push_back(chain.Frame(b).m_angularAcceleration);
  }
  for (const GEOMETRIC_ENTITY* p : chain.tracked) {
    s.positions.push_back(p->m_position);
    s.velocities.push_back(p->m_velocity);
    s.accelerations.push_back(p->m_acceleration);
  }
  return s;
}

// Order matters: the coordinates are set first, then carried through the joints, and only then
// copied out.
Snapshot KinematicsAt(Chain& chain, const Motion& motion, double time) {
  motion.Apply(chain, time);
  chain.Kinematics();
  return Take(chain);
}

// Every angular velocity and acceleration of the chain's frames and every
// velocity and acceleration of its tracked points against central differences
// (step h) of the poses and rates around time.
void ExpectMatchesCentralDifferences(Chain& chain, const Motion& motion, double time) {
  // The truncation error goes with h^2 = 1e-8 and the relative rounding error with about 2e-16 / h
  // = 2e-12, so both stay below the 1e-6 allowed for these smooth curves. A much smaller step
  // would let rounding take over.
  const double h = 1e-4;
  const Snapshot before = KinematicsAt(chain, motion, time - h);
  const Snapshot after = KinematicsAt(chain, motion, time + h);
  // Taken last, so that the chain is left in its state at time itself.
  const Snapshot now = KinematicsAt(chain, motion, time);
  for (int b = 0; b < 5; ++b) {
    SCOPED_TRACE(::testing::Message() << "body B" << b);
    // Central difference (R(t + h) - R(t - h)) / (2h), an estimate of R'.
    const MAT33 rate =
        Difference(after.rotations[size_t(b)], before.rotations[size_t(b)]) * (0.5 / h);
    // For a rotation R' R^T = [omega]x with omega in ground axes. Vee reads omega out and drops
    // the small symmetric part the difference leaves.
    ExpectClose(now.omegas[size_t(b)], Vee(rate * Transposed(now.rotations[size_t(b)])), 1e-6,
                "angular velocity");
    // Differences the computed angular velocities, not the poses a second time, which would divide
    // rounding by h^2. The check above ties those velocities to the poses.
    ExpectClose(now.alphas[size_t(b)],
                (after.omegas[size_t(b)] - before.omegas[size_t(b)]) * (0.5 / h), 1e-6,
                "angular acceleration");
  }
  for (size_t p = 0; p < chain.tracked.size(); ++p) {
    SCOPED_TRACE(chain.tracked[p]->m_name.GetText());
    // Points are compared separately from frames: a wrong lever arm or origin velocity would pass
    // the angular checks and show up here.
    ExpectClose(now.velocities[p], (after.positions[p] - before.positions[p]) * (0.5 / h),
                1e-6, "velocity");
    ExpectClose(now.accelerations[p],
                (after.velocities[p] - before.velocities[p]) * (0.5 / h), 1e-6,
                "acceleration");
  }
}

}  // namespace

TEST(JointKinematics, ChainRatesEqualCentralDifferencesOfPoses) {
  // One chain serves all the times, so a value left over from an earlier pose would spoil a later
  // comparison.
  Chain chain;
  const Motion motion;
  for (double time : {0.0, 0.37, 1.1, 2.45}) {
    SCOPED_TRACE(::testing::Message() << "t = " << time);
    ExpectMatchesCentralDifferences(chain, motion, time);
  }
}

// One UpdateKinematics per joint leaves every frame, tracked point and
// coordinate rate of the chain as the three steps called one by one do,
// bit for bit (the one call shares the lookups and the child's angular
// velocity between its steps).
TEST(JointKinematics, OneCallPerJointEqualsTheThreeSteps) {
  // Two chains are needed because an update writes into the frames, the points and the
  // coordinates; on a shared chain the second run would start from the results of the first.
  Chain steps, fused;
  const Motion motion;
  for (double time : {0.0, 0.37, 1.1, 2.45}) {
    SCOPED_TRACE(::testing::Message() << "t = " << time);
    motion.Apply(steps, time);
    motion.Apply(fused, time);
    steps.Kinematics();
    for (JOINT* j : fused.joints) j->UpdateKinematics(true);
    const Snapshot a = Take(steps), b = Take(fused);
    for (size_t f = 0; f < a.rotations.size(); ++f) {
      // A tolerance of 0.0 asks for equal values, not merely close ones.
      ExpectNear(b.rotations[f], a.rotations[f], 0.0);
      ExpectNear(b.omegas[f], a.omegas[f], 0.0);
      ExpectNear(b.alphas[f], a.alphas[f], 0.0);
    }
    for (size_t p = 0; p < a.positions.size(); ++p) {
      ExpectNear(b.positions[p], a.positions[p], 0.0);
      ExpectNear(b.velocities[p], a.velocities[p], 0.0);
      ExpectNear(b.accelerations[p], a.accelerations[p], 0.0);
    }
    // The velocity step writes corrected Euler-parameter rates back into the coordinates, so both
    // routes must agree on this output too.
    for (size_t i = 0; i < steps.c.size(); ++i) EXPECT_EQ(fused.c[i]->m_rate, steps.c[i]->m_rate);
  }
}

// The parameter rates lose their radial part and keep the tangent one, also
// where e0 + e1 + e2 + e3 passes through zero (a plain orientation).
TEST(JointKinematics, EulerRatesStayTangentWhereTheParameterSumCrossesZero) {
  Chain chain;
  const Motion motion;
  // The four parameters of the ball added up, as a function of time; the bisection below looks for
  // its zero.
  auto sum = [&](double t) {
    const Quaternion e = motion.ballQ.Value(t);
    return e[0] + e[1] + e[2] + e[3];
  };
  double lo = 0.0, hi = 1.2;
  // Bisection needs a change of sign. If the curve of Motion is altered so that none lies in [0,
  // 1.2], the test stops here instead of testing an arbitrary time.
  ASSERT_GT(sum(lo), 0.0);
  ASSERT_LT(sum(hi), 0.0);
  // The conditional picks the variable to assign: a positive sum moves lo up to the midpoint,
  // otherwise hi moves down. After about 53 halvings the width is 1.2 / 2^53, roughly 1e-16, so
  // the remaining rounds no longer matter.
  for (int i = 0; i < 200; ++i) (sum(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
  const double crossing = 0.5 * (lo + hi);
  ASSERT_LT(std::fabs(sum(crossing)), 1e-12);

  // The crossing itself and a little to either side, since a formula that divides by the sum would
  // fail at the zero and lose digits near it.
  for (double time : {crossing, crossing - 1e-3, crossing + 1e-3}) {
    SCOPED_TRACE(::testing::Message() << "t = " << time);
    ExpectMatchesCentralDifferences(chain, motion, time);
    KinematicsAt(chain, motion, time);
    const Quaternion e = motion.ballQ.Value(time), exact = motion.ballQ.Rate(time);
    Quaternion stored;
    for (int i = 0; i < 4; ++i) stored[size_t(i)] = chain.c[size_t(7 + i)]->m_rate;
    // The rate was set with e . rate = 0.05; after the velocity step the stored rate must be
    // perpendicular to e.
    EXPECT_NEAR(Dot4(e, stored), 0.0, 1e-12);
    // Being perpendicular is not enough, as a zero rate would be too. The tangent part has to come
    // through unchanged.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(stored[size_t(i)], exact[size_t(i)], 1e-12);
  }
}

TEST(JointKinematics, RateCorrectionRemovesTheComponentAlongTheParameters) {
  struct Case {
    // corrected = rate - (e . rate) e for a unit e.
    Quaternion e, rate, corrected;
  };
  // In the last case e . rate = 0.5, so 0.5 * e = (0.25, -0.25, 0.25, -0.25) is taken from (1, 0,
  // 0, 0), leaving (0.75, 0.25, -0.25, 0.25). In the second e . rate is already 0 and the rate
  // stays as it is.
  const Case cases[] = {
      {{1, 0, 0, 0}, {0.2, 0.1, 0.0, -0.1}, {0.0, 0.1, 0.0, -0.1}},
      // e0 + e1 + e2 + e3 = 0
      {{0.5, -0.5, 0.5, -0.5}, {0.3, 0.3, 0.1, 0.1}, {0.3, 0.3, 0.1, 0.1}},
      {{0.5, -0.5, 0.5, -0.5}, {1.0, 0.0, 0.0, 0.0}, {0.75, 0.25, -0.25, 0.25}},
  };
  for (const Case& k : cases) {
    Entities e;
    BODY_SEGMENT body;
    body.m_name.Set("B", 0);
    body.BuildLocalFrame(e.Point(0, 0, 0), e.Direction(1, 0, 0), e.Direction(0, 1, 0));
    body.Calibrate();
    MODEL_COORDINATE c[4];
    // With no parent the child's angular velocity is the joint's own, so it can be compared
    // directly with the formula below.
    SPHERICAL_JOINT joint(LABEL("J", 0), nullptr, &body);
    joint.SetCoordinates(&c[0], &c[1], &c[2], &c[3]);
    for (int i = 0; i < 4; ++i) {
      c[i].m_value = k.e[size_t(i)];
      c[i].m_rate = k.rate[size_t(i)];
    }
    joint.UpdatePosition();
    joint.UpdateVelocity();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i].m_rate, k.corrected[size_t(i)], 1e-15) << i;
    // omega = 2 (e0 v' - e0' v + v x v') for a unit e and tangent rates
    // (e' = omega e / 2 as quaternions).
    const Quaternion& q = k.e;
    const Quaternion& r = k.corrected;
    // In the first case e = (1, 0, 0, 0) and the formula reduces to twice the vector part of the
    // rate: omega = (0.2, 0, -0.2).
    const VECTOR3 omega{2 * (q[0] * r[1] - r[0] * q[1] + (q[2] * r[3] - q[3] * r[2])),
                        2 * (q[0] * r[2] - r[0] * q[2] + (q[3] * r[1] - q[1] * r[3])),
                        2 * (q[0] * r[3] - r[0] * q[3] + (q[1] * r[2] - q[2] * r[1]))};
    ExpectNear(body.GetFrame()->m_angularVelocity, omega, 1e-14);
  }
}

TEST(JointRoundTrip, RandomCoordinatesComeBackFromThePoses) {
  // With a fixed seed mt19937 yields the same numbers everywhere, but the distributions are left
  // to the standard library, so the trial values can differ between platforms.
  std::mt19937 rng(20240611);
  // Angles stay inside (-pi, pi), the range a first extraction returns without unwrapping. A wider
  // range would come back shifted by 2 pi.
  std::uniform_real_distribution<double> angle(-3.0, 3.0), length(-300.0, 300.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  auto unitQuaternion = [&] {
    // Four independent normal values scaled to unit length are spread evenly over the unit sphere,
    // so no orientation is favoured.
    Quaternion q{normal(rng), normal(rng), normal(rng), normal(rng)};
    const double n = std::sqrt(Dot4(q, q));
    for (double& v : q) v /= n;
    return q;
  };
  for (int trial = 0; trial < 50; ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    Chain chain;
    std::vector<double> values(15);
    for (int i = 0; i < 3; ++i) values[size_t(i)] = length(rng) * 3;
    const Quaternion rootQ = unitQuaternion(), ballQ = unitQuaternion();
    for (int i = 0; i < 4; ++i) {
      values[size_t(3 + i)] = rootQ[size_t(i)];
      values[size_t(7 + i)] = ballQ[size_t(i)];
    }
    values[11] = angle(rng);
    values[12] = angle(rng);
    values[13] = length(rng);
    values[14] = length(rng);
    for (int i = 0; i < 15; ++i) chain.c[size_t(i)]->m_value = values[size_t(i)];
    chain.Positions();
    ExpectNear(chain.Frame(0).m_rotation, QuaternionRotation(rootQ), 1e-14);
    // The joint's rotation multiplies the parent's from the left: the relative turn is expressed
    // in ground axes.
    ExpectNear(chain.Frame(1).m_rotation, QuaternionRotation(ballQ) * chain.Frame(0).m_rotation,
               1e-14);

    // Clears the inputs, so the values checked below can only come from the poses.
    for (MODEL_COORDINATE* c : chain.c) c->m_value = 0.0;
    // Calling the setters again restores the first-frame state, so extraction does not continue
    // from an earlier angle or sign.
    chain.Bind();
    chain.Extract();

    // Lengths go up to 900 for the root, where the tolerance becomes 9e-7; angles within +-1 are
    // held to 1e-9.
    for (int i : {0, 1, 2, 11, 12, 13, 14})
      EXPECT_NEAR(chain.c[size_t(i)]->m_value, values[size_t(i)],
                  1e-9 * std::max(1.0, std::fabs(values[size_t(i)])))
          << "coordinate " << i;
    for (int first : {3, 7}) {
      Quaternion extracted, expected;
      for (int i = 0; i < 4; ++i) {
        extracted[size_t(i)] = chain.c[size_t(first + i)]->m_value;
        expected[size_t(i)] = values[size_t(first + i)];
      }
      // q and -q describe the same rotation, so extraction may return either. The expected set is
      // flipped as a whole when the two point in opposite directions; single components may not
      // change sign on their own.
      const double sign = Dot4(extracted, expected) < 0.0 ? -1.0 : 1.0;
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(extracted[size_t(i)], sign * expected[size_t(i)], 1e-9)
            << "parameter " << first + i;
    }
    for (MODEL_COORDINATE* c : chain.c) EXPECT_EQ(c->m_missing, 0);
  }
}

TEST(JointRoundTrip, MissingEntitiesFlagTheCoordinates) {
  Chain chain;
  Motion().Apply(chain, 0.5);
  chain.Positions();
  // J2 is B2's origin and carried by B1; B2 is the hinge's child and the
  // slider's parent.
  chain.bodies[2].GetFrame()->m_origin.m_entity->m_missing = 1;
  chain.Extract();
  // Root and ball do not use B2's frame and stay clear, although J2 is also a point of the ball's
  // child B1.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(chain.c[size_t(i)]->m_missing, 0) << i;
  for (int i = 11; i < 14; ++i) EXPECT_EQ(chain.c[size_t(i)]->m_missing, 1) << i;
  // The flag does not travel down the chain: the piston joins B3 and B4, whose frame entities are
  // all present.
  EXPECT_EQ(chain.c[14]->m_missing, 0);

  // The free joint's translations consult the child frame only; its Euler
  // parameters (and nothing else here, having no parent) the same.
  chain.bodies[2].GetFrame()->m_origin.m_entity->m_missing = 0;
  chain.bodies[0].GetFrame()->m_axis.m_entity->m_missing = 1;
  chain.Extract();
  // B0 is the root's child and the ball's parent, so both joints are flagged, coordinates 0 to 10.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(chain.c[size_t(i)]->m_missing, 1) << i;
  // Coordinates 11 to 13 were flagged by the previous extraction, so this also shows that an
  // extraction clears old flags.
  for (int i = 11; i < 15; ++i) EXPECT_EQ(chain.c[size_t(i)]->m_missing, 0) << i;
}

// ---------------------------------------------------------------- extraction rules

namespace {

// Parent and child bodies with PVV frames at the identity in calibration
// (axis x, plane y, origins 0 and (0, 0, 10)); Pose() sets the measured
// rotations by turning the frames' vectors.
struct TwoFrames {
  // Must come before the pointers below: members are initialised in declaration order, and their
  // initialisers call e.
  Entities e;
  GEOMETRIC_ENTITY* parentAxis = e.Direction(1, 0, 0);
  GEOMETRIC_ENTITY* parentPlane = e.Direction(0, 1, 0);
  GEOMETRIC_ENTITY* parentOrigin = e.Point(0, 0, 0);
  GEOMETRIC_ENTITY* childAxis = e.Direction(1, 0, 0);
  GEOMETRIC_ENTITY* childPlane = e.Direction(0, 1, 0);
  GEOMETRIC_ENTITY* childOrigin = e.Point(0, 0, 10);
  BODY_SEGMENT parent, child;
  // Shared by whichever joints a test creates; a test with two joints gives each its own elements.
  MODEL_COORDINATE c[4];

  TwoFrames() {
    parent.m_name.Set("ParentB", 0);
    child.m_name.Set("ChildB", 0);
    parent.BuildLocalFrame(parentOrigin, parentAxis, parentPlane);
    child.BuildLocalFrame(childOrigin, childAxis, childPlane);
    parent.Calibrate();
    child.Calibrate();
  }
  // Rotates the calibration vectors, not the current ones, so successive calls do not add up. The
  // origins stay put, and the frames' m_rotation is not written here.
  void Pose(const MAT33& rp, const MAT33& rc) {
    parentAxis->SetPosition(Times(rp, {1, 0, 0}));
    parentPlane->SetPosition(Times(rp, {0, 1, 0}));
    childAxis->SetPosition(Times(rc, {1, 0, 0}));
    childPlane->SetPosition(Times(rc, {0, 1, 0}));
  }
  Quaternion Values() const { return {c[0].m_value, c[1].m_value, c[2].m_value, c[3].m_value}; }
};

// Compares component by component with the sign included, so -expected fails although it is the
// same rotation.
void ExpectQuaternion(const Quaternion& actual, const Quaternion& expected, double tolerance) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[size_t(i)], expected[size_t(i)], tolerance) << "E" << i;
}

}  // namespace

TEST(JointExtraction, RevoluteAngleContinuesPastHalfTurns) {
  TwoFrames f;
  REVOLUTE_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  joint.SetCoordinate(&f.c[0]);
  const VECTOR3 x{1, 0, 0};
  // The calibration pose gives 0 and ends the first frame.
  f.Pose(Identity(), Identity());
  joint.ExtractCoordinates();
  EXPECT_NEAR(f.c[0].m_value, 0.0, 1e-15);
  EXPECT_EQ(joint.m_firstFrame, 0);

  // Back to the first-frame state, so the sequence below starts without the 0 just extracted.
  joint.SetCoordinate(&f.c[0]);
  struct Step {
    double rotation, expected;
  };
  const double twoPi = 2 * kPi;
  // atan2 gives 3.0, -3.0, -2.0 and 0.5; the last is continued by 2 pi, then
  // taken back by the half-turn correction.
  const Step steps[] = {
      {3.0, 3.0}, {twoPi - 3.0, twoPi - 3.0}, {twoPi - 2.0, twoPi - 2.0}, {0.5, 0.5 + twoPi - kPi}};
  // A tilted parent: 0.48^2 + 0.6^2 + 0.64^2 = 1, so the axis is a unit vector. The angle must not
  // depend on the joint axis lying along a ground axis.
  const MAT33 rp = Rotation({0.48, 0.6, 0.64}, 1.1);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.rotation);
    // The hinge axis is the parent's x in its current pose, so the extra turn is made about
    // Times(rp, x) and multiplied from the left onto the parent's rotation.
    f.Pose(rp, Rotation(Times(rp, x), s.rotation) * rp);
    joint.ExtractCoordinates();
    EXPECT_NEAR(f.c[0].m_value, s.expected, 1e-9);
    // The stored angle is the continued one, not the raw atan2 result; the next frame is continued
    // from it.
    EXPECT_EQ(joint.m_previousAngle, f.c[0].m_value);
  }

  // The first extraction after the setter never unwraps.
  joint.SetCoordinate(&f.c[0]);
  // A misleading previous angle: if it were used, -2.5 would be shifted towards 40 by whole turns.
  joint.m_previousAngle = 40.0;
  f.Pose(rp, Rotation(Times(rp, x), -2.5) * rp);
  joint.ExtractCoordinates();
  EXPECT_NEAR(f.c[0].m_value, -2.5, 1e-12);
}

TEST(JointExtraction, RevoluteAngleAboutADiagonalAxis) {
  // Every component of the axis is 1/sqrt(3) in magnitude.
  TwoFrames f;
  const double k = 1.0 / std::sqrt(3.0);
  // With components of equal size no single one is the largest, so the result may not hinge on
  // picking a dominant axis component.
  const VECTOR3 u{k, -k, k};
  f.childAxis->SetPosition(u);
  // Perpendicular to u, since (1, 1, 0) . (1, -1, 1) = 0.
  f.childPlane->SetPosition({std::sqrt(0.5), std::sqrt(0.5), 0});
  // The constructor calibrated with other vectors; without a new calibration the change of axis
  // itself would count as rotation. The parent stays at the identity, so the angle is that of r
  // alone.
  f.child.Calibrate();
  REVOLUTE_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  joint.SetCoordinate(&f.c[0]);
  const MAT33 r = Rotation(u, 1.2);
  f.childAxis->SetPosition(Times(r, u));
  f.childPlane->SetPosition(Times(r, {std::sqrt(0.5), std::sqrt(0.5), 0}));
  joint.ExtractCoordinates();
  EXPECT_NEAR(f.c[0].m_value, 1.2, 1e-12);
}

TEST(JointExtraction, SlidingDisplacementHasTheSignOfTheAxis) {
  struct Case {
    VECTOR3 childOrigin;
    double expected;
  };
  // The size is the full distance between the origins and the sign comes from the side along the
  // axis (1, 0, 0): (6, 8, 0) gives 10, not its x component 6. These distances are exact in
  // doubles, so the checks below can ask for equality.
  const Case cases[] = {{{-10, 0, 0}, -10.0}, {{0, 0, 0}, 0.0}, {{6, 8, 0}, 10.0}};
  for (const Case& k : cases) {
    TwoFrames f;
    CYLINDRICAL_JOINT cylinder(LABEL("C", 0), &f.parent, &f.child);
    PRISMATIC_JOINT prism(LABEL("P", 0), &f.parent, &f.child);
    cylinder.SetCoordinates(&f.c[0], &f.c[1]);
    prism.SetCoordinate(&f.c[2], 0.0);
    f.childOrigin->SetPosition(k.childOrigin);
    cylinder.ExtractCoordinates();
    prism.ExtractCoordinates();
    EXPECT_EQ(f.c[1].m_value, k.expected);
    EXPECT_EQ(f.c[2].m_value, k.expected);
  }
}

TEST(JointExtraction, EulerParametersOfKnownRotations) {
  const double h = std::sqrt(0.5);
  struct Case {
    const char* what;
    MAT33 rotation;
    Quaternion expected;
  };
  // The scalar part is the cosine of half the angle, so at a half turn it vanishes and only the
  // axis is left. In the last case it is sin(0.5e-9) = 5e-10, well above the 1e-12 tolerance, so
  // rounding it to zero would fail.
  const Case cases[] = {
      {"quarter turn about z", Rotation({0, 0, 1}, kPi / 2), {h, 0, 0, h}},
      {"identity", Identity(), {1, 0, 0, 0}},
      {"half turn about x", Rotation({1, 0, 0}, kPi), {0, 1, 0, 0}},
      // The axis of a half turn comes from the matrix, not from a default.
      {"half turn about y", Rotation({0, 1, 0}, kPi), {0, 0, 1, 0}},
      {"half turn about (0, 0.6, 0.8)", Rotation({0, 0.6, 0.8}, kPi), {0, 0, 0.6, 0.8}},
      {"just short of a half turn about z",
       Rotation({0, 0, 1}, kPi - 1e-9),
       {std::sin(0.5e-9), 0, 0, std::cos(0.5e-9)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TwoFrames f;
    SPHERICAL_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
    joint.SetCoordinates(&f.c[0], &f.c[1], &f.c[2], &f.c[3]);
    const MAT33 rp = Rotation({0.48, 0.6, 0.64}, 0.7);
    // Both bodies share the pose rp, which must drop out: the relative rotation is (k.rotation *
    // rp) * rp^T = k.rotation.
    f.Pose(rp, k.rotation * rp);
    joint.ExtractCoordinates();
    ExpectQuaternion(f.Values(), k.expected, 1e-12);
    EXPECT_EQ(joint.m_firstFrame, 0);
  }
}

TEST(JointExtraction, EulerParametersKeepTheirSignFromFrameToFrame) {
  TwoFrames f;
  SPHERICAL_JOINT joint(LABEL("J", 0), nullptr, &f.child);
  joint.SetCoordinates(&f.c[0], &f.c[1], &f.c[2], &f.c[3]);
  // The sine of 60 degrees, half of the 120 degree turn below.
  const double s = std::sqrt(0.75);
  f.Pose(Identity(), Rotation({1, 0, 0}, 2 * kPi / 3));
  joint.ExtractCoordinates();
  ExpectQuaternion(f.Values(), {0.5, s, 0, 0}, 1e-12);
  f.Pose(Identity(), Rotation({1, 0, 0}, 4 * kPi / 3));
  joint.ExtractCoordinates();
  // Half of 240 degrees is 120, hence (-0.5, s). The equal rotation (0.5, -s) would make the curve
  // jump between frames.
  ExpectQuaternion(f.Values(), {-0.5, s, 0, 0}, 1e-12);
  // Through a half turn about y the sign follows the previous frame.
  f.Pose(Identity(), Rotation({0, 1, 0}, kPi - 0.01));
  joint.ExtractCoordinates();
  f.Pose(Identity(), Rotation({0, 1, 0}, kPi));
  joint.ExtractCoordinates();
  // Kept aside because the next extraction overwrites the coordinates.
  const Quaternion atHalfTurn = f.Values();
  f.Pose(Identity(), Rotation({0, 1, 0}, kPi + 0.01));
  joint.ExtractCoordinates();
  EXPECT_NEAR(atHalfTurn[2], 1.0, 1e-12);
  // Half of pi + 0.01 is 0.005 past pi / 2: E2 stays near +1 while E0 has become negative, about
  // -0.005. A flipped sign would show as E2 near -1.
  EXPECT_NEAR(f.Values()[2], std::cos(0.005), 1e-12);
  EXPECT_NEAR(f.Values()[0], -std::sin(0.005), 1e-12);
}

// ---------------------------------------------------------------- forward rules

TEST(JointForward, RevoluteQuarterTurnAboutZ) {
  TwoFrames f;
  // The hinge uses the axis entity where it currently stands. Set to ground z, it makes the
  // expected numbers independent of the parent's rotation.
  f.childAxis->SetPosition({0, 0, 1});
  REVOLUTE_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  joint.SetCoordinate(&f.c[0]);
  LOCAL_FRAME& parent = *f.parent.GetFrame();
  // The parent's state is written straight into its frame, as no joint moves the parent here.
  parent.m_rotation = Rotation({0.6, 0, 0.8}, 0.9);
  parent.m_angularVelocity = {0.1, -0.4, 0.3};
  f.c[0].m_value = kPi / 2;
  f.c[0].m_rate = 2.0;
  joint.UpdatePosition();
  joint.UpdateVelocity();
  const MAT33& rc = f.child.GetFrame()->m_rotation;
  const MAT33& rp = parent.m_rotation;
  // A quarter turn about z has the first row (0, -1, 0), so the first row of the product is minus
  // the second row of the parent's rotation.
  for (int col = 0; col < 3; ++col) EXPECT_NEAR(rc(0, col), -rp(1, col), 1e-15);
  // The rate 2.0 about z adds to the parent's 0.3.
  ExpectNear(f.child.GetFrame()->m_angularVelocity, {0.1, -0.4, 2.3}, 1e-15);
  EXPECT_EQ(joint.GetType(), 1);
}

TEST(JointForward, PrismaticCarriesTheParentsRatesExactly) {
  TwoFrames f;
  PRISMATIC_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  joint.SetCoordinate(&f.c[0], 0.3);
  LOCAL_FRAME& parent = *f.parent.GetFrame();
  parent.m_rotation = Rotation({0, 1, 0}, 0.4);
  parent.m_angularVelocity = {0.3, 0.2, -0.7};
  parent.m_angularAcceleration = {-1.5, 0.25, 2.0};
  f.parentOrigin->SetVelocity(5, 6, 7);
  f.c[0].m_value = 40.0;
  f.c[0].m_rate = 3.0;
  joint.UpdatePosition();
  joint.UpdateVelocity();
  joint.UpdateAcceleration();
  const LOCAL_FRAME& child = *f.child.GetFrame();
  // Sliding adds no rotation, and the fixed turn is constant, so the parent's rates must be passed
  // on without any arithmetic that could round them.
  EXPECT_EQ(child.m_angularVelocity.x, parent.m_angularVelocity.x);
  EXPECT_EQ(child.m_angularVelocity.y, parent.m_angularVelocity.y);
  EXPECT_EQ(child.m_angularVelocity.z, parent.m_angularVelocity.z);
  EXPECT_EQ(child.m_angularAcceleration.x, parent.m_angularAcceleration.x);
  EXPECT_EQ(child.m_angularAcceleration.y, parent.m_angularAcceleration.y);
  EXPECT_EQ(child.m_angularAcceleration.z, parent.m_angularAcceleration.z);
  const VECTOR3 u = f.childAxis->m_position;
  // The parent's origin is at zero, so the child's origin is the displacement itself.
  ExpectNear(f.childOrigin->m_position, u * 40.0, 1e-13);
  const VECTOR3 w = parent.m_angularVelocity;
  const VECTOR3 t = u * 40.0;
  const VECTOR3 wxt{w.y * t.z - w.z * t.y, w.z * t.x - w.x * t.z, w.x * t.y - w.y * t.x};
  // Origin velocity plus w x t plus the sliding speed along the axis. With u = (1, 0, 0), w x t =
  // (0, -28, -8) and the sum is (8, -22, -1).
  ExpectNear(f.childOrigin->m_velocity, VECTOR3{5, 6, 7} + wxt + u * 3.0, 1e-13);
}

// Without a fixed turn the child takes the parent's rotation as it stands.
TEST(JointForward, PrismaticWithoutTurnTakesTheParentsRotation) {
  TwoFrames f;
  f.childAxis->SetPosition({0, 0.6, 0.8});
  PRISMATIC_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  joint.SetCoordinate(&f.c[0], 0.0);
  LOCAL_FRAME& parent = *f.parent.GetFrame();
  parent.m_rotation = Rotation({0.6, 0, 0.8}, 0.9);
  f.c[0].m_value = 25.0;
  joint.UpdatePosition();
  ExpectNear(f.child.GetFrame()->m_rotation, parent.m_rotation, 0.0);
  ExpectNear(joint.m_rotation, Identity(), 0.0);
  // 25 * (0, 0.6, 0.8) = (0, 15, 20).
  ExpectNear(f.childOrigin->m_position, VECTOR3{0, 15, 20}, 1e-13);
}

// Filtered Euler-parameter curves have second rates that do not keep the
// parameters unit (e . e'' + e' . e' != 0), and a set of parameters can itself
// be off the unit sphere. The relative rates are those of
// R_c = A(e(t)) R_p(t) along e(t) = e + t e' + t^2 e'' / 2 under a turning
// parent, with A(e) = 2 M(e, e) - I = QuaternionRotation(e) + (|e|^2 - 1) I off
// the unit sphere; dA/dt and d2A/dt2 come from five-point differences, exact
// for the quartic A(e(t)).
TEST(JointForward, SphericalRatesFollowTheParameterPathUnderATurningParent) {
  struct Case {
    // In each case below e . rate = 0, so the velocity step has no radial part to remove and the
    // path can use the rates as given.
    Quaternion e, rate, rate2;
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {{1, 0, 0, 0}, {0, 0.3, -0.2, 0.1}, {0.4, 0.5, 0.2, -0.7}},
      {{0.5, 0.5, -0.5, 0.5}, {0.2, -0.1, 0.3, 0.2}, {-0.3, 0.8, 0.1, 0.6}},
      {{r, 0, r, 0}, {0.3, 0.4, -0.3, 0.2}, {1.0, -0.5, 0.25, 0.0}},
      // Sets the normalisation leaves off the unit sphere: all zero (a
      // coordinate without values) and one too long.
      {{0, 0, 0, 0}, {0, 0.3, -0.2, 0.1}, {0.4, 0.5, 0.2, -0.7}},
      {{1.2, 0, 0, 0}, {0, 0.3, -0.2, 0.1}, {0.4, 0.5, 0.2, -0.7}},
  };
  // The inverse of Vee: skew(w) times a vector is w x that vector.
  const auto skew = [](const VECTOR3& w) {
    MAT33 m;
    m.Set(0.0, -w.z, w.y, w.z, 0.0, -w.x, -w.y, w.x, 0.0);
    return m;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "e = (" << k.e[0] << ", " << k.e[1] << ", " << k.e[2]
                                      << ", " << k.e[3] << ")");
    TwoFrames f;
    SPHERICAL_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
    joint.SetCoordinates(&f.c[0], &f.c[1], &f.c[2], &f.c[3]);
    LOCAL_FRAME& parent = *f.parent.GetFrame();
    parent.m_rotation = Rotation({0.6, 0, 0.8}, 0.9);
    parent.m_angularVelocity = {0.1, -0.4, 0.3};
    parent.m_angularAcceleration = {-1.5, 0.25, 2.0};
    for (size_t i = 0; i < 4; ++i) {
      f.c[i].m_value = k.e[i];
      f.c[i].m_rate = k.rate[i];
      f.c[i].m_rate2 = k.rate2[i];
    }
    joint.UpdatePosition();
    joint.UpdateVelocity();
    joint.UpdateAcceleration();

    const auto along = [&](double t) {
      Quaternion q;
      for (size_t i = 0; i < 4; ++i) q[i] = k.e[i] + t * k.rate[i] + 0.5 * t * t * k.rate2[i];
      return QuaternionRotation(q) + Identity() * (Dot4(q, q) - 1.0);
    };
    // Such a large step costs nothing, as the difference formulas have no truncation error for a
    // quartic, and it keeps rounding small.
    const double h = 0.5;
    const MAT33 a = along(0.0);
    // (f(-2h) - 8 f(-h) + 8 f(h) - f(2h)) / (12 h).
    const MAT33 rate = Difference(Difference(along(-2 * h), along(-h) * 8.0) + along(h) * 8.0,
                                  along(2 * h)) *
                       (1.0 / (12 * h));
    // (16 (f(h) + f(-h)) - f(2h) - f(-2h) - 30 f(0)) / (12 h^2).
    const MAT33 rate2 =
        Difference((along(h) + along(-h)) * 16.0, along(2 * h) + along(-2 * h) + a * 30.0) *
        (1.0 / (12 * h * h));
    const MAT33& rp = parent.m_rotation;
    const MAT33 w = skew(parent.m_angularVelocity);
    const MAT33 rc = a * rp;
    // Product rule for A R_p, with R_p' = [w]x R_p.
    const MAT33 rcRate = rate * rp + a * w * rp;
    // The second derivative, using R_p'' = ([alpha]x + [w]x^2) R_p for the parent's angular
    // acceleration alpha. The cross term counts twice.
    const MAT33 rcRate2 =
        rate2 * rp + rate * w * rp * 2.0 + a * (skew(parent.m_angularAcceleration) + w * w) * rp;
    const VECTOR3 omega = Vee(rcRate * Transposed(rc)) - parent.m_angularVelocity;
    // For a rotation R'' R^T = [alpha]x + [omega]x^2. The square is symmetric, so Vee discards it
    // and keeps alpha.
    const VECTOR3 alpha = Vee(rcRate2 * Transposed(rc)) - parent.m_angularAcceleration;
    ExpectClose(joint.m_angularVelocity, omega, 1e-12, "relative angular velocity");
    ExpectClose(joint.m_angularAcceleration, alpha, 1e-12, "relative angular acceleration");
    const LOCAL_FRAME& child = *f.child.GetFrame();
    // Relative and parent rates are both in ground axes, so the child's rate is their plain sum.
    ExpectClose(child.m_angularVelocity, omega + parent.m_angularVelocity, 1e-12,
                "child angular velocity");
    ExpectClose(child.m_angularAcceleration, alpha + parent.m_angularAcceleration, 1e-12,
                "child angular acceleration");
  }
}

TEST(JointForward, FreeJointPlacesTheOriginAbsolutely) {
  TwoFrames f;
  FREE_JOINT joint(LABEL("J", 0), &f.parent, &f.child);
  // The translations need coordinates of their own, because the four in the fixture hold the Euler
  // parameters.
  MODEL_COORDINATE t[3];
  joint.SetCoordinates(&t[0], &t[1], &t[2], &f.c[0], &f.c[1], &f.c[2], &f.c[3]);
  // Parent origin and rotation are set well away from zero, so any use of them would show in the
  // child's origin.
  f.parentOrigin->SetPosition(500, 500, 500);
  f.parent.GetFrame()->m_rotation = Rotation({0, 0, 1}, 1.0);
  t[0].m_value = 12.5;
  t[1].m_value = -3.0;
  t[2].m_value = 7.0;
  f.c[0].m_value = 1.0;
  joint.UpdatePosition();
  EXPECT_EQ(f.childOrigin->m_position.x, 12.5);
  EXPECT_EQ(f.childOrigin->m_position.y, -3.0);
  EXPECT_EQ(f.childOrigin->m_position.z, 7.0);
}

TEST(JointRefusal, MisuseRaisesMinusTwoAndChangesNothing) {
  TwoFrames f;
  // A null parent is accepted by the constructor and by the setter; the refusal comes when the
  // joint is used.
  CYLINDRICAL_JOINT cylinder(LABEL("C", 0), nullptr, &f.child);
  cylinder.SetCoordinates(&f.c[0], &f.c[1]);
  PRISMATIC_JOINT prism(LABEL("P", 0), nullptr, &f.child);
  prism.SetCoordinate(&f.c[2], 0.0);
  REVOLUTE_JOINT unbound(LABEL("R", 0), &f.parent, &f.child);
  SPHERICAL_JOINT unboundBall(LABEL("S", 0), &f.parent, &f.child);
  // BuildLocalFrame is never called on this body, so a joint on it can be created and bound but
  // not updated.
  BODY_SEGMENT frameless;
  REVOLUTE_JOINT noFrame(LABEL("N", 0), &f.parent, &frameless);
  noFrame.SetCoordinate(&f.c[3]);
  // A copy, for comparison once all the refused calls have run.
  const VECTOR3 origin = f.childOrigin->m_position;
  f.c[0].m_value = f.c[1].m_value = f.c[2].m_value = 5.0;

  const std::vector<std::pair<const char*, std::function<void()>>> actions = {
      {"cylindrical position", [&] { cylinder.UpdatePosition(); }},
      {"cylindrical velocity", [&] { cylinder.UpdateVelocity(); }},
      {"cylindrical acceleration", [&] { cylinder.UpdateAcceleration(); }},
      {"cylindrical extraction", [&] { cylinder.ExtractCoordinates(); }},
      {"prismatic position", [&] { prism.UpdatePosition(); }},
      {"prismatic velocity", [&] { prism.UpdateVelocity(); }},
      {"prismatic acceleration", [&] { prism.UpdateAcceleration(); }},
      {"prismatic extraction", [&] { prism.ExtractCoordinates(); }},
      {"revolute without coordinate", [&] { unbound.UpdatePosition(); }},
      {"revolute kinematics without coordinate", [&] { unbound.UpdateKinematics(true); }},
      {"cylindrical kinematics", [&] { cylinder.UpdateKinematics(true); }},
      {"prismatic kinematics", [&] { prism.UpdateKinematics(true); }},
      {"spherical kinematics without coordinates", [&] { unboundBall.UpdateKinematics(true); }},
      {"kinematics of a body without frame", [&] { noFrame.UpdateKinematics(true); }},
      {"revolute extraction without coordinate", [&] { unbound.ExtractCoordinates(); }},
      {"spherical without coordinates", [&] { unboundBall.UpdateVelocity(); }},
      {"body without frame", [&] { noFrame.UpdatePosition(); }},
      {"null coordinate", [&] { unbound.SetCoordinate(nullptr); }},
      {"null child", [&] { REVOLUTE_JOINT(LABEL("X", 0), &f.parent, nullptr); }},
  };
  // The actions run in turn on the same joints, so a refused call must also leave a joint able to
  // refuse the next one.
  for (const auto& [what, action] : actions) EXPECT_EQ(ErrorCode(action), -2) << what;
  ExpectNear(f.childOrigin->m_position, origin, 0.0);
  // No joint has written the child's rotation, so it still has to equal a default MAT33.
  ExpectNear(f.child.GetFrame()->m_rotation, MAT33(), 0.0);
  // Extraction is among the refused calls, so the 5.0 set above must still be there.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.c[i].m_value, 5.0);
}

TEST(JointTypes, TypeNumbers) {
  TwoFrames f;
  // The expected numbers are literals, so renumbering a type fails here even if the code itself
  // stays consistent.
  EXPECT_EQ(REVOLUTE_JOINT(LABEL("J", 0), &f.parent, &f.child).GetType(), 1);
  EXPECT_EQ(FREE_JOINT(LABEL("J", 0), nullptr, &f.child).GetType(), 2);
  EXPECT_EQ(CYLINDRICAL_JOINT(LABEL("J", 0), &f.parent, &f.child).GetType(), 3);
  EXPECT_EQ(SPHERICAL_JOINT(LABEL("J", 0), &f.parent, &f.child).GetType(), 4);
  EXPECT_EQ(PRISMATIC_JOINT(LABEL("J", 0), &f.parent, &f.child).GetType(), 5);
}
