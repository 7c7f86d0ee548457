// Dr sketches: names and pick ids, pixel-to-square mapping seen through feedback, strokes, registry checks, GL state.
#include "graphics/api/dr.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graphics/sketch/dr_entity2d.h"
#include "graphics/sketch/dr_scene2d.h"
#include "graphics/scene2d_registry.h"
#include "graphics/tests/feedback_capture.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using feedback::PRIMITIVE;
using feedback::VERTEX;

namespace {

// The viewport is 200 x 100 pixels; strokes are made in a 400 x 300 window.
constexpr int kViewWidth = 200, kViewHeight = 100;
// Differs from the viewport in size and in proportions, so a mapping that used the viewport
// instead of the stroke's own window would put points in the wrong place.
const float kWindow[2] = {400.0f, 300.0f};

struct SKETCH {
  DR_SCENE2D* scene = DrCreateScene2D();
  ~SKETCH() { DrDeleteScene2D(scene); }
  // Lets a sketch be passed directly to the Dr functions, which take a scene pointer.
  operator DR_SCENE2D*() const { return scene; }
};

// Gives each test its own offscreen context of known size. A failed assertion in SetUp keeps the
// test body from running, so nothing is drawn without a current context.
class DrSketch : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kViewWidth, kViewHeight);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    // Must agree with kViewWidth and kViewHeight, because Square divides by them to undo the
    // viewport transform.
    glViewport(0, 0, kViewWidth, kViewHeight);
  }

  static std::vector<PRIMITIVE> Draw(DR_SCENE2D* scene) {
    // Drawing in feedback mode returns the transformed primitives instead of pixels, so positions
    // can be checked more finely than a pixel. The draw must also report 1, even for an empty
    // scene.
    return feedback::Capture([&] { EXPECT_EQ(DrDrawScene2D(scene), 1); });
  }

  // The -1..1 square position of a feedback vertex.
  static void Square(const VERTEX& v, float& x, float& y) {
    // Undoes the viewport transform: pixel 0 becomes -1, 100 becomes 0 and 200 becomes 1. GL
    // window y grows upwards, so +1 is the top.
    x = 2.0f * v.x / kViewWidth - 1.0f;
    y = 2.0f * v.y / kViewHeight - 1.0f;
  }

  // Flattens the primitives into one list in drawing order, so two pictures can be compared with a
  // single equality.
  static std::vector<std::pair<float, float>> Vertices(const std::vector<PRIMITIVE>& drawn) {
    std::vector<std::pair<float, float>> out;
    for (const PRIMITIVE& p : drawn) {
      for (const VERTEX& v : p.vertices) {
        float x, y;
        Square(v, x, y);
        out.emplace_back(x, y);
      }
    }
    return out;
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
};

// In a viewport 200 pixels wide this is a hundredth of a pixel.
constexpr float kSquareTolerance = 1e-4f;

}  // namespace

TEST(DrSketchNames, ScenesAndEntitiesCountFromTheirOwnCounters) {
  // The counters are global and already advanced by other tests, so they are read just before use
  // and the expected names are built from them. The scene takes the current value, hence the read
  // has to come before the sketch is made.
  const int sceneNumber = g_drSceneCounter;
  SKETCH sketch;
  EXPECT_STREQ(sketch.scene->GetName().GetText(), ("DR_SCENE2D" + std::to_string(sceneNumber)).c_str());
  const float p[2] = {1, 2};
  const int id = g_drEntityCounter;
  DR_ENTITY2D* line = DrAddLine(sketch, p, p, kWindow);
  DR_ENTITY2D* stroke = DrAddFreehand(sketch, p, p, kWindow);
  DR_ENTITY2D* ellipse = DrAddEllipse(sketch, p, p, kWindow);
  EXPECT_EQ(line->GetPickId(), id);
  EXPECT_EQ(stroke->GetPickId(), id + 1);
  EXPECT_EQ(ellipse->GetPickId(), id + 2);
  // An entity's name carries the same number as its pick id, whatever its kind, so all kinds draw
  // on one counter.
  EXPECT_STREQ(stroke->GetName().GetText(), ("DR_ENTITY2D" + std::to_string(id + 1)).c_str());
  EXPECT_STREQ(line->GetTypeName().GetText(), "DRA_LINE");
  EXPECT_STREQ(stroke->GetTypeName().GetText(), "DRA_FREEHAND");
  EXPECT_EQ(sketch.scene->GetEntity(2), ellipse);
  // An index just past the end or below zero gives null, not a neighbouring entity.
  EXPECT_EQ(sketch.scene->GetEntity(3), nullptr);
  EXPECT_EQ(sketch.scene->GetEntity(-1), nullptr);
}

