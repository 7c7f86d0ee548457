// Least-squares joint reactions of one frame from the model's equilibrium system.
#include "bodymodel/inverse_dynamics.h"

#include "core/multibody_model.h"

EQUILIBRIUM_SYSTEM CreateEquilibriumSystem(MULTIBODY_MODEL& model, bool externalWrench) {
  model.CountLeafBodies();
  int rows = 0, leaves = 0, joints = 0;
  model.GetSystemSizes(rows, leaves, joints, externalWrench);
  // The external form fills two wrench blocks whatever the leaf count.
  const int blocks = joints + (externalWrench ? 2 : leaves);
  return EQUILIBRIUM_SYSTEM(rows, 6 * blocks);
}

// x = (A^T A)^-1 A^T b: NormalMatrix (DSYRK), TransposeTimes (DGEMV),
// SolveSymmetric (DPOSV).
bool SolveEquilibrium(MULTIBODY_MODEL& model, EQUILIBRIUM_SYSTEM& system,
                      const double* externalWrench, double selector) {
  system.a.Zero();
  system.b.Zero();
  model.BuildEquilibriumSystem(system.a, system.b, externalWrench, selector);
  system.a.NormalMatrix(system.normal);
  system.a.TransposeTimes(system.b, system.x);
  return system.normal.SolveSymmetric(system.x) == 0;
}
