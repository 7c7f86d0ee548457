// GR_ARROW_HEAD_GL: the arrow-head cone drawn with OpenGL.
#pragma once

#include "graphics/gr_arrow_head.h"

class GR_ARROW_HEAD_GL : public GR_ARROW_HEAD {
 public:
  using GR_ARROW_HEAD::GR_ARROW_HEAD;

  // Unlit, in the head's colour (which becomes the current colour): the base
  // as one polygon facing -z, the sides as a triangle fan from the apex.
  void Draw() const override;
};
