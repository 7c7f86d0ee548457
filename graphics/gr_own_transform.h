// GR_OWN_TRANSFORM: a transform that owns its matrix and changes it in place.
#pragma once

#include <array>
#include <memory>

#include "graphics/gr_matrix_transform.h"

// The matrix starts as the identity and is changed only through the
// operations below (each the FMAT44 operation of the same meaning);
// SetMatrix leaves an owned matrix alone.
class GR_OWN_TRANSFORM : public GR_MATRIX_TRANSFORM {
 public:
  GR_OWN_TRANSFORM();
  ~GR_OWN_TRANSFORM() override;

  void SetMatrix(FMAT44*) override {}

  virtual void Translate(float dx, float dy, float dz);
  virtual void RotateX(float s, float c);
  virtual void RotateX(float angle);  // radians
  virtual void RotateY(float s, float c);
  virtual void RotateY(float angle);
  virtual void RotateZ(float s, float c);
  virtual void RotateZ(float angle);
  virtual std::array<float, 3> GetTranslation() const;
  virtual void GetElements(float out[16]) const;
  virtual void SetIdentity();
  virtual void SetFrom(const FMAT44& matrix);
  virtual float* GetData();

 private:
  std::unique_ptr<FMAT44> m_own;
};
