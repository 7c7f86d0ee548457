// Surfaces, surface meshes, polygons and quad surfaces: ids, copies, appends, materials and textures on screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "core/fvector3.h"
#include "graphics/gr_polygon_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_quad_surface_gl.h"
#include "graphics/gr_surface_mesh_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "graphics/textura_gl.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// The square (-0.8, -0.8) .. (0.8, 0.8) at z = 0 as polygon corners 0..3.
FVECTOR3 g_square[4] = {{-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, 0.8f, 0}};
// One shared normal is enough for a whole square: every normal index in the callers is 0, so all
// four corners refer to this element. The arrays have file scope because polygons keep pointers to
// their vectors and do not copy them.
FVECTOR3 g_towardsEye[1] = {{0, 0, 1}};
FVECTOR3 g_awayFromEye[1] = {{0, 0, -1}};

// Builds the square as one quad that points into g_square. Order 1 keeps the corners as 0, 1, 2,
// 3, counter-clockwise seen from +z. With a null normal SetNormalIndices is skipped, which gives
// the polygon without normals that the HasNormals checks need.
GR_POLYGON_GL Square(FVECTOR3* normal) {
  const int corners[4] = {0, 1, 2, 3};
  const int normals[4] = {0, 0, 0, 0};
  GR_POLYGON_GL polygon;
  polygon.SetVertexIndices(4, corners, g_square, 1);
  if (normal != nullptr) polygon.SetNormalIndices(4, normals, normal, 0);
  return polygon;
}

// Gathers the distinct red, green and blue triples in the picture; the step of 4 skips the alpha
// byte. The size of the set tells a plain picture from a textured one: one flat colour on the
// background gives 2, an image gives many more.
std::set<std::vector<std::uint8_t>> Colours(const OffscreenGlContext& gl) {
  std::set<std::vector<std::uint8_t>> colours;
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  for (std::size_t i = 0; i < pixels.size(); i += 4) colours.insert({pixels[i], pixels[i + 1], pixels[i + 2]});
  return colours;
}

}  // namespace

// Follows the numbering of new surfaces, then the references a surface holds on its textures while
// it is copied and the copy is released.
TEST(GrSurface, IdsNamesAndCopies) {
  GR_PTR<GR_SURFACE_MESH_GL> first(new GR_SURFACE_MESH_GL());
  int number = 0;
  // The counter's value depends on what ran earlier in the process, so the number is read back
  // from the default name and later ids are checked relative to it. If the name were "GR_SURFACE
  // 4", the id would be 5.
  ASSERT_EQ(std::sscanf(first->GetNameRef()->GetText(), "GR_SURFACE %d", &number), 1);
  EXPECT_EQ(first->GetId(), number + 1);  // named by the counter, then id from the advanced counter
  GR_PTR<GR_SURFACE_MESH_GL> named(new GR_SURFACE_MESH_GL(STRING("sole")));
  EXPECT_STREQ(named->GetNameRef()->GetText(), "sole");
  // A surface with a given name still advances the counter by one: with number 4, the first
  // surface has id 5 and this one 6.
  EXPECT_EQ(named->GetId(), number + 2);
  EXPECT_EQ(named->GetType(), 3);
  EXPECT_EQ(named->GetMode(), 8);

  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL());
  named->SetTexture(texture.Get());
  named->SetSecondTexture(texture.Get());
  // One reference is the local pointer's, and each of the two texture slots holds one more,
  // although both slots hold the same object.
  EXPECT_EQ(texture->GetRefCount(), 3);
  std::vector<GR_POLYGON_GL> polygons = {Square(g_towardsEye), Square(nullptr)};
  named->SetPolygons(polygons);
  // One polygon with normals is enough here, though the second has none.
  EXPECT_TRUE(named->HasNormals());
  {
    // A clone keeps the id and name of its source, unlike a newly constructed surface, which takes
    // the next number. The inner block ends the copy's life before the count is read again.
    GR_PTR<GR_SURFACE> copy(named->Clone());
    EXPECT_EQ(copy->GetId(), named->GetId());
    EXPECT_STREQ(copy->GetNameRef()->GetText(), "sole");
    EXPECT_EQ(copy->GetPolygonCount(), 2);
    EXPECT_EQ(copy->GetPolygon(0)->GetVertex(2), &g_square[2]);  // same vectors
    // The three references from before plus one for each texture slot of the copy. They fall back
    // to 3 when the block ends, so the copy gives back just what it took.
    EXPECT_EQ(texture->GetRefCount(), 5);
    EXPECT_EQ(copy->GetMode(), 8);
    EXPECT_FLOAT_EQ(copy->GetRepresentation()->GetBox().GetMax().y, 0.8f);
  }
  EXPECT_EQ(texture->GetRefCount(), 3);
  // Setting null releases the first slot only; the local pointer and the second slot still hold
  // the texture, hence 2.
  named->SetTexture(nullptr);
  EXPECT_EQ(texture->GetRefCount(), 2);
  GR_PTR<GR_SURFACE_MESH_GL> bare(new GR_SURFACE_MESH_GL());
  bare->SetPolygons(std::vector<GR_POLYGON_GL>{Square(nullptr)});
  EXPECT_FALSE(bare->HasNormals());
  // An index past the last polygon yields null; this surface has one polygon, at index 0.
  EXPECT_EQ(bare->GetPolygon(1), nullptr);
}

