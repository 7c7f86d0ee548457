// GR_NURBS_SURFACE_GL: knot checks, drawing through the tessellator, display lists compiled out of view.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "graphics/gr_nurbs_surface_gl.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_shape_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// A flat bicubic patch over (-0.8, -0.8) .. (0.8, 0.8) at z = 0: 4 x 4
// control points, clamped knots, so the patch reaches its corner points.
std::vector<float> FlatGrid(int stride) {
  std::vector<float> points;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      points.insert(points.end(), {-0.8f + 1.6f * i / 3, -0.8f + 1.6f * j / 3, 0.0f});
      if (stride == 4) points.push_back(1.0f);
    }
  }
  return points;
}

const std::vector<float> kClamped = {0, 0, 0, 0, 1, 1, 1, 1};

GR_PTR<GR_NURBS_SURFACE_GL> FlatPatch(GR_PROPERTY* material, int stride = 3) {
  GR_PTR<GR_NURBS_SURFACE_GL> patch(new GR_NURBS_SURFACE_GL(material));
  patch->SetUKnots(8, kClamped.data());
  patch->SetVKnots(8, kClamped.data());
  patch->SetOrders(4, 4);
  patch->SetControlPoints(4, 4, stride == 3 ? 1 : 0, FlatGrid(stride).data());
  return patch;
}

int LitCount(const OffscreenGlContext& gl) {
  const std::vector<std::uint8_t> pixels = gl.ReadPixels();
  int lit = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 0 || pixels[i + 1] > 0 || pixels[i + 2] > 0;
  return lit;
}

}  // namespace

