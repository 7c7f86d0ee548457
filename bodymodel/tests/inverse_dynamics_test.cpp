// Tests of the least-squares joint reactions of one frame.
#include "bodymodel/inverse_dynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/tests/multibody_fixture.h"

using multibody_test::PlaceTwoArms;
using multibody_test::TestModel;
using multibody_test::TwoArmText;

TEST(InverseDynamics, MeasuredWrenchGivesTheLeastSquaresReactions) {
  TestModel model;
  ASSERT_EQ(model.ReadText(TwoArmText()), 0);
  PlaceTwoArms(model, -310);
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
  PlaceTwoArms(model, -310);
  EQUILIBRIUM_SYSTEM system = CreateEquilibriumSystem(model, false);
  ASSERT_EQ(system.a.GetRows(), 18);
  ASSERT_EQ(system.a.GetCols(), 24);
  EXPECT_FALSE(SolveEquilibrium(model, system, nullptr, 1.0));
}
