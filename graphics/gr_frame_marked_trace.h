// GR_FRAME_MARKED_TRACE: the path of a point up to the shown frame with a red dot at its end.
#pragma once

#include "graphics/gr_frame_path.h"

// Kind 4. At frame f, with e = min(f, last): the line strip through points
// first..e, then a red point of 2.5 pixels at point e (drawn even when e is
// below first). Yellow, width 1 by default.
class GR_FRAME_MARKED_TRACE : public GR_FRAME_PATH {
 public:
  explicit GR_FRAME_MARKED_TRACE(const STRING& name);

  int Kind() const override { return kGrFrameMarkedTrace; }
  void Draw(int frame) override;
};
