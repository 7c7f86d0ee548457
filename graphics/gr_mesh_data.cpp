// GR_MESH_DATA: a polygon mesh as a file reader parses it, checked and ready to build into a GR_MESH_GL.
#include "graphics/gr_mesh_data.h"

#include <algorithm>
#include <cassert>

#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_surface_mesh_gl.h"

namespace {

// Bounds-checked lookup: with three entries, slots 0 to 2 give an item, while -1 and 3 both give
// null. The sign is tested first because the cast would turn a negative slot into a huge index.
template <class T>
T* Slot(const std::vector<T*>& table, int slot) {
  return slot >= 0 && std::size_t(slot) < table.size() ? table[std::size_t(slot)] : nullptr;
}

}  // namespace

int GR_MESH_DATA::GetPolygonCount() const {
  int count = 0;
  for (const GR_MESH_DATA_SURFACE& surface : surfaces) count += int(surface.polygons.size());
  return count;
}

GR_PTR<GR_MESH_GL> BuildMesh(const GR_MESH_DATA& data, const STRING& name, const std::vector<GR_PROPERTY*>& materials,
                             GR_PROPERTY* defaultMaterial, const std::vector<TEXTURA*>& textures) {
  GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL(name));
  mesh->SetVertices(int(data.vertices.size()), data.vertices.data());
  mesh->SetNormals(int(data.normals.size()), data.normals.data());
  // Taken only after both tables are set, since setting one replaces its array and the polygons
  // built below point into these.
  FVECTOR3* vertices = mesh->GetVertices();
  FVECTOR3* normals = mesh->GetNormals();
  std::vector<int> reversed;
  for (const GR_MESH_DATA_SURFACE& surfaceData : data.surfaces) {
    // Only a negative slot selects the default material; one past the end of the table gives a
    // null front material instead.
    GR_PROPERTY* front = surfaceData.frontMaterial < 0 ? defaultMaterial : Slot(materials, surfaceData.frontMaterial);
    GR_PTR<GR_SURFACE_MESH_GL> surface(new GR_SURFACE_MESH_GL(front));
    if (GR_PROPERTY* back = Slot(materials, surfaceData.backMaterial)) surface->SetBackMaterial(back);
    if (TEXTURA* texture = Slot(textures, surfaceData.texture)) surface->SetTexture(texture);
    std::vector<GR_POLYGON_GL> polygons(surfaceData.polygons.size());
    for (std::size_t p = 0; p < polygons.size(); ++p) {
      const GR_MESH_DATA_POLYGON& face = surfaceData.polygons[p];
      const int corners = int(face.vertex.size());
      // The setters below are given the corner count for every list, so a shorter list would be
      // read past its end.
      assert(face.normal.empty() || face.normal.size() == face.vertex.size());
      assert(face.texCoord.empty() || face.texCoord.size() == face.vertex.size());
      polygons[p].SetVertexIndices(corners, face.vertex.data(), vertices, surfaceData.order);
      if (!face.normal.empty()) polygons[p].SetNormalIndices(corners, face.normal.data(), normals, surfaceData.order);
      if (!face.texCoord.empty()) {
        // The texture coordinates follow the corners when the order reverses them.
        reversed.assign(face.texCoord.begin(), face.texCoord.end());
        // SetTexCoordIndices takes no order, unlike the two setters above, so the reversal is done
        // here: with order 2, indices 5, 6, 7 become 7, 6, 5. Order 1 only sets a flag and leaves
        // them alone.
        if (surfaceData.order >= 2) std::reverse(reversed.begin(), reversed.end());
        polygons[p].SetTexCoordIndices(corners, reversed.data(), data.texCoords.data());
      }
    }
    surface->SetPolygons(std::move(polygons));
    mesh->AddSurface(surface.Get());
  }
  // Runs after the last AddSurface because it works from the surfaces' polygons. It replaces the
  // normal array, so the local normals pointer must not be used afterwards.
  if (mesh->GetNormalCount() == 0 || data.computeNormals) mesh->ComputeNormals();
  return mesh;
}
