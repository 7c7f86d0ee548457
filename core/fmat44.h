// FMAT44: the single-precision rigid transform of the 3D display side.
#pragma once

#include <array>

// Sixteen floats m[0..15] in OpenGL's column-major order, passed unchanged to
// the OpenGL matrix functions:
//   m[0..2], m[4..6], m[8..10]  the rotation rows, images of the X, Y and Z axes
//   m[12..14]                   the translation
//   m[3], m[7], m[11] = 0, m[15] = 1
// Row-vector convention: a point p transforms as p' = p x R + t, i.e.
//   x' = m[0]x + m[4]y + m[8]z + m[12], and so on.
// Wherever twelve values of a transform are passed they come in the order
// m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]:
// the three rotation rows, then the translation.
// Arithmetic is carried out in double and rounded to float when stored.
class FMAT44 {
 public:
  FMAT44() = default;  // identity
  FMAT44(const FMAT44& other);
  FMAT44(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
         float r22, float tx, float ty, float tz);

  FMAT44& operator=(const FMAT44& other);

  // The body model's segment pose: 16 doubles, row-major [R t; 0 0 0 1], with
  // R acting on column vectors (its columns are the segment's axes) and t in
  // d[3], d[7], d[11]. R is transposed into the rotation rows and each value
  // rounded to float.
  static FMAT44 FromRowMajorPose(const double d[16]);
  // The same pose stored into this matrix (inline: the playback buffer
  // stores one per segment and frame).
  void SetRowMajorPose(const double d[16]);

  float* GetData() { return m_m; }
  const float* GetData() const { return m_m; }

  // Stores the twelve values; the fourth column is forced to 0, 0, 0, 1.
  void Set(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
           float r22, float tx, float ty, float tz);
  void Set(const FMAT44& other);
  // Copies the 16 values, the fourth column written as 0, 0, 0, 1.
  void Get(float out[16]) const;
  // m[12], m[13], m[14].
  std::array<float, 3> GetTranslation() const;

  void SetIdentity();
  void Translate(float dx, float dy, float dz);

  // this = this x Rot: the rotation applies after the transform already held
  // (the translation row is rotated too). Angles in radians.
  void RotateX(float angle);
  void RotateY(float angle);
  void RotateZ(float angle);
  void RotateX(float s, float c);
  void RotateY(float s, float c);
  void RotateZ(float s, float c);

  // this = this x T, T given by its twelve values: the result transforms a
  // point first by the old transform, then by T.
  void Multiply(float t0, float t1, float t2, float t3, float t4, float t5, float t6, float t7,
                float t8, float t9, float t10, float t11);
  void Multiply(const FMAT44& other);

  // Swaps m[1] with m[4], m[2] with m[8], m[6] with m[9]; translation untouched.
  void TransposeRotation();
  // t becomes -(r0.t, r1.t, r2.t). Followed by TransposeRotation, inverts a rigid transform.
  void InvertTranslation();

  // p x R + t in place.
  void TransformPoint(float& x, float& y, float& z) const;
  // v x R in place (no translation).
  void TransformVector(float& x, float& y, float& z) const;

 private:
  float m_m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

inline void FMAT44::SetRowMajorPose(const double d[16]) {
  m_m[0] = float(d[0]);
  m_m[1] = float(d[4]);
  m_m[2] = float(d[8]);
  m_m[3] = 0.0f;
  m_m[4] = float(d[1]);
  m_m[5] = float(d[5]);
  m_m[6] = float(d[9]);
  m_m[7] = 0.0f;
  m_m[8] = float(d[2]);
  m_m[9] = float(d[6]);
  m_m[10] = float(d[10]);
  m_m[11] = 0.0f;
  m_m[12] = float(d[3]);
  m_m[13] = float(d[7]);
  m_m[14] = float(d[11]);
  m_m[15] = 1.0f;
}
