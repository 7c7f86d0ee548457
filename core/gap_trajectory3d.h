// GAP_TRAJECTORY3D: a trajectory with one missing flag per frame and gap filling.
#pragma once

#include <memory>

#include "core/dtrajectory3d.h"

// The usual sequence: fill the frames, FlagMissingFrames, FillGaps, Filter.
// The flag array is made on the first flag (sized to the frame count); a
// frame at or beyond it reads as present.
class GAP_TRAJECTORY3D : public DTRAJECTORY3D {
 public:
  GAP_TRAJECTORY3D(const LABEL& name, int frames);
  ~GAP_TRAJECTORY3D() override;

  bool IsMissing(int frame) const {
    return frame >= 0 && frame < m_flagCount && m_flags[frame] != 0;
  }
  // frame outside 0..frames-1: 8002.
  void SetMissing(bool flag, int frame);
  // One flag per frame: the old flags, then clear ones.
  void ResizeFlags();
  int GetFlagCount() const { return m_flagCount; }

  // Flags every frame with a coordinate of 1e10 or more or not finite;
  // never clears a flag.
  void FlagMissingFrames();
  // Rebuilds every frame from the frames that are not missing: a cubic
  // spline over the frame number with zero slope at both ends (linear =
  // false), or straight segments (linear = true); missing leading and
  // trailing frames take the nearest present frame's point. Present frames
  // keep their values. Nothing happens when no frame was ever
  // flagged, nor when every frame is missing. The flags stay.
  void FillGaps(bool linear);

 private:
  int m_flagCount = 0;
  std::unique_ptr<unsigned char[]> m_flags;
};
