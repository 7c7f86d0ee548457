// Primitive builders against closed forms: cylinder and arrow rings about any axis, textured planes and cubes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/api/gr.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/gr_mesh.h"
#include "graphics/gr_polygon.h"
#include "graphics/gr_property.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_quad_surface_gl.h"
#include "graphics/gr_shape.h"
#include "graphics/gr_surface_mesh.h"
#include "graphics/scene.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/textura.h"
#include "platform/testing/offscreen_gl.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The tolerance is absolute. Coordinates here stay below about 4, where neighbouring floats lie
// some 2.4e-7 apart, so 1e-5 leaves room for about forty rounding steps.
constexpr float kTolerance = 1e-5f;

// Gives each test its own GL context, scene and "red" material. The context has to be current
// before the scene is made, and it outlives the scene: TearDown deletes the scene, while m_gl is
// destroyed with the fixture afterwards.
class GrBuilders : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(16, 16);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
    m_red = GrCreateMaterial(m_scene, nullptr, nullptr, nullptr, "red");
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp has failed, so m_gl may still be null here.
    // The context is made current again so that any GL work done by deleting the scene reaches it.
    if (m_gl) m_gl->MakeCurrent();
    GrDeleteScene(m_scene);
  }

  // The code a builder throws, 0 when it does not.
  static int Thrown(const std::function<void()>& build) {
    // Only CGraErrorHandle is caught; another exception passes on to the test framework. A builder
    // that returns null without throwing also gives 0 here.
    try {
      build();
    } catch (const CGraErrorHandle& error) {
      return error.GetCode();
    }
    return 0;
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  // Released by hand in TearDown, unlike m_gl, which frees itself.
  SCENE* m_scene = nullptr;
  // Compared by address in the tests, to show that a builder looked its material up by name and
  // did not make a second one.
  GR_PROPERTY* m_red = nullptr;
};

// Distance of p from the line through f along the unit axis d, and its
// position along the axis.
void AxisCoordinates(const FVECTOR3& p, const FVECTOR3& f, const FVECTOR3& d, float& radial, float& axial) {
  // The axis must have unit length, or both results come out scaled wrongly. With q = (3, 0, 4)
  // and d = (0, 0, 1), axial is 4 and radial is 3. A point behind f gives a negative axial.
  const FVECTOR3 q = p - f;
  axial = q.Dot(d);
  radial = (q - d * axial).Length();
}

// The radial direction of p about the axis, unit length.
FVECTOR3 Radial(const FVECTOR3& p, const FVECTOR3& f, const FVECTOR3& d) {
  // The part of p - f along d is taken away and the rest scaled to length 1. Use it for ring
  // points only: a point on the axis leaves a zero vector with no direction.
  FVECTOR3 r = p - f - d * (p - f).Dot(d);
  r.Normalize();
  return r;
}

// Vertex indices of a polygon within its mesh.
std::vector<int> Corners(GR_MESH* mesh, int polygon) {
  // Polygons keep pointers into the mesh's vertex array, so subtracting the start of the array
  // gives the index. Only surface 0 is looked at.
  GR_POLYGON* p = mesh->GetSurface(0)->GetPolygon(polygon);
  std::vector<int> out;
  for (int k = 0; k < p->GetCornerCount(); ++k) out.push_back(int(p->GetVertex(k) - mesh->GetVertices()));
  return out;
}

// Works as Corners does, but on the normal array, which is indexed separately: a cap triangle has
// three different corners and one normal repeated three times.
std::vector<int> NormalIndices(GR_MESH* mesh, int polygon) {
  GR_POLYGON* p = mesh->GetSurface(0)->GetPolygon(polygon);
  std::vector<int> out;
  for (int k = 0; k < p->GetNormalCount(); ++k) out.push_back(int(p->GetNormal(k) - mesh->GetNormals()));
  return out;
}

}  // namespace

