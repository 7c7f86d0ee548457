// The soccer player's dimensions by keyword and the figure's slot table: leading characters, numbers,
// what the soccer models cannot answer, a real kick.
#include "soccermodels/soccer_dimensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_slots.h"
#include "soccermodels/tests/soccer_test_support.h"

namespace {

// A soccer model whose numerical values the test sets by id; every point
// query is refused, so a keyword that needed one would show.
class FAKE_PLAYER : public SOCCER_MODEL {
 public:
  std::map<int, double> values;
  int valueQueries = 0;

  bool GetNumericalValue(int id, double* out) override {
    ++valueQueries;
    const auto it = values.find(id);
    if (it == values.end()) return false;
    *out = it->second;
    return true;
  }
  bool GetPointPosition(int, int, double*) override { return false; }
};

// Ratios 1, 2, 0.5, 3, 1.5 (right upper arm), 0.5 (left upper arm), 1.25,
// 0.75, 1.5 of the reference figure; the minima 0.5 and 0.8 of the means.
void SetDimensions(FAKE_PLAYER& player) {
  player.values = {{23, 447.0},  {19, 490.0},  {5, 185.0}, {25, 1023.0}, {8, 447.0}, {9, 149.0},
                   {14, 381.25}, {15, 228.75}, {2, 690.0}, {6, 223.5},   {12, 305.0}};
}

TEST(SoccerDimension, KeywordsByTheirLeadingCharactersInTableOrderElseNumbers) {
  FAKE_PLAYER player;
  SetDimensions(player);
  struct CASE {
    const char* token;
    bool ok;
    double value;
  };
  const CASE cases[] = {
      {"TORSOHEIGHT", true, 1.0},
      {"torsoheight", true, 1.0},
      {"TorsoXYZ", true, 1.0},
      {"HIPWIDTH", true, 2.0},
      {"THIGHLENGTH", true, 0.5},
      {"SHOULDERWIDTH", true, 3.0},
      {"RARMLENGTH", true, 1.5},
      {"RARMLENGTHXYZ", true, 1.5},
      {"HALF_RARMLENGTH", true, 1.25},
      {"half_r", true, 1.25},
      {"LARMLENGTH", true, 0.5},
      {"HALF_LARMLENGTH", true, 0.75},
      {"RFOREARMLENGTH", true, 1.25},
      {"rforearml", true, 1.25},
      {"LFOREARMLENGTH", true, 0.75},
      {"SHINLENGTH", true, 1.5},
      {"ARMMINLENGTH", true, 0.5},
      {"FOREARMMINLENGTH", true, 0.8},
      {"TOTALHEIGHT", true, (447.0 + 690.0 + 185.0) / 1277.0},
      // No club, sliding, open angle or wrists in a soccer model: ratios 1,
      // offsets and angles 0.
      {"CLUBLENGTH", true, 1.0},
      {"WRIST_SCALE", true, 1.0},
      {"SLIDING", true, 0.0},
      {"OPEN", true, 0.0},
      {"openXYZ", true, 0.0},
      {"WRIST_ROTATION", true, 0.0},
      {"wrist_r", true, 0.0},
      {"Wrist_Sc", true, 1.0},
      {"WRIST_", false, 0.0},  // six characters: neither wrist keyword
      // Too short for any keyword, and no numbers.
      {"RFOREARM", false, 0.0},
      {"HALF_", false, 0.0},
      {"OPE", false, 0.0},
      {"", false, 0.0},
      {"+-3", false, 0.0},
      {"1.5x", false, 0.0},
      // Numbers.
      {"2.5", true, 2.5},
      {"-1e-1", true, -0.1},
      {"+3", true, 3.0},
      {"-1.5707963", true, -1.5707963},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.token);
    double value = -99.0;
    EXPECT_EQ(EvaluateSoccerDimensionToken(&player, c.token, &value), c.ok);
    if (c.ok) {
      EXPECT_NEAR(value, c.value, 1e-12);
    } else {
      EXPECT_EQ(value, -99.0);  // left alone
    }
  }
}

TEST(SoccerDimension, MissingValuesCountAsTheReferenceSizeAndUnansweredNamesAskNothing) {
  FAKE_PLAYER player;  // most values missing, the mean right arm zero
  player.values = {{6, 100.0}, {8, 0.0}};
  for (const char* token : {"HIPWIDTH", "ARMMINLENGTH", "TOTALHEIGHT", "LARMLENGTH", "HALF_LARMLENGTH"}) {
    SCOPED_TRACE(token);
    double value = 0.0;
    EXPECT_TRUE(EvaluateSoccerDimensionToken(&player, token, &value));
    EXPECT_EQ(value, 1.0);
    value = 0.0;
    EXPECT_TRUE(EvaluateSoccerDimensionToken(nullptr, token, &value));
    EXPECT_EQ(value, 1.0);
  }
  player.valueQueries = 0;
  for (const char* token : {"CLUBLENGTH", "SLIDING", "OPEN", "WRIST_ROTATION", "WRIST_SCALE"}) {
    double value = -1.0;
    EXPECT_TRUE(EvaluateSoccerDimensionToken(&player, token, &value)) << token;
  }
  EXPECT_EQ(player.valueQueries, 0);
  EXPECT_EQ(soccer_test::ErrorCodes(player), std::vector<int>{});
}

// A reconstructed kick: every measured keyword gives a human proportion of
// the reference figure, and every playback slot's segment has a pose.
TEST(SoccerDimension, ARealPlayerHasHumanProportionsAndAPosePerSlot) {
  std::unique_ptr<ANIMATED_MODEL> player(CreateSoccerModel());
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->InitFromFile((std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/kick_model32_right.ksx").c_str(), nullptr, 1));
  ASSERT_TRUE(player->Reconstruct());
  ASSERT_TRUE(player->Analyse());
  for (const char* token :
       {"TORSOHEIGHT", "HIPWIDTH", "THIGHLENGTH", "SHOULDERWIDTH", "RARMLENGTH", "HALF_RARMLENGTH",
        "RFOREARMLENGTH", "LARMLENGTH", "HALF_LARMLENGTH", "LFOREARMLENGTH", "SHINLENGTH", "ARMMINLENGTH",
        "FOREARMMINLENGTH", "TOTALHEIGHT"}) {
    SCOPED_TRACE(token);
    double value = 0.0;
    ASSERT_TRUE(EvaluateSoccerDimensionToken(player.get(), token, &value));
    EXPECT_GT(value, 0.5);
    EXPECT_LT(value, 1.6);
    EXPECT_NE(value, 1.0);  // measured, not the fallback
  }
  EXPECT_EQ(soccer_test::ErrorCodes(*player), std::vector<int>{});

  EXPECT_EQ(std::set<int>(kSoccerSlotSegments.begin(), kSoccerSlotSegments.end()).size(),
            std::size_t(kSoccerSlotCount));
  int frames = 0;
  player->GetNumFrames(&frames);
  for (const int segment : kSoccerSlotSegments) {
    SCOPED_TRACE(segment);
    for (const int frame : {1, frames}) {
      double pose[16] = {};
      EXPECT_TRUE(player->GetSegmentMatrix(frame, segment, pose));
      EXPECT_NEAR(pose[15], 1.0, 1e-12);
    }
  }
  EXPECT_EQ(soccer_test::ErrorCodes(*player), std::vector<int>{});
}

}  // namespace
