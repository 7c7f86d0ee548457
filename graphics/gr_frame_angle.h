// GR_FRAME_ANGLE: the translucent sector between two arms at a vertex, with an arrow along each arm.
#pragma once

#include "graphics/gr_frame_path3.h"

// Kind 3. Lists: vertex o, arm end p, arm end q. At the index f = min(frame,
// last) (the first index is not consulted), with u = p - o, v = q - o and
// theta = acos(u.v / (|u| |v|)): a triangle fan o, p, w_1..w_n where w_k
// lies on the circle of radius |u| about o in the plane of u and v, k theta
// / n from u towards v (w_n on the direction of v); n = 3 below 45 degrees,
// 5 below 90, else 10. Blended additively with the depth test on. Then two
// yellow arrows (the arrow primitive's defaults) from o to p and from o to q.
// An arm of no length draws nothing; arms in opposite directions turn
// through a half circle about an axis square to u. Magenta at half alpha,
// width 1 by default.
class GR_FRAME_ANGLE : public GR_FRAME_PATH3 {
 public:
  explicit GR_FRAME_ANGLE(const STRING& name);

  int Kind() const override { return kGrFrameAngle; }
  void Draw(int frame) override;

  // The number of arc points for an angle theta in radians.
  static int ArcPointCount(double theta);
};