// With n = 7 the mesh has 16 vertices: 0 to 6 ring 'from', 7 to 13 ring 'to', and 14 and 15 are
// the cap centres. The 21 polygons are 7 sides and 7 triangles for each cap.
TEST_F(GrBuilders, CylinderRingsLieAtTheirRadiiAboutAnyAxis) {
  // The axis (1.2, 1.6, -2.7) is parallel to no coordinate axis or plane, so a builder that worked
  // only in a special direction would fail here.
  const FVECTOR3 from(0.3f, -1.2f, 2.0f), to(1.5f, 0.4f, -0.7f);
  const float r1 = 0.2f, r2 = 0.35f;
  const int n = 7;
  GR_GEOMETRY_GL* node = GrCreateCylinder(m_scene, "pipe", "red", &from, &to, r1, r2, 1, 1, n);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(GrFindObject(m_scene, "pipe"), node);
  EXPECT_EQ(m_scene->GetQueuedNodeCount(), 1);
  auto* mesh = dynamic_cast<GR_MESH*>(node->GetObject());
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetVertexCount(), 2 * n + 2);
  ASSERT_EQ(mesh->GetNormalCount(), 2 * n + 2);
  ASSERT_EQ(mesh->GetSurfaceCount(), 1);
  EXPECT_EQ(mesh->GetSurface(0)->GetFrontMaterial(), m_red);
  EXPECT_EQ(mesh->GetSurface(0)->GetPolygonCount(), 3 * n);

  FVECTOR3 d = to - from;
  const float length = d.Length();
  d.Normalize();
  const FVECTOR3* v = mesh->GetVertices();
  const FVECTOR3* normal = mesh->GetNormals();
  // The slope of the side. Here r1 - r2 = -0.15 over a length of about 3.36, so phi is about
  // -0.045 and the normals tilt back towards 'from', the narrower end.
  const double phi = std::atan((r1 - r2) / length);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    float radial, axial;
    AxisCoordinates(v[i], from, d, radial, axial);
    EXPECT_NEAR(radial, r1, kTolerance);
    EXPECT_NEAR(axial, 0.0f, kTolerance);
    AxisCoordinates(v[n + i], from, d, radial, axial);
    EXPECT_NEAR(radial, r2, kTolerance);
    EXPECT_NEAR(axial, length, kTolerance);
    // Consecutive ring points a seventh of a turn apart, in the same turning sense.
    const FVECTOR3 here = Radial(v[i], from, d), next = Radial(v[(i + 1) % n], from, d);
    EXPECT_NEAR(here.Dot(next), std::cos(2 * kPi / n), kTolerance);
    // The cosine above is the same for both turning directions. The sign of this triple product
    // tells them apart: positive means the ring runs right-handed about the axis.
    EXPECT_GT(here.Cross(next).Dot(d), 0.0f);
    // The side normals lean by phi towards the narrow end, out along the ring.
    EXPECT_NEAR(normal[i].Length(), 1.0f, kTolerance);
    EXPECT_NEAR(normal[i].Dot(d), std::sin(phi), kTolerance);
    EXPECT_NEAR(normal[i].Dot(here), std::cos(phi), kTolerance);
  }
  EXPECT_NEAR((v[2 * n] - from).Length(), 0.0f, kTolerance);
  EXPECT_NEAR((v[2 * n + 1] - to).Length(), 0.0f, 2 * kTolerance);
  EXPECT_NEAR(normal[2 * n].Dot(d), -1.0f, kTolerance);
  EXPECT_NEAR(normal[2 * n + 1].Dot(d), 1.0f, kTolerance);

  // Sides, then the cap at 'from', then the cap at 'to'.
  EXPECT_EQ(Corners(mesh, 0), (std::vector<int>{0, 1, n + 1, n}));
  // The last side wraps round to the start of both rings: for n = 7 it is {6, 0, 7, 13}, not a
  // step on to vertex 7 as the next ring point.
  EXPECT_EQ(Corners(mesh, n - 1), (std::vector<int>{n - 1, 0, n, 2 * n - 1}));
  // The side runs along the shared edge from 0 to 1 and the cap from 1 to 0. Opposite directions
  // on a shared edge keep the winding of the whole surface consistent.
  EXPECT_EQ(Corners(mesh, n), (std::vector<int>{1, 0, 2 * n}));
  EXPECT_EQ(NormalIndices(mesh, n), (std::vector<int>{2 * n, 2 * n, 2 * n}));
  EXPECT_EQ(Corners(mesh, 3 * n - 1), (std::vector<int>{2 * n + 1, 2 * n - 1, n}));
}

