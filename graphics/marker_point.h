// MARKER_POINT: one selectable point of the trace-point mode, drawn and picked without a scene node.
#pragma once

// World coordinates. selected 1 draws the point in the selection colour; any
// other value draws it in the other colour. Owned by the caller; marker lists
// (PTR_ARRAY<MARKER_POINT>) never own their points.
struct MARKER_POINT {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  unsigned char selected = 0;
};
