// HUMAN_MODEL: analysis variables (formulas, rates, series, extrema, passages) and numerical values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "bodymodel/capture_file.h"
#include "bodymodel/human_model.h"
#include "core/cubic_spline.h"
#include "core/gap_curve.h"
#include "core/gap_trajectory3d.h"
#include "core/multibody_model.h"
#include "core/num.h"
#include "core/parameter_curve.h"
#include "core/angles_poses.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

// 180 / pi. The formulas below work in radians and multiply by this on the way out, for example
// 1.5708 rad gives 90 degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kPi = 3.141592653589793;
// Low-pass cutoff applied to a whole rate series in GetVariableRateSeries. Rates of a single frame
// from ComputeVariableRate are not filtered, so the two can differ at the same frame.
constexpr double kRateCutoffHz = 3.0;
constexpr int kPadStart = 20;
constexpr int kPadEnd = 5;
// Number of samples the two resampling methods write. It is tied to their out[100] parameter and
// to the factor 0.01 in their time formula, so the three have to change together.
constexpr int kResampleCount = 100;
// A marker coordinate of this magnitude or more, or one that is not finite, counts as missing in
// FindMarkerExtrema and is replaced from a spline before the search.
constexpr double kMissingMarker = 1e10;

// One row of a name table. The ids are what the switches in ComputeVariableValue and
// GetNumericalValue select on, so an id can't be renumbered here alone.
struct NAME_ID {
  const char* name;
  int id;
};

// Searched in this order; the first equal name wins ("Swing" names 66, 67,
// 72 and 73; ids 100 and 101 have no name).
constexpr NAME_ID kVariableNames[] = {
    {"Invalid", 0}, {"AngleShouldersHips", 1}, {"AngleFeetHips", 2}, {"AngleFeetShoulders", 3},
    {"AngleFeetKnees", 4}, {"AngleRightElbow", 5}, {"AngleLeftElbow", 6},
    {"AngleShouldersXAxis", 7}, {"AnkleHipsXAxis", 8}, {"AnkleKneesXAxis", 9},
    {"AngleAnklesXAxis", 10}, {"AngleRightKnee", 11}, {"AngleLeftKnee", 12},
    {"AngleVerticalBackHip", 13}, {"AnkleVerticalBack", 14}, {"COGHeight", 15}, {"HipX", 16},
    {"HipY", 17}, {"HipZ", 18}, {"RightAnkleFlexionExtension", 19},
    {"RightKneeFlexionExtension", 20}, {"RightHipFlexionExtension", 21},
    {"LeftAnkleFlexionExtension", 22}, {"LeftKneeFlexionExtension", 23},
    {"LeftHipFlexionExtension", 24}, {"RightAnkleAbbductionAdduction", 25},
    {"RightKneeAbbductionAdduction", 26}, {"RightHipAbbductionAdduction", 27},
    {"LeftAnkleAbbductionAdduction", 28}, {"LeftKneeAbbductionAdduction", 29},
    {"LeftHipAbbductionAdduction", 30}, {"RightAnkleRotation", 31}, {"RightKneeRotation", 32},
    {"RightHipRotation", 33}, {"LeftAnkleRotation", 34}, {"LeftKneeRotation", 35},
    {"LeftHipRotation", 36}, {"RightFootGlobalRotation", 37}, {"LeftFootGlobalRotation", 38},
    {"SpineFlexionExtension", 39}, {"SpineLateralInclination", 40},
    {"SustentationDistance", 41}, {"RightPelvicRotation", 42}, {"LeftPelvicRotation", 43},
    {"PelvicTilt", 44}, {"PelvicList", 45}, {"SpineRotation", 46},
    {"TavixRightShoulderFlexionExtension", 47}, {"TavixLeftShoulderFlexionExtension", 48},
    {"TavixRightElbowFlexionExtension", 49}, {"TavixLeftElbowFlexionExtension", 50},
    {"TavixRightShoulderAbductionAdduction", 51}, {"TavixLeftShoulderAbductionAdduction", 52},
    {"TavixRightElbowAbductionAdduction", 53}, {"TavixLeftElbowAbductionAdduction", 54},
    {"TavixRightShoulderRotation", 55}, {"TavixLeftShoulderRotation", 56},
    {"TavixRightElbowRotation", 57}, {"TavixLeftElbowRotation", 58},
    {"SwingClubRightForearm", 59}, {"SwingClubLeftForearm", 60},
    {"SwingClubRightForearmX", 61}, {"SwingClubRightForearmY", 62},
    {"SwingClubRightForearmZ", 63}, {"SwingAngClubFloor", 64}, {"SwingAngClubFace", 65},
    {"Swing", 66}, {"Swing", 67}, {"LumbarDorsalFlexionExtension", 68},
    {"LumbarDorsalInclin", 69}, {"WaistLumbarFlexionExtension", 70}, {"WaistLumbarInclin", 71},
    {"Swing", 72}, {"Swing", 73}, {"TennisRaquetWrist", 74}, {"TennisRaquetLift", 75},
    {"TennisRaquetOpen", 76}, {"RightFootGroundFlex", 77}, {"LeftFootGroundFlex", 78},
    {"SoccerRightFootGroundRot", 79}, {"SoccerLeftFootGroundRot", 80},
    {"SoccerRightFootLeftFootAng", 81}, {"SoccerLeftFootRightFootAng", 82},
    {"SoccerRightFootShootLine", 83}, {"SoccerLeftFootShootLine", 84}, {"RightPelvicList", 85},
    {"LeftPelvicList", 86}, {"RightFootHigh", 87}, {"LeftFootHigh", 88},
    {"RightHandFlexionExtension", 89}, {"LeftHandFlexionExtension", 95},
    {"RightHandRotation", 90}, {"DorsalCervicalFlexionExtension", 91},
    {"DorsalCervicalInclin", 92}, {"HeadLat", 93}, {"HeadFlexoExtension", 97},
    {"HeadRotation", 99}, {"LeftHandRotation", 96}, {"PelvisLumbarFlexionExtension", 102},
    {"PelvisLumbarLateral", 103}, {"PelvisLumbarRotation", 104},
    {"AngleRightShoulderVertical", 105}, {"AngleLeftShoulderVertical", 106},
    {"RightHandDesviation", 107}, {"LeftHandDesviation", 108}, {"RightShoulderGlobalRot", 109},
    {"LeftShoulderGlobalRot", 110}, {"RightForearmHorizontal", 111},
    {"LeftForearmHorizontal", 112}, {"HeadCervLat", 94}, {"HeadCervFlexoExtension", 98},
    {"HipProjectedX", 113}, {"HipProjectedY", 114}, {"HipProjectedZ", 115},
    {"RightFootHipRot", 116}, {"LeftFootHipRot", 117}, {"LeftAxisRot", 119},
    {"RightAxisRot", 118}, {"DoorRotAxisMod", 120}, {"DoorRotAxisProj", 121},
    {"DoorRotSuperior", 122}, {"DoorRotInferior", 123}, {"DoorRotVert1", 143},
    {"DoorRotVert2", 144}, {"DoorRotAxisWithInitial", 124}, {"DoorPlaneWithAxis", 125},
    {"DoorDynamometer", 126}, {"KinematicEnergy", 127}, {"PotentialEnergy", 128},
    {"TorqueRightHip", 129}, {"TorqueRightKnee", 130}, {"TorqueRightAnkle", 131},
    {"TorqueLeftHip", 132}, {"TorqueLeftKnee", 133}, {"TorqueLeftAnkle", 134},
    {"ForceRightHip", 135}, {"ForceRightKnee", 136}, {"ForceRightAnkle", 137},
    {"ForceLeftHip", 138}, {"ForceLeftKnee", 139}, {"ForceLeftAnkle", 140},
    {"RightVerticalForce", 141}, {"LeftVerticalForce", 142},
};

