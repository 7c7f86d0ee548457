// Tests of the mass properties and the equilibrium system of MULTIBODY_MODEL on a trunk with two
// arms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/dmatrix.h"
#include "core/dvector.h"
#include "core/error_exception.h"
#include "core/local_frame.h"
#include "core/multibody_model.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"
#include "core/tests/multibody_fixture.h"

using entity_test::ExpectNear;
using multibody_test::ArmModelText;
using multibody_test::PlaceTwoArms;
using multibody_test::TestModel;
using multibody_test::TwoArmText;

TEST(MultibodyMass, CentreOfGravityAndEnergies) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  // No mass: the undivided sum, zero.
  ExpectNear(model.ComputeCentreOfGravity(), {0, 0, 0});

  PlaceTwoArms(model);
  // Symmetric bodies: on the plane x = 0, (6 1250 + 4 1175) / 10 high.
  ExpectNear(model.ComputeCentreOfGravity(), {0, 1220, 8});
  // m g h = 10 kg 9.81 m/s^2 1.22 m.
  EXPECT_NEAR(model.ComputePotentialEnergy(), 10 * 9.81 * 1.22, 1e-12);

  // Only the left arm moves: 2 m/s and 3 m/s^2 along x.
  model.GetBody("LArmB")->m_cogEntity.SetVelocity(2000, 0, 0);
  model.GetBody("LArmB")->m_cogEntity.SetAcceleration(0, 3000, 0);
  ExpectNear(model.ComputeCentreOfGravityVelocity(), {400, 0, 0});
  ExpectNear(model.ComputeCentreOfGravityAcceleration(), {0, 600, 0});
  EXPECT_NEAR(model.ComputeKineticEnergy(), 0.5 * 2 * 2 * 2, 1e-12);
}

TEST(MultibodyMass, LeavesAndSystemSizes) {
  TestModel twoArms;
  ASSERT_EQ(twoArms.ReadText(TwoArmText()), 0);
  EXPECT_TRUE(twoArms.IsFreeRootWithSphericalJoints());
  twoArms.CountLeafBodies();
  ASSERT_EQ(twoArms.GetLeafBodyCount(), 2);
  EXPECT_EQ(twoArms.GetLeafBodyAt(0), twoArms.GetBody("LArmB"));
  EXPECT_EQ(twoArms.GetLeafBodyAt(1), twoArms.GetBody("RArmB"));
  EXPECT_EQ(twoArms.GetLeafBodyAt(2), nullptr);
  int rows = 0, leaves = 0, joints = 0;
  twoArms.GetSystemSizes(rows, leaves, joints, false);
  EXPECT_EQ(rows, 18);
  EXPECT_EQ(leaves, 2);
  EXPECT_EQ(joints, 2);
  twoArms.GetSystemSizes(rows, leaves, joints, true);
  EXPECT_EQ(rows, 30);

  // A chain of every joint type: not a free root with spherical joints; one leaf.
  TestModel chain;
  ASSERT_EQ(chain.ReadText(ArmModelText()), 0);
  EXPECT_FALSE(chain.IsFreeRootWithSphericalJoints());
  chain.CountLeafBodies();
  ASSERT_EQ(chain.GetLeafBodyCount(), 1);
  EXPECT_EQ(chain.GetLeafBodyAt(0), chain.GetBody("HandB"));
  TestModel empty;
  EXPECT_FALSE(empty.IsFreeRootWithSphericalJoints());
}

