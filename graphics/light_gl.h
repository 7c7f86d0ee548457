// LIGHT_GL: the light that sets OpenGL light state in the current context.
#pragma once

#include "graphics/light_source.h"

// Construction and destruction need the OpenGL context current. A scene
// makes one as its default light; its cameras apply it at the start of each
// projection with the modelview matrix reset, so it keeps its place
// relative to the viewer.
class LIGHT_GL : public LIGHT_SOURCE {
 public:
  // Colours: diffuse and specular (1, 1, 1, 1), ambient (0.6, 0.6, 0.6, 1).
  // Sends the colours and the position; the spot direction only for a
  // positional light (w not 0); the attenuations and spot exponent only with
  // the attenuation flag 1; the cutoff only when it is not 180. Throws
  // CGraErrorHandle 2460 when eight lights exist already.
  explicit LIGHT_GL(const LIGHT_PARAMETERS& parameters = LIGHT_PARAMETERS());

  void PickNodes() override {}
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}
  // Nothing while the light is disabled. Else enables the OpenGL light,
  // sends its three colours and, when the marker is shown, draws the marker
  // at the light's transform (inside the parent transform when there is one).
  void Apply() override;

  void Enable() override;
  void Disable() override;
  void SendDiffuse() override;
  void SendAmbient() override;
  void SendSpecular() override;

 protected:
  // Disables the OpenGL light.
  ~LIGHT_GL() override;
};
