// GR_AXES_GL: the axes triad drawn with OpenGL, an arrow head on each axis.
#pragma once

#include <memory>

#include "graphics/gr_arrow_head.h"
#include "graphics/gr_axes.h"

// Owns its head (may be null: the axes are then drawn without heads).
class GR_AXES_GL : public GR_AXES {
 public:
  GR_AXES_GL(float length, std::unique_ptr<GR_ARROW_HEAD> head);

  // Unlit; saves and restores the lighting and current-colour state. With
  // "on top" the depth test is off while drawing and on afterwards.
  void Draw() const override;

  GR_ARROW_HEAD* GetHead() const { return m_head.get(); }

 private:
  std::unique_ptr<GR_ARROW_HEAD> m_head;
};
