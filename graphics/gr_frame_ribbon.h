// GR_FRAME_RIBBON: the translucent band swept by two moving points up to the shown frame.
#pragma once

#include "graphics/gr_frame_path2.h"

// Kind 1. At frame f, one quad a[i], b[i], b[i+1], a[i+1] for each i from
// first to min(f, last) - 1, blended additively (source alpha, one). Red at
// half alpha, width 1 by default.
class GR_FRAME_RIBBON : public GR_FRAME_PATH2 {
 public:
  explicit GR_FRAME_RIBBON(const STRING& name);

  int Kind() const override { return kGrFrameRibbon; }
  void Draw(int frame) override;
};
