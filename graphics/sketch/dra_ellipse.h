// DRA_ELLIPSE: the sketch ellipse inscribed in the box of the start and end points.
#pragma once

#include "graphics/sketch/dr_twopoint2d.h"

class DRA_ELLIPSE : public DR_TWOPOINT2D {
 public:
  DRA_ELLIPSE() = default;

  // A line strip through ((cos t + 1) (X1 - X0) / 2, (sin t + 1) (Y1 - Y0) /
  // 2) about the mapped start (X0, Y0), for t = 0, 0.1, 0.2, ... (float
  // steps) up to 9.4245: one and a half turns, so the outline closes.
  void Draw() override;
  STRING GetTypeName() const override { return STRING("DRA_ELLIPSE"); }
};