// Searched in this order; the first equal name wins.
constexpr NAME_ID kNumericalValueNames[] = {
    {"CalfLenMean", 2}, {"FootLen", 31}, {"FootLenMean", 1}, {"HeadLenMean", 27},
    {"HipAxisLatDisp", 45}, {"HipAxisRotX", 44}, {"HipAxisRotY", 40}, {"HipAxisRotZ", 41},
    {"HipDepth", 39}, {"HipHeight", 38}, {"HipWidth", 28}, {"HipWidthMean", 19},
    {"HipWidthMin", 20}, {"HipWidthMax", 18}, {"LeftArmLenMax", 11}, {"LeftArmLenMean", 9},
    {"LeftArmLenMin", 7}, {"LeftCalfLenMean", 4}, {"LeftFootWidth", 43},
    {"LeftForearmLenMax", 17}, {"LeftForearmLenMean", 15}, {"LeftForearmLenMin", 13},
    {"RightArmLenMax", 10}, {"RightArmLenMean", 8}, {"RightArmLenMin", 6},
    {"RightCalfLenMean", 3}, {"RightFootWidth", 42}, {"RightForearmLenMax", 16},
    {"RightForearmLenMean", 14}, {"RightForearmLenMin", 12}, {"ShoulderWidthMean", 25},
    {"ShoulderWidthMax", 24}, {"ShoulderWidthMin", 26}, {"SustentationDistanceMean", 37},
    {"ThighLenMean", 5}, {"TorsoHeightMax", 21}, {"TorsoHeightMin", 23},
    {"TorsoHeightMean", 22}, {"Scale", 46}, {"MaxFlexPelvisLumbar", 47},
    {"MinFlexPelvisLumbar", 48}, {"MaxLatPelvisLumbar", 49}, {"MinLatPelvisLumbar", 50},
    {"MaxRotPelvisLumbar", 51}, {"MinRotPelvisLumbar", 52}, {"MaxFlexRightHip", 53},
    {"MinFlexRightHip", 54}, {"MaxFlexLeftHip", 56}, {"MinFlexLeftHip", 55}, {"MaxHeadLat", 57},
    {"MinHeadLat", 58}, {"MaxHeadFlex", 59}, {"MinHeadFlex", 60}, {"MaxHeadRot", 61},
    {"MinHeadRot", 62}, {"MaxTavixRightShoulderFlexionExtension", 63},
    {"MinTavixRightShoulderFlexionExtension", 64}, {"MaxTavixLeftShoulderFlexionExtension", 65},
    {"MinTavixLeftShoulderFlexionExtension", 66},
    {"MaxTavixRightShoulderAbductionAdduction", 67},
    {"MinTavixRightShoulderAbductionAdduction", 68},
    {"MaxTavixLeftShoulderAbductionAdduction", 69},
    {"MinTavixLeftShoulderAbductionAdduction", 70}, {"MaxAngleRightElbow", 71},
    {"MinAngleRightElbow", 72}, {"MaxAngleLeftElbow", 73}, {"MinAngleLeftElbow", 74},
    {"MaxAngleRightKnee", 83}, {"MinAngleRightKnee", 84}, {"MaxRightKneeFlexionExtension", 85},
    {"MinRightKneeFlexionExtension", 86}, {"MaxAngleLeftKnee", 87}, {"MinAngleLeftKnee", 88},
    {"MaxLeftKneeFlexionExtension", 89}, {"MinLeftKneeFlexionExtension", 90},
    {"MaxAngleRightShoulderVertical", 75}, {"MinAngleRightShoulderVertical", 76},
    {"MaxAngleLeftShoulderVertical", 77}, {"MinAngleLeftShoulderVertical", 78},
    {"MaxVelAngleRightShoulderVertical", 79}, {"MinVelAngleRightShoulderVertical", 80},
    {"MaxVelAngleLeftShoulderVertical", 81}, {"MinVelAngleLeftShoulderVertical", 82},
    {"MaxVelFlexPelvisLumbar", 91}, {"MinVelFlexPelvisLumbar", 92},
    {"MaxVelLatPelvisLumbar", 93}, {"MinVelLatPelvisLumbar", 94}, {"MaxVelRotPelvisLumbar", 95},
    {"MinVelRotPelvisLumbar", 96}, {"MaxVelFlexRightHip", 97}, {"MinVelFlexRightHip", 98},
    {"MaxVelFlexLeftHip", 100}, {"MinVelFlexLeftHip", 99}, {"MaxVelHeadLat", 101},
    {"MinVelHeadLat", 102}, {"MaxVelHeadFlex", 103}, {"MinVelHeadFlex", 104},
    {"MaxVelHeadRot", 105}, {"MinVelHeadRot", 106},
    {"MaxVelTavixRightShoulderFlexionExtension", 107},
    {"MinVelTavixRightShoulderFlexionExtension", 108},
    {"MaxVelTavixLeftShoulderFlexionExtension", 109},
    {"MinVelTavixLeftShoulderFlexionExtension", 110},
    {"MaxVelTavixRightShoulderAbductionAdduction", 111},
    {"MinVelTavixRightShoulderAbductionAdduction", 112},
    {"MaxVelTavixLeftShoulderAbductionAdduction", 113},
    {"MinVelTavixLeftShoulderAbductionAdduction", 114}, {"MaxVelAngleRightElbow", 115},
    {"MinVelAngleRightElbow", 116}, {"MaxVelAngleLeftElbow", 117},
    {"MinVelAngleLeftElbow", 118}, {"MaxVelAngleRightKnee", 119},
    {"MinVelAngleRightKnee", 120}, {"MaxVelRightKneeFlexionExtension", 121},
    {"MinVelRightKneeFlexionExtension", 122}, {"MaxVelAngleLeftKnee", 123},
    {"MinVelAngleLeftKnee", 124}, {"MaxVelLeftKneeFlexionExtension", 125},
    {"MinVelLeftKneeFlexionExtension", 126}, {"MaxRightHandRotation", 127},
    {"MinRightHandRotation", 128}, {"MaxLeftHandRotation", 129}, {"MinLeftHandRotation", 130},
    {"MaxRightHandFlexionExtension", 131}, {"MinRightHandFlexionExtension", 132},
    {"MaxLeftHandFlexionExtension", 133}, {"MinLeftHandFlexionExtension", 134},
    {"MaxVelRightHandRotation", 135}, {"MinVelRightHandRotation", 136},
    {"MaxVelLeftHandRotation", 137}, {"MinVelLeftHandRotation", 138},
    {"MaxVelRightHandFlexionExtension", 139}, {"MinVelRightHandFlexionExtension", 140},
    {"MaxVelLeftHandFlexionExtension", 141}, {"MinVelLeftHandFlexionExtension", 142},
    {"MeanCenterHipVel", 143}, {"UpperAxisPointX", 144}, {"UpperAxisPointY", 145},
    {"UpperAxisPointZ", 146}, {"LowerAxisPointX", 147}, {"LowerAxisPointY", 148},
    {"LowerAxisPointZ", 149}, {"RealMeasuredRotX", 150}, {"RealMeasuredRotY", 151},
    {"RealMeasuredRotZ", 152}, {"UpperLineAngWithOpenDoor", 153}, {"UpperLineAngWithPos1", 154},
    {"UpperLineAngWithPos2", 155}, {"UpperLineAngBeforeClose", 156},
    {"LowerLineAngWithOpenDoor", 157}, {"LowerLineAngWithPos1", 158},
    {"LowerLineAngWithPos2", 159}, {"LowerLineAngBeforeClose", 160},
    {"VerLine1AngWithOpenDoor", 161}, {"VerLine1AngWithPos1", 162},
    {"VerLine1AngWithPos2", 163}, {"VerLine1AngBeforeClose", 164},
    {"VerLine2AngWithOpenDoor", 165}, {"VerLine2AngWithPos1", 166},
    {"VerLine2AngWithPos2", 167}, {"VerLine2AngBeforeClose", 168}, {"MaxAngVel", 169},
    {"MaxLinVel", 170}, {"MaxEnergy", 171}, {"MinEnergy", 172},
    {"TimeFromFirstMkToSecond", 173}, {"MarkerArrive_01", 174}, {"MarkerArrive_02", 176},
    {"MarkerArrive_03", 178}, {"MarkerArrive_04", 180}, {"MarkerArrive_05", 182},
    {"MarkerArrive_06", 184}, {"MarkerArrive_07", 186}, {"MarkerArrive_08", 188},
    {"MarkerArrive_09", 190}, {"MarkerArrive_10", 192}, {"MarkerArriveTime_01", 175},
    {"MarkerArriveTime_02", 177}, {"MarkerArriveTime_03", 179}, {"MarkerArriveTime_04", 181},
    {"MarkerArriveTime_05", 183}, {"MarkerArriveTime_06", 185}, {"MarkerArriveTime_07", 187},
    {"MarkerArriveTime_08", 189}, {"MarkerArriveTime_09", 191}, {"MarkerArriveTime_10", 193},
    {"CarDoorEnergy", 194},
};

