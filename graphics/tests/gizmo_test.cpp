// Drawing primitives and the representation: orientations, pixels, feedback and OpenGL state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "graphics/gr_arrow_gl.h"
#include "graphics/gr_arrow_head_gl.h"
#include "graphics/gr_axes_gl.h"
#include "graphics/gr_box_outline_gl.h"
#include "graphics/gr_point_gl.h"
#include "graphics/gr_representation_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// Rotates v by angle degrees about axis (Rodrigues).
FVECTOR3 Rotate(const FVECTOR3& v, const float* axis, float degrees) {
  // The axis may come in with any length, such as (-10, 0, 0), while the formula below holds only
  // for a unit vector.
  FVECTOR3 k(axis[0], axis[1], axis[2]);
  k.Normalize();
  const float a = degrees * float(std::acos(-1.0) / 180.0);
  // Example: v = (0, 0, 1) about (-10, 0, 0) by 90 degrees has k = (-1, 0, 0). The cosine and
  // k.Dot(v) terms vanish, and k x v = (0, 1, 0) is the result.
  return v * std::cos(a) + k.Cross(v) * std::sin(a) + k * (k.Dot(v) * (1 - std::cos(a)));
}

// Depth runs from -100 to 100, so z = 0 lands at depth 0.5 and one unit of z is 1/200 of the depth
// range; the box outline test relies on this. The modelview matrix is left current and reset, so a
// test's own rotation has to come after this call.
void Ortho(double left, double right, double bottom, double top) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// Means "something was drawn here" only after a clear to black. Alpha is ignored because the tests
// clear it to 1.
bool IsLit(const OffscreenGlContext& gl, int x, int y) {
  const auto p = gl.Pixel(x, y);
  return p[0] > 0 || p[1] > 0 || p[2] > 0;
}

}  // namespace

// The head is modelled pointing along +z, so turning (0, 0, 1) by the arrow's reported axis and
// angle must give the unit vector of its direction.
TEST(GrArrow, HeadTurnsOntoTheArrowDirection) {
  struct CASE {
    const char* what;
    float end[3];
  };
  // Along +z and -z the cross product of the head's own axis with the direction is zero, so it
  // gives no rotation axis. The last case is close to that but not exactly on it.
  const CASE cases[] = {
      {"+y", {0, 10, 0}}, {"+x", {3, 0, 0}},  {"-z", {0, 0, -5}},
      {"+z", {0, 0, 5}},  {"diagonal", {1, -2, 2}}, {"almost -z", {1e-4f, 0, -1}},
  };
  const float start[3] = {0, 0, 0};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const GR_ARROW_GL arrow(start, c.end);
    FVECTOR3 d(c.end[0], c.end[1], c.end[2]);
    d.Normalize();
    const float* axis = arrow.GetRotationAxis();
    EXPECT_GT(std::hypot(axis[0], axis[1], axis[2]), 0.0f);  // OpenGL cannot turn about a zero axis
    const FVECTOR3 z = Rotate(FVECTOR3(0, 0, 1), axis, arrow.GetRotationAngle());
    EXPECT_NEAR(z.x, d.x, 1e-4f);
    EXPECT_NEAR(z.y, d.y, 1e-4f);
    EXPECT_NEAR(z.z, d.z, 1e-4f);
  }

  const float up[3] = {0, 10, 0};
  const GR_ARROW_GL arrow(start, up);
  // The axis is z x direction without normalising: (0, 0, 1) x (0, 10, 0) = (-10, 0, 0). The head
  // of this arrow of length 10 is 0.4 high, and its radius is a third of that.
  EXPECT_FLOAT_EQ(arrow.GetRotationAxis()[0], -10.0f);
  EXPECT_FLOAT_EQ(arrow.GetRotationAngle(), 90.0f);
  EXPECT_NEAR(arrow.GetHead()->GetHeight(), 0.4f, 1e-6f);
  EXPECT_NEAR(arrow.GetHead()->GetRadius(), 0.1333f, 5e-5f);

  const GR_ARROW_GL point(start, start);  // no direction at all: no turn, nothing undefined
  EXPECT_EQ(point.GetRotationAngle(), 0.0f);
  EXPECT_EQ(point.GetHead()->GetVertex(8)[2], 0.0f);
}

