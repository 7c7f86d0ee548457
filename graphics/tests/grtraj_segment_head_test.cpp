// GrTraj segments with and without their arrow head: what each sends to OpenGL at a frame (through feedback mode).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/api/grtraj.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_scene_traj.h"
#include "graphics/tests/feedback_capture.h"
#include "platform/testing/offscreen_gl.h"
#include "graphics/tests/traj_lists.h"

using feedback::PRIMITIVE;

namespace {

using graphics_test::POINTS;

// Buffer size, projection and the mapping back to world space all come from this one object, so
// they cannot drift apart.
const feedback::ORTHO_WORLD kWorld{400, 10.0f};
constexpr float kWorldTolerance = 2e-3f;  // window coordinates come back as floats

// Each test adds segments over the two lists, draws a frame in feedback mode and maps the returned
// window coordinates back to world space for comparison. List index and frame number are the same
// thing here, so two entries give frames 0 and 1.
class GrTrajSegmentHead : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kWorld.size, kWorld.size);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    kWorld.Load();
    m_container = GrTrajCreateScene();
    ASSERT_NE(m_container, nullptr);
    // Frame 0: from (1, -1, 0.5) along (2, 1, -1); frame 1: along +z.
    m_a.Add({1, -1, 0.5f});
    m_b.Add({3, 0, -0.5f});
    m_a.Add({0, 0, -1});
    m_b.Add({0, 0, 2});
  }
  // Runs before the members are destroyed, so the container goes while the context and the point
  // lists still exist. It also runs after a failed SetUp, with a null container, which the delete
  // function accepts.
  void TearDown() override { GrTrajDeleteScene(m_container); }

  std::vector<PRIMITIVE> Draw(int frame) {
    return feedback::Capture([&] { GrTrajDrawScene(m_container, frame); });
  }
  static FVECTOR3 World(const feedback::VERTEX& v) {
    float p[3];
    kWorld.ToWorld(v, p);
    return FVECTOR3(p[0], p[1], p[2]);
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  GR_SCENE_TRAJ* m_container = nullptr;
  POINTS m_a, m_b;
};

}  // namespace

// The body-point lines of the soccer view are segments without a head: the
// same lengthened line, and nothing else.
TEST_F(GrTrajSegmentHead, HeadIsDrawnUnlessTheSegmentIsAddedWithoutOne) {
  // Differs from the default green in both channels checked below, so the line must have taken the
  // colour set here.
  const float red[4] = {1, 0, 0, 1};
  const struct {
    const char* name;
    int entryPoint;  // 0: the four-argument form; 1: the flag given
    bool noHead;
  } cases[] = {{"plain", 0, false}, {"with head", 1, false}, {"no head", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two overloads differ in the flag before the name; the plain case must behave like the
    // flag given as false.
    GR_FRAME_SEGMENT* segment = c.entryPoint == 0 ? GrTrajAddSegment(m_container, m_a.List(), m_b.List(), c.name)
                                                  : GrTrajAddSegment(m_container, m_a.List(), m_b.List(), c.noHead,
                                                                     c.name);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->Kind(), kGrFrameSegment);
    EXPECT_EQ(GrTrajFindEntity(m_container, c.name), segment);
    GrTrajSetColor(m_container, segment, red);
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(frame);
      const std::vector<PRIMITIVE> drawn = Draw(frame);
      ASSERT_TRUE(feedback::AllFinite(drawn));
      const std::vector<PRIMITIVE> lines = feedback::OfKind(drawn, GL_LINE_TOKEN);
      ASSERT_EQ(lines.size(), 1u);
      const FVECTOR3 a = *(*m_a.List())[frame], b = *(*m_b.List())[frame];
      const FVECTOR3 d = b - a;
      for (int i = 0; i < 2; ++i) {
        // The line is lengthened by a fifth of d at both ends. Frame 0 has d = (2, 1, -1), so it
        // runs from (0.6, -1.2, 0.7) to (3.4, 0.2, -0.7).
        const FVECTOR3 expected = i == 0 ? a - d * 0.2f : b + d * 0.2f;
        const FVECTOR3 got = World(lines[0].vertices[std::size_t(i)]);
        EXPECT_NEAR(got.x, expected.x, kWorldTolerance);
        EXPECT_NEAR(got.y, expected.y, kWorldTolerance);
        EXPECT_NEAR(got.z, expected.z, kWorldTolerance);
        EXPECT_FLOAT_EQ(lines[0].vertices[std::size_t(i)].r, 1.0f);
        EXPECT_FLOAT_EQ(lines[0].vertices[std::size_t(i)].g, 0.0f);
      }
      // Polygons come from the head alone, so they are missing exactly when it was declined.
      EXPECT_EQ(feedback::OfKind(drawn, GL_POLYGON_TOKEN).empty(), c.noHead);
      // Lines and polygons must account for everything drawn; a stray point or bitmap would make
      // the totals differ.
      EXPECT_EQ(drawn.size(), lines.size() + feedback::OfKind(drawn, GL_POLYGON_TOKEN).size());
    }
    // Outside the segment's range neither line nor head is drawn.
    EXPECT_TRUE(Draw(2).empty());
    // Without this the next case would find two segments in the container and count two lines.
    GrTrajRemoveEntity(m_container, segment);
  }
}