// Linear search with an exact, case-sensitive comparison. A null or unknown name gives 0, which is
// also the id of "Invalid", so callers can't tell those apart. Because the first match is
// returned, "Swing" gives 66, and 67, 72 and 73 can be reached by number but not by name.
int LookUp(const NAME_ID* table, size_t n, const char* name) {
  if (!name) return 0;
  for (size_t i = 0; i < n; ++i)
    if (std::strcmp(table[i].name, name) == 0) return table[i].id;
  return 0;
}

// Whole turns of 360 to take off b - a: d = trunc(b - a), q = trunc(d / 180)
// moved one away from 0, m = trunc(q / 2). Kept in doubles so that no
// difference can overflow an integer.
double DegreeTurns(double difference) {
  // Example: a difference of 350 gives q = 1, moved to 2, so 1 turn, and 350 becomes -10. A
  // difference of 170 gives q = 0, moved to 1, and trunc(0.5) is 0 turns. Exactly 180 counts as
  // one turn and becomes -180. The fraction is cut first, so 179.9 is treated as 179 and stays.
  const double d = std::trunc(difference);
  double q = std::trunc(d / 180.0);
  // A difference of 0 takes the -1 branch, which is harmless: trunc(-0.5) is still no turn.
  q += d > 0.0 ? 1.0 : -1.0;
  return std::trunc(q / 2.0);
}

// Half turns of pi to take off: 2 trunc((d / pi +- 1) / 2).
double RadianHalfTurns(double d) {
  // The result is even, so multiplying it by pi in Unwrap removes whole turns. Example: d = 3.5
  // gives (1.114 + 1) / 2 = 1.057, cut to 1, doubled to 2, and 2 pi comes off. For |d| below pi
  // the result is 0.
  return d > 0.0 ? 2.0 * std::trunc((d / kPi + 1.0) * 0.5) : 2.0 * std::trunc((d / kPi - 1.0) * 0.5);
}

// v moved by whole turns of the rule towards previous.
double Unwrap(UNWRAP_RULE rule, double v, double previous) {
  // One call can remove several turns, since the count comes from the whole difference and not
  // from a single step. The earlier value is the reference and is never changed, so a series has
  // to be unwrapped from its start towards its end.
  switch (rule) {
    case UNWRAP_RULE::kDegrees: return v - 360.0 * DegreeTurns(v - previous);
    case UNWRAP_RULE::kRadians: return v - kPi * RadianHalfTurns(v - previous);
    case UNWRAP_RULE::kNone: break;
  }
  return v;
}

// Unit horizontal projection (y is vertical).
VECTOR3 Horizontal(const VECTOR3& d) { return UnitByReciprocal({d.x, 0.0, d.z}); }
// deg(atan2(|u x v|, u . v)).
double UnsignedAngle(const VECTOR3& u, const VECTOR3& v) {
  // atan2 of the cross product's length and the dot product needs no unit vectors, as both grow by
  // the same factor |u||v|. The result lies in 0 to 180 degrees, and a zero vector gives 0 instead
  // of a division by zero.
  return std::atan2(Norm(Cross(u, v)), Dot(u, v)) * kDegreesPerRadian;
}
// The unsigned angle, positive only when (u x v)_y < 0.
double SignedAngle(const VECTOR3& u, const VECTOR3& v) {
  // Example: u along +x and v along +z have (u x v)_y = -1, so the angle is +90; swapping them
  // gives -90. With (u x v)_y exactly 0 the negative branch is taken, so opposite horizontal lines
  // read -180, not +180.
  const double a = UnsignedAngle(u, v);
  return Cross(u, v).y < 0.0 ? a : -a;
}

// Three-sample sums with the ends repeated; fewer than 3 samples stay as they are.
std::vector<double> Smooth(const std::vector<double>& x) {
  // The sums are not divided by 3. That is enough for Extrema, whose depth threshold is a fraction
  // of the range of the same sums, so the factor cancels. Example: 1, 2, 6, 3 becomes 9, 9, 11,
  // 11.
  const size_t n = x.size();
  if (n < 3) return x;
  std::vector<double> s(n);
  for (size_t i = 1; i + 1 < n; ++i) s[i] = x[i - 1] + x[i] + x[i + 1];
  // Repeating the neighbours makes both ends flat. FindPeaks asks for a strict rise on both sides,
  // so the samples next to the ends can't become peaks or troughs of a smoothed series.
  s[0] = s[1];
  s[n - 1] = s[n - 2];
  return s;
}

