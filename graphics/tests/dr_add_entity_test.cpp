// DrAddEntity: sketch entities rebuilt by type name, what is refused, and a recorded line drawn offscreen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/str.h"
#include "graphics/api/dr.h"
#include "graphics/sketch/dr_entity2d.h"
#include "graphics/sketch/dr_scene2d.h"
#include "platform/testing/offscreen_gl.h"

namespace {

const float kWindow[2] = {400.0f, 300.0f};
// Five points, x, y each.
const float kPoints[10] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

// Ties a scene to a test's scope, so it is deleted even when a failed assertion leaves the test
// early.
struct SKETCH {
  DR_SCENE2D* scene = DrCreateScene2D();
  ~SKETCH() { DrDeleteScene2D(scene); }
};

// Asks for the point count first and sizes the buffer from it. The capacity passed to GetPoints
// counts floats, two for each point, not points.
std::vector<float> Points(const DR_ENTITY2D* entity) {
  int count = 0;
  entity->GetPointCount(&count);
  std::vector<float> points(2 * std::size_t(count));
  entity->GetPoints(int(points.size()), points.data());
  return points;
}

}  // namespace

TEST(DrAddEntity, KindsByTypeName) {
  SKETCH sketch;
  DrSetSceneColor(sketch.scene, 0.1f, 0.2f, 0.3f);
  const float red[3] = {1.0f, 0.0f, 0.0f};
  struct CASE {
    const char* type;
    int n;
    const float* color;
    // A line, rectangle or ellipse keeps two points however many are offered: the rectangle given
    // 5 holds the first 2. A freehand stroke keeps all of them and is content with one.
    int points;  // held by the entity; 0: refused
  };
  // The refused names show that matching is exact: lower case fails, and so does a longer name
  // that merely begins with a valid one.
  const CASE cases[] = {
      {"DRA_LINE", 2, nullptr, 2},     {"DRA_RECTANGLE", 5, red, 2}, {"DRA_ELLIPSE", 2, red, 2},
      {"DRA_FREEHAND", 5, nullptr, 5}, {"DRA_FREEHAND", 1, red, 1},  {"dra_line", 2, nullptr, 0},
      {"DRA_LINES", 2, nullptr, 0},    {"", 2, nullptr, 0},          {"DRA_LINE", 1, nullptr, 0},
      {"DRA_ELLIPSE", 1, red, 0},      {"DRA_RECTANGLE", 0, red, 0}, {"DRA_FREEHAND", 0, red, 0},
      {"DRA_FREEHAND", -3, red, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.n));
    // The scene is shared by all cases and keeps growing, so the count before the call is also the
    // index at which a new entity must appear.
    const int before = sketch.scene->GetCount();
    DR_ENTITY2D* entity = DrAddEntity(sketch.scene, c.type, c.n, kPoints, kWindow, c.color, 3.5f);
    if (c.points == 0) {
      EXPECT_EQ(entity, nullptr);
      EXPECT_EQ(sketch.scene->GetCount(), before);
      continue;
    }
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(sketch.scene->GetEntity(before), entity);  // appended last
    EXPECT_STREQ(entity->GetTypeName().GetText(), c.type);
    EXPECT_EQ(Points(entity), std::vector<float>(kPoints, kPoints + 2 * c.points));
    // A null colour means the scene's current colour, which was set at the top of the test to
    // values unlike the red used elsewhere.
    const float* expected = c.color ? c.color : sketch.scene->GetColor();
    EXPECT_EQ(std::vector<float>(entity->GetColor(), entity->GetColor() + 3),
              std::vector<float>(expected, expected + 3));
    EXPECT_EQ(entity->GetWidth(), 3.5f);
    EXPECT_EQ(entity->GetWindowSize()[0], 400.0f);
    EXPECT_EQ(entity->GetWindowSize()[1], 300.0f);
  }
}

TEST(DrAddEntity, RefusesMissingInputsAndUnregisteredScenes) {
  SKETCH sketch;
  // Points and window are both required. A null colour is accepted in the test above, so it is not
  // what causes these refusals.
  EXPECT_EQ(DrAddEntity(sketch.scene, "DRA_LINE", 2, nullptr, kWindow, nullptr, 1.0f), nullptr);
  EXPECT_EQ(DrAddEntity(sketch.scene, "DRA_LINE", 2, kPoints, nullptr, nullptr, 1.0f), nullptr);
  EXPECT_EQ(DrAddEntity(nullptr, "DRA_LINE", 2, kPoints, kWindow, nullptr, 1.0f), nullptr);
  EXPECT_EQ(sketch.scene->GetCount(), 0);
  DR_SCENE2D* gone = DrCreateScene2D();
  DrDeleteScene2D(gone);
  EXPECT_EQ(DrAddEntity(gone, "DRA_LINE", 2, kPoints, kWindow, nullptr, 1.0f), nullptr);  // only compared
}

TEST(DrAddEntity, RecordedLineIsDrawnInItsColour) {
  constexpr int kSize = 64;
  const std::unique_ptr<OffscreenGlContext> gl = OffscreenGlContext::Create(kSize, kSize);
  // A machine without offscreen OpenGL skips this test; the tests above need no context.
  if (!gl || !gl->MakeCurrent()) GTEST_SKIP() << "no offscreen OpenGL context";
  glViewport(0, 0, kSize, kSize);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SKETCH sketch;
  // A horizontal line across the middle of a window of the view's size.
  const float points[4] = {8.0f, 32.5f, 56.0f, 32.5f};
  // With the window as large as the view, one window pixel is one view pixel. Window y runs
  // downwards, so 32.5 lands at 64 - 32.5 = 31.5 from the bottom, inside row 31.
  const float window[2] = {float(kSize), float(kSize)};
  const float green[3] = {0.0f, 1.0f, 0.0f};
  ASSERT_NE(DrAddEntity(sketch.scene, "DRA_LINE", 2, points, window, green, 1.0f), nullptr);
  ASSERT_EQ(DrDrawScene2D(sketch.scene), 1);
  const std::vector<std::uint8_t> rgba = gl->ReadPixels();  // bottom row first
  int lit = 0;
  for (int x = 0; x < kSize; ++x) {
    for (int y = 0; y < kSize; ++y) {
      const std::uint8_t* pixel = &rgba[4 * std::size_t(y * kSize + x)];
      // Anything below half green counts as background, so the checks that follow apply to the
      // line's own pixels.
      if (pixel[1] < 128) continue;
      ++lit;
      EXPECT_EQ(pixel[0], 0);
      EXPECT_NEAR(y, 31, 1) << "x " << x;
      EXPECT_GE(x, 7);
      EXPECT_LE(x, 56);
    }
  }
  // The line runs from 8 to 56, which is 48 pixels. Two either way leave room for how a renderer
  // treats the end pixels.
  EXPECT_GE(lit, 46);
  EXPECT_LE(lit, 50);
}
