// GR_MESH_GL: the mesh drawn, picked and compiled with OpenGL, with its cone builders.
#include "graphics/gr_mesh_gl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_surface_mesh_gl.h"

GR_MESH_GL::~GR_MESH_GL() {
  if (m_displayList != 0 && glIsList(m_displayList)) glDeleteLists(m_displayList, 1);
}

void GR_MESH_GL::PickSurfaces() {
  glPushName(0);
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    GR_SURFACE* surface = m_surfaces[i];
    if (surface->GetMode() == 0) continue;
    glLoadName(GLuint(surface->GetId()));
    surface->Apply();
  }
  glPopName();
}

void GR_MESH_GL::PickPolygons() {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    GR_SURFACE* surface = m_surfaces[i];
    if (surface->GetMode() == 0) continue;
    glPushName(GLuint(surface->GetId()));
    surface->PickPolygons();
    glPopName();
  }
}

void GR_MESH_GL::PickVertices() {
  for (int i = 0; i < m_surfaces.GetSize(); ++i) {
    GR_SURFACE* surface = m_surfaces[i];
    if (surface->GetMode() == 0) continue;
    glPushName(GLuint(surface->GetId()));
    surface->PickVertices();
    glPopName();
  }
}

void GR_MESH_GL::Draw(int mode) {
  if (m_compiled == 1) {
    glCallList(m_displayList);
    return;
  }
  for (int i = 0; i < m_surfaces.GetSize(); ++i) m_surfaces[i]->Draw(mode);
}

void GR_MESH_GL::Apply() {
  // Mesa's software rasteriser under GLX crashes calling a display list in
  // selection mode: picks send the surfaces themselves (same geometry).
  if (m_compiled == 1) {
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (renderMode != GL_SELECT) {
      glCallList(m_displayList);
      return;
    }
  }
  for (int i = 0; i < m_surfaces.GetSize(); ++i) m_surfaces[i]->Apply();
}

template <class EMIT>
void GR_MESH_GL::BuildList(EMIT emit) {
  if (m_compiled != 1) return;
  if (m_displayList != 0) {
    if (glIsList(m_displayList)) glDeleteLists(m_displayList, 1);
    m_displayList = 0;
  }
  m_displayList = glGenLists(1);
  if (m_displayList == 0) return;
  glNewList(m_displayList, GL_COMPILE);
  for (int i = 0; i < m_surfaces.GetSize(); ++i) emit(*m_surfaces[i]);
  glEndList();
}

void GR_MESH_GL::Compile() {
  BuildList([](GR_SURFACE& surface) { surface.Apply(); });
}

void GR_MESH_GL::CompileInMode(int mode) {
  BuildList([mode](GR_SURFACE& surface) { surface.Draw(mode); });
}

void GR_MESH_GL::BuildCone(const STRING& name, const FVECTOR3& start, const FVECTOR3& end, float startRadius,
                           float endRadius, int startCap, int endCap, int faces, float normalSign) {
  BuildConeShape(name, start, end, startRadius, endRadius, startCap, endCap, faces, normalSign, false);
}

void GR_MESH_GL::BuildConeWithGridCaps(const STRING& name, const FVECTOR3& start, const FVECTOR3& end,
                                       float startRadius, float endRadius, int startCap, int endCap, int faces,
                                       float normalSign) {
  BuildConeShape(name, start, end, startRadius, endRadius, startCap, endCap, faces, normalSign, true);
}

namespace {

// More faces than this make no sense for a cone and overflow the index arithmetic long before memory runs out.
constexpr int kMaxConeFaces = 1 << 20;

struct CONE_FACE {
  std::vector<int> corners;  // vertex indices into the cone's own tables
  std::vector<int> normals;  // normal indices, one per corner
};

void Reverse(CONE_FACE& face) {
  std::reverse(face.corners.begin(), face.corners.end());
  std::reverse(face.normals.begin(), face.normals.end());
}

}  // namespace

