// LIGHT: one OpenGL light source (GL_LIGHT0 to GL_LIGHT7) with its colours, marker and placement.
#include "graphics/light.h"

#include "core/fmat44.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_axes.h"
#include "graphics/gr_chained_transform.h"
#include "graphics/gr_property.h"

// Manages what every kind of light shares: a claim on one OpenGL light index, the stored colours
// and the placement. The constructor sets only the name and index, so a derived class must create
// m_colors, m_transform and m_marker before the methods that use them are called. Colour setters
// store first, then call the derived class's Send method, which reads the stored value. The static
// count and index table change together.
int LIGHT::s_lightCount = 0;
bool LIGHT::s_indexInUse[LIGHT::kMaxLights] = {};

LIGHT::LIGHT() {
  if (s_lightCount >= kMaxLights) throw CGraErrorHandle(2460, nullptr, 0);
  const int before = s_lightCount;
  int index = 0;
  while (s_indexInUse[index]) ++index;  // one is free: fewer than eight are counted
  // The name takes the count, not the index: with lights 0, 1 and 2 alive and light 0 destroyed,
  // the next gets index 0 but the name LIGHT2.
  m_name.Format("%s%d", "LIGHT", before);
  m_index = index;
  s_indexInUse[index] = true;
  ++s_lightCount;
}

// The derived destructor has already run with m_index still claimed; freeing the index comes last.
LIGHT::~LIGHT() {
  m_marker.reset();
  m_transform.reset();
  m_colors.reset();
  --s_lightCount;
  s_indexInUse[m_index] = false;
}

// Only stores the values; unlike the setters below, it calls no Send method.
void LIGHT::CopyColors(const GR_PROPERTY& material) { m_colors->CopyValues(material); }

void LIGHT::SetDiffuse(float r, float g, float b, float a) {
  m_colors->SetDiffuse(r, g, b, a);
  SendDiffuse();
}

void LIGHT::SetDiffuse(const float* rgba) {
  if (rgba == nullptr) return;
  m_colors->SetDiffuse(rgba);
  SendDiffuse();
}

void LIGHT::SetAmbient(float r, float g, float b, float a) {
  m_colors->SetAmbient(r, g, b, a);
  SendAmbient();
}

void LIGHT::SetAmbient(const float* rgba) {
  if (rgba == nullptr) return;
  m_colors->SetAmbient(rgba);
  SendAmbient();
}

void LIGHT::SetSpecular(float r, float g, float b, float a) {
  m_colors->SetSpecular(r, g, b, a);
  SendSpecular();
}

void LIGHT::SetSpecular(const float* rgba) {
  if (rgba == nullptr) return;
  m_colors->SetSpecular(rgba);
  SendSpecular();
}

const float* LIGHT::GetDiffuse() const { return m_colors->GetDiffuse(); }
const float* LIGHT::GetAmbient() const { return m_colors->GetAmbient(); }
const float* LIGHT::GetSpecular() const { return m_colors->GetSpecular(); }

// Placement goes to m_transform alone and calls no Send method.
void LIGHT::Translate(float dx, float dy, float dz) { m_transform->Translate(dx, dy, dz); }
void LIGHT::RotateX(float angle) { m_transform->RotateX(angle); }
void LIGHT::RotateY(float angle) { m_transform->RotateY(angle); }
void LIGHT::RotateZ(float angle) { m_transform->RotateZ(angle); }
std::array<float, 3> LIGHT::GetTranslation() const { return m_transform->GetTranslation(); }
void LIGHT::ResetTransform() { m_transform->SetIdentity(); }
void LIGHT::SetTransform(const FMAT44& matrix) { m_transform->SetFrom(matrix); }
const FMAT44& LIGHT::GetTransform() const { return *m_transform->GetMatrix(); }
const float* LIGHT::GetTransformData() const { return m_transform->GetMatrix()->GetData(); }
