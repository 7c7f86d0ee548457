// FMAT44: construction, rotation, composition and inversion of float transforms.
#include "core/fmat44.h"

#include <cmath>
#include <utility>

FMAT44::FMAT44(const FMAT44& other) { Set(other); }

FMAT44::FMAT44(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
               float r22, float tx, float ty, float tz) {
  Set(r00, r01, r02, r10, r11, r12, r20, r21, r22, tx, ty, tz);
}

FMAT44& FMAT44::operator=(const FMAT44& other) {
  for (int i = 0; i < 16; ++i) m_m[i] = other.m_m[i];
  return *this;
}

void FMAT44::Set(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
                 float r22, float tx, float ty, float tz) {
  m_m[0] = r00;
  m_m[1] = r01;
  m_m[2] = r02;
  m_m[3] = 0.0f;
  m_m[4] = r10;
  m_m[5] = r11;
  m_m[6] = r12;
  m_m[7] = 0.0f;
  m_m[8] = r20;
  m_m[9] = r21;
  m_m[10] = r22;
  m_m[11] = 0.0f;
  m_m[12] = tx;
  m_m[13] = ty;
  m_m[14] = tz;
  m_m[15] = 1.0f;
}

void FMAT44::Set(const FMAT44& other) {
  const float* o = other.m_m;
  Set(o[0], o[1], o[2], o[4], o[5], o[6], o[8], o[9], o[10], o[12], o[13], o[14]);
}

void FMAT44::Get(float out[16]) const {
  for (int i = 0; i < 16; ++i) out[i] = m_m[i];
  out[3] = out[7] = out[11] = 0.0f;
  out[15] = 1.0f;
}

std::array<float, 3> FMAT44::GetTranslation() const { return {m_m[12], m_m[13], m_m[14]}; }

void FMAT44::SetIdentity() {
  Set(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
}

void FMAT44::Translate(float dx, float dy, float dz) {
  m_m[12] = float(double(m_m[12]) + dx);
  m_m[13] = float(double(m_m[13]) + dy);
  m_m[14] = float(double(m_m[14]) + dz);
}

void FMAT44::RotateX(float angle) { RotateX(float(std::sin(double(angle))), float(std::cos(double(angle)))); }
void FMAT44::RotateY(float angle) { RotateY(float(std::sin(double(angle))), float(std::cos(double(angle)))); }
void FMAT44::RotateZ(float angle) { RotateZ(float(std::sin(double(angle))), float(std::cos(double(angle)))); }

// Each of the four rows (x, y, z) - the three rotation rows and the
// translation - is rotated: y' = c y - s z, z' = s y + c z.
void FMAT44::RotateX(float s, float c) {
  for (int row = 0; row < 16; row += 4) {
    const double y = m_m[row + 1], z = m_m[row + 2];
    m_m[row + 1] = float(double(c) * y - double(s) * z);
    m_m[row + 2] = float(double(s) * y + double(c) * z);
  }
}

// x' = c x + s z, z' = c z - s x.
void FMAT44::RotateY(float s, float c) {
  for (int row = 0; row < 16; row += 4) {
    const double x = m_m[row], z = m_m[row + 2];
    m_m[row] = float(double(c) * x + double(s) * z);
    m_m[row + 2] = float(double(c) * z - double(s) * x);
  }
}

// x' = c x - s y, y' = s x + c y.
void FMAT44::RotateZ(float s, float c) {
  for (int row = 0; row < 16; row += 4) {
    const double x = m_m[row], y = m_m[row + 1];
    m_m[row] = float(double(c) * x - double(s) * y);
    m_m[row + 1] = float(double(s) * x + double(c) * y);
  }
}

// Each row (x, y, z) becomes (t0 x + t3 y + t6 z, t1 x + t4 y + t7 z,
// t2 x + t5 y + t8 z); the translation row also gets (t9, t10, t11) added.
void FMAT44::Multiply(float t0, float t1, float t2, float t3, float t4, float t5, float t6, float t7,
                      float t8, float t9, float t10, float t11) {
  for (int row = 0; row < 16; row += 4) {
    const double x = m_m[row], y = m_m[row + 1], z = m_m[row + 2];
    double nx = double(t0) * x + double(t3) * y + double(t6) * z;
    double ny = double(t1) * x + double(t4) * y + double(t7) * z;
    double nz = double(t2) * x + double(t5) * y + double(t8) * z;
    if (row == 12) {
      nx += t9;
      ny += t10;
      nz += t11;
    }
    m_m[row] = float(nx);
    m_m[row + 1] = float(ny);
    m_m[row + 2] = float(nz);
  }
}

void FMAT44::Multiply(const FMAT44& other) {
  // Copied first: other may be this matrix.
  float o[16];
  other.Get(o);
  Multiply(o[0], o[1], o[2], o[4], o[5], o[6], o[8], o[9], o[10], o[12], o[13], o[14]);
}

void FMAT44::TransposeRotation() {
  std::swap(m_m[1], m_m[4]);
  std::swap(m_m[2], m_m[8]);
  std::swap(m_m[6], m_m[9]);
}

void FMAT44::InvertTranslation() {
  const double tx = m_m[12], ty = m_m[13], tz = m_m[14];
  m_m[12] = float(-(double(m_m[0]) * tx + double(m_m[1]) * ty + double(m_m[2]) * tz));
  m_m[13] = float(-(double(m_m[4]) * tx + double(m_m[5]) * ty + double(m_m[6]) * tz));
  m_m[14] = float(-(double(m_m[8]) * tx + double(m_m[9]) * ty + double(m_m[10]) * tz));
}

void FMAT44::TransformPoint(float& x, float& y, float& z) const {
  const double px = x, py = y, pz = z;
  x = float(m_m[0] * px + m_m[4] * py + m_m[8] * pz + m_m[12]);
  y = float(m_m[1] * px + m_m[5] * py + m_m[9] * pz + m_m[13]);
  z = float(m_m[2] * px + m_m[6] * py + m_m[10] * pz + m_m[14]);
}

void FMAT44::TransformVector(float& x, float& y, float& z) const {
  const double px = x, py = y, pz = z;
  x = float(m_m[0] * px + m_m[4] * py + m_m[8] * pz);
  y = float(m_m[1] * px + m_m[5] * py + m_m[9] * pz);
  z = float(m_m[2] * px + m_m[6] * py + m_m[10] * pz);
}
