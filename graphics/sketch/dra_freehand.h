// DRA_FREEHAND: a freehand sketch stroke through every point the mouse passed.
#pragma once

#include "graphics/sketch/dr_polyline2d.h"

class DRA_FREEHAND : public DR_POLYLINE2D {
 public:
  DRA_FREEHAND() = default;

  // One GL_LINES segment between each pair of consecutive points; fewer
  // than two points draw nothing.
  void Draw() override;
  STRING GetTypeName() const override { return STRING("DRA_FREEHAND"); }
};