// Peaks (sign +1) or troughs (sign -1) of s deeper than h on both sides: from
// i towards either end a sample beyond s[i] -+ h must come before one past
// s[i] and before the end sample.
void FindPeaks(const std::vector<double>& s, double h, int sign, std::vector<int>& out) {
  const int n = int(s.size());
  for (int i = 1; i + 1 < n; ++i) {
    // Multiplying by the sign turns a trough into a peak, so one set of comparisons serves both
    // directions.
    const double v = sign * s[size_t(i)];
    // Strictly higher than both neighbours: a plateau of equal samples gives no extremum at all.
    if (!(v > sign * s[size_t(i - 1)] && v > sign * s[size_t(i + 1)])) continue;
    // Walks away from i until the curve has dropped by more than h (true) or risen above the
    // candidate (false). An equal sample doesn't stop the walk. Example: s = 3, 3, 9, 5, 5 with h
    // = 1.5 needs a sample below 7.5 on each side of the 9; the 3 on the left and the first 5 on
    // the right supply it, so index 2 is a peak.
    const auto deep = [&](int step) {
      for (int j = i + step; j > 0 && j < n - 1; j += step) {
        const double w = sign * s[size_t(j)];
        if (w < v - h) return true;
        if (w > v) return false;
      }
      return false;
    };
    if (deep(-1) && deep(+1)) out.push_back(i);
  }
}

// Frames of the extrema of x as FindVariableExtrema hands them out.
bool Extrema(const std::vector<double>& x, int kind, int* frames, int* count) {
  // kind 0 asks for peaks, 1 for troughs, 2 for both plus the two end samples. The indices written
  // count from 0, whereas the frame arguments of the variable queries count from 1. The number
  // found is known only afterwards, so the caller's array must already have room for all of them.
  if (kind < 0 || kind > 2 || !frames || !count) return false;
  const std::vector<double> s = Smooth(x);
  std::vector<int> found;
  if (!s.empty()) {
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    // A quarter of the smoothed range. Ripples shallower than this are not reported, and the
    // threshold scales with the series, so it works for degrees as well as for marker coordinates.
    const double h = (*hi - *lo) * 0.25;
    if (kind == 0 || kind == 2) FindPeaks(s, h, +1, found);
    if (kind == 1 || kind == 2) FindPeaks(s, h, -1, found);
    // The ends can't come out of FindPeaks, so they are added by hand, and the sort puts peaks,
    // troughs and ends into time order. A series of one sample yields index 0 twice.
    if (kind == 2) {
      found.push_back(0);
      found.push_back(int(s.size()) - 1);
      std::sort(found.begin(), found.end());
    }
  }
  for (size_t i = 0; i < found.size(); ++i) frames[i] = found[i];
  *count = int(found.size());
  return true;
}

// The walk of one band passage, over samples [b, e) of x.
struct PASSAGE {
  // Half-open and counted from 0: b is the first sample of the walk, e the one after its last.
  // FindVariablePassage turns this into frames counted from 1, both inclusive.
  int b = 0;
  int e = 0;
};

// Passage number `passage` (from 0) of x through [lo, hi]: starting in the
// direction of the first step, each walk goes from the first sample in the
// band on while x keeps moving that way, stays above lo and the next sample
// stays below hi; the direction flips after every walk, and a walk whose
// extent is below tolerance does not count. A walk that cannot move at all is
// retried once in the other direction from the same sample, then skipped.
bool FindPassage(const std::vector<double>& x, double lo, double hi, double tolerance, int passage,
                 PASSAGE* out) {
  // Example: x = 0, 2, 4, 6, 8, 6, 4, 2 with the band 1 to 7 and tolerance 1. The upward walk
  // starts at index 1 and stops at index 3, because the next sample, 8, is not below 7: passage 0
  // is [1, 3). Index 3 can't move either way and is skipped; index 4 is outside the band. The
  // downward walk from index 5 runs to the end: passage 1 is [5, 8).
  const int n = int(x.size());
  if (passage < 0 || n < 1) return false;
  // The first step sets the direction; a flat or falling start, or a single sample, counts as
  // downward.
  int d = n > 1 && x[1] > x[0] ? 1 : -1;
  int s = 0;
  int c = 0;
  // Start sample of the last walk that could not move, or -1. It tells a first failed try at a
  // sample from the second, and that is what keeps the loop from retrying the same sample forever.
  int emptyAt = -1;
  PASSAGE p;
  while (c <= passage) {
    int b = s;
    while (b < n && !(lo <= x[size_t(b)] && x[size_t(b)] <= hi)) ++b;
    // Ran out of samples in the band before reaching the requested passage. CountVariablePassages
    // relies on this false to know that it has counted them all.
    if (b >= n) return false;
    int e = b;
    // The lower bound is strict here but inclusive in the search for b, so a sample exactly at lo
    // can be chosen as a start yet can't begin a walk; it goes through the empty-walk branch.
    while (e < n && lo < x[size_t(e)]) {
      // The last sample has no successor to compare with, so it joins the walk as it is and e
      // becomes n. This also keeps x[e + 1] below inside the series.
      if (e == n - 1) {
        ++e;
        break;
      }
      const double now = x[size_t(e)];
      const double next = x[size_t(e + 1)];
      const bool moving = d > 0 ? now < next : now > next;
      if (!moving || !(next < hi)) break;
      ++e;
    }
    // Flipped before the empty-walk check, so a failed try switches direction too. Two failed
    // tries at one sample flip it twice, and the next sample starts with the direction the first
    // try had.
    d = -d;
    if (e == b) {
      // Nothing walked: the other direction from the same sample, then on.
      s = emptyAt == b ? b + 1 : b;
      emptyAt = b;
      continue;
    }
    emptyAt = -1;
    // The next search starts at the sample where this walk stopped, even when the walk is too
    // short to count. Since e is beyond b here, the position advances each time.
    s = e;
    // The extent is measured between the first and last samples walked, not against the band. A
    // walk of one sample has extent 0 and counts only if the tolerance is 0 or less.
    if (std::fabs(x[size_t(e - 1)] - x[size_t(b)]) < tolerance) continue;
    p = {b, e};
    ++c;
  }
  *out = p;
  return true;
}

}  // namespace

// Returns 0 for a null or unknown name. A nonzero id says that the name is in the table; whether a
// value can be computed is decided by ComputeVariableValue.
int HUMAN_MODEL::GetVariableId(const char* name) {
  return LookUp(kVariableNames, std::size(kVariableNames), name);
}

// No entry of this table has id 0, so 0 means that the name was not found. GetNumericalValue
// answers false for it.
int HUMAN_MODEL::GetNumericalValueId(const char* name) {
  return LookUp(kNumericalValueNames, std::size(kNumericalValueNames), name);
}

// Computes R2 transposed times R1, the orientation of the first body expressed in the axes of the
// second. sample counts from 0, unlike the frame of the calling methods. Negative or too large
// body indices are refused here, which lets the caller pass on the results of its name lookups
// unchecked.
bool HUMAN_MODEL::RelativeRotation(int sample, int first, int second, MAT33* out) const {
  if (!m_posesReady || first < 0 || second < 0 || first >= m_bodyCount ||
      second >= m_bodyCount || sample < 0 || sample >= m_frameCount)
    return false;
  // Each pose is read as rows of four values, of which the first three hold the rotation; hence
  // the stride of 4. The row index k is the one summed over, and that is what transposes the
  // second matrix.
  const double* r1 = PoseAt(sample, first).data();
  const double* r2 = PoseAt(sample, second).data();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += r2[4 * k + i] * r1[4 * k + j];
      (*out)(i, j) = sum;
    }
  return true;
}

