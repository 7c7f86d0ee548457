// GR_POLYGON: one face of a surface mesh, its corners pointing into the object's arrays.
#include "graphics/gr_polygon.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// References to table[indices[k]], reversed for order 2 and above.
std::vector<FVECTOR3*> References(int count, const int* indices, FVECTOR3* table, int order) {
  std::vector<FVECTOR3*> references;
  if (count < 1 || indices == nullptr || table == nullptr) return references;
  references.reserve(count);
  for (int k = 0; k < count; ++k) references.push_back(table + indices[k]);
  if (order >= 2) std::reverse(references.begin(), references.end());
  return references;
}

}  // namespace

void GR_POLYGON::SetVertexIndices(int count, const int* indices, FVECTOR3* vertices, int order) {
  m_vertices = References(count, indices, vertices, order);
  m_orientation = order == 1 ? 1 : 0;
}

void GR_POLYGON::SetNormalIndices(int count, const int* indices, FVECTOR3* normals, int order) {
  m_normals = References(count, indices, normals, order);
}

void GR_POLYGON::SetTexCoordIndices(int count, const int* indices, const float* table) {
  m_texCoords.clear();
  if (count < 1 || indices == nullptr || table == nullptr) return;
  m_texCoords.reserve(2 * std::size_t(count));
  for (int k = 0; k < count; ++k) {
    m_texCoords.push_back(table[2 * std::size_t(indices[k])]);
    m_texCoords.push_back(table[2 * std::size_t(indices[k]) + 1]);
  }
}

void GR_POLYGON::SetTexCoords(int count, const float* pairs) {
  m_texCoords.clear();
  if (count < 1 || pairs == nullptr) return;
  m_texCoords.assign(pairs, pairs + 2 * std::size_t(count));
}

namespace {

// The same offset in table to, when reference points into from[0..count - 1].
FVECTOR3* Rebased(FVECTOR3* reference, const FVECTOR3* from, int count, FVECTOR3* to) {
  const std::less<const FVECTOR3*> before;
  if (from == nullptr || before(reference, from) || !before(reference, from + count)) return reference;
  return to + (reference - from);
}

}  // namespace

void GR_POLYGON::RebaseReferences(const FVECTOR3* oldVertices, int vertexCount, FVECTOR3* newVertices,
                                  const FVECTOR3* oldNormals, int normalCount, FVECTOR3* newNormals) {
  for (FVECTOR3*& vertex : m_vertices) vertex = Rebased(vertex, oldVertices, vertexCount, newVertices);
  for (FVECTOR3*& normal : m_normals) normal = Rebased(normal, oldNormals, normalCount, newNormals);
}

void GR_POLYGON::ReplaceNormal(const FVECTOR3* oldNormal, FVECTOR3* newNormal) {
  for (FVECTOR3*& normal : m_normals) {
    if (normal == oldNormal) normal = newNormal;
  }
}

void GR_POLYGON::GenerateTexCoords(const float sPlane[4], const float tPlane[4]) {
  m_texCoords.resize(2 * m_vertices.size());
  for (std::size_t k = 0; k < m_vertices.size(); ++k) {
    const FVECTOR3& v = *m_vertices[k];
    m_texCoords[2 * k] = sPlane[0] * v.x + sPlane[1] * v.y + sPlane[2] * v.z + sPlane[3];
    m_texCoords[2 * k + 1] = tPlane[0] * v.x + tPlane[1] * v.y + tPlane[2] * v.z + tPlane[3];
  }
}

void GR_POLYGON::ComputeBoundingBox(FVECTOR3& min, FVECTOR3& max) const {
  min = FVECTOR3(1e30f, 1e30f, 1e30f);
  max = FVECTOR3(-1e30f, -1e30f, -1e30f);
  for (const FVECTOR3* v : m_vertices) {
    min = FVECTOR3(std::min(min.x, v->x), std::min(min.y, v->y), std::min(min.z, v->z));
    max = FVECTOR3(std::max(max.x, v->x), std::max(max.y, v->y), std::max(max.z, v->z));
  }
}

// Newell's normal: n = sum over edges (a, b) of (a - b) x ... written out as
// nx = sum (ay - by)(az + bz), ny = sum (az - bz)(ax + bx),
// nz = sum (ax - bx)(ay + by); twice the area vector of the polygon, so it
// does not depend on which three corners happen to be collinear.
bool GR_POLYGON::CalcFaceNormal(FVECTOR3& normal) const {
  const std::size_t n = m_vertices.size();
  if (n < 3) return false;
  double nx = 0.0;
  double ny = 0.0;
  double nz = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const FVECTOR3& a = *m_vertices[i];
    const FVECTOR3& b = *m_vertices[(i + 1) % n];
    nx += (double(a.y) - b.y) * (double(a.z) + b.z);
    ny += (double(a.z) - b.z) * (double(a.x) + b.x);
    nz += (double(a.x) - b.x) * (double(a.y) + b.y);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  // Newell's sum follows the right-hand rule like (second - first) x (last - first).
  const double sign = m_orientation != 0 ? 1.0 : -1.0;
  normal = FVECTOR3(float(sign * nx / length), float(sign * ny / length), float(sign * nz / length));
  return true;
}
