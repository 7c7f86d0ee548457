// The flat API's primitive builders: cylinders, cylindrical arrows, textured planes and textured cubes.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "core/fvector3.h"
#include "graphics/api/gr.h"
#include "graphics/api/gr_api_p.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_property.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_quad_surface_gl.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/gr_shape_gl.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "graphics/scene.h"
#include "graphics/textura.h"

namespace {

constexpr float kTiny = 1e-30f;
constexpr double kTwoPi = 6.283185307;
// More faces than this cannot be counted in the mesh's int indices (the
// arrow needs 3n + 3 vertices); they are refused as memory that runs out.
constexpr int kMaxFaces = 1 << 24;

// The local frame of the cone builders from 'from' towards 'to':
// z = d = (to - from) / |to - from|, r = sqrt(dx^2 + dy^2);
// s = -dy / r, c = dx / r (s = 0, c = 1 when r < 1e-30);
// y = (s, c, 0), x = y x z = (c dz, -s dz, s dy - c dx).
// A local point (x, y, z) is from + x X + y Y + z Z.
struct CONE_FRAME {
  FVECTOR3 origin;
  FVECTOR3 x;
  FVECTOR3 y;
  FVECTOR3 z;

  FVECTOR3 Point(double px, double py, double pz) const { return origin + Direction(px, py, pz); }
  FVECTOR3 Direction(double px, double py, double pz) const {
    return FVECTOR3(float(px * x.x + py * y.x + pz * z.x), float(px * x.y + py * y.y + pz * z.y),
                    float(px * x.z + py * y.z + pz * z.z));
  }
};

// length is |to - from|; the frame is meaningful only when it is above 1e-30.
CONE_FRAME MakeFrame(const FVECTOR3& from, const FVECTOR3& to, double& length) {
  const double dx0 = double(to.x) - from.x, dy0 = double(to.y) - from.y, dz0 = double(to.z) - from.z;
  length = std::sqrt(dx0 * dx0 + dy0 * dy0 + dz0 * dz0);
  CONE_FRAME frame;
  frame.origin = from;
  if (!(length > kTiny)) return frame;
  const double dx = dx0 / length, dy = dy0 / length, dz = dz0 / length;
  const double r = std::sqrt(dx * dx + dy * dy);
  const double s = r < kTiny ? 0.0 : -dy / r;
  const double c = r < kTiny ? 1.0 : dx / r;
  frame.z = FVECTOR3(float(dx), float(dy), float(dz));
  frame.y = FVECTOR3(float(s), float(c), 0.0f);
  frame.x = FVECTOR3(float(c * dz), float(-s * dz), float(s * dy - c * dx));
  return frame;
}

// The scene's material of that name, else the one the default material file
// gives (the file's reader falls back on the scene's default material).
GR_PROPERTY* ConeMaterial(SCENE* scene, const STRING& name) {
  if (GR_PROPERTY* material = scene->FindMaterial(name.GetText())) return material;
  return GrLoadMaterialFile(scene, name, GR_READER::GetDefaultMaterialFile());
}

GR_POLYGON_GL MakePolygon(GR_MESH* mesh, std::initializer_list<int> vertices, std::initializer_list<int> normals) {
  const std::vector<int> v(vertices), n(normals);
  GR_POLYGON_GL polygon;
  polygon.SetVertexIndices(int(v.size()), v.data(), mesh->GetVertices(), 0);
  polygon.SetNormalIndices(int(n.size()), n.data(), mesh->GetNormals(), 0);
  return polygon;
}

// One surface of the material holding the polygons, given to the mesh.
void AddSurface(GR_MESH_GL* mesh, GR_PROPERTY* material, std::vector<GR_POLYGON_GL> polygons) {
  GR_PTR<GR_SURFACE_MESH_GL> surface(new GR_SURFACE_MESH_GL(material));
  surface->SetPolygons(std::move(polygons));
  mesh->AddSurface(surface.Get());
}

void ThrowIfNodeNameUsed(SCENE* scene, const STRING& nodeName) {
  if (nodeName.GetLength() > 0 && scene->HasNodeNamed(nodeName.GetText())) {
    throw CGraErrorHandle(2431, nodeName.GetText(), nodeName.GetLength());
  }
}

// A node for the object, added to the root (or the environment) and queued;
// null when the group refuses it.
GR_GEOMETRY_GL* AddNode(SCENE* scene, GR_OBJECT* object, const STRING& nodeName, bool environment) {
  ThrowIfNodeNameUsed(scene, nodeName);
  GR_PTR<GR_GEOMETRY_GL> node(new GR_GEOMETRY_GL(object, nodeName));
  const int added = environment ? scene->AddToEnvironment(node.Get()) : scene->AddToRoot(node.Get());
  if (added == 0) return nullptr;
  scene->QueueNode(node.Get());
  return node.Get();  // the group holds it now
}

// Frees an unreferenced item if the builder fails before handing it on.
template <class T>
class UNOWNED_GUARD {
 public:
  explicit UNOWNED_GUARD(T* item) : m_item(item) {}
  UNOWNED_GUARD(const UNOWNED_GUARD&) = delete;
  UNOWNED_GUARD& operator=(const UNOWNED_GUARD&) = delete;
  ~UNOWNED_GUARD() {
    if (m_item) {
      m_item->AddRef();
      m_item->Release();
    }
  }
  T* Get() const { return m_item; }
  T* Release() { return std::exchange(m_item, nullptr); }

