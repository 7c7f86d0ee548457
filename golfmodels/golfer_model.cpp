// GOLFER_MODEL: club identifier, club length and points, model frame, laterality, swing positions, club poses and variables.
#include "golfmodels/golfer_model.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "bodymodel/capture_file.h"
#include "golfmodels/golfer_multibody.h"
#include "core/mat33.h"
#include "core/multibody_model.h"
#include "core/angles_poses.h"
#include "golfmodels/swing_key_frames.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr const char* kDefaultClub = "wood_0_0_0";
constexpr int kClubNameSize = 256;
// Recorded when the swing search raises a core error.
constexpr int kSwingSearchFailed = 1091;

// Rows of the point stores (basic points first, in model-point order).
constexpr int kRowRShoulder = 0;
constexpr int kRowLShoulder = 1;
constexpr int kRowOrgClub = 4;
constexpr int kRowOutClub = 5;
constexpr int kRowEndClub = 6;
constexpr int kRowRAnkle = 14;
constexpr int kRowLAnkle = 18;

constexpr int kTopClub = 29;
constexpr int kMidClub = 30;
constexpr int kClubHead = 31;
constexpr int kOutClub = 32;

// acos of a cosine that rounding may have pushed past 1, in degrees.
double AngleOfCosine(double c) {
  return std::acos(c > 1.0 ? 1.0 : c < -1.0 ? -1.0 : c) * kDegreesPerRadian;
}
void ToArray(const VECTOR3& v, double out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

// The first record with that tag as whole doubles; empty when absent.
std::vector<double> ReadDoubles(const CAPTURE_FILE& capture, const char* tag) {
  const std::uint32_t length = capture.GetRecordLength(tag);
  if (length == 0) return {};
  std::vector<unsigned char> bytes(length);
  if (!capture.GetRecord(tag, bytes.data(), length, 0)) return {};
  std::vector<double> values(length / sizeof(double));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
  return values;
}

}  // namespace

HUMAN_MODEL_SETTINGS GolferSportSettings() {
  HUMAN_MODEL_SETTINGS s;
  s.coordinateDerivatives = true;
  s.setupBodiesAfterReconstruct = true;
  s.scaleLimbSegments = true;
  s.fillMarkerGaps = true;
  s.markerPreFilter = true;
  s.coordinateFilter = true;
  s.resampling = HUMAN_MODEL_SETTINGS::kResampleAfterFit;
  s.resetContinuity = true;
  s.fillCoordinateGaps = true;
  s.fillParameterGaps = true;
  s.unwrap = HumanVariableUnwrap;
  s.unwrapRates = false;
  // The golfer models report a multibody model they cannot make as 1061.
  s.multibodyError = HUMAN_MODEL::kBadFrame;
  return s;
}

GOLFER_MODEL::GOLFER_MODEL() : HUMAN_MODEL(1) {
  m_sport = GolferSportSettings();
  m_modelPointCount = kGolferPointCount;
  for (const GOLFER_POINT_MARKER& p : kGolferPointMarkers) m_modelPointNames.emplace_back(p.point);
}

GOLFER_MODEL::~GOLFER_MODEL() = default;

ANIMATED_MODEL* GOLFER_MODEL::Clone() { return CreateGolferModel(); }

