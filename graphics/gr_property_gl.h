// GR_PROPERTY_GL: a material compiled into OpenGL display lists for front and back faces.
#pragma once

#include "graphics/gr_property.h"

// The lists belong to the context current when they were compiled (views
// share display lists). A list id of 0 means none: applying it then calls
// list 0, which OpenGL ignores.
class GR_PROPERTY_GL : public GR_PROPERTY {
 public:
  GR_PROPERTY_GL() = default;
  explicit GR_PROPERTY_GL(const STRING& name) : GR_PROPERTY(name) {}
  explicit GR_PROPERTY_GL(const GR_PROPERTY& other) : GR_PROPERTY(other) {}
  GR_PROPERTY_GL(const GR_PROPERTY_GL& other) : GR_PROPERTY(other) {}
  // Deletes each list that OpenGL still knows.
  ~GR_PROPERTY_GL() override;

  void ApplyFront() override;
  void ApplyBack() override;
  // Per face: the list sets GL_DIFFUSE, GL_AMBIENT and GL_SPECULAR and then
  // GL_SHININESS (clamped to OpenGL's 0..128). A diffuse alpha other than
  // exactly 1 makes the list first enable GL_BLEND with (GL_SRC_ALPHA,
  // GL_ONE_MINUS_SRC_ALPHA), which stays on after the list until the caller
  // restores the enable state. Old lists are deleted first.
  void Compile() override;
  void ApplyColor() override;
  void CallFront() override;
  void CallBack() override;

  unsigned int GetFrontList() const { return m_frontList; }
  unsigned int GetBackList() const { return m_backList; }

 private:
  void CompileFace(unsigned int& list, unsigned int face);

  unsigned int m_frontList = 0;
  unsigned int m_backList = 0;
};
