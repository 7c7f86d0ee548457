// GOLFER_MULTIBODY: the golfer's basic points from the markers, with joint-centre estimation.
#include <cmath>

#include "core/entity_math.h"
#include "golfmodels/golfer_multibody.h"

using namespace orvex::detail;

const GOLFER_POINT_MARKER kGolferPointMarkers[kGolferPointCount] = {
    {"RShoulderP", "right_shoulder", "right_shoulder"},
    {"LShoulderP", "left_shoulder", "left_shoulder"},
    {"RElbowP", "right_elbow", "right_elbow"},
    {"LElbowP", "left_elbow", "left_elbow"},
    {"OrgClubP", "club_top", "club_top"},
    {"OutClubP", "club_med", "club_top_back"},
    {"EndClubP", "club_down", "club_down"},
    {"TopHead2P", "front_head", "front_head"},
    {"TopHead1P", "top_head", "top_head"},
    {"TopHead3P", "back_head", "back_head"},
    {"ThroatP", "neck", "neck"},
    {"CentreP", "back_hip", "back_hip"},
    {"RHipP", "right_hip", "right_hip"},
    {"RKneeP", "right_knee", "right_knee"},
    {"RAnkleP", "right_ankle", "right_ankle"},
    {"RTopFootP", "right_foot", "right_foot"},
    {"LHipP", "left_hip", "left_hip"},
    {"LKneeP", "left_knee", "left_knee"},
    {"LAnkleP", "left_ankle", "left_ankle"},
    {"LTopFootP", "left_foot", "left_foot"},
};

namespace {

// Marker-to-joint distances (mm) and factors of the estimation.
constexpr double kKneeOffset = 70.0;
constexpr double kHipFraction = 0.25;
constexpr double kShoulderOffset = 60.0;
constexpr double kElbowOffset = 50.0;
constexpr double kClubTopShift = 20.0;
constexpr double kClubBackShift = 110.0;
// A knee or elbow on the straight line of its limb is moved this far (mm) so
// that the limb keeps a plane.
constexpr double kStraightNudge = 0.2;
// Length of a cross product of the limb's directions below which it is straight.
constexpr double kStraightThreshold = 2e-16;

const VECTOR3 kVertical{0.0, 1.0, 0.0};

}  // namespace

void GOLFER_MULTIBODY::SetBasicPointsFromMarkers(int, int pointCount, const VECTOR3* positions,
                                                 const MODEL_PARAMETER* parameters,
                                                 unsigned char estimate) {
  if (!positions || pointCount < m_basicPointCount) RaiseModelError(-2);
  double hipDistance = 0.0;
  // The entities of the estimation, in the order of kGolferPointMarkers.
  GEOMETRIC_ENTITY* points[kGolferPointCount];
  GEOMETRIC_ENTITY* wristsAndNeck[kDerivedPointSlotCount];
  if (estimate) {
    const int k = ParameterIndex(kRHipCentrePDistPAR);
    if (k < 0 || !parameters) RaiseModelError(-2);
    hipDistance = parameters[k].m_value;
    for (int i = 0; i < kGolferPointCount; ++i) points[i] = &BasicPoint(POINT_SLOT(i));
    for (int i = 0; i < kDerivedPointSlotCount; ++i)
      wristsAndNeck[i] = &DerivedPoint(DERIVED_POINT_SLOT(i));
  }

  for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].SetPosition(positions[i]);
  if (!estimate) return;

  // Working copies of the markers just set.
  const auto marker = [&points](POINT_SLOT i) { return points[i]->m_position; };
  VECTOR3 rightShoulder = marker(kRShoulderP);
  VECTOR3 leftShoulder = marker(kLShoulderP);
  const VECTOR3 rightElbow = marker(kRElbowP);
  const VECTOR3 leftElbow = marker(kLElbowP);
  VECTOR3 clubOrigin = marker(kOrgClubP);
  VECTOR3 clubOut = marker(kOutClubP);
  VECTOR3 clubEnd = marker(kEndClubP);
  const VECTOR3 throat = marker(kThroatP);
  VECTOR3 centre = marker(kCentreP);
  VECTOR3 rightHip = marker(kRHipP);
  VECTOR3 rightKnee = marker(kRKneeP);
  VECTOR3 rightAnkle = marker(kRAnkleP);
  const VECTOR3 rightToe = marker(kRTopFootP);
  VECTOR3 leftHip = marker(kLHipP);
  VECTOR3 leftKnee = marker(kLKneeP);
  VECTOR3 leftAnkle = marker(kLAnkleP);
  const VECTOR3 leftToe = marker(kLTopFootP);

  // Wrists and neck from the raw club and head markers.
  for (GEOMETRIC_ENTITY* e : wristsAndNeck) e->Compute();
  const VECTOR3 rightWrist = wristsAndNeck[kRWristP]->m_position;
  const VECTOR3 leftWrist = wristsAndNeck[kLWristP]->m_position;
  const VECTOR3 neck = wristsAndNeck[kNeckP]->m_position;
  // Value of the named record among the calibrated records (indexed like the
  // model's parameters); 0 when the model has no such parameter.
  const auto recordValue = [&](PARAMETER_SLOT slot) {
    const int k = ParameterIndex(slot);
    return k < 0 ? 0.0 : parameters[k].m_value;
  };
  const double club5 = recordValue(kClub5PAR);
  const double club4 = recordValue(kClub4PAR);
  const double club1 = recordValue(kClub1PAR);

  EstimateClubPoints(clubEnd, clubOrigin, clubOut, club5, club4, club1);
  EstimateKneeAndAnkle(rightHip, leftHip, rightKnee, rightAnkle, rightToe, kKneeOffset,
                       m_rightAnkleRatio, +1);
  EstimateKneeAndAnkle(rightHip, leftHip, leftKnee, leftAnkle, leftToe, kKneeOffset,
                       m_leftAnkleRatio, -1);
  EstimateHipJoints(leftHip, rightHip, kHipFraction);
  EstimateThroat(throat, neck, centre);
  EstimatePelvisCentre(centre, leftHip, rightHip, hipDistance, 0.0);
  EstimateShoulderJoint(rightShoulder, throat, centre, kShoulderOffset, +1);
  EstimateShoulderJoint(leftShoulder, throat, centre, kShoulderOffset, -1);
  EstimateElbowJoint(rightShoulder, rightElbow, rightWrist, kElbowOffset, +1);
  EstimateElbowJoint(leftShoulder, leftElbow, leftWrist, kElbowOffset, -1);
}