// The constructor itself allocates (the point names), so a failure there is
// caught as well as one of the object.
ANIMATED_MODEL* CreateGolferModel() {
  try {
    return new GOLFER_MODEL();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int GOLFER_MODEL::CreateMultibody() {
  try {
    m_multibody = std::make_unique<GOLFER_MULTIBODY>();
    return 1;
  } catch (const std::bad_alloc&) {
    RecordError(m_sport.multibodyError);
    return 0;
  }
}

int GOLFER_MODEL::LoadModelData() {
  auto* golfer = static_cast<GOLFER_MULTIBODY*>(m_multibody.get());
  const int model = m_motion->GetMarkerModelIndex();
  bool custom = false;
  if (model == 11 || m_motion->GetVersion() < 2)
    custom = false;
  else if (model == 64)
    custom = true;
  else
    return kBadMotion;
  golfer->SetCustomClub(custom ? 1 : 0);
  m_markerNames.clear();
  for (const GOLFER_POINT_MARKER& p : kGolferPointMarkers)
    m_markerNames.emplace_back(custom ? p.customClubMarker : p.marker);

  LoadClubName();
  if (!BuildMarkerTrajectories()) return kBadMotion;

  // A record too short for what it must hold is ignored.
  m_clubLengthRecord = ReadDoubles(*m_motion, "RC3D");
  std::vector<double> line = ReadDoubles(*m_motion, "RC3O");
  m_targetLineRecord.clear();
  if (line.size() >= 6) {
    const VECTOR3 d{line[0] - line[3], line[1] - line[4], line[2] - line[5]};
    const double n = Norm(d);
    if (n > 1e-16 && std::isfinite(n)) {
      m_targetLineRecord = std::move(line);
      m_targetDirection[0] = d.x / n;
      m_targetDirection[1] = d.y / n;
      m_targetDirection[2] = d.z / n;
    }
  }
  return 0;
}

void GOLFER_MODEL::LoadClubName() {
  const auto club = std::uint32_t(m_clubDescriptor);
  const char letter = char(club & 0xFF);
  const int a = static_cast<signed char>((club >> 8) & 0xFF);
  const int b = static_cast<signed char>((club >> 16) & 0xFF);
  const int c = static_cast<signed char>((club >> 24) & 0xFF);
  const char* kind = nullptr;
  if (letter == 'I' || letter == 'i') kind = "iron";
  else if (letter == 'P' || letter == 'p') kind = "putter";
  else if (letter == 'W' || letter == 'w') kind = "wood";
  if (kind)
    std::snprintf(m_clubName, sizeof m_clubName, "%s_%d_%d_%d", kind, a, b, c);
  else
    std::snprintf(m_clubName, sizeof m_clubName, "%s", kDefaultClub);
}

void GOLFER_MODEL::StoreClubDescriptor() {
  const auto reset = [this] {
    std::snprintf(m_clubName, sizeof m_clubName, "%s", kDefaultClub);
    m_clubDescriptor = 'W';
  };
  const char* underscore = std::strchr(m_clubName, '_');
  if (!underscore) {
    reset();
    return;
  }
  // The kind word: leading blanks skipped, up to the next blank or the '_'.
  const char* word = m_clubName;
  while (word < underscore && (*word == ' ' || *word == '\t')) ++word;
  // Nothing before the '_' names no kind.
  if (word == underscore) {
    reset();
    return;
  }
  const unsigned char letter = static_cast<unsigned char>(*word - 32);
  int numbers[3] = {0, 0, 0};
  if (std::sscanf(underscore + 1, "%d_%d_%d", &numbers[0], &numbers[1], &numbers[2]) != 3) {
    reset();
    return;
  }
  std::uint32_t club = letter;
  for (int i = 0; i < 3; ++i) club |= (std::uint32_t(numbers[i]) & 0xFFu) << (8 * (i + 1));
  m_clubDescriptor = static_cast<int>(club);
}

bool GOLFER_MODEL::StoreSubjectInfo() {
  StoreClubDescriptor();
  return HUMAN_MODEL::StoreSubjectInfo();
}

int GOLFER_MODEL::GetClubName(char* buffer, int size) {
  if (buffer && size > 0) std::strncpy(buffer, m_clubName, size_t(size));
  return 1;
}

int GOLFER_MODEL::SetClubName(const char* text) {
  // The identifier always keeps a terminator after its 256 characters.
  std::strncpy(m_clubName, text ? text : "", kClubNameSize);
  m_clubName[kClubNameSize] = '\0';
  return 1;
}

// With a club-length record its first value; otherwise from the top of the
// club along the shaft (OrgClubP towards EndClubP) down to the ground level
// g: B solves [0 1 0; uy -ux 0; 0 -uz uy] B = (g, Ex uy - Ey ux, Ez uy - Ey uz),
// singular for a horizontal shaft.
//
// The custom club's top and end markers sit off the shaft; the club head is
// later placed along the shaft from the estimated OrgClubP and EndClubP, so
// the length is measured on that shaft too: both markers are moved onto it as
// the joint-centre estimation moves them (with c = unit(U - O) towards the
// back marker U: O' = ((O + 20 c) + (U - 110 c)) / 2, E' = E + 20 c).
// (Measured on the marker line, the length would be off by 20 mm times the
// ratio of the offset's and the shaft's vertical parts: 10.6 mm for a shaft
// at 62 degrees with the offset square to it in its vertical plane.)
void GOLFER_MODEL::ComputeClubPoints(const VECTOR3* positions) {
  if (!m_clubLengthRecord.empty()) {
    m_clubLength = m_clubLengthRecord[0];
    return;
  }
  int top = -1;
  int end = -1;
  if (!FindModelPoint("OrgClubP", &top) || !FindModelPoint("EndClubP", &end)) return;
  VECTOR3 o = positions[top];
  VECTOR3 e = positions[end];
  int out = -1;
  const auto* golfer = dynamic_cast<const GOLFER_MULTIBODY*>(m_multibody.get());
  // The club points move onto the shaft only where the joint-centre
  // estimation moves them; without it the length follows the raw markers.
  if (m_estimationSwitch != 0 && golfer && golfer->GetCustomClub() && FindModelPoint("OutClubP", &out)) {
    constexpr double kTopShift = 20.0;
    constexpr double kBackShift = 110.0;
    const VECTOR3 c = UnitByReciprocal(positions[out] - o);
    o = (o + c * kTopShift + (positions[out] - c * kBackShift)) * 0.5;
    e = e + c * kTopShift;
  }
  const VECTOR3 u = UnitByReciprocal(e - o);
  const double g = m_modelOrigin[1];
  MAT33 m;
  m.Set(0.0, 1.0, 0.0, u.y, -u.x, 0.0, 0.0, -u.z, u.y);
  m.Invert();
  VECTOR3 b{g, e.x * u.y - e.y * u.x, e.z * u.y - e.y * u.z};
  m.Transform(b);
  m_clubLength = Norm(o - b);
}

void GOLFER_MODEL::SetupBodies() { m_multibody->SetupBodies(&m_clubLength, 1); }

void GOLFER_MODEL::ComputeModelFrame() {
  if (m_targetLineRecord.size() < 6) {
    HUMAN_MODEL::ComputeModelFrame();
    return;
  }
  const std::vector<double>& r = m_targetLineRecord;
  const VECTOR3 d{r[0] - r[3], r[1] - r[4], r[2] - r[5]};
  const double n = Norm(d);
  const VECTOR3 w = UnitByReciprocal({d.x / n, 0.0, d.z / n});
  m_modelRotation.Set(w.x, 0.0, w.z, 0.0, 1.0, 0.0, -w.z, 0.0, w.x);
}

// Right-handed (0) when the left foot lies ahead of the right one along the
// target direction at the first frame.
void GOLFER_MODEL::DetectLaterality() {
  double r[3];
  double l[3];
  if (!GetMarkerPoint("RTopFootP", 0, r) || !GetMarkerPoint("LTopFootP", 0, l)) {
    m_laterality = 0;
    return;
  }
  const double* d = m_targetDirection;
  const double along = (l[0] - r[0]) * d[0] + (l[1] - r[1]) * d[1] + (l[2] - r[2]) * d[2];
  m_laterality = along > 0.0 ? 0 : 1;
}

bool GOLFER_MODEL::DetectKeyFrames() {
  DetectFootEvents();
  return DetectSwingPositions() != 0;
}

int GOLFER_MODEL::DetectSwingPositions() {
  const int n = m_frameCount;
  std::vector<double> positions;
  std::vector<double> speeds;
  try {
    positions.resize(3 * size_t(n > 0 ? n : 0));
    speeds.resize(size_t(n > 0 ? n : 0));
  } catch (const std::bad_alloc&) {
    RecordError(kOutOfMemory);
    return 0;
  }
  try {
    GetPointPositionSeries(kClubHead, positions.data());
    GetPointSpeedSeries(kClubHead, speeds.data());
    int found[3] = {0, 0, 0};
    const double period = m_multibody ? m_multibody->GetFramePeriod() : 0.0;
    const int code = SearchSwingKeyFrames(reinterpret_cast<const double(*)[3]>(positions.data()),
                                          speeds.data(), n, period, found);
    int top = found[0] + 1;
    int impact = found[1] + 1;
    if (found[1] == 0) impact = n;
    if (found[0] == 0) top = impact;
    m_topFrame = top;
    m_detectedImpactFrame = impact;
    return code == 0 ? 1 : 0;
  } catch (...) {
    RecordError(kSwingSearchFailed);
    return 0;
  }
}

int GOLFER_MODEL::GetTopFrame(int* frame) {
  if (frame) *frame = m_topFrame;
  return 1;
}

int GOLFER_MODEL::GetImpactFrame(int* frame) {
  if (frame) *frame = m_impactTime >= 0.0 ? m_impactFrame : m_detectedImpactFrame;
  return 1;
}

bool GOLFER_MODEL::ComputeSegmentMatrix(int frame, int segment, double out[16]) {
  if (segment != 28 && segment != 29 && segment != 37)
    return HUMAN_MODEL::ComputeSegmentMatrix(frame, segment, out);
  return ComputeFootOrClubMatrix(frame, segment, out);
}

bool GOLFER_MODEL::ComputeFootOrClubMatrix(int frame, int segment, double out[16]) {
  const int ankle = segment == 28 ? 5 : segment == 29 ? 6 : 0;
  try {
    double a[3] = {0.0, 0.0, 0.0};
    if (ankle && !ComputePointPosition(frame, ankle, a)) return false;
    // The feet are the bodies of the base's rules for 28 and 29 (RFootB and
    // LFootB), looked up once.
    const int b = ankle ? SegmentBodyIndex(segment) : BodyIndexOf("ClubB");
    if (b < 0 || b >= m_bodyCount) return false;
    // Poses exist once the analysis has run its pose pass.
    if (frame < 1 || frame > m_frameCount || !m_posesReady) {
      RecordError(kBadFrame);
      return false;
    }
    ExpandPose(PoseAt(frame - 1, b), out);
    // The foot bone hangs at the ankle.
    if (ankle) {
      out[3] = a[0];
      out[7] = a[1];
      out[11] = a[2];
    }
    return true;
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

// Points 29 and 32 are club markers; the head (31) lies on the line from the
// top through EndClubP at the club length, the middle (30) halfway.
bool GOLFER_MODEL::ComputePointPosition(int frame, int point, double out[3]) {
  if (point < kTopClub || point > kOutClub) return HUMAN_MODEL::ComputePointPosition(frame, point, out);
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  const size_t row = size_t(frame - 1) * size_t(m_pointCount);
  if (point == kTopClub || point == kOutClub) {
    const int i = PointIndexOf(point == kTopClub ? "OrgClubP" : "OutClubP");
    if (i < 0 || i >= m_pointCount) {
      RecordError(kBadPoint);
      return false;
    }
    ToArray(m_pointPositions[row + size_t(i)], out);
    return true;
  }
  if (m_pointCount <= kRowEndClub) {
    RecordError(kBadPoint);
    return false;
  }
  const VECTOR3& o = m_pointPositions[row + kRowOrgClub];
  const VECTOR3& e = m_pointPositions[row + kRowEndClub];
  const VECTOR3 h = o + UnitByReciprocal(e - o) * m_clubLength;
  ToArray(point == kClubHead ? h : (h + o) * 0.5, out);
  return true;
}

// v = V_O + (V_E - V_O) r with r = |Q - O| / |E - O|: the club rigid along
// its axis.
bool GOLFER_MODEL::ComputeClubPointRate(int kind, int frame, int point, double out[3]) {
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  const std::vector<VECTOR3>& store = kind == 1 ? m_pointVelocities : m_pointAccelerations;
  const size_t row = size_t(frame - 1) * size_t(m_pointCount);
  if (point == kTopClub || point == kOutClub) {
    const int i = PointIndexOf(point == kTopClub ? "OrgClubP" : "OutClubP");
    if (i < 0 || i >= m_pointCount) {
      RecordError(kBadPoint);
      return false;
    }
    ToArray(store[row + size_t(i)], out);
    return true;
  }
  double q[3];
  double o[3];
  double vo[3];
  if (!ComputePointPosition(frame, point, q) || !ComputePointPosition(frame, kTopClub, o))
    return false;
  const bool rated = kind == 1 ? ComputePointVelocity(frame, kTopClub, vo)
                               : ComputePointAcceleration(frame, kTopClub, vo);
  if (!rated) return false;
  const VECTOR3 e = m_pointPositions[row + kRowEndClub];
  const VECTOR3 ve = store[row + kRowEndClub];
  const VECTOR3 qo{q[0] - o[0], q[1] - o[1], q[2] - o[2]};
  const VECTOR3 eo = e - VECTOR3{o[0], o[1], o[2]};
  const double r = std::sqrt(Dot(qo, qo) / Dot(eo, eo));
  const VECTOR3 v0{vo[0], vo[1], vo[2]};
  ToArray(v0 + (ve - v0) * r, out);
  return true;
}

bool GOLFER_MODEL::ComputePointVelocity(int frame, int point, double out[3]) {
  if (point < kTopClub || point > kOutClub) return HUMAN_MODEL::ComputePointVelocity(frame, point, out);
  return ComputeClubPointRate(1, frame, point, out);
}

bool GOLFER_MODEL::ComputePointAcceleration(int frame, int point, double out[3]) {
  if (point < kTopClub || point > kOutClub)
    return HUMAN_MODEL::ComputePointAcceleration(frame, point, out);
  return ComputeClubPointRate(2, frame, point, out);
}

bool GOLFER_MODEL::ComputeVariableValue(int frame, int variable, double* out) {
  if (variable < 59 || variable > 65) return HUMAN_MODEL::ComputeVariableValue(frame, variable, out);
  if (frame < 1 || frame > m_frameCount) {
    RecordError(kBadFrame);
    return false;
  }
  try {
    if (m_pointCount <= kRowLAnkle) return false;
    const size_t row = size_t(frame - 1) * size_t(m_pointCount);
    const auto at = [&](int r) { return m_pointPositions[row + size_t(r)]; };
    const VECTOR3 o = at(kRowOrgClub);
    const VECTOR3 c = at(kRowEndClub) - o;
    const VECTOR3 up{0.0, 1.0, 0.0};
    switch (variable) {
      case 59:
        *out = AngleOfCosine(Dot(UnitByReciprocal(c), UnitByReciprocal(at(kRowRShoulder) - at(kRowRAnkle))));
        return true;
      case 60:
        *out = AngleOfCosine(Dot(UnitByReciprocal(c), UnitByReciprocal(at(kRowLShoulder) - at(kRowLAnkle))));
        return true;
      case 61:
      case 62:
      case 63: {
        MAT33 r;
        if (!RelativeRotation(frame - 1, BodyIndexOf("ClubB"), BodyIndexOf("RForeArmLowB"), &r))
          return false;
        double e[3];
        RotationToEulerAngles(r, e);
        *out = -kDegreesPerRadian * e[variable - 61];
        return true;
      }
      case 64:
        *out = 90.0 - AngleOfCosine(Dot(UnitByReciprocal(c), {0.0, -1.0, 0.0}));
        return true;
      default: {
        const VECTOR3 v = UnitByReciprocal(Cross(c, at(kRowOutClub) - o));
        const VECTOR3 across = Cross(up, c);
        const VECTOR3 w = Norm(across) <= 1e-16 ? v : UnitByReciprocal(across);
        *out = std::atan2(Dot(up, v), Dot(w, v)) * kDegreesPerRadian;
        return true;
      }
    }
  } catch (...) {
    RecordError(kQueryFailed);
    return false;
  }
}
