// GrTraj overlays: what each kind sends to OpenGL at a frame (through feedback mode), containers and refusals.
#include "graphics/api/grtraj.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/gr_frame_angle.h"
#include "graphics/gr_frame_entity.h"
#include "graphics/gr_frame_marked_trace.h"
#include "graphics/gr_frame_plane.h"
#include "graphics/gr_frame_ribbon.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_trace.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_scene_traj.h"
#include "graphics/tests/feedback_capture.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"
#include "graphics/tests/traj_lists.h"

using feedback::PRIMITIVE;
using feedback::VERTEX;

namespace {

using graphics_test::POINTS;
using graphics_test::VALUES;

constexpr double kPi = 3.14159265358979323846;
// Sets the buffer size and the view, and turns feedback vertices back into world points.
const feedback::ORTHO_WORLD kWorld{400, 10.0f};

// Deletes the container at the end of a test.
struct CONTAINER {
  GR_SCENE_TRAJ* scene = GrTrajCreateScene();
  ~CONTAINER() { GrTrajDeleteScene(scene); }
  GR_SCENE_TRAJ* operator->() const { return scene; }
  // Lets tests hand the holder straight to the GrTraj functions. Pass it by reference if a helper
  // ever needs it: a copy would delete the same container at the end of its own life.
  operator GR_SCENE_TRAJ*() const { return scene; }
};

// Tests add drawables to a fresh container, capture one frame as feedback primitives and compare
// them in world space. The container is made with the fixture, before SetUp creates the context.
// Being declared after the context, it is destroyed first, while the context still exists. Lists
// local to a test body are gone by then.
class GrTrajDraw : public testing::Test {
 protected:
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kWorld.size, kWorld.size);
    ASSERT_TRUE(m_gl && m_gl->MakeCurrent());
    kWorld.Load();
  }

  std::vector<PRIMITIVE> Draw(int frame) {
    return feedback::Capture([&] { GrTrajDrawScene(m_container, frame); });
  }

  static FVECTOR3 World(const VERTEX& v) {
    float p[3];
    kWorld.ToWorld(v, p);
    return FVECTOR3(p[0], p[1], p[2]);
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  CONTAINER m_container;
};

constexpr float kWorldTolerance = 2e-3f;  // window coordinates come back as floats

