// GR_MESH_GL: the mesh drawn, picked and compiled with OpenGL, with its cone builders.
#pragma once

#include "core/fvector3.h"
#include "graphics/gr_mesh.h"

// The graphic-file readers and the cylinder and arrow builders make these.
// Its display list belongs to the context current at Compile; 0 means none.
//
// Pick names: PickSurfaces pushes a level of its own and loads each shown
// surface's id on it (the hit carries the node's pick id, then the surface
// id); PickPolygons and PickVertices push the surface id.
class GR_MESH_GL : public GR_MESH {
 public:
  GR_MESH_GL() = default;
  explicit GR_MESH_GL(const STRING& name) : GR_MESH(name) {}

  void PickNodes() override {}
  void PickSurfaces() override;
  void PickPolygons() override;
  void PickVertices() override;
  // Compiled flag 1: replays the display list; else each surface's Draw (mode).
  void Draw(int mode) override;
  // Compiled flag 1: replays the display list; else each surface's Apply.
  void Apply() override;
  // Compiled flag 1 only: rebuilds the list from the surfaces' Apply.
  void Compile() override;
  // Compiled flag 1 only: rebuilds the list from the surfaces' Draw (mode).
  void CompileInMode(int mode) override;

  // Renames the mesh and replaces its vertices and normals by a truncated
  // cone from start to end: a side of faces quads and, at each capped end
  // whose radius is above 1e-30, a fan of triangles around the end's centre;
  // three surface meshes (side, start cap, end cap) appended to the mesh's
  // surfaces. normalSign -1 turns the normals and windings inwards; any
  // other value means +1. Texture u runs 0..2 along a ring.
  // Throws CGraErrorHandle 2471 for fewer than 3 faces, 2472 when both radii
  // are at most 1e-30 and 2473 when start and end coincide; the mesh is then
  // left as it was.
  void BuildCone(const STRING& name, const FVECTOR3& start, const FVECTOR3& end, float startRadius, float endRadius,
                 int startCap, int endCap, int faces, float normalSign);
  // The same side; each capped end closed by a square grid of quads of side
  // twice its radius (k = faces / 3 + 1 points a side), not clipped to the
  // circle. Texture u runs 0..1 along a ring and closes at the seam.
  void BuildConeWithGridCaps(const STRING& name, const FVECTOR3& start, const FVECTOR3& end, float startRadius,
                             float endRadius, int startCap, int endCap, int faces, float normalSign);

  unsigned int GetDisplayList() const { return m_displayList; }

 protected:
  // Deletes the list when OpenGL still knows it.
  ~GR_MESH_GL() override;

 private:
  template <class EMIT>
  void BuildList(EMIT emit);
  void BuildConeShape(const STRING& name, const FVECTOR3& start, const FVECTOR3& end, float startRadius,
                      float endRadius, int startCap, int endCap, int faces, float normalSign, bool gridCaps);

  unsigned int m_displayList = 0;
};
