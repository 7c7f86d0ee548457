// GrTraj speed traces in pixels, the first frame of every drawable at once, and the add functions' refusals.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/api/grtraj.h"
#include "graphics/gr_frame_angle.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_marked_trace.h"
#include "graphics/gr_frame_plane.h"
#include "graphics/gr_frame_ribbon.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_trace.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_scene_traj.h"
#include "platform/testing/offscreen_gl.h"
#include "graphics/tests/traj_lists.h"

namespace {

using graphics_test::POINTS;
using graphics_test::VALUES;

// A pixel covers 2 / 64 = 0.03125 world units, so the centre of row r lies at (r + 0.5) / 32 - 1;
// row 32 gives 0.015625. The heights below are tied to this size: another size can put them on a
// row boundary, where the line could land in either row.
constexpr int kSize = 64;
// World heights through the middle of a pixel row (rows 16, 32 and 48).
constexpr float kLow = -0.484375f, kMiddle = 0.015625f, kHigh = 0.515625f;

// n points from (-0.9, y) to (0.9, y), evenly spaced.
void FillLine(POINTS& points, int n, float y) {
  // Needs n of at least 2, since n - 1 divides. Eleven points lie 0.18 apart, with point 5 at x =
  // 0.
  for (int i = 0; i < n; ++i) points.Add(FVECTOR3(-0.9f + 1.8f * float(i) / float(n - 1), y, 0.0f));
}

// These tests read pixels back instead of feedback primitives: Draw renders the container into a
// square buffer and At samples it by world position. The container is created per test, so names
// and counts start afresh.
class GrTrajSpeed : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kSize, kSize);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    m_container = GrTrajCreateScene();
    ASSERT_NE(m_container, nullptr);
  }
  void TearDown() override { GrTrajDeleteScene(m_container); }

  // The container drawn at the frame over black, the world's [-1, 1]
  // square filling the buffer.
  void Draw(int frame) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 0);
    // Tests draw more than once into the same buffer; pixels left from an earlier frame would
    // otherwise pass for lit ones.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GrTrajDrawScene(m_container, frame);
  }

  // The pixel over world point (x, y).
  std::array<std::uint8_t, 4> At(float x, float y) const {
    // The cast cuts down to the pixel holding the point: x = -0.85 gives 4.8, column 4.
    // Coordinates must stay below 1, because 1 itself maps to 64, one past the last pixel.
    return m_gl->Pixel(int((x + 1.0f) * 0.5f * kSize), int((y + 1.0f) * 0.5f * kSize));
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  GR_SCENE_TRAJ* m_container = nullptr;
};

// Alpha is left out; the background is black, so a colour channel above zero means something was
// drawn there.
bool IsLit(const std::array<std::uint8_t, 4>& p) { return p[0] > 0 || p[1] > 0 || p[2] > 0; }

}  // namespace

TEST_F(GrTrajSpeed, SpeedTraceRunsFromTheSlowestColourToTheFastest) {
  // Eleven points; the speed rises to its maximum at the last piece's start.
  POINTS points;
  FillLine(points, 11, kMiddle);
  VALUES speeds;
  // Eleven values serve ten pieces, and the last value starts none. The maximum 12 is therefore
  // given twice, so that the tenth piece begins at it and shows the full red.
  for (float s : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}) speeds.Add(s);
  ASSERT_NE(GrTrajAddSpeedTrace(m_container, points.List(), speeds.List(), "RKnee"), nullptr);
  EXPECT_EQ(GrTrajHasEntity(m_container, "RKnee"), 1);
  EXPECT_EQ(GrTrajHasEntity(m_container, "LKnee"), 0);

  // Frame 10 is the last index, which brings in all ten pieces.
  Draw(10);
  // The samples fall inside the first piece, -0.9 to -0.72, and the last, 0.72 to 0.9.
  const auto slowest = At(-0.85f, kMiddle), fastest = At(0.85f, kMiddle);
  const std::array<std::uint8_t, 4> blue{0, 51, 255, 255}, red{255, 51, 0, 255};
  // The constant green of 0.2 becomes 51 of 255; the tolerance of 1 allows for rounding to bytes.
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(slowest[k], blue[k], 1) << k;
    EXPECT_NEAR(fastest[k], red[k], 1) << k;
  }
  // Red grows and blue fades piece by piece along the path.
  int lastRed = -1;
  // Starts at the middle of the first piece and steps by one piece width, so each sample meets a
  // different piece. Starting lastRed at -1 lets the first piece have no red at all.
  for (int i = 0; i < 10; ++i) {
    const auto p = At(-0.81f + 0.18f * float(i), kMiddle);
    SCOPED_TRACE(i);
    EXPECT_GT(int(p[0]), lastRed);
    // Catches a sample that missed the line, where both channels would be zero.
    EXPECT_EQ(int(p[0]) + int(p[2]) > 200, true);
    lastRed = p[0];
  }
  EXPECT_FALSE(IsLit(At(0.0f, 0.5f)));
}

