// Tests of MODEL_ID_MAP: name tables, marker points and forwarding with 0-based frames.
#include <gtest/gtest.h>

#include "bodymodel/model_id_map.h"
#include "bodymodel/tests/human_model_fixture.h"

// Both calls read the same instant, because the map counts frames from 0 and the model from 1:
// frame 0 of the map is frame 1 of the model. The model is reconstructed and analysed before its
// segment matrices are read.
TEST(ModelIdMap, ResolvesNamesAndForwardsZeroBasedFrames) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 40, 200);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  ASSERT_TRUE(model.Reconstruct());
  ASSERT_TRUE(model.Analyse());
  MODEL_ID_MAP& map = *model.GetIdMap();

  struct CASE {
    const char* name;
    int id;
  };
  // Segment names match by exact case: "Club" gives 37, while "club" gives 0, the same answer as
  // an unknown name.
  for (const CASE& c : {CASE{"Club", 37}, CASE{"Identity", 1}, CASE{"RightClav", 32},
                        CASE{"SurfBoard", 60}, CASE{"club", 0}, CASE{"Nothing", 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(map.GetSegmentId(c.name), c.id);
  }
  EXPECT_EQ(map.GetPointId("BaseClub"), 31);
  EXPECT_EQ(map.GetPointId("CarPoint_2"), 51);
  const std::string marker3 = NameOfPointOfModelRef(11, 3);
  EXPECT_EQ(map.GetPointId(marker3.c_str()), 55);
  EXPECT_EQ(map.GetPointId("no such point"), 0);

  double viaMap[16];
  double direct[16];
  ASSERT_TRUE(map.GetSegmentMatrix(0, 23, viaMap));
  ASSERT_TRUE(model.GetSegmentMatrix(1, 23, direct));
  // Exact equality is meant here: the map must hand on the model's numbers without any arithmetic
  // of its own.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(viaMap[i], direct[i]);
  EXPECT_EQ(map.GetNumFrames(), 40);
  EXPECT_DOUBLE_EQ(map.GetFramePeriod(), 1.0 / 200);
  EXPECT_TRUE(map.IsRightHanded());
  EXPECT_EQ(map.GetMarkerModelId(), 11);
}

TEST(ModelIdMap, MarkerPointsAndTrajectories) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 40, 200);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  double p[3];
  // Unlike the map's segment names, point names match in any case here, and the frame is 0-based.
  // The capture's own marker name "right_shoulder" is refused without counting as an error.
  ASSERT_TRUE(model.GetMarkerPoint("rshoulderp", 0, p));
  EXPECT_NEAR(p[0], -190.0, 1e-9);
  EXPECT_NEAR(p[1], 1400.0, 1e-9);
  EXPECT_FALSE(model.GetMarkerPoint("right_shoulder", 0, p));
  EXPECT_EQ(model.GetErrorCount(), 0);

  // Only the requested output is written.
  std::vector<double> y(40, -1.0);
  // A null output is skipped, and y needs one slot for each of the 40 frames.
  ASSERT_TRUE(model.GetMarkerTrajectory("LTopFootP", nullptr, y.data(), nullptr));
  EXPECT_NEAR(y[0], 42.0, 1e-9);
  // A capture marker that is no model point comes from the capture's rows.
  ASSERT_TRUE(model.GetMarkerTrajectory("left_foot", nullptr, y.data(), nullptr));
  EXPECT_NEAR(y[39], 42.0, 1e-9);
  EXPECT_FALSE(model.GetMarkerTrajectory("nowhere", nullptr, y.data(), nullptr));
}
