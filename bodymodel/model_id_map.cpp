// MODEL_ID_MAP: the segment and point name tables and the forwarding queries.
#include "bodymodel/model_id_map.h"

#include <cstring>
#include <strings.h>

#include "bodymodel/animated_model.h"
#include "catalogue/markalog.h"

namespace {

// Turns segment and point names into the ids that the model's queries take, and passes the other
// queries on to the model. Segment names are looked up in one fixed table; point names go first to
// a second table and then to the catalogue names of the capture's marker model. Frame numbers are
// shifted by one on the way, and a failed count or period query comes back as 0. Nothing is cached
// here, so the marker points are listed anew for a name that the point table lacks.
struct NAMED_ID {
  const char* name;
  int id;
};

// Searched in this order; several names share an id.
constexpr NAMED_ID kSegments[] = {
    {"Identity", 1},        {"Head", 2},
    {"Neck", 3},            {"Hip", 23},
    {"Waist", 22},          {"Club", 37},
    {"Raquet", 38},         {"RaquetHand", 39},
    {"BackHandHand", 40},   {"RightUpArm", 14},
    {"LeftUpArm", 15},      {"RightLowArm", 16},
    {"LeftLowArm", 17},     {"RightTopArm", 12},
    {"LeftTopArm", 13},     {"RightUpForearm", 18},
    {"LeftUpForearm", 19},  {"RightLowForearm", 20},
    {"LeftLowForearm", 21}, {"RightTorso", 4},
    {"LeftTorso", 5},       {"RightPect", 8},
    {"LeftPect", 9},        {"RightShoulder", 32},
    {"LeftShoulder", 33},   {"RightShoulderExt", 10},
    {"LeftShoulderExt", 11}, {"RightThigh", 24},
    {"LeftThigh", 25},      {"RightCalf", 26},
    {"LeftCalf", 27},       {"RightFoot", 28},
    {"LeftFoot", 29},       {"RightFootSole", 30},
    {"LeftFootSole", 31},   {"TorsoLow", 6},
    {"TorsoUp", 7},         {"TorsoHigh", 36},
    {"TorsoMedium", 35},    {"AnimTorsoLow", 34},
    {"RightHand", 41},      {"LeftHand", 42},
    {"RightClav", 32},      {"LeftClav", 33},
    {"RightClavTorso", 4},  {"LeftClavTorso", 5},
    {"MarkerRightHip", 43}, {"MarkerLeftHip", 44},
    {"MarkerRightKnee", 45}, {"MarkerLeftKnee", 46},
    {"MarkerRightAnkle", 47}, {"MarkerLeftAnkle", 48},
    {"CarDoor", 58},        {"CarWindow", 59},
    {"CarDoorRotAxis", 56}, {"CarDoorRotConstantAxis", 57},
    {"CarFrame", 55},       {"SurfBoard", 60},
};

// Ids run from 1 to 51: 0 is left for "not found", and everything from kMarkerPointIdBase up
// belongs to the marker points, so an id alone tells which source it came from.
constexpr NAMED_ID kPoints[] = {
    {"RightHip", 10},     {"LeftHip", 11},      {"RightFoot", 1},     {"LeftFoot", 2},
    {"RightHeel", 3},     {"LeftHeel", 4},      {"RightAnkle", 5},    {"LeftAnkle", 6},
    {"RightKnee", 7},     {"LeftKnee", 8},      {"TopClub", 29},      {"BaseClub", 31},
    {"Cog", 22},          {"CogProj", 23},      {"RightWrist", 18},   {"LeftWrist", 19},
    {"HammerEnd", 37},    {"HammerStart", 38},  {"RightElbow", 16},   {"LeftElbow", 17},
    {"RightShoulder", 14}, {"LeftShoulder", 15}, {"DoorPoint_0", 39}, {"DoorPoint_1", 40},
    {"DoorPoint_2", 41},  {"DoorPoint_3", 42},  {"DoorPoint_4", 43},  {"DoorPoint_5", 44},
    {"DoorPoint_6", 45},  {"DoorPoint_7", 46},  {"DoorPoint_8", 47},  {"DoorPoint_9", 48},
    {"CarPoint_0", 49},   {"CarPoint_1", 50},   {"CarPoint_2", 51},
};

constexpr int kMarkerPointIdBase = 52;

}  // namespace

int MODEL_ID_MAP::GetNumericalValueId(const char* name) {
  return m_model->GetNumericalValueId(name);
}

bool MODEL_ID_MAP::GetNumericalValue(int id, double* out) {
  return m_model->GetNumericalValue(id, out);
}

// RightShoulder and RightClav both give 32, so an id cannot be turned back into one name.
int MODEL_ID_MAP::GetSegmentId(const char* name) {
  if (!name) return 0;
  for (const NAMED_ID& s : kSegments)
    if (std::strcmp(s.name, name) == 0) return s.id;
  return 0;
}

bool MODEL_ID_MAP::GetSegmentMatrix(int frame0, int segment, double out[16]) {
  return m_model->GetSegmentMatrix(frame0 + 1, segment, out);
}

int MODEL_ID_MAP::GetPointId(const char* name) {
  if (!name) return 0;
  // The table wins over a marker point of the same name, but only in exact case: "RightHeel" gives
  // 3 here, while "rightheel" goes on to the catalogue names.
  for (const NAMED_ID& p : kPoints)
    if (std::strcmp(p.name, name) == 0) return p.id;
  // A failed count query gives 0, which skips the loop and ends in "not found".
  const int count = GetNumModelPoints();
  const int modelId = m_model->GetMarkerModelId();
  for (int i = 0; i < count; ++i) {
    const char* pointName = NameOfPointOfModelRef(modelId, i);
    // A point without a name is passed over but still counts in i, so the id stays tied to the
    // catalogue index: index 3 gives 55.
    if (pointName && strcasecmp(pointName, name) == 0) return i + kMarkerPointIdBase;
  }
  return 0;
}

bool MODEL_ID_MAP::GetPointPosition(int frame0, int point, double out[3]) {
  return m_model->GetPointPosition(frame0 + 1, point, out);
}

int MODEL_ID_MAP::GetNumModelPoints() {
  int n = 0;
  // n is read only on success, so nothing a failed query may have left in it gets out.
  return m_model->GetNumModelPoints(&n) ? n : 0;
}

bool MODEL_ID_MAP::GetMarkersInModelFrame(double* out) {
  return m_model->GetMarkersInModelFrame(out);
}

int MODEL_ID_MAP::GetMarkerModelId() { return m_model->GetMarkerModelId(); }

double MODEL_ID_MAP::GetFramePeriod() {
  double period = 0.0;
  return m_model->GetFramePeriod(&period) ? period : 0.0;
}

int MODEL_ID_MAP::GetNumFrames() {
  int n = 0;
  return m_model->GetNumFrames(&n) ? n : 0;
}

bool MODEL_ID_MAP::IsRightHanded() {
  const int laterality = m_model->GetLaterality();
  return laterality == 0 || laterality == 2;
}
