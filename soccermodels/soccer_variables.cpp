// Soccer body models: posture and kick variables, the ground line of a foot, the ankle
// decomposition, the shank and foot segments, laterality, key frame and reference angles.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/gap_trajectory3d.h"
#include "core/multibody_model.h"
#include "core/num.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/soccer_multibody.h"

namespace {

// Turns point positions, stored body poses and marker trajectories of a frame into numbered
// posture variables, and into the shank and foot matrices used for drawing. Both
// ComputeVariableValue methods switch on the variable number: the soccer model answers its own
// numbers first and passes the rest on. The results are degrees, apart from variable 41, which is
// a length. AnalysisHook stores the foot angles of the reference frame, variables 77 and 78 are
// given relative to them, and the foot matrix is built from those variables. The hook therefore
// has to run before foot angles or foot matrices are asked for.
constexpr double kDegreesPerRadian = 57.29577951308232;
const VECTOR3 kX{1.0, 0.0, 0.0};
const VECTOR3 kY{0.0, 1.0, 0.0};
const VECTOR3 kZ{0.0, 0.0, 1.0};

VECTOR3 Horizontal(const VECTOR3& v) { return {v.x, 0.0, v.z}; }

double Degrees(const VECTOR3& a, const VECTOR3& b) {
  return NumAngleBetween(a, b) * kDegreesPerRadian;
}

// The matrices are stored row by row, so column c sits at c, 4 + c and 8 + c. Columns 0 to 2 are
// the axes and column 3 the origin.
VECTOR3 Column(const double m[16], int c) { return {m[c], m[4 + c], m[8 + c]}; }

// Leaves m[12 + c] alone, so the bottom row keeps what the stored pose put there.
void SetColumn(double m[16], int c, const VECTOR3& v) {
  m[c] = v.x;
  m[4 + c] = v.y;
  m[8 + c] = v.z;
}

// The line where the plane of the foot's top (t), heel (h) and ankle (a)
// points meets the ground y = 0, as a horizontal direction: the two of the
// three edge intersections that lie farthest apart in x and z. False when an
// edge runs parallel to the ground, or an intersection is off the plane.
bool GroundLine(const VECTOR3& t, const VECTOR3& h, const VECTOR3& a, VECTOR3* m) {
  const VECTOR3 origin{0, 0, 0};
  VECTOR3 i[3];
  // The order of the edges fixes the numbering below: i[0] lies on top-heel, i[1] on top-ankle,
  // i[2] on heel-ankle.
  const VECTOR3* ends[3][2] = {{&t, &h}, {&t, &a}, {&h, &a}};
  for (int k = 0; k < 3; ++k) {
    if (NumIntersectLinePlane(kY, origin, *ends[k][0], *ends[k][1], &i[k]) < 0.0) return false;
    if (std::fabs(i[k].y) > 0.001) return false;
  }
  // Squared distances are enough, as they are only compared with one another.
  const auto d2 = [&](int p, int q) {
    const double dx = i[p].x - i[q].x, dz = i[p].z - i[q].z;
    return dx * dx + dz * dz;
  };
  const double d12 = d2(0, 1), d13 = d2(0, 2), d23 = d2(1, 2);
  VECTOR3 r;
  // The first test drops the smaller of d12 and d13, the inner one compares the survivor with d23.
  // With d12 = 1, d13 = 9 and d23 = 4 the result is i[0] - i[2]. Taking the widest pair keeps the
  // direction steady when two intersections nearly coincide. Its sign is arbitrary, so callers
  // must orient it or not depend on it.
  if (d12 <= d13)
    r = d23 <= d13 ? i[0] - i[2] : i[2] - i[1];
  else
    r = d23 <= d12 ? i[0] - i[1] : i[2] - i[1];
  r.y = 0.0;
  *m = r;
  return true;
}

}  // namespace

// ================================================================ SKELETON_MODEL

