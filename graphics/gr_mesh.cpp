// GR_MESH: a shape of polygon meshes sharing one vertex array and one normal array.
#include "graphics/gr_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fmat44.h"
#include "core/replace_file.h"
#include "graphics/gr_polygon.h"
#include "graphics/gr_property.h"
#include "graphics/gr_surface.h"
#include "graphics/gr_surface_mesh.h"

namespace {

// Normals less than 60 degrees apart are averaged at a vertex.
constexpr double kCreaseCos = 0.5;
// Normals closer than this share one entry of the normal array.
constexpr double kSameNormalCos = 0.999999;

std::unique_ptr<FVECTOR3[]> CopyVectors(int count, const FVECTOR3* source) {
  if (count < 1 || source == nullptr) return nullptr;
  std::unique_ptr<FVECTOR3[]> copy(new FVECTOR3[count]);
  std::copy(source, source + count, copy.get());
  return copy;
}

double Dot(const FVECTOR3& a, const FVECTOR3& b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

// Index of reference in table[0..count - 1], or -1.
int IndexIn(const FVECTOR3* reference, const FVECTOR3* table, int count) {
  const std::less<const FVECTOR3*> before;
  if (table == nullptr || before(reference, table) || !before(reference, table + count)) return -1;
  return int(reference - table);
}

// Greedy sharing of equal unit normals, in entry order: the first entry not
// yet taken starts a shared entry, and every later entry within
// kSameNormalCos of it joins. Entries are bucketed on a grid over the unit
// sphere whose cells are at least as wide as the largest distance between
// two joining normals (sqrt (2 - 2 kSameNormalCos)), so only the 27 cells
// around an entry need looking at. Returns, per entry, its shared index.
std::vector<int> ShareEqualNormals(const std::vector<FVECTOR3>& normals, int& sharedCount) {
  const double cell = 1.5e-3;
  auto cellOf = [cell](float v) { return std::int64_t(std::floor(double(v) / cell)); };
  auto keyOf = [](std::int64_t cx, std::int64_t cy, std::int64_t cz) {
    return std::uint64_t(cx + (1 << 20)) | (std::uint64_t(cy + (1 << 20)) << 21) |
           (std::uint64_t(cz + (1 << 20)) << 42);
  };
  std::unordered_map<std::uint64_t, std::vector<int>> buckets;
  buckets.reserve(normals.size());
  for (std::size_t i = 0; i < normals.size(); ++i) {
    const FVECTOR3& n = normals[i];
    buckets[keyOf(cellOf(n.x), cellOf(n.y), cellOf(n.z))].push_back(int(i));
  }

  std::vector<int> shared(normals.size(), -1);
  sharedCount = 0;
  for (std::size_t i = 0; i < normals.size(); ++i) {
    if (shared[i] >= 0) continue;
    const int index = sharedCount++;
    const FVECTOR3& n = normals[i];
    const std::int64_t cx = cellOf(n.x);
    const std::int64_t cy = cellOf(n.y);
    const std::int64_t cz = cellOf(n.z);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          auto found = buckets.find(keyOf(cx + dx, cy + dy, cz + dz));
          if (found == buckets.end()) continue;
          std::vector<int>& bucket = found->second;
          for (int j : bucket) {
            if (shared[j] < 0 && Dot(n, normals[j]) > kSameNormalCos) shared[j] = index;
          }
          // Taken entries are never looked at again.
          std::erase_if(bucket, [&shared](int j) { return shared[j] >= 0; });
        }
      }
    }
    shared[i] = index;
  }
  return shared;
}

}  // namespace

void GR_MESH::SetVertices(int count, const FVECTOR3* source) {
  m_vertices = CopyVectors(count, source);
  m_vertexCount = m_vertices ? count : 0;
}

void GR_MESH::SetNormals(int count, const FVECTOR3* source) {
  m_normals = CopyVectors(count, source);
  m_normalCount = m_normals ? count : 0;
}

