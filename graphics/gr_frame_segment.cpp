// GR_FRAME_SEGMENT: the overlay line from a to b at the shown frame, lengthened, with an arrow head.
#include "graphics/gr_frame_segment.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kLengthening = 0.2f;
constexpr double kHeadPerLength = 0.06666666666666667;
constexpr double kDegreesPerRadian = 57.29582790879778;
// Directions closer than this (in radians) to the z axis turn about the x axis.
constexpr double kAlongZ = 1e-6;

}  // namespace

GR_FRAME_SEGMENT::GR_FRAME_SEGMENT(const STRING& name, bool withHead)
    : GR_FRAME_PATH2(name), m_head(std::make_unique<GR_ARROW_HEAD_GL>()), m_withHead(withHead) {
  const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
  SetColor(green);
}

void GR_FRAME_SEGMENT::Draw(int frame) {
  if (!IsVisible() || !FrameInRange(frame, GetPointCount())) return;
  const FVECTOR3& a = m_a[std::size_t(frame)];
  const FVECTOR3& b = m_b[std::size_t(frame)];
  const FVECTOR3 d = b - a;
  const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  if (!(length > 0.0) || !std::isfinite(length)) return;
  const FVECTOR3 start = a - d * kLengthening;
  const FVECTOR3 end = b + d * kLengthening;

  glPushAttrib(GL_LINE_BIT);
  glLineWidth(m_width);
  glColor4fv(m_color);
  glBegin(GL_LINES);
  glVertex3f(start.x, start.y, start.z);
  glVertex3f(end.x, end.y, end.z);
  glEnd();

  // The head's axis (+z) turned onto D: by acos(D.z / L) about (-D.y, D.x, 0).
  // Along the z axis that axis vanishes; x serves (angle 0 or 180).
  const float height = float(length * kHeadPerLength);
  if (m_withHead && height > 0.0f) {
    m_head->Rescale(height, height * 0.25f);
    m_head->SetColor(m_color);
    double cosine = d.z / length;
    cosine = cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine);
    const double angle = std::acos(cosine) * kDegreesPerRadian;
    const double side = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    glPushMatrix();
    glTranslatef(end.x, end.y, end.z);
    if (side > kAlongZ * length) {
      glRotatef(float(angle), -d.y, d.x, 0.0f);
    } else {
      glRotatef(float(angle), 1.0f, 0.0f, 0.0f);
    }
    m_head->Draw();
    glPopMatrix();
  }
  glPopAttrib();
}
