// FMAT44: the single-precision rigid transform of the 3D display side.
#pragma once

#include <array>
#include <cstring>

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
  static FMAT44 FromRowMajorPose(const double d[16]) { return FMAT44(d); }
  // The same, made in place (the playback buffer makes one per segment and
  // frame).
  explicit FMAT44(const double rowMajorPose[16]) { SetRowMajorPose(rowMajorPose); }
  // The same pose stored into this matrix.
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

// Rows 0 to 2 of the pose are rounded to float two values at a time and
// transposed into the four columns of m_m, the last row taken as 0, 0, 0, 1:
// the same floats as rounding each value on its own.
inline void FMAT44::SetRowMajorPose(const double d[16]) {
  using DOUBLES4 = double __attribute__((vector_size(32)));
  using FLOATS4 = float __attribute__((vector_size(16)));
  const auto row = [d](int r) {
    DOUBLES4 v;
    std::memcpy(&v, d + 4 * r, sizeof v);
    return __builtin_convertvector(v, FLOATS4);
  };
  const FLOATS4 r0 = row(0);
  const FLOATS4 r1 = row(1);
  const FLOATS4 r2 = row(2);
  const FLOATS4 r3 = {0.0f, 0.0f, 0.0f, 1.0f};
  const FLOATS4 lo01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
  const FLOATS4 lo23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
  const FLOATS4 hi01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
  const FLOATS4 hi23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
  const FLOATS4 c0 = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
  const FLOATS4 c1 = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
  const FLOATS4 c2 = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
  const FLOATS4 c3 = __builtin_shufflevector(hi01, hi23, 2, 3, 6, 7);
  std::memcpy(m_m, &c0, sizeof c0);
  std::memcpy(m_m + 4, &c1, sizeof c1);
  std::memcpy(m_m + 8, &c2, sizeof c2);
  std::memcpy(m_m + 12, &c3, sizeof c3);
}
