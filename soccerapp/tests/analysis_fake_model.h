// A small body model for the Analysis and Summary tests: every value is the id asked for, unless a test says otherwise.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "bodymodel/animated_model.h"

namespace analysistest {

// Frames 1..frames. Every single-frame read answers through a function of
// (frame from 1, id) that a test may replace; nullopt makes the call fail
// (recorded as error 1061 with level 0). By default a variable's value and
// rate and a point's speed are the id itself, a point's position and
// velocity (id, id + 0.5, id + 0.25). A frame outside 1..frames fails.
// Series are built from the single-frame reads (frame f at index f - 1) and
// fail as soon as one frame fails. Every frame asked for is recorded.
class FAKE_ANALYSIS_MODEL : public ANIMATED_MODEL {
 public:
  using SCALAR = std::function<std::optional<double>(int frame, int id)>;
  using VECTOR = std::function<std::optional<std::array<double, 3>>(int frame, int id)>;

  int frames = 10;
  int laterality = 0;
  SCALAR variable = [](int, int id) { return std::optional<double>(id); };
  SCALAR rate = [](int, int id) { return std::optional<double>(id); };
  SCALAR speed = [](int, int id) { return std::optional<double>(id); };
  VECTOR position = [](int, int id) { return std::optional<std::array<double, 3>>({id + 0.0, id + 0.5, id + 0.25}); };
  VECTOR velocity = [](int, int id) { return std::optional<std::array<double, 3>>({id + 0.0, id + 0.5, id + 0.25}); };
  std::vector<int> framesAsked;
  int errors = 0;

  bool GetNumFrames(int* n) override {
    *n = frames;
    return true;
  }
  int GetLaterality() override { return laterality; }
  bool GetVariableValue(int frame, int id, double* out) override { return Scalar(variable, frame, id, out); }
  bool GetVariableRate(int frame, int id, double* out) override { return Scalar(rate, frame, id, out); }
  bool GetPointSpeed(int frame, int id, double* out) override { return Scalar(speed, frame, id, out); }
  bool GetPointPosition(int frame, int id, double out[3]) override { return Vector(position, frame, id, out); }
  bool GetPointVelocity(int frame, int id, double out[3]) override { return Vector(velocity, frame, id, out); }
  bool GetVariableRateSeries(int id, double* out) override { return ScalarSeries(rate, id, out); }
  bool GetPointSpeedSeries(int id, double* out) override { return ScalarSeries(speed, id, out); }
  bool GetPointPositionSeries(int id, double* out) override {
    for (int f = 1; f <= frames; ++f)
      if (!Vector(position, f, id, out + 3 * (f - 1))) return false;
    return true;
  }
  int PopError(int* level, int* code, char* text) override {
    if (errors == 0) return 0;
    --errors;
    if (level != nullptr) *level = 0;
    if (code != nullptr) *code = 1061;
    if (text != nullptr) text[0] = 0;
    return 1;
  }
  int GetErrorCount() override { return errors; }

