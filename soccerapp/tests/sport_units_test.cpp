// Unit families: factors by id and by name, names, array conversion.
#include <gtest/gtest.h>

#include <memory>

#include "soccerapp/SportUnits.h"

namespace {

// Checks unit conversion through the CUnits families: factors by numeric id and by name, display
// names, and values converted singly and in arrays. The target unit comes before the source in
// every call, and the factor is what a source value is multiplied by. A unit foreign to the family
// counts as its fallback: the degree for angles, the metre for lengths, the second for times.
struct FactorCase {
  const char* what;
  std::shared_ptr<CUnits> family;
  int target;
  int source;
  double factor;
};

TEST(SportUnits, FactorsByIdFollowTheFamilyTables) {
  const FactorCase cases[] = {
      {"km/h per m/s", std::make_shared<CVelocityUnits>(), 203, 202, 3.6},
      {"m/s per km/h", std::make_shared<CVelocityUnits>(), 202, 203, 1.0 / 3.6},
      {"the same unit", std::make_shared<CLengthUnits>(), 199, 199, 1.0},
      {"the same unknown id", std::make_shared<CLengthUnits>(), 999, 999, 1.0},
      {"unknown source counts as degree", std::make_shared<CAngleUnits>(), 208, 999, 0.0174532925},
      {"unknown target counts as degree", std::make_shared<CAngleUnits>(), 999, 208, 1.0 / 0.0174532925},
      {"metres from millimetres", std::make_shared<CLengthUnits>(), 197, 212, 0.001},
      {"minutes per second", std::make_shared<CTimeUnits>(), 211, 200, 0.016666666666},
      {"acceleration", std::make_shared<CAccelerationUnits>(), 206, 205, 12960.0},
      {"rd/s per deg/s", std::make_shared<CAngularVelocityUnits>(), 210, 209, 0.0174532925},
  };
  for (const auto& c : cases) {
    int target = c.target;
    // The tolerance scales with the factor: 12960 allows about 1.3e-8, 0.001 only 1e-15.
    EXPECT_NEAR(c.family->GetFactor(target, c.source), c.factor, 1e-12 * c.factor) << c.what;
  }
}

TEST(SportUnits, FactorsAndNamesByName) {
  CTimeUnits time;
  CLengthUnits length;
  // At 1e-15 the table's shortened constant is required; an exact 1/60 is about 6.7e-13 away and
  // would fail.
  EXPECT_NEAR(time.GetFactor(STRING("m"), STRING("s")), 0.016666666666, 1e-15);
  // "s" is no length unit and counts as the metre; "m" is the metre.
  EXPECT_DOUBLE_EQ(length.GetFactor(STRING("m"), STRING("s")), 1.0);
  EXPECT_STREQ(time.GetName(211).GetText(), "m");
  // 197 is the metre, so the time family answers with its fallback.
  EXPECT_STREQ(time.GetName(197).GetText(), "s");
  EXPECT_STREQ(CAngleUnits().GetName(207).GetText(), "\u00ba");
  EXPECT_STREQ(CAccelerationUnits().GetName(205).GetText(), "m/s\u00b2");
  EXPECT_STREQ(GetUnitDisplayText(207), "degree (\u00ba)");
  EXPECT_STREQ(GetUnitDisplayText(196), "");
}

TEST(SportUnits, ConvertInPlaceAndArraysOnce) {
  CLengthUnits length;
  int metre = 197;
  float f = 1500.0f;
  EXPECT_FLOAT_EQ(length.Convert(f, metre, 212), 1.5f);
  double d = 2.0;
  // Target first: 2 m become 2000 mm.
  EXPECT_DOUBLE_EQ(length.Convert(d, STRING("mm"), STRING("m")), 2000.0);

  double values[3] = {1.0, 2.0, 3.0};
  // Zero and negative counts must leave the array untouched.
  length.ConvertArray(0, values, metre, 212);
  length.ConvertArray(-2, values, metre, 212);
  EXPECT_DOUBLE_EQ(values[0], 1.0);
  // Two of three elements are converted, once each: 1.0 becomes 0.001, not 0.000001, and the third
  // stays 3.0.
  length.ConvertArray(2, values, metre, 212);
  EXPECT_DOUBLE_EQ(values[0], 0.001);
  EXPECT_DOUBLE_EQ(values[1], 0.002);
  EXPECT_DOUBLE_EQ(values[2], 3.0);

  // Through the base class, as callers holding a family chosen at run time do.
  std::unique_ptr<CUnits> velocity = std::make_unique<CVelocityUnits>();
  float speeds[2] = {10.0f, 20.0f};
  int kmh = 203;
  velocity->ConvertArray(2, speeds, kmh, 202);
  EXPECT_FLOAT_EQ(speeds[0], 36.0f);
  EXPECT_FLOAT_EQ(speeds[1], 72.0f);
}

}  // namespace