bool GOLFER_MULTIBODY::IsFitRepeatable() const { return !HasPositionKeepingPoints(); }

// u = unit(U - O); O' = ((O + 20 u) + (U - 110 u)) / 2; E' = E + 20 u.
void GOLFER_MULTIBODY::EstimateClubPoints(VECTOR3& end, VECTOR3& origin, VECTOR3& out, double,
                                          double, double) {
  if (!m_customClub) return;
  const VECTOR3 u = Unit(out - origin);
  origin = origin + kClubTopShift * u;
  out = out - kClubBackShift * u;
  origin = 0.5 * (origin + out);
  end = end + kClubTopShift * u;
  BasicPoint(kOrgClubP).SetPosition(origin);
  BasicPoint(kEndClubP).SetPosition(end);
}

// h = unit(L - R), n = unit((K - A) x (T - A)), w = unit(0.3 n + 0.7 h);
// K' = K + s offset w; A' = A + s offset w + ratio (A - K'). Both n and h point
// to the subject's left for either leg, so s = +1 moves the right knee
// inwards and s = -1 the left one.
void GOLFER_MULTIBODY::EstimateKneeAndAnkle(const VECTOR3& rightHip, const VECTOR3& leftHip,
                                            VECTOR3& knee, VECTOR3& ankle, const VECTOR3& topFoot,
                                            double offset, double ankleRatio, int side) {
  const VECTOR3 h = Unit(leftHip - rightHip);
  const VECTOR3 n = Unit(Cross(knee - ankle, topFoot - ankle));
  const VECTOR3 w = Unit(0.3 * n + 0.7 * h);
  const VECTOR3 shift = (side * offset) * w;
  VECTOR3 kneeJoint = knee + shift;
  const VECTOR3 ankleJoint = ankle + shift + ankleRatio * (ankle - kneeJoint);
  const VECTOR3& hip = side > 0 ? rightHip : leftHip;
  const VECTOR3 bend = Cross(kneeJoint - hip, ankleJoint - kneeJoint);
  if (Norm(bend) < kStraightThreshold)
    kneeJoint = kneeJoint + kStraightNudge * Unit(Cross(kneeJoint - hip, h));
  BasicPoint(side > 0 ? kRKneeP : kLKneeP).SetPosition(kneeJoint);
  BasicPoint(side > 0 ? kRAnkleP : kLAnkleP).SetPosition(ankleJoint);
  knee = kneeJoint;
  ankle = ankleJoint;
}