  // The rest answers nothing.
  MODEL_ID_MAP* GetIdMap() override { return nullptr; }
  bool GetFramePeriod(double* /*period*/) override { return false; }
  int GetFrameOfTime(double /*t*/) override { return 0; }
  double GetTimeOfFrame(int /*frame*/) override { return 0.0; }
  bool GetNumModelPoints(int* /*n*/) override { return false; }
  bool GetMarkersInModelFrame(double* /*out*/) override { return false; }
  bool GetMarkerTrajectory(const char* /*marker*/, double* /*x*/, double* /*y*/, double* /*z*/) override { return false; }
  bool GetSegmentMatrix(int /*frame*/, int /*segment*/, double /*out*/[16]) override { return false; }
  bool GetPointAcceleration(int /*frame*/, int /*point*/, double /*out*/[3]) override { return false; }
  bool GetPointVelocitySeries(int /*point*/, double* /*out*/) override { return false; }
  bool GetPointAccelerationSeries(int /*point*/, double* /*out*/) override { return false; }
  bool GetPointAccelerationMagnitude(int /*frame*/, int /*point*/, double* /*out*/) override { return false; }
  bool GetPointSpeedMph(int /*frame*/, int /*point*/, double* /*out*/) override { return false; }
  bool GetPointAccelerationMagnitudeSeries(int /*point*/, double* /*out*/) override { return false; }
  bool GetPointMeanSpeed(int /*point*/, double* /*out*/) override { return false; }
  int GetNumericalValueId(const char* /*name*/) override { return 0; }
  bool GetNumericalValue(int /*id*/, double* /*out*/) override { return false; }
  int GetVariableId(const char* /*name*/) override { return 0; }
  bool GetVariableSeries(int /*variable*/, double* /*out*/) override { return false; }
  bool FindVariableExtrema(int /*variable*/, int /*source*/, int /*kind*/, int* /*frames*/, int* /*count*/) override { return false; }
  bool FindMarkerExtrema(const char* /*marker*/, int /*axis*/, int /*kind*/, int* /*frames*/, int* /*count*/) override { return false; }
  bool GetVariableAtEvents(int /*variable*/, int /*cycle*/, int /*foot*/, int /*op*/, double* /*out*/) override { return false; }
  bool GetFootForce(int /*frame*/, int /*foot*/, double* /*out*/) override { return false; }
  bool GetFootForceSeries(int /*foot*/, double* /*out*/) override { return false; }
  bool GetFootForce2(int /*frame*/, int /*foot*/, double* /*out*/) override { return false; }
  bool GetFootForce2Series(int /*foot*/, double* /*out*/) override { return false; }
  bool GetFootForce2Extreme(int /*foot*/, double* /*out*/) override { return false; }
  bool ResamplePointX(int /*point*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  bool ResamplePointY(int /*point*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  bool ResamplePointZ(int /*point*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  bool ResamplePointSpeed(int /*point*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  bool ResampleVariable(int /*variable*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  bool ResampleVariableRate(int /*variable*/, double /*t0*/, double /*t1*/, double /*out*/[100]) override { return false; }
  CAPTURE_FILE* GetMotionObject() override { return nullptr; }
  int GetMarkerModelId() override { return 0; }
  bool GetSubjectName(char* /*buffer*/, int /*size*/) override { return false; }
  bool GetPlaceName(char* /*buffer*/, int /*size*/) override { return false; }
  bool GetFigureSetName(char* /*buffer*/, int /*size*/) override { return false; }
  bool GetDate(int /*out*/[5]) override { return false; }
  bool GetCommentLength(int* /*n*/) override { return false; }
  bool GetComment(char* /*buffer*/, int /*size*/) override { return false; }
  bool GetBlobType(int* /*type*/) override { return false; }
  bool GetBlobSize(int* /*size*/) override { return false; }
  bool GetBlob(void* /*buffer*/, int /*size*/) override { return false; }
  bool GetGender(char* /*buffer*/, int /*size*/) override { return false; }
  bool GetSkinName(char* /*buffer*/, int /*size*/) override { return false; }
  bool Save(const char* /*path*/) override { return false; }
  bool SetSubjectName(const char* /*text*/) override { return false; }
  bool SetPlaceName(const char* /*text*/) override { return false; }
  bool SetFigureSetName(const char* /*text*/) override { return false; }
  bool SetDate(const int /*in*/[5]) override { return false; }
  bool SetComment(const char* /*text*/) override { return false; }
  bool SetBlob(const void* /*bytes*/, int /*size*/) override { return false; }
  bool SetGender(const char* /*text*/) override { return false; }
  bool SetSkinName(const char* /*text*/) override { return false; }
  bool InitFromMotion(const CAPTURE_FILE* /*capture*/, const char* /*definitionPath*/, int /*resolution*/) override { return false; }
  bool InitFromFile(const char* /*capturePath*/, const char* /*definitionPath*/, int /*resolution*/) override { return false; }
  bool ImportTrc(const char* /*trcPath*/, const char* /*definitionPath*/, int /*markerModel*/, int /*resolution*/) override { return false; }
  bool Reconstruct() override { return false; }
  bool Analyse() override { return false; }
  EVENT* AddEvent(int /*type*/, double /*start*/, double /*end*/, const char* /*name*/) override { return nullptr; }
  bool RemoveEvent(EVENT* /*event*/) override { return false; }
  int CountEventsOfType(int /*type*/) override { return 0; }
  int GetNumEvents() override { return 0; }
  bool GetEventsOfType(int /*type*/, std::vector<EVENT*>* /*out*/) override { return false; }
  bool GetEvents(std::vector<EVENT*>* /*out*/) override { return false; }
  bool GetEventTimes(EVENT* /*event*/, double* /*start*/, double* /*end*/) override { return false; }
  bool GetEventFrames(EVENT* /*event*/, int* /*start*/, int* /*end*/) override { return false; }
  const char* GetEventName(EVENT* /*event*/) override { return nullptr; }
  bool GetEventType(EVENT* /*event*/, int* /*type*/) override { return false; }
  bool SetEventTimes(EVENT* /*event*/, double /*start*/, double /*end*/) override { return false; }
  bool SetEventFrames(EVENT* /*event*/, int /*start*/, int /*end*/) override { return false; }
  bool SetEventName(EVENT* /*event*/, const char* /*name*/) override { return false; }
  bool ClearEvents() override { return false; }
  bool GetGaitCycleFrames(int /*foot*/, int /*cycle*/, int* /*strike*/, int* /*toeOff*/, int* /*nextStrike*/) override { return false; }
  bool SetGaitCycleFrames(int /*foot*/, int /*cycle*/, int /*strike*/, int /*toeOff*/, int /*nextStrike*/) override { return false; }
  bool DeleteGaitCycle(int /*foot*/, int /*cycle*/) override { return false; }
  bool GetStancePercent(int /*foot*/, int /*cycle*/, int* /*first*/, int* /*percent*/, int* /*last*/) override { return false; }
  bool ExportEvents(CAPTURE_FILE* /*target*/) override { return false; }
  bool GetMarkValue(int /*key*/, int /*index*/, double* /*out*/) override { return false; }
  int GetMarkCount(int /*key*/) override { return 0; }
  bool SetMark(int /*key*/, double /*value*/, const char* /*text*/) override { return false; }
  bool ClearMarks() override { return false; }
  int GetGaitParameterId(const char* /*name*/) override { return 0; }
  int GetGaitParameter(int /*id*/) override { return 0; }
  bool GetDoubleStancePercent(int /*id*/, double /*t0*/, double /*t1*/, double* /*out*/) override { return false; }
  bool GetGaitParameterValue(int /*id*/, int /*index*/, double* /*out*/) override { return false; }
  int GetEventFrameIndex() override { return 0; }
  bool SplineVariable(int /*valueVariable*/, int /*rateVariable*/, double /*lo*/, double /*hi*/, double /*tolerance*/, int /*passage*/, double* /*out*/, int /*count*/) override { return false; }
  int CountVariablePassages(int /*valueVariable*/, int /*rateVariable*/, double /*lo*/, double /*hi*/, double /*tolerance*/) override { return 0; }
  bool FindVariablePassage(int /*valueVariable*/, int /*rateVariable*/, double /*lo*/, double /*hi*/, double /*tolerance*/, int /*passage*/, int* /*first*/, int* /*last*/) override { return false; }
  bool ResetModelTransform() override { return false; }
  bool TranslateModel(const double /*d*/[3]) override { return false; }
  bool RotateModel(const double /*angles*/[3]) override { return false; }
  bool HasHeelMarkers() override { return false; }
  ANIMATED_MODEL* Clone() override { return nullptr; }

 private:
  bool Scalar(const SCALAR& fn, int frame, int id, double* out) {
    framesAsked.push_back(frame);
    const std::optional<double> v = frame >= 1 && frame <= frames ? fn(frame, id) : std::nullopt;
    if (!v) {
      ++errors;
      return false;
    }
    *out = *v;
    return true;
  }
  bool Vector(const VECTOR& fn, int frame, int id, double* out) {
    framesAsked.push_back(frame);
    const std::optional<std::array<double, 3>> v = frame >= 1 && frame <= frames ? fn(frame, id) : std::nullopt;
    if (!v) {
      ++errors;
      return false;
    }
    for (int i = 0; i < 3; ++i) out[i] = (*v)[size_t(i)];
    return true;
  }
  bool ScalarSeries(const SCALAR& fn, int id, double* out) {
    for (int f = 1; f <= frames; ++f)
      if (!Scalar(fn, f, id, out + (f - 1))) return false;
    return true;
  }
};

}  // namespace analysistest
