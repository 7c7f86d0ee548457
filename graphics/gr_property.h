// GR_PROPERTY: a named material, the OpenGL lighting colours of a surface.
#pragma once

#include <iosfwd>

#include "core/str.h"

// Colours are r, g, b, a in 0..1: diffuse (1, 1, 1, 1), ambient (0.2, 0.2,
// 0.2, 1), specular (0, 0, 0, 0); shininess 1. Unnamed materials are named
// "GR_PROPERTY" followed by a program-wide counter that starts at 1 and
// advances only when it names one. The value setters change the values only:
// compiled display lists keep the old values until Compile runs again.
// Owned by a scene's material list or by a light; not reference-counted.
class GR_PROPERTY {
 public:
  GR_PROPERTY();
  // An empty name gives the default name.
  explicit GR_PROPERTY(const STRING& name);
  // The other's 13 values under a fresh default name.
  GR_PROPERTY(const GR_PROPERTY& other);
  GR_PROPERTY& operator=(const GR_PROPERTY&) = delete;
  virtual ~GR_PROPERTY() = default;

  // Compile first when the face's list does not exist yet, then call it.
  virtual void ApplyFront() = 0;
  virtual void ApplyBack() = 0;
  // (Re)builds the front and back display lists from the current values.
  virtual void Compile() = 0;
  // The diffuse colour as the current colour, for unlit drawing.
  virtual void ApplyColor() = 0;
  // Call the face's list as it is.
  virtual void CallFront() = 0;
  virtual void CallBack() = 0;

  void SetDiffuse(float r, float g, float b, float a);
  void SetDiffuse(const float* rgba);  // null changes nothing
  void SetAmbient(float r, float g, float b, float a);
  void SetAmbient(const float* rgba);
  void SetSpecular(float r, float g, float b, float a);
  void SetSpecular(const float* rgba);
  void SetShininess(float shininess) { m_shininess = shininess; }
  // The alpha of the diffuse, ambient and specular colours.
  void SetAlpha(float alpha);
  // The other's 13 values; the name stays.
  void CopyValues(const GR_PROPERTY& other);
  // Writes the material's block of the PRAVO material file at the stream's
  // position (pravo_material_file.h).
  void Write(std::ostream& out) const;

  const float* GetDiffuse() const { return m_diffuse; }
  const float* GetAmbient() const { return m_ambient; }
  const float* GetSpecular() const { return m_specular; }
  float GetShininess() const { return m_shininess; }
  const STRING& GetName() const { return m_name; }

 protected:
  float m_diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float m_ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  float m_specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float m_shininess = 1.0f;
  STRING m_name;
};
