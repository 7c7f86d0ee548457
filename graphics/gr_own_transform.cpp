// GR_OWN_TRANSFORM: a transform that owns its matrix and changes it in place.
#include "graphics/gr_own_transform.h"

#include "core/fmat44.h"

// The base is built before m_own exists, so it gets null first and is pointed at the owned matrix
// in the body. From then on m_matrix and m_own name the same object, and changes made through
// m_own show through the base.
GR_OWN_TRANSFORM::GR_OWN_TRANSFORM() : GR_MATRIX_TRANSFORM(nullptr), m_own(std::make_unique<FMAT44>()) {
  m_matrix = m_own.get();
}

GR_OWN_TRANSFORM::~GR_OWN_TRANSFORM() = default;

void GR_OWN_TRANSFORM::Translate(float dx, float dy, float dz) { m_own->Translate(dx, dy, dz); }
void GR_OWN_TRANSFORM::RotateX(float s, float c) { m_own->RotateX(s, c); }
void GR_OWN_TRANSFORM::RotateX(float angle) { m_own->RotateX(angle); }
void GR_OWN_TRANSFORM::RotateY(float s, float c) { m_own->RotateY(s, c); }
void GR_OWN_TRANSFORM::RotateY(float angle) { m_own->RotateY(angle); }
void GR_OWN_TRANSFORM::RotateZ(float s, float c) { m_own->RotateZ(s, c); }
void GR_OWN_TRANSFORM::RotateZ(float angle) { m_own->RotateZ(angle); }
std::array<float, 3> GR_OWN_TRANSFORM::GetTranslation() const { return m_own->GetTranslation(); }
void GR_OWN_TRANSFORM::GetElements(float out[16]) const { m_own->Get(out); }
void GR_OWN_TRANSFORM::SetIdentity() { m_own->SetIdentity(); }
// Copies the values into the existing matrix instead of replacing the object, which keeps the
// base's m_matrix pointer valid.
void GR_OWN_TRANSFORM::SetFrom(const FMAT44& matrix) { *m_own = matrix; }
float* GR_OWN_TRANSFORM::GetData() { return m_own->GetData(); }
