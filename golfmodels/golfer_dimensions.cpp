// Golfer dimensions named by keywords: the golfer's size over the reference figure's.
#include "golfmodels/golfer_dimensions.h"

#include <cmath>

#include "bodymodel/animated_model.h"
#include "bodymodel/dimension_tokens.h"

namespace {

// Golfer dimensions the keywords stand for, in millimetres.
enum class DIMENSION {
  kTorsoHeight,
  kHipWidth,
  kThighLength,
  kShoulderWidth,
  kRightArmLength,
  kRightForearmLength,
  kLeftArmLength,
  kLeftForearmLength,
  kShinLength,
  kArmMinLength,
  kForearmMinLength,
  kClubLength,
  kTotalHeight,
};

struct DIMENSION_KEYWORD {
  const char* keyword;
  // With 5, both TORSO and TORSOSIZE count as TORSOHEIGHT; with 9, RFOREARM alone is one character
  // too short to match.
  int compared;  // leading characters that must match
  DIMENSION dimension;
};

// Tried in this order; the first match wins.
constexpr DIMENSION_KEYWORD kKeywords[] = {
    {"TORSOHEIGHT", 5, DIMENSION::kTorsoHeight},
    {"HIPWIDTH", 5, DIMENSION::kHipWidth},
    {"THIGHLENGTH", 5, DIMENSION::kThighLength},
    {"SHOULDERWIDTH", 5, DIMENSION::kShoulderWidth},
    {"RARMLENGTH", 5, DIMENSION::kRightArmLength},
    {"RFOREARMLENGTH", 9, DIMENSION::kRightForearmLength},
    {"LARMLENGTH", 5, DIMENSION::kLeftArmLength},
    {"LFOREARMLENGTH", 9, DIMENSION::kLeftForearmLength},
    {"SHINLENGTH", 5, DIMENSION::kShinLength},
    {"ARMMINLENGTH", 5, DIMENSION::kArmMinLength},
    {"FOREARMMINLENGTH", 5, DIMENSION::kForearmMinLength},
    {"CLUBLENGTH", 5, DIMENSION::kClubLength},
    {"TOTALHEIGHT", 5, DIMENSION::kTotalHeight},
};

// Numerical values of the body model (ids of GetNumericalValue), in mm.
constexpr int kMeanCalfLength = 2;
constexpr int kMeanThighLength = 5;
constexpr int kLeastRightUpperArmLength = 6;
constexpr int kMeanRightUpperArmLength = 8;
constexpr int kLeastRightForearmLength = 12;
constexpr int kMeanRightForearmLength = 14;
constexpr int kMeanLeftForearmLength = 15;
constexpr int kMeanHipWidth = 19;
// The torso is measured by its least value, unlike the other body lengths set against a fixed
// reference, which use means.
constexpr int kLeastTorsoHeight = 23;
constexpr int kMeanShoulderWidth = 25;

// Body points of the club, read at frame 1.
constexpr int kClubTopPoint = 29;
constexpr int kClubBasePoint = 31;

// Body lengths known by a single id go through CalcModelRatio with their reference length, so a
// mean thigh of 407 mm gives 407 / 370 = 1.1. The other cases gather their values here and hand
// CalcDimensionRatio a success flag with the two lengths.
double DimensionRatio(ANIMATED_MODEL* model, DIMENSION dimension) {
  if (model == nullptr) return 1.0;
  auto value = [model](int id, double* out) { return model->GetNumericalValue(id, out); };
  // One golfer value over a reference length.
  auto single = [model](int id, double reference) { return CalcModelRatio(model, id, reference); };
  // Start at zero because the && chains below stop at the first failed lookup, and the later
  // variables are still read when the arguments are formed.
  double a = 0.0, b = 0.0, c = 0.0;
  switch (dimension) {
    case DIMENSION::kTorsoHeight:
      return single(kLeastTorsoHeight, 447.0);
    case DIMENSION::kHipWidth:
      return single(kMeanHipWidth, 245.0);
    case DIMENSION::kThighLength:
      return single(kMeanThighLength, 370.0);
    case DIMENSION::kShoulderWidth:
      return single(kMeanShoulderWidth, 341.0);
    case DIMENSION::kRightArmLength:
    case DIMENSION::kLeftArmLength:  // the right upper arm stands for both
      return single(kMeanRightUpperArmLength, 298.0);
    case DIMENSION::kRightForearmLength:
      return single(kMeanRightForearmLength, 305.0);
    case DIMENSION::kLeftForearmLength:
      return single(kMeanLeftForearmLength, 305.0);
    case DIMENSION::kShinLength:
      return single(kMeanCalfLength, 460.0);
    // Compares the golfer with himself: the least right upper arm over its own mean, with no
    // reference figure. A least of 270 mm against a mean of 300 mm gives 0.9.
    case DIMENSION::kArmMinLength: {
      const bool ok = value(kLeastRightUpperArmLength, &a) && value(kMeanRightUpperArmLength, &b);
      return CalcDimensionRatio(ok, a, b);
    }
    case DIMENSION::kForearmMinLength: {
      const bool ok = value(kLeastRightForearmLength, &a) && value(kMeanRightForearmLength, &b);
      return CalcDimensionRatio(ok, a, b);
    }
    // Distance between the two club points in frame 1 alone, so later frames have no influence. If
    // either point fails, the zeroed arrays keep d defined and ok carries the failure.
    case DIMENSION::kClubLength: {
      double top[3] = {}, base[3] = {};
      const bool ok =
          model->GetPointPosition(1, kClubTopPoint, top) && model->GetPointPosition(1, kClubBasePoint, base);
      const double d = std::sqrt((top[0] - base[0]) * (top[0] - base[0]) + (top[1] - base[1]) * (top[1] - base[1]) +
                                 (top[2] - base[2]) * (top[2] - base[2]));
      return CalcDimensionRatio(ok, d, 693.0);
    }
    // Thigh, calf and least torso only; head and feet are not counted. The divisor is the sum of
    // the three references above, 370 + 460 + 447 = 1277, so it must change whenever one of them
    // does.
    case DIMENSION::kTotalHeight: {
      const bool ok = value(kMeanThighLength, &a) && value(kMeanCalfLength, &b) && value(kLeastTorsoHeight, &c);
      return CalcDimensionRatio(ok, a + b + c, 1277.0);
    }
  }
  return 1.0;
}

}  // namespace

// Keywords are tried before numbers. A matched keyword returns true even when the model cannot
// supply the dimension, so false comes only from the number reader. The result is written
// unchecked: value must not be null.
bool EvaluateDimensionToken(ANIMATED_MODEL* model, const char* token, double* value) {
  if (const DIMENSION_KEYWORD* k = FindDimensionKeyword(kKeywords, token)) {
    *value = DimensionRatio(model, k->dimension);
    return true;
  }
  return ReadDimensionNumber(token, value);
}

int EvaluateDimension(ANIMATED_MODEL* model, const char* token, float* value) {
  double v = 0.0;
  // Set back to 0 on failure, so nothing a failed evaluation may have left in v reaches the
  // caller.
  if (token == nullptr || !EvaluateDimensionToken(model, token, &v)) v = 0.0;
  if (value != nullptr) *value = float(v);
  return 1;
}