TEST(GrArrow, ArrowAlongMinusZDrawsItsHeadBeyondTheEnd) {
  auto gl = OffscreenGlContext::Create(32, 16);
  ASSERT_TRUE(gl);
  // Seen from the side: screen x is the arrow's z, 0.05 units a pixel.
  Ortho(-10.8, -9.2, -0.4, 0.4);
  // Takes (0, 0, 1) to (1, 0, 0). It must follow Ortho, which resets the modelview matrix.
  glRotatef(90, 0, 1, 0);  // z onto screen x
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const float from[3] = {0, 0, 0};
  const float to[3] = {0, 0, -10};
  GR_ARROW_GL arrow(from, to);
  arrow.Draw();
  // The head (0.4 long) spans z -10 to -10.4, pixels 8 to 16; the shaft ends at pixel 16.
  EXPECT_TRUE(IsLit(*gl, 10, 8) || IsLit(*gl, 10, 7));
  // Pixel 20 has its centre at -10.8 + 20.5 * 0.05 = -9.775, on the shaft, while pixel 4 at
  // -10.575 lies past the tip at -10.4. Rows 7 and 8 are both accepted because y = 0 is the border
  // between them.
  EXPECT_TRUE(IsLit(*gl, 20, 8) || IsLit(*gl, 20, 7));
  EXPECT_FALSE(IsLit(*gl, 4, 8) || IsLit(*gl, 4, 7));
  EXPECT_EQ(gl->Pixel(20, 8)[2], 0);  // yellow: the default colour, given to the head too
}