bool SKELETON_MODEL::KneeFlexion(int frame, int variable, double* out) {
  // Both vectors point up the leg, so a straight leg gives 0 and a shank at right angles to the
  // thigh gives 90. The angle has no sign, so bending the wrong way also reads as positive.
  const bool right = variable == 11;
  VECTOR3 hip, knee, ankle;
  if (!Position(frame, right ? 10 : 11, &hip) || !Position(frame, right ? 7 : 8, &knee) ||
      !Position(frame, right ? 5 : 6, &ankle))
    return false;
  *out = Degrees(hip - knee, knee - ankle);
  return true;
}

bool SKELETON_MODEL::ComputeVariableValue(int frame, int variable, double* out) {
  if (!CheckFrame(frame)) return false;
  try {
    VECTOR3 top, ankle, knee, other, otherAnkle;
    switch (variable) {
      case 11:
      case 12:
        return KneeFlexion(frame, variable, out);
      case 77:
      case 78: {
        // A level line from ankle to top is 90 degrees from the vertical and gives 0. With the top
        // raised by 30 degrees the angle to y is 60 and the result -30, so a positive value means
        // the top is lower than the ankle.
        const bool right = variable == 77;
        if (!Position(frame, right ? 1 : 2, &top) || !Position(frame, right ? 5 : 6, &ankle))
          return false;
        *out = Degrees(kY, Unit(top - ankle)) - 90.0;
        return true;
      }
      case 79:
      case 80: {
        const bool right = variable == 79;
        if (!Position(frame, right ? 1 : 2, &top) || !Position(frame, right ? 5 : 6, &ankle) ||
            !Position(frame, right ? 7 : 8, &knee))
          return false;
        const VECTOR3 a = Unit(top - ankle);
        VECTOR3 b = Unit(ankle - knee);
        // Removes the part of the shank direction that runs along the foot. What remains is its
        // direction around the foot axis, which is then measured against z.
        b = Unit(b - Dot(b, a) * a);
        *out = Degrees(kZ, b);
        return true;
      }
      case 81:
      case 82:
        // Both numbers give the same value, the unsigned angle between the two feet seen from
        // above, so which foot comes first does not matter.
        if (!Position(frame, 1, &top) || !Position(frame, 5, &ankle) ||
            !Position(frame, 2, &other) || !Position(frame, 6, &otherAnkle))
          return false;
        *out = Degrees(Unit(Horizontal(top - ankle)), Unit(Horizontal(other - otherAnkle)));
        return true;
      case 83:
      case 84: {
        const bool right = variable == 83;
        if (!Position(frame, right ? 1 : 2, &top) || !Position(frame, right ? 5 : 6, &ankle))
          return false;
        *out = Degrees(kX, Horizontal(top - ankle));
        return true;
      }
      default:
        return HUMAN_MODEL::ComputeVariableValue(frame, variable, out);
    }
  } catch (...) {
    RecordCaughtError();
    return false;
  }
}

// ================================================================ SOCCER_MODEL

bool SOCCER_MODEL::FootAngle(int frame, int top, int heel, int ankle, double* out) {
  VECTOR3 t, h, a, rightHip, leftHip, rightKnee;
  if (!Position(frame, top, &t) || !Position(frame, heel, &h) || !Position(frame, ankle, &a) ||
      !Position(frame, 10, &rightHip) || !Position(frame, 11, &leftHip) ||
      !Position(frame, 7, &rightKnee))
    return false;
  const VECTOR3 along = Unit(t - h);
  // Normal of the plane through top, heel and ankle. The three points must not lie on one line, or
  // the cross product vanishes.
  const VECTOR3 normal = Unit(Cross(along, Unit(a - h)));
  VECTOR3 m;
  // Without a ground line the angle counts as 0 and the call still succeeds, so callers cannot
  // tell this from a foot measured at 0.
  if (!GroundLine(t, h, a, &m)) {
    *out = 0.0;
    return true;
  }
  // Perpendicular to both the hip line and the right thigh. It serves as the body's own reference
  // for choosing one of the two senses of the ground line, for either foot.
  const VECTOR3 g = Unit(Cross(leftHip - rightHip, rightHip - rightKnee));
  if (Dot(m, g) < 0.0) m = -1.0 * m;
  // Lies in the foot plane at right angles to the ground line. Together m and n span that plane,
  // so the atan2 below gives the signed angle from the ground line to the heel-to-top direction.
  // Reversing m would change that angle, which is why it is oriented first.
  const VECTOR3 n = Unit(Cross(m, normal));
  m = Unit(m);
  *out = std::atan2(Dot(along, n), Dot(along, m)) * kDegreesPerRadian;
  return true;
}