void GR_MESH::AppendToArrays(const FVECTOR3* vertices, int vertexCount, const FVECTOR3* normals, int normalCount,
                             int& firstVertex, int& firstNormal) {
  firstVertex = m_vertexCount;
  firstNormal = m_normalCount;
  const int newVertexCount = m_vertexCount + std::max(vertexCount, 0);
  const int newNormalCount = m_normalCount + std::max(normalCount, 0);
  std::unique_ptr<FVECTOR3[]> newVertices(newVertexCount > 0 ? new FVECTOR3[newVertexCount] : nullptr);
  std::unique_ptr<FVECTOR3[]> newNormals(newNormalCount > 0 ? new FVECTOR3[newNormalCount] : nullptr);
  if (m_vertexCount > 0) std::copy(m_vertices.get(), m_vertices.get() + m_vertexCount, newVertices.get());
  if (vertexCount > 0) std::copy(vertices, vertices + vertexCount, newVertices.get() + m_vertexCount);
  if (m_normalCount > 0) std::copy(m_normals.get(), m_normals.get() + m_normalCount, newNormals.get());
  if (normalCount > 0) std::copy(normals, normals + normalCount, newNormals.get() + m_normalCount);
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    GR_SURFACE* surface = m_surfaces[s];
    for (int p = 0; p < surface->GetPolygonCount(); ++p) {
      surface->GetPolygon(p)->RebaseReferences(m_vertices.get(), m_vertexCount, newVertices.get(), m_normals.get(),
                                               m_normalCount, newNormals.get());
    }
  }
  m_vertices = std::move(newVertices);
  m_normals = std::move(newNormals);
  m_vertexCount = newVertexCount;
  m_normalCount = newNormalCount;
}

// Smooth normals with a crease angle, after the classic per-vertex scheme:
// corner normal = normalise (F_j + sum of F_k at the same vertex with
// cos (F_j, F_k) > 0.5), F the unit face normals. Corners are grouped by
// vertex through an index map (vertex -> its corners), so the work is linear
// in the corners apart from the pairs at each vertex.
void GR_MESH::ComputeNormals() {
  // Every polygon of every surface, with its face normal when it has one.
  struct FACE {
    GR_POLYGON* polygon;
    FVECTOR3 normal;
    bool valid;
    int firstCorner;  // index of its first corner among the corners of valid faces
  };
  std::vector<FACE> faces;
  int cornerCount = 0;
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    GR_SURFACE* surface = m_surfaces[s];
    for (int p = 0; p < surface->GetPolygonCount(); ++p) {
      FACE face{surface->GetPolygon(p), FVECTOR3(), false, cornerCount};
      // The old references point into the array about to be freed.
      face.polygon->SetNormalReferences({});
      face.valid = face.polygon->CalcFaceNormal(face.normal);
      if (face.valid) cornerCount += face.polygon->GetCornerCount();
      faces.push_back(face);
    }
  }

  // Corners grouped by vertex (counting sort, keeping surface, polygon and
  // corner order within a vertex); corners whose vertex is not in the array
  // come last, each alone.
  std::vector<int> cornerVertex(cornerCount);
  std::vector<FVECTOR3> cornerFaceNormal(cornerCount);
  std::vector<int> groupStart(std::size_t(m_vertexCount) + 1, 0);
  for (const FACE& face : faces) {
    if (!face.valid) continue;
    for (int k = 0; k < face.polygon->GetCornerCount(); ++k) {
      const int corner = face.firstCorner + k;
      const int v = IndexIn(face.polygon->GetVertex(k), m_vertices.get(), m_vertexCount);
      cornerVertex[corner] = v;
      cornerFaceNormal[corner] = face.normal;
      if (v >= 0) ++groupStart[std::size_t(v) + 1];
    }
  }
  for (int v = 0; v < m_vertexCount; ++v) groupStart[std::size_t(v) + 1] += groupStart[v];
  std::vector<int> entryOfCorner(cornerCount);
  std::vector<int> next(groupStart.begin(), groupStart.end() - 1);
  int strayEntry = groupStart[m_vertexCount];
  for (int corner = 0; corner < cornerCount; ++corner) {
    const int v = cornerVertex[corner];
    entryOfCorner[corner] = v >= 0 ? next[v]++ : strayEntry++;
  }

  std::vector<FVECTOR3> faceNormalOfEntry(cornerCount);
  for (int corner = 0; corner < cornerCount; ++corner)
    faceNormalOfEntry[entryOfCorner[corner]] = cornerFaceNormal[corner];

  // Average at each vertex the face normals within the crease angle.
  std::vector<FVECTOR3> entries(faceNormalOfEntry);
  for (int v = 0; v < m_vertexCount; ++v) {
    const int begin = groupStart[v];
    const int end = groupStart[std::size_t(v) + 1];
    for (int j = begin; j < end; ++j) {
      double x = faceNormalOfEntry[j].x;
      double y = faceNormalOfEntry[j].y;
      double z = faceNormalOfEntry[j].z;
      for (int k = begin; k < end; ++k) {
        if (k == j || Dot(faceNormalOfEntry[j], faceNormalOfEntry[k]) <= kCreaseCos) continue;
        x += faceNormalOfEntry[k].x;
        y += faceNormalOfEntry[k].y;
        z += faceNormalOfEntry[k].z;
      }
      // Every added normal lies within 60 degrees of F_j, so the sum is at
      // least as long as F_j itself.
      const double length = std::sqrt(x * x + y * y + z * z);
      entries[j] = FVECTOR3(float(x / length), float(y / length), float(z / length));
    }
  }

  int sharedCount = 0;
  const std::vector<int> shared = ShareEqualNormals(entries, sharedCount);
  std::unique_ptr<FVECTOR3[]> normals(sharedCount > 0 ? new FVECTOR3[sharedCount] : nullptr);
  // A shared entry takes the value of its first member, the one that started it.
  for (std::size_t e = 0, started = 0; e < entries.size(); ++e) {
    if (std::size_t(shared[e]) == started) normals[started++] = entries[e];
  }

  for (const FACE& face : faces) {
    if (!face.valid) continue;
    std::vector<FVECTOR3*> references(face.polygon->GetCornerCount());
    for (int k = 0; k < int(references.size()); ++k) {
      references[k] = &normals[shared[entryOfCorner[face.firstCorner + k]]];
    }
    face.polygon->SetNormalReferences(std::move(references));
  }
  m_normals = std::move(normals);
  m_normalCount = sharedCount;
}