// Compares coordinate by coordinate, so a point may be off by the tolerance along each axis at
// once.
void ExpectPoint(const FVECTOR3& actual, const FVECTOR3& expected, float tolerance = kWorldTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(GrTrajDraw, SegmentIsLengthenedByAFifthWithAHeadAlongItsDirection) {
  // Directions in the view plane, along the view axis both ways, and oblique.
  const FVECTOR3 ends[] = {{1, 0, 0}, {0, 0, 3}, {0, 0, -2}, {-1.5f, 2, 0.5f}, {0, -2, 0}};
  POINTS a, b;
  // Every frame shares one start point, so ends[frame] is directly the vector d of that frame's
  // segment.
  for (const FVECTOR3& end : ends) {
    a.Add({0.5f, -0.5f, 0.25f});
    b.Add(FVECTOR3(0.5f, -0.5f, 0.25f) + end);
  }
  ASSERT_NE(GrTrajAddSegment(m_container, a.List(), b.List(), "line"), nullptr);
  for (int frame = 0; frame < int(std::size(ends)); ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<PRIMITIVE> drawn = Draw(frame);
    ASSERT_TRUE(feedback::AllFinite(drawn));
    const std::vector<PRIMITIVE> lines = feedback::OfKind(drawn, GL_LINE_TOKEN);
    ASSERT_EQ(lines.size(), 1u);
    const FVECTOR3 start(0.5f, -0.5f, 0.25f), d = ends[frame];
    // The far end of the lengthened line, where the head sits. With d = (1, 0, 0) the line runs
    // from x = 0.3 to x = 1.7, although the points given are 0.5 and 1.5.
    const FVECTOR3 e = start + d * 1.2f;
    ExpectPoint(World(lines[0].vertices[0]), start - d * 0.2f);
    ExpectPoint(World(lines[0].vertices[1]), e);
    EXPECT_FLOAT_EQ(lines[0].vertices[0].g, 1.0f);  // green by default

    // The head: its farthest vertex from e is the apex, L / 15 along D.
    const float length = d.Length();
    FVECTOR3 apex = e;
    float farthest = 0.0f, widest = 0.0f;
    // Feedback returns the head as loose polygons with no mark on the apex. It can be picked by
    // distance because the head is four times as high as its base radius: for a length of 3 the
    // apex is 0.2 from e, the base rim only 0.05.
    for (const PRIMITIVE& p : feedback::OfKind(drawn, GL_POLYGON_TOKEN)) {
      for (const VERTEX& v : p.vertices) {
        const FVECTOR3 q = World(v);
        const float distance = (q - e).Length();
        if (distance > farthest) farthest = distance, apex = q;
        // Takes away the part of q - e along d, which leaves the distance from the axis. The
        // division by the squared length is needed because d is not a unit vector. The largest
        // such distance is the base radius.
        widest = std::max(widest, (q - e - d * ((q - e).Dot(d) / (length * length))).Length());
      }
    }
    ExpectPoint(apex, e + d * (1.0f / 15.0f));
    EXPECT_NEAR(widest, length / 60.0f, kWorldTolerance);  // base radius a quarter of the height
  }
}

TEST_F(GrTrajDraw, SegmentDrawsOnlyInsideItsRangeAndNotAtZeroLength) {
  // Index 2 has equal end points; the other three hold a proper segment, so a blank frame among
  // them can only come from the range.
  POINTS a{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}};
  POINTS b{{1, 0, 0}, {1, 0, 0}, {1, 1, 1}, {1, 0, 0}};
  GR_FRAME_ENTITY* segment = GrTrajAddSegment(m_container, a.List(), b.List(), "");
  // Frame 0 has a drawable segment but now lies before the range. Frames 4 and -1 lie outside the
  // lists; a segment is not held at its last position.
  GrTrajSetFirstFrame(m_container, segment, 1);
  const struct {
    int frame;
    bool drawn;
  } cases[] = {{0, false}, {1, true}, {2, false /* zero length */}, {3, true}, {4, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(!Draw(c.frame).empty(), c.drawn);
  }
  // Frame 3 was drawn in the loop above, so the new last frame alone makes it vanish.
  GrTrajSetLastFrame(m_container, segment, 2);
  EXPECT_TRUE(Draw(3).empty());
}

TEST_F(GrTrajDraw, AngleFanArcLiesAtTheFirstArmsRadiusEndingOnTheSecondArm) {
  const FVECTOR3 o(1.0f, -1.0f, 0.5f);
  // The number of arc pieces rises in steps with the angle: 60 and 90 degrees both get 5, while
  // 135 and 180 get 10. An angle rounded to just above 90 could fall into the next step, hence the
  // exactly square axes below.
  const struct {
    double degrees;
    int arcPoints;
  } cases[] = {{30, 3}, {60, 5}, {90, 5}, {135, 10}, {180, 10}};
  // The arms span a tilted plane: u along e1, v at the angle towards e2.
  // Exactly square in floats, so that 90 degrees stays exactly 90.
  const FVECTOR3 e1(0.6f, 0.0f, 0.8f), e2(0.0f, 1.0f, 0.0f);
  // The arms differ in length, 3 and 1.5, so the checks can tell which one sets the radius of the
  // fan.
  POINTS vertex, p, q;
  for (const auto& c : cases) {
    const double angle = c.degrees * kPi / 180.0;
    vertex.Add(o);
    p.Add(o + e1 * 3.0f);
    q.Add(o + (e1 * float(std::cos(angle)) + e2 * float(std::sin(angle))) * 1.5f);
  }
  ASSERT_NE(GrTrajAddAngle(m_container, vertex.List(), p.List(), q.List(), "angle"), nullptr);

  for (int frame = 0; frame < int(std::size(cases)); ++frame) {
    SCOPED_TRACE(cases[frame].degrees);
    const std::vector<PRIMITIVE> drawn = Draw(frame);
    ASSERT_TRUE(feedback::AllFinite(drawn));
    // The fan comes first, as triangles; then the two arrows (lines first).
    std::vector<PRIMITIVE> fan;
    // The arrow heads are polygons too. Stopping at the first other primitive, the line of the
    // first arrow, keeps them out of the count.
    for (const PRIMITIVE& primitive : drawn) {
      if (primitive.kind != GL_POLYGON_TOKEN) break;
      fan.push_back(primitive);
    }
    // A fan of one centre and n + 1 arc points yields n triangles: at 30 degrees, 5 vertices make
    // 3.
    ASSERT_EQ(int(fan.size()), cases[frame].arcPoints);  // n + 2 fan vertices make n triangles
    for (const PRIMITIVE& triangle : fan) {
      ASSERT_EQ(triangle.vertices.size(), 3u);
      ExpectPoint(World(triangle.vertices[0]), o);
      for (int k = 1; k < 3; ++k) EXPECT_NEAR((World(triangle.vertices[k]) - o).Length(), 3.0f, kWorldTolerance);
    }
    // The arc starts at the tip of the first arm itself.
    ExpectPoint(World(fan.front().vertices[1]), o + e1 * 3.0f);
    const double angle = cases[frame].degrees * kPi / 180.0;
    // The arc ends in the direction of the second arm but at radius 3, beyond that arm's own tip
    // at 1.5.
    ExpectPoint(World(fan.back().vertices[2]), o + (e1 * float(std::cos(angle)) + e2 * float(std::sin(angle))) * 3.0f);

    const std::vector<PRIMITIVE> lines = feedback::OfKind(drawn, GL_LINE_TOKEN);
    ASSERT_EQ(lines.size(), 2u);
    // The arrow line ends exactly at the arm's tip; unlike a segment's line it is not lengthened
    // there.
    ExpectPoint(World(lines[0].vertices[1]), o + e1 * 3.0f);
    EXPECT_FLOAT_EQ(lines[0].vertices[0].b, 0.0f);  // the arrows are yellow
  }
}

TEST_F(GrTrajDraw, DegenerateAnglesDrawFiniteOrNothing) {
  // Parallel arms whose cosine rounds above 1, opposite arms, a zero arm.
  const FVECTOR3 o(0.3f, 0.7f, -0.2f), d(0.1f, 0.2f, 0.3f);
  // One case per frame: frame 0 has both arms along d, frame 1 has them opposed, and in frame 2
  // the first arm's end coincides with the vertex.
  POINTS vertex{o, o, o}, p{o + d * 7.0f, o + d * 7.0f, o}, q{o + d * 3.0f, o - d * 5.0f, o + d};
  ASSERT_NE(GrTrajAddAngle(m_container, vertex.List(), p.List(), q.List(), ""), nullptr);
  const int fans[] = {3, 10, 0};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const std::vector<PRIMITIVE> drawn = Draw(frame);
    // An arc cosine of a value above 1 is not a number and would spread into the fan's vertices,
    // so the parallel case depends on the cosine being limited first.
    EXPECT_TRUE(feedback::AllFinite(drawn));
    if (fans[frame] == 0) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    int triangles = 0;
    for (const PRIMITIVE& primitive : drawn) {
      if (primitive.kind != GL_POLYGON_TOKEN) break;
      ++triangles;
      for (const VERTEX& v : primitive.vertices) {
        const float r = (World(v) - o).Length();
        // Each fan vertex is either the centre or lies at the first arm's length, 7 times the
        // length of d, about 2.62. This holds even for parallel arms, where the fan collapses onto
        // a line.
        EXPECT_TRUE(r < kWorldTolerance || std::fabs(r - (d * 7.0f).Length()) < kWorldTolerance) << r;
      }
    }
    EXPECT_EQ(triangles, fans[frame]);
  }
  // The frame is clamped to the last index; the first index is not consulted.
  GrTrajSetFirstFrame(m_container, m_container->GetEntity(0), 5);
  EXPECT_TRUE(Draw(7).empty());  // clamped to index 2, the zero arm
  EXPECT_FALSE(Draw(1).empty());
}

