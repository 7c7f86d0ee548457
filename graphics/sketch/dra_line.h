// DRA_LINE: a straight sketch line from the start point to the end point.
#pragma once

#include "graphics/sketch/dr_twopoint2d.h"

class DRA_LINE : public DR_TWOPOINT2D {
 public:
  DRA_LINE() = default;

  // One GL_LINES segment between the mapped points.
  void Draw() override;
  STRING GetTypeName() const override { return STRING("DRA_LINE"); }
};