bool SOCCER_MODEL::FootTilt(int frame, int top, int heel, int ankle, double* out) {
  VECTOR3 t, h, a;
  if (!Position(frame, top, &t) || !Position(frame, heel, &h) || !Position(frame, ankle, &a))
    return false;
  VECTOR3 m;
  // 90 is also what the formula below gives for a foot plane parallel to the ground, so the two
  // cases join up.
  if (!GroundLine(t, h, a, &m)) {
    *out = 90.0;
    return true;
  }
  const VECTOR3 normal = Cross(Unit(t - a), Unit(h - a));
  // The cross product is the direction in the foot plane at right angles to the ground line.
  // Reversing m reverses it as well, so the angle is folded into 0 to 90: 120 becomes 60.
  const double angle = Degrees(kY, Cross(normal, m));
  *out = angle > 90.0 ? 180.0 - angle : angle;
  return true;
}

bool SOCCER_MODEL::AnkleAngles(int frame, bool right, double angles[3]) {
  double shank[16], foot[16];
  if (!StoredPose(frame, right ? "RCalfExtB" : "LCalfExtB", shank) ||
      !StoredPose(frame, right ? "RFootB" : "LFootB", foot))
    return false;
  // q = F^T S: element (i, j) is foot axis i . shank axis j.
  double q[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) q[i][j] = Dot(Column(foot, i), Column(shank, j));
  // Rounding in the dot product can carry the value slightly past 1, which would put a negative
  // number under the square root below.
  const double d = std::clamp(-q[1][0], -1.0, 1.0);
  // The largest double below 1 is about 1.1e-16 away from it, so this holds just for d of exactly
  // 1 or -1, where root would be 0 and c infinite.
  if (std::fabs(std::fabs(d) - 1.0) < 1e-16) {
    // Gimbal lock: the first and third rotations share one axis.
    angles[0] = 0.0;
    angles[1] = d > 0.0 ? 1.5707963267948966 : -1.5707963267948966;
    angles[2] = std::atan2(d * q[2][1], q[2][2]);
    return true;
  }
  // The cosine of the middle angle, taken as positive, which confines that angle to -90 to 90
  // degrees: d = 0.5 gives root 0.866 and an angle of 30. As c is positive too, it leaves the
  // quadrants of the other two atan2 calls unchanged.
  const double root = std::sqrt(1.0 - d * d);
  const double c = 1.0 / root;
  angles[0] = std::atan2(c * q[1][2], c * q[1][1]);
  angles[1] = std::atan2(d, root);
  angles[2] = std::atan2(c * q[2][0], c * q[0][0]);
  return true;
}