TEST_F(DrSketch, PixelsMapOntoTheSquareOfTheStrokesWindow) {
  SKETCH sketch;
  DrSetSceneColor(sketch, 0.25f, 0.5f, 0.75f);
  const float origin[2] = {0, 0};
  // The window size serves twice: as the end point, which is the bottom-right corner, and as the
  // window itself.
  DrAddLine(sketch, origin, kWindow, kWindow);  // corner to corner
  const std::vector<PRIMITIVE> drawn = Draw(sketch);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].kind, GLenum(GL_LINE_TOKEN));
  const auto vertices = Vertices(drawn);
  EXPECT_NEAR(vertices[0].first, -1.0f, kSquareTolerance);
  // Window y runs downwards and the square's y upwards, so y = 0 maps to +1 and y = 300 to -1.
  EXPECT_NEAR(vertices[0].second, 1.0f, kSquareTolerance);
  EXPECT_NEAR(vertices[1].first, 1.0f, kSquareTolerance);
  EXPECT_NEAR(vertices[1].second, -1.0f, kSquareTolerance);
  EXPECT_EQ(drawn[0].vertices[0].r, 0.25f);
  EXPECT_EQ(drawn[0].vertices[0].b, 0.75f);
}

TEST_F(DrSketch, RectangleIsTheSameWhicheverWayItIsDragged) {
  // In the 400 x 300 window x = 100 maps to 2 * 100 / 400 - 1 = -0.5, and y = 60 to 1 - 2 * 60 /
  // 300 = 0.6.
  const float topLeft[2] = {100, 60}, bottomRight[2] = {300, 240};
  SKETCH forward, backward;
  DrAddRectangle(forward, topLeft, bottomRight, kWindow);
  DrAddRectangle(backward, bottomRight, topLeft, kWindow);
  const auto a = Vertices(Draw(forward)), b = Vertices(Draw(backward));
  // Without this check two empty pictures would count as equal. The comparison itself is exact and
  // includes vertex order, so the corners must be sorted before they are drawn.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // Corners (-0.5, 0.6) and (0.5, -0.6), and nothing outside them.
  for (const auto& [x, y] : a) {
    // A vertex has to lie on one of the four edge lines, and the two limits below then keep it
    // from lying on an edge's extension.
    EXPECT_TRUE(std::fabs(std::fabs(x) - 0.5f) < kSquareTolerance || std::fabs(std::fabs(y) - 0.6f) < kSquareTolerance);
    EXPECT_LE(std::fabs(x), 0.5f + kSquareTolerance);
    EXPECT_LE(std::fabs(y), 0.6f + kSquareTolerance);
  }
}

TEST_F(DrSketch, EllipseRunsOneAndAHalfTimesAroundTheInscribedEllipse) {
  SKETCH sketch;
  const float start[2] = {100, 60}, end[2] = {300, 240};
  DrAddEllipse(sketch, start, end, kWindow);
  const std::vector<PRIMITIVE> drawn = Draw(sketch);
  // t = 0, 0.1, ..., 9.4 in float steps: 95 vertices, 94 pieces.
  EXPECT_EQ(feedback::OfKind(drawn, GL_LINE_TOKEN).size(), 94u);
  for (const auto& [x, y] : Vertices(drawn)) {
    // Dividing by the half axes turns the ellipse into a unit circle, so a single equation covers
    // all vertices. The angle runs to 9.4 and a full turn is about 6.28, hence the one and a half
    // times.
    const float u = x / 0.5f, v = y / 0.6f;  // centre (0, 0), half axes 0.5 and 0.6
    EXPECT_NEAR(u * u + v * v, 1.0f, 1e-3f);
  }
}

