// DRA_RECTANGLE: a sketch rectangle outline with the start and end points as opposite corners.
#pragma once

#include "graphics/sketch/dr_twopoint2d.h"

class DRA_RECTANGLE : public DR_TWOPOINT2D {
 public:
  DRA_RECTANGLE() = default;

  // Polygon mode GL_LINE on both faces (left set: the scene's attribute pop
  // restores it), then one quad (left, top), (left, bottom), (right,
  // bottom), (right, top), whichever way the corners were dragged.
  void Draw() override;
  STRING GetTypeName() const override { return STRING("DRA_RECTANGLE"); }
};