bool SOCCER_MODEL::ComputeVariableValue(int frame, int variable, double* out) {
  if (!CheckFrame(frame)) return false;
  try {
    double angles[3];
    VECTOR3 top, ankle, other, otherAnkle;
    switch (variable) {
      case 11:
      case 12:
        return KneeFlexion(frame, variable, out);
      case 19:
      case 22:
      case 25:
      case 28:
      case 31:
      case 34: {
        const bool right = variable == 19 || variable == 25 || variable == 31;
        if (!AnkleAngles(frame, right, angles)) return false;
        const double degrees[3] = {angles[0] * kDegreesPerRadian, angles[1] * kDegreesPerRadian,
                                   angles[2] * kDegreesPerRadian};
        // The first angle is negated on both sides, the second and third on the right side only.
        if (variable == 19 || variable == 22) *out = -degrees[0];
        else if (variable == 25) *out = -degrees[2];
        else if (variable == 28) *out = degrees[2];
        else if (variable == 31) *out = -degrees[1];
        else *out = degrees[1];
        return true;
      }
      case 41: {
        // An analysis sample between two samples of the marker trajectories
        // (resampled after the fit) takes the straight line between them.
        int index[4];
        const char* names[4] = {"RHeelP", "LHeelP", "RHipP", "LHipP"};
        for (int i = 0; i < 4; ++i) {
          index[i] = m_multibody->FindBasicPointIndex(names[i]);
          if (index[i] < 0 || index[i] >= int(m_markerTrajectories.size()) ||
              !m_markerTrajectories[size_t(index[i])])
            return false;
        }
        const int per = MarkerSamplesPerFrame();
        // Analysis frames count from 1 and marker samples from 0. With 4 analysis samples per
        // marker frame, frame 7 gives f0 = 1, f1 = 2 and w = 0.5.
        const int f0 = (frame - 1) / per;
        // At the last marker sample f1 equals f0, so nothing is read past the end. The count of
        // the first trajectory stands for all four.
        const int f1 = std::min(f0 + 1, m_markerTrajectories[size_t(index[0])]->GetFrameCount() - 1);
        const double w = double((frame - 1) % per) / per;
        VECTOR3 p[4];
        for (int i = 0; i < 4; ++i) {
          const GAP_TRAJECTORY3D& t = *m_markerTrajectories[size_t(index[i])];
          p[i] = (1.0 - w) * t.GetPoint(f0) + w * t.GetPoint(f1);
        }
        // The distance between the heels measured along the hip line: heels (300, 0, 400) and hips
        // (200, 0, 0) give 60000 / 200 = 300.
        const VECTOR3 heels = p[0] - p[1], hips = p[2] - p[3];
        *out = std::fabs(Dot(heels, hips)) / Norm(hips);
        return true;
      }
      case 77:
        if (!FootAngle(frame, 1, 3, 5, out)) return false;
        *out -= m_rightFootAngleAtReference;
        return true;
      case 78:
        if (!FootAngle(frame, 2, 4, 6, out)) return false;
        *out -= m_leftFootAngleAtReference;
        return true;
      case 79:
        return FootTilt(frame, 1, 3, 5, out);
      case 80:
        return FootTilt(frame, 2, 4, 6, out);
      case 81:
      case 82: {
        if (!Position(frame, 1, &top) || !Position(frame, 5, &ankle) ||
            !Position(frame, 2, &other) || !Position(frame, 6, &otherAnkle))
          return false;
        VECTOR3 a = Unit(Horizontal(top - ankle));
        const VECTOR3 b = Unit(Horizontal(other - otherAnkle));
        // Turning one direction round keeps the result at 90 or below, unlike the skeleton model's
        // version, which reaches 180.
        if (Dot(a, b) < 0.0) a = -1.0 * a;
        *out = Degrees(a, b);
        return true;
      }
      case 83:
      case 84:
        return SKELETON_MODEL::ComputeVariableValue(frame, variable, out);
      default:
        // Goes past SKELETON_MODEL, so a number handled there reaches the soccer model only
        // through a case of its own above.
        return HUMAN_MODEL::ComputeVariableValue(frame, variable, out);
    }
  } catch (...) {
    RecordCaughtError();
    return false;
  }
}

