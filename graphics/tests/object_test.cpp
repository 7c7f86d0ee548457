// Objects, shapes and meshes: drawing through a projection, draw modes, picks, smooth normals, transforms, merging.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/gr_mesh_gl.h"
#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_shape_gl.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/textura_gl.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A mesh built from a vertex table and faces (index lists), one surface per
// entry of surfaceOf (face -> surface index), corners given with order.
struct MESH_DATA {
  std::vector<FVECTOR3> vertices;
  std::vector<std::vector<int>> faces;
  std::vector<int> surfaceOf;  // empty: one surface
  int order = 1;
};

GR_PTR<GR_MESH_GL> MakeMesh(const MESH_DATA& data, std::vector<GR_PROPERTY*> materials = {nullptr}) {
  GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL("mesh"));
  mesh->SetVertices(int(data.vertices.size()), data.vertices.data());
  std::vector<std::vector<GR_POLYGON_GL>> polygons(materials.size());
  for (std::size_t f = 0; f < data.faces.size(); ++f) {
    GR_POLYGON_GL polygon;
    polygon.SetVertexIndices(int(data.faces[f].size()), data.faces[f].data(), mesh->GetVertices(), data.order);
    polygons[data.surfaceOf.empty() ? 0 : data.surfaceOf[f]].push_back(polygon);
  }
  for (std::size_t s = 0; s < materials.size(); ++s) {
    auto* surface = new GR_SURFACE_MESH_GL(materials[s]);
    surface->SetPolygons(std::move(polygons[s]));
    mesh->AddSurface(surface);
  }
  return mesh;
}

// Cube of half size h around centre, quads wound counter-clockwise seen from outside.
MESH_DATA Cube(float h, FVECTOR3 centre = FVECTOR3()) {
  MESH_DATA data;
  for (int i = 0; i < 8; ++i) {
    data.vertices.push_back(centre + FVECTOR3(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h));
  }
  data.faces = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  return data;
}

// Unit sphere of rings x segments: quads between rings, triangle fans at the
// poles, every vertex shared (no seam), wound counter-clockwise from outside.
MESH_DATA Sphere(int rings, int segments) {
  MESH_DATA data;
  data.vertices.push_back(FVECTOR3(0, 0, 1));
  for (int r = 1; r < rings; ++r) {
    const double theta = kPi * r / rings;
    for (int s = 0; s < segments; ++s) {
      const double phi = 2 * kPi * s / segments;
      data.vertices.push_back(FVECTOR3(float(std::sin(theta) * std::cos(phi)), float(std::sin(theta) * std::sin(phi)),
                                       float(std::cos(theta))));
    }
  }
  data.vertices.push_back(FVECTOR3(0, 0, -1));
  const int south = int(data.vertices.size()) - 1;
  auto at = [segments](int ring, int s) { return 1 + (ring - 1) * segments + (s % segments); };
  for (int s = 0; s < segments; ++s) data.faces.push_back({0, at(1, s), at(1, s + 1)});
  for (int r = 1; r + 1 < rings; ++r) {
    for (int s = 0; s < segments; ++s) data.faces.push_back({at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1)});
  }
  for (int s = 0; s < segments; ++s) data.faces.push_back({south, at(rings - 1, s + 1), at(rings - 1, s)});
  return data;
}

struct PIXEL_BOX {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool Empty() const { return maxX < 0; }
};

PIXEL_BOX LitBox(const OffscreenGlContext& gl) {
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  PIXEL_BOX box;
  for (int y = 0; y < gl.Height(); ++y) {
    for (int x = 0; x < gl.Width(); ++x) {
      const std::uint8_t* p = &pixels[4 * std::size_t(y * gl.Width() + x)];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
      box.minX = std::min(box.minX, x);
      box.maxX = std::max(box.maxX, x);
      box.minY = std::min(box.minY, y);
      box.maxY = std::max(box.maxY, y);
    }
  }
  return box;
}

bool IsLit(const OffscreenGlContext& gl, int x, int y) {
  const auto p = gl.Pixel(x, y);
  return p[0] > 0 || p[1] > 0 || p[2] > 0;
}

// A perspective view of the origin from an oblique eye, one white light at
// the eye, black background, depth test on.
void ObliqueView(const OffscreenGlContext& gl) {
  glViewport(0, 0, gl.Width(), gl.Height());
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(35.0, double(gl.Width()) / gl.Height(), 0.5, 50.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat eyeLight[4] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, eyeLight);
  gluLookAt(3.0, 2.2, 4.5, 0.2, -0.1, 0.0, 0, 1, 0);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
}

