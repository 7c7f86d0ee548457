// The Analysis pages' read-outs of one frame: which body-model value each control shows, by kicking side.
#pragma once

#include <optional>
#include <string>

class ANIMATED_MODEL;

// How a Legs value is asked for, and which unit family scales it.
enum class LEGS_SOURCE { kVariableValue, kPointSpeed };
enum class LEGS_FACTOR { kAngle, kVelocity };

// One Legs read-out: its value control, the variable or body point it shows
// for a right-footed (laterality 0) and a left-footed kick, and its unit
// label.
struct LEGS_READOUT {
  int control;
  int rightId;
  int leftId;
  LEGS_SOURCE source;
  LEGS_FACTOR factor;
  int unitLabel;
};

inline constexpr int kLegsReadoutCount = 7;
// In the order the page refreshes them: foot velocity 1375, shooting knee
// 1373, resting knee 1371, flexion 1376, rotation 1377, angle with the
// target line 1372, angle with the shooting leg 1370.
extern const LEGS_READOUT kLegsReadouts[kLegsReadoutCount];

// True for a left-footed kick: every laterality but 0 (right-footed), as the
// soccer body models read it.
bool IsLeftFooted(ANIMATED_MODEL& model);

// The raw value of a read-out (degrees, metres per second) at modelFrame
// (from 1), the laterality asked again; nothing when the call fails or the
// value is not finite.
std::optional<double> ReadLegsValue(ANIMATED_MODEL& model, const LEGS_READOUT& readout, int modelFrame);

// The Posture page's raw values at modelFrame (from 1): the rates of the
// shoulder line (variable 7) and the hip line (8), degrees per second, and
// the forward (x) velocity of the centre of gravity (body point 22), m/s.
struct POSTURE_VALUES {
  std::optional<double> shouldersRate;
  std::optional<double> hipsRate;
  std::optional<double> forwardVelocity;
};
POSTURE_VALUES ReadPostureValues(ANIMATED_MODEL& model, int modelFrame);

// The bars' full scales over the whole capture: the largest magnitude of
// each rate series, and the largest speed of the centre of gravity. A
// series the model cannot give (or an empty capture) leaves its scale 0.
struct POSTURE_MAXIMA {
  double shoulders = 0.0;
  double hips = 0.0;
  double centreOfGravity = 0.0;
};
POSTURE_MAXIMA CalcPostureMaxima(ANIMATED_MODEL& model);

// "%2.1f" of value x factor, "0.0" for what rounds to nought either side;
// "n/a" without a value.
std::string FormatReadout(const std::optional<double>& value, double factor);

// A bar's range from its full scale: the integer part, at least 1.
int GaugeRange(double fullScale);
// A bar's position: the integer part of value, kept inside 0..range (0
// without a value).
int GaugePosition(const std::optional<double>& value, int range);

inline constexpr int kShoulderRotationVariable = 7;
inline constexpr int kHipRotationVariable = 8;
inline constexpr int kCentreOfGravityPoint = 22;
