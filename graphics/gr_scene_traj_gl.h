// GR_SCENE_TRAJ_GL: the overlay container that draws with OpenGL.
#pragma once

#include "graphics/gr_scene_traj.h"

// The only container the library makes.
class GR_SCENE_TRAJ_GL : public GR_SCENE_TRAJ {
 public:
  explicit GR_SCENE_TRAJ_GL(const STRING& name = STRING()) : GR_SCENE_TRAJ(name) {}

  // Pushes the point, line, polygon, lighting, depth-buffer, enable,
  // colour-buffer and texture attributes, then switches lighting, face
  // culling, the depth test and 2D texturing off.
  void Begin() override;
  // Pops what Begin pushed.
  void End() override;
};
