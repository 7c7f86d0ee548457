// GOLFER_WRISTS_MULTIBODY: built-in text, elbows and shoulders from the forearm markers.
#include "golfmodels/golfer_wrists_multibody.h"

#include <cassert>
#include <cstring>
#include <sstream>
#include <string>

#include "core/derived_points.h"
#include "core/entity_math.h"
#include "core/num.h"
#include "core/trajectory3d.h"

using namespace orvex::detail;

namespace {

// Distances (mm) of the forearm estimation.
constexpr double kElbowLineDistance = 100.0;
// Taken off both shoulders along the measured line from CentreP to ThroatP, not along a fixed
// axis.
constexpr double kShoulderDrop = 40.0;
constexpr double kThroatDrop = 30.0;
// Taken off the neck point's m_d2, relative to the value it holds at that moment.
constexpr double kNeckDrop = 40.0;
// Taken off the elbow-to-club distance of the arm where that distance is larger; the other arm
// loses the smaller cut below.
constexpr double kLongerForearmCut = 170.0;
constexpr double kShorterForearmCut = 160.0;

// Index just past the end of the line that starts at `from`.
size_t NextLine(const std::string& text, size_t from) {
  const size_t end = text.find('\n', from);
  // The built-in text must end each line searched here with a newline; the step past it relies on
  // that.
  assert(end != std::string::npos);
  return end + 1;
}

// The golfer's text with the two forearm markers and the club frame of the wrists model.
std::string BuildWristsDefinition() {
  // Works on a copy, so the plain golfer's definition keeps its 20 points. The edits below find
  // their places by exact text, so a change to the headings or layout there must be matched here.
  std::string text = GetGolferModelDefinition();

  const std::string countLine = "// Basic points\n20\n";
  const size_t count = text.find(countLine);
  assert(count != std::string::npos);
  text.replace(count, countLine.size(), "// Basic points\n22\n");

  const size_t lastPoint = text.find("\nLTopFootP ", count);
  assert(lastPoint != std::string::npos);
  // Starting one past the match skips the newline in front of LTopFootP; otherwise that newline
  // would be found and the points would land before this line instead of after it.
  text.insert(NextLine(text, lastPoint + 1),
              "RDummyWristP         0.0   -400.0      0.0\n"
              "LDummyWristP         0.0    400.0      0.0\n");

  // ClubB: its line, the counts line and four attached points.
  const size_t club = text.find("\nClubB ");
  assert(club != std::string::npos);
  // Steps over the six lines of the old block, so the replacement covers exactly those; a
  // different number of attached points in the golfer's text needs a different count.
  size_t end = club + 1;
  for (int i = 0; i < 6; ++i) end = NextLine(text, end);
  text.replace(club + 1, end - club - 1,
               "ClubB           OrgClubP    ClubV         OutClubP\n"
               "     3 1\n"
               "     RWristP\n"
               "     LWristP\n"
               "     EndClubP\n"
               "     ClubHV\n");
  return text;
}

// The last match wins when a name occurs twice. Null entries are skipped, the comparison is
// case-sensitive, and null comes back when nothing matches. The result still belongs to the
// caller's list.
const TRAJECTORY3D* FindLast(const TRAJECTORY3D* const* trajectories, int count, const char* name) {
  const TRAJECTORY3D* found = nullptr;
  for (int i = 0; i < count; ++i) {
    const TRAJECTORY3D* t = trajectories[i];
    if (t && std::strcmp(t->GetName().GetText(), name) == 0) found = t;
  }
  return found;
}

}  // namespace

const char* GetGolferWristsModelDefinition() {
  // Built on the first call and kept, so the returned pointer stays valid for the rest of the
  // program.
  static const std::string text = BuildWristsDefinition();
  return text.c_str();
}

GOLFER_WRISTS_MULTIBODY::GOLFER_WRISTS_MULTIBODY() = default;

GOLFER_WRISTS_MULTIBODY::~GOLFER_WRISTS_MULTIBODY() = default;