// One list is a value short and the other a value long, so both directions of mismatch are
// covered. The value trace is more lenient: it accepts a shorter list and draws only the pieces
// that have a value.
TEST_F(GrTrajSpeed, SpeedTraceRefusesListsOfDifferentLengths) {
  POINTS points;
  FillLine(points, 5, 0.0f);
  VALUES four, six;
  for (int i = 0; i < 4; ++i) four.Add(float(i));
  for (int i = 0; i < 6; ++i) six.Add(float(i));
  EXPECT_EQ(GrTrajAddSpeedTrace(m_container, points.List(), four.List(), "short"), nullptr);
  EXPECT_EQ(GrTrajAddSpeedTrace(m_container, points.List(), six.List(), "long"), nullptr);
  EXPECT_EQ(GrTrajAddSpeedTrace(m_container, nullptr, six.List(), "none"), nullptr);
  EXPECT_EQ(GrTrajAddSpeedTrace(m_container, points.List(), nullptr, "none"), nullptr);
  EXPECT_EQ(GrTrajAddSpeedTrace(nullptr, points.List(), four.List(), "none"), nullptr);
  EXPECT_EQ(m_container->GetCount(), 0);
}

TEST_F(GrTrajSpeed, FirstFrameOfEveryDrawableMovesAtOnce) {
  POINTS upper, lower;
  FillLine(upper, 11, kHigh);
  FillLine(lower, 11, kLow);
  VALUES speeds;
  for (int i = 0; i < 11; ++i) speeds.Add(float(i));
  ASSERT_NE(GrTrajAddTrace(m_container, upper.List(), "upper"), nullptr);
  ASSERT_NE(GrTrajAddSpeedTrace(m_container, lower.List(), speeds.List(), "lower"), nullptr);

  // Point 5 lies at x = 0, so the left half of both lines must vanish and the right half stay.
  EXPECT_EQ(GrTrajSetFirstFrameAll(m_container, 5), 1);
  Draw(10);
  for (float y : {kHigh, kLow}) {
    SCOPED_TRACE(y);
    EXPECT_FALSE(IsLit(At(-0.5f, y)));  // before point 5
    EXPECT_TRUE(IsLit(At(0.5f, y)));
  }
  // Going back to 0 brings the left half back, so the earlier call only moved the start and
  // dropped no points.
  EXPECT_EQ(GrTrajSetFirstFrameAll(m_container, 0), 1);
  Draw(10);
  EXPECT_TRUE(IsLit(At(-0.5f, kHigh)));
  EXPECT_TRUE(IsLit(At(-0.5f, kLow)));
  // The return value is 1 for a null container too, so it does not tell whether anything was
  // changed.
  EXPECT_EQ(GrTrajSetFirstFrameAll(nullptr, 3), 1);
}

TEST_F(GrTrajSpeed, AddRefusedForANameInUseDeletesTheDrawable) {
  // All lists have three entries, which rules out a refusal for unequal lengths and leaves the
  // name as the only cause.
  POINTS a, b, c;
  FillLine(a, 3, 0.0f);
  FillLine(b, 3, 0.2f);
  FillLine(c, 3, 0.4f);
  VALUES v;
  for (int i = 0; i < 3; ++i) v.Add(float(i));
  const float up[3] = {0, 1, 0};
  // Wrapping each add function in one signature lets a single loop test them all. Every kind uses
  // its own label as its name, so the first add succeeds although earlier drawables are still in
  // the container.
  const struct {
    const char* kind;
    std::function<GR_FRAME_ENTITY*(const char*)> add;
  } kinds[] = {
      {"trace", [&](const char* n) { return GrTrajAddTrace(m_container, a.List(), n); }},
      {"marked trace", [&](const char* n) { return GrTrajAddMarkedTrace(m_container, a.List(), n); }},
      {"ribbon", [&](const char* n) { return GrTrajAddRibbon(m_container, a.List(), b.List(), n); }},
      {"segment", [&](const char* n) { return GrTrajAddSegment(m_container, a.List(), b.List(), n); }},
      {"angle", [&](const char* n) { return GrTrajAddAngle(m_container, a.List(), b.List(), c.List(), n); }},
      {"plane", [&](const char* n) { return GrTrajAddPlane(m_container, a.List(), b.List(), up, n); }},
      {"value trace", [&](const char* n) { return GrTrajAddValueTrace(m_container, a.List(), v.List(), n); }},
      {"speed trace", [&](const char* n) { return GrTrajAddSpeedTrace(m_container, a.List(), v.List(), n); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    GR_FRAME_ENTITY* first = k.add(k.kind);
    ASSERT_NE(first, nullptr);
    // Taken after the first add, because the container keeps growing from one kind to the next.
    const int count = m_container->GetCount();
    // The leak checker of the sanitizer build sees a refused drawable that
    // is handed back instead of deleted.
    EXPECT_EQ(k.add(k.kind), nullptr);
    EXPECT_EQ(m_container->GetCount(), count);
    // The name must still lead to the first drawable; the refused one may neither replace nor
    // remove it.
    EXPECT_EQ(GrTrajFindEntity(m_container, k.kind), first);
  }
}
