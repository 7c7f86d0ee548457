// DTRAJECTORY3D.
#include "core/dtrajectory3d.h"

#include "core/dcurve_templ.h"

// Holds a trajectory as three separate curves, one per coordinate. Both constructors create the
// curves at once, so Append can dereference them without a check; its vector and array forms pass
// through the three-number form, which hands one value to each curve.
DTRAJECTORY3D::DTRAJECTORY3D() { CreateCurves(); }

DTRAJECTORY3D::DTRAJECTORY3D(const LABEL& name, int frames) : TRAJECTORY3D(name) {
  CreateCurves(frames);
}

DTRAJECTORY3D::~DTRAJECTORY3D() = default;

// Assignment replaces the curves already held, so a later call would drop the points appended
// before it.
void DTRAJECTORY3D::CreateCurves() {
  m_x = std::make_unique<DCURVE_TEMPL>();
  m_y = std::make_unique<DCURVE_TEMPL>();
  m_z = std::make_unique<DCURVE_TEMPL>();
}

void DTRAJECTORY3D::CreateCurves(int frames) {
  const LABEL unnamed;
  m_x = std::make_unique<DCURVE_TEMPL>(unnamed, frames);
  m_y = std::make_unique<DCURVE_TEMPL>(unnamed, frames);
  m_z = std::make_unique<DCURVE_TEMPL>(unnamed, frames);
}

// The curves are DCURVE_TEMPL by construction.
void DTRAJECTORY3D::Append(double x, double y, double z) {
  static_cast<DCURVE_TEMPL&>(*m_x).Append(x);
  static_cast<DCURVE_TEMPL&>(*m_y).Append(y);
  static_cast<DCURVE_TEMPL&>(*m_z).Append(z);
}

void DTRAJECTORY3D::Append(const VECTOR3& p) { Append(p.x, p.y, p.z); }

// The 3 is not enforced, since the parameter is a plain pointer: the caller must supply at least
// three readable doubles.
void DTRAJECTORY3D::Append(const double xyz[3]) { Append(xyz[0], xyz[1], xyz[2]); }
