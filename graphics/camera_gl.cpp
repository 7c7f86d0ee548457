// CAMERA_GL: the camera that loads OpenGL matrices and picks with the selection buffer.
#include "graphics/camera_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "graphics/gr_chained_transform_gl.h"
#include "graphics/light.h"

CAMERA_GL::CAMERA_GL(const STRING& name, LIGHT* light) : CAMERA(name, light) {
  m_view = std::make_unique<GR_CHAINED_TRANSFORM_GL>(nullptr);
}

CAMERA_GL::~CAMERA_GL() = default;

int CAMERA_GL::Release() {
  const int count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

// On the projection stack, with the view matrix rebuilt when changed.
void CAMERA_GL::LoadProjection() {
  if (m_changed) UpdateViewMatrix();
  if (m_projection == kPerspective) {
    gluPerspective(m_fov, m_aspect, m_near, m_far);
  } else {
    glOrtho(m_left, m_right, m_bottom, m_top, m_near, m_far);
  }
}

void CAMERA_GL::SetProjection(float aspect) {
  // The light goes in with an identity modelview, so it stays fixed to the eye.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (m_light) m_light->Apply();

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (m_projection == kPerspective) {
    m_aspect = aspect;
  } else if (aspect != m_aspect) {
    m_aspect = aspect;
    UpdateExtents();
  }
  LoadProjection();

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLoadMatrixf(GetViewMatrix());
}

void CAMERA_GL::BeginPick(float aspect, float x, float y) {
  const bool aspectChanged = aspect != m_aspect;
  m_aspect = aspect;
  if (m_projection != kPerspective && aspectChanged) UpdateExtents();

  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glSelectBuffer(kSelectionWords, m_selection);
  glRenderMode(GL_SELECT);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glInitNames();

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (m_changed) UpdateViewMatrix();
  gluPickMatrix(x, viewport[3] - y, kPickRegion, kPickRegion, viewport);
  LoadProjection();

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glLoadMatrixf(GetViewMatrix());
}

// Hit records: {name count, min depth, max depth, names...}, back to back.
// A record's depth is the smaller of its two; the first record with the
// smallest depth wins. Records are read only as far as the buffer holds them.
int CAMERA_GL::EndPick(unsigned int* names, int capacity) {
  glFlush();
  const GLint hits = glRenderMode(GL_RENDER);
  if (hits <= 0) return -1;

  int best = -1;
  GLuint bestDepth = 0;
  int at = 0;
  for (GLint hit = 0; hit < hits; ++hit) {
    if (at + 3 > kSelectionWords) break;
    const GLuint count = m_selection[at];
    if (count > GLuint(kSelectionWords - at - 3)) break;
    const GLuint minDepth = m_selection[at + 1];
    const GLuint maxDepth = m_selection[at + 2];
    const GLuint depth = minDepth < maxDepth ? minDepth : maxDepth;
    if (best < 0 || depth < bestDepth) {
      best = at;
      bestDepth = depth;
    }
    at += 3 + int(count);
  }
  if (best < 0) return -1;

  const int count = int(m_selection[best]);
  const int copied = count < capacity ? count : (capacity > 0 ? capacity : 0);
  for (int i = 0; i < copied; ++i) names[i] = m_selection[best + 3 + i];
  return copied;
}