TEST(GrNurbsSurface, KnotsThatDoNotFitAreRefused) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL white("White");
  white.Compile();
  struct CASE {
    const char* what;
    std::vector<float> uKnots;
    std::vector<float> vKnots;
    int uOrder, vOrder;
    bool valid;
  };
  const CASE cases[] = {
      {"bicubic, clamped", kClamped, kClamped, 4, 4, true},
      {"u knots one short", {0, 0, 0, 0, 1, 1, 1}, kClamped, 4, 4, false},
      {"v knots one too many", kClamped, {0, 0, 0, 0, 0.5f, 1, 1, 1, 1}, 4, 4, false},
      {"quadratic with cubic knots", kClamped, kClamped, 3, 4, false},
      {"quadratic, its own knots", {0, 0, 0, 0.5f, 1, 1, 1}, kClamped, 3, 4, true},
      {"order 0", {0, 0, 0, 0}, kClamped, 0, 4, false},
      {"order above the points", {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, kClamped, 5, 4, false},  // 4 points
      {"decreasing knots", {0, 0, 0, 0, 1, 1, 1, 0.5f}, kClamped, 4, 4, false},
      {"knot repeated past the order", {0, 0, 0, 0, 0, 1, 1, 1}, kClamped, 4, 4, false},
      {"no knots", {}, kClamped, 4, 4, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_PTR<GR_NURBS_SURFACE_GL> patch(new GR_NURBS_SURFACE_GL(&white));
    patch->SetUKnots(int(c.uKnots.size()), c.uKnots.data());
    patch->SetVKnots(int(c.vKnots.size()), c.vKnots.data());
    patch->SetOrders(c.uOrder, c.vOrder);
    patch->SetControlPoints(4, 4, 1, FlatGrid(3).data());
    EXPECT_EQ(patch->HasValidKnots(), c.valid);
    FlatView(*gl);
    const GL_DEPTHS before = GL_DEPTHS::Read();
    patch->Apply();
    EXPECT_EQ(GL_DEPTHS::Read(), before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(gl->Pixel(20, 20)[0] > 0, c.valid);
    EXPECT_EQ(patch->GetRebuild(), 0);
  }
}

TEST(GrNurbsSurface, PatchCoversItsControlSquare) {
  auto gl = OffscreenGlContext::Create(50, 50);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL white("White");
  white.Compile();
  // 3 floats per point and rational points of weight 1 draw the same.
  for (int stride : {3, 4}) {
    SCOPED_TRACE(stride);
    GR_PTR<GR_NURBS_SURFACE_GL> patch = FlatPatch(&white, stride);
    EXPECT_EQ(patch->GetStride(), stride);
    const GR_BOX box = patch->GetRepresentation()->GetBox();
    EXPECT_FLOAT_EQ(box.GetMin().x, -0.8f);
    EXPECT_FLOAT_EQ(box.GetMax().y, 0.8f);
    EXPECT_FLOAT_EQ(box.GetMax().z, 0.0f);

    // The current normal points away from the light: only the generated
    // normals (GL_AUTO_NORMAL, no normals given) light the patch.
    FlatView(*gl);
    glNormal3f(0, 0, -1);
    patch->Apply();
    EXPECT_FALSE(glIsEnabled(GL_AUTO_NORMAL));  // restored
    // (-0.8 .. 0.8) of (-1 .. 1) over 50 pixels: columns and rows 5 .. 44.
    const int side = 40;
    EXPECT_NEAR(LitCount(*gl), side * side, 2 * side);
    EXPECT_GT(gl->Pixel(25, 25)[0], 150);
    EXPECT_EQ(gl->Pixel(3, 25)[0], 0);
    EXPECT_EQ(gl->Pixel(25, 46)[0], 0);

    // The draw modes do nothing for a NURBS surface.
    FlatView(*gl);
    patch->Draw(4);
    EXPECT_EQ(LitCount(*gl), 0);
  }
}

TEST(GrNurbsSurface, ListCompiledOutOfViewStillHoldsThePatch) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  GR_PROPERTY_GL white("White");
  white.Compile();
  GR_PTR<GR_SHAPE_GL> shape(new GR_SHAPE_GL());
  shape->AddSurface(FlatPatch(&white).Get());
  // Compiled while the modelview puts the patch far outside the view, as a
  // scene compiles queued nodes under whatever matrices are current.
  FlatView(*gl);
  glTranslatef(50, 0, 0);
  shape->Compile();
  glLoadIdentity();
  ASSERT_NE(shape->GetDisplayList(), 0u);
  shape->Draw(4);
  EXPECT_GT(gl->Pixel(20, 20)[0], 150);

  // Drawn directly out of view, the tessellator may cull it: nothing shows.
  FlatView(*gl);
  shape->SetCompiled(0);
  glTranslatef(50, 0, 0);
  shape->Apply();
  EXPECT_EQ(LitCount(*gl), 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrNurbsSurface, TextureCoordinatesFollowTheGrid) {
  GR_PTR<GR_NURBS_SURFACE_GL> patch = FlatPatch(nullptr);
  EXPECT_EQ(patch->GetTexCoords(), nullptr);
  const float s[4] = {1, 0, 0, 1};
  const float t[4] = {0, 2, 0, 0};
  patch->GenerateTexCoords(s, t);
  ASSERT_NE(patch->GetTexCoords(), nullptr);
  // Point (i, j) = 4 i + j; point 5 is (-0.8 + 1.6 / 3) on both axes.
  EXPECT_FLOAT_EQ(patch->GetTexCoords()[10], 1.0f - 0.8f + 1.6f / 3);
  EXPECT_FLOAT_EQ(patch->GetTexCoords()[11], 2 * (-0.8f + 1.6f / 3));
  std::vector<float> pairs(2 * 16, 0.25f);
  patch->SetTexCoords(pairs.data());
  EXPECT_FLOAT_EQ(patch->GetTexCoords()[31], 0.25f);
  // Another grid drops per-point data of the old one.
  patch->SetControlPoints(2, 2, 1, FlatGrid(3).data());
  EXPECT_EQ(patch->GetTexCoords(), nullptr);
  EXPECT_FALSE(patch->HasValidKnots());
}