TEST_F(DrSketch, EndPointsMoveTwoPointShapesAndExtendStrokes) {
  SKETCH sketch;
  const float a[2] = {0, 0}, b[2] = {100, 0}, c[2] = {100, 150}, d[2] = {400, 300};
  DR_ENTITY2D* stroke = DrAddFreehand(sketch, a, b, kWindow);
  DR_ENTITY2D* line = DrAddLine(sketch, a, b, kWindow);
  // The same call does two things: a freehand stroke gains a third point, while a line has its
  // second point replaced.
  EXPECT_EQ(DrSetEndPoint(sketch, stroke, c), 1);
  EXPECT_EQ(DrSetEndPoint(sketch, line, d), 1);

  int count = 0;
  stroke->GetPointCount(&count);
  EXPECT_EQ(count, 3);
  float points[8];
  // The -1 marks make writes beyond the reported points visible.
  std::fill(points, points + 8, -1.0f);
  // The capacity is counted in floats, so 4 holds two of the three points and the float after them
  // keeps its mark.
  EXPECT_EQ(stroke->GetPoints(4, points), 2);  // room for two points only
  EXPECT_EQ(points[2], 100.0f);
  EXPECT_EQ(points[4], -1.0f);
  EXPECT_EQ(stroke->GetPoints(8, points), 3);
  EXPECT_EQ(points[5], 150.0f);
  EXPECT_EQ(points[6], -1.0f);
  // Three floats hold just one whole point; half a point is not written.
  EXPECT_EQ(line->GetPoints(3, points), 1);
  EXPECT_EQ(line->GetPoints(4, points), 2);
  EXPECT_EQ(points[2], 400.0f);
  EXPECT_EQ(line->GetPoints(4, nullptr), 0);

  const std::vector<PRIMITIVE> drawn = Draw(sketch);
  EXPECT_EQ(feedback::OfKind(drawn, GL_LINE_TOKEN).size(), 3u);  // two stroke pieces and the line

  DrRemoveEntity(sketch, line);
  // The scene no longer lists the entity, so the call reports 0. An entity belonging to another
  // scene is refused in the same way.
  EXPECT_EQ(DrSetEndPoint(sketch, line, d), 0);  // gone from the scene
  SKETCH other;
  EXPECT_EQ(DrSetEndPoint(other, stroke, d), 0);  // not this scene's
  DrClearScene2D(sketch);
  EXPECT_EQ(sketch.scene->GetCount(), 0);
  // An empty scene still draws successfully, as Draw checks, but it produces no primitives.
  EXPECT_TRUE(Draw(sketch).empty());
}

TEST_F(DrSketch, SceneLookAppliesToLaterEntitiesOnly) {
  SKETCH sketch;
  const float p[2] = {10, 20};
  // Made before the scene's look is changed, so it must keep the defaults: red 1 and width 2.
  DR_ENTITY2D* before = DrAddLine(sketch, p, p, kWindow);
  EXPECT_EQ(DrSetSceneColor(sketch, 0.8f, 0.3f, 0.2f), 1);
  EXPECT_EQ(DrSetSceneWidth(sketch, 3.0f), 1);
  DR_ENTITY2D* after = DrAddRectangle(sketch, p, p, kWindow);

  STRING type;
  int count = 0;
  float color[3], width = 0, window[2];
  before->GetDescription(&type, &count, color, &width, window);
  EXPECT_EQ(color[0], 1.0f);
  EXPECT_EQ(width, 2.0f);
  // The same variables are filled a second time, so the checks below see the values of the later
  // entity.
  const float* own = after->GetDescription(&type, &count, color, &width, window);
  EXPECT_STREQ(type.GetText(), "DRA_RECTANGLE");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(color[0], 0.8f);
  EXPECT_EQ(color[2], 0.2f);
  EXPECT_EQ(width, 3.0f);
  EXPECT_EQ(window[1], 300.0f);
  // The returned pointer is the entity's own window array, not the caller's copy, so it is usable
  // only while the entity exists.
  EXPECT_EQ(own, after->GetWindowSize());
}

TEST_F(DrSketch, EveryKindIsDrawnAsWideAsTheSceneWidthItWasMadeWith) {
  // A column across each shape's lower edge meets as many lit pixels as the
  // width; each width is measured on its own picture.
  const float a[2] = {40, 60}, b[2] = {360, 240};
  using ADD = DR_ENTITY2D* (*)(DR_SCENE2D*, const float*, const float*, const float*);
  const struct {
    const char* kind;
    // A plain function pointer, so the table can hold both the Dr functions themselves and
    // lambdas, which may capture nothing.
    ADD add;
    // Column 100 of the 200-pixel view is window x 200, midway between the ends at 40 and 360, so
    // no corner or line end affects the count.
    int column;  // viewport column crossing the lower edge away from corners
  } kinds[] = {{"line", [](DR_SCENE2D* s, const float* p, const float* q, const float* w) {
                  const float flatEnd[2] = {q[0], p[1]};  // a horizontal line along the lower edge
                  return DrAddLine(s, p, flatEnd, w);
                }, 100},
               {"rectangle", DrAddRectangle, 100},
               {"freehand", [](DR_SCENE2D* s, const float* p, const float* q, const float* w) {
                  const float flatEnd[2] = {q[0], p[1]};
                  return DrAddFreehand(s, p, flatEnd, w);
                }, 100}};
  for (const auto& kind : kinds) {
    for (int width = 1; width <= 4; ++width) {
      SCOPED_TRACE(std::string(kind.kind) + " width " + std::to_string(width));
      SKETCH sketch;
      // Has to come before the shape is added, because an entity takes its width from the scene
      // when it is made.
      DrSetSceneWidth(sketch, float(width));
      ASSERT_NE(kind.add(sketch, a, b, kWindow), nullptr);
      // Cleared for every width, or pixels lit by the previous, differently sized shape would be
      // counted too.
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      // Sets the GL width back to 1 so that a wider result can come only from the entity's own
      // width.
      glLineWidth(1.0f);
      EXPECT_EQ(DrDrawScene2D(sketch), 1);
      int lit = 0;
      for (int y = 0; y < kViewHeight; ++y) lit += m_gl->Pixel(kind.column, y)[0] > 0 ? 1 : 0;
      // The rectangle's column also crosses its lower edge and its upper.
      EXPECT_EQ(lit, std::string(kind.kind) == "rectangle" ? 2 * width : width);
    }
  }
}