void ExpectUnitAndFinite(const FVECTOR3& n) {
  EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
  EXPECT_NEAR(n.Length(), 1.0f, 1e-5f);
}

// Degrees between a and b, as atan2 (|a x b|, a . b) in double (acos loses
// the small angles).
float Angle(const FVECTOR3& a, const FVECTOR3& b) {
  const double cx = double(a.y) * b.z - double(a.z) * b.y;
  const double cy = double(a.z) * b.x - double(a.x) * b.z;
  const double cz = double(a.x) * b.y - double(a.y) * b.x;
  const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
  return float(std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * 180.0 / kPi);
}

}  // namespace

TEST(GrMesh, DrawnCubeCoversItsProjectedCorners) {
  auto gl = OffscreenGlContext::Create(160, 120);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL material("Red");
  material.SetDiffuse(1.0f, 0.3f, 0.2f, 1.0f);
  material.SetAmbient(0.5f, 0.2f, 0.1f, 1.0f);
  material.Compile();
  const MESH_DATA data = Cube(0.8f, FVECTOR3(0.3f, -0.2f, 0.1f));
  GR_PTR<GR_MESH_GL> cube = MakeMesh(data, {&material});
  cube->ComputeNormals();

  ObliqueView(*gl);
  GLdouble model[16];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const FVECTOR3& v : data.vertices) {
    double x, y, z;
    ASSERT_TRUE(gluProject(v.x, v.y, v.z, model, projection, viewport, &x, &y, &z));
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }

  // Through the display list (compiled flag 1) and surface by surface (0):
  // the same pixels.
  for (int compiled : {1, 0}) {
    SCOPED_TRACE(compiled);
    ObliqueView(*gl);
    cube->SetCompiled(compiled);
    cube->Compile();
    if (compiled == 1) {
      EXPECT_NE(cube->GetDisplayList(), 0u);
    }
    const GL_DEPTHS before = GL_DEPTHS::Read();
    cube->Draw(4);
    EXPECT_EQ(GL_DEPTHS::Read(), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const PIXEL_BOX box = LitBox(*gl);
    ASSERT_FALSE(box.Empty());
    // Pixel x is drawn when its centre x + 0.5 is inside: allow one pixel.
    EXPECT_NEAR(box.minX, minX, 1.0);
    EXPECT_NEAR(box.maxX + 1, maxX, 1.0);
    EXPECT_NEAR(box.minY, minY, 1.0);
    EXPECT_NEAR(box.maxY + 1, maxY, 1.0);
  }
}

TEST(GrMesh, DrawModesOfObjectAndSurfaces) {
  auto gl = OffscreenGlContext::Create(80, 80);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL material("White");
  material.Compile();
  // One big square facing the eye, in its own surface; the object is drawn
  // with the surface's own mode over the mode handed down.
  MESH_DATA data;
  data.vertices = {{-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, 0.8f, 0}};
  data.faces = {{0, 1, 2, 3}};
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(data, {&material});
  mesh->ComputeNormals();
  struct CASE {
    int handed;
    int surfaceMode;
    bool centreLit;
    bool edgeLit;
  };
  const CASE cases[] = {
      {4, 8, true, true},  {5, 8, true, true},   {6, 8, true, true},   {3, 8, false, true},  {3, 4, true, true},
      {4, 3, false, true}, {4, 0, false, false}, {1, 8, false, false}, {2, 8, false, false}, {7, 8, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "handed " << c.handed << ", surface " << c.surfaceMode);
    mesh->SetSurfacesMode(c.surfaceMode);
    EXPECT_EQ(mesh->GetSurface(0)->GetMode(), c.surfaceMode);
    FlatView(*gl);
    mesh->CompileInMode(c.handed);
    mesh->Draw(c.handed);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(IsLit(*gl, 40, 40), c.centreLit);
    // The left edge runs along x = -0.8: pixel column 8.
    EXPECT_EQ(IsLit(*gl, 8, 40) || IsLit(*gl, 7, 40), c.edgeLit);
  }
}

