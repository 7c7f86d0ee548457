// Closed-form geometry of the swing overlays: joint angles, putter-head path points, weight-arrow heights.
#include "golfapp/SwingGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.29577951307855;
// A foot force of 100 shows an arrow at the height it was built with, so a force of 50 asks for
// half that height.
constexpr double kArrowReferenceForce = 100.0;
constexpr double kSmallestArrowFactor = 0.01;

bool IsFinite(const FVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// unit(v), or false when v has no length or is not finite.
bool TryUnit(const VECTOR3& v, VECTOR3* unit) {
  const double length = Norm(v);
  // Testing the length here keeps the division below away from zero, infinity and NaN. Callers can
  // then treat every unit vector they get as usable.
  if (!std::isfinite(length) || !(length > kZeroNorm)) return false;
  *unit = v * (1.0 / length);
  return true;
}

}  // namespace

std::optional<double> CalcAngleBetween(const VECTOR3& a, const VECTOR3& b) {
  VECTOR3 ua, ub;
  if (!TryUnit(a, &ua) || !TryUnit(b, &ub)) return std::nullopt;
  // Rounding can push the dot product of two parallel unit vectors slightly above 1, which would
  // make 1 - d * d negative and the square root NaN.
  const double d = std::clamp(Dot(ua, ub), -1.0, 1.0);
  return std::atan2(std::sqrt(1.0 - d * d), d) * kDegreesPerRadian;
}

std::optional<double> CalcSpineAngle(const VECTOR3& hipCentre, const VECTOR3& throat, const VECTOR3& kneeMidpoint) {
  // Both directions start at the hip centre, so a throat straight above it and knees straight
  // below it give 180, and bending forward makes the value smaller.
  return CalcAngleBetween(throat - hipCentre, kneeMidpoint - hipCentre);
}

std::optional<double> CalcNeckAngle(const VECTOR3& hipCentre, const VECTOR3& throat, const VECTOR3& topOfHead) {
  const std::optional<double> a = CalcAngleBetween(topOfHead - throat, throat - hipCentre);
  if (!a) return std::nullopt;
  return 180.0 - *a;
}

bool CalcPutterHeadEnds(const FVECTOR3& clubEnd, const FVECTOR3& grip, const FVECTOR3& outer, bool rightHanded,
                        FVECTOR3* outside, FVECTOR3* inside) {
  if (!IsFinite(clubEnd) || !IsFinite(grip) || !IsFinite(outer)) return false;
  const VECTOR3 p{clubEnd.x, clubEnd.y, clubEnd.z};
  VECTOR3 u, v, w, r;
  if (!TryUnit(VECTOR3{grip.x, grip.y, grip.z} - p, &u) || !TryUnit(VECTOR3{outer.x, outer.y, outer.z} - p, &v) ||
      !TryUnit(Cross(u, v), &w)) {
    return false;
  }
  // w and u are perpendicular unit vectors, so n is a unit vector already. It is the part of v at
  // right angles to the shaft and points to the side where the outer club point lies.
  const VECTOR3 n = Cross(w, u);
  const double a = kPutterTurn;
  if (!TryUnit(std::cos(a) * u + std::sin(a) * n, &r)) return false;
  // With P at the origin, u along y and v along x, w is (0, 0, -1) and r about (0.982, 0.191, 0).
  // Right-handed, outside comes to about (-70.7, -13.7, -30) and inside to (44.2, 8.6, -30).
  const double s = rightHanded ? 30.0 : -30.0;
  const VECTOR3 out = p - 72.0 * r + s * w;
  const VECTOR3 in = p + 45.0 * r + s * w;
  const FVECTOR3 outF(float(out.x), float(out.y), float(out.z));
  const FVECTOR3 inF(float(in.x), float(in.y), float(in.z));
  if (!IsFinite(outF) || !IsFinite(inF)) return false;
  *outside = outF;
  *inside = inF;
  return true;
}

bool CalcPutterPaths(const std::vector<VECTOR3>& clubEnd, const std::vector<VECTOR3>& grip,
                     const std::vector<VECTOR3>& outer, bool rightHanded, std::vector<FVECTOR3>* outside,
                     std::vector<FVECTOR3>* inside) {
  const std::size_t n = std::min({clubEnd.size(), grip.size(), outer.size()});
  const auto toFloat = [](const VECTOR3& v) { return FVECTOR3(float(v.x), float(v.y), float(v.z)); };
  std::vector<FVECTOR3> out(n), in(n);
  std::vector<bool> good(n, false);
  for (std::size_t f = 0; f < n; ++f) {
    good[f] = CalcPutterHeadEnds(toFloat(clubEnd[f]), toFloat(grip[f]), toFloat(outer[f]), rightHanded, &out[f],
                                 &in[f]);
  }
  std::size_t first = 0;
  while (first < n && !good[first]) ++first;
  if (first == n) {
    outside->clear();
    inside->clear();
    return false;
  }
  for (std::size_t f = 0; f < n; ++f) {
    if (good[f]) continue;
    // If only frame 2 of 0 to 3 worked, frames 0 and 1 copy frame 2, and frame 3 copies it too.
    // The upward walk guarantees that frame f - 1 is already filled.
    const std::size_t from = f < first ? first : f - 1;
    out[f] = out[from];
    in[f] = in[from];
  }
  *outside = std::move(out);
  *inside = std::move(in);
  return true;
}

std::optional<float> WEIGHT_ARROW_HEIGHT::ScaleFor(double force) {
  const double target = force / kArrowReferenceForce;
  if (!std::isfinite(target) || !(target > kSmallestArrowFactor)) return std::nullopt;
  const float targetF = float(target);
  if (!std::isfinite(targetF)) return std::nullopt;
  // From factor 1, a force of 50 returns 0.5. A following force of 80 returns 0.8 / 0.5 = 1.6,
  // because the scales multiply on the node. The caller must apply every scale it receives, or the
  // kept factor no longer matches the drawn height.
  const float scale = targetF / m_factor;
  if (!std::isfinite(scale)) return std::nullopt;
  m_factor = targetF;
  return scale;
}
