// GR_REPRESENTATION_GL: the representation that sets OpenGL state and draws OpenGL gizmos.
#include "graphics/gr_representation_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "graphics/gr_arrow_head_gl.h"
#include "graphics/gr_axes_gl.h"
#include "graphics/gr_box_outline_gl.h"

// Turns a draw mode into OpenGL state and builds the box and axes gizmos from the current box.
// ApplyMode sets state without saving it, so a caller that wants the old state back must save it
// around the call. The gizmos are measured once, when created; after SetBox they have to be
// created again to match.
GR_REPRESENTATION_GL::GR_REPRESENTATION_GL(int mode) : GR_REPRESENTATION(mode), m_face(GL_FRONT) {}

GR_REPRESENTATION_GL::GR_REPRESENTATION_GL(const GR_BOX& box, int mode)
    : GR_REPRESENTATION(box, mode), m_face(GL_FRONT) {}

void GR_REPRESENTATION_GL::ApplyMode() {
  // Returns before the error query, so a pending error stays for a later call to report.
  if (m_mode == kModeFollow) return;
  // The error stems from earlier OpenGL calls, not from the mode about to be set; reading it also
  // clears it.
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    const GLubyte* text = gluErrorString(error);
    std::fprintf(stderr, "OpenGL Error: %s\n", text ? reinterpret_cast<const char*>(text) : "unknown");
  }
  if (m_mode == kModeHidden) return;
  m_face = GL_FRONT_AND_BACK;
  switch (m_mode) {
    case kModePoints:
      glDisable(GL_TEXTURE_2D);
      glEnable(GL_LIGHTING);
      glShadeModel(GL_FLAT);
      glPointSize(2.0f);
      glPolygonMode(m_face, GL_POINT);
      break;
    case kModeWireframe:
      glDisable(GL_TEXTURE_2D);
      // With lighting off, the lines take the current colour rather than the material, hence
      // ApplyColor in wireframe drawing.
      glDisable(GL_LIGHTING);
      glShadeModel(GL_FLAT);
      glPolygonMode(m_face, GL_LINE);
      break;
    case kModeFlat:
      glDisable(GL_TEXTURE_2D);
      glEnable(GL_LIGHTING);
      glPolygonMode(m_face, GL_FILL);
      glShadeModel(GL_FLAT);
      break;
    case kModeSmooth:
      glDisable(GL_TEXTURE_2D);
      glEnable(GL_LIGHTING);
      glShadeModel(GL_SMOOTH);
      glPolygonMode(m_face, GL_FILL);
      break;
    case kModeTextured:
      glEnable(GL_TEXTURE_2D);
      glEnable(GL_LIGHTING);
      glShadeModel(GL_SMOOTH);
      glPolygonMode(m_face, GL_FILL);
      break;
    // Mode 2 lands here and leaves the OpenGL state as it was.
    default: break;
  }
}

void GR_REPRESENTATION_GL::CreateBoxGizmo() {
  m_boxGizmo.reset();
  const FVECTOR3& min = m_box.GetMin();
  const FVECTOR3& max = m_box.GetMax();
  const float lo[3] = {min.x, min.y, min.z};
  const float hi[3] = {max.x, max.y, max.z};
  m_boxGizmo = std::make_unique<GR_BOX_OUTLINE_GL>(lo, hi);
}

void GR_REPRESENTATION_GL::CreateAxesGizmo() {
  m_axesGizmo.reset();
  auto axes = std::make_unique<GR_AXES_GL>(1.0f, std::make_unique<GR_ARROW_HEAD_GL>());
  const float length = m_box.GetLargestEdge();
  axes->SetLength(length);
  // The head scales with the axes: a largest edge of 120 gives 2 and 1.
  axes->GetHead()->Rescale(length / 60.0f, length / 120.0f);
  axes->SetLineWidth(2.0f);
  m_axesGizmo = std::move(axes);
}
