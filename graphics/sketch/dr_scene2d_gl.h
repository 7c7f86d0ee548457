// DR_SCENE2D_GL: the sketch scene drawn with OpenGL as a flat overlay in normalised device coordinates.
#pragma once

#include "graphics/sketch/dr_scene2d.h"

// The only sketch scene the library makes.
class DR_SCENE2D_GL : public DR_SCENE2D {
 public:
  DR_SCENE2D_GL() = default;

  // Saves the enable, line and polygon attributes; texturing, depth test and
  // lighting off; identity modelview and an orthographic -1..1 projection;
  // the entities; then restores the matrices and the attributes.
  void Draw() override;
};