TEST_F(GrTrajDraw, ValueTraceShadesEachPieceFromBlueToRed) {
  POINTS points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  // The minimum 10 and maximum 14 set the scale, and each piece takes the value at its start. The
  // last value thus colours no piece but still stretches the range.
  VALUES rising{10, 11, 12, 13, 14};
  VALUES flat{5, 5, 5, 5, 5};
  VALUES shorter{1, 2, 3};
  GR_FRAME_ENTITY* trace = GrTrajAddValueTrace(m_container, points.List(), rising.List(), "speed");
  GR_FRAME_ENTITY* equal = GrTrajAddValueTrace(m_container, points.List(), flat.List(), "still");
  GR_FRAME_ENTITY* cut = GrTrajAddValueTrace(m_container, points.List(), shorter.List(), "short");
  ASSERT_TRUE(trace && equal && cut);

  // The three traces share the same points, so only one may be visible while lines are counted.
  GrTrajHide(m_container, equal);
  GrTrajHide(m_container, cut);
  std::vector<PRIMITIVE> lines = feedback::OfKind(Draw(4), GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Piece 3 starts at value 13: (3 / 4)^2 = 0.5625 is its red, and 0.4375 its blue.
    const float t = float(i * i) / 16.0f;  // ((v - min) / (max - min))^2
    // Both ends of a piece carry the same colour; it does not blend towards the next value.
    for (const VERTEX& v : lines[i].vertices) {
      EXPECT_NEAR(v.r, t, 1e-6);
      EXPECT_NEAR(v.g, 0.2f, 1e-6);
      EXPECT_NEAR(v.b, 1.0f - t, 1e-6);
    }
    EXPECT_NEAR(World(lines[i].vertices[0]).x, float(i), kWorldTolerance);
    EXPECT_NEAR(World(lines[i].vertices[1]).x, float(i + 1), kWorldTolerance);
  }
  // Frame 2 reaches point 2, which completes two pieces.
  EXPECT_EQ(feedback::OfKind(Draw(2), GL_LINE_TOKEN).size(), 2u);

  // All values equal: every piece blue, nothing divided by zero.
  GrTrajHide(m_container, trace);
  GrTrajShow(m_container, equal);
  lines = feedback::OfKind(Draw(4), GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 4u);
  for (const PRIMITIVE& line : lines) EXPECT_EQ(line.vertices[0].b, 1.0f);

  // Three values for five points: the pieces that have a value, no further.
  GrTrajHide(m_container, equal);
  GrTrajShow(m_container, cut);
  // The pieces starting at points 0, 1 and 2 have a value; the fourth has none and is left out.
  EXPECT_EQ(feedback::OfKind(Draw(4), GL_LINE_TOKEN).size(), 3u);
}

