// GR_BOX_OUTLINE_GL: the box outline drawn with OpenGL lines.
#pragma once

#include "graphics/gr_box_outline.h"

class GR_BOX_OUTLINE_GL : public GR_BOX_OUTLINE {
 public:
  using GR_BOX_OUTLINE::GR_BOX_OUTLINE;
  // Deletes the display list when OpenGL still knows it (needs the context
  // current when a list was compiled).
  ~GR_BOX_OUTLINE_GL() override;

  // Unlit; saves and restores the lighting and current-colour state: a line
  // strip through c0, c3, c5, c1, c0, c2, c4, c1 and the lines c3-c6, c6-c7,
  // c7-c5, c4-c7, c6-c2.
  void Draw() const override;
  // Records an empty display list, replacing one compiled before.
  void Compile() override;

  unsigned int GetList() const { return m_list; }

 private:
  unsigned int m_list = 0;
};
