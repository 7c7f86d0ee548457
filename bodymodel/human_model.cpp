// HUMAN_MODEL: construction, initialisation from a capture, a motion or a TRC file, and the error stack.
#include "bodymodel/human_model.h"

#include <strings.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "bodymodel/capture_file.h"
#include "bodymodel/trc_reader.h"
#include "catalogue/markalog.h"
#include "core/error_exception.h"
#include "core/gap_curve.h"
#include "core/gap_trajectory3d.h"
#include "core/model_parameter.h"
#include "core/multibody_model.h"
#include "core/parameter_curve.h"

namespace {

// Takes a model from construction to the initialised state and answers a few simple queries. A
// capture file, a caller's capture or a TRC file each ends up as a private capture held by the
// model, and all three routes meet in InitCommon and PrepareModel. PrepareModel creates the
// multibody model, loads the subject data and marker trajectories, reads the definition,
// optionally resamples the markers, and then sizes the result stores. That order matters, because
// later steps use counts, names and flags set by earlier ones. Only full success moves m_state
// from 0 to 1.
constexpr const char* kLibraryVersion = "1_8_60";
// The version the loading operations were built against.
constexpr const char* kExpectedLibraryVersion = "1_8_60";

// Copies at most size - 1 characters of text (null reads as empty) and
// terminates.
void CopyField(char* field, std::size_t size, const char* text) {
  // The "%s" format keeps percent signs in the text from being read as conversions. A 257-byte
  // field holds at most 256 characters.
  std::snprintf(field, size, "%s", text ? text : "");
}

// Compares the text of the two versions, not the pointers; each loading operation refuses to start
// when they differ.
bool LibraryVersionMatches() {
  return std::strcmp(GetModelLibraryVersion(), kExpectedLibraryVersion) == 0;
}

}  // namespace

const char* GetModelLibraryVersion() { return kLibraryVersion; }

HUMAN_MODEL::HUMAN_MODEL(unsigned char estimationSwitch)
    : m_estimationSwitch(estimationSwitch), m_idMap(this) {}

// Defined here rather than in the header, because the unique_ptr members need the complete types
// that the header only forward-declares.
HUMAN_MODEL::~HUMAN_MODEL() = default;

// Reports 0 until LoadSubjectInfo has accepted a capture. A null pointer is tolerated and still
// answers true, unlike in GetFramePeriod.
bool HUMAN_MODEL::GetNumFrames(int* n) {
  if (n) *n = m_frameCount;
  return true;
}

// The period lives in the multibody model, so it reads 0.0 until that model exists and becomes the
// finer period once the markers are resampled.
bool HUMAN_MODEL::GetFramePeriod(double* period) {
  if (!period) return false;
  *period = m_multibody ? m_multibody->GetFramePeriod() : 0.0;
  return true;
}

bool HUMAN_MODEL::GetNumModelPoints(int* n) {
  if (n) *n = m_modelPointCount;
  return true;
}

int HUMAN_MODEL::PopError(int* level, int* code, char* text) {
  return m_errors.Pop(level, code, text);
}

bool HUMAN_MODEL::CopyText(char* buffer, int size, const char* text) {
  // A negative size must be refused before the cast to size_t, which would turn it into a huge
  // length.
  if (!buffer || size < 1) return false;
  CopyField(buffer, std::size_t(size), text);
  return true;
}