// v = fraction (L - R); R' = R + v, L' = L - v.
void GOLFER_MULTIBODY::EstimateHipJoints(VECTOR3& leftHip, VECTOR3& rightHip, double fraction) {
  const VECTOR3 v = fraction * (leftHip - rightHip);
  rightHip = rightHip + v;
  leftHip = leftHip - v;
  BasicPoint(kRHipP).SetPosition(rightHip);
  BasicPoint(kLHipP).SetPosition(leftHip);
}

// Foot of the perpendicular from T on the line C -> N:
// a = unit(T - C), b = unit(N - C), p = unit(unit(a x b) x b) (towards the
// line, normal to it); sigma = ((r_TC^2 - r_TN^2) / r_NC + r_NC) / 2 is the
// projection of T - C on the line and eta = sqrt(r_TC^2 - sigma^2) (clamped
// at 0 against rounding) the distance of T from it; ThroatP = T + eta p.
void GOLFER_MULTIBODY::EstimateThroat(const VECTOR3& throat, const VECTOR3& neck,
                                      const VECTOR3& centre) {
  const VECTOR3 a = Unit(throat - centre);
  const VECTOR3 b = Unit(neck - centre);
  const VECTOR3 m = Unit(Cross(a, b));
  const VECTOR3 p = Unit(Cross(m, b));
  const double rTC = Norm(throat - centre), rNC = Norm(neck - centre), rTN = Norm(throat - neck);
  const double sigma = 0.5 * ((rTC * rTC - rTN * rTN) / rNC + rNC);
  const double radicand = rTC * rTC - sigma * sigma;
  const double eta = std::sqrt(radicand > 0.0 ? radicand : 0.0);
  BasicPoint(kThroatP).SetPosition(throat + eta * p);
}

// a = unit(C - R), b = unit(L - R), m = unit(b x a), p = unit(m x b);
// C' = (R + L) / 2 + distance (p . Y) Y: only the vertical part of the offset.
void GOLFER_MULTIBODY::EstimatePelvisCentre(VECTOR3& centre, const VECTOR3& leftHip,
                                            const VECTOR3& rightHip, double distance, double) {
  const VECTOR3 a = Unit(centre - rightHip);
  const VECTOR3 b = Unit(leftHip - rightHip);
  const VECTOR3 m = Unit(Cross(b, a));
  const VECTOR3 p = Unit(Cross(m, b));
  centre = rightHip + 0.5 * (leftHip - rightHip) + (distance * Dot(p, kVertical)) * kVertical;
  BasicPoint(kCentreP).SetPosition(centre);
}

// n = unit((C - T) x (S - T)); S' = S - side offset n.
void GOLFER_MULTIBODY::EstimateShoulderJoint(VECTOR3& shoulder, const VECTOR3& throat,
                                             const VECTOR3& centre, double offset, int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  const VECTOR3 n = Unit(Cross(centre - throat, shoulder - throat));
  shoulder = shoulder - (side * offset) * n;
  BasicPoint(side > 0 ? kRShoulderP : kLShoulderP).SetPosition(shoulder);
}

// n = unit(side (W - E) x (S - E)); F the foot of the perpendicular from E on
// the line S -> W, r = |F - E|, o = min(offset, r), e = unit(E - F), k = o / r;
// E' = E - o (sqrt(1 - k^2) n + k e). A straight arm moves E' by -0.2 e.
void GOLFER_MULTIBODY::EstimateElbowJoint(const VECTOR3& shoulder, const VECTOR3& elbow,
                                          const VECTOR3& wrist, double offset, int side) {
  const VECTOR3 n = Unit(double(side) * Cross(wrist - elbow, shoulder - elbow));
  const VECTOR3 u = Unit(wrist - shoulder);
  const VECTOR3 foot = shoulder - Dot(shoulder - elbow, u) * u;
  const double r = Norm(foot - elbow);
  const double o = r < offset ? r : offset;
  const VECTOR3 e = Unit(elbow - foot);
  const double k = o / r;
  const double across = 1.0 - k * k;
  VECTOR3 joint = elbow - o * (std::sqrt(across > 0.0 ? across : 0.0) * n + k * e);
  if (Norm(Cross(Unit(shoulder - joint), Unit(wrist - joint))) < kStraightThreshold)
    joint = joint - kStraightNudge * e;
  BasicPoint(side > 0 ? kRElbowP : kLElbowP).SetPosition(joint);
}