void GR_MESH::Scale(float sx, float sy, float sz) {
  for (int i = 0; i < m_vertexCount; ++i) {
    FVECTOR3& v = m_vertices[i];
    v = FVECTOR3(v.x * sx, v.y * sy, v.z * sz);
  }
  // Normals follow the inverse transpose of the scaling: n / s per axis,
  // written as the cofactors (n.x sy sz, n.y sx sz, n.z sx sy) with the sign of
  // the determinant so that a zero factor does not divide.
  const float sign = double(sx) * sy * sz < 0.0 ? -1.0f : 1.0f;
  for (int i = 0; i < m_normalCount; ++i) {
    FVECTOR3& n = m_normals[i];
    n = FVECTOR3(sign * n.x * sy * sz, sign * n.y * sx * sz, sign * n.z * sx * sy);
    n.Normalize();
  }
}

void GR_MESH::Translate(float dx, float dy, float dz) {
  for (int i = 0; i < m_vertexCount; ++i) m_vertices[i] += FVECTOR3(dx, dy, dz);
}

void GR_MESH::Rotate(float ax, float ay, float az) {
  FMAT44 m;
  m.RotateX(ax);
  m.RotateY(ay);
  m.RotateZ(az);
  for (int i = 0; i < m_vertexCount; ++i) m.TransformPoint(m_vertices[i].x, m_vertices[i].y, m_vertices[i].z);
  for (int i = 0; i < m_normalCount; ++i) {
    m.TransformVector(m_normals[i].x, m_normals[i].y, m_normals[i].z);
    m_normals[i].Normalize();
  }
}

