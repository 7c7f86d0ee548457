// GR_POLYGON_GL: the polygon drawn with OpenGL immediate-mode calls.
#include "graphics/gr_polygon_gl.h"

#include <GL/gl.h>

// Sends a face's corners to OpenGL one by one, reading positions and normals through the stored
// pointers at the moment of the call. Each drawing steps down when its data does not fit:
// DrawTextured hands over to DrawSmooth, which hands out bare vertices, so a list of the wrong
// length is never indexed.
void GR_POLYGON_GL::DrawWireframe() {
  glBegin(GL_LINE_LOOP);
  for (const FVECTOR3* v : m_vertices) glVertex3f(v->x, v->y, v->z);
  glEnd();
}

void GR_POLYGON_GL::DrawSmooth() {
  // A single normal on a four-corner face ends here (1 != 4): it is not sent, and OpenGL's current
  // normal applies.
  if (m_normals.size() != m_vertices.size()) {
    glBegin(GL_POLYGON);
    for (const FVECTOR3* v : m_vertices) glVertex3f(v->x, v->y, v->z);
    glEnd();
    return;
  }
  glBegin(m_vertices.size() < 4 ? GL_TRIANGLES : GL_POLYGON);
  for (std::size_t k = 0; k < m_vertices.size(); ++k) {
    glNormal3f(m_normals[k]->x, m_normals[k]->y, m_normals[k]->z);
    glVertex3f(m_vertices[k]->x, m_vertices[k]->y, m_vertices[k]->z);
  }
  glEnd();
}

void GR_POLYGON_GL::DrawTextured() {
  if (m_texCoords.empty()) {
    DrawSmooth();
    return;
  }
  // A coordinate list that is not one pair per corner is not trusted.
  if (m_texCoords.size() != 2 * m_vertices.size()) {
    DrawSmooth();
    return;
  }
  const bool withNormals = m_normals.size() == m_vertices.size();
  glBegin(GL_POLYGON);
  for (std::size_t k = 0; k < m_vertices.size(); ++k) {
    glTexCoord2f(m_texCoords[2 * k], m_texCoords[2 * k + 1]);
    if (withNormals) glNormal3f(m_normals[k]->x, m_normals[k]->y, m_normals[k]->z);
    glVertex3f(m_vertices[k]->x, m_vertices[k]->y, m_vertices[k]->z);
  }
  glEnd();
}

void GR_POLYGON_GL::DrawCorners() {
  // The name goes on before glBegin because OpenGL refuses name-stack calls inside a primitive.
  glPushName(0);
  glBegin(GL_POLYGON);
  for (const FVECTOR3* v : m_vertices) glVertex3f(v->x, v->y, v->z);
  glEnd();
  glPopName();
}
