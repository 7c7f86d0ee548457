// FVECTOR3: the 3-vector of floats used with FMAT44 for points, normals and directions.
#pragma once

// Plain x, y, z, no virtual operations. Arithmetic is carried out in double
// and rounded to float when stored.
class FVECTOR3 {
 public:
  FVECTOR3() : x(0.0f), y(0.0f), z(0.0f) {}
  FVECTOR3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  void Get(float& outX, float& outY, float& outZ) const {
    outX = x;
    outY = y;
    outZ = z;
  }

  FVECTOR3 Cross(const FVECTOR3& b) const;
  float Dot(const FVECTOR3& b) const;
  float Length() const;
  // Divides by the length; a zero vector is left as it is.
  void Normalize();
  // Dot(b) / (Length() x b.Length()).
  float CosAngleWith(const FVECTOR3& b) const;

  FVECTOR3& operator*=(float s);
  FVECTOR3& operator/=(float s);  // multiplies by 1 / s
  FVECTOR3& operator+=(const FVECTOR3& b);
  FVECTOR3 operator-() const;

  float x;
  float y;
  float z;
};

FVECTOR3 operator*(const FVECTOR3& v, float s);
FVECTOR3 operator*(float s, const FVECTOR3& v);
FVECTOR3 operator/(const FVECTOR3& v, float s);
FVECTOR3 operator+(const FVECTOR3& a, const FVECTOR3& b);
FVECTOR3 operator-(const FVECTOR3& a, const FVECTOR3& b);
