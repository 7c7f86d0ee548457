// ANIMATED_MODEL: the interface through which the applications drive a body model.
#pragma once

#include <vector>

class CAPTURE_FILE;
class MODEL_ID_MAP;
class EVENT;

// A marker-driven, animated body model, without data. Conventions shared by
// every operation:
// - Frames are numbered from 1 to GetNumFrames; with an analysis resolution of
//   n samples per frame the count is (captured frames - 1) x n + 1 and every
//   frame number counts analysis samples. Frame f lies at (f - 1) x T seconds,
//   T = GetFramePeriod; a capture with an exact impact time gets one frame
//   inserted at that time (GetEventFrameIndex).
// - Lengths in millimetres, velocities in m/s, accelerations in m/s^2, times in
//   seconds, analysis angles in degrees; y is vertical and points up.
// - Pose matrices are 16 doubles, row-major [R t; 0 0 0 1], R's columns the
//   segment's axes, t in elements 3, 7 and 11.
// - A failure inside the biomechanics core is recorded as a code (level 0, no
//   text) on the model's own error stack and the operation answers false (or
//   0); no exception leaves an operation. The caller drains the stack with
//   PopError.
// - Text outputs are copied into the caller's buffer of the given size and
//   always terminated within it.
// The defaults below never fail and record nothing.
class ANIMATED_MODEL {
 public:
  ANIMATED_MODEL() = default;
  ANIMATED_MODEL(const ANIMATED_MODEL&) = delete;
  ANIMATED_MODEL& operator=(const ANIMATED_MODEL&) = delete;
  virtual ~ANIMATED_MODEL() = default;