TEST_F(GrBuilders, CylinderCapsFrameAndRefusals) {
  const FVECTOR3 origin(0, 0, 0), up(0, 0, 1), off(1, 2, 3);
  // Asking for a cap does not ensure one. The first two rows ask for both but have a radius of 0
  // at one end, and expect 12 polygons, not 18: six sides and the one cap that has an area.
  const struct {
    float r1, r2;
    int capFrom, capTo;
    int polygons;
  } caps[] = {{0.0f, 0.1f, 1, 1, 2 * 6}, {0.1f, 0.0f, 1, 1, 2 * 6}, {0.1f, 0.1f, 0, 0, 6}, {0.1f, 0.2f, 1, 0, 12}};
  for (const auto& c : caps) {
    SCOPED_TRACE(testing::Message() << c.r1 << " " << c.r2 << " " << c.capFrom << c.capTo);
    GR_GEOMETRY_GL* node = GrCreateCylinder(m_scene, "", "red", &origin, &up, c.r1, c.r2, c.capFrom, c.capTo, 6);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::strncmp(node->GetNameRef()->GetText(), "GR_GEOMETRY ", 12), 0);
    auto* mesh = dynamic_cast<GR_MESH*>(node->GetObject());
    EXPECT_EQ(mesh->GetSurface(0)->GetPolygonCount(), c.polygons);
    // Along +z the frame is x = (1, 0, 0), y = (0, 1, 0).
    EXPECT_NEAR(mesh->GetVertices()[0].x, c.r1, kTolerance);
    EXPECT_NEAR(mesh->GetVertices()[0].y, 0.0f, kTolerance);
    // With six faces, vertex 6 is the first point of the second ring.
    EXPECT_NEAR(mesh->GetVertices()[6].x, c.r2, kTolerance);
  }

  // Counted before "pipe" is made, so the nodes + 1 expected at the end is that one cylinder, and
  // none of the refused calls may have left a node behind.
  const int nodes = m_scene->GetRoot()->GetChildCount();
  // Each row breaks one rule: fewer than three faces, both radii zero, ends that coincide, and a
  // name already in use. One zero radius alone is valid, as the cones above show.
  const struct {
    const char* name;
    FVECTOR3 to;
    float r1, r2;
    int faces;
    int code;
  } refusals[] = {{"a", up, 0.1f, 0.1f, 2, 2472},
                  {"b", up, 0.0f, 0.0f, 6, 2472},
                  {"c", origin, 0.1f, 0.1f, 6, 2473},
                  {"pipe", off, 0.1f, 0.1f, 6, 2431}};
  GrCreateCylinder(m_scene, "pipe", "red", &origin, &off, 0.1f, 0.1f, 1, 1, 6);
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Thrown([&] { GrCreateCylinder(m_scene, r.name, "red", &origin, &r.to, r.r1, r.r2, 1, 1, r.faces); }),
              r.code);
  }
  EXPECT_EQ(m_scene->GetRoot()->GetChildCount(), nodes + 1);
}

