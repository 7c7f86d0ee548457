// GR_OBJECT: the graphic object a geometry node shows, a named collection of surfaces.
#pragma once

#include "graphics/gr_base.h"
#include "graphics/gr_box.h"

class FVECTOR3;
class GR_PROPERTY;
class GR_SURFACE;
class TEXTURA;

// The object interface: drawn in a draw mode (the codes of
// GR_REPRESENTATION), compiled into one OpenGL display list, measured,
// searched and picked. Objects are reference-counted like every GR_BASE item:
// each geometry node showing one holds a reference, so the object dies with
// the last node that shows it. Type 2 for the shapes and meshes.
//
// Compiled flag: 1 after construction, the object is drawn by replaying its
// display list; 0, its surfaces are drawn one by one and Compile of a mesh
// builds no list.
//
// The operations below return the neutral values stated here when the
// object has no surfaces (or the class has none); GR_SHAPE and GR_MESH give
// them meaning.
class GR_OBJECT : public GR_BASE {
 public:
  // Named "GR_OBJECT_%d" from the object counter, which then advances.
  GR_OBJECT();
  // Keeps a non-empty name; an empty one takes the default name as above.
  explicit GR_OBJECT(const STRING& name);

  using GR_BASE::GetBoundingBox;

  // Appends itself unless the list holds an object of the same name.
  void CollectObjects(PTR_ARRAY<GR_OBJECT>& list) override;

  // Every surface's representation mode becomes mode.
  virtual void SetSurfacesMode(int mode) = 0;
  // The first surface with exactly that name, or null.
  virtual GR_SURFACE* FindSurface(const char* name);
  // The surface at index, null when index is not in 0..count - 1.
  virtual GR_SURFACE* GetSurface(int index);
  // The first surface with that surface id, or null.
  virtual GR_SURFACE* FindSurfaceById(int id);
  virtual int GetSurfaceCount() const;
  // face 1: every surface's front material; face 2: every back material;
  // other faces change nothing. The material stays the scene's.
  virtual void SetSurfacesMaterial(GR_PROPERTY* material, int face) = 0;
  // The box of every surface in object coordinates (empty box: no surfaces).
  virtual GR_BOX GetBoundingBox() = 0;
  // Appends the address of each surface's name; 0 when the class has no
  // surfaces, else 1.
  virtual int CollectSurfaceNames(PTR_ARRAY<const STRING>& list);
  virtual void CollectSurfaces(PTR_ARRAY<GR_SURFACE>& list);
  // Smooth vertex normals (meshes; no-op otherwise).
  virtual void ComputeNormals();
  // Change the vertices in place (meshes; no-op otherwise). Angles in
  // radians. The caller then recomputes the node's box and queues the node.
  virtual void Scale(float sx, float sy, float sz);
  virtual void Translate(float dx, float dy, float dz);
  virtual void Rotate(float ax, float ay, float az);
  // Builds the object's display list from the surfaces' own look (Apply).
  virtual void Compile() = 0;
  // Builds the display list with every surface drawn in mode.
  virtual void CompileInMode(int mode) = 0;
  // Writes the geometry as a PRAVO graphic object text file; false (nothing
  // written) for classes without geometry to write.
  virtual bool SaveGeometry(const STRING& path);
  // True when some surface has a front or back material with that name
  // (letters A to Z compared without case).
  virtual bool HasMaterialNamed(const char* name) = 0;
  // True when some surface has a first or second texture with exactly that name.
  virtual bool HasTextureNamed(const char* name) = 0;
  // Gathers surfaces that draw alike into one surface each (meshes).
  virtual void MergeSurfacesByMaterial();
  // Append every front and back material (first and second texture) of the
  // surfaces once, skipping nulls and those already in the list.
  virtual void CollectMaterials(PTR_ARRAY<GR_PROPERTY>& list);
  virtual void CollectTextures(PTR_ARRAY<TEXTURA>& list);
  // Meshes: their vertex count and array. Other objects answer 1 and null.
  virtual int GetVertexCount() const;
  virtual FVECTOR3* GetVertices();

  // The four pick passes of an object without surfaces do nothing.
  void PickSurfaces() override {}
  void PickPolygons() override {}
  void PickVertices() override {}

  int GetCompiled() const { return m_compiled; }
  void SetCompiled(int compiled) { m_compiled = compiled != 0 ? 1 : 0; }

 protected:
  ~GR_OBJECT() override = default;

  int m_compiled = 1;
};
