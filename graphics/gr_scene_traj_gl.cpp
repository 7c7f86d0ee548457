// GR_SCENE_TRAJ_GL: the overlay container that draws with OpenGL.
#include "graphics/gr_scene_traj_gl.h"

#include <GL/gl.h>

// Brackets overlay drawing with one attribute push and its matching pop, so each Begin needs
// exactly one End to keep the stack balanced.
void GR_SCENE_TRAJ_GL::Begin() {
  glPushAttrib(GL_POINT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT |
               GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
}

void GR_SCENE_TRAJ_GL::End() { glPopAttrib(); }