TEST(MultibodyMass, EquilibriumSystemAtRest) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  PlaceTwoArms(model);
  model.CountLeafBodies();
  int rows = 0, leaves = 0, joints = 0;
  model.GetSystemSizes(rows, leaves, joints, false);
  DMATRIX a(rows, 6 * (joints + leaves));
  DVECTOR b(rows);
  a.Zero();
  b.Zero();
  model.BuildEquilibriumSystem(a, b, nullptr, 1.0);

  // Weights: the first body carries 31.76 kg more; no inertial torque at rest.
  const double weights[] = {(6 + 31.76) * 9.81, 2 * 9.81, 2 * 9.81};
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 6; ++r)
      EXPECT_NEAR(b[6 * i + r], r == 1 ? weights[i] : 0.0, 1e-12) << "body " << i << " row " << r;

  // The free root owns no block; LArmJ owns columns 0-5, RArmJ 6-11; the
  // trunk, parent of both, has -1 in both blocks; the leaves' blocks follow.
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(a(6 + r, r), 1.0);
    EXPECT_EQ(a(r, r), -1.0);
    EXPECT_EQ(a(12 + r, 6 + r), 1.0);
    EXPECT_EQ(a(r, 6 + r), -1.0);
    EXPECT_EQ(a(6 + r, 12 + r), 1.0);
    EXPECT_EQ(a(12 + r, 18 + r), 1.0);
  }

  // A force F at the left shoulder through block 0: moments 0.001 d x F about
  // each centre of gravity, d from the centre to the shoulder (metres).
  const VECTOR3 force{3, -5, 7};
  const VECTOR3 shoulder = model.FindEntity("LShoulderP")->m_position;
  const int bodyRows[] = {0, 6};
  const double signs[] = {-1.0, 1.0};
  for (int k = 0; k < 2; ++k) {
    VECTOR3 g;
    model.GetBodyAt(bodyRows[k] / 6)->GetCOGPosition(g);
    const VECTOR3 d{shoulder.x - g.x, shoulder.y - g.y, shoulder.z - g.z};
    const VECTOR3 moment{d.y * force.z - d.z * force.y, d.z * force.x - d.x * force.z,
                         d.x * force.y - d.y * force.x};
    const double m[3] = {moment.x, moment.y, moment.z};
    for (int i = 0; i < 3; ++i) {
      const int row = bodyRows[k] + 3 + i;
      const double sum = a(row, 0) * force.x + a(row, 1) * force.y + a(row, 2) * force.z;
      EXPECT_NEAR(sum, signs[k] * 0.001 * m[i], 1e-12) << "body " << k << " moment " << i;
    }
  }
}

TEST(MultibodyMass, ExternalWrenchGoesToTheSelectedLeaf) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  PlaceTwoArms(model);
  model.CountLeafBodies();
  const double wrench[6] = {1, 2, 3, 4, 5, 6};
  struct Case {
    double selector;
    int targetRow;  // 6 x the target body's index
    int measured;   // the block holding the wrench: J + e
  } const kCases[] = {{0.6, 6, 2}, {0.5, 12, 3}, {0.0, 12, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.selector);
    int rows = 0, leaves = 0, joints = 0;
    model.GetSystemSizes(rows, leaves, joints, true);
    DMATRIX a(rows, 6 * (joints + 2));
    DVECTOR b(rows);
    a.Zero();
    b.Zero();
    model.BuildEquilibriumSystem(a, b, wrench, c.selector);
    const int held = c.measured == 2 ? 3 : 2;
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(a(18 + r, 12 + r), 1.0);
      EXPECT_EQ(a(24 + r, 18 + r), 1.0);
      EXPECT_EQ(b[6 * (3 + c.measured - 2) + r], wrench[r]);
      EXPECT_EQ(b[6 * (3 + held - 2) + r], 0.0);
      EXPECT_EQ(a(c.targetRow + r, 6 * c.measured + r), 1.0);
      EXPECT_EQ(a(c.targetRow + r, 6 * held + r), 0.0);
    }
  }
}

TEST(MultibodyMass, SystemTooSmallOrWithoutItsLeafIsRefused) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  PlaceTwoArms(model);
  model.CountLeafBodies();
  DMATRIX narrow(18, 23);
  DVECTOR b(18);
  narrow.Zero();
  b.Zero();
  EXPECT_EQ(ErrorCode([&] { model.BuildEquilibriumSystem(narrow, b, nullptr, 1.0); }), -2);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(b[i], 0.0);
  DMATRIX a(30, 24);
  EXPECT_EQ(ErrorCode([&] {
              const double wrench[6] = {};
              model.BuildEquilibriumSystem(a, b, wrench, 1.0);
            }),
            -2);

  // One leaf: the wrench cannot go to a second one.
  TestModel chain;
  ASSERT_EQ(chain.ReadText(ArmModelText()), 0);
  chain.CountLeafBodies();
  DMATRIX ca(42, 6 * 6);
  DVECTOR cb(42);
  ca.Zero();
  cb.Zero();
  const double wrench[6] = {};
  EXPECT_EQ(ErrorCode([&] { chain.BuildEquilibriumSystem(ca, cb, wrench, 0.5); }), -2);
  EXPECT_EQ(ErrorCode([&] { chain.BuildEquilibriumSystem(ca, cb, wrench, 0.9); }), 0);
}
