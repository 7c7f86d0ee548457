// The golfer's dimensions by keyword: leading characters, numbers, missing values, a real golfer.
#include "golfmodels/golfer_dimensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "golfmodels/golfer_model.h"
#include "golfmodels/tests/fake_golfer.h"

using golf_models_test::FAKE_GOLFER;
using golf_models_test::SetDimensions;

namespace {

TEST(EvaluateDimension, KeywordsByTheirLeadingCharactersElseNumbers) {
  FAKE_GOLFER golfer;
  SetDimensions(golfer);
  struct CASE {
    const char* token;
    double value;
  };
  const CASE cases[] = {
      {"TORSOHEIGHT", 1.0},
      {"torsoXYZ", 1.0},
      {"HIPWIDTH", 2.0},
      {"HipWi", 2.0},
      {"THIGHLENGTH", 0.5},
      {"SHOULDERWIDTH", 3.0},
      {"RARMLENGTH", 1.0},
      {"RFOREARMLENGTH", 1.25},
      {"rforearml", 1.25},
      {"LARMLENGTH", 1.0},
      {"LFOREARMLENGTH", 0.75},
      {"SHINLENGTH", 1.5},
      {"ARMMINLENGTH", 0.5},
      {"FOREARMMINLENGTH", 0.8},
      {"CLUBLENGTH", 2.0},
      {"TOTALHEIGHT", (185.0 + 690.0 + 447.0) / 1277.0},
      // Too short for any keyword: read as numbers, which they are not.
      {"RFOREARM", 0.0},
      {"TORS", 0.0},
      {"2.5", 2.5},
      {"-1e-1", -0.1},
      {"+3", 3.0},
      {"+-3", 0.0},  // one sign only
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.token);
    float value = -99.0f;
    EXPECT_EQ(EvaluateDimension(&golfer, c.token, &value), 1);
    EXPECT_NEAR(value, c.value, 1e-6);
  }
}

TEST(EvaluateDimension, AMissingDimensionCountsAsTheReferenceSize) {
  FAKE_GOLFER golfer;  // most values missing, the mean arm length zero
  golfer.values = {{6, 100.0}, {8, 0.0}};
  for (const char* token : {"HIPWIDTH", "ARMMINLENGTH", "TOTALHEIGHT"}) {
    SCOPED_TRACE(token);
    float value = 0.0f;
    EXPECT_EQ(EvaluateDimension(&golfer, token, &value), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(EvaluateDimension(nullptr, token, &value), 1);
    EXPECT_EQ(value, 1.0f);
  }
}

// A reconstructed swing: every keyword gives a human proportion of the
// reference figure, and CLUBLENGTH the club's own length over 693 mm.
TEST(EvaluateDimension, ARealGolferHasHumanProportions) {
  std::unique_ptr<ANIMATED_MODEL> golfer(CreateGolferModel());
  ASSERT_TRUE(golfer);
  ASSERT_TRUE(golfer->InitFromFile((std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/swing_model11_right.ovx").c_str(), nullptr, 1));
  ASSERT_TRUE(golfer->Reconstruct());
  ASSERT_TRUE(golfer->Analyse());
  for (const char* token :
       {"TORSOHEIGHT", "HIPWIDTH", "THIGHLENGTH", "SHOULDERWIDTH", "RARMLENGTH", "RFOREARMLENGTH", "LARMLENGTH",
        "LFOREARMLENGTH", "SHINLENGTH", "ARMMINLENGTH", "FOREARMMINLENGTH", "TOTALHEIGHT"}) {
    SCOPED_TRACE(token);
    float value = 0.0f;
    EvaluateDimension(golfer.get(), token, &value);
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 1.6f);
    EXPECT_NE(value, 1.0f);  // measured, not the fallback
  }
  float club = 0.0f;
  EvaluateDimension(golfer.get(), "CLUBLENGTH", &club);
  EXPECT_NEAR(club, golfer->GetClubLength() / 693.0, 1e-4);
}

}  // namespace