TEST_F(DrSketch, UnregisteredScenesAreRefused) {
  DR_SCENE2D* scene = DrCreateScene2D();
  ASSERT_NE(scene, nullptr);
  const int count = Scene2DRegistryCount();
  // New scenes are added at the end of the registry, so the latest one sits at the last index.
  EXPECT_EQ(Scene2DRegistryGet(count - 1), scene);
  const float p[2] = {1, 1};
  DrAddLine(scene, p, p, kWindow);
  EXPECT_EQ(DrDeleteScene2D(scene), 1);
  EXPECT_EQ(Scene2DRegistryCount(), count - 1);
  // The pointer is only compared with the registry's entries.
  EXPECT_EQ(DrDrawScene2D(scene), 0);
  EXPECT_EQ(DrSetSceneColor(scene, 1, 0, 0), 0);
  EXPECT_EQ(DrSetSceneWidth(scene, 4), 0);
  // Deleting a scene that is already gone still reports 1, while drawing it or changing its look
  // reports 0.
  EXPECT_EQ(DrDeleteScene2D(scene), 1);
  EXPECT_EQ(DrDrawScene2D(nullptr), 0);
  EXPECT_EQ(DrAddLine(nullptr, p, p, kWindow), nullptr);
  EXPECT_EQ(Scene2DRegistryGet(-1), nullptr);
}

TEST_F(DrSketch, StrokesWithoutAWindowDrawNothing) {
  SKETCH sketch;
  // One window has no size at all, the other a width but no height. Either zero leaves no scale
  // from pixels to the square, so the shape is left out while the draw as a whole still succeeds.
  const float p[2] = {10, 10}, q[2] = {50, 50}, noWindow[2] = {0, 0}, narrow[2] = {100, 0};
  DrAddLine(sketch, p, q, noWindow);
  DrAddEllipse(sketch, p, q, narrow);
  DrAddFreehand(sketch, p, q, noWindow);
  DrAddRectangle(sketch, p, q, narrow);
  EXPECT_TRUE(Draw(sketch).empty());
}

TEST_F(DrSketch, DrawingRestoresMatricesAndAttributes) {
  SKETCH sketch;
  const float a[2] = {20, 30}, b[2] = {200, 100};
  // One entity of each kind, so that state left changed by the drawing of a single kind shows up
  // below.
  DrAddLine(sketch, a, b, kWindow);
  DrAddRectangle(sketch, a, b, kWindow);
  DrAddEllipse(sketch, a, b, kWindow);
  DrAddFreehand(sketch, a, b, kWindow);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The matrices, enables and line width are set to values that differ from GL's defaults. Drawing
  // code that merely reset the state to defaults instead of restoring it would fail.
  glFrustum(-1, 1, -1, 1, 1, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1, 2, -3);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glLineWidth(5.0f);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  GLfloat modelview[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  const graphics_test::GL_DEPTHS depths = graphics_test::GL_DEPTHS::Read();

  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(DrDrawScene2D(sketch), 1);
  EXPECT_EQ(graphics_test::GL_DEPTHS::Read(), depths);
  GLfloat after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(modelview, modelview + 16));
  glGetFloatv(GL_PROJECTION_MATRIX, after);
  EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(projection, projection + 16));
  // GL reports the polygon mode as two values, front and back, so the query needs room for both.
  GLint matrixMode = 0, polygonMode[2] = {0, 0};
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  EXPECT_EQ(matrixMode, GL_MODELVIEW);
  EXPECT_EQ(polygonMode[0], GL_FILL);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 5.0f);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // The line from (20, 30) is drawn at the matching viewport pixel, in white.
  const auto pixel = m_gl->Pixel(10, kViewHeight - 1 - 10);
  EXPECT_EQ(pixel[0], 255);
}
