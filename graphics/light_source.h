// LIGHT_SOURCE: a light with the OpenGL source parameters (position, spot, attenuation).
#pragma once

#include "graphics/light.h"

// The parameters a light sends once, when it is built. The position is in
// the coordinates of the modelview matrix current at that moment and is not
// sent again. w = 0 makes a directional light (the default shines from +Z).
struct LIGHT_PARAMETERS {
  float position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  float spotDirection[3] = {0.0f, 0.0f, -1.0f};
  float spotCutoff = 180.0f;  // degrees; 180 is no spot
  float constantAttenuation = 2.0f;
  float linearAttenuation = 1.0f;
  float quadraticAttenuation = 0.5f;
  float spotExponent = 2.0f;
  // 1: the attenuations and the spot exponent are sent; else OpenGL's defaults stay.
  int attenuationFlag = 0;
};

class LIGHT_SOURCE : public LIGHT {
 public:
  const LIGHT_PARAMETERS& GetParameters() const { return m_parameters; }

 protected:
  explicit LIGHT_SOURCE(const LIGHT_PARAMETERS& parameters) : m_parameters(parameters) {}
  ~LIGHT_SOURCE() override = default;

  LIGHT_PARAMETERS m_parameters;
};
