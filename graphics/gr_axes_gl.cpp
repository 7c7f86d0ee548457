// GR_AXES_GL: the axes triad drawn with OpenGL, an arrow head on each axis.
#include "graphics/gr_axes_gl.h"

#include <GL/gl.h>

// Draws the three axis lines in one batch, then reuses the single owned head for each axis, so its
// colour and placement are set anew before each of its draws. Lighting is switched off only after
// the attribute pushes, so that the pops bring the caller's state back.
GR_AXES_GL::GR_AXES_GL(float length, std::unique_ptr<GR_ARROW_HEAD> head)
    : GR_AXES(length), m_head(std::move(head)) {}

void GR_AXES_GL::Draw() const {
  if (m_onTop == 1) glDisable(GL_DEPTH_TEST);
  glPushAttrib(GL_LIGHTING_BIT);
  glPushAttrib(GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glLineWidth(m_lineWidth);
  glBegin(GL_LINES);
  glColor4fv(m_colors[0]);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(m_length, 0.0f, 0.0f);
  glColor4fv(m_colors[1]);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, m_length, 0.0f);
  glColor4fv(m_colors[2]);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, m_length);
  glEnd();
  if (m_head) {
    m_head->SetColor(m_colors[2]);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, m_length);
    m_head->Draw();
    glPopMatrix();

    m_head->SetColor(m_colors[0]);
    glPushMatrix();
    glTranslatef(m_length, 0.0f, 0.0f);
    // The head points along +z; this turn takes +z to +x. Coming after the translate in code, it
    // acts on the vertices first, so the tip offset stays along x.
    glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
    m_head->Draw();
    glPopMatrix();

    m_head->SetColor(m_colors[1]);
    glPushMatrix();
    glTranslatef(0.0f, m_length, 0.0f);
    // A quarter turn about -x takes +z to +y.
    glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
    m_head->Draw();
    glPopMatrix();
  }
  glPopAttrib();
  glPopAttrib();
  if (m_onTop == 1) glEnable(GL_DEPTH_TEST);
}
