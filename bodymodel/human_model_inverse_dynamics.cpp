// HUMAN_MODEL: the force table and the frame-by-frame joint reactions (inverse dynamics).
#include <algorithm>
#include <new>
#include <string>

#include "bodymodel/human_model.h"
#include "bodymodel/inverse_dynamics.h"
#include "core/gap_curve.h"
#include "core/multibody_model.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

// A platform sample counts as loaded above this load (the mean wrench sum).
constexpr double kLoadThreshold = 10.0;

// A derivative sample, 0 where the curve has none.
double RateAt(const double* rates, int count, int s) {
  return rates && s < count ? rates[s] : 0.0;
}

}  // namespace

bool HUMAN_MODEL::ReadForceFile(const char* path, std::string* error) {
  std::string message;
  const bool read = path && ::ReadForceFile(std::string(path), m_forceTable, message);
  if (error) *error = path ? message : std::string("no force file named");
  return read;
}

// Per sample: pose the model from the joint-coordinate curves (values and
// both rates), build the Newton-Euler system and solve A^T A x = A^T b.
// With a force table, the platform axes x, y, z are taken as P, Q, U: Q the
// horizontal direction of travel of the centre of gravity, P = (-Q_z, 0,
// Q_x), U vertical; the measured wrench goes to the first leaf body when the
// foot selector exceeds 0.5, else to the second. Samples whose platform
// load is 10 or less get zero reactions.
bool HUMAN_MODEL::ComputeInverseDynamics() {
  m_jointReactions.clear();
  MULTIBODY_MODEL& mb = *m_multibody;
  // Coordinate rates exist only with coordinate derivatives; without them
  // every sample would be solved as if at rest.
  if (!mb.IsFreeRootWithSphericalJoints() || !m_sport.coordinateDerivatives) {
    RecordError(kAnalyseFailed);
    return false;
  }
  if (!m_forceFilePath.empty()) {
    std::string message;
    if (!ReadForceFile(m_forceFilePath.c_str(), &message)) {
      m_errors.Push(0, kAnalyseFailed, message.c_str());
      return false;
    }
  }
  const bool platform = m_forceTable.rowCount > 0;
  const int samples = m_frameCount;
  std::vector<std::unique_ptr<DTRAJECTORY3D>> reactions;
  int joints = 0;
  int blocks = 0;
  try {
    EQUILIBRIUM_SYSTEM system = CreateEquilibriumSystem(mb, platform);
    int rows = 0;
    int leaves = 0;
    mb.GetSystemSizes(rows, leaves, joints, platform);
    // The platform wrench needs a first and a second leaf body.
    if (platform && leaves < 2) {
      RecordError(kAnalyseFailed);
      return false;
    }
    blocks = joints + (platform ? 2 : leaves);
    reactions.resize(2 * size_t(blocks));
    for (int k = 0; k < 2 * blocks; ++k)
      reactions[size_t(k)] = std::make_unique<DTRAJECTORY3D>(LABEL(), samples);

    const int c = m_coordinateCount;
    const auto pose = [&](int s) {
      for (int j = 0; j < c; ++j) {
        const GAP_CURVE& curve = m_coordinateCurves[j];
        MODEL_COORDINATE& q = *mb.GetCoordinateAt(j);
        q.m_value = curve.At(s);
        q.m_rate = RateAt(curve.GetVelocities(), curve.GetVelocityCount(), s);
        q.m_rate2 = RateAt(curve.GetAccelerations(), curve.GetAccelerationCount(), s);
      }
      mb.UpdateJointKinematics();
    };
    const auto store = [&](int block, const double* v, int s) {
      reactions[2 * size_t(block)]->SetPoint(v[0], v[1], v[2], s);
      reactions[2 * size_t(block) + 1]->SetPoint(v[3], v[4], v[5], s);
    };
    // A singular normal matrix (fewer independent equations than unknowns)
    // leaves nothing usable in x.
    const auto solve = [&](const double* wrench, double selector) {
      if (SolveEquilibrium(mb, system, wrench, selector)) return true;
      RecordError(kAnalyseFailed);
      return false;
    };

    if (!platform) {
      for (int s = 0; s < samples; ++s) {
        pose(s);
        if (!solve(nullptr, 0.0)) return false;
        for (int k = 0; k < blocks; ++k) store(k, &system.x[6 * k], s);
      }
      m_jointReactions = std::move(reactions);
      return true;
    }

    // Analysis samples lie one multibody frame period apart in capture time.
    const double period = mb.GetFramePeriod();
    double wrench[6];
    double load = 0.0;
    int first = -1;
    int last = -1;
    for (int s = 0; s < samples; ++s) {
      m_forceTable.GetForcePlatformSample(s, period, m_forceDelay, wrench, load);
      if (load > kLoadThreshold) {
        if (first < 0) first = s;
        last = s;
      }
    }
    ComputeFootSupport(first, last);
    if (first >= 0 && m_footFactors.empty()) {
      RecordError(kAnalyseFailed);
      return false;
    }
    const double zero[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int s = 0; s < samples; ++s) {
      m_forceTable.GetForcePlatformSample(s, period, m_forceDelay, wrench, load);
      if (!(load > kLoadThreshold)) {
        for (int k = 0; k < blocks; ++k) store(k, zero, s);
        continue;
      }
      pose(s);
      const VECTOR3 v = UnitByReciprocal(mb.ComputeCentreOfGravityVelocity());
      const VECTOR3 q = UnitByReciprocal({v.x, 0.0, v.z});
      const VECTOR3 p{-q.z, 0.0, q.x};
      // Components along P, Q and U.
      const auto platformToCapture = [&](const double* w) {
        return VECTOR3{w[0] * p.x + w[1] * q.x, w[0] * p.y + w[1] * q.y + w[2],
                       w[0] * p.z + w[1] * q.z};
      };
      const VECTOR3 force = platformToCapture(wrench);
      const VECTOR3 moment = platformToCapture(wrench + 3);
      const double measured[6] = {force.x, force.y, force.z, moment.x, moment.y, moment.z};
      // A selector given for fewer samples than the analysis has (before a
      // resampling analysis) holds its last value.
      const double selector = m_footFactors[std::min(size_t(s), m_footFactors.size() - 1)];
      if (!solve(measured, selector)) return false;
      for (int k = 0; k < joints; ++k) store(k, &system.x[6 * k], s);
      // The block that carries the measured wrench is the one the system
      // assigns to it; the other is held at zero.
      const bool firstLeaf = selector > 0.5;
      store(joints, firstLeaf ? measured : zero, s);
      store(joints + 1, firstLeaf ? zero : measured, s);
    }
    m_jointReactions = std::move(reactions);
    return true;
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  }
}