// A non-empty path goes to the general file reader; a null or empty one yields a stream over the
// built-in text, for which modelId plays no part.
std::unique_ptr<std::istream> GOLFER_WRISTS_MULTIBODY::Load(const char* path, int modelId) {
  if (path && *path) return MULTIBODY_MODEL::Load(path, modelId);
  try {
    return std::make_unique<std::istringstream>(GetGolferWristsModelDefinition());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// True only when all seven trajectories are found; on false, out may be partly filled and must not
// be used.
bool GOLFER_WRISTS_MULTIBODY::FindArmTrajectories(int count,
                                                  const TRAJECTORY3D* const* trajectories,
                                                  ARM_TRAJECTORIES& out) {
  if (!trajectories) return false;
  out.orgClub = FindLast(trajectories, count, "OrgClubP");
  out.outClub = FindLast(trajectories, count, "OutClubP");
  out.endClub = FindLast(trajectories, count, "EndClubP");
  out.rightElbow = FindLast(trajectories, count, "RElbowP");
  out.leftElbow = FindLast(trajectories, count, "LElbowP");
  out.leftDummyWrist = FindLast(trajectories, count, "LDummyWristP");
  out.rightDummyWrist = FindLast(trajectories, count, "RDummyWristP");
  return out.orgClub && out.outClub && out.endClub && out.rightElbow && out.leftElbow &&
         out.leftDummyWrist && out.rightDummyWrist;
}

// The markers are zeroed after the golfer's calibration, so the positions from the definition text
// do not persist.
void GOLFER_WRISTS_MULTIBODY::CalibrateModel() {
  GOLFER_MULTIBODY::CalibrateModel();
  for (POINT_SLOT slot : {kRDummyWristP, kLDummyWristP})
    if (GEOMETRIC_ENTITY* marker = FindBasicPoint(slot)) marker->SetPosition(0.0, 0.0, 0.0);
}

void GOLFER_WRISTS_MULTIBODY::SetBasicPointsFromMarkers(int frame, int pointCount,
                                                        const VECTOR3* positions,
                                                        const MODEL_PARAMETER* parameters,
                                                        unsigned char estimate) {
  if (!positions || pointCount < m_basicPointCount) RaiseModelError(-2);
  // Without estimation the markers are taken as the basic points unchanged, and parameters may be
  // null.
  if (!estimate) {
    for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].SetPosition(positions[i]);
    return;
  }
  // Everything this step and the golfer's estimation need, before anything changes.
  if (!parameters || ParameterIndex(kRHipCentrePDistPAR) < 0) RaiseModelError(-2);
  GEOMETRIC_ENTITY& rightShoulder = BasicPoint(kRShoulderP);
  GEOMETRIC_ENTITY& rightElbow = BasicPoint(kRElbowP);
  GEOMETRIC_ENTITY& leftShoulder = BasicPoint(kLShoulderP);
  GEOMETRIC_ENTITY& leftElbow = BasicPoint(kLElbowP);
  GEOMETRIC_ENTITY& rightDummy = BasicPoint(kRDummyWristP);
  GEOMETRIC_ENTITY& leftDummy = BasicPoint(kLDummyWristP);
  GEOMETRIC_ENTITY& throat = BasicPoint(kThroatP);
  GEOMETRIC_ENTITY& centre = BasicPoint(kCentreP);
  GEOMETRIC_ENTITY& rightWrist = DerivedPoint(kRWristP);
  GEOMETRIC_ENTITY& leftWrist = DerivedPoint(kLWristP);

  for (int i = 0; i < m_basicPointCount; ++i) m_basicPoints[i].SetPosition(positions[i]);
  // Copies, not references: the golfer's estimation below may move these points, while the forearm
  // steps need the measured positions.
  const VECTOR3 rightShoulder0 = rightShoulder.m_position;
  const VECTOR3 rightElbow0 = rightElbow.m_position;
  const VECTOR3 leftShoulder0 = leftShoulder.m_position;
  const VECTOR3 leftElbow0 = leftElbow.m_position;
  const VECTOR3 rightDummy0 = rightDummy.m_position;
  const VECTOR3 leftDummy0 = leftDummy.m_position;
  const VECTOR3 throat0 = throat.m_position;
  const VECTOR3 centre0 = centre.m_position;

  GOLFER_MULTIBODY::SetBasicPointsFromMarkers(frame, pointCount, positions, parameters, estimate);
  // The wrists are derived points, so they are recomputed from the basic points the golfer's
  // estimation has just set, before their positions are read.
  rightWrist.Compute();
  leftWrist.Compute();
  const VECTOR3 rightWrist1 = rightWrist.m_position;
  const VECTOR3 leftWrist1 = leftWrist.m_position;
  const VECTOR3 rightShoulder1 = rightShoulder.m_position;
  const VECTOR3 leftShoulder1 = leftShoulder.m_position;
  const VECTOR3 throat1 = throat.m_position;

  // Mixes both states: measured elbow and forearm marker give the direction, the recomputed wrist
  // gives the place.
  EstimateElbowPoint(rightShoulder0, rightElbow0, rightWrist1, rightDummy0, m_rightForearmLength,
                     +1);
  EstimateElbowPoint(leftShoulder0, leftElbow0, leftWrist1, leftDummy0, m_leftForearmLength, -1);
  EstimateShoulderPoints(throat0, throat1, centre0, rightShoulder1, leftShoulder1);
}

// u = unit(E - D); F the foot of W on the line E + t u; R = F + 100 unit(W - F)
// (NumPointAtDistanceFromLine); elbow = R + L u.
void GOLFER_WRISTS_MULTIBODY::EstimateElbowPoint(const VECTOR3&, const VECTOR3& elbow,
                                                 const VECTOR3& wrist, const VECTOR3& forearmMarker,
                                                 double length, int side) {
  if (side != 1 && side != -1) RaiseModelError(-2);
  // Points from the forearm marker to the elbow. Example: E = (0,0,0), D = (0,-200,0), W =
  // (50,-250,0) and L = 300 give u = (0,1,0), F = (0,-250,0), R = (100,-250,0) and the elbow
  // (100,50,0).
  const VECTOR3 u = Unit(elbow - forearmMarker);
  const double e[3] = {elbow.x, elbow.y, elbow.z}, d[3] = {u.x, u.y, u.z};
  const double w[3] = {wrist.x, wrist.y, wrist.z};
  double foot[3];
  NumProjectPointOnLine(d, e, w, foot);
  // A wrist on the forearm line has no perpendicular: raise rather than place
  // the elbow at a point that is not a number.
  Unit(wrist - VECTOR3{foot[0], foot[1], foot[2]});
  double r[3];
  // Takes the point before the direction, the reverse of NumProjectPointOnLine above.
  NumPointAtDistanceFromLine(e, d, kElbowLineDistance, w, r);
  BasicPoint(side > 0 ? kRElbowP : kLElbowP).SetPosition(VECTOR3{r[0], r[1], r[2]} + length * u);
}

void GOLFER_WRISTS_MULTIBODY::EstimateShoulderPoints(const VECTOR3& throatBefore,
                                                     const VECTOR3& throatAfter,
                                                     const VECTOR3& centreBefore,
                                                     const VECTOR3& rightShoulderAfter,
                                                     const VECTOR3& leftShoulderAfter) {
  GEOMETRIC_ENTITY& rightShoulder = BasicPoint(kRShoulderP);
  GEOMETRIC_ENTITY& leftShoulder = BasicPoint(kLShoulderP);
  GEOMETRIC_ENTITY& throat = BasicPoint(kThroatP);
  // Computed before any point moves. With the centre at height 1000 and the measured throat
  // straight above it at 1400, v points straight up, so a shoulder at 1420 drops to 1380 and a
  // throat at 1400 to 1370.
  const VECTOR3 v = Unit(throatBefore - centreBefore);
  rightShoulder.SetPosition(rightShoulderAfter - kShoulderDrop * v);
  leftShoulder.SetPosition(leftShoulderAfter - kShoulderDrop * v);
  throat.SetPosition(throatAfter - kThroatDrop * v);
}

void GOLFER_WRISTS_MULTIBODY::PrepareTrajectories(int pointCount, int frameCount,
                                                  const TRAJECTORY3D* const* trajectories,
                                                  unsigned char mirror, unsigned char estimate) {
  GOLFER_MULTIBODY::PrepareTrajectories(pointCount, frameCount, trajectories, mirror, estimate);
  ARM_TRAJECTORIES arm;
  // Without the full set, the forearm lengths and the neck stay as the golfer's step left them.
  if (!FindArmTrajectories(pointCount, trajectories, arm)) return;
  TRIAD_POINT* neck = dynamic_cast<TRIAD_POINT*>(FindDerivedEntity("NeckP"));
  if (!neck) RaiseModelError(-2);

  // Only the first frame is measured; the lengths found here then serve EstimateElbowPoint in
  // every frame, so this must run before estimation.
  const VECTOR3 club = arm.orgClub->GetPoint(0);
  const double r = Norm(club - arm.rightElbow->GetPoint(0));
  const double l = Norm(club - arm.leftElbow->GetPoint(0));
  // A tie counts the right arm as the longer. Distances r = 480 and l = 450 give forearms of 310
  // and 290; r = 440 and l = 470 give 280 and 300.
  if (l <= r) {
    m_rightForearmLength = r - kLongerForearmCut;
    m_leftForearmLength = l - kShorterForearmCut;
  } else {
    m_rightForearmLength = r - kShorterForearmCut;
    m_leftForearmLength = l - kLongerForearmCut;
  }
  neck->m_d2 -= kNeckDrop;
}
