// Closed-form geometry of the swing overlays: joint angles, putter-head path points, weight-arrow heights.
#pragma once

#include <optional>
#include <vector>

#include "core/fvector3.h"
#include "core/vector3.h"

// The angle in degrees (0..180) between two directions: with the unit
// vectors a and b, d = a . b clamped to [-1, 1] and atan2(sqrt(1 - d^2), d).
// Empty when either direction has no length (kZeroNorm or less) or is not
// finite.
std::optional<double> CalcAngleBetween(const VECTOR3& a, const VECTOR3& b);

// The spine angle at the hip centre between the trunk (towards the throat)
// and the thighs (towards the knee midpoint); empty as CalcAngleBetween.
std::optional<double> CalcSpineAngle(const VECTOR3& hipCentre, const VECTOR3& throat, const VECTOR3& kneeMidpoint);
// The neck angle at the throat between the head (towards the top of the
// head) and the trunk (towards the hip centre): 180 minus the angle between
// throat - hip centre and top of head - throat.
std::optional<double> CalcNeckAngle(const VECTOR3& hipCentre, const VECTOR3& throat, const VECTOR3& topOfHead);

// The two ends of a putter head at one frame, from the club end P, the grip
// G and the outer club point Q: u = unit(G - P) up the shaft, v = unit(Q - P),
// w = unit(u x v) the normal of the shaft and head, n = w x u,
// r = unit(cos a u + sin a n) with a = 79 x 3.1416 / 180 (the shaft turned
// toward the head), s = 30 right-handed and -30 left-handed:
// outside = P - 72 r + s w, inside = P + 45 r + s w.
// False (outputs unchanged) when a direction has no length or a result is
// not finite.
constexpr double kPutterTurn = 79.0 * 3.1416 / 180.0;
bool CalcPutterHeadEnds(const FVECTOR3& clubEnd, const FVECTOR3& grip, const FVECTOR3& outer, bool rightHanded,
                        FVECTOR3* outside, FVECTOR3* inside);

// The putter head's two paths over a stroke, one point of each per frame of
// the three series (the shortest decides the count): a frame where
// CalcPutterHeadEnds fails repeats the frame before it, leading ones the
// first frame that works. False (paths empty) when no frame works.
bool CalcPutterPaths(const std::vector<VECTOR3>& clubEnd, const std::vector<VECTOR3>& grip,
                     const std::vector<VECTOR3>& outer, bool rightHanded, std::vector<FVECTOR3>* outside,
                     std::vector<FVECTOR3>* inside);

// The height factor of one weight arrow. Built at height L (factor 1), the
// arrow stands on y = 0 and is scaled in y about the origin; it must show
// the height L x F / 100 for the foot force F. The factor last applied is
// kept, so a force at or below 1 % (or not finite) leaves the arrow as it is
// and the next force is measured against what the arrow shows, not against
// a force that was skipped.
class WEIGHT_ARROW_HEIGHT {
 public:
  // The y scale that takes the arrow to F / 100 (target / applied), or
  // empty when F / 100 is 0.01 or less or not finite; the applied factor
  // becomes the target when a scale comes back.
  std::optional<float> ScaleFor(double force);
  float GetFactor() const { return m_factor; }

 private:
  float m_factor = 1.0f;
};
