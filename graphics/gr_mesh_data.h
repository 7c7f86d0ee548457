// GR_MESH_DATA: a polygon mesh as a file reader parses it, checked and ready to build into a GR_MESH_GL.
#pragma once

#include <vector>

#include "core/fvector3.h"
#include "core/str.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_ptr.h"

class GR_PROPERTY;
class TEXTURA;

// One face: corner k uses vertices[vertex[k]], normals[normal[k]] and the
// texture-coordinate pair texCoord[k] of the mesh's tables, all 0-based. The
// normal and texture-coordinate lists are either empty or hold one index per
// corner; every index lies inside its table (the parser checked it).
struct GR_MESH_DATA_POLYGON {
  std::vector<int> vertex;
  std::vector<int> normal;
  std::vector<int> texCoord;
};

// One surface of polygons sharing a material pair and a texture. Materials
// and textures are slots of the reader's own tables (0-based); -1 is the
// scene's default material (front), no back material, no texture.
//
// order is the corner order of GR_POLYGON::SetVertexIndices: 0 as given, 1 as
// given with the polygon's orientation flag set, 2 reversed (normals and
// texture coordinates reversed alike).
struct GR_MESH_DATA_SURFACE {
  int frontMaterial = -1;
  int backMaterial = -1;
  int texture = -1;
  int order = 0;
  std::vector<GR_MESH_DATA_POLYGON> polygons;
};

// Vertices, normals and texture-coordinate pairs (u, v), then the surfaces.
// computeNormals asks for smooth normals after building even when the mesh
// has a normal table (a Wavefront face without normals).
struct GR_MESH_DATA {
  std::vector<FVECTOR3> vertices;
  std::vector<FVECTOR3> normals;
  std::vector<float> texCoords;
  std::vector<GR_MESH_DATA_SURFACE> surfaces;
  bool computeNormals = false;

  int GetPolygonCount() const;
};

// A new GR_MESH_GL named name, holding copies of the tables and one GR_SURFACE_MESH_GL per surface.
// materials and textures give each slot's item (slots outside them count as
// none); defaultMaterial stands for slot -1. The mesh computes its normals
// when it has none or data.computeNormals is set. Throws std::bad_alloc.
GR_PTR<GR_MESH_GL> BuildMesh(const GR_MESH_DATA& data, const STRING& name, const std::vector<GR_PROPERTY*>& materials,
                             GR_PROPERTY* defaultMaterial, const std::vector<TEXTURA*>& textures);