 private:
  T* m_item;
};

// The scene's texture for an image path (its name), read by a reader made
// for this call when the scene does not have it yet.
TEXTURA* SceneTexture(SCENE* scene, const STRING& imagePath) {
  GR_READER reader;
  return reader.ReadTextureImage(scene, imagePath);
}

}  // namespace

GR_GEOMETRY_GL* GrCreateCylinder(SCENE* scene, const STRING& nodeName, const STRING& materialName, const FVECTOR3* from,
                                 const FVECTOR3* to, float r1, float r2, int capFrom, int capTo, int faces) {
  if (scene == nullptr || from == nullptr || to == nullptr) return nullptr;
  return gr_api::Throwing([&]() -> GR_GEOMETRY_GL* {
    if (r1 <= kTiny) capFrom = 0;
    if (r2 <= kTiny) capTo = 0;
    if ((r1 <= kTiny && r2 <= kTiny) || faces < 3) throw CGraErrorHandle(2472, nullptr, 0);
    if (faces > kMaxFaces) throw std::bad_alloc();
    GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL());
    double length = 0.0;
    const CONE_FRAME frame = MakeFrame(*from, *to, length);
    if (!(length > kTiny)) throw CGraErrorHandle(2473, nullptr, 0);

    // Vertices 0..n-1 the ring at 'from', n..2n-1 the ring at 'to', 2n and
    // 2n+1 the two centres; normals lean by phi = atan((r1 - r2) / L).
    const int n = faces;
    const double a = kTwoPi / n;
    const double phi = std::atan((double(r1) - r2) / length);
    std::vector<FVECTOR3> vertices(2 * n + 2), normals(2 * n + 2);
    for (int i = 0; i < n; ++i) {
      const double c = std::cos(i * a), s = std::sin(i * a);
      vertices[i] = frame.Point(r1 * c, r1 * s, 0.0);
      vertices[n + i] = frame.Point(r2 * c, r2 * s, length);
      normals[i] = normals[n + i] = frame.Direction(c * std::cos(phi), s * std::cos(phi), std::sin(phi));
    }
    vertices[2 * n] = frame.Point(0.0, 0.0, 0.0);
    vertices[2 * n + 1] = frame.Point(0.0, 0.0, length);
    normals[2 * n] = frame.Direction(0.0, 0.0, -1.0);
    normals[2 * n + 1] = frame.Direction(0.0, 0.0, 1.0);
    mesh->SetVertices(int(vertices.size()), vertices.data());
    mesh->SetNormals(int(normals.size()), normals.data());

    GR_PROPERTY* material = ConeMaterial(scene, materialName);
    std::vector<GR_POLYGON_GL> polygons;
    polygons.reserve(std::size_t(3) * n);
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      polygons.push_back(MakePolygon(mesh.Get(), {i, next, n + next, n + i}, {i, next, n + next, n + i}));
    }
    if (capFrom) {
      for (int i = 0; i < n; ++i) {
        polygons.push_back(MakePolygon(mesh.Get(), {(i + 1) % n, i, 2 * n}, {2 * n, 2 * n, 2 * n}));
      }
    }
    if (capTo) {
      for (int i = 0; i < n; ++i) {
        polygons.push_back(
            MakePolygon(mesh.Get(), {2 * n + 1, n + i, n + (i + 1) % n}, {2 * n + 1, 2 * n + 1, 2 * n + 1}));
      }
    }
    AddSurface(mesh.Get(), material, std::move(polygons));
    return AddNode(scene, mesh.Get(), nodeName, false);
  });
}

