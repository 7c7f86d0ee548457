// GR_PROPERTY: a named material, the OpenGL lighting colours of a surface.
#include "graphics/gr_property.h"

namespace {

// Keeps a material's colour values and hands out default names from one counter shared by the
// whole program. The constructors settle the name, and the setters and CopyValues then change only
// the numbers through two small array helpers.
int g_propertyCounter = 1;

STRING NextDefaultName() {
  STRING name;
  // The number is used before it advances, so the first default name is GR_PROPERTY1.
  name.Format("%s%d", "GR_PROPERTY", g_propertyCounter);
  ++g_propertyCounter;
  return name;
}

void Copy4(float to[4], const float* from) {
  if (from == nullptr) return;
  for (int i = 0; i < 4; ++i) to[i] = from[i];
}

void Set4(float to[4], float r, float g, float b, float a) {
  to[0] = r;
  to[1] = g;
  to[2] = b;
  to[3] = a;
}

}  // namespace

GR_PROPERTY::GR_PROPERTY() : m_name(NextDefaultName()) {}

// Only the chosen branch runs, so a material given a name uses up no number.
GR_PROPERTY::GR_PROPERTY(const STRING& name)
    : m_name(name.GetLength() > 0 ? name : NextDefaultName()) {}

// With the counter at 2, a copy of GR_PROPERTY1 is named GR_PROPERTY2.
GR_PROPERTY::GR_PROPERTY(const GR_PROPERTY& other) : m_name(NextDefaultName()) { CopyValues(other); }

void GR_PROPERTY::SetDiffuse(float r, float g, float b, float a) { Set4(m_diffuse, r, g, b, a); }
void GR_PROPERTY::SetDiffuse(const float* rgba) { Copy4(m_diffuse, rgba); }
void GR_PROPERTY::SetAmbient(float r, float g, float b, float a) { Set4(m_ambient, r, g, b, a); }
void GR_PROPERTY::SetAmbient(const float* rgba) { Copy4(m_ambient, rgba); }
void GR_PROPERTY::SetSpecular(float r, float g, float b, float a) { Set4(m_specular, r, g, b, a); }
void GR_PROPERTY::SetSpecular(const float* rgba) { Copy4(m_specular, rgba); }

// The diffuse alpha also decides blending: after 0.5 the next Compile records it, after exactly 1
// it does not.
void GR_PROPERTY::SetAlpha(float alpha) {
  m_diffuse[3] = alpha;
  m_ambient[3] = alpha;
  m_specular[3] = alpha;
}

void GR_PROPERTY::CopyValues(const GR_PROPERTY& other) {
  Copy4(m_diffuse, other.m_diffuse);
  Copy4(m_ambient, other.m_ambient);
  Copy4(m_specular, other.m_specular);
  m_shininess = other.m_shininess;
}
