// GR_FRAME_TRACE: the path of a point up to the shown frame.
#pragma once

#include "graphics/gr_frame_path.h"

// Kind 2. At frame f, one line strip through points first..min(f, last).
// Yellow, width 1 by default.
class GR_FRAME_TRACE : public GR_FRAME_PATH {
 public:
  explicit GR_FRAME_TRACE(const STRING& name);

  int Kind() const override { return kGrFrameTrace; }
  void Draw(int frame) override;
};