// The capture reader reports failure through result. That becomes kBadMotion, while an exception
// is recorded as kInitFailed.
bool HUMAN_MODEL::InitFromFile(const char* capturePath, const char* definitionPath,
                               int resolution) {
  if (m_state != 0) return false;
  if (!LibraryVersionMatches()) return false;
  try {
    int result = 0;
    m_motion = std::make_unique<CAPTURE_FILE>(capturePath, &result);
    if (result != 0) {
      RecordError(kBadMotion);
      return false;
    }
    return InitCommon(definitionPath, resolution);
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

bool HUMAN_MODEL::InitFromMotion(const CAPTURE_FILE* capture, const char* definitionPath,
                                 int resolution) {
  if (m_state != 0) return false;
  if (!LibraryVersionMatches()) return false;
  try {
    if (!capture) {
      RecordError(kBadMotion);
      return false;
    }
    // The model keeps its own copy, so the caller's capture may be changed or destroyed
    // afterwards. ImportTrc relies on this when it passes a local object.
    m_motion = std::make_unique<CAPTURE_FILE>(*capture);
    return InitCommon(definitionPath, resolution);
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

// Expects m_motion to be set. The resolution check must precede PrepareModel, because
// LoadSubjectInfo divides by m_samplesPerFrame.
bool HUMAN_MODEL::InitCommon(const char* definitionPath, int resolution) {
  m_samplesPerFrame = resolution;
  if (resolution < 1) {
    RecordError(kBadSetup);
    return false;
  }
  // A derived model sets -1 to take as many points as the motion has; another value is left alone.
  if (m_modelPointCount == -1) m_modelPointCount = m_motion->GetNumPoints();
  if (!PrepareModel(definitionPath)) return false;
  m_state = 1;
  return true;
}

// Builds a temporary capture in memory from the TRC markers, turned by the golfer frame's
// rotation, and hands it to InitFromMotion. The marker model decides how many points are read and
// under which names.
bool HUMAN_MODEL::ImportTrc(const char* trcPath, const char* definitionPath, int markerModel,
                            int resolution) {
  if (m_state != 0) return false;
  if (!LibraryVersionMatches()) return false;
  try {
    TRC_READER reader;
    if (!trcPath || !reader.Open(trcPath)) return false;
    const MAT33 r = reader.BuildGolferFrame(markerModel);
    // The frames the file holds; the reader has warned when its NumFrames
    // says otherwise (or is written as a real).
    const int frames = reader.GetFrameCount();
    const double rate = reader.GetDouble("DataRate");
    const int points = NumberOfPointsOfModel(markerModel);
    const char* modelName = NameOfModelRef(markerModel);
    if (frames < 1 || points < 1 || !modelName) return false;
    // The capture keeps whole frames per second.
    const int wholeRate = std::isfinite(rate) && rate > 0.0 && rate < double(INT_MAX) ? int(rate) : 0;
    int result = 0;
    CAPTURE_FILE motion("", &result, modelName, wholeRate, frames, points);
    if (result != 0) return false;
    // A capture is created with whole frames per second; the file's own rate
    // (59.94, say) is what the frame period must come from.
    motion.SetSampleRate(rate);
    // Fixed subject data for the import. 'M' and skin 2 give "male" and "skin2", the same values
    // LoadSubjectInfo uses for a capture of version below 2.
    motion.SetSubjectName("Unknown");
    motion.SetPlaceName("Unknown");
    motion.SetComment("No comments");
    motion.SetFigureSetName("");
    motion.SetGender('M');
    motion.SetSkin(2);

    // One buffer per axis, each with one entry per frame, reused for every point.
    std::vector<double> axes[3];
    for (std::vector<double>& a : axes) a.resize(size_t(frames));
    for (int i = 0; i < points; ++i) {
      const char* shared = NameOfPointOfModelRef(markerModel, i);
      if (!shared) return false;
      // Copied so that the name does not depend on the returned buffer staying unchanged during
      // the reads.
      const std::string name = shared;
      for (int axis = 0; axis < 3; ++axis)
        if (!reader.ReadMarker(name.c_str(), axis, axes[axis].data(), frames)) return false;
      // The rotation mixes the axes, so all three must be read before any frame can be turned.
      for (int f = 0; f < frames; ++f) {
        VECTOR3 v{axes[0][size_t(f)], axes[1][size_t(f)], axes[2][size_t(f)]};
        r.Transform(v);
        axes[0][size_t(f)] = v.x;
        axes[1][size_t(f)] = v.y;
        axes[2][size_t(f)] = v.z;
      }
      motion.SetXRow(i, axes[0].data());
      motion.SetYRow(i, axes[1].data());
      motion.SetZRow(i, axes[2].data());
    }
    return InitFromMotion(&motion, definitionPath, resolution);
  } catch (...) {
    RecordError(kInitFailed);
    return false;
  }
}

// Returns 1 on success. Exceptions are caught and recorded here, so they do not reach the callers'
// handlers and are not recorded twice.
int HUMAN_MODEL::PrepareModel(const char* definitionPath) {
  try {
    // CreateMultibody records its own error. It comes first because LoadSubjectInfo stores the
    // frame period in the multibody model.
    if (!CreateMultibody()) return 0;
    const int n = m_modelPointCount > 0 ? m_modelPointCount : 0;
    m_markerTrajectories.clear();
    // Leaves n null slots. BuildMarkerTrajectories takes its point count from this size, so the
    // resize must precede LoadSubjectInfo.
    m_markerTrajectories.resize(size_t(n));
    if (const int code = LoadSubjectInfo(); code != 0) {
      RecordError(code);
      return 0;
    }
    CAPTURE_BLOCK block;
    m_motion->GetBlock(&block);
    // The capture overrides the switch given to the constructor: a marker-set flag of 0 gives 1,
    // any other flag gives 0.
    m_estimationSwitch = block.GetMarkerSetFlag() == 0 ? 1 : 0;
    // A null argument keeps a path the model already holds; without one, Read receives null.
    if (definitionPath) m_definitionPath = std::make_unique<std::string>(definitionPath);
    if (m_multibody->Read(m_definitionPath ? m_definitionPath->c_str() : nullptr,
                          m_markerModelId) != 0) {
      RecordError(kBadSetup);
      return 0;
    }

    // Must run before the stores are sized, since it changes both m_frameCount and m_resampled.
    if (m_sport.resampling == HUMAN_MODEL_SETTINGS::kResampleBeforeFit && m_samplesPerFrame > 1)
      ResampleMarkers();

    ForgetNames();
    MULTIBODY_MODEL& mb = *m_multibody;
    m_coordinateCount = mb.GetCoordinateCount();
    m_pointCount = mb.GetBasicPointCount() + mb.GetDerivedPointCount();
    m_bodyCount = mb.GetBodyCount();
    m_parameterCount = mb.GetParameterCount();
    // Analyse takes the samples of the resolution when the fit did not.
    const size_t samples = size_t(m_frameCount) * size_t(m_resampled ? 1 : m_samplesPerFrame);
    // The inner handlers give a failed store allocation its own code, kOutOfMemory, instead of the
    // general kInitFailed.
    try {
      if (m_parameterCount > 0) {
        m_finalParameters = std::make_unique<PARAMETER_CURVE[]>(size_t(m_parameterCount));
        m_firstPassParameters = std::make_unique<PARAMETER_CURVE[]>(size_t(m_parameterCount));
        m_calibratedParameters = std::make_unique<MODEL_PARAMETER[]>(size_t(m_parameterCount));
      }
      if (m_coordinateCount > 0)
        m_coordinateCurves = std::make_unique<GAP_CURVE[]>(size_t(m_coordinateCount));
      if (m_pointCount > 0) {
        // With 100 frames and 4 samples per frame this reserves 400 entries per point, enough for
        // the (100 - 1) x 4 + 1 = 397 samples of the analysis.
        m_pointPositions.assign(samples * size_t(m_pointCount), VECTOR3{});
        m_pointVelocities.assign(samples * size_t(m_pointCount), VECTOR3{});
        m_pointAccelerations.assign(samples * size_t(m_pointCount), VECTOR3{});
      }
      if (m_bodyCount > 0)
        m_poses = std::make_unique_for_overwrite<STORED_POSE[]>(samples * size_t(m_bodyCount));
    } catch (const std::bad_alloc&) {
      RecordError(kOutOfMemory);
      return 0;
    } catch (const std::length_error&) {
      RecordError(kOutOfMemory);
      return 0;
    }
    if (!SetupCheck()) return 0;
    // Needs the target direction that LoadSubjectInfo read from the header.
    ComputeModelFrame();
    DetectLaterality();
    return 1;
  } catch (...) {
    RecordError(kInitFailed);
    return 0;
  }
}

// Needs the multibody model and the sized trajectory list. The frame count and marker model id are
// set before LoadModelData, because building the trajectories copies m_frameCount values per axis.
int HUMAN_MODEL::LoadSubjectInfo() {
  CAPTURE_HEADER header;
  CAPTURE_BLOCK block;
  m_motion->GetHeader(&header);
  m_motion->GetBlock(&block);

  // A rate that is not a positive number would make every period and time
  // meaningless.
  const double rate = header.GetSampleRate();
  if (!std::isfinite(rate) || rate <= 0.0) return kBadMotion;
  m_sampleRate = rate;
  m_multibody->SetFramePeriod(1.0 / rate);

  CopyField(m_subjectName, sizeof m_subjectName, m_motion->GetSubjectName());
  CopyField(m_placeName, sizeof m_placeName, m_motion->GetPlaceName());
  CopyField(m_figureSetName, sizeof m_figureSetName, m_motion->GetFigureSetName());
  if (m_figureSetName[0] == '\0') CopyField(m_figureSetName, sizeof m_figureSetName, "default");
  const char* comment = m_motion->GetComment();
  m_comment = comment ? comment : "";
  m_hasComment = true;

  const std::uint32_t frames = header.GetFrameCount();
  // An empty motion is refused here, so m_frameCount is at least 1 in the steps that follow.
  if (frames == 0 || header.GetPointCount() == 0) return kBadMotion;
  // The stores hold frames x samples per frame entries.
  if (frames > std::uint32_t(INT_MAX / m_samplesPerFrame)) return kBadMotion;
  m_frameCount = int(frames);
  m_date[0] = int(header.GetWord(CAPTURE_HEADER::kYear));
  m_date[1] = int(header.GetWord(CAPTURE_HEADER::kMonth));
  m_date[2] = int(header.GetWord(CAPTURE_HEADER::kDay));
  m_date[3] = int(header.GetWord(CAPTURE_HEADER::kHour));
  m_date[4] = int(header.GetWord(CAPTURE_HEADER::kMinute));
  for (int a = 0; a < 3; ++a) m_targetDirection[a] = header.GetTargetDirection(a);

  if (m_motion->GetVersion() < 2) {
    CopyField(m_gender, sizeof m_gender, "male");
    CopyField(m_skinName, sizeof m_skinName, "skin2");
  } else {
    const char g = block.GetGender();
    CopyField(m_gender, sizeof m_gender, g == 'F' || g == 'f' ? "female" : "male");
    int skin = block.GetSkin();
    // Skin 0 is treated as not given and becomes 2.
    if (skin == 0) skin = 2;
    // "skin-100" and below would not fit the field.
    if (skin < -99) skin = -99;
    std::snprintf(m_skinName, sizeof m_skinName, "skin%d", skin);
  }
  m_clubDescriptor = int(header.GetWord(CAPTURE_HEADER::kClub));
  m_markerModelId = block.GetModelId();

  const double impact = block.GetImpactTime();
  // The bound leaves room for the + 2 below. At 60 frames per second an impact at 0.51 s gives
  // int(30.6) + 2 = 32, the frame inserted between samples 31 and 32.
  if (std::isfinite(impact) && impact > 0.0 && impact * rate < double(INT_MAX - 2)) {
    m_impactTime = impact;
    m_impactFrame = int(impact * rate) + 2;
  } else {
    m_impactTime = -1.0;
    m_impactFrame = -1;
  }

  // The capture's events; a capture without a readable "DEVT" record adds none.
  ReadEvents(m_events, *m_motion);

  const int result = LoadModelData();
  if (result == 0) {
    for (const std::unique_ptr<GAP_TRAJECTORY3D>& t : m_markerTrajectories) {
      if (!t) continue;
      // Flagged even when gaps stay unfilled, because ResampleMarkers reads the flags. Flagging
      // precedes filling, since bridged values no longer show that the marker was missing.
      t->FlagMissingFrames();
      if (m_sport.fillMarkerGaps) t->FillGaps(false);
    }
  }
  return result;
}

void HUMAN_MODEL::ResampleMarkers() {
  const int n = m_samplesPerFrame;
  // The last captured frame has no successor to interpolate towards, hence the + 1: 101 frames at
  // n = 4 become 100 x 4 + 1 = 401 samples.
  const int frames = (m_frameCount - 1) * n + 1;
  for (const std::unique_ptr<GAP_TRAJECTORY3D>& t : m_markerTrajectories) {
    if (!t) continue;
    const int count = t->GetFrameCount();
    std::vector<unsigned char> missing(static_cast<size_t>(count));
    // The flags are saved at the captured numbering first, because ResizeFlags and SetMissing
    // below rework them for the finer samples.
    for (int f = 0; f < count; ++f) missing[size_t(f)] = t->IsMissing(f) ? 1 : 0;
    // The axes of a DTRAJECTORY3D are DCURVE_TEMPL curves.
    for (CURVE_TEMPL* axis : {t->GetXCurve(), t->GetYCurve(), t->GetZCurve()})
      static_cast<DCURVE_TEMPL*>(axis)->Resample(*axis, n);
    t->ResizeFlags();
    for (int s = 0; s < t->GetFrameCount() && s < t->GetFlagCount(); ++s) {
      // before and after are the captured frames around sample s, 0-based. With n = 4, sample 5
      // lies between frames 1 and 2, while sample 4 gives 1 for both and so depends on frame 1
      // alone.
      const int before = s / n;
      const int after = (s + n - 1) / n;
      const bool gap = (before < count && missing[size_t(before)]) ||
                       (after < count && missing[size_t(after)]);
      t->SetMissing(gap, s);
    }
  }
  m_frameCount = frames;
  m_multibody->SetFramePeriod(1.0 / (m_sampleRate * n));
  // Set before the impact frame is recomputed, so that GetFrameRate answers the finer rate. An
  // impact at 0.51 s, 60 frames per second and n = 4 gives int(122.4) + 2 = 124.
  m_resampled = true;
  // The inserted frame follows the finer numbering so that it still lies at
  // the impact time.
  if (m_impactFrame != -1) m_impactFrame = int(m_impactTime * GetFrameRate()) + 2;
}

bool HUMAN_MODEL::BuildMarkerTrajectories() {
  const int n = int(m_markerTrajectories.size());
  // Both name lists must cover every slot, since they are indexed in step with the trajectories.
  if (int(m_markerNames.size()) < n || int(m_modelPointNames.size()) < n) return false;
  // Every row is checked before any trajectory is built, so a missing marker leaves the list
  // untouched.
  for (int i = 0; i < n; ++i) {
    const char* marker = m_markerNames[size_t(i)].c_str();
    if (!m_motion->GetXRow(marker) || !m_motion->GetYRow(marker) || !m_motion->GetZRow(marker))
      return false;
  }
  for (int i = 0; i < n; ++i) {
    const char* marker = m_markerNames[size_t(i)].c_str();
    // Made empty, each axis then takes a copy of the capture's row: the
    // frames are written once, not zeroed first.
    auto t = std::make_unique<GAP_TRAJECTORY3D>(LABEL(m_modelPointNames[size_t(i)].c_str(), 0), 0);
    t->GetXCurve()->SetValues(m_motion->GetXRow(marker), m_frameCount);
    t->GetYCurve()->SetValues(m_motion->GetYRow(marker), m_frameCount);
    t->GetZCurve()->SetValues(m_motion->GetZRow(marker), m_frameCount);
    m_markerTrajectories[size_t(i)] = std::move(t);
  }
  return true;
}

bool HUMAN_MODEL::FindModelPoint(const char* name, int* index) const {
  int found = -1;
  if (name) {
    const int n = int(m_modelPointNames.size());
    // The loop does not stop at a match, so with equal names at 2 and 5 the answer is 5.
    for (int i = 0; i < n; ++i)
      if (strcasecmp(m_modelPointNames[size_t(i)].c_str(), name) == 0) found = i;
  }
  if (index) *index = found;
  return found >= 0;
}

bool HUMAN_MODEL::GetMarkerPoint(const char* pointName, int frame0, double out[3]) {
  int i = -1;
  // A known name is not enough: the name list may be longer than the trajectory list, and a slot
  // may still be null.
  if (!FindModelPoint(pointName, &i) || size_t(i) >= m_markerTrajectories.size() ||
      !m_markerTrajectories[size_t(i)])
    return false;
  m_markerTrajectories[size_t(i)]->GetXYZ(out, frame0);
  return true;
}

void HUMAN_MODEL::ComputeModelFrame() {
  // Points at the member itself, so the fallback direction also replaces m_targetDirection.
  double* t = m_targetDirection;
  if (std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]) < 1e-16) {
    t[0] = 1.0;
    t[1] = 0.0;
    t[2] = 0.0;
  }
  // A target along z, t = (0, 0, 1), gives the rows (0, 0, 1), (0, 1, 0) and (-1, 0, 0), which
  // turn the target onto the model's first axis and leave y as it is.
  m_modelRotation.Set(t[0], t[1], t[2], 0.0, 1.0, 0.0, -t[2], 0.0, t[0]);
}