// Local frame of the axis d = (T - F) / L: r = sqrt (dx^2 + dy^2); s = -dy / r,
// c = dx / r (s = 0, c = 1 on the z axis); X = (c dz, -s dz, s dy - c dx),
// Y = (s, c, 0), Z = d, a right-handed orthonormal frame. Local (x, y, z)
// is F + x X + y Y + z Z. Side normals lean by phi = atan ((r1 - r2) / L).
void GR_MESH_GL::BuildConeShape(const STRING& name, const FVECTOR3& start, const FVECTOR3& end, float startRadius,
                                float endRadius, int startCap, int endCap, int faces, float normalSign, bool gridCaps) {
  if (!(startRadius > 1e-30f)) startCap = 0;
  if (!(endRadius > 1e-30f)) endCap = 0;
  if (faces < 3 || faces > kMaxConeFaces) throw CGraErrorHandle(2471, nullptr, 0);
  const float sign = normalSign == -1.0f ? -1.0f : 1.0f;
  const bool radiiValid = std::isfinite(startRadius) && std::isfinite(endRadius);
  if (!radiiValid || (!(startRadius > 1e-30f) && !(endRadius > 1e-30f))) throw CGraErrorHandle(2472, nullptr, 0);
  const FVECTOR3 axis = end - start;
  const float length = axis.Length();
  if (!(length > 1e-30f) || !std::isfinite(length)) throw CGraErrorHandle(2473, nullptr, 0);

  const double dx = axis.x / length;
  const double dy = axis.y / length;
  const double dz = axis.z / length;
  const double r = std::sqrt(dx * dx + dy * dy);
  const double s = r < 1e-30 ? 0.0 : -dy / r;
  const double c = r < 1e-30 ? 1.0 : dx / r;
  const double frameX[3] = {c * dz, -s * dz, s * dy - c * dx};
  const double frameY[3] = {s, c, 0.0};
  const double frameZ[3] = {dx, dy, dz};
  auto toWorld = [&](double x, double y, double z, bool point) {
    FVECTOR3 p(float(x * frameX[0] + y * frameY[0] + z * frameZ[0]),
               float(x * frameX[1] + y * frameY[1] + z * frameZ[1]),
               float(x * frameX[2] + y * frameY[2] + z * frameZ[2]));
    return point ? p + start : p;
  };

  const int n = faces;
  const double step = 6.283185307 / n;
  const double r1 = startRadius;
  const double r2 = endRadius;
  const int k = n / 3 + 1;  // grid points along a side of a grid cap

  std::vector<FVECTOR3> vertices;
  std::vector<float> texCoords;  // one (u, v) per vertex
  for (int ring = 0; ring < 2; ++ring) {
    const double radius = ring == 0 ? r1 : r2;
    for (int i = 0; i < n; ++i) {
      vertices.push_back(toWorld(radius * std::cos(i * step), radius * std::sin(i * step), ring * length, true));
      texCoords.push_back(gridCaps ? float(double(i) / n) : float(2.0 * i / (n - 1)));
      texCoords.push_back(float(ring));
    }
  }
  if (!gridCaps) {
    vertices.push_back(toWorld(0, 0, 0, true));
    vertices.push_back(toWorld(0, 0, length, true));
    // The centres sit in the middle of the u range 0..2.
    texCoords.insert(texCoords.end(), {1.0f, 0.0f, 1.0f, 1.0f});
  } else {
    const double h1 = 2.0 * r1 / (k - 1);
    const double h2 = 2.0 * r2 / (k - 1);
    for (int ring = 0; ring < 2; ++ring) {
      const double radius = ring == 0 ? r1 : r2;
      const double h = ring == 0 ? h1 : h2;
      for (int j = 0; j < k; ++j) {
        for (int m = 0; m < k; ++m) {
          vertices.push_back(toWorld(m * h - radius, radius - j * h, ring * length, true));
          texCoords.push_back(float(m));
          texCoords.push_back(float(j));
        }
      }
    }
  }

  std::vector<FVECTOR3> normals;
  const double phi = std::atan((r1 - r2) / length);
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < n; ++i) {
      normals.push_back(toWorld(sign * std::cos(i * step) * std::cos(phi), sign * std::sin(i * step) * std::cos(phi),
                                sign * std::sin(phi), false));
    }
  }
  normals.push_back(toWorld(0, 0, -sign, false));
  normals.push_back(toWorld(0, 0, sign, false));

  // Faces over the cone's own tables.
  std::vector<CONE_FACE> side;
  for (int i = 0; i < n; ++i) {
    const int i1 = i + 1 < n ? i + 1 : 0;
    CONE_FACE face;
    face.corners = i + 1 < n ? std::vector<int>{i, i1, n + i1, n + i} : std::vector<int>{n - 1, 0, n, 2 * n - 1};
    face.normals = face.corners;
    if (sign == -1.0f) Reverse(face);
    side.push_back(face);
  }
  std::vector<CONE_FACE> startFaces;
  std::vector<CONE_FACE> endFaces;
  if (!gridCaps) {
    for (int i = 0; i < n; ++i) {
      const int i1 = i + 1 < n ? i + 1 : 0;
      CONE_FACE first;
      CONE_FACE last;
      if (startCap) {
        first.corners = {i1, i, 2 * n};
        first.normals.assign(3, 2 * n);
        if (sign == -1.0f) Reverse(first);
      }
      if (endCap) {
        last.corners = {2 * n + 1, n + i, n + i1};
        last.normals.assign(3, 2 * n + 1);
        if (sign == -1.0f) Reverse(last);
      }
      startFaces.push_back(first);
      endFaces.push_back(last);
    }
  } else {
    for (int j = 0; j + 1 < k; ++j) {
      for (int m = 0; m + 1 < k; ++m) {
        CONE_FACE first;
        CONE_FACE last;
        if (startCap) {
          const int c0 = 2 * n + j * k + m;
          first.corners = {c0, c0 + 1, c0 + k + 1, c0 + k};
          first.normals.assign(4, 2 * n);
          if (sign == -1.0f) Reverse(first);
        }
        if (endCap) {
          const int c0 = 2 * n + k * k + j * k + m;
          last.corners = {c0, c0 + 1, c0 + k + 1, c0 + k};
          last.normals.assign(4, 2 * n + 1);
          if (sign == 1.0f) Reverse(last);
        }
        startFaces.push_back(first);
        endFaces.push_back(last);
      }
    }
  }

  // Nothing can fail from here: the mesh changes. The cone's vectors go after
  // any the mesh already has, and the surfaces it already has keep theirs.
  m_name = name;
  int firstVertex = 0;
  int firstNormal = 0;
  AppendToArrays(vertices.data(), int(vertices.size()), normals.data(), int(normals.size()), firstVertex, firstNormal);

  auto makeSurface = [&](const std::vector<CONE_FACE>& coneFaces, bool seamClosesAtOne) {
    std::vector<GR_POLYGON_GL> polygons(coneFaces.size());
    for (std::size_t f = 0; f < coneFaces.size(); ++f) {
      const CONE_FACE& face = coneFaces[f];
      if (face.corners.empty()) continue;  // an uncapped end: a polygon without corners
      std::vector<int> vertexIndices(face.corners);
      std::vector<int> normalIndices(face.normals);
      for (int& index : vertexIndices) index += firstVertex;
      for (int& index : normalIndices) index += firstNormal;
      const int count = int(vertexIndices.size());
      polygons[f].SetVertexIndices(count, vertexIndices.data(), m_vertices.get(), 0);
      polygons[f].SetNormalIndices(count, normalIndices.data(), m_normals.get(), 0);
      std::vector<float> pairs;
      for (int corner : face.corners) {
        float u = texCoords[2 * std::size_t(corner)];
        // The closing side quad takes u = 1 at vertices 0 and n so the texture closes at the seam.
        if (seamClosesAtOne && f + 1 == coneFaces.size() && (corner == 0 || corner == n)) u = 1.0f;
        pairs.push_back(u);
        pairs.push_back(texCoords[2 * std::size_t(corner) + 1]);
      }
      polygons[f].SetTexCoords(count, pairs.data());
    }
    GR_SURFACE_MESH_GL* surface = new GR_SURFACE_MESH_GL();
    surface->SetPolygons(std::move(polygons));
    AddSurface(surface);
  };
  makeSurface(side, gridCaps);
  makeSurface(startFaces, false);
  makeSurface(endFaces, false);
}