// With n = 8 there are 27 vertices: three rings of 8, then three points on the axis. The 18
// normals are 8 for the shaft, 8 for the head and one for each of the two flat parts.
TEST_F(GrBuilders, ArrowShaftHeadAndTipAlongTheShaftAxis) {
  const FVECTOR3 from(-1.0f, 0.5f, 0.25f), shaftEnd(0.2f, 1.4f, -0.5f);
  // The tip is placed on the shaft's axis at its distance from 'from',
  // whichever way it lies.
  const FVECTOR3 tip = from + FVECTOR3(0.0f, 2.0f, 0.0f);
  const float rs = 0.05f, rh = 0.12f;
  const int n = 8;
  GR_GEOMETRY_GL* node = GrCreateCylindricalArrow(m_scene, "arrow", "red", &from, &shaftEnd, &tip, rs, rh, n);
  ASSERT_NE(node, nullptr);
  auto* mesh = dynamic_cast<GR_MESH*>(node->GetObject());
  ASSERT_EQ(mesh->GetVertexCount(), 27);
  ASSERT_EQ(mesh->GetNormalCount(), 18);
  ASSERT_EQ(mesh->GetSurface(0)->GetPolygonCount(), 32);

  FVECTOR3 d = shaftEnd - from;
  // The shaft is about 1.677 long and the tip lies 2 from 'from', so the head is about 0.323 high.
  // The tip passed in is off the axis; only its distance counts.
  const float ls = d.Length(), lt = 2.0f;
  d.Normalize();
  const FVECTOR3* v = mesh->GetVertices();
  const FVECTOR3* normal = mesh->GetNormals();
  // The lean of the head's normals: 0.12 / 0.323 is about 0.372, which makes phi about 0.356
  // radians.
  const double phi = std::atan(rh / (lt - ls));
  // The second and third rings lie at the same place along the axis and differ only in radius.
  // That step is the flat underside of the head.
  const struct {
    int first;
    float radius;
    float axial;
  } rings[] = {{0, rs, 0.0f}, {n, rs, ls}, {2 * n, rh, ls}};
  for (const auto& ring : rings) {
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(ring.first + i);
      float radial, axial;
      AxisCoordinates(v[ring.first + i], from, d, radial, axial);
      EXPECT_NEAR(radial, ring.radius, kTolerance);
      EXPECT_NEAR(axial, ring.axial, kTolerance);
    }
  }
  const float centres[3] = {0.0f, ls, lt};
  for (int k = 0; k < 3; ++k) {
    float radial, axial;
    AxisCoordinates(v[3 * n + k], from, d, radial, axial);
    EXPECT_NEAR(radial, 0.0f, kTolerance);
    EXPECT_NEAR(axial, centres[k], kTolerance);
  }
  // Shaft normals stand square to the axis. Head normal n + i goes with vertex 2n + i: the shaft
  // has two rings of vertices but one set of normals, so the two numberings are shifted against
  // each other.
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(normal[i].Dot(d), 0.0f, kTolerance);
    EXPECT_NEAR(normal[n + i].Dot(d), std::sin(phi), kTolerance);
    EXPECT_NEAR(normal[n + i].Dot(Radial(v[2 * n + i], from, d)), std::cos(phi), kTolerance);
  }
  EXPECT_NEAR(normal[2 * n].Dot(d), -1.0f, kTolerance);
  EXPECT_NEAR(normal[2 * n + 1].Dot(d), -1.0f, kTolerance);
  // The last head side closes the ring on vertex 2n with normal 2n - 1 throughout.
  EXPECT_EQ(Corners(mesh, 4 * n - 1), (std::vector<int>{3 * n + 2, 3 * n - 1, 2 * n}));
  EXPECT_EQ(NormalIndices(mesh, 4 * n - 1), (std::vector<int>{2 * n - 1, 2 * n - 1, 2 * n - 1}));

  // A head of no height stands upright; nothing is undefined.
  const FVECTOR3 flatTip = from + d * ls;
  // Here the tip is as far from 'from' as the shaft end, so the head's height is zero, or a
  // rounding error away from it, and a plain rh / height would divide by it.
  GR_GEOMETRY_GL* flat = GrCreateCylindricalArrow(m_scene, "", "red", &from, &shaftEnd, &flatTip, rs, rh, n);
  auto* flatMesh = dynamic_cast<GR_MESH*>(flat->GetObject());
  for (int i = 0; i < flatMesh->GetNormalCount(); ++i) EXPECT_TRUE(std::isfinite(flatMesh->GetNormals()[i].x));

  // The rows are too few faces, both radii zero, a shaft of no length and a tip that coincides
  // with 'from'. One code covers all four, unlike the cylinder's separate codes.
  const struct {
    FVECTOR3 shaftEnd, tip;
    float rs, rh;
    int faces;
  } refusals[] = {
      {shaftEnd, tip, rs, rh, 2}, {shaftEnd, tip, 0.0f, 0.0f, 8}, {from, tip, rs, rh, 8}, {shaftEnd, from, rs, rh, 8}};
  for (const auto& r : refusals) {
    EXPECT_EQ(Thrown([&] {
                GrCreateCylindricalArrow(m_scene, "bad", "red", &from, &r.shaftEnd, &r.tip, r.rs, r.rh, r.faces);
              }),
              2470);
  }
  EXPECT_EQ(GrFindObject(m_scene, "bad"), nullptr);
}