  virtual MODEL_ID_MAP* GetIdMap() = 0;
  virtual bool GetNumFrames(int* n) = 0;
  virtual bool GetFramePeriod(double* period) = 0;
  virtual int GetLaterality() = 0;
  virtual int GetFrameOfTime(double t) = 0;
  virtual double GetTimeOfFrame(int frame) = 0;
  virtual bool GetNumModelPoints(int* n) = 0;
  virtual bool GetMarkersInModelFrame(double* out) = 0;
  virtual bool GetMarkerTrajectory(const char* marker, double* x, double* y, double* z) = 0;
  virtual bool GetSegmentMatrix(int frame, int segment, double out[16]) = 0;
  // The poses of count segments at one frame, 16 doubles each, one after the
  // other in out, as GetSegmentMatrix gives them; false at the first that
  // fails (the poses before it are written).
  virtual bool GetSegmentMatrices(int frame, const int* segments, int count, double* out);
  virtual bool GetPointPosition(int frame, int point, double out[3]) = 0;
  virtual bool GetPointVelocity(int frame, int point, double out[3]) = 0;
  virtual bool GetPointAcceleration(int frame, int point, double out[3]) = 0;
  virtual bool GetPointPositionSeries(int point, double* out) = 0;
  virtual bool GetPointVelocitySeries(int point, double* out) = 0;
  virtual bool GetPointAccelerationSeries(int point, double* out) = 0;
  virtual bool GetPointSpeed(int frame, int point, double* out) = 0;
  virtual bool GetPointAccelerationMagnitude(int frame, int point, double* out) = 0;
  virtual bool GetPointSpeedMph(int frame, int point, double* out) = 0;
  virtual bool GetPointSpeedSeries(int point, double* out) = 0;
  virtual bool GetPointAccelerationMagnitudeSeries(int point, double* out) = 0;
  virtual bool GetPointMeanSpeed(int point, double* out) = 0;
  virtual int GetNumericalValueId(const char* name) = 0;
  virtual bool GetNumericalValue(int id, double* out) = 0;
  virtual int GetVariableId(const char* name) = 0;
  virtual bool GetVariableValue(int frame, int variable, double* out) = 0;
  virtual bool GetVariableSeries(int variable, double* out) = 0;
  virtual bool GetVariableRate(int frame, int variable, double* out) = 0;
  virtual bool GetVariableRateSeries(int variable, double* out) = 0;
  virtual bool FindVariableExtrema(int variable, int source, int kind, int* frames, int* count) = 0;
  virtual bool FindMarkerExtrema(const char* marker, int axis, int kind, int* frames, int* count) = 0;
  virtual bool GetVariableAtEvents(int variable, int cycle, int foot, int op, double* out) = 0;
  virtual bool GetFootForce(int frame, int foot, double* out) = 0;
  virtual bool GetFootForceSeries(int foot, double* out) = 0;
  virtual bool GetFootForce2(int frame, int foot, double* out) = 0;
  virtual bool GetFootForce2Series(int foot, double* out) = 0;
  virtual bool GetFootForce2Extreme(int foot, double* out) = 0;
  // Unit direction of the target line in the model frame: (1, 0, 0).
  virtual bool GetTargetDirection(double out[3]);
  virtual bool ResamplePointX(int point, double t0, double t1, double out[100]) = 0;
  virtual bool ResamplePointY(int point, double t0, double t1, double out[100]) = 0;
  virtual bool ResamplePointZ(int point, double t0, double t1, double out[100]) = 0;
  virtual bool ResamplePointSpeed(int point, double t0, double t1, double out[100]) = 0;
  virtual bool ResampleVariable(int variable, double t0, double t1, double out[100]) = 0;
  virtual bool ResampleVariableRate(int variable, double t0, double t1, double out[100]) = 0;
  virtual CAPTURE_FILE* GetMotionObject() = 0;
  virtual int GetMarkerModelId() = 0;
  virtual bool GetSubjectName(char* buffer, int size) = 0;
  virtual bool GetPlaceName(char* buffer, int size) = 0;
  virtual bool GetFigureSetName(char* buffer, int size) = 0;
  virtual bool GetDate(int out[5]) = 0;
  virtual bool GetCommentLength(int* n) = 0;
  virtual bool GetComment(char* buffer, int size) = 0;
  virtual bool GetBlobType(int* type) = 0;
  virtual bool GetBlobSize(int* size) = 0;
  virtual bool GetBlob(void* buffer, int size) = 0;
  virtual bool GetGender(char* buffer, int size) = 0;
  virtual bool GetSkinName(char* buffer, int size) = 0;
  virtual bool Save(const char* path) = 0;
  virtual bool SetSubjectName(const char* text) = 0;
  virtual bool SetPlaceName(const char* text) = 0;
  virtual bool SetFigureSetName(const char* text) = 0;
  virtual bool SetDate(const int in[5]) = 0;
  virtual bool SetComment(const char* text) = 0;
  virtual bool SetBlob(const void* bytes, int size) = 0;
  virtual bool SetGender(const char* text) = 0;
  virtual bool SetSkinName(const char* text) = 0;
  virtual bool InitFromMotion(const CAPTURE_FILE* capture, const char* definitionPath,
                              int resolution) = 0;
  virtual bool InitFromFile(const char* capturePath, const char* definitionPath,
                            int resolution) = 0;
  virtual bool ImportTrc(const char* trcPath, const char* definitionPath, int markerModel,
                         int resolution) = 0;
  virtual bool Reconstruct() = 0;
  virtual bool Analyse() = 0;
  virtual bool BuildSkeleton() { return true; }
  virtual bool DetectKeyFrames() { return true; }
  virtual EVENT* AddEvent(int type, double start, double end, const char* name) = 0;
  virtual bool RemoveEvent(EVENT* event) = 0;
  virtual int CountEventsOfType(int type) = 0;
  virtual int GetNumEvents() = 0;
  virtual bool GetEventsOfType(int type, std::vector<EVENT*>* out) = 0;
  virtual bool GetEvents(std::vector<EVENT*>* out) = 0;
  virtual bool GetEventTimes(EVENT* event, double* start, double* end) = 0;
  virtual bool GetEventFrames(EVENT* event, int* start, int* end) = 0;
  virtual const char* GetEventName(EVENT* event) = 0;
  virtual bool GetEventType(EVENT* event, int* type) = 0;
  virtual bool SetEventTimes(EVENT* event, double start, double end) = 0;
  virtual bool SetEventFrames(EVENT* event, int start, int end) = 0;
  virtual bool SetEventName(EVENT* event, const char* name) = 0;
  virtual bool ClearEvents() = 0;
  virtual bool GetGaitCycleFrames(int foot, int cycle, int* strike, int* toeOff,
                                  int* nextStrike) = 0;
  virtual bool SetGaitCycleFrames(int foot, int cycle, int strike, int toeOff, int nextStrike) = 0;
  virtual bool DeleteGaitCycle(int foot, int cycle) = 0;
  virtual bool GetStancePercent(int foot, int cycle, int* first, int* percent, int* last) = 0;
  virtual bool ExportEvents(CAPTURE_FILE* target) = 0;
  virtual bool GetMarkValue(int key, int index, double* out) = 0;
  virtual int GetMarkCount(int key) = 0;
  virtual bool SetMark(int key, double value, const char* text) = 0;
  virtual bool ClearMarks() = 0;
  virtual int GetGaitParameterId(const char* name) = 0;
  virtual int GetGaitParameter(int id) = 0;
  virtual bool GetDoubleStancePercent(int id, double t0, double t1, double* out) = 0;
  virtual bool GetGaitParameterValue(int id, int index, double* out) = 0;
  virtual int Reserved101() { return 0; }
  virtual int Reserved102(int) { return 0; }
  virtual int GetKeyFrame(int* /*frame*/) { return 0; }
  virtual int Reserved104(int) { return 0; }
  virtual int Reserved105(int, int) { return 0; }
  virtual int Reserved106(int, int) { return 0; }
  virtual int Reserved107(int, int) { return 0; }
  // Club operations: -1 (and -1.0) in a model without a club.
  virtual int GetClubName(char* /*buffer*/, int /*size*/) { return -1; }
  virtual int SetClubName(const char* /*text*/) { return -1; }
  virtual double GetClubLength() { return -1.0; }
  virtual int DetectSwingPositions() { return -1; }
  virtual int GetTopFrame(int* /*frame*/) { return -1; }
  virtual int GetImpactFrame(int* /*frame*/) { return -1; }
  // Bone operations: answered only by models with a bone skeleton.
  virtual int GetNumBones(int* /*n*/) { return 0; }
  virtual int GetBoneName(int /*index*/, char* /*buffer*/, int /*size*/) { return 0; }
  virtual int GetBoneScale(const char* /*bone*/, double* /*out*/) { return 0; }
  virtual int GetBoneOffset(const char* /*bone*/, double* /*out*/) { return 0; }
  virtual int GetBoneMatrix(int /*frame*/, const char* /*bone*/, double* /*out*/) { return 0; }
  // Newest entry of the model's error stack; text, when given, holds 256
  // bytes. 0 when the stack is empty.
  virtual int PopError(int* level, int* code, char* text) = 0;
  virtual int GetErrorCount() = 0;
  virtual int GetEventFrameIndex() = 0;
  virtual bool SplineVariable(int valueVariable, int rateVariable, double lo, double hi,
                              double tolerance, int passage, double* out, int count) = 0;
  virtual int CountVariablePassages(int valueVariable, int rateVariable, double lo, double hi,
                                    double tolerance) = 0;
  virtual bool FindVariablePassage(int valueVariable, int rateVariable, double lo, double hi,
                                   double tolerance, int passage, int* first, int* last) = 0;
  virtual bool ResetModelTransform() = 0;
  virtual bool TranslateModel(const double d[3]) = 0;
  virtual bool RotateModel(const double angles[3]) = 0;
  virtual bool HasHeelMarkers() = 0;
  // A new, empty model of the same class; the caller owns it.
  virtual ANIMATED_MODEL* Clone() = 0;
};

inline bool ANIMATED_MODEL::GetSegmentMatrices(int frame, const int* segments, int count,
                                                double* out) {
  for (int i = 0; i < count; ++i)
    if (!GetSegmentMatrix(frame, segments[i], out + 16 * i)) return false;
  return true;
}

inline bool ANIMATED_MODEL::GetTargetDirection(double out[3]) {
  out[0] = 1.0;
  out[1] = 0.0;
  out[2] = 0.0;
  return true;
}

// The body-model library's version text, "1_8_60".
const char* GetModelLibraryVersion();