TEST(GrShape, CompiledFlagDecidesWhichCompileBuildsALists) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  GR_PTR<GR_SHAPE_GL> shape(new GR_SHAPE_GL());
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(Cube(1.0f));
  shape->SetCompiled(0);
  mesh->SetCompiled(0);
  shape->Compile();
  mesh->Compile();
  EXPECT_NE(shape->GetDisplayList(), 0u);  // a shape always compiles
  EXPECT_EQ(mesh->GetDisplayList(), 0u);
  shape->CompileInMode(4);
  mesh->CompileInMode(4);
  EXPECT_EQ(mesh->GetDisplayList(), 0u);

  // Recompiling replaces the list: the old one is gone.
  mesh->SetCompiled(1);
  mesh->Compile();
  const unsigned int first = mesh->GetDisplayList();
  ASSERT_NE(first, 0u);
  mesh->CompileInMode(3);
  EXPECT_NE(mesh->GetDisplayList(), 0u);
  EXPECT_TRUE(glIsList(mesh->GetDisplayList()));
  if (mesh->GetDisplayList() != first) {
    EXPECT_FALSE(glIsList(first));
  }
}

TEST(GrObject, PickSurfacesNamesMeshAndShapeHitsDifferently) {
  auto gl = OffscreenGlContext::Create(32, 32);
  ASSERT_TRUE(gl);
  // A mesh and a shape covering the whole view, each with one visible
  // surface and one hidden surface.
  auto square = [] {
    MESH_DATA data;
    data.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    data.faces = {{0, 1, 2, 3}, {0, 1, 2, 3}};
    data.surfaceOf = {0, 1};
    return data;
  };
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(square(), {nullptr, nullptr});
  mesh->GetSurface(0)->SetMode(0);
  GR_PTR<GR_SHAPE_GL> shape(new GR_SHAPE_GL());
  for (int s = 0; s < 2; ++s) shape->AddSurface(mesh->GetSurface(s));

  auto pickOnce = [](auto pass) {
    GLuint buffer[64] = {};
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushName(77);  // the geometry node's pick id
    pass();
    glPopName();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<std::vector<GLuint>> names;
    for (GLint h = 0, at = 0; h < hits; ++h) {
      const GLuint count = buffer[at];
      names.emplace_back(buffer + at + 3, buffer + at + 3 + count);
      at += 3 + int(count);
    }
    return names;
  };
  const GLuint visibleId = GLuint(mesh->GetSurface(1)->GetId());
  using NAMES = std::vector<std::vector<GLuint>>;
  EXPECT_EQ(pickOnce([&] { mesh->PickSurfaces(); }), (NAMES{{77, visibleId}}));
  EXPECT_EQ(pickOnce([&] { shape->PickSurfaces(); }), (NAMES{{visibleId}}));
  // Polygon passes: the surface id (mesh) or index (shape), then the polygon index.
  EXPECT_EQ(pickOnce([&] { mesh->PickPolygons(); }), (NAMES{{77, visibleId, 0}}));
  EXPECT_EQ(pickOnce([&] { shape->PickPolygons(); }), (NAMES{{77, 1, 0}}));
  EXPECT_EQ(GL_DEPTHS::Read().name, 0);
}