bool SOCCER_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  if (segment < 26 || segment > 29) return SKELETON_MODEL::ComputeSegmentMatrix(frame, segment, out);
  try {
    if (!CheckFrame(frame)) return false;
    // The ids alternate sides: 26 and 28 are right, 27 and 29 left.
    const bool right = segment % 2 == 0;
    VECTOR3 ankle, knee;
    if (segment <= 27) {
      // Shank: y from the ankle to the knee, stretched to the calf length
      // plus 30 mm; x the stored x made normal to it; origin at the knee.
      if (!StoredPose(frame, right ? "RCalfDummyB" : "LCalfDummyB", out)) return false;
      if (!Position(frame, right ? 5 : 6, &ankle) || !Position(frame, right ? 7 : 8, &knee))
        return false;
      const double length = Norm(knee - ankle);
      const VECTOR3 y = Unit(knee - ankle);
      VECTOR3 x = Column(out, 0);
      // Needs a stored x that is not parallel to the shank, or nothing is left to normalise.
      x = Unit(x - Dot(x, y) * y);
      const VECTOR3 z = Cross(x, y);
      double mean = 0.0;
      double s = 1.0;
      // Without a usable mean the scale stays 1. With a mean of 430 and a measured length of 400
      // it is (400 + 30) / 430 = 1. Only y is scaled, so the shank matrix is not a pure rotation.
      if (ParameterStatistic("MeanCalfLengthPAR", &mean) && mean != 0.0 && std::isfinite(mean))
        s = (length + 30.0) / mean;
      SetColumn(out, 0, x);
      SetColumn(out, 1, s * y);
      SetColumn(out, 2, z);
      SetColumn(out, 3, knee);
      return true;
    }
    // Foot: origin 30 mm beyond the ankle along the shank; the stored z axis
    // raised to the foot angle near the ground line, blended back to the
    // stored one between 0.2 and 0.6 rad.
    if (!StoredPose(frame, right ? "RFootB" : "LFootB", out)) return false;
    double angle = 0.0;
    if (!GetVariableValue(frame, right ? 77 : 78, &angle)) return false;
    // Degrees to radians with the sign reversed, so a positive variable points the z axis
    // downward.
    const double a = angle * -0.017453292519943295;
    if (!Position(frame, right ? 5 : 6, &ankle) || !Position(frame, right ? 7 : 8, &knee))
      return false;
    const VECTOR3 origin = ankle + 30.0 * Unit(ankle - knee);
    VECTOR3 z = Column(out, 2);
    const double size = std::fabs(a);
    if (size < 0.2) {
      z.y = std::sin(a);
    } else if (size < 0.6) {
      // Runs from 0 at 0.2 rad to 1 at 0.6 rad, so z.y does not jump at either limit. At 0.3 rad t
      // is 0.25 and z.y becomes 0.75 sin(0.3) plus a quarter of the stored value.
      const double t = (size - 0.2) * 2.5;
      z.y = (1.0 - t) * std::sin(a) + t * z.y;
    }
    z = Unit(z);
    const VECTOR3 x = Column(out, 0);
    const VECTOR3 y = Unit(Cross(z, x));
    // z made normal to x as well, so that the pose stays a rotation.
    z = Cross(x, y);
    SetColumn(out, 1, y);
    SetColumn(out, 2, z);
    SetColumn(out, 3, origin);
    return true;
  } catch (...) {
    RecordCaughtError();
    return false;
  }
}

// ================================================================ key frame and reference angles

bool SOCCER_MODEL::DetectKeyFrames() {
  // Cleared first, so that after a failure 0 stands for no key frame; valid frames start at 1.
  m_keyFrame = 0;
  if (m_frameCount < 1 || !m_multibody) {
    RecordError(kBadFrame);
    return false;
  }
  std::vector<double> speeds;
  try {
    speeds.assign(size_t(m_frameCount), 0.0);
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return false;
  }
  if (!GetPointSpeedSeries(GetLaterality() == 0 ? 1 : 2, speeds.data())) return false;
  // The strict comparison keeps the earliest of equal maxima: speeds 1, 4, 4 give best = 1 and key
  // frame 2.
  int best = 0;
  for (int f = 1; f < m_frameCount; ++f)
    if (speeds[size_t(f)] > speeds[size_t(best)]) best = f;
  m_keyFrame = best + 1;
  return true;
}

int SOCCER_MODEL::GetKeyFrame(int* frame) {
  // A null pointer is accepted, and 1 is returned even when no key frame has been found.
  if (frame) *frame = m_keyFrame;
  return 1;
}

bool SOCCER_MODEL::AnalysisHook() {
  // The inverse of the conversion in variable 41: reference frame 10 with 4 samples per frame is
  // analysis frame 41.
  const int f = GetReferenceFrame() * MarkerSamplesPerFrame() + 1;
  // Must come before the two calls below: variables 77 and 78 subtract these members, so old
  // references would be carried into the new ones. If a call fails, its reference stays 0 and that
  // foot's angle is given unshifted.
  m_rightFootAngleAtReference = 0.0;
  m_leftFootAngleAtReference = 0.0;
  double right = 0.0, left = 0.0;
  if (ComputeVariableValue(f, 77, &right)) m_rightFootAngleAtReference = right;
  if (ComputeVariableValue(f, 78, &left)) m_leftFootAngleAtReference = left;
  return true;
}