TEST_F(GrTrajDraw, TracesRibbonsAndMarkedTracesDrawUpToTheFrame) {
  POINTS path;
  // A hundred points give at most 99 pieces, the count expected once the frame passes the end.
  for (int i = 0; i < 100; ++i) path.Add(FVECTOR3(0.05f * i - 2.5f, 0.0f, 0.0f));
  GR_FRAME_ENTITY* trace = GrTrajAddTrace(m_container, path.List(), "trace");
  // The frame is held at the last index, so 150 draws all 99 pieces. A first frame beyond the
  // current one leaves nothing, and a negative first frame acts as 0: from -5 to 40 there are
  // still 40 pieces.
  const struct {
    int frame;
    int first;
    bool hidden;
    std::size_t lines;
  } cases[] = {{40, 0, false, 40}, {150, 0, false, 99}, {40, 0, true, 0},   {0, 0, false, 0},
               {-3, 0, false, 0},  {40, 50, false, 0},  {40, -5, false, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.first << " " << c.hidden);
    GrTrajSetFirstFrame(m_container, trace, c.first);
    (c.hidden ? GrTrajHide : GrTrajShow)(m_container, trace);
    EXPECT_EQ(feedback::OfKind(Draw(c.frame), GL_LINE_TOKEN).size(), c.lines);
  }
  // The ribbon checks below look at every primitive drawn, so the trace has to leave the container
  // first.
  GrTrajRemoveEntity(m_container, trace);

  POINTS a{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, b{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
  GrTrajAddRibbon(m_container, a.List(), b.List(), "ribbon");
  // A ribbon needs two neighbouring pairs of points to span an area; frame 0 offers just one.
  EXPECT_TRUE(Draw(0).empty());
  std::vector<FVECTOR3> corners;
  for (const PRIMITIVE& p : Draw(1)) {
    ASSERT_EQ(p.kind, GLenum(GL_POLYGON_TOKEN));
    for (const VERTEX& v : p.vertices) corners.push_back(World(v));
  }
  // With no corners the loop below would pass without having checked a thing.
  ASSERT_FALSE(corners.empty());
  // At frame 1 the ribbon may cover only x from 0 to 1; a corner at x = 2 would belong to the
  // following frame.
  for (const FVECTOR3& c : corners) {
    EXPECT_TRUE(c.x > -kWorldTolerance && c.x < 1 + kWorldTolerance && c.y > -kWorldTolerance &&
                c.y < 1 + kWorldTolerance);
  }
  GrTrajRemoveEntity(m_container, GrTrajFindEntity(m_container, "ribbon"));

  GrTrajAddMarkedTrace(m_container, a.List(), "marked");
  // At the first point there is no piece to draw yet, only the red marker at the current position.
  const std::vector<PRIMITIVE> atStart = Draw(0);
  ASSERT_EQ(atStart.size(), 1u);  // the empty strip sends nothing
  ASSERT_EQ(atStart[0].kind, GLenum(GL_POINT_TOKEN));
  EXPECT_EQ(atStart[0].vertices[0].r, 1.0f);
  EXPECT_EQ(atStart[0].vertices[0].g, 0.0f);
  // Frame 9 is held at index 2: two line pieces come first, then the marker, which is why it is
  // looked up at index 2 of the result.
  const std::vector<PRIMITIVE> later = Draw(9);
  ASSERT_EQ(later.size(), 3u);
  ExpectPoint(World(later[2].vertices[0]), FVECTOR3(2, 0, 0));
  EXPECT_TRUE(Draw(-1).empty());
}

TEST_F(GrTrajDraw, PlaneCoversTheSweptParallelogramEnlargedByTheExtent) {
  // s = (0, -1, 0) x width 2; D = (1, 1, 0) whose part square to s is (1, 0, 0),
  // taken at |D| = sqrt 2.
  POINTS a{{0, 0, 0}, {0, 0, 0}}, b{{1, 1, 0}, {0, 3, 0}};
  const float direction[3] = {0.0f, -1.0f, 0.0f};
  GR_FRAME_ENTITY* plane = GrTrajAddPlane(m_container, a.List(), b.List(), direction, "plane");
  GrTrajSetWidth(m_container, plane, 2.0f);
  GrTrajSetExtent(m_container, plane, 0.25f);
  // In numbers, x runs from -0.354 to 1.768: the span of 1.414 grows by a quarter of itself at
  // either end. Along the direction the sweep from 0 to -2 grows by 0.5 at either end, giving 0.5
  // to -2.5.
  const float c = std::sqrt(2.0f);
  const FVECTOR3 expected[4] = {
      {-0.25f * c, 0.5f, 0}, {1.25f * c, 0.5f, 0}, {1.25f * c, -2.5f, 0}, {-0.25f * c, -2.5f, 0}};
  std::vector<FVECTOR3> corners;
  for (const PRIMITIVE& p : Draw(0)) {
    for (const VERTEX& v : p.vertices) corners.push_back(World(v));
  }
  // Searches all vertices for each corner, so neither the drawing order nor the way the plane is
  // split into polygons matters.
  for (const FVECTOR3& e : expected) {
    bool found = false;
    for (const FVECTOR3& q : corners) found = found || (q - e).Length() < kWorldTolerance;
    EXPECT_TRUE(found) << e.x << " " << e.y;
  }
  EXPECT_TRUE(Draw(1).empty());  // D along the direction: no plane
  EXPECT_TRUE(Draw(2).empty());  // beyond the last index
}

TEST_F(GrTrajDraw, ContainerRestoresTheStateItChanges) {
  POINTS a{{0, 0, 0}, {1, 0, 0}}, b{{0, 1, 0}, {1, 2, 0}}, c{{1, 0, 0}, {2, 0, 0}};
  VALUES v{1, 2};
  // Drawables of six kinds, each with something to draw at frame 1, so the state handling of each
  // one takes part.
  GrTrajAddSegment(m_container, a.List(), b.List(), "s");
  GrTrajAddRibbon(m_container, a.List(), b.List(), "r");
  GrTrajAddAngle(m_container, a.List(), b.List(), c.List(), "a");
  GrTrajAddMarkedTrace(m_container, a.List(), "m");
  GrTrajAddValueTrace(m_container, a.List(), v.List(), "v");
  const float up[3] = {0, 0, 1};
  GrTrajAddPlane(m_container, a.List(), b.List(), up, "p");

  // Lighting, depth test, line width and point size are all moved off OpenGL's defaults. Code that
  // merely reset them to the defaults, instead of restoring what it found, would fail the checks
  // below.
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glLineWidth(3.0f);
  glPointSize(4.0f);
  const graphics_test::GL_DEPTHS before = graphics_test::GL_DEPTHS::Read();
  // Called directly and not through the capture helper, so that only the container's own effect on
  // the state is measured.
  GrTrajDrawScene(m_container, 1);
  EXPECT_EQ(graphics_test::GL_DEPTHS::Read(), before);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLfloat width = 0, size = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  glGetFloatv(GL_POINT_SIZE, &size);
  EXPECT_EQ(width, 3.0f);
  EXPECT_EQ(size, 4.0f);
  // Catches errors raised by any earlier call too, such as a stack pushed too far or popped when
  // empty.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(GrTraj, ContainersNameCountAndFindTheirDrawables) {
  CONTAINER first;
  CONTAINER second;
  int number = 0;
  // The number depends on how many containers the process has made before, so it is read from the
  // first one and only the step to the second is checked. The order of the two declarations
  // matters for this.
  ASSERT_EQ(std::sscanf(first->GetName().GetText(), "GR_SCENE_TRAJ_%d", &number), 1);
  EXPECT_STREQ(second->GetName().GetText(), ("GR_SCENE_TRAJ_" + std::to_string(number + 1)).c_str());

  POINTS points{{0, 0, 0}, {1, 1, 1}};
  const int counter = g_grFrameEntityCounter;
  GR_FRAME_ENTITY* named1 = GrTrajAddTrace(first, points.List(), "one");
  GR_FRAME_ENTITY* named2 = GrTrajAddTrace(first, points.List(), "two");
  GR_FRAME_ENTITY* unnamed = GrTrajAddTrace(first, points.List(), "");
  EXPECT_STREQ(named1->GetName().GetText(), "one");
  EXPECT_STREQ(named2->GetName().GetText(), "two");
  // Named drawables use up numbers as well: the third one added gets the starting count plus 2,
  // although it is the first to show its number.
  EXPECT_STREQ(unnamed->GetName().GetText(), ("GR_FRAME_ENTITY_" + std::to_string(counter + 2)).c_str());
  EXPECT_EQ(first->GetCount(), 3);

  // A name in use: the library deletes the refused drawable.
  EXPECT_EQ(GrTrajAddTrace(first, points.List(), "one"), nullptr);
  EXPECT_EQ(first->GetCount(), 3);
  EXPECT_EQ(GrTrajFindEntity(first, "one"), named1);

  // A name that is not held gives 0, which is also the index of the first drawable. Only
  // GrTrajFindEntity, with its null result, tells the two apart.
  EXPECT_EQ(GrTrajFindEntityIndex(first, "two"), 1);
  EXPECT_EQ(GrTrajFindEntityIndex(first, "three"), 0);
  EXPECT_EQ(GrTrajFindEntityIndex(second, "two"), 0);

  VALUES values{1, 2};
  GR_FRAME_ENTITY* speed = GrTrajAddValueTrace(first, points.List(), values.List(), "speed");
  GrTrajAddValueTrace(second, points.List(), values.List(), "elsewhere");
  PTR_ARRAY<const STRING> names(0, 10);
  GrTrajGetValueTraceNames(first, &names);
  // Plain traces are left out, and so are value traces of other containers.
  ASSERT_EQ(names.GetSize(), 1);
  // The addresses are compared: the list refers to the drawable's own name and holds no copy, so
  // its entries are good only as long as the drawable lives.
  EXPECT_EQ(names[0], &speed->GetName());

  // Removing: only what the container holds; the rest is left alone.
  GR_FRAME_ENTITY* foreign = second->GetEntity(0);
  // The result is 1 although the drawable belongs to the other container and stays there; the
  // counts show what was really removed.
  EXPECT_EQ(GrTrajRemoveEntity(first, foreign), 1);
  EXPECT_EQ(second->GetCount(), 1);
  EXPECT_EQ(GrTrajRemoveEntity(first, named2), 1);
  EXPECT_EQ(GrTrajFindEntity(first, "two"), nullptr);
  // Three traces and the value trace made four; only "two" has gone.
  EXPECT_EQ(first->GetCount(), 3);
}

TEST(GrTraj, PointListsOfDifferentLengthsAreRefused) {
  CONTAINER container;
  POINTS three{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, four{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const float direction[3] = {0, 1, 0};
  EXPECT_EQ(GrTrajAddRibbon(container, three.List(), four.List(), "r"), nullptr);
  EXPECT_EQ(GrTrajAddSegment(container, four.List(), three.List(), "s"), nullptr);
  EXPECT_EQ(GrTrajAddPlane(container, three.List(), four.List(), direction, "p"), nullptr);
  // The odd list is tried in last place here and in first place on the next line, so comparing
  // just one pair of lists would not be enough.
  EXPECT_EQ(GrTrajAddAngle(container, three.List(), three.List(), four.List(), "a"), nullptr);
  EXPECT_EQ(GrTrajAddAngle(container, four.List(), three.List(), three.List(), "b"), nullptr);
  EXPECT_EQ(container->GetCount(), 0);

  PTR_ARRAY<FVECTOR3> holed(0, 10);
  FVECTOR3 p(1, 2, 3);
  holed.Add(&p);
  // A list may have the right length and still hold a null entry; such a list is refused when the
  // trace is added, before a draw could reach the missing point.
  holed.Add(nullptr);
  EXPECT_EQ(GrTrajAddTrace(container, &holed, "holed"), nullptr);
  EXPECT_EQ(GrTrajAddTrace(nullptr, three.List(), "nowhere"), nullptr);
  EXPECT_EQ(container->GetCount(), 0);
}

TEST_F(GrTrajDraw, EmptyListsDrawNothing) {
  POINTS none;
  VALUES noValues{};
  const float direction[3] = {0, 1, 0};
  GrTrajAddTrace(m_container, none.List(), "t");
  GrTrajAddMarkedTrace(m_container, none.List(), "m");
  GrTrajAddRibbon(m_container, none.List(), none.List(), "r");
  GrTrajAddSegment(m_container, none.List(), none.List(), "s");
  GrTrajAddAngle(m_container, none.List(), none.List(), none.List(), "a");
  GrTrajAddPlane(m_container, none.List(), none.List(), direction, "p");
  GrTrajAddValueTrace(m_container, none.List(), noValues.List(), "v");
  // Empty lists of equal length are not a refusal: all seven drawables are taken in and must cope
  // when drawn.
  ASSERT_EQ(m_container->GetCount(), 7);
  // Covers a frame before, at and after index 0. With no entries the last index is -1, so holding
  // the frame at the last index does not lead to a valid point either.
  for (int frame : {-1, 0, 5}) EXPECT_TRUE(Draw(frame).empty()) << frame;
}

TEST(GrTraj, DeletingAContainerTwiceDeletesItOnce) {
  // Uses the bare pointer because the holder's destructor would add a delete of its own. There is
  // no OpenGL context in this test: a container can be made, filled and deleted without one.
  GR_SCENE_TRAJ* container = GrTrajCreateScene();
  ASSERT_NE(container, nullptr);
  POINTS points{{0, 0, 0}};
  GrTrajAddTrace(container, points.List(), "t");
  EXPECT_EQ(GrTrajDeleteScene(container), 1);
  // The pointer no longer refers to a live object, so the function has to look it up among the
  // registered containers before touching it. The result is 1 in all three calls and does not show
  // whether something was deleted.
  EXPECT_EQ(GrTrajDeleteScene(container), 1);  // no longer registered: nothing happens
  EXPECT_EQ(GrTrajDeleteScene(nullptr), 1);
}