TEST(GrMesh, CreaseAngleSplitsOrSmoothsAnEdge) {
  // Two quads sharing the edge x = 0, the second bent down by the angle.
  struct CASE {
    double bendDegrees;
    bool shared;
  };
  const CASE cases[] = {{90.0, false}, {61.0, false}, {59.0, true}, {30.0, true}, {0.0, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.bendDegrees);
    const double a = c.bendDegrees * kPi / 180.0;
    MESH_DATA data;
    data.vertices = {{-1, 0, 0},
                     {0, 0, 0},
                     {0, 0, -1},
                     {-1, 0, -1},
                     {float(std::cos(a)), float(-std::sin(a)), 0},
                     {float(std::cos(a)), float(-std::sin(a)), -1}};
    data.faces = {{0, 1, 2, 3}, {1, 4, 5, 2}};
    GR_PTR<GR_MESH_GL> mesh = MakeMesh(data);
    mesh->ComputeNormals();
    const GR_POLYGON* left = mesh->GetSurface(0)->GetPolygon(0);
    const GR_POLYGON* right = mesh->GetSurface(0)->GetPolygon(1);
    ASSERT_EQ(left->GetNormalCount(), 4);
    ASSERT_EQ(right->GetNormalCount(), 4);
    // Outer corners keep their face normals; the shared vertex 1 is corner 1
    // of the left quad and corner 0 of the right one.
    EXPECT_NEAR(Angle(*left->GetNormal(0), FVECTOR3(0, 1, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(left->GetNormal(1) == right->GetNormal(0), c.shared);
    if (c.shared) {
      EXPECT_NEAR(Angle(*left->GetNormal(1), FVECTOR3(0, 1, 0)), c.bendDegrees / 2, 1e-2);
    } else {
      EXPECT_NEAR(Angle(*left->GetNormal(1), *right->GetNormal(0)), c.bendDegrees, 1e-2);
    }
    // Coplanar faces end up in one shared entry: 1 entry flat, else 2 face
    // normals plus the averaged one.
    EXPECT_EQ(mesh->GetNormalCount(), c.bendDegrees == 0.0 ? 1 : c.shared ? 3 : 2);
  }
}

TEST(GrMesh, CubeCornersStayFlatAndSphereNormalsAreRadial) {
  GR_PTR<GR_MESH_GL> cube = MakeMesh(Cube(1.0f));
  cube->ComputeNormals();
  EXPECT_EQ(cube->GetNormalCount(), 6);  // one shared entry per face
  for (int p = 0; p < 6; ++p) {
    const GR_POLYGON* quad = cube->GetSurface(0)->GetPolygon(p);
    FVECTOR3 centre;
    for (int k = 0; k < 4; ++k) centre += *quad->GetVertex(k) * 0.25f;
    for (int k = 0; k < 4; ++k) {
      ExpectUnitAndFinite(*quad->GetNormal(k));
      EXPECT_NEAR(Angle(*quad->GetNormal(k), centre), 0.0f, 1e-3f) << "face " << p << " corner " << k;
    }
  }

  // 64 x 128 sphere: neighbouring faces lie under 3 degrees apart, every
  // corner normal is close to its radius, poles included (128 faces meet there).
  const MESH_DATA data = Sphere(64, 128);
  GR_PTR<GR_MESH_GL> sphere = MakeMesh(data);
  sphere->ComputeNormals();
  EXPECT_LE(sphere->GetNormalCount(), int(data.vertices.size()));
  float worst = 0.0f;
  GR_SURFACE* surface = sphere->GetSurface(0);
  for (int p = 0; p < surface->GetPolygonCount(); ++p) {
    const GR_POLYGON* polygon = surface->GetPolygon(p);
    ASSERT_EQ(polygon->GetNormalCount(), polygon->GetCornerCount());
    for (int k = 0; k < polygon->GetCornerCount(); ++k) {
      worst = std::max(worst, Angle(*polygon->GetNormal(k), *polygon->GetVertex(k)));
    }
  }
  EXPECT_LT(worst, 0.5f);
}

TEST(GrMesh, DegeneratePolygonsAndUnusedVerticesGiveNoNormals) {
  // A fan of 300 triangles around vertex 0 (more faces at one vertex than any
  // fixed list would hold), plus degenerate faces touching it, plus an unused vertex.
  MESH_DATA data;
  data.vertices.push_back(FVECTOR3(0, 0, 0));
  const int fan = 300;
  for (int i = 0; i < fan; ++i) {
    const double a = 2 * kPi * i / fan;
    data.vertices.push_back(FVECTOR3(float(std::cos(a)), float(std::sin(a)), 0));
  }
  for (int i = 0; i < fan; ++i) data.faces.push_back({0, 1 + i, 1 + (i + 1) % fan});
  data.vertices.push_back(FVECTOR3(5, 5, 5));  // used by no polygon
  const int onLine = int(data.vertices.size());
  data.vertices.push_back(FVECTOR3(2, 0, 0));  // in line with vertices 0 and 1
  const int degenerateFirst = int(data.faces.size());
  data.faces.push_back({0, 1, 1});       // repeated corner: no area
  data.faces.push_back({0, 1, onLine});  // three collinear corners
  data.faces.push_back({0, 1});          // two corners
  data.faces.push_back({0});             // one corner
  data.faces.push_back({});              // none
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(data);
  // Normals read from a file first: ComputeNormals must drop these references.
  const FVECTOR3 stale[1] = {{1, 0, 0}};
  mesh->SetNormals(1, stale);
  for (int p = 0; p < mesh->GetSurface(0)->GetPolygonCount(); ++p) {
    const int zero[4] = {0, 0, 0, 0};
    GR_POLYGON* polygon = mesh->GetSurface(0)->GetPolygon(p);
    polygon->SetNormalIndices(polygon->GetCornerCount(), zero, mesh->GetNormals(), 0);
  }
  mesh->ComputeNormals();

  // The fan is flat: one shared normal, +z (corners counter-clockwise, order 1).
  EXPECT_EQ(mesh->GetNormalCount(), 1);
  ExpectUnitAndFinite(mesh->GetNormals()[0]);
  EXPECT_NEAR(mesh->GetNormals()[0].z, 1.0f, 1e-6f);
  for (int p = 0; p < mesh->GetSurface(0)->GetPolygonCount(); ++p) {
    const GR_POLYGON* polygon = mesh->GetSurface(0)->GetPolygon(p);
    EXPECT_EQ(polygon->GetNormalCount(), p < degenerateFirst ? 3 : 0) << "polygon " << p;
    for (int k = 0; k < polygon->GetNormalCount(); ++k) {
      EXPECT_EQ(polygon->GetNormal(k), mesh->GetNormals());
    }
  }
}

TEST(GrMesh, ScaleMoveAndRotate) {
  const MESH_DATA data = Sphere(16, 24);
  struct CASE {
    const char* what;
    float s[3];
  };
  // Scaling: vertex (x, y, z) goes to (sx x, sy y, sz z); the surface normal
  // of the scaled unit sphere at that point is (x / sx, y / sy, z / sz), normalised.
  const CASE cases[] = {{"uniform", {3, 3, 3}},
                        {"stretch x", {2, 1, 1}},
                        {"flatten", {1, 0.25f, 1}},
                        {"mirror x", {-1, 1, 1}},
                        {"mirror and stretch", {-2, 1, 0.5f}}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<GR_MESH_GL> mesh = MakeMesh(data);
    mesh->ComputeNormals();
    std::vector<FVECTOR3> before(mesh->GetNormals(), mesh->GetNormals() + mesh->GetNormalCount());
    mesh->Scale(c.s[0], c.s[1], c.s[2]);
    for (int i = 0; i < mesh->GetVertexCount(); ++i) {
      const FVECTOR3& v = data.vertices[i];
      EXPECT_FLOAT_EQ(mesh->GetVertices()[i].x, v.x * c.s[0]);
      EXPECT_FLOAT_EQ(mesh->GetVertices()[i].y, v.y * c.s[1]);
      EXPECT_FLOAT_EQ(mesh->GetVertices()[i].z, v.z * c.s[2]);
    }
    for (int i = 0; i < mesh->GetNormalCount(); ++i) {
      const FVECTOR3& n = before[i];
      const FVECTOR3 expected(n.x / c.s[0], n.y / c.s[1], n.z / c.s[2]);
      ExpectUnitAndFinite(mesh->GetNormals()[i]);
      EXPECT_LT(Angle(mesh->GetNormals()[i], expected), 1e-2f) << "normal " << i;
    }
  }

  GR_PTR<GR_MESH_GL> moved = MakeMesh(Cube(1.0f));
  moved->Translate(1.5f, -2.0f, 0.25f);
  EXPECT_FLOAT_EQ(moved->GetVertices()[0].x, 0.5f);
  EXPECT_FLOAT_EQ(moved->GetVertices()[0].y, -3.0f);
  EXPECT_FLOAT_EQ(moved->GetVertices()[7].z, 1.25f);
  const GR_BOX box = moved->GetBoundingBox();
  EXPECT_FLOAT_EQ(box.GetMin().x, 0.5f);
  EXPECT_FLOAT_EQ(box.GetMax().y, -1.0f);

  // Rotation: about x by ax first, then y by ay, then z by az (right-handed),
  // computed here one axis at a time.
  auto rotate = [](FVECTOR3 p, double ax, double ay, double az) {
    p = FVECTOR3(p.x, float(std::cos(ax) * p.y - std::sin(ax) * p.z), float(std::sin(ax) * p.y + std::cos(ax) * p.z));
    p = FVECTOR3(float(std::cos(ay) * p.x + std::sin(ay) * p.z), p.y, float(-std::sin(ay) * p.x + std::cos(ay) * p.z));
    return FVECTOR3(float(std::cos(az) * p.x - std::sin(az) * p.y), float(std::sin(az) * p.x + std::cos(az) * p.y),
                    p.z);
  };
  GR_PTR<GR_MESH_GL> turned = MakeMesh(Cube(1.0f, FVECTOR3(2, 0, 0)));
  turned->ComputeNormals();
  std::vector<FVECTOR3> normals(turned->GetNormals(), turned->GetNormals() + turned->GetNormalCount());
  const double ax = 0.3, ay = -1.1, az = kPi / 2;
  turned->Rotate(float(ax), float(ay), float(az));
  const MESH_DATA cube = Cube(1.0f, FVECTOR3(2, 0, 0));
  for (int i = 0; i < 8; ++i) {
    const FVECTOR3 expected = rotate(cube.vertices[i], ax, ay, az);
    EXPECT_NEAR(turned->GetVertices()[i].x, expected.x, 1e-5f);
    EXPECT_NEAR(turned->GetVertices()[i].y, expected.y, 1e-5f);
    EXPECT_NEAR(turned->GetVertices()[i].z, expected.z, 1e-5f);
  }
  for (std::size_t i = 0; i < normals.size(); ++i) {
    EXPECT_LT(Angle(turned->GetNormals()[i], rotate(normals[i], ax, ay, az)), 1e-3f);
    ExpectUnitAndFinite(turned->GetNormals()[i]);
  }
  // Turning (1, 0, 0) a quarter about z alone gives (0, 1, 0).
  GR_PTR<GR_MESH_GL> quarter = MakeMesh(MESH_DATA{{{1, 0, 0}}, {}, {}, 1});
  quarter->Rotate(0, 0, float(kPi / 2));
  EXPECT_NEAR(quarter->GetVertices()[0].x, 0.0f, 1e-6f);
  EXPECT_NEAR(quarter->GetVertices()[0].y, 1.0f, 1e-6f);
}

TEST(GrMesh, MergeSurfacesByMaterial) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL skin("Skin");
  GR_PROPERTY_GL cloth("Cloth");
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL());
  // Surfaces: 0 skin (1 polygon), 1 cloth (2), 2 skin (3), 3 skin with a texture (1), 4 skin (1).
  MESH_DATA data = Cube(1.0f);
  data.faces = {{0, 1, 3}, {1, 3, 7}, {1, 7, 5}, {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {4, 5, 7}, {0, 2, 3}};
  data.surfaceOf = {0, 1, 1, 2, 2, 2, 3, 4};
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(data, {&skin, &cloth, &skin, &skin, &skin});
  mesh->GetSurface(3)->SetTexture(texture.Get());
  GR_PTR<GR_SURFACE> first(mesh->GetSurface(0));  // held here to see it released by the mesh
  const FVECTOR3* firstVertexOfSurface2 = mesh->GetSurface(2)->GetPolygon(0)->GetVertex(0);

  PTR_ARRAY<GR_PROPERTY> materials(0, 10);
  mesh->CollectMaterials(materials);
  ASSERT_EQ(materials.GetSize(), 2);
  EXPECT_EQ(materials[0], &skin);
  EXPECT_EQ(materials[1], &cloth);

  mesh->MergeSurfacesByMaterial();
  ASSERT_EQ(mesh->GetSurfaceCount(), 3);
  EXPECT_EQ(first->GetRefCount(), 1);  // the mesh gave its reference back
  GR_SURFACE* skins = mesh->GetSurface(0);
  EXPECT_EQ(skins->GetFrontMaterial(), &skin);
  EXPECT_EQ(skins->GetPolygonCount(), 1 + 3 + 1);  // surfaces 0, 2 and 4, in that order
  EXPECT_EQ(skins->GetPolygon(1)->GetVertex(0), firstVertexOfSurface2);
  EXPECT_EQ(skins->GetId(), first->GetId());
  EXPECT_EQ(mesh->GetSurface(1)->GetFrontMaterial(), &cloth);
  EXPECT_EQ(mesh->GetSurface(1)->GetPolygonCount(), 2);
  EXPECT_EQ(mesh->GetSurface(2)->GetTexture(), texture.Get());
  EXPECT_EQ(mesh->GetSurface(2)->GetPolygonCount(), 1);
  EXPECT_EQ(texture->GetRefCount(), 2);  // this test and the one textured surface
  const GR_BOX box = skins->ComputeBoundingBox();
  EXPECT_FLOAT_EQ(box.GetMin().x, -1.0f);
  EXPECT_FLOAT_EQ(box.GetMax().z, 1.0f);
  for (int s = 0; s < mesh->GetSurfaceCount(); ++s) EXPECT_EQ(mesh->GetSurface(s)->GetRefCount(), 1);

  // A surface that cannot be copied stays in place, untouched.
  GR_PTR<GR_MESH_GL> mixed = MakeMesh(Cube(1.0f), {&skin});
  GR_PTR<GR_NURBS_SURFACE_GL> patch(new GR_NURBS_SURFACE_GL(&skin));
  mixed->AddSurface(patch.Get());
  mixed->MergeSurfacesByMaterial();
  ASSERT_EQ(mixed->GetSurfaceCount(), 2);
  EXPECT_EQ(mixed->GetSurface(0)->GetPolygonCount(), 6);
  EXPECT_EQ(mixed->GetSurface(1), patch.Get());
  EXPECT_EQ(patch->GetRefCount(), 2);
}

TEST(GrObject, SurfaceQueriesAndNames) {
  GR_PROPERTY_GL skin("Skin");
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(Cube(1.0f), {&skin, nullptr});
  GR_SURFACE* second = mesh->GetSurface(1);
  second->SetName("sole");
  EXPECT_EQ(mesh->GetSurface(2), nullptr);
  EXPECT_EQ(mesh->GetSurface(-1), nullptr);
  EXPECT_EQ(mesh->FindSurface("sole"), second);
  EXPECT_EQ(mesh->FindSurface("SOLE"), nullptr);
  EXPECT_EQ(mesh->FindSurfaceById(second->GetId()), second);
  EXPECT_TRUE(mesh->HasMaterialNamed("sKIN"));
  EXPECT_FALSE(mesh->HasMaterialNamed("Skin "));
  EXPECT_FALSE(mesh->HasTextureNamed("TEXTURA_1"));
  PTR_ARRAY<const STRING> names(0, 10);
  EXPECT_EQ(mesh->CollectSurfaceNames(names), 1);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_STREQ(names[1]->GetText(), "sole");

  // Objects without geometry answer the neutral values.
  GR_PTR<GR_SHAPE_GL> empty(new GR_SHAPE_GL());
  EXPECT_EQ(empty->GetVertexCount(), 1);
  EXPECT_EQ(empty->GetVertices(), nullptr);
  EXPECT_EQ(empty->GetBoundingBox().GetMin().x, GR_BOX::kEmpty);
  EXPECT_FALSE(empty->SaveGeometry(ScratchPath("empty.prv").c_str()));
  int number = 0;
  EXPECT_EQ(std::sscanf(empty->GetNameRef()->GetText(), "GR_OBJECT_%d", &number), 1);
  GR_PTR<GR_SHAPE_GL> next(new GR_SHAPE_GL(""));
  EXPECT_EQ(next->GetName().GetText(), "GR_OBJECT_" + std::to_string(number + 1));

  PTR_ARRAY<GR_OBJECT> objects(0, 10);
  mesh->CollectObjects(objects);
  mesh->CollectObjects(objects);
  EXPECT_EQ(objects.GetSize(), 1);
}

TEST(GrMeshGl, ConesAndTheirFailures) {
  struct CASE {
    const char* what;
    bool grid;
    float r1, r2;
    int faces;
    int vertices, normals, sidePolygons, capPolygons, endCapCorners;
  };
  const CASE cases[] = {
      {"fan caps", false, 1.0f, 0.5f, 8, 18, 18, 8, 8, 3},
      {"fan, pointed end", false, 1.0f, 0.0f, 8, 18, 18, 8, 8, 0},
      {"grid caps", true, 1.0f, 0.5f, 8, 34, 18, 8, 4, 4},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL("before"));
    const FVECTOR3 from(1, 2, 3);
    const FVECTOR3 to(1, 2, 7);
    if (c.grid) {
      mesh->BuildConeWithGridCaps("cone", from, to, c.r1, c.r2, 1, 1, c.faces, 1.0f);
    } else {
      mesh->BuildCone("cone", from, to, c.r1, c.r2, 1, 1, c.faces, 1.0f);
    }
    EXPECT_STREQ(mesh->GetNameRef()->GetText(), "cone");
    EXPECT_EQ(mesh->GetVertexCount(), c.vertices);
    EXPECT_EQ(mesh->GetNormalCount(), c.normals);
    ASSERT_EQ(mesh->GetSurfaceCount(), 3);
    EXPECT_EQ(mesh->GetSurface(0)->GetPolygonCount(), c.sidePolygons);
    EXPECT_EQ(mesh->GetSurface(1)->GetPolygonCount(), c.capPolygons);
    EXPECT_EQ(mesh->GetSurface(2)->GetPolygonCount(), c.capPolygons);
    EXPECT_EQ(mesh->GetSurface(2)->GetPolygon(0)->GetCornerCount(), c.endCapCorners);
    // Side normals point away from the axis; the start cap's along -z.
    const GR_POLYGON* side = mesh->GetSurface(0)->GetPolygon(0);
    const FVECTOR3 out = *side->GetVertex(0) - from;
    EXPECT_GT(side->GetNormal(0)->Dot(FVECTOR3(out.x, out.y, 0)), 0.5f);
    EXPECT_NEAR(mesh->GetSurface(1)->GetPolygon(0)->GetNormal(0)->z, -1.0f, 1e-6f);
    const GR_BOX box = mesh->GetBoundingBox();
    EXPECT_NEAR(box.GetMin().z, 3.0f, 1e-5f);
    EXPECT_NEAR(box.GetMax().z, 7.0f, 1e-5f);
    EXPECT_NEAR(box.GetMax().x, 2.0f, 1e-5f);
  }

  // A second cone goes after the first: the first one's polygons still point
  // at its own vertices, now in the grown arrays.
  GR_PTR<GR_MESH_GL> two(new GR_MESH_GL("two"));
  two->BuildCone("a", FVECTOR3(0, 0, 0), FVECTOR3(0, 0, 1), 1, 1, 1, 1, 6, 1.0f);
  two->BuildCone("b", FVECTOR3(5, 0, 0), FVECTOR3(5, 0, 1), 1, 1, 1, 1, 6, 1.0f);
  ASSERT_EQ(two->GetSurfaceCount(), 6);
  EXPECT_EQ(two->GetVertexCount(), 28);
  EXPECT_EQ(two->GetSurface(0)->GetPolygon(0)->GetVertex(0), two->GetVertices());
  EXPECT_NEAR(two->GetSurface(3)->GetPolygon(0)->GetVertex(0)->x, 6.0f, 1e-5f);

  struct BAD {
    const char* what;
    float r1, r2;
    FVECTOR3 to;
    int faces;
    int code;
  };
  const BAD bad[] = {{"two faces", 1, 1, {0, 0, 1}, 2, 2471},
                     {"no radius", 0, 1e-31f, {0, 0, 1}, 8, 2472},
                     {"no length", 1, 1, {0, 0, 0}, 8, 2473}};
  for (const BAD& b : bad) {
    SCOPED_TRACE(b.what);
    GR_PTR<GR_MESH_GL> mesh(new GR_MESH_GL("kept"));
    try {
      mesh->BuildCone("cone", FVECTOR3(0, 0, 0), b.to, b.r1, b.r2, 1, 1, b.faces, 1.0f);
      ADD_FAILURE() << "no exception";
    } catch (const CGraErrorHandle& e) {
      EXPECT_EQ(e.GetCode(), b.code);
    }
    EXPECT_STREQ(mesh->GetNameRef()->GetText(), "kept");
    EXPECT_EQ(mesh->GetSurfaceCount(), 0);
  }
}

TEST(GrMesh, SaveGeometryWritesPravoText) {
  GR_PROPERTY_GL front("Front");
  GR_PROPERTY_GL back("Back");
  MESH_DATA data;
  data.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1.5f, 0}, {0, 0, -2}};
  data.faces = {{0, 1, 2}, {0, 3, 1}};
  data.surfaceOf = {0, 1};
  GR_PTR<GR_MESH_GL> mesh = MakeMesh(data, {&front, &front});
  mesh->GetSurface(0)->SetBackMaterial(&back);
  mesh->ComputeNormals();
  const std::string path = ScratchPath("mesh.prv");
  ASSERT_TRUE(mesh->SaveGeometry(path.c_str()));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "### mesh.obj ###\n"
            "4 2 2 2 3 0\n"
            "Front\nBack\nFront\n"
            "0    0    0\n1    0    0\n0    1.5    0\n0    0    -2\n"
            "0    0    1\n0    -1    0\n"
            "1  1    0 1 2\n"
            "1  1    0 3 3\n"
            "3\n1   1\n2   1\n3   1\n"
            "3\n1   2\n4   2\n2   2\n");

  // A polygon without normals cannot be written: the old file stays.
  mesh->GetSurface(1)->GetPolygon(0)->SetNormalReferences({});
  EXPECT_FALSE(mesh->SaveGeometry(path.c_str()));
  std::ifstream again(path);
  std::stringstream kept;
  kept << again.rdbuf();
  EXPECT_EQ(kept.str(), text.str());
  std::remove(path.c_str());
}
