// GOLFER_FOREARM_MULTIBODY: wrist offsets fitted over the capture, elbows on the forearm line.
#include "golfmodels/golfer_forearm_multibody.h"

#include <cmath>
#include <optional>

#include "core/derived_points.h"
#include "core/entity_math.h"
#include "core/num.h"
#include "core/trajectory3d.h"
#include "core/triad.h"

using namespace orvex::detail;

namespace {

// Distance (mm) from the forearm line at which each frame's wrist target is placed.
constexpr double kWristLineDistance = 50.0;
// How far (mm) the elbow is moved past its foot on the wrist line, in the direction from forearm
// marker to elbow.
constexpr double kElbowShift = 30.0;
// Largest move (mm) of a wrist offset toward its mean in one preparation.
constexpr double kMaxOffsetStep = 30.0;

// Club-fixed axes with their origin at OrgClubP. MeanWristOffsets goes from offsets to space by a
// weighted sum of the axes and back by dot products, which agree only while the axes are
// perpendicular unit vectors.
struct CLUB_TRIAD {
  VECTOR3 origin;
  VECTOR3 direction;
  VECTOR3 inPlane;
  VECTOR3 normal;
};

// The club triad of one frame: A = OrgClubP, B = EndClubP, C = OutClubP.
std::optional<CLUB_TRIAD> ClubTriad(const VECTOR3& origin, const VECTOR3& end, const VECTOR3& out) {
  const double a[3] = {origin.x, origin.y, origin.z};
  const double b[3] = {end.x, end.y, end.z};
  const double c[3] = {out.x, out.y, out.z};
  double d[3], e[3], n[3];
  // One failed axis discards the whole triad, so callers never see a partly filled one.
  if (!TriadDirection(a, b, c, d) || !TriadInPlaneAxis(a, b, c, e) || !TriadNormal(a, b, c, n))
    return std::nullopt;
  return CLUB_TRIAD{origin, {d[0], d[1], d[2]}, {e[0], e[1], e[2]}, {n[0], n[1], n[2]}};
}

bool IsFinite(const VECTOR3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Mean over the frames of the point P, in club-triad coordinates: with
// u = unit(E_f - D_f) and W the wrist point (offsets d) of frame f,
// P = NumPointAtDistanceFromLine(D_f, u, 50, W). Empty when a frame has no
// such point.
std::optional<VECTOR3> MeanWristOffsets(const TRIAD_POINT& wrist, int frames,
                                        const TRAJECTORY3D& orgClub, const TRAJECTORY3D& endClub,
                                        const TRAJECTORY3D& outClub, const TRAJECTORY3D& elbow,
                                        const TRAJECTORY3D& forearmMarker) {
  VECTOR3 sum;
  for (int f = 0; f < frames; ++f) {
    const std::optional<CLUB_TRIAD> t =
        ClubTriad(orgClub.GetPoint(f), endClub.GetPoint(f), outClub.GetPoint(f));
    if (!t) return std::nullopt;
    const VECTOR3 marker = forearmMarker.GetPoint(f);
    const VECTOR3 toElbow = elbow.GetPoint(f) - marker;
    const double length = Norm(toElbow);
    // Written as a negated comparison so that a NaN length is rejected along with a zero one.
    if (!(length > kZeroNorm)) return std::nullopt;
    const VECTOR3 u = (1.0 / length) * toElbow;
    // The wrist as the current offsets place it in this frame. The mean therefore depends on the
    // offsets held before the call.
    const VECTOR3 w =
        t->origin + wrist.m_d1 * t->direction + wrist.m_d2 * t->inPlane + wrist.m_d3 * t->normal;
    const double linePoint[3] = {marker.x, marker.y, marker.z}, dir[3] = {u.x, u.y, u.z};
    const double p[3] = {w.x, w.y, w.z};
    double foot[3];
    NumProjectPointOnLine(dir, linePoint, p, foot);
    // A wrist lying on the forearm line gives no direction in which to measure the 50 mm, so the
    // fit is given up.
    if (!(Norm(w - VECTOR3{foot[0], foot[1], foot[2]}) > kZeroNorm)) return std::nullopt;
    double out[3];
    NumPointAtDistanceFromLine(linePoint, dir, kWristLineDistance, p, out);
    const VECTOR3 local = VECTOR3{out[0], out[1], out[2]} - t->origin;
    // Summed in club coordinates, not in space, so that frames with the club in different places
    // can be averaged.
    sum = sum + VECTOR3{Dot(local, t->direction), Dot(local, t->inPlane), Dot(local, t->normal)};
  }
  // Needs frames above zero; PrepareTrajectories returns earlier otherwise.
  const VECTOR3 mean = (1.0 / frames) * sum;
  // A NaN or infinity from a single frame carries through the sum, and this check keeps it out of
  // the stored offsets.
  if (!IsFinite(mean)) return std::nullopt;
  return mean;
}

// d := m when |m - d| < 30, else d + 30 (m - d) / |m - d|.
void MoveOffsetsToward(TRIAD_POINT& wrist, const VECTOR3& mean) {
  const VECTOR3 d{wrist.m_d1, wrist.m_d2, wrist.m_d3};
  const VECTOR3 delta = mean - d;
  const double distance = Norm(delta);
  // The division is reached only at 30 mm or more, so distance is not zero there. A mean 45 mm
  // away gives the factor 30 / 45 and moves the offsets 30 mm, two thirds of the way.
  const VECTOR3 next = distance < kMaxOffsetStep ? mean : d + (kMaxOffsetStep / distance) * delta;
  wrist.m_d1 = next.x;
  wrist.m_d2 = next.y;
  wrist.m_d3 = next.z;
}

}  // namespace

GOLFER_FOREARM_MULTIBODY::GOLFER_FOREARM_MULTIBODY() = default;

GOLFER_FOREARM_MULTIBODY::~GOLFER_FOREARM_MULTIBODY() = default;

// Refines the offsets of the two derived wrist points after the base preparation. The change stays
// in those entities, so a further preparation starts from wherever they then stand, and a far-off
// mean may take several to reach.
void GOLFER_FOREARM_MULTIBODY::PrepareTrajectories(int pointCount, int frameCount,
                                                   const TRAJECTORY3D* const* trajectories,
                                                   unsigned char mirror, unsigned char estimate) {
  GOLFER_WRISTS_MULTIBODY::PrepareTrajectories(pointCount, frameCount, trajectories, mirror,
                                               estimate);
  ARM_TRAJECTORIES arm;
  if (!FindArmTrajectories(pointCount, trajectories, arm)) return;
  TRIAD_POINT* rightWrist = dynamic_cast<TRIAD_POINT*>(FindDerivedEntity("RWristP"));
  TRIAD_POINT* leftWrist = dynamic_cast<TRIAD_POINT*>(FindDerivedEntity("LWristP"));
  // Both wrists must exist as triad points, since the fit writes their three offsets; a missing
  // entity or another type is a model error, not a skipped fit.
  if (!rightWrist || !leftWrist) RaiseModelError(-2);

  // The count comes from the first trajectory, not from frameCount; a null first entry counts as
  // no frames and leaves the offsets alone.
  const int frames = trajectories[0] ? trajectories[0]->GetFrameCount() : 0;
  if (frames <= 0) return;
  // GetPoint is called for each frame below this count on these seven trajectories, so a shorter
  // one ends the fit before either wrist is touched.
  for (const TRAJECTORY3D* t : {arm.orgClub, arm.outClub, arm.endClub, arm.rightElbow,
                                arm.leftElbow, arm.leftDummyWrist, arm.rightDummyWrist})
    if (t->GetFrameCount() < frames) return;

  const std::optional<VECTOR3> right =
      MeanWristOffsets(*rightWrist, frames, *arm.orgClub, *arm.endClub, *arm.outClub,
                       *arm.rightElbow, *arm.rightDummyWrist);
  if (right) MoveOffsetsToward(*rightWrist, *right);
  // Fitted independently of the right: an empty mean on one side leaves that wrist's offsets
  // unchanged and does not hold back the other.
  const std::optional<VECTOR3> left =
      MeanWristOffsets(*leftWrist, frames, *arm.orgClub, *arm.endClub, *arm.outClub, *arm.leftElbow,
                       *arm.leftDummyWrist);
  if (left) MoveOffsetsToward(*leftWrist, *left);
}

// u = unit(E - D); F = foot of E on the line W + t u (NumProjectPointOnLine);
// elbow = F + 30 u.
void GOLFER_FOREARM_MULTIBODY::EstimateElbowPoint(const VECTOR3&, const VECTOR3& elbow,
                                                  const VECTOR3& wrist,
                                                  const VECTOR3& forearmMarker, double, int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  // Direction of the measured forearm; the elbow is then placed on a parallel line through the
  // wrist.
  const VECTOR3 u = Unit(elbow - forearmMarker);
  const double d[3] = {u.x, u.y, u.z}, w[3] = {wrist.x, wrist.y, wrist.z};
  const double e[3] = {elbow.x, elbow.y, elbow.z};
  double foot[3];
  // With the marker at (0, 50, 0), elbow at (250, 50, 0) and wrist at the origin, u is (1, 0, 0),
  // the foot is (250, 0, 0) and the stored elbow is (280, 0, 0).
  NumProjectPointOnLine(d, w, e, foot);
  BasicPoint(side > 0 ? kRElbowP : kLElbowP)
      .SetPosition(VECTOR3{foot[0], foot[1], foot[2]} + kElbowShift * u);
}
