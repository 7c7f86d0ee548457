// Soccer player dimensions named by keywords: the player's size over the reference figure's.
#include "soccermodels/soccer_dimensions.h"

#include "bodymodel/animated_model.h"
#include "bodymodel/dimension_tokens.h"

namespace {

// What a keyword stands for.
enum class DIMENSION {
  kTorsoHeight,
  kHipWidth,
  kThighLength,
  kShoulderWidth,
  kRightArmLength,
  kHalfRightArmLength,
  kRightForearmLength,
  kLeftArmLength,
  kHalfLeftArmLength,
  kLeftForearmLength,
  kShinLength,
  // Compares the player with himself, the least right upper-arm length over the mean one, and not
  // with the reference figure.
  kArmMinLength,
  kForearmMinLength,
  kClubLength,
  kSliding,
  kOpen,
  kWristRotation,
  kWristScale,
  kTotalHeight,
};

struct DIMENSION_KEYWORD {
  const char* keyword;
  // Has to reach the character that separates keywords with a common start: WRIST_ROTATION and
  // WRIST_SCALE differ only at the seventh, the HALF_ pair at the sixth.
  int compared;  // leading characters that must match
  DIMENSION dimension;
};

// Tried in this order; the first match wins. HALF_RARMLENGTH is reached only
// by tokens beginning with "HALF_R": RARMLENGTH's five characters come first.
constexpr DIMENSION_KEYWORD kKeywords[] = {
    {"TORSOHEIGHT", 5, DIMENSION::kTorsoHeight},
    {"HIPWIDTH", 5, DIMENSION::kHipWidth},
    {"THIGHLENGTH", 5, DIMENSION::kThighLength},
    {"SHOULDERWIDTH", 5, DIMENSION::kShoulderWidth},
    {"RARMLENGTH", 5, DIMENSION::kRightArmLength},
    {"HALF_RARMLENGTH", 6, DIMENSION::kHalfRightArmLength},
    {"RFOREARMLENGTH", 9, DIMENSION::kRightForearmLength},
    {"LARMLENGTH", 5, DIMENSION::kLeftArmLength},
    {"HALF_LARMLENGTH", 6, DIMENSION::kHalfLeftArmLength},
    {"LFOREARMLENGTH", 9, DIMENSION::kLeftForearmLength},
    {"SHINLENGTH", 5, DIMENSION::kShinLength},
    {"ARMMINLENGTH", 5, DIMENSION::kArmMinLength},
    {"FOREARMMINLENGTH", 5, DIMENSION::kForearmMinLength},
    {"CLUBLENGTH", 5, DIMENSION::kClubLength},
    {"SLIDING", 5, DIMENSION::kSliding},
    {"OPEN", 4, DIMENSION::kOpen},
    {"WRIST_ROTATION", 7, DIMENSION::kWristRotation},
    {"WRIST_SCALE", 7, DIMENSION::kWristScale},
    {"TOTALHEIGHT", 5, DIMENSION::kTotalHeight},
};

// Numerical values of the body model (ids of GetNumericalValue), in mm.
constexpr int kMeanCalfLength = 2;
constexpr int kMeanThighLength = 5;
constexpr int kLeastRightUpperArmLength = 6;
constexpr int kMeanRightUpperArmLength = 8;
constexpr int kMeanLeftUpperArmLength = 9;
constexpr int kLeastRightForearmLength = 12;
constexpr int kMeanRightForearmLength = 14;
constexpr int kMeanLeftForearmLength = 15;
constexpr int kMeanHipWidth = 19;
constexpr int kLeastTorsoHeight = 23;
constexpr int kMeanShoulderWidth = 25;

// Answers in three stages: fixed values first, then 1 for a missing model, then ratios looked up
// in the model. The unit is a plain ratio, apart from the keywords with a fixed 0.
double DimensionValue(ANIMATED_MODEL* model, DIMENSION dimension) {
  // What the soccer models cannot answer, whatever the model.
  switch (dimension) {
    case DIMENSION::kClubLength:
    case DIMENSION::kWristScale:
      return 1.0;
    case DIMENSION::kSliding:
    case DIMENSION::kOpen:
    case DIMENSION::kWristRotation:
      return 0.0;
    default:
      break;
  }
  // Comes after the fixed values, so SLIDING, OPEN and WRIST_ROTATION give 0 and not 1 when there
  // is no model.
  if (model == nullptr) return 1.0;
  auto value = [model](int id, double* out) { return model->GetNumericalValue(id, out); };
  // One player value over a reference length.
  auto single = [model](int id, double reference) { return CalcModelRatio(model, id, reference); };
  // Start at zero because the ratio calls below read them even when a lookup failed and left them
  // unset.
  double a = 0.0, b = 0.0, c = 0.0;
  switch (dimension) {
    case DIMENSION::kTorsoHeight:
      // A least torso height of 469.35 gives 1.05.
      return single(kLeastTorsoHeight, 447.0);
    case DIMENSION::kHipWidth:
      return single(kMeanHipWidth, 245.0);
    case DIMENSION::kThighLength:
      return single(kMeanThighLength, 370.0);
    case DIMENSION::kShoulderWidth:
      return single(kMeanShoulderWidth, 341.0);
    case DIMENSION::kRightArmLength:
      return single(kMeanRightUpperArmLength, 298.0);
    case DIMENSION::kHalfRightArmLength:
      // Halves the departure from the reference: an arm of 327.8 has the ratio 1.1 and gives 1.05.
      // A failed lookup counts as 1 and so stays 1.
      return (single(kMeanRightUpperArmLength, 298.0) + 1.0) * 0.5;
    case DIMENSION::kRightForearmLength:
      return single(kMeanRightForearmLength, 305.0);
    case DIMENSION::kLeftArmLength:
      return single(kMeanLeftUpperArmLength, 298.0);
    case DIMENSION::kHalfLeftArmLength:
      return (single(kMeanLeftUpperArmLength, 298.0) + 1.0) * 0.5;
    case DIMENSION::kLeftForearmLength:
      return single(kMeanLeftForearmLength, 305.0);
    case DIMENSION::kShinLength:
      return single(kMeanCalfLength, 460.0);
    case DIMENSION::kArmMinLength: {
      // The second lookup is skipped when the first fails. ok is passed on, so the zeros left in a
      // and b are not taken for real lengths.
      const bool ok = value(kLeastRightUpperArmLength, &a) && value(kMeanRightUpperArmLength, &b);
      return CalcDimensionRatio(ok, a, b);
    }
    case DIMENSION::kForearmMinLength: {
      const bool ok = value(kLeastRightForearmLength, &a) && value(kMeanRightForearmLength, &b);
      return CalcDimensionRatio(ok, a, b);
    }
    case DIMENSION::kTotalHeight: {
      // All three lengths must be available; a sum lacking one would look like a much shorter
      // player.
      const bool ok = value(kLeastTorsoHeight, &a) && value(kMeanCalfLength, &b) && value(kMeanThighLength, &c);
      // 1277 is the sum of the torso, shin and thigh references used above, 447 + 460 + 370. A
      // player with 490 + 480 + 390 = 1360 gives about 1.065.
      return CalcDimensionRatio(ok, a + b + c, 1277.0);
    }
    default:
      break;
  }
  // A DIMENSION value without a case above counts as the reference size.
  return 1.0;
}

}  // namespace

// Tries the keywords before reading a number. A null token or value gives false, while a null
// model is allowed and leads to the fallback values.
bool EvaluateSoccerDimensionToken(ANIMATED_MODEL* model, const char* token, double* value) {
  if (token == nullptr || value == nullptr) return false;
  if (const DIMENSION_KEYWORD* k = FindDimensionKeyword(kKeywords, token)) {
    *value = DimensionValue(model, k->dimension);
    return true;
  }
  return ReadDimensionNumber(token, value);
}
