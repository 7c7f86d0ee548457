// GR_SHAPE_GL: the shape drawn, picked and compiled with OpenGL.
#pragma once

#include "graphics/gr_shape.h"

// The NURBS patch and sector loaders and the textured-cube builder make
// these. Its display list belongs to the context current at Compile (views
// share lists); 0 means none.
//
// Pick names: PickSurfaces loads each shown surface's id over the name on
// top of the stack (so the hit carries the surface id alone); PickPolygons
// and PickVertices push the surface's index within the shape.
class GR_SHAPE_GL : public GR_SHAPE {
 public:
  GR_SHAPE_GL() = default;
  explicit GR_SHAPE_GL(const STRING& name) : GR_SHAPE(name) {}

  void PickNodes() override {}
  void PickSurfaces() override;
  void PickPolygons() override;
  void PickVertices() override;
  // Compiled flag 1: replays the display list; else each surface's Draw (mode).
  void Draw(int mode) override;
  // Compiled flag 1: replays the display list; else each surface's Apply.
  void Apply() override;
  // Always rebuilds the list from the surfaces' Apply, whatever the flag.
  void Compile() override;
  // Compiled flag 1 only: rebuilds the list from the surfaces' Draw (mode).
  void CompileInMode(int mode) override;

  unsigned int GetDisplayList() const { return m_displayList; }

 protected:
  // Deletes the list when OpenGL still knows it.
  ~GR_SHAPE_GL() override;

 private:
  template <class EMIT>
  void BuildList(EMIT emit);

  unsigned int m_displayList = 0;
};