GR_GEOMETRY_GL* GrCreateCylindricalArrow(SCENE* scene, const STRING& nodeName, const STRING& materialName,
                                         const FVECTOR3* from, const FVECTOR3* shaftEnd, const FVECTOR3* tip, float rs,
                                         float rh, int faces) {
  if (scene == nullptr || from == nullptr || shaftEnd == nullptr || tip == nullptr) return nullptr;
  return gr_api::Throwing([&]() -> GR_GEOMETRY_GL* {
    if (faces < 3 || (rs <= kTiny && rh <= kTiny)) throw CGraErrorHandle(2470, nullptr, 0);
    if (faces > kMaxFaces) throw std::bad_alloc();
    double ls = 0.0, lt = 0.0;
    const CONE_FRAME frame = MakeFrame(*from, *shaftEnd, ls);
    MakeFrame(*from, *tip, lt);
    if (!(ls > kTiny) || !(lt > kTiny)) throw CGraErrorHandle(2470, nullptr, 0);
    GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL());

    // Vertices: shaft ring at 0 (0..n-1) and at Ls (n..2n-1), head ring at
    // Ls (2n..3n-1), then the centres at 0 and Ls and the tip at Lt, all on
    // the axis from 'from' to 'shaftEnd'. The head's normals lean by
    // phi = atan(rh / (Lt - Ls)); a head of no height stands upright.
    const int n = faces;
    const double a = kTwoPi / n;
    const double rise = lt - ls;
    const double phi = rise != 0.0 ? std::atan(rh / rise) : (rh > kTiny ? kTwoPi / 4.0 : 0.0);
    std::vector<FVECTOR3> vertices(3 * n + 3), normals(2 * n + 2);
    for (int i = 0; i < n; ++i) {
      const double c = std::cos(i * a), s = std::sin(i * a);
      vertices[i] = frame.Point(rs * c, rs * s, 0.0);
      vertices[n + i] = frame.Point(rs * c, rs * s, ls);
      vertices[2 * n + i] = frame.Point(rh * c, rh * s, ls);
      normals[i] = frame.Direction(c, s, 0.0);
      normals[n + i] = frame.Direction(c * std::cos(phi), s * std::cos(phi), std::sin(phi));
    }
    vertices[3 * n] = frame.Point(0.0, 0.0, 0.0);
    vertices[3 * n + 1] = frame.Point(0.0, 0.0, ls);
    vertices[3 * n + 2] = frame.Point(0.0, 0.0, lt);
    normals[2 * n] = normals[2 * n + 1] = frame.Direction(0.0, 0.0, -1.0);
    mesh->SetVertices(int(vertices.size()), vertices.data());
    mesh->SetNormals(int(normals.size()), normals.data());

    GR_PROPERTY* material = ConeMaterial(scene, materialName);
    std::vector<GR_POLYGON_GL> polygons;
    polygons.reserve(std::size_t(4) * n);
    for (int i = 0; i < n; ++i) {
      const int next = (i + 1) % n;
      polygons.push_back(MakePolygon(mesh.Get(), {i, next, n + next, n + i}, {i, next, next, i}));
    }
    for (int i = 0; i < n; ++i) {
      polygons.push_back(MakePolygon(mesh.Get(), {3 * n, (i + 1) % n, i}, {2 * n, 2 * n, 2 * n}));
    }
    for (int i = 0; i < n; ++i) {
      polygons.push_back(
          MakePolygon(mesh.Get(), {3 * n + 1, 2 * n + (i + 1) % n, 2 * n + i}, {2 * n + 1, 2 * n + 1, 2 * n + 1}));
    }
    for (int i = 0; i < n; ++i) {
      const int last = 2 * n - 1;
      if (i < n - 1) {
        polygons.push_back(MakePolygon(mesh.Get(), {3 * n + 2, 2 * n + i, 2 * n + i + 1}, {n + i, n + i, n + i + 1}));
      } else {
        polygons.push_back(MakePolygon(mesh.Get(), {3 * n + 2, 2 * n + i, 2 * n}, {last, last, last}));
      }
    }
    AddSurface(mesh.Get(), material, std::move(polygons));
    return AddNode(scene, mesh.Get(), nodeName, false);
  });
}

