// SCENE_GL: the scene that draws, compiles and saves OpenGL state in the current context.
#pragma once

#include "graphics/scene.h"

// The only scene the library makes. Mode 6 (textured, lit, smooth); a
// material "Default Property" with the default colours, listed and queued;
// a LIGHT_GL as the default light, to which the scene's cameras are bound.
// Construction needs the context current and throws CGraErrorHandle 2460
// when eight lights exist already (nothing is left behind).
class SCENE_GL : public SCENE {
 public:
  SCENE_GL();

  // The environment group in the scene's mode, when the scene draws its environment.
  void DrawEnvironment() override;
  // Depth buffer, enable, lighting, line, polygon and texture attributes.
  void PushAttributes() override;
  void PopAttributes() override;
};