// Checks how the order argument decides the stored corner sequence and the orientation flag, and
// how both feed the face normal; then texture coordinates, normal replacement and the bounding box
// on one triangle.
TEST(GrPolygon, CornerOrderAndFaceNormal) {
  FVECTOR3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const int indices[3] = {0, 1, 2};
  struct CASE {
    int order;
    int orientation;
    int firstCorners[3];
    float normalZ;
  };
  // (second - first) x (last - first) over the stored corners, negated
  // unless the orientation flag is set.
  const CASE cases[] = {{0, 0, {0, 1, 2}, -1}, {1, 1, {0, 1, 2}, 1}, {2, 0, {2, 1, 0}, 1}, {3, 0, {2, 1, 0}, 1}};
  // Orders 0 and 1 store the corners as given, 2 and 3 reverse them, and only order 1 sets the
  // flag. For order 0, (1, 0, 0) x (0, 1, 0) has z = 1, negated to -1. For order 2 the stored
  // corners are v[2], v[1], v[0], so (1, -1, 0) x (0, -1, 0) has z = -1, negated to 1.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.order);
    GR_POLYGON_GL polygon;
    polygon.SetVertexIndices(3, indices, v, c.order);
    // The vertices double as the normal table, so comparing addresses shows that normals are
    // reordered in step with their corners.
    polygon.SetNormalIndices(3, indices, v, c.order);
    EXPECT_EQ(polygon.GetOrientation(), c.orientation);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(polygon.GetVertex(k), &v[c.firstCorners[k]]);
      EXPECT_EQ(polygon.GetNormal(k), &v[c.firstCorners[k]]);
    }
    FVECTOR3 normal;
    ASSERT_TRUE(polygon.CalcFaceNormal(normal));
    EXPECT_FLOAT_EQ(normal.z, c.normalZ);
  }

  // Texture coordinates from a table and from two planes; replacing normals.
  GR_POLYGON_GL polygon;
  polygon.SetVertexIndices(3, indices, v, 0);
  const float table[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  const int tex[3] = {2, 0, 1};
  // Each index picks a pair from the table: corner 0 takes pair 2, (0.5, 0.6), and corner 1 takes
  // pair 0, (0.1, 0.2).
  polygon.SetTexCoordIndices(3, tex, table);
  ASSERT_EQ(polygon.GetTexCoordCount(), 3);
  EXPECT_FLOAT_EQ(polygon.GetTexCoord(0)[0], 0.5f);
  EXPECT_FLOAT_EQ(polygon.GetTexCoord(1)[1], 0.2f);
  const float s[4] = {2, 0, 0, 0.5f};
  const float t[4] = {0, -1, 0, 1};
  // Each plane is evaluated at the corner as a*x + b*y + c*z + d, replacing the table's values.
  // Corner 1 is (1, 0, 0), so s = 2 * 1 + 0.5 = 2.5; corner 2 is (0, 1, 0), so t = -1 + 1 = 0.
  polygon.GenerateTexCoords(s, t);
  EXPECT_FLOAT_EQ(polygon.GetTexCoord(1)[0], 2.5f);
  EXPECT_FLOAT_EQ(polygon.GetTexCoord(2)[1], 0.0f);
  polygon.SetNormalIndices(3, indices, g_square, 0);
  // The normal to replace is found by its address, not by its value or corner number; here corner
  // 1 holds &g_square[1].
  polygon.ReplaceNormal(&g_square[1], &g_square[3]);
  EXPECT_EQ(polygon.GetNormal(1), &g_square[3]);
  FVECTOR3 min;
  FVECTOR3 max;
  polygon.ComputeBoundingBox(min, max);
  EXPECT_FLOAT_EQ(max.x, 1.0f);
  EXPECT_FLOAT_EQ(min.y, 0.0f);
}

