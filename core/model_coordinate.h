// MODEL_COORDINATE: one degree of freedom of the multibody model.
#pragma once

#include "core/label.h"

// A plain record held by the model in an array, in definition order; joints
// read and write it through non-owning pointers. m_value is an angle in
// radians (angle and Euler-parameter coordinates, the latter unitless) or a
// length in the model's unit (displacements and translations, mm for the
// built-in models); m_rate and m_rate2 are its first and second time
// derivatives (per second, per second squared). m_cutoff is the low-pass
// cut-off in Hz given by the definition, m_period the model's frame period in
// seconds when the definition was read. m_missing is nonzero when the value of
// the current frame rests on a marker that was not seen.
struct MODEL_COORDINATE {
  LABEL m_name;
  double m_value = 0.0;
  double m_rate = 0.0;
  double m_rate2 = 0.0;
  double m_cutoff = 0.0;
  double m_period = 0.0;
  unsigned char m_missing = 0;
};
