// GR_POLYGON: one face of a surface mesh, its corners pointing into the object's arrays.
#pragma once

#include <utility>
#include <vector>

#include "core/fvector3.h"

// The abstract polygon.
class GR_POLYGON_BASE {
 public:
  virtual ~GR_POLYGON_BASE() = default;

  virtual int GetCornerCount() const = 0;
  virtual int GetNormalCount() const = 0;
  virtual int GetTexCoordCount() const = 0;
  virtual FVECTOR3* GetVertex(int corner) const = 0;
  virtual FVECTOR3* GetNormal(int corner) const = 0;
};

// Corner k refers to an entry of the owning mesh's vertex array and, when the
// polygon has normals, to one of its normal array: the polygon owns the
// reference lists, never the vectors. The normal list and the texture
// coordinate list are either empty or hold one entry per corner (a normal
// list of one entry, one normal for the whole face, is also drawn flat by the
// geometry writer). Texture coordinates are (s, t) pairs.
//
// Orientation flag: 1 keeps the face normal as the cross product of the
// corners gives it; 0 (the default) negates it.
//
// Polygons are stored by value in a surface mesh's polygon array and copied
// by assignment (the copy refers to the same vectors).
class GR_POLYGON : public GR_POLYGON_BASE {
 public:
  int GetCornerCount() const override { return int(m_vertices.size()); }
  int GetNormalCount() const override { return int(m_normals.size()); }
  int GetTexCoordCount() const override { return int(m_texCoords.size() / 2); }
  // The references of corner i (0..count - 1; not range-checked).
  FVECTOR3* GetVertex(int corner) const override { return m_vertices[corner]; }
  FVECTOR3* GetNormal(int corner) const override { return m_normals[corner]; }
  // Address of the (s, t) pair of corner i.
  virtual float* GetTexCoord(int corner) { return &m_texCoords[2 * corner]; }
  virtual const float* GetTexCoord(int corner) const { return &m_texCoords[2 * corner]; }

  // Hook before drawing; the OpenGL polygon does nothing.
  virtual void Prepare(int a, int b) = 0;
  // Draws with texture coordinates and normals as far as it has them.
  virtual void Apply() = 0;
  virtual void DrawWireframe() = 0;
  virtual void DrawFlat() = 0;
  virtual void DrawSmooth() = 0;
  virtual void DrawTextured() = 0;
  // The face drawn for the vertex pick pass.
  virtual void DrawCorners() = 0;

  // Corner k refers to vertices[indices[k]]; the caller has checked every
  // index against its array. Order 0 and 1 keep the given order, 2 and above
  // store the corners reversed; the orientation flag becomes 1 for order 1,
  // else 0. A count below 1 leaves no corners.
  void SetVertexIndices(int count, const int* indices, FVECTOR3* vertices, int order);
  // The same for the normal references; the orientation flag is left alone.
  void SetNormalIndices(int count, const int* indices, FVECTOR3* normals, int order);
  // Replaces the normal references (empty, or one per corner).
  void SetNormalReferences(std::vector<FVECTOR3*> references) { m_normals = std::move(references); }
  // Pair k = table[2 indices[k]], table[2 indices[k] + 1] (indices checked by the caller).
  void SetTexCoordIndices(int count, const int* indices, const float* table);
  // Copies count (s, t) pairs.
  void SetTexCoords(int count, const float* pairs);
  // References into [oldVertices, oldVertices + vertexCount) move to the same
  // offsets from newVertices, and likewise for the normals; others stay.
  void RebaseReferences(const FVECTOR3* oldVertices, int vertexCount, FVECTOR3* newVertices, const FVECTOR3* oldNormals,
                        int normalCount, FVECTOR3* newNormals);
  // Every normal reference equal to oldNormal becomes newNormal.
  void ReplaceNormal(const FVECTOR3* oldNormal, FVECTOR3* newNormal);
  // One pair per corner: s = sPlane . (x, y, z, 1), t = tPlane . (x, y, z, 1).
  void GenerateTexCoords(const float sPlane[4], const float tPlane[4]);
  // Min and max over the corners, from 1e30 and -1e30 (unchanged without corners).
  void ComputeBoundingBox(FVECTOR3& min, FVECTOR3& max) const;
  // The unit face normal by Newell's formula (for a triangle or a planar
  // convex face the direction of (second - first) x (last - first)), negated
  // when the orientation flag is 0. False, and normal untouched, for fewer
  // than 3 corners, no area or corners that are not finite.
  bool CalcFaceNormal(FVECTOR3& normal) const;

  int GetOrientation() const { return m_orientation; }
  void SetOrientation(int orientation) { m_orientation = static_cast<unsigned char>(orientation != 0); }

 protected:
  std::vector<FVECTOR3*> m_vertices;
  std::vector<FVECTOR3*> m_normals;
  std::vector<float> m_texCoords;
  unsigned char m_orientation = 0;
};