TEST(GrArrowHead, ConstructionAndRescale) {
  const GR_ARROW_HEAD_GL standard;  // height 2, radius 1
  // The expected values fit base vertices 45 degrees apart, starting on +x and running clockwise
  // seen from +z: vertex 1 is (0.7071, -0.7071) and vertex 4 is (-1, 0) for radius 1. Vertex 8 is
  // the tip, whose z is the height.
  EXPECT_NEAR(standard.GetVertex(1)[0], 0.7071f, 1e-6f);
  EXPECT_NEAR(standard.GetVertex(1)[1], -0.7071f, 1e-6f);
  EXPECT_EQ(standard.GetVertex(8)[2], 2.0f);

  // A zero height collapses the whole head to the origin, even though the radius is 1; it does not
  // leave a flat disc.
  const GR_ARROW_HEAD_GL flat(0.0f, 1.0f);
  for (int k = 0; k < GR_ARROW_HEAD::kVertexCount; ++k) {
    EXPECT_EQ(flat.GetVertex(k)[0], 0.0f);
    EXPECT_EQ(flat.GetVertex(k)[1], 0.0f);
    EXPECT_EQ(flat.GetVertex(k)[2], 0.0f);
  }

  GR_ARROW_HEAD_GL head(2.0f, 1.0f);
  // One size is not positive in each of these two calls. A refused call must leave both sizes
  // alone, including the one that was valid.
  head.Rescale(0.0f, 3.0f);
  head.Rescale(4.0f, -1.0f);
  EXPECT_EQ(head.GetVertex(8)[2], 2.0f);  // refused: nothing changed
  // The arguments are the new sizes, not factors: the height goes from 2 to 4, not to 8.
  head.Rescale(4.0f, 0.5f);
  EXPECT_FLOAT_EQ(head.GetVertex(8)[2], 4.0f);
  EXPECT_FLOAT_EQ(head.GetVertex(4)[0], -0.5f);
  EXPECT_FLOAT_EQ(head.GetVertex(3)[1], -0.7071f * 0.5f);

  GR_ARROW_HEAD_GL grown(0.0f, 0.0f);  // no size yet: a rescale gives it one
  grown.Rescale(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(grown.GetVertex(0)[0], 1.0f);
  EXPECT_FLOAT_EQ(grown.GetVertex(8)[2], 1.0f);
}

TEST(GrAxes, DrawsColouredAxesAndForcesDepthTestOnWhenOnTop) {
  auto gl = OffscreenGlContext::Create(40, 40);
  ASSERT_TRUE(gl);
  Ortho(-2, 18, -2, 18);  // half a unit a pixel
  // The axes take ownership of the head. It is far larger than a default one would need to be, so
  // that single pixels can be probed inside it.
  GR_AXES_GL axes(10.0f, std::make_unique<GR_ARROW_HEAD_GL>(4.0f, 2.0f));
  // Tried from both states, since drawing on top must end with the depth test enabled whatever it
  // was before. Each pass clears first, so the pixels read below come from the second one.
  for (const bool depthBefore : {false, true}) {
    SCOPED_TRACE(depthBefore);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (depthBefore) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
    axes.SetOnTop(1);
    axes.Draw();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  }
  const auto onX = gl->Pixel(14, 4);  // x = 5, y = 0 (the line may fall on either row)
  const auto onX2 = gl->Pixel(14, 3);
  EXPECT_EQ(std::max(onX[0], onX2[0]), 255);
  EXPECT_EQ(std::max(onX[1], onX2[1]), 0);
  const auto onY = gl->Pixel(4, 14);
  const auto onY2 = gl->Pixel(3, 14);
  EXPECT_EQ(std::max(onY[1], onY2[1]), 255);
  EXPECT_EQ(std::max(onY[0], onY2[0]), 0);
  // The heads, 4 long beyond each axis end: red on x, green on y.
  EXPECT_EQ(gl->Pixel(28, 5)[0], 255);  // (12, 0.75)
  // This pixel and the one above have centres 12.25 along their axis and 0.75 beside it. The head
  // runs from 10 to 14 with base radius 2, so there it is still 2 * (14 - 12.25) / 4 = 0.875 wide.
  EXPECT_EQ(gl->Pixel(5, 28)[1], 255);  // (0.75, 12)
  EXPECT_FALSE(IsLit(*gl, 20, 20));

  axes.SetOnTop(0);
  glDisable(GL_DEPTH_TEST);
  axes.Draw();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST(GrBoxOutline, DrawsEachOfTheTwelveEdgesOnce) {
  auto gl = OffscreenGlContext::Create(16, 16);
  ASSERT_TRUE(gl);
  Ortho(-1, 2, -1, 2);
  const float min[3] = {0, 0, 0};
  const float max[3] = {1, 1, 1};
  GR_BOX_OUTLINE_GL box(min, max);

  // Twelve lines of 7 values need 84 floats, well within the buffer. It must be set before
  // feedback mode is entered.
  std::vector<GLfloat> feedback(1024);
  glFeedbackBuffer(GLsizei(feedback.size()), GL_3D, feedback.data());
  glRenderMode(GL_FEEDBACK);
  box.Draw();
  // Leaving feedback mode returns the number of values written, or a negative number if the buffer
  // overflowed, so the check below rejects an overflow as well as an empty draw.
  const GLint count = glRenderMode(GL_RENDER);
  ASSERT_GT(count, 0);
  // Window coordinates back to box corners: x = (wx / 16) * 3 - 1, z from depth.
  std::set<std::pair<int, int>> edges;
  int lines = 0;
  // Packs a corner into three bits: x is 1, y is 2, z is 4. Window (10.67, 5.33) at depth 0.495
  // gives x = 1, y = 0 and z = (0.5 - 0.495) * 200 = 1, hence corner 5. Rounding absorbs the float
  // error.
  auto corner = [&](const GLfloat* v) {
    const int x = int(std::lround(v[0] / 16 * 3 - 1));
    const int y = int(std::lround(v[1] / 16 * 3 - 1));
    const int z = int(std::lround((0.5 - v[2]) * 200 - 0.0) >= 1 ? 1 : 0);
    return x + 2 * y + 4 * z;
  };
  for (GLint i = 0; i < count;) {
    const GLint token = GLint(feedback[i]);
    // OpenGL may mark the start of a strip or separate line with the reset token; both kinds carry
    // two vertices. Anything else has another layout, and stepping on by 7 would misread the rest.
    ASSERT_TRUE(token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) << token;
    const int a = corner(&feedback[i + 1]);
    const int b = corner(&feedback[i + 4]);
    // Ordering the pair makes an edge the same in either direction. The set drops repeats while
    // lines counts them, so 12 for both means no edge was drawn twice.
    edges.insert({std::min(a, b), std::max(a, b)});
    ++lines;
    i += 7;
  }
  EXPECT_EQ(lines, 12);  // 7 from the strip of 8 corners, 5 from 10 line vertices
  EXPECT_EQ(edges.size(), 12u);
  for (const auto& [a, b] : edges) {
    // Corners joined by an edge differ in one coordinate, so in one bit: 1 and 5 give 4. A face
    // diagonal such as 0 to 3 gives 3 and fails.
    const int differ = a ^ b;
    EXPECT_TRUE(differ == 1 || differ == 2 || differ == 4) << a << "-" << b;  // box edges only
  }

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Drawn a second time because feedback mode produces no pixels.
  box.Draw();
  const auto edge = gl->Pixel(10, 5);  // on x = 1: green
  const auto edgeNext = gl->Pixel(11, 5);
  EXPECT_EQ(std::max(edge[1], edgeNext[1]), 255);
  EXPECT_EQ(std::max(edge[0], edgeNext[0]), 0);
  EXPECT_FALSE(IsLit(*gl, 8, 8));  // inside the square

  box.Compile();
  const GLuint first = box.GetList();
  EXPECT_TRUE(glIsList(first));
  box.Compile();
  // After recompiling, the old list must either be gone or have had its name taken by the new one.
  // An old list still alive under a different name would be a leak.
  EXPECT_FALSE(glIsList(first) && first != box.GetList());
  EXPECT_TRUE(glIsList(box.GetList()));
}

TEST(GrPoint, SetsThePointSizeAndKeepsTheCallersColour) {
  auto gl = OffscreenGlContext::Create(16, 16);
  ASSERT_TRUE(gl);
  Ortho(0, 16, 0, 16);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GR_POINT_GL point;
  point.SetColor(1, 0, 0);  // stored for callers, not drawn
  point.SetPosition(8, 8, 0);
  // Set after SetColor and different from it, so blue pixels show that the current colour was
  // used, not the stored red.
  glColor3f(0, 0, 1);
  point.Draw();
  GLfloat size = 0;
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(size, 3.0f);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[2], 1.0f);
  EXPECT_EQ(gl->Pixel(8, 8)[2], 255);
  EXPECT_EQ(gl->Pixel(9, 9)[2], 255);  // 3 pixels wide
  // The point is centred on pixel 8 and covers 7 to 9, so pixel 11 stays black.
  EXPECT_EQ(gl->Pixel(11, 8)[2], 0);
}

TEST(GrRepresentation, ModesSetTheirStateAndOnlyTheirs) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  struct STATE {
    bool texture;
    bool lighting;
    GLint shade;
    GLint polygon;  // front and back
    GLfloat pointSize;
  };
  // The two starting states differ in every field, so a setting that a mode fails to make, or
  // changes when it should not, shows up from at least one of them.
  const STATE starts[] = {{false, false, GL_SMOOTH, GL_FILL, 1.0f}, {true, true, GL_FLAT, GL_LINE, 5.0f}};
  struct CASE {
    int mode;
    bool sets;
    STATE expected;  // when it sets; the point size only matters for mode 1
  };
  const CASE cases[] = {
      {0, false, {}},
      {1, true, {false, true, GL_FLAT, GL_POINT, 2.0f}},
      {2, false, {}},
      {3, true, {false, false, GL_FLAT, GL_LINE, 0}},
      {4, true, {false, true, GL_FLAT, GL_FILL, 0}},
      {5, true, {false, true, GL_SMOOTH, GL_FILL, 0}},
      {6, true, {true, true, GL_SMOOTH, GL_FILL, 0}},
      {7, false, {}},
      {8, false, {}},
  };
  for (const STATE& start : starts) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from texture " << start.texture);
      if (start.texture) glEnable(GL_TEXTURE_2D); else glDisable(GL_TEXTURE_2D);
      if (start.lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
      glShadeModel(GLenum(start.shade));
      glPolygonMode(GL_FRONT_AND_BACK, GLenum(start.polygon));
      glPointSize(start.pointSize);

      GR_REPRESENTATION_GL representation(c.mode);
      representation.ApplyMode();
      STATE want = c.sets ? c.expected : start;
      // Modes 3 to 6 have to keep the caller's point size, so the 0 in their table rows is
      // replaced before comparing.
      if (c.sets && c.mode != 1) want.pointSize = start.pointSize;
      EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), want.texture);
      EXPECT_EQ(bool(glIsEnabled(GL_LIGHTING)), want.lighting);
      GLint shade = 0;
      glGetIntegerv(GL_SHADE_MODEL, &shade);
      EXPECT_EQ(shade, want.shade);
      // OpenGL returns two values for this query, front and back, so one GLint would be overrun.
      GLint polygon[2] = {0, 0};
      glGetIntegerv(GL_POLYGON_MODE, polygon);
      EXPECT_EQ(polygon[0], want.polygon);
      EXPECT_EQ(polygon[1], want.polygon);
      GLfloat pointSize = 0;
      glGetFloatv(GL_POINT_SIZE, &pointSize);
      EXPECT_EQ(pointSize, want.pointSize);
      const bool twoFaced = c.mode != 0 && c.mode != 8;  // every mode but these picks both faces
      EXPECT_EQ(representation.GetFace(), twoFaced ? GL_FRONT_AND_BACK : GL_FRONT);
    }
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrRepresentation, ReportsOnePendingOpenGlErrorExceptInFollowMode) {
  auto gl = OffscreenGlContext::Create(8, 8);
  ASSERT_TRUE(gl);
  GR_REPRESENTATION_GL follow(GR_REPRESENTATION::kModeFollow);
  GR_REPRESENTATION_GL hidden(GR_REPRESENTATION::kModeHidden);
  GR_REPRESENTATION_GL smooth(GR_REPRESENTATION::kModeSmooth);

  glEnable(GLenum(0x7FFF));  // GL_INVALID_ENUM
  testing::internal::CaptureStderr();
  // Follow mode neither prints the error nor clears it: the same error is still pending for the
  // hidden mode below, which reports it.
  follow.ApplyMode();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  hidden.ApplyMode();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "OpenGL Error: invalid enumerant\n");
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));  // mode 0 reports but sets nothing

  // The modelview stack holds a single matrix here, so popping it only records an error.
  glPopMatrix();  // GL_STACK_UNDERFLOW
  testing::internal::CaptureStderr();
  smooth.ApplyMode();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "OpenGL Error: stack underflow\n");
  // Reporting also consumed the error, so none is left for the next caller.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrRepresentation, TexturePlanesMapTheBoxOntoTheTextureSquare) {
  const GR_REPRESENTATION_GL rep(GR_BOX(FVECTOR3(1, 2, 3), FVECTOR3(5, 4, 4)), 8);  // extents 4, 2, 1
  struct CASE {
    const char* what;
    int sAxis, tAxis;
    float s[4], t[4];
  };
  const CASE cases[] = {
      {"invalid axes: longest and middle", -1, 7, {0.25f, 0, 0, -0.25f}, {0, 0.5f, 0, -1.0f}},
      {"equal axes fall back", 2, 2, {0.25f, 0, 0, -0.25f}, {0, 0.5f, 0, -1.0f}},
      {"given axes", 2, 0, {0, 0, 1.0f, -3.0f}, {0.25f, 0, 0, -0.25f}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    float s[4], t[4];
    rep.ComputeTexturePlanes(s, t, 1.0f, 1.0f, c.sAxis, c.tAxis);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(s[i], c.s[i]) << i;
      EXPECT_FLOAT_EQ(t[i], c.t[i]) << i;
    }
  }
  float s[4], t[4];
  rep.ComputeTexturePlanes(s, t, 3.0f, 2.0f, 0, 1);  // scales: the box maps onto [0, 3] x [0, 2]
  // Checks one end of each range: s is 0.75 * x - 0.75, which is 3 at x = 5, and t is y - 2, which
  // is 0 at y = 2.
  EXPECT_FLOAT_EQ(5 * s[0] + s[3], 3.0f);
  EXPECT_FLOAT_EQ(2 * t[1] + t[3], 0.0f);

  const GR_REPRESENTATION_GL flat(GR_BOX(FVECTOR3(0, 0, 0), FVECTOR3(2, 0, 0)), 8);
  flat.ComputeTexturePlanes(s, t, 1.0f, 1.0f, 0, 1);
  EXPECT_FLOAT_EQ(s[0], 0.5f);
  EXPECT_TRUE(std::isfinite(t[1]) && std::isfinite(t[3]));  // no extent: no division by zero
}