TEST(GrSurfaceMesh, AppendKeepsOrderAndGrowsTheBox) {
  FVECTOR3 v[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, -2, 3}};
  // Captures v by reference because the returned polygon keeps pointers into it; v is declared
  // before the surfaces and so outlives them.
  auto triangle = [&v](int a, int b, int c) {
    const int indices[3] = {a, b, c};
    GR_POLYGON_GL polygon;
    polygon.SetVertexIndices(3, indices, v, 0);
    return polygon;
  };
  GR_PTR<GR_SURFACE_MESH_GL> own(new GR_SURFACE_MESH_GL());
  GR_PTR<GR_SURFACE_MESH_GL> other(new GR_SURFACE_MESH_GL());
  const GR_POLYGON_GL ownPolygons[2] = {triangle(0, 1, 2), triangle(1, 0, 2)};
  own->SetPolygons(2, ownPolygons);
  PTR_ARRAY<GR_POLYGON_GL> list(0, 10);
  GR_POLYGON_GL a = triangle(0, 3, 1);
  GR_POLYGON_GL b = triangle(2, 3, 0);
  GR_POLYGON_GL c = triangle(3, 2, 1);
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  other->SetPolygonList(list);
  // The box before the append reaches only x = 1, as neither of the surface's own triangles uses
  // v[3]. Any growth seen later must come from the appended polygons.
  EXPECT_FLOAT_EQ(own->GetRepresentation()->GetBox().GetMax().x, 1.0f);

  own->AppendPolygons(*other);
  ASSERT_EQ(own->GetPolygonCount(), 5);
  EXPECT_EQ(other->GetPolygonCount(), 3);
  // First corners in the expected order: the surface's own two triangles, then a, b and c as they
  // stood in the list.
  const FVECTOR3* firstCorners[5] = {&v[0], &v[1], &v[0], &v[2], &v[3]};
  for (int p = 0; p < 5; ++p) EXPECT_EQ(own->GetPolygon(p)->GetVertex(0), firstCorners[p]) << p;
  // v[3], (5, -2, 3), supplies all three extremes checked here, and it is reached only through the
  // appended triangles.
  const GR_BOX& box = own->GetRepresentation()->GetBox();
  EXPECT_FLOAT_EQ(box.GetMax().x, 5.0f);
  EXPECT_FLOAT_EQ(box.GetMin().y, -2.0f);
  EXPECT_FLOAT_EQ(box.GetMax().z, 3.0f);
}

// Lights one square from the eye's side with a green front and a red back material, so the channel
// that lights up tells which material was used.
TEST(GrSurfaceMesh, BackMaterialLightsTheFaceTurnedAway) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL front("Front");
  front.SetDiffuse(0, 1, 0, 1);
  // Without an ambient share, a face turned from the light stays dark instead of showing a faint
  // tint of its material.
  front.SetAmbient(0, 0, 0, 1);
  GR_PROPERTY_GL back("Back");
  back.SetDiffuse(1, 0, 0, 1);
  back.SetAmbient(0, 0, 0, 1);
  front.Compile();
  back.Compile();
  struct CASE {
    const char* what;
    FVECTOR3* normal;
    bool withBack;
    int lit;  // channel expected lit (0 red, 1 green), -1 dark
  };
  const CASE cases[] = {{"facing, front", g_towardsEye, true, 1},
                        {"turned away, back", g_awayFromEye, true, 0},
                        {"turned away, no back", g_awayFromEye, false, -1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // A new surface for each case, so that a back material set in one case cannot carry over to
    // the case that must have none.
    GR_PTR<GR_SURFACE_MESH_GL> surface(new GR_SURFACE_MESH_GL(&front));
    // Wound clockwise when turned away, so OpenGL sees its back face.
    const int corners[4] = {0, 1, 2, 3};
    const int reversed[4] = {3, 2, 1, 0};
    const int normals[4] = {0, 0, 0, 0};
    GR_POLYGON_GL polygon;
    // The winding has to turn together with the normal: OpenGL picks the face from the winding and
    // the light from the normal.
    polygon.SetVertexIndices(4, c.normal == g_towardsEye ? corners : reversed, g_square, 1);
    polygon.SetNormalIndices(4, normals, c.normal, 0);
    surface->SetPolygons(1, &polygon);
    if (c.withBack) surface->SetBackMaterial(&back);
    for (int mode : {4, 5}) {
      SCOPED_TRACE(mode);
      FlatView(*gl);
      const GL_DEPTHS before = GL_DEPTHS::Read();
      surface->Draw(mode);
      EXPECT_EQ(GL_DEPTHS::Read(), before);
      // Starts at 1 so that a query which writes nothing cannot pass for the expected 0.
      GLint twoSided = 1;
      glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
      EXPECT_EQ(twoSided, 0);  // restored
      const auto p = gl->Pixel(20, 20);
      if (c.lit < 0) {
        EXPECT_LT(p[0] + p[1], 40);
      } else {
        EXPECT_GT(p[c.lit], 150);
        // With only channels 0 and 1 in play, 1 - lit is the other one; it must stay dark, or both
        // materials would have contributed.
        EXPECT_LT(p[1 - c.lit], 40);
      }
    }
  }
}