TEST_F(GrBuilders, TexturedPlaneGridCoordinatesNormalsAndWinding) {
  const FVECTOR3 origin(1, 2, 3), a(2, 0, 0), b(0, 0, -4);
  // Two cells along a and one along b give 3 x 2 = 6 vertices. The texture repeats 3 times over
  // the whole of a and 5 times over the whole of b, not once per cell.
  const int counts[2] = {2, 1}, repeats[2] = {3, 5};
  const std::string image = graphics_test::DataPath("rgb24_5x3.bmp");
  GR_QUAD_SURFACE_GL* plane =
      GrCreateTexturedPlane(m_scene, &origin, &a, &b, counts, repeats, image.c_str(), -1.0f, 1, nullptr, "none");
  ASSERT_NE(plane, nullptr);
  GR_PTR<GR_QUAD_SURFACE_GL> hold(plane);
  ASSERT_EQ(plane->GetVertexCount(), 6);
  ASSERT_EQ(plane->GetQuadCount(), 2);
  EXPECT_EQ(plane->GetFrontMaterial(), m_scene->GetMaterials()[0]);  // no such material: the default
  ASSERT_NE(plane->GetTexture(), nullptr);
  EXPECT_STREQ(plane->GetTexture()->GetName().GetText(), image.c_str());
  EXPECT_EQ(m_scene->FindTexture(image.c_str()), plane->GetTexture());
  // The cross product is (0, 8, 0), so the expected normal is (0, -8, 0). It is not scaled to
  // length 1, and the factor -1 passed to the builder only flips it.
  const FVECTOR3 n = a.Cross(b) * -1.0f;
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 1; ++j) {
      SCOPED_TRACE(testing::Message() << i << " " << j);
      // The index along b runs fastest, and each vertex takes 8 floats. For i = 2, j = 1 this is
      // vertex 5, with s = 3, t = 5 and position (3, 2, -1).
      const float* vertex = plane->GetVertexData() + 8 * (2 * i + j);  // s, t, normal, position
      EXPECT_NEAR(vertex[0], 3.0f * i / 2.0f, kTolerance);
      EXPECT_NEAR(vertex[1], 5.0f * j, kTolerance);
      EXPECT_EQ(vertex[2], n.x);
      EXPECT_EQ(vertex[3], n.y);
      EXPECT_EQ(vertex[4], n.z);
      const FVECTOR3 q = origin + a * (i / 2.0f) + b * float(j);
      EXPECT_NEAR(vertex[5], q.x, kTolerance);
      EXPECT_NEAR(vertex[6], q.y, kTolerance);
      EXPECT_NEAR(vertex[7], q.z, kTolerance);
    }
  }
  // The first quad goes along a first, which winds it about +a x b although the normals point the
  // other way: the normal factor and the winding argument act independently. The plane below
  // passes -1 and gets the reverse order.
  EXPECT_EQ(std::vector<int>(plane->GetQuads(), plane->GetQuads() + 4), (std::vector<int>{0, 2, 3, 1}));

  const FVECTOR3 target(0, 10, 0);
  GR_PTR<GR_QUAD_SURFACE_GL> turned(
      GrCreateTexturedPlane(m_scene, &origin, &a, &b, counts, repeats, "", 1.0f, -1, &target, "red"));
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->GetFrontMaterial(), m_red);
  EXPECT_EQ(turned->GetTexture(), nullptr);
  EXPECT_EQ(std::vector<int>(turned->GetQuads(), turned->GetQuads() + 4), (std::vector<int>{0, 1, 3, 2}));
  // Vertex 5 at (3, 2, -1) is checked against the target (0, 10, 0): the normal is (-3, 8, 1)
  // divided by its length, about 8.6. With a target the normals are unit vectors that differ from
  // vertex to vertex.
  const float* last = turned->GetVertexData() + 8 * 5;
  FVECTOR3 towards = target - FVECTOR3(last[5], last[6], last[7]);
  towards.Normalize();
  EXPECT_NEAR(last[2], towards.x, kTolerance);
  EXPECT_NEAR(last[3], towards.y, kTolerance);
  EXPECT_NEAR(last[4], towards.z, kTolerance);

  // A plane with a count of zero is answered with a null pointer, while the cube below throws for
  // the same mistake.
  const int none[2] = {0, 1};
  EXPECT_EQ(GrCreateTexturedPlane(m_scene, &origin, &a, &b, none, repeats, "", 1.0f, 1, nullptr, ""), nullptr);
}

