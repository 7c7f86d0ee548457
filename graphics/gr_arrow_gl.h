// GR_ARROW_GL: a line from start to end with a cone head at the end.
#pragma once

#include "graphics/gr_oriented_segment.h"

// The head is 4 % of the arrow's length high with a base radius of a third of
// that. Colour and width are the segment's (yellow, 1 pixel by default).
class GR_ARROW_GL : public GR_ORIENTED_SEGMENT {
 public:
  GR_ARROW_GL(const float start[3], const float end[3]);

  // Unlit; saves and restores the lighting and current-colour state.
  void Draw() override;
};