GR_GEOMETRY_GL* GrCreateArrow(SCENE* scene, const STRING& nodeName, const STRING& materialName, const FVECTOR3* from,
                              const FVECTOR3* shaftEnd, const FVECTOR3* tip, float rs, float rh, int faces) {
  if (scene == nullptr || from == nullptr || shaftEnd == nullptr || tip == nullptr) return nullptr;
  const auto finite = [](const FVECTOR3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  if (!finite(*from) || !finite(*shaftEnd) || !finite(*tip) || !std::isfinite(rs) || !std::isfinite(rh)) {
    throw CGraErrorHandle(2470, nullptr, 0);
  }
  return GrCreateCylindricalArrow(scene, nodeName, materialName, from, shaftEnd, tip, rs, rh, faces);
}

GR_QUAD_SURFACE_GL* GrCreateTexturedPlane(SCENE* scene, const FVECTOR3* origin, const FVECTOR3* edgeA,
                                          const FVECTOR3* edgeB, const int counts[2], const int repeats[2],
                                          const STRING& textureImage, float normalSign, int winding,
                                          const FVECTOR3* normalTarget, const STRING& materialName) {
  if (scene == nullptr || origin == nullptr || edgeA == nullptr || edgeB == nullptr || counts == nullptr ||
      repeats == nullptr) {
    return nullptr;
  }
  const int nu = counts[0], nv = counts[1];
  if (nu < 1 || nv < 1) return nullptr;
  return gr_api::Throwing([&]() -> GR_QUAD_SURFACE_GL* {
    const std::int64_t points = (std::int64_t(nu) + 1) * (std::int64_t(nv) + 1);
    if (points * 3 > INT32_MAX || std::int64_t(nu) * nv * 4 > INT32_MAX) throw std::bad_alloc();
    STRING name;
    name.Format("GR_SURFACE %d", g_grSurfaceCounter);
    UNOWNED_GUARD<GR_QUAD_SURFACE_GL> surface(new GR_QUAD_SURFACE_GL(name));
    std::vector<float> positions(std::size_t(points) * 3), normals(std::size_t(points) * 3),
        texCoords(std::size_t(points) * 2);
    std::vector<int> quads(std::size_t(nu) * nv * 4);

    // Point k = i (nv + 1) + j at origin + A i / nu + B j / nv.
    const FVECTOR3 n = edgeA->Cross(*edgeB) * normalSign;
    for (int i = 0; i <= nu; ++i) {
      for (int j = 0; j <= nv; ++j) {
        const std::size_t k = std::size_t(i) * (nv + 1) + j;
        const FVECTOR3 q = *origin + *edgeA * (float(i) / float(nu)) + *edgeB * (float(j) / float(nv));
        FVECTOR3 normal = n;
        if (normalTarget) {
          normal = *normalTarget - q;
          normal.Normalize();
        }
        positions[3 * k] = q.x;
        positions[3 * k + 1] = q.y;
        positions[3 * k + 2] = q.z;
        normals[3 * k] = normal.x;
        normals[3 * k + 1] = normal.y;
        normals[3 * k + 2] = normal.z;
        texCoords[2 * k] = float(repeats[0]) * float(i) / float(nu);
        texCoords[2 * k + 1] = float(repeats[1]) * float(j) / float(nv);
      }
    }
    const int w = nv + 1;
    for (int i = 0; i < nu; ++i) {
      for (int j = 0; j < nv; ++j) {
        int* quad = &quads[4 * (std::size_t(i) * nv + j)];
        const int corner = w * i + j;
        if (winding < 0) {
          quad[0] = corner, quad[1] = corner + 1, quad[2] = corner + w + 1, quad[3] = corner + w;
        } else {
          quad[0] = corner, quad[1] = corner + w, quad[2] = corner + w + 1, quad[3] = corner + 1;
        }
      }
    }
    GR_QUAD_SURFACE_GL* plane = surface.Get();
    plane->Set(int(points), positions.data(), normals.data(), texCoords.data(), nu * nv, quads.data());

    GR_PROPERTY* material = scene->FindMaterial(materialName.GetText());
    if (material == nullptr && scene->GetMaterials().GetSize() > 0) material = scene->GetMaterials()[0];
    plane->SetFrontMaterial(material);
    if (textureImage.GetLength() > 0) plane->SetTexture(SceneTexture(scene, textureImage));
    return surface.Release();
  });
}

GR_GEOMETRY_GL* GrCreateTexturedCube(SCENE* scene, const FVECTOR3* origin, const FVECTOR3* a, const FVECTOR3* b,
                                     const FVECTOR3* c, const int counts[12], const int repeats[12],
                                     const STRING textureImages[6], const STRING materialNames[6]) {
  if (scene == nullptr || origin == nullptr || a == nullptr || b == nullptr || c == nullptr || counts == nullptr ||
      repeats == nullptr || textureImages == nullptr || materialNames == nullptr) {
    return nullptr;
  }
  // Every face needs at least one quad each way; a count of 0 would divide
  // by zero and a negative one size arrays below zero.
  for (int i = 0; i < 12; ++i) {
    if (counts[i] < 1) throw CGraErrorHandle(2475, nullptr, 0);
  }
  return gr_api::Throwing([&]() -> GR_GEOMETRY_GL* {
    GR_PTR<GR_SHAPE_GL> shape(new GR_SHAPE_GL());
    const FVECTOR3 centre = *origin + *a * 0.5f + *b * 0.5f + *c * 0.5f;
    struct FACE {
      const char* name;
      FVECTOR3 origin;
      const FVECTOR3* edge1;
      const FVECTOR3* edge2;
      float normalSign;
      int winding;
      int look;  // index into the texture and material names
    };
    const FACE faces[6] = {
        {"baseXY", *origin, a, b, 1.0f, 1, 0},      {"baseXZ", *origin, a, c, 1.0f, -1, 2},
        {"baseYZ", *origin, b, c, -1.0f, 1, 4},     {"topXY", *origin + *c, a, b, 1.0f, -1, 1},
        {"topXZ", *origin + *b, a, c, -1.0f, 1, 3}, {"topYZ", *origin + *a, b, c, 1.0f, -1, 5},
    };
    try {
      for (int f = 0; f < 6; ++f) {
        const FACE& face = faces[f];
        GR_QUAD_SURFACE_GL* plane = GrCreateTexturedPlane(scene, &face.origin, face.edge1, face.edge2, &counts[2 * f],
                                                          &repeats[2 * f], textureImages[face.look], face.normalSign,
                                                          face.winding, &centre, materialNames[face.look]);
        if (plane == nullptr) throw CGraErrorHandle(2475, nullptr, 0);
        UNOWNED_GUARD<GR_QUAD_SURFACE_GL> guard(plane);
        plane->SetName(STRING(face.name));
        shape->AddSurface(plane);  // the shape holds the plane's only reference
        guard.Release();
      }
    } catch (const CGraErrorHandle&) {
      throw CGraErrorHandle(2475, nullptr, 0);
    }
    return AddNode(scene, shape.Get(), STRING(), true);
  });
}
