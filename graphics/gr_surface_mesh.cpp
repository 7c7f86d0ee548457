// GR_SURFACE_MESH: a surface made of polygons over its object's shared vertex and normal arrays.
#include "graphics/gr_surface_mesh.h"

#include <algorithm>

#include "graphics/gr_property.h"

// Stores polygons by value and keeps the representation's box in step with them. Every way of
// setting polygons builds a fresh vector and ends in the overload that moves it in and recomputes
// the box. Because the vector is replaced whole, a pointer from GetPolygon is valid only until the
// next such call.
void GR_SURFACE_MESH::SetPolygons(int count, const GR_POLYGON_GL* polygons) {
  std::vector<GR_POLYGON_GL> copies;
  if (count > 0 && polygons != nullptr) copies.assign(polygons, polygons + count);
  SetPolygons(std::move(copies));
}

void GR_SURFACE_MESH::SetPolygons(std::vector<GR_POLYGON_GL> polygons) {
  m_polygons = std::move(polygons);
  ComputeBoundingBox();
}

void GR_SURFACE_MESH::SetPolygonList(const PTR_ARRAY<GR_POLYGON_GL>& list) {
  std::vector<GR_POLYGON_GL> copies;
  copies.reserve(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i] != nullptr) copies.push_back(*list[i]);
  }
  SetPolygons(std::move(copies));
}

// No attributes are pushed here, so the state these calls set stays in effect for whatever is
// drawn next.
void GR_SURFACE_MESH::ApplyPolygons(int a, int b) {
  if (m_frontMaterial != nullptr) m_frontMaterial->ApplyFront();
  if (m_representation) m_representation->Apply();
  for (GR_POLYGON_GL& polygon : m_polygons) polygon.Prepare(a, b);
}

GR_POLYGON* GR_SURFACE_MESH::GetPolygon(int index) {
  if (index < 0 || index >= GetPolygonCount()) return nullptr;
  return &m_polygons[index];
}

GR_BOX GR_SURFACE_MESH::ComputeBoundingBox() {
  GR_BOX box;
  for (const GR_POLYGON_GL& polygon : m_polygons) {
    if (polygon.GetCornerCount() == 0) continue;  // no corners, nothing to measure
    FVECTOR3 min;
    FVECTOR3 max;
    polygon.ComputeBoundingBox(min, max);
    // Merging the two extreme points covers the whole polygon: (0, 0, 0)-(1, 1, 1) followed by (2,
    // -1, 0)-(3, 0, 1) gives (0, -1, 0)-(3, 1, 1).
    box.Merge(min);
    box.Merge(max);
  }
  if (m_representation) m_representation->SetBox(box);
  return box;
}

void GR_SURFACE_MESH::AppendPolygons(GR_SURFACE& other) {
  // The result is built aside, so other may be this same surface: m_polygons stays unchanged while
  // it is read, and 3 polygons appended to themselves give 6.
  std::vector<GR_POLYGON_GL> polygons;
  const int otherCount = other.GetPolygonCount();
  polygons.reserve(m_polygons.size() + std::size_t(std::max(otherCount, 0)));
  polygons.insert(polygons.end(), m_polygons.begin(), m_polygons.end());
  for (int i = 0; i < otherCount; ++i) {
    // The cast gives null for a missing polygon or one of another class, and such entries are
    // skipped.
    if (const auto* polygon = dynamic_cast<const GR_POLYGON_GL*>(other.GetPolygon(i))) polygons.push_back(*polygon);
  }
  SetPolygons(std::move(polygons));
}

void GR_SURFACE_MESH::GenerateTexCoords(const float sPlane[4], const float tPlane[4]) {
  for (GR_POLYGON_GL& polygon : m_polygons) polygon.GenerateTexCoords(sPlane, tPlane);
}

bool GR_SURFACE_MESH::HasNormals() const {
  return std::any_of(m_polygons.begin(), m_polygons.end(),
                     [](const GR_POLYGON_GL& polygon) { return polygon.GetNormalCount() > 0; });
}