TEST_F(GrBuilders, TexturedCubeMakesItsSixFacesInTheFixedOrder) {
  const FVECTOR3 origin(-5, 0, -5), a(0, 0, 10), b(10, 0, 0), c(0, 4, 0);
  const FVECTOR3 centre = origin + a * 0.5f + b * 0.5f + c * 0.5f;
  // Texture and material names are ordered base XY, top XY, base XZ, top XZ, base YZ, top YZ.
  STRING materials[6], textures[6];
  // Two orders meet in this test. Materials and textures go by base and top pairs, while counts
  // and repeats follow the order in which faces are made. The 'look' column below maps one to the
  // other.
  for (int k = 0; k < 6; ++k) {
    materials[k] = ("m" + std::to_string(k)).c_str();
    GrCreateMaterial(m_scene, nullptr, nullptr, nullptr, materials[k].GetText());
  }
  const std::string image = graphics_test::DataPath("rgb24_5x3.bmp");
  textures[3] = image.c_str();  // top XZ
  int counts[12], repeats[12];
  // Each face gets a different count, so its vertex count (f + 2) * 3 identifies it: 6 for the
  // first face, 21 for the last. Counts handed to the wrong face would show.
  for (int f = 0; f < 6; ++f) {
    counts[2 * f] = f + 1;
    counts[2 * f + 1] = 2;
    repeats[2 * f] = repeats[2 * f + 1] = 1;
  }
  const int environment = m_scene->GetEnvironment()->GetChildCount();
  GR_GEOMETRY_GL* node = GrCreateTexturedCube(m_scene, &origin, &a, &b, &c, counts, repeats, textures, materials);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(m_scene->GetEnvironment()->GetChildCount(), environment + 1);
  EXPECT_EQ(std::strncmp(node->GetNameRef()->GetText(), "GR_GEOMETRY ", 12), 0);
  GR_SHAPE* shape = dynamic_cast<GR_SHAPE*>(node->GetObject());
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->GetSurfaceCount(), 6);

  // A top face is its base face moved by the edge that the face does not contain, so topXY starts
  // at origin + c.
  const struct {
    const char* name;
    FVECTOR3 origin;
    FVECTOR3 e1, e2;
    int look;
  } faces[6] = {{"baseXY", origin, a, b, 0},    {"baseXZ", origin, a, c, 2},    {"baseYZ", origin, b, c, 4},
                {"topXY", origin + c, a, b, 1}, {"topXZ", origin + b, a, c, 3}, {"topYZ", origin + a, b, c, 5}};
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(faces[f].name);
    auto* plane = dynamic_cast<GR_QUAD_SURFACE*>(shape->GetSurface(f));
    ASSERT_NE(plane, nullptr);
    EXPECT_STREQ(plane->GetNameRef()->GetText(), faces[f].name);
    EXPECT_EQ(plane->GetVertexCount(), (counts[2 * f] + 1) * 3);
    EXPECT_EQ(plane->GetFrontMaterial(), m_scene->FindMaterial(materials[faces[f].look].GetText()));
    EXPECT_EQ(plane->GetTexture() != nullptr, faces[f].look == 3);
    // This vector is not normalised: for the XY faces its length is 100, so the looser 1e-3 below
    // still means a distance of 1e-5 from the plane.
    const FVECTOR3 across = faces[f].e1.Cross(faces[f].e2);
    for (int k = 0; k < plane->GetVertexCount(); ++k) {
      const float* vertex = plane->GetVertexData() + 8 * k;
      const FVECTOR3 p(vertex[5], vertex[6], vertex[7]), normal(vertex[2], vertex[3], vertex[4]);
      EXPECT_NEAR((p - faces[f].origin).Dot(across), 0.0f, 1e-3f);  // in the face's plane
      // The centre is (0, 2, 0). Normals point there from each vertex, so they vary across a flat
      // face and are not the face's own perpendicular.
      FVECTOR3 inwards = centre - p;
      inwards.Normalize();
      EXPECT_NEAR(normal.Dot(inwards), 1.0f, kTolerance);  // towards the centre
    }
  }

  // Any count below 1 refuses the cube before anything is made.
  for (int at : {0, 2, 7, 11}) {
    SCOPED_TRACE(at);
    int bad[12];
    std::copy(counts, counts + 12, bad);
    // The positions cover the first face, a middle face's first count, another's second count (7 =
    // 2 * 3 + 1) and the very last entry; position 7 also tries a negative number.
    bad[at] = at == 7 ? -3 : 0;
    EXPECT_EQ(Thrown([&] { GrCreateTexturedCube(m_scene, &origin, &a, &b, &c, bad, repeats, textures, materials); }),
              2475);
  }
  EXPECT_EQ(m_scene->GetEnvironment()->GetChildCount(), environment + 1);
}
