// GR_FRAME_PLANE: the translucent quad that a moving segment sweeps along a fixed direction.
#pragma once

#include "graphics/gr_frame_path2.h"

// Kind 5. Drawn only when first <= frame <= last. With A = a, B = b at the
// frame, D = B - A, s = direction x width, e = extent and k = 1 + 2e:
// C = ((s x D) x s) normalised, times |D| (the part of D square to s at the
// full length of D); the quad P0 = A - e (s + C), P1 = P0 + k C, P2 = P1 +
// k s, P3 = P0 + k s covers the parallelogram A, C, s enlarged by e of each
// edge on every side. Blended additively with the depth test on (GL_LESS).
// Nothing is drawn when D lies along s or either is zero. Magenta at half
// alpha, width 1, extent 0.1 by default.
class GR_FRAME_PLANE : public GR_FRAME_PATH2 {
 public:
  GR_FRAME_PLANE(const STRING& name, const float direction[3]);

  int Kind() const override { return kGrFramePlane; }
  void Draw(int frame) override;

  const float* GetDirection() const { return m_direction; }

 private:
  float m_direction[3] = {0.0f, 0.0f, 0.0f};
};