TEST(GrSurfaceMesh, TexturedModesShowTheImage) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL white("White");
  white.Compile();
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL(DataPath("rgb24_7x5.bmp").c_str(), "court"));
  GR_PTR<GR_SURFACE_MESH_GL> surface(new GR_SURFACE_MESH_GL(&white));
  GR_POLYGON_GL polygon = Square(g_towardsEye);
  const float pairs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  // One s, t pair per corner, in corner order, so the image's corners fall on the square's
  // corners.
  polygon.SetTexCoords(4, pairs);
  surface->SetPolygons(1, &polygon);
  surface->SetTexture(texture.Get());
  // With GL_REPLACE a texel takes the place of the lit colour, so the number of colours on screen
  // reflects the picture and not the shading.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

  FlatView(*gl);
  surface->Draw(5);                    // smooth: the material only
  EXPECT_EQ(Colours(*gl).size(), 2u);  // background and one lit colour

  FlatView(*gl);
  surface->Draw(6);
  // The picture has 35 texels. The bound of 20 only has to stand well clear of the 2 colours an
  // untextured draw gives.
  EXPECT_GE(Colours(*gl).size(), 20u);  // the 7 x 5 picture
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

  // Apply draws the texture only while texturing is on.
  FlatView(*gl);
  surface->Apply();
  EXPECT_EQ(Colours(*gl).size(), 2u);
  FlatView(*gl);
  // Here the caller owns the texturing switch, so it is turned off again by hand, whereas Draw(6)
  // must leave it off by itself.
  glEnable(GL_TEXTURE_2D);
  surface->Apply();
  glDisable(GL_TEXTURE_2D);
  EXPECT_GE(Colours(*gl).size(), 20u);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrQuadSurface, SetDrawAndRefuse) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL white("White");
  white.Compile();
  const float positions[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
  const float normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  const float tex[8] = {0, 0, 1, 0, 1, 1, 0, 1};
  const int quad[4] = {0, 1, 2, 3};
  // Four vertices allow the indices 0 to 3, so 4 is the first one out of range.
  const int bad[4] = {0, 1, 2, 4};
  GR_PTR<GR_QUAD_SURFACE_GL> surface(new GR_QUAD_SURFACE_GL("plane"));
  surface->SetFrontMaterial(&white);
  EXPECT_EQ(surface->GetType(), 3);

  struct CASE {
    const char* what;
    int quads;
    const int* indices;
    bool accepted;
  };
  const CASE cases[] = {
      {"one quad", 1, quad, true}, {"no quads", 0, quad, false}, {"index past the end", 1, bad, false}};
  // All cases share one surface, and the accepted one runs first. The refused calls must therefore
  // also drop the quad already stored: the count goes to 0 and nothing is drawn.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(surface->Set(4, positions, normals, tex, c.quads, c.indices), c.accepted);
    EXPECT_EQ(surface->GetQuadCount(), c.accepted ? 1 : 0);
    for (int mode : {3, 4, 5, 6}) {
      FlatView(*gl);
      surface->Draw(mode);
      // Mode 3 draws only the outline, so an accepted quad leaves its inside dark there while its
      // lower edge still shows. In the other modes the inside is filled.
      EXPECT_EQ(gl->Pixel(15, 20)[0] > 0, c.accepted && mode != 3) << mode;  // inside, off the edges
      // The lower edge, y = -0.5, on the boundary between rows 9 and 10.
      EXPECT_EQ(gl->Pixel(20, 9)[0] > 0 || gl->Pixel(20, 10)[0] > 0, c.accepted) << mode;
    }
  }
  // The last case left the surface empty, so the good quad is set again before its data is looked
  // at.
  surface->Set(4, positions, normals, tex, 1, quad);
  // A vertex takes 8 floats, so vertex 1 starts at offset 8. v[0] is its s, v[4] the z of its
  // normal and v[5] its x position.
  const float* v = surface->GetVertexData() + 8;  // vertex 1: s, t, normal, position
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  EXPECT_FLOAT_EQ(v[4], 1.0f);
  EXPECT_FLOAT_EQ(v[5], 0.5f);
  const GR_BOX box = surface->ComputeBoundingBox();
  EXPECT_FLOAT_EQ(box.GetMin().x, -0.5f);
  EXPECT_FLOAT_EQ(surface->GetRepresentation()->GetBox().GetMax().y, 0.5f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
