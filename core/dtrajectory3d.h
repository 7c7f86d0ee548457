// DTRAJECTORY3D: the concrete trajectory, made of DCURVE_TEMPL curves.
#pragma once

#include "core/trajectory3d.h"

// Frames can be appended (x, y, z each grow by 1024 samples at a time).
class DTRAJECTORY3D : public TRAJECTORY3D {
 public:
  DTRAJECTORY3D();
  // frames samples per axis (0.0), unnamed curves.
  DTRAJECTORY3D(const LABEL& name, int frames);
  ~DTRAJECTORY3D() override;

  virtual void Append(const VECTOR3& p);
  virtual void Append(double x, double y, double z);
  virtual void Append(const double xyz[3]);

 protected:
  void CreateCurves();
  void CreateCurves(int frames);
};
