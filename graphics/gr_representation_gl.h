// GR_REPRESENTATION_GL: the representation that sets OpenGL state and draws OpenGL gizmos.
#pragma once

#include "graphics/gr_representation.h"

class GR_REPRESENTATION_GL : public GR_REPRESENTATION {
 public:
  explicit GR_REPRESENTATION_GL(int mode);
  GR_REPRESENTATION_GL(const GR_BOX& box, int mode);

  // Mode 8 returns at once. Otherwise one pending OpenGL error is fetched and
  // written as "OpenGL Error: %s\n" to the standard error stream; mode 0 then
  // stops; the other modes set their state on both faces:
  //   1 points: texture off, lighting on, flat, point size 2, GL_POINT
  //   3 wireframe: texture off, lighting off, flat, GL_LINE
  //   4 flat: texture off, lighting on, GL_FILL, flat
  //   5 smooth: texture off, lighting on, smooth, GL_FILL
  //   6 textured: texture on, lighting on, smooth, GL_FILL
  void ApplyMode() override;
  // A GR_BOX_OUTLINE_GL on the box.
  void CreateBoxGizmo() override;
  // A GR_AXES_GL as long as the box's longest edge L, line width 2, with an
  // arrow head of height L / 60 and radius L / 120.
  void CreateAxesGizmo() override;

  int GetFace() const { return m_face; }

 private:
  int m_face;
};
