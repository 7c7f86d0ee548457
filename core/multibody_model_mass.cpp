// MULTIBODY_MODEL: centre of gravity, energies and the Newton-Euler equilibrium system.
#include "core/dmatrix.h"
#include "core/dvector.h"
#include "core/entity_math.h"
#include "core/local_frame.h"
#include "core/multibody_model.h"

using namespace orvex::detail;

namespace {

// Standard gravity, m/s^2.
constexpr double kGravity = 9.81;
// Added to the first body's mass in its force equations.
constexpr double kFirstBodyExtraMass = 31.76;

// sum(m_b q_b) / sum(m_b), q_b read by get; the undivided sum when the
// masses add up to 0 or less.
template <class Get>
VECTOR3 MassWeightedMean(const BODY_SEGMENT* bodies, int count, Get get) {
  VECTOR3 sum;
  double mass = 0.0;
  for (int i = 0; i < count; ++i) {
    VECTOR3 q;
    get(bodies[i], q);
    sum = sum + bodies[i].m_mass * q;
    mass += bodies[i].m_mass;
  }
  return mass > 0.0 ? (1.0 / mass) * sum : sum;
}

}  // namespace

VECTOR3 MULTIBODY_MODEL::ComputeCentreOfGravity() const {
  return MassWeightedMean(m_bodies.get(), m_bodyCount,
                          [](const BODY_SEGMENT& b, VECTOR3& q) { b.GetCOGPosition(q); });
}

VECTOR3 MULTIBODY_MODEL::ComputeCentreOfGravityVelocity() const {
  return MassWeightedMean(m_bodies.get(), m_bodyCount,
                          [](const BODY_SEGMENT& b, VECTOR3& q) { b.GetCOGVelocity(q); });
}

VECTOR3 MULTIBODY_MODEL::ComputeCentreOfGravityAcceleration() const {
  return MassWeightedMean(m_bodies.get(), m_bodyCount,
                          [](const BODY_SEGMENT& b, VECTOR3& q) { b.GetCOGAcceleration(q); });
}

// E_p = sum(m_b C_b.y 0.00981): kg, mm -> J.
double MULTIBODY_MODEL::ComputePotentialEnergy() const {
  double energy = 0.0;
  for (int i = 0; i < m_bodyCount; ++i) {
    VECTOR3 c;
    m_bodies[i].GetCOGPosition(c);
    energy += m_bodies[i].m_mass * c.y * 0.00981;
  }
  return energy;
}

// E_k = sum(0.5 m_b (0.001 |V_b|)^2): kg, mm/s -> J.
double MULTIBODY_MODEL::ComputeKineticEnergy() const {
  double energy = 0.0;
  for (int i = 0; i < m_bodyCount; ++i) {
    VECTOR3 v;
    m_bodies[i].GetCOGVelocity(v);
    const double speed = 0.001 * Norm(v);
    energy += 0.5 * m_bodies[i].m_mass * speed * speed;
  }
  return energy;
}

bool MULTIBODY_MODEL::IsFreeRootWithSphericalJoints() const {
  if (m_bodyCount < 1 || m_joints.empty()) return false;
  const JOINT& first = *m_joints.front();
  if (first.m_parent || first.GetType() != 2) return false;
  for (size_t j = 1; j < m_joints.size(); ++j)
    if (m_joints[j]->GetType() != 4) return false;
  return true;
}

void MULTIBODY_MODEL::CountLeafBodies() {
  m_leafBodies.clear();
  for (int i = 0; i < m_bodyCount; ++i) {
    bool parent = false;
    for (const std::unique_ptr<JOINT>& joint : m_joints)
      if (joint->m_parent == &m_bodies[i]) parent = true;
    if (!parent) m_leafBodies.push_back(&m_bodies[i]);
  }
}

BODY_SEGMENT* MULTIBODY_MODEL::GetLeafBodyAt(int q) const {
  return q < 0 || q >= int(m_leafBodies.size()) ? nullptr : m_leafBodies[size_t(q)];
}

void MULTIBODY_MODEL::GetSystemSizes(int& rows, int& leafCount, int& jointsWithParent,
                                     bool external) {
  rows = external ? 6 * (m_bodyCount + 2) : GetExtraCoordinateCount() + 6 * m_bodyCount;
  leafCount = int(m_leafBodies.size());
  m_jointsWithParentCount = 0;
  for (const std::unique_ptr<JOINT>& joint : m_joints)
    if (joint->m_parent) ++m_jointsWithParentCount;
  jointsWithParent = m_jointsWithParentCount;
}

