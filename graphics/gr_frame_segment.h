// GR_FRAME_SEGMENT: the overlay line from a to b at the shown frame, lengthened, with an arrow head.
#pragma once

#include <memory>

#include "graphics/gr_arrow_head_gl.h"
#include "graphics/gr_frame_path2.h"

// Kind 0. Drawn only when first <= frame <= last: the line from a - D/5 to
// e = b + D/5 (D = b - a at that frame) and, at e, an arrow head L/15 high
// (L = |D|) with a base radius of a quarter of that, pointing along D, in
// the drawable's colour. A segment made without a head draws the line
// alone. A segment of no length draws nothing. Green, width 1 by default.
class GR_FRAME_SEGMENT : public GR_FRAME_PATH2 {
 public:
  explicit GR_FRAME_SEGMENT(const STRING& name, bool withHead = true);

  int Kind() const override { return kGrFrameSegment; }
  void Draw(int frame) override;

  const GR_ARROW_HEAD& GetHead() const { return *m_head; }
  bool HasHead() const { return m_withHead; }

 private:
  std::unique_ptr<GR_ARROW_HEAD_GL> m_head;
  bool m_withHead;
};