TEST(GrRepresentation, GizmosFollowTheBox) {
  GR_REPRESENTATION_GL rep(GR_BOX(FVECTOR3(-1, 0, 0), FVECTOR3(3, 2, 1)), 8);
  EXPECT_FALSE(rep.AxesOnTop());
  rep.CreateAxesGizmo();
  auto* axes = static_cast<GR_AXES_GL*>(rep.GetAxesGizmo());
  ASSERT_NE(axes, nullptr);
  // The box runs from -1 to 3 in x, its longest side, which gives the length 4. The head scales
  // with it: a 60th of the length high, with half that as radius.
  EXPECT_EQ(axes->GetLength(), 4.0f);
  EXPECT_EQ(axes->GetLineWidth(), 2.0f);
  EXPECT_EQ(axes->GetOnTop(), 0);
  EXPECT_FLOAT_EQ(axes->GetHead()->GetHeight(), 4.0f / 60);
  EXPECT_FLOAT_EQ(axes->GetHead()->GetRadius(), 4.0f / 120);
  axes->SetOnTop(1);
  EXPECT_TRUE(rep.AxesOnTop());
  rep.CreateBoxGizmo();
  ASSERT_NE(rep.GetBoxGizmo(), nullptr);
  // Corner 0 is checked against the box minimum and corner 7 against the maximum.
  EXPECT_EQ(rep.GetBoxGizmo()->GetCorner(0)[0], -1.0f);
  EXPECT_EQ(rep.GetBoxGizmo()->GetCorner(7)[1], 2.0f);
  rep.RemoveAxes();
  EXPECT_EQ(rep.GetAxesGizmo(), nullptr);
  EXPECT_FALSE(rep.AxesOnTop());

  GR_REPRESENTATION_GL empty(8);
  // The gizmo is created even without a box, but with a negative length, so a caller cannot take
  // the length as positive.
  empty.CreateAxesGizmo();
  EXPECT_LT(empty.GetAxesGizmo()->GetLength(), 0.0f);  // until a box is computed
}