// Per body i (mass m, the first body m + 31.76 kg; a its centre-of-gravity
// acceleration, mm/s^2; T its inertial torque, kg mm^2/s^2):
//   b[6i..6i+2] = m (0.001 a + (0, 9.81, 0)),  b[6i+3..6i+5] = -1e-6 T;
// per joint k with a parent P and child C: +1 (identity) in C's rows and -1
// in P's rows of block k, and the moment arms of the joint centre about each
// body's centre of gravity.
void MULTIBODY_MODEL::BuildEquilibriumSystem(DMATRIX& a, DVECTOR& b, const double* externalWrench,
                                             double selector) {
  auto index = [this](const BODY_SEGMENT* body) { return int(body - m_bodies.get()); };
  const int n = m_bodyCount;
  int jointsWithParent = 0;
  for (const std::unique_ptr<JOINT>& joint : m_joints)
    if (joint->m_parent) ++jointsWithParent;
  const int leaves = int(m_leafBodies.size());
  const int rows = externalWrench ? 6 * (n + 2) : 6 * n;
  const int cols = 6 * (jointsWithParent + (externalWrench ? 2 : leaves));
  if (a.GetRows() < rows || a.GetCols() < cols || b.GetSize() < rows) RaiseModelError(-2);
  const bool toFirst = selector > 0.5;
  if (externalWrench && leaves < (toFirst ? 1 : 2)) RaiseModelError(-2);
  for (const std::unique_ptr<JOINT>& joint : m_joints)
    if (joint->m_parent && !joint->m_child->GetFrame()) RaiseModelError(-2);
  m_jointsWithParentCount = jointsWithParent;

  for (int i = 0; i < n; ++i) {
    const BODY_SEGMENT& body = m_bodies[i];
    const double mass = i == 0 ? body.m_mass + kFirstBodyExtraMass : body.m_mass;
    VECTOR3 acc, torque;
    body.GetCOGAcceleration(acc);
    body.ComputeInertialTorque(torque);
    b[6 * i] = mass * acc.x * 0.001;
    b[6 * i + 1] = mass * (acc.y * 0.001 + kGravity);
    b[6 * i + 2] = mass * acc.z * 0.001;
    b[6 * i + 3] = -1e-6 * torque.x;
    b[6 * i + 4] = -1e-6 * torque.y;
    b[6 * i + 5] = -1e-6 * torque.z;
  }

  int k = 0;
  for (const std::unique_ptr<JOINT>& joint : m_joints) {
    if (!joint->m_parent) continue;
    const BODY_SEGMENT& parent = *joint->m_parent;
    const BODY_SEGMENT& child = *joint->m_child;
    AddJointMomentArms(child, child, 0.001, k, a);
    AddJointMomentArms(parent, child, -0.001, k, a);
    for (int r = 0; r < 6; ++r) {
      a(6 * index(&child) + r, 6 * k + r) = 1.0;
      a(6 * index(&parent) + r, 6 * k + r) = -1.0;
    }
    ++k;
  }

  const int j = jointsWithParent;
  if (!externalWrench) {
    for (int q = 0; q < leaves; ++q)
      for (int r = 0; r < 6; ++r) a(6 * index(m_leafBodies[size_t(q)]) + r, 6 * (j + q) + r) = 1.0;
    Reserved11(a, b);
    return;
  }
  const int e = toFirst ? 0 : 1, f = toFirst ? 1 : 0;
  const int target = index(m_leafBodies[size_t(e)]);
  for (int r = 0; r < 6; ++r) {
    a(6 * n + r, 6 * j + r) = 1.0;
    a(6 * (n + 1) + r, 6 * (j + 1) + r) = 1.0;
    b[6 * (n + e) + r] = externalWrench[r];
    b[6 * (n + f) + r] = 0.0;
    a(6 * target + r, 6 * (j + e) + r) = 1.0;
  }
}

// s [d]x into rows 6B+3..6B+5, columns 6k..6k+2, d = O_C - G_B, so that a
// force F at O_C adds s (d x F); the diagonal is not written.
void MULTIBODY_MODEL::AddJointMomentArms(const BODY_SEGMENT& body, const BODY_SEGMENT& child,
                                         double factor, int block, DMATRIX& a) const {
  if (!child.GetFrame()) RaiseModelError(-2);
  VECTOR3 g;
  body.GetCOGPosition(g);
  const VECTOR3 d = *child.GetFrame()->GetOrigin() - g;
  const int row = 6 * int(&body - m_bodies.get()) + 3, col = 6 * block;
  a(row, col + 1) = -factor * d.z;
  a(row, col + 2) = factor * d.y;
  a(row + 1, col) = factor * d.z;
  a(row + 1, col + 2) = -factor * d.x;
  a(row + 2, col) = -factor * d.y;
  a(row + 2, col + 1) = factor * d.x;
}
