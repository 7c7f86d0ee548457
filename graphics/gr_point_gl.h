// GR_POINT_GL: the marker point drawn as one OpenGL point.
#pragma once

#include "graphics/gr_point.h"

class GR_POINT_GL : public GR_POINT {
 public:
  // glPointSize with the size, then one GL_POINTS vertex at the position.
  void Draw() const override;
};
