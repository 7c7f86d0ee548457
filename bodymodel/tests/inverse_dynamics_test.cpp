// Tests of the least-squares joint reactions of one frame.
#include "bodymodel/inverse_dynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/tests/multibody_fixture.h"

using multibody_test::TestModel;

namespace {

// A free trunk with two arms on spherical shoulders; the arms are the leaves.
std::string TwoArmText() {
  return "10.\n"
         "15\n"
         "TrunkTx 7\nTrunkTy 7\nTrunkTz 7\nTrunkE0 7\nTrunkE1 7\nTrunkE2 7\nTrunkE3 7\n"
         "LArmR0J 7\nLArmR1J 7\nLArmR2J 7\nLArmR3J 7\n"
         "RArmR0J 7\nRArmR1J 7\nRArmR2J 7\nRArmR3J 7\n"
         "6\n"
         "PelvisP 0 1000 0\nNeckP 0 1500 0\n"
         "LShoulderP 200 1450 0\nLHandP 250 900 100\n"
         "RShoulderP -200 1450 0\nRHandP -250 900 100\n"
         "0 0\n"
         "3\n"
         "TrunkB PelvisP NeckP LShoulderP\n  0 0\n"
         "LArmB LShoulderP LHandP NeckP\n  0 0\n"
         "RArmB RShoulderP RHandP NeckP\n  0 0\n"
         "3\n"
         "TrunkJ 2\n  Ground TrunkB\n  TrunkTx TrunkTy TrunkTz TrunkE0 TrunkE1 TrunkE2 TrunkE3\n"
         "LArmJ 4\n  TrunkB LArmB\n  LArmR0J LArmR1J LArmR2J LArmR3J\n"
         "RArmJ 4\n  TrunkB RArmB\n  RArmR0J RArmR1J RArmR2J RArmR3J\n"
         "0\n";
}

void Place(MULTIBODY_MODEL& model) {
  const double masses[] = {6.0, 2.0, 2.0};
  const VECTOR3 cogs[] = {{0, 1250, -20}, {225, 1175, 50}, {-310, 1175, 50}};
  for (int b = 0; b < 3; ++b) {
    model.GetBodyAt(b)->m_mass = masses[b];
    model.GetBodyAt(b)->m_cogEntity.SetPosition(cogs[b]);
  }
}

}  // namespace

TEST(InverseDynamics, MeasuredWrenchGivesTheLeastSquaresReactions) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  Place(model);
  EQUILIBRIUM_SYSTEM system = CreateEquilibriumSystem(model, true);
  // Three bodies and the two wrench blocks; two shoulder blocks and two wrench blocks.
  ASSERT_EQ(system.a.GetRows(), 30);
  ASSERT_EQ(system.a.GetCols(), 24);
  ASSERT_EQ(system.x.GetSize(), 24);

  const double wrench[6] = {10, 200, -30, 1, -2, 0.5};
  ASSERT_TRUE(SolveEquilibrium(model, system, wrench, 1.0));
  // x satisfies the normal equations: A^T (A x - b) = 0, computed here directly.
  const DMATRIX& a = system.a;
  double scale = 0.0;
  for (int i = 0; i < a.GetRows(); ++i) scale = std::fmax(scale, std::fabs(system.b[i]));
  for (int j = 0; j < a.GetCols(); ++j) {
    double gradient = 0.0;
    for (int i = 0; i < a.GetRows(); ++i) {
      double residual = -system.b[i];
      for (int k = 0; k < a.GetCols(); ++k) residual += a(i, k) * system.x[k];
      gradient += a(i, j) * residual;
    }
    EXPECT_NEAR(gradient, 0.0, 1e-9 * scale) << "unknown " << j;
  }
}

TEST(InverseDynamics, TooFewEquationsIsAFailedSolve) {
  // Without a measured wrench the two arms bring 24 unknowns to 18 equations:
  // A^T A is singular and the solve says so.
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  Place(model);
  EQUILIBRIUM_SYSTEM system = CreateEquilibriumSystem(model, false);
  ASSERT_EQ(system.a.GetRows(), 18);
  ASSERT_EQ(system.a.GetCols(), 24);
  EXPECT_FALSE(SolveEquilibrium(model, system, nullptr, 1.0));
}
