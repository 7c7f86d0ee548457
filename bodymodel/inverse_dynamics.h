// EQUILIBRIUM_SYSTEM: the least-squares solve of one frame's joint reactions.
#pragma once

#include "core/dmatrix.h"
#include "core/dvector.h"

class MULTIBODY_MODEL;

// The work objects of the Newton-Euler equilibrium of a model
// (MULTIBODY_MODEL::BuildEquilibriumSystem), sized once per model and reused
// frame by frame. Unknowns: six per joint with a parent (force x y z in N,
// moment x y z in N m), then six per leaf body, or, with an external wrench,
// six for each of the two wrench blocks. x holds the last solution in that
// order.
struct EQUILIBRIUM_SYSTEM {
  EQUILIBRIUM_SYSTEM(int rows, int unknowns)
      : a(rows, unknowns), b(rows), x(unknowns), normal(unknowns, unknowns) {}

  DMATRIX a;
  DVECTOR b;
  DVECTOR x;
  DMATRIX normal;
};

// Refreshes the model's leaf bodies and sizes the system for it: rows as
// MULTIBODY_MODEL::GetSystemSizes gives them, 6 (J + 2) unknowns with an
// external wrench and 6 (J + L) without (J joints with a parent, L leaves).
EQUILIBRIUM_SYSTEM CreateEquilibriumSystem(MULTIBODY_MODEL& model, bool externalWrench);

// One frame on the model as posed: zeroes a and b, builds the equilibrium
// (externalWrench: 6 values or null; selector as BuildEquilibriumSystem
// takes it) and solves the normal equations A^T A x = A^T b by Cholesky.
// False when A^T A is not positive definite (fewer independent equations
// than unknowns): x then holds nothing usable. Raises what
// BuildEquilibriumSystem raises (-2 for a system of the wrong size).
bool SolveEquilibrium(MULTIBODY_MODEL& model, EQUILIBRIUM_SYSTEM& system,
                      const double* externalWrench, double selector);