void GR_MESH::MergeSurfacesByMaterial() {
  PTR_ARRAY<GR_SURFACE> merged(0, 10);
  auto drawsAlike = [](const GR_SURFACE& a, const GR_SURFACE& b) {
    return a.GetFrontMaterial() == b.GetFrontMaterial() && a.GetBackMaterial() == b.GetBackMaterial() &&
           a.GetTexture() == b.GetTexture() && a.GetSecondTexture() == b.GetSecondTexture() &&
           a.GetMode() == b.GetMode();
  };
  std::vector<bool> isCopy;  // per entry of merged: a copy this merge made (polygons may join it)
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    GR_SURFACE* surface = m_surfaces[i];
    // Only polygon meshes can give their polygons to another surface.
    const bool joinable = dynamic_cast<GR_SURFACE_MESH*>(surface) != nullptr;
    int target = -1;
    for (int j = 0; joinable && j < merged.GetSize() && target < 0; ++j) {
      if (isCopy[j] && drawsAlike(*merged[j], *surface)) target = j;
    }
    if (target >= 0) {
      merged[target]->AppendPolygons(*surface);
      continue;
    }
    GR_SURFACE* copy = joinable ? surface->Clone() : nullptr;
    if (copy != nullptr) {
      copy->SetMode(surface->GetMode());
      copy->AddRef();
      merged.Add(copy);
      isCopy.push_back(true);
    } else {
      // A kind without polygons cannot be copied nor joined: it stays itself.
      surface->AddRef();
      merged.Add(surface);
      isCopy.push_back(false);
    }
  }
  ReleaseSurfaces();
  // The references taken above become the shape's.
  for (int i = 0; i < merged.GetSize(); ++i) m_surfaces.Add(merged[i]);
}

bool GR_MESH::SaveGeometry(const STRING& path) {
  std::string text;
  char line[256];
  auto add = [&text, &line](int n) { text.append(line, std::size_t(std::min(n, int(sizeof line) - 1))); };

  int polygonCount = 0;
  int materialLines = 0;
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    polygonCount += m_surfaces[s]->GetPolygonCount();
    materialLines += m_surfaces[s]->GetBackMaterial() != nullptr ? 2 : 1;
  }
  text += "### ";
  text += m_name.GetText();
  text += ".obj ###\n";
  add(std::snprintf(line, sizeof line, "%d %d %d %d %d 0\n", m_vertexCount, m_normalCount, m_surfaces.GetSize(),
                    polygonCount, materialLines));
  auto materialName = [](const GR_PROPERTY* material) {
    // A surface without material reads back with the scene's default one.
    return material != nullptr ? material->GetName().GetText() : "DEFAULT";
  };
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    text += materialName(m_surfaces[s]->GetFrontMaterial());
    text += '\n';
    if (m_surfaces[s]->GetBackMaterial() != nullptr) {
      text += materialName(m_surfaces[s]->GetBackMaterial());
      text += '\n';
    }
  }
  for (int i = 0; i < m_vertexCount; ++i) {
    const FVECTOR3& v = m_vertices[i];
    add(std::snprintf(line, sizeof line, "%g    %g    %g\n", double(v.x), double(v.y), double(v.z)));
  }
  for (int i = 0; i < m_normalCount; ++i) {
    const FVECTOR3& n = m_normals[i];
    add(std::snprintf(line, sizeof line, "%g    %g    %g\n", double(n.x), double(n.y), double(n.z)));
  }
  int materialLine = 1;
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    const int front = materialLine++;
    const int back = m_surfaces[s]->GetBackMaterial() != nullptr ? materialLine++ : front;
    add(std::snprintf(line, sizeof line, "%d  1    0 %d %d\n", m_surfaces[s]->GetPolygonCount(), front, back));
  }
  for (int s = 0; s < m_surfaces.GetSize(); ++s) {
    GR_SURFACE* surface = m_surfaces[s];
    for (int p = 0; p < surface->GetPolygonCount(); ++p) {
      const GR_POLYGON* polygon = surface->GetPolygon(p);
      const int corners = polygon->GetCornerCount();
      const int normals = polygon->GetNormalCount();
      if (normals != corners && normals != 1) return false;
      add(std::snprintf(line, sizeof line, "%d\n", corners));
      for (int k = 0; k < corners; ++k) {
        const int vertex = IndexIn(polygon->GetVertex(k), m_vertices.get(), m_vertexCount);
        const int normal = IndexIn(polygon->GetNormal(normals == 1 ? 0 : k), m_normals.get(), m_normalCount);
        if (vertex < 0 || normal < 0) return false;  // a reference outside the mesh's tables
        add(std::snprintf(line, sizeof line, "%d   %d\n", vertex + 1, normal + 1));
      }
    }
  }
  return WriteFileReplacing(path.GetText(), text.data(), text.size()) == REPLACE_RESULT::kDone;
}