// Evaluates one formula at one frame counted from 1. The point lookups take that frame as it is,
// while the curves and poses are indexed from 0 and get frame - 1. A formula that lacks a point,
// coordinate or body returns false. out is written without a null test, which GetVariableValue
// makes before calling.
bool HUMAN_MODEL::ComputeVariableValue(int frame, int variable, double* out) {
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  try {
    const auto point = [&](int id, VECTOR3* p) {
      double v[3];
      if (!ComputePointPosition(frame, id, v)) return false;
      *p = {v[0], v[1], v[2]};
      return true;
    };
    // Signed angle of two horizontal lines, each from the second point to the first.
    const auto lines = [&](int a1, int a2, int b1, int b2) {
      // The order within each pair fixes the direction of its line, and swapping one pair turns
      // the result by half a turn. Both lines lose their y component first, so the result is the
      // angle seen from above.
      VECTOR3 p[4];
      if (!point(a1, &p[0]) || !point(a2, &p[1]) || !point(b1, &p[2]) || !point(b2, &p[3]))
        return false;
      *out = SignedAngle(Horizontal(p[0] - p[1]), Horizontal(p[2] - p[3]));
      return true;
    };
    // Signed angle of a horizontal line against the target direction.
    const auto target = [&](int a1, int a2) {
      // Cases 7 to 10 pass their two points in the opposite order to cases 1 to 4, so the line
      // points the other way. For laterality 1 the target direction is reversed as well.
      VECTOR3 p[2];
      if (!point(a1, &p[0]) || !point(a2, &p[1])) return false;
      VECTOR3 d = UnitByReciprocal({m_targetDirection[0], m_targetDirection[1], m_targetDirection[2]});
      if (m_laterality == 1) d = {-d.x, -d.y, -d.z};
      *out = SignedAngle(Horizontal(p[0] - p[1]), d);
      return true;
    };
    // deg(coordinate) + 180 at the sample.
    const auto coordinate = [&](const char* name) {
      // The offset makes a joint coordinate of 0 read as 180 degrees. Example: -1.5708 rad gives
      // -90 + 180 = 90.
      const int j = CoordinateIndexOf(name);
      if (j < 0 || j >= m_coordinateCount) return false;
      *out = m_coordinateCurves[j].At(frame - 1) * kDegreesPerRadian + 180.0;
      return true;
    };
    // Angle e of the relative rotation of two bodies, in degrees.
    const auto euler = [&](const char* first, const char* second, int e, double* angle) {
      // e selects one of the three Euler angles. The order of the bodies matters: the first one's
      // rotation is expressed relative to the second, and swapping them inverts the rotation.
      // Signs are left to the individual cases.
      const int b1 = BodyIndexOf(first);
      const int b2 = BodyIndexOf(second);
      MAT33 r;
      if (!RelativeRotation(frame - 1, b1, b2, &r)) return false;
      double angles[3];
      RotationToEulerAngles(r, angles);
      *angle = angles[e] * kDegreesPerRadian;
      return true;
    };
    // Heading of the horizontal elbow-to-wrist line at a frame.
    const auto heading = [&](int elbow, int wrist, int f, double* a) {
      // Takes the frame as an argument, unlike the lambdas above, because variables 109 and 110
      // compare the current frame with frame 1. The result is in radians.
      double pe[3];
      double pw[3];
      if (!ComputePointPosition(f, elbow, pe) || !ComputePointPosition(f, wrist, pw)) return false;
      const VECTOR3 d = Horizontal({pe[0] - pw[0], pe[1] - pw[1], pe[2] - pw[2]});
      *a = std::atan2(d.z, d.x);
      return true;
    };
    // Angle of the elbow-to-wrist line above the horizontal, positive when the wrist is higher.
    // Example: a wrist 1 above the elbow and 1 to its side has d.y = -1, and the leading minus
    // turns -45 into +45. The square root is never negative, so the result stays within -90 to 90.
    const auto elevation = [&](int elbow, int wrist) {
      VECTOR3 e;
      VECTOR3 w;
      if (!point(elbow, &e) || !point(wrist, &w)) return false;
      const VECTOR3 d = e - w;
      *out = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegreesPerRadian;
      return true;
    };
    double angle = 0.0;
    switch (variable) {
      case 1: return lines(14, 15, 10, 11);
      case 2: return lines(10, 11, 5, 6);
      case 3: return lines(14, 15, 5, 6);
      case 4: return lines(7, 8, 5, 6);
      case 5: return coordinate("RElbowAJ");
      case 6: return coordinate("LElbowAJ");
      case 7: return target(15, 14);
      case 8: return target(11, 10);
      case 9: return target(8, 7);
      case 10: return target(6, 5);
      case 11: return coordinate("RCalfExtAJ");
      case 12: return coordinate("LCalfExtAJ");
      case 13:
      // Both variables measure the angle at point 12 between the line to point 21 and a second
      // line: straight up for 14, towards point 13 for 13. The angle is unsigned, so the side of
      // the lean is not told.
      case 14: {
        VECTOR3 throat;
        VECTOR3 centre;
        if (!point(21, &throat) || !point(12, &centre)) return false;
        VECTOR3 other{0.0, 1.0, 0.0};
        if (variable == 13) {
          VECTOR3 hip;
          if (!point(13, &hip)) return false;
          other = hip - centre;
        }
        *out = UnsignedAngle(throat - centre, other);
        return true;
      }
      // Measured from the model origin, whose height ComputeFootPoints sets to 80 below the mean
      // of the two foot points. Example: foot points at a mean height of 100 give an origin of 20,
      // and a stored height of 1000 reads 980.
      case 15:
        // The heights are the last thing the analysis fills.
        if (size_t(frame) > m_cogHeights.size()) return false;
        *out = m_cogHeights[size_t(frame - 1)] - m_modelOrigin[1];
        return true;
      case 19:
        if (!euler("RCalfIntB", "RFootB", 0, &angle)) return false;
        *out = -angle;
        return true;
      case 20: return euler("RThighIntB", "RCalfIntB", 0, out);
      // Three variables share this path: angle 0 for 21 and 24, angle 2 for 27. The angle is
      // negated before it is normalised. Variable 30, the left-hand counterpart of 27, has its own
      // case because it must not be negated.
      case 21:
      case 24:
      case 27: {
        const char* thigh = variable == 24 ? "LThighIntB" : "RThighIntB";
        if (!euler("HipB", thigh, variable == 27 ? 2 : 0, &angle)) return false;
        angle = -angle;
        *out = NormalizeAngle180(&angle);
        return true;
      }
      case 22:
        if (!euler("LCalfIntB", "LFootB", 0, &angle)) return false;
        *out = -angle;
        return true;
      case 23: return euler("LThighIntB", "LCalfIntB", 0, out);
      case 30:
        if (!euler("HipB", "LThighIntB", 2, &angle)) return false;
        *out = NormalizeAngle180(&angle);
        return true;
      case 109:
      // Change of heading since frame 1, so frame 1 reads 0. The right side is negated to mirror
      // the left. The difference of two atan2 results is not wrapped: a heading going from 170 to
      // -170 degrees gives -340, which a degree unwrap in GetVariableSeries brings back to +20.
      case 110: {
        const int elbow = variable == 109 ? 16 : 17;
        const int wrist = variable == 109 ? 18 : 19;
        double now = 0.0;
        double first = 0.0;
        if (!heading(elbow, wrist, frame, &now) || !heading(elbow, wrist, 1, &first)) return false;
        const double turn = (now - first) * kDegreesPerRadian;
        *out = variable == 109 ? -turn : turn;
        return true;
      }
      case 111: return elevation(16, 18);
      case 112: return elevation(17, 19);
      case 127:
        if (!m_kineticEnergy) return false;
        *out = m_kineticEnergy->At(frame - 1);
        return true;
      // Relative to the first frame, which therefore reads 0: for this quantity the change
      // matters, not the absolute level.
      case 128:
        if (!m_potentialEnergy) return false;
        *out = m_potentialEnergy->At(frame - 1) - m_potentialEnergy->At(0);
        return true;
      // An id without a formula records kBadVariable, unlike a known variable whose input data is
      // absent, which just returns false.
      default:
        RecordError(kBadVariable);
        return false;
    }
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// Default rule by id. kNone keeps quantities that are not angles from losing a real change: if the
// energy of variable 127 rose by 400 between two frames, a degree rule would take 360 off. Ids in
// neither list, unknown ones included, are treated as degrees.
UNWRAP_RULE HumanVariableUnwrap(int id) {
  if (id == 41 || id == 87 || id == 88 || id == 120 || id == 121 || (id >= 126 && id <= 142))
    return UNWRAP_RULE::kNone;
  if ((id >= 122 && id <= 125) || id == 143 || id == 144) return UNWRAP_RULE::kRadians;
  return UNWRAP_RULE::kDegrees;
}

// A sport's own function replaces the default table entirely, so it has to answer for each id it
// may be asked about.
UNWRAP_RULE HUMAN_MODEL::UnwrapRule(int variable) const {
  return m_sport.unwrap ? m_sport.unwrap(variable) : HumanVariableUnwrap(variable);
}

// Forward difference with the pair before it at the last frame; the later
// value is moved by whole turns of 360 towards the earlier one (by the
// variable's unwrap rule when the sport unwraps rates).
bool HUMAN_MODEL::ComputeVariableRate(int frame, int variable, double* out) {
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  try {
    // At the last frame the pair is (n - 1, n), so the last two frames share one rate. With a
    // single frame k becomes 0, and ComputeVariableValue refuses it with kBadFrame.
    const int k = frame == m_frameCount ? frame - 1 : frame;
    double a = 0.0;
    double b = 0.0;
    if (!ComputeVariableValue(k, variable, &a) || !ComputeVariableValue(k + 1, variable, &b))
      return false;
    // Without this a passage through +-180 would look like a huge rate. Example: a = 179, b = -179
    // and a period of 0.01 s: b moves to 181 and the rate is 200 degrees per second, not -35800.
    b = Unwrap(m_sport.unwrapRates ? UnwrapRule(variable) : UNWRAP_RULE::kDegrees, b, a);
    *out = (b - a) / m_multibody->GetFramePeriod();
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// The formula is evaluated at the sample ComputeDisplayedFrame passes to the lambda, not directly
// at the frame argument, so the two must not be mixed up inside the lambda.
bool HUMAN_MODEL::GetVariableValue(int frame, int variable, double* out) {
  try {
    if (!out || !m_multibody) return false;
    return ComputeDisplayedFrame<1>(frame, out, [&](int sample, double* value) {
      return ComputeVariableValue(sample, variable, value);
    });
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetVariableRate(int frame, int variable, double* out) {
  try {
    // The model is tested here because ComputeVariableRate takes the frame period from it without
    // a test of its own.
    if (!out || !m_multibody) return false;
    return ComputeDisplayedFrame<1>(frame, out, [&](int sample, double* value) {
      return ComputeVariableRate(sample, variable, value);
    });
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// out needs room for m_frameCount values. If a frame fails, the call returns false with the
// earlier frames already written, so the contents can be used only after a true result.
bool HUMAN_MODEL::GetVariableSeries(int variable, double* out) {
  try {
    if (!out) return false;
    const UNWRAP_RULE rule = UnwrapRule(variable);
    for (int f = 1; f <= m_frameCount; ++f) {
      double v = 0.0;
      if (!GetVariableValue(f, variable, &v)) return false;
      // Compared with the previous output, which is itself unwrapped, so turns add up along the
      // series. Example: 170, -170, -150 becomes 170, 190, 210. Comparing with the raw previous
      // value would bring the third sample back to -150.
      out[f - 1] = f > 1 ? Unwrap(rule, v, out[f - 2]) : v;
    }
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// Five-point central differences inside, three-point next to the ends and
// two-point at the ends, then a 3 Hz low-pass. A single frame has rate 0.
bool HUMAN_MODEL::GetVariableRateSeries(int variable, double* out) {
  try {
    if (!out || !m_multibody) return false;
    const int n = m_frameCount;
    if (n < 1) return true;
    std::vector<double> x(size_t(n), 0.0);
    // The differences below need no unwrapping of their own, since the series is already
    // continuous under the variable's rule.
    if (!GetVariableSeries(variable, x.data())) return false;
    const double t = m_multibody->GetFramePeriod();
    if (n == 1) {
      out[0] = 0.0;
      return true;
    }
    out[0] = (x[1] - x[0]) / t;
    out[n - 1] = (x[size_t(n - 1)] - x[size_t(n - 2)]) / t;
    // Two frames have no inner sample, so the end differences are all there is. With three frames
    // both lines write the same element with the same value.
    if (n >= 3) {
      out[1] = (x[2] - x[0]) / (2.0 * t);
      out[n - 2] = (x[size_t(n - 1)] - x[size_t(n - 3)]) / (2.0 * t);
    }
    // Runs only from five frames on. Check of the weights on a line rising by 1 per frame: -2 + 8
    // + 8 - 2 = 12, divided by 12 t, gives the slope 1 / t.
    for (int i = 2; i <= n - 3; ++i)
      out[i] = (x[size_t(i - 2)] - 8.0 * x[size_t(i - 1)] + 8.0 * x[size_t(i + 1)] -
                x[size_t(i + 2)]) /
               (12.0 * t);
    // Filters in place, so it has to come after all the differences: filtering part of them first
    // would mix filtered and raw samples.
    NumFilterPadded(out, n, t, kRateCutoffHz, kPadStart, kPadEnd);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// source 0 searches the unwrapped values, 1 the filtered rates. Both are checked before the series
// is computed, as that evaluates the variable at each frame. The resulting indices count from 0,
// as described at Extrema.
bool HUMAN_MODEL::FindVariableExtrema(int variable, int source, int kind, int* frames,
                                      int* count) {
  if (source != 0 && source != 1) return false;
  if (kind < 0 || kind > 2) return false;
  try {
    std::vector<double> x(size_t(m_frameCount > 0 ? m_frameCount : 0));
    const bool ok = source == 0 ? GetVariableSeries(variable, x.data())
                                : GetVariableRateSeries(variable, x.data());
    if (!ok) return false;
    return Extrema(x, kind, frames, count);
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::FindMarkerExtrema(const char* marker, int axis, int kind, int* frames,
                                    int* count) {
  if (axis < 0 || axis > 2 || kind < 0 || kind > 2 || !marker) return false;
  try {
    // The trajectory of a model point, else the capture's rows.
    int n = 0;
    int i = -1;
    // An index of -1 becomes a very large size_t and fails the bound, so the same test covers both
    // ends. Points without a trajectory fall through to the capture, whose header then supplies
    // the length.
    if (FindModelPoint(marker, &i) && size_t(i) < m_markerTrajectories.size() &&
        m_markerTrajectories[size_t(i)]) {
      n = m_markerTrajectories[size_t(i)]->GetFrameCount();
    } else if (m_motion) {
      CAPTURE_HEADER header;
      m_motion->GetHeader(&header);
      n = int(header.GetFrameCount());
    }
    if (n < 1) return false;
    std::vector<double> x(static_cast<size_t>(n));
    double* out[3] = {nullptr, nullptr, nullptr};
    // Only the wanted axis gets a buffer; the other two stay null to mark them as not requested.
    out[axis] = x.data();
    if (!GetMarkerTrajectory(marker, out[0], out[1], out[2])) return false;
    // Missing samples from a flat-ended spline through the present ones.
    std::vector<double> at;
    std::vector<double> value;
    bool gaps = false;
    for (int f = 0; f < n; ++f) {
      const double v = x[size_t(f)];
      // The knots are the present samples at their own frame indices, so uneven spacing across a
      // gap is kept. Leaving the gaps in would spoil the search: one sample near 1e10 would
      // stretch the range, and with it the depth threshold, until real peaks no longer pass.
      if (std::isfinite(v) && std::fabs(v) < kMissingMarker) {
        at.push_back(f);
        value.push_back(v);
      } else {
        gaps = true;
      }
    }
    // A complete series skips the spline. Otherwise just the missing samples are overwritten; the
    // measured ones keep their exact values.
    if (gaps) {
      const int mode = 1;
      const CUBIC_SPLINE spline(int(at.size()), at.data(), value.data(), 0.0, 0.0, mode);
      for (int f = 0; f < n; ++f) {
        const double v = x[size_t(f)];
        if (!(std::isfinite(v) && std::fabs(v) < kMissingMarker)) x[size_t(f)] = spline.Evaluate(f);
      }
    }
    return Extrema(x, kind, frames, count);
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

namespace {

// Largest (sign +1) or smallest (sign -1) of a series.
double Extreme(const std::vector<double>& x, int sign) {
  // Dereferences the result directly, so the series must not be empty. Both callers return early
  // when there are no frames.
  return sign > 0 ? *std::max_element(x.begin(), x.end()) : *std::min_element(x.begin(), x.end());
}

}  // namespace

// Taken over the raw samples, without the smoothing and depth test of FindVariableExtrema, so the
// first or last frame can win. Angles are unwrapped beforehand: 170, -170 becomes 170, 190, and
// the maximum is 190.
bool HUMAN_MODEL::GetVariableMaximum(int variable, int source, double* out) {
  if ((source != 0 && source != 1) || !out || m_frameCount < 1) return false;
  try {
    std::vector<double> x(static_cast<size_t>(m_frameCount));
    const bool ok = source == 0 ? GetVariableSeries(variable, x.data())
                                : GetVariableRateSeries(variable, x.data());
    if (!ok) return false;
    *out = Extreme(x, +1);
    return true;
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  }
}

// Mirror of GetVariableMaximum with the same preconditions; a change to one usually belongs in
// both.
bool HUMAN_MODEL::GetVariableMinimum(int variable, int source, double* out) {
  if ((source != 0 && source != 1) || !out || m_frameCount < 1) return false;
  try {
    std::vector<double> x(static_cast<size_t>(m_frameCount));
    const bool ok = source == 0 ? GetVariableSeries(variable, x.data())
                                : GetVariableRateSeries(variable, x.data());
    if (!ok) return false;
    *out = Extreme(x, -1);
    return true;
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  }
}

// A flat-ended cubic spline through ((f - 1) T, value of frame f), sampled at
// 1 %, 2 %, ..., 100 % of [t0, t1].
bool HUMAN_MODEL::ResampleVariable(int variable, double t0, double t1, double out[100]) {
  if (!out || !m_multibody || m_frameCount < 1) return false;
  try {
    const int n = m_frameCount;
    const double period = m_multibody->GetFramePeriod();
    std::vector<double> x(static_cast<size_t>(n));
    std::vector<double> y(static_cast<size_t>(n));
    if (!GetVariableSeries(variable, y.data())) return false;
    // Frame 1 lies at time 0, so t0 and t1 are measured from the first frame in the unit of the
    // period.
    for (int f = 0; f < n; ++f) x[size_t(f)] = f * period;
    const int mode = 1;
    const CUBIC_SPLINE spline(n, x.data(), y.data(), 0.0, 0.0, mode);
    // i starts at 1, so t0 itself is not sampled while t1 is. Example: t0 = 0.5 and t1 = 1.5 give
    // 0.51 first and 1.5 last.
    for (int i = 1; i <= kResampleCount; ++i)
      out[i - 1] = spline.Evaluate(t0 + i * (t1 - t0) * 0.01);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// Same time grid as ResampleVariable, but the knots are the frame-by-frame rates of
// GetVariableRate, not the low-passed series of GetVariableRateSeries. The result can therefore be
// rougher than the rates used by SplineVariable.
bool HUMAN_MODEL::ResampleVariableRate(int variable, double t0, double t1, double out[100]) {
  if (!out || !m_multibody || m_frameCount < 1) return false;
  try {
    const int n = m_frameCount;
    const double period = m_multibody->GetFramePeriod();
    std::vector<double> x(static_cast<size_t>(n));
    std::vector<double> y(static_cast<size_t>(n));
    for (int f = 1; f <= n; ++f) {
      x[size_t(f - 1)] = (f - 1) * period;
      if (!GetVariableRate(f, variable, &y[size_t(f - 1)])) return false;
    }
    const int mode = 1;
    const CUBIC_SPLINE spline(n, x.data(), y.data(), 0.0, 0.0, mode);
    for (int i = 1; i <= kResampleCount; ++i)
      out[i - 1] = spline.Evaluate(t0 + i * (t1 - t0) * 0.01);
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::FindVariablePassage(int valueVariable, int rateVariable, double lo, double hi,
                                      double tolerance, int passage, int* first, int* last) {
  try {
    if (m_frameCount < 1) return false;
    std::vector<double> x(static_cast<size_t>(m_frameCount));
    std::vector<double> r(static_cast<size_t>(m_frameCount));
    if (!GetVariableSeries(valueVariable, x.data())) return false;
    if (!GetVariableRateSeries(rateVariable, r.data())) return false;
    PASSAGE p;
    if (!FindPassage(x, lo, hi, tolerance, passage, &p)) return false;
    // Converts [b, e) counted from 0 into frames counted from 1, both inclusive: b gains 1, while
    // the exclusive e already equals the last frame's number. Example: [5, 8) becomes frames 6 to
    // 8. Either pointer may be null if that end is not needed.
    if (first) *first = p.b + 1;
    if (last) *last = p.e;
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

// Returns 0 when the series can't be computed as well as when no passage exists, so 0 alone
// doesn't tell the two apart. FindPassage starts from the first sample on each call, and count is
// both the tally and the number of the next passage to ask for.
int HUMAN_MODEL::CountVariablePassages(int valueVariable, int rateVariable, double lo, double hi,
                                       double tolerance) {
  try {
    if (m_frameCount < 1) return 0;
    std::vector<double> x(static_cast<size_t>(m_frameCount));
    std::vector<double> r(static_cast<size_t>(m_frameCount));
    if (!GetVariableSeries(valueVariable, x.data())) return 0;
    if (!GetVariableRateSeries(rateVariable, r.data())) return 0;
    // Every counted passage consumes at least one sample, so this ends.
    int count = 0;
    PASSAGE p;
    while (FindPassage(x, lo, hi, tolerance, count, &p)) ++count;
    return count;
  } catch (...) {
    RecordError(kQueryFailed);
    return 0;
  }
}

// Expresses the rate as a function of the value within one passage, and samples it at count evenly
// spaced values from lo to hi, both included. This makes passages of different duration
// comparable, as time drops out.
bool HUMAN_MODEL::SplineVariable(int valueVariable, int rateVariable, double lo, double hi,
                                 double tolerance, int passage, double* out, int count) {
  try {
    if (!out || m_frameCount < 1) return false;
    std::vector<double> x(static_cast<size_t>(m_frameCount));
    std::vector<double> r(static_cast<size_t>(m_frameCount));
    if (!GetVariableSeries(valueVariable, x.data())) return false;
    if (!GetVariableRateSeries(rateVariable, r.data())) return false;
    PASSAGE p;
    if (!FindPassage(x, lo, hi, tolerance, passage, &p)) return false;
    const int b = p.b;
    // Here e is the last sample of the walk, not the one after it. It serves to tell the direction
    // below and is not a knot itself.
    const int e = p.e - 1;
    // Samples b .. e - 1, ordered by increasing value.
    std::vector<double> knotsX;
    std::vector<double> knotsY;
    for (int i = b; i < e; ++i) {
      knotsX.push_back(x[size_t(i)]);
      knotsY.push_back(r[size_t(i)]);
    }
    // A passage of one sample leaves no knot to sample.
    if (knotsX.empty()) return false;
    // A downward passage gives falling values, and the spline needs rising abscissas. Both arrays
    // are reversed together so that each rate stays with its value. The walk is strictly monotone,
    // so no two knots share an abscissa.
    if (!(x[size_t(b)] < x[size_t(e)])) {
      std::reverse(knotsX.begin(), knotsX.end());
      std::reverse(knotsY.begin(), knotsY.end());
    }
    const int mode = 1;
    const CUBIC_SPLINE spline(int(knotsX.size()), knotsX.data(), knotsY.data(), 0.0, 0.0, mode);
    const double x0 = knotsX.front();
    const double x1 = knotsX.back();
    for (int i = 0; i < count; ++i) {
      // One sample takes lo, avoiding a division by count - 1 = 0.
      const double v = count > 1 ? lo + i * (hi - lo) / (count - 1) : lo;
      // Values the passage did not reach are set to 0.0, not extrapolated. Example: knots at 4 and
      // 6, lo = 1, hi = 7 and count = 4 give v = 1, 3, 5, 7, and only 5 is evaluated.
      out[i] = x0 <= v && v <= x1 ? spline.Evaluate(v) : 0.0;
    }
    return true;
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}

bool HUMAN_MODEL::GetNumericalValue(int id, double* out) {
  if (!out) return false;
  try {
    // Statistic 0 mean, 1 maximum, 2 minimum of a parameter's final curve.
    const auto parameter = [&](const char* name, int statistic) {
      const int i = m_multibody ? m_multibody->FindParameter(name) : -1;
      if (i < 0 || i >= m_parameterCount) {
        RecordError(kInitFailed);
        return false;
      }
      const PARAMETER_CURVE& c = m_finalParameters[i];
      *out = statistic == 0 ? c.Mean() : statistic == 1 ? c.Max() : c.Min();
      return true;
    };
    // Three parameters' statistics per side: min, mean, max in id order.
    switch (id) {
      case 1: return parameter("MeanFootLengthPAR", 0);
      case 2: return parameter("MeanCalfLengthPAR", 0);
      case 3: return parameter("RCalfLengthPAR", 0);
      case 4: return parameter("LCalfLengthPAR", 0);
      case 5: return parameter("MeanThighLengthPAR", 0);
      case 6: return parameter("RArmLengthPAR", 2);
      case 7: return parameter("LArmLengthPAR", 2);
      case 8: return parameter("RArmLengthPAR", 0);
      case 9: return parameter("LArmLengthPAR", 0);
      case 10: return parameter("RArmLengthPAR", 1);
      case 11: return parameter("LArmLengthPAR", 1);
      case 12: return parameter("RForearmLengthPAR", 2);
      case 13: return parameter("LForearmLengthPAR", 2);
      case 14: return parameter("RForearmLengthPAR", 0);
      case 15: return parameter("LForearmLengthPAR", 0);
      case 16: return parameter("RForearmLengthPAR", 1);
      case 17: return parameter("LForearmLengthPAR", 1);
      case 18: return parameter("HipWidthPAR", 1);
      case 19: return parameter("HipWidthPAR", 0);
      case 20: return parameter("HipWidthPAR", 2);
      case 21: return parameter("TorsoHeightPAR", 1);
      case 22: return parameter("TorsoHeightPAR", 0);
      case 23: return parameter("TorsoHeightPAR", 2);
      case 24: return parameter("ShoulderWidthPAR", 1);
      case 25: return parameter("ShoulderWidthPAR", 0);
      case 26: return parameter("ShoulderWidthPAR", 2);
      case 27: return parameter("Head3PAR", 0);
      case 37: {
        int frames = 0;
        GetNumFrames(&frames);
        if (frames < 1) return false;
        double sum = 0.0;
        for (int f = 1; f <= frames; ++f) {
          double v = 0.0;
          if (!GetVariableValue(f, 41, &v)) return false;
          sum += v;
        }
        *out = sum / frames;
        return true;
      }
      case 46: *out = 1.0; return true;
      // Point 13 is the same point that variable 13 uses as the far end of its second line.
      case 143: return GetPointMeanSpeed(13, out);
      default: break;
    }
    // Extremes of variables and of their rates: (id of the maximum, variable,
    // source); the minimum's id follows the maximum's.
    struct EXTREME {
      int id;
      int variable;
      int source;
    };
    // Each row serves two ids, so the id after a listed one must stay reserved for the minimum.
    // Example: id 80 matches the row {79, 105, 1} as 79 + 1 and asks for the minimum rate of
    // variable 105.
    static constexpr EXTREME kExtremes[] = {
        {75, 105, 0}, {77, 106, 0}, {79, 105, 1}, {81, 106, 1}, {127, 90, 0}, {129, 96, 0},
        {131, 89, 0}, {133, 95, 0}, {135, 90, 1}, {137, 96, 1}, {139, 89, 1}, {141, 95, 1},
    };
    for (const EXTREME& e : kExtremes) {
      if (id == e.id) return GetVariableMaximum(e.variable, e.source, out);
      if (id == e.id + 1) return GetVariableMinimum(e.variable, e.source, out);
    }
    // An id that matches neither the switch nor the table gives false without recording an error.
    return false;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}
