// DR_SCENE2D_GL: the sketch scene drawn with OpenGL as a flat overlay in normalised device coordinates.
#include "graphics/sketch/dr_scene2d_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "graphics/sketch/dr_entity2d.h"

void DR_SCENE2D_GL::Draw() {
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(-1.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (int i = 0; i < m_entities.GetSize(); ++i) m_entities[i]->Draw();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}
