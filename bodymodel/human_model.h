// HUMAN_MODEL: the body model base that fits a multibody model to a capture and answers its queries.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "bodymodel/error_stack.h"
#include "bodymodel/event_list.h"
#include "bodymodel/force_file.h"
#include "bodymodel/keyed_marks.h"
#include "bodymodel/model_id_map.h"
#include "core/angles_poses.h"
#include "core/dcurve_templ.h"
#include "core/dtrajectory3d.h"
#include "core/mat33.h"
#include "core/name_memo.h"
#include "core/vector3.h"

class GAP_CURVE;
class GAP_TRAJECTORY3D;
class MODEL_PARAMETER;
class MULTIBODY_MODEL;
class PARAMETER_CURVE;

// How a series of an analysis variable is made continuous: each sample after
// the first is moved by whole turns towards the previous one.
enum class UNWRAP_RULE {
  kNone,     // never moved (lengths, energies, forces, torques)
  kDegrees,  // whole turns of 360, to within 180 of the previous sample
  kRadians,  // whole half turns of pi
};

// The rule of the variable ids of HUMAN_MODEL and the golfer models: kNone
// for 41, 87, 88, 120, 121 and 126 to 142, kRadians for 122 to 125, 143 and
// 144, kDegrees for every other id.
UNWRAP_RULE HumanVariableUnwrap(int variable);

// The choices in which the body models of the sports differ. HUMAN_MODEL
// reads them at every step; a derived model sets m_sport in its constructor.
// The defaults are the bare HUMAN_MODEL's: the three model switches off,
// everything else as the golfer models have it.
struct HUMAN_MODEL_SETTINGS {
  // When the motion takes the analysis resolution n (samples per frame,
  // n > 1). Either way it ends with (frames - 1) x n + 1 samples at the
  // capture's period / n, and frame numbers count those samples.
  enum RESAMPLING {
    kResampleAfterFit,   // Analyse resamples the joint-coordinate and parameter curves
    kResampleBeforeFit,  // initialisation resamples the built marker
                         // trajectories, the fit and the marker queries run
                         // on the finer samples; a sample next to a frame
                         // without the marker is missing (meant for markers
                         // whose gaps are filled: an unfilled gap's value
                         // reaches the samples around it)
  };

  // Reconstruct gives the joint-coordinate curves velocities and
  // accelerations, and Analyse runs its velocity pass (derived points, point
  // rates, centre-of-gravity rates, foot forces). Golf: on.
  bool coordinateDerivatives = false;
  // Reconstruct ends with SetupBodies. Golf: on.
  bool setupBodiesAfterReconstruct = false;
  // Segment poses are stretched along their second axis by a length ratio.
  // Golf: on.
  bool scaleLimbSegments = false;
  // Frames without a marker (a coordinate of 1e10 or more) are bridged by a
  // cubic spline with zero end slopes once the trajectories are built and
  // again at the start of Reconstruct. Golf: on.
  bool fillMarkerGaps = true;
  // The marker trajectories are low-pass filtered at 6 Hz before the fit.
  // Golf: on.
  bool markerPreFilter = true;
  // With coordinate derivatives, Analyse filters every joint-coordinate curve
  // at its coordinate's cut-off from the model definition before
  // differentiating it, and the second channel of both foot forces at 6 Hz.
  // Golf: on.
  bool coordinateFilter = true;
  // Golf: kResampleAfterFit.
  RESAMPLING resampling = kResampleAfterFit;
  // Reconstruct resets the continuity of the multibody model's derived
  // vectors between the parameter pass and the fitting pass. Golf: on.
  bool resetContinuity = true;
  // The frames that the fit leaves without a value (a missing marker) in the
  // joint-coordinate curves are bridged (edges extrapolated, inner gaps
  // interpolated) and the curves' gap flags cleared. Golf: on.
  bool fillCoordinateGaps = true;
  // The same for the model-parameter curves, before their statistics are
  // taken; off, each statistic skips the frames flagged as gaps. Golf: on.
  bool fillParameterGaps = true;
  // Unwrap rule of each analysis variable in its series. Golf:
  // HumanVariableUnwrap.
  UNWRAP_RULE (*unwrap)(int variable) = HumanVariableUnwrap;
  // Variable rates (forward differences) shift the later value by the same
  // rule; off: always by whole turns of 360. Golf: off.
  bool unwrapRates = false;
  // Recorded when CreateMultibody cannot make the multibody model. Golf: 1061.
  int multibodyError = 1061;
};

// Owns one captured motion (CAPTURE_FILE), the multibody model of the athlete
// that the derived model creates, one gap-aware marker trajectory per model
// point, and every per-sample result of fitting the multibody model to the
// markers. Abstract: the derived models supply the multibody model, the model
// point and marker names and the sport-specific operations.
//
// Life: a factory makes it (state 0); InitFromFile, InitFromMotion or ImportTrc
// (state 1); Reconstruct (state 2); Analyse (state 3); then queries. Each step
// runs once: called in another state it answers false and records nothing. A
// failing step answers false and leaves its code (1000 and up, level 0, no
// text) on the model's own error stack.
//
// Units and frames: millimetres and seconds in capture coordinates (y up);
// frame numbers at the public operations start at 1, the stores are indexed
// from 0. With n samples per frame (n > 1) the frame count becomes (captured
// frames - 1) x n + 1 and frame numbers count analysis samples: after
// Analyse, or from initialisation on when the sport resamples the markers
// before the fit (HUMAN_MODEL_SETTINGS::resampling). With an impact time te
// in the capture, the displayed frame k = floor(te x rate x n) + 2 is
// inserted at te: displayed frames before k are samples k - 1 and earlier,
// frame k blends samples k - 1 and k, and a later displayed frame f shows
// sample f - 1.
//
// Stores, with S samples, P = basic + derived points and B bodies: point
// positions, velocities and accelerations S x P each, sample-major (basic
// points first); poses S x B matrices of 16 doubles, row-major [R t; 0 0 0 1]
// with R the body's local-frame rotation (columns are the body's axes) and t
// its origin. Velocities in the stores are mm/s, accelerations mm/s^2; the
// point queries hand them out in m/s and m/s^2.
class HUMAN_MODEL : public ANIMATED_MODEL {
 public:
  // Error codes recorded on the model's stack.
  enum ERROR_CODE {
    kBadSetup = 1000,         // samples per frame below 1, unreadable model definition
    kOutOfMemory = 1001,
    kBadMotion = 1040,        // capture unreadable, no frames or points, bad sample rate
    kBadFrame = 1061,         // frame outside 1 .. frame count
    kInitFailed = 1201,       // exception while initialising or building a segment pose
    kReconstructFailed = 1202,
    kAnalyseFailed = 1203,
    kQueryFailed = 1204,
    kBadSegment = 1301,
    kBadPoint = 1302,
    kBadFoot = 1304,
    kBadVariable = 1305,
  };

  ~HUMAN_MODEL() override;

  MODEL_ID_MAP* GetIdMap() override { return &m_idMap; }
  bool GetNumFrames(int* n) override;
  bool GetFramePeriod(double* period) override;
  int GetLaterality() override { return m_laterality; }
  int GetFrameOfTime(double t) override;
  double GetTimeOfFrame(int frame) override;
  bool GetNumModelPoints(int* n) override;
  bool GetMarkersInModelFrame(double* out) override;
  bool GetMarkerTrajectory(const char* marker, double* x, double* y, double* z) override;
  bool GetSegmentMatrix(int frame, int segment, double out[16]) override;
  bool GetSegmentMatrices(int frame, const int* segments, int count, double* out) override;
  bool GetPointPosition(int frame, int point, double out[3]) override;
  bool GetPointVelocity(int frame, int point, double out[3]) override;
  bool GetPointAcceleration(int frame, int point, double out[3]) override;
  bool GetPointPositionSeries(int point, double* out) override;
  bool GetPointVelocitySeries(int point, double* out) override;
  bool GetPointAccelerationSeries(int point, double* out) override;
  bool GetPointSpeed(int frame, int point, double* out) override;
  bool GetPointAccelerationMagnitude(int frame, int point, double* out) override;
  bool GetPointSpeedMph(int frame, int point, double* out) override;
  bool GetPointSpeedSeries(int point, double* out) override;
  bool GetPointAccelerationMagnitudeSeries(int point, double* out) override;
  bool GetPointMeanSpeed(int point, double* out) override;
  bool GetFootForce(int frame, int foot, double* out) override;
  bool GetFootForceSeries(int foot, double* out) override;
  bool GetFootForce2(int frame, int foot, double* out) override;
  bool GetFootForce2Series(int foot, double* out) override;
  bool GetFootForce2Extreme(int foot, double* out) override;
  bool ResamplePointX(int point, double t0, double t1, double out[100]) override;
  bool ResamplePointY(int point, double t0, double t1, double out[100]) override;
  bool ResamplePointZ(int point, double t0, double t1, double out[100]) override;
  bool ResamplePointSpeed(int point, double t0, double t1, double out[100]) override;
  bool InitFromMotion(const CAPTURE_FILE* capture, const char* definitionPath,
                      int resolution) override;
  bool InitFromFile(const char* capturePath, const char* definitionPath, int resolution) override;
  bool ImportTrc(const char* trcPath, const char* definitionPath, int markerModel,
                 int resolution) override;
  bool Reconstruct() override;
  bool Analyse() override;
  int PopError(int* level, int* code, char* text) override;
  int GetErrorCount() override { return m_errors.GetCount(); }
  int GetEventFrameIndex() override { return m_impactFrame; }
  bool ResetModelTransform() override;
  bool TranslateModel(const double d[3]) override;
  bool RotateModel(const double angles[3]) override;

  // ---- Analysis variables and numerical values (human_model_variables.cpp).
  // Variables are addressed by id (GetVariableId), in degrees except the few
  // kept in radians; frames are the displayed frames (the inserted impact
  // frame blended).
  int GetNumericalValueId(const char* name) override;
  bool GetNumericalValue(int id, double* out) override;
  int GetVariableId(const char* name) override;
  bool GetVariableValue(int frame, int variable, double* out) override;
  bool GetVariableSeries(int variable, double* out) override;
  bool GetVariableRate(int frame, int variable, double* out) override;
  bool GetVariableRateSeries(int variable, double* out) override;
  bool FindVariableExtrema(int variable, int source, int kind, int* frames, int* count) override;
  bool FindMarkerExtrema(const char* marker, int axis, int kind, int* frames, int* count) override;
  bool ResampleVariable(int variable, double t0, double t1, double out[100]) override;
  bool ResampleVariableRate(int variable, double t0, double t1, double out[100]) override;
  bool SplineVariable(int valueVariable, int rateVariable, double lo, double hi, double tolerance,
                      int passage, double* out, int count) override;
  int CountVariablePassages(int valueVariable, int rateVariable, double lo, double hi,
                            double tolerance) override;
  bool FindVariablePassage(int valueVariable, int rateVariable, double lo, double hi,
                           double tolerance, int passage, int* first, int* last) override;
  // Largest and smallest value of the value series (source 0) or the rate
  // series (source 1) over all frames; any other source: false.
  bool GetVariableMaximum(int variable, int source, double* out);
  bool GetVariableMinimum(int variable, int source, double* out);
  // ---- End of the analysis-variable block.

  // ---- Events, keyed marks, subject information, comment keys and foot
  // contacts (human_model_events.cpp, human_model_subject.cpp,
  // human_model_keyframes.cpp). Event times are seconds from frame 1; the
  // events belong to the model and are stored in the capture as its "DEVT"
  // record whenever the subject information is stored.
  CAPTURE_FILE* GetMotionObject() override { return m_motion.get(); }
  int GetMarkerModelId() override { return m_markerModelId; }
  bool GetSubjectName(char* buffer, int size) override;
  bool GetPlaceName(char* buffer, int size) override;
  bool GetFigureSetName(char* buffer, int size) override;
  // Year, month, day, hour, minute.
  bool GetDate(int out[5]) override;
  bool GetCommentLength(int* n) override;
  // False, nothing copied, when the model has no comment.
  bool GetComment(char* buffer, int size) override;
  bool GetBlobType(int* type) override;
  bool GetBlobSize(int* size) override;
  // False, nothing copied, when size is negative or exceeds the blob's size.
  bool GetBlob(void* buffer, int size) override;
  bool GetGender(char* buffer, int size) override;
  bool GetSkinName(char* buffer, int size) override;
  // Stores the subject information into a copy of the capture and writes it;
  // on failure the old file and the model's capture are kept as they were.
  bool Save(const char* path) override;
  bool SetSubjectName(const char* text) override;
  bool SetPlaceName(const char* text) override;
  bool SetFigureSetName(const char* text) override;
  // Year, month, day, hour, minute; written to the capture on save.
  bool SetDate(const int in[5]) override;
  // The comment, or one force-platform key: "PlatForces" (a plain file name
  // in the capture's folder, taken only while the force-platform switch is
  // on), "PlatDelay" (seconds), "PlatFoot" (R/D right, else left).
  bool SetComment(const char* text) override;
  bool SetBlob(const void* bytes, int size) override;
  bool SetGender(const char* text) override;
  bool SetSkinName(const char* text) override;
  EVENT* AddEvent(int type, double start, double end, const char* name) override;
  bool RemoveEvent(EVENT* event) override;
  int CountEventsOfType(int type) override;
  int GetNumEvents() override;
  bool GetEventsOfType(int type, std::vector<EVENT*>* out) override;
  bool GetEvents(std::vector<EVENT*>* out) override;
  bool GetEventTimes(EVENT* event, double* start, double* end) override;
  bool GetEventFrames(EVENT* event, int* start, int* end) override;
  const char* GetEventName(EVENT* event) override;
  bool GetEventType(EVENT* event, int* type) override;
  bool SetEventTimes(EVENT* event, double start, double end) override;
  bool SetEventFrames(EVENT* event, int start, int end) override;
  bool SetEventName(EVENT* event, const char* name) override;
  bool ClearEvents() override;
  bool ExportEvents(CAPTURE_FILE* target) override;
  bool GetMarkValue(int key, int index, double* out) override;
  int GetMarkCount(int key) override;
  bool SetMark(int key, double value, const char* text) override;
  bool ClearMarks() override;
  bool HasHeelMarkers() override;

  // ---- Gait cycles and gait parameters (human_model_gait.cpp). Cycle n of
  // a foot (non-zero: right, 0: left) runs from the strike (start of its n-th
  // stance) through toe-off (end of that stance) to the next strike (end of
  // the swing that follows). Frames of a cycle: trunc(time / period + 1).
  bool GetGaitCycleFrames(int foot, int cycle, int* strike, int* toeOff,
                          int* nextStrike) override;
  bool SetGaitCycleFrames(int foot, int cycle, int strike, int toeOff, int nextStrike) override;
  // Only the first and the last cycle can be removed.
  bool DeleteGaitCycle(int foot, int cycle) override;
  bool GetStancePercent(int foot, int cycle, int* first, int* percent, int* last) override;
  // Maximum (op 0), minimum (1) or range (2) of a variable over the frames
  // strike .. next strike - 1 of a cycle; another op: true, nothing written.
  bool GetVariableAtEvents(int variable, int cycle, int foot, int op, double* out) override;
  // Id by exact name, 24 when absent.
  int GetGaitParameterId(const char* name) override;
  int GetGaitParameter(int id) override;
  // Share (%) of the window [t0, t1] in which both feet stand; ids 11 to 13
  // only, and false for an empty window.
  bool GetDoubleStancePercent(int id, double t0, double t1, double* out) override;
  // Value of a parameter for cycle index, or its single whole-motion value at
  // index 0; false when the cycle or the id does not exist.
  bool GetGaitParameterValue(int id, int index, double* out) override;
  // ---- End of the gait block.
  // Adds the stance and swing events of both feet found from the model
  // points RAnkleP, RTopFootP, LAnkleP and LTopFootP (types 0 and 2 right,
  // 1 and 3 left); false, nothing added, when one of the points is missing.
  bool DetectFootEvents();
  // Force-platform settings taken from comment keys.
  double GetForceDelay() const { return m_forceDelay; }
  const std::vector<double>& GetFootFactors() const { return m_footFactors; }
  // Path of the force file named by "PlatForces", empty when none was taken.
  const std::string& GetForceFilePath() const { return m_forceFilePath; }
  void SetForcePlatformSwitch(bool on) { m_forcePlatformSwitch = on; }

  // ---- Force platform and inverse dynamics (human_model_inverse_dynamics.cpp).
  // With the switch on, Analyse ends with ComputeInverseDynamics; off after
  // construction.
  void SetInverseDynamicsSwitch(bool on) { m_inverseDynamicsSwitch = on ? 1 : 0; }
  // Replaces the force table by the file's; false, the table kept and the
  // reader's message in *error when given, when the file cannot be read.
  bool ReadForceFile(const char* path, std::string* error = nullptr);
  const FORCE_TABLE& GetForceTable() const { return m_forceTable; }
  // Joint reactions of the last inverse dynamics, one point per analysis
  // sample (the 0-based sample as the frame), capture coordinates: trajectory
  // 2k holds the force of block k in N, 2k + 1 its moment in N m. Blocks: the
  // joints that have a parent in definition order, then one per leaf body
  // (without a force table) or the two platform blocks (with one: the first
  // for the first leaf body, the second for the second). None before a
  // successful inverse dynamics.
  int GetJointReactionCount() const { return int(m_jointReactions.size()); }
  // Null outside 0 .. GetJointReactionCount() - 1.
  const DTRAJECTORY3D* GetJointReaction(int i) const {
    return i < 0 || i >= GetJointReactionCount() ? nullptr : m_jointReactions[size_t(i)].get();
  }
  // ---- End of the inverse-dynamics block.
  // ---- End of the events and subject-information block.

  // Position of the named model point's marker (filled and filtered, capture
  // coordinates) at a 0-based frame; false when no model point has the name.
  // A frame outside the motion raises the trajectory's index error.
  virtual bool GetMarkerPoint(const char* pointName, int frame0, double out[3]);

  // Not virtual. Index of the last model point whose name equals name, ASCII
  // case ignored; -1 and false when none.
  bool FindModelPoint(const char* name, int* index) const;
  int GetState() const { return m_state; }
  int GetSamplesPerFrame() const { return m_samplesPerFrame; }
  const HUMAN_MODEL_SETTINGS& GetSportSettings() const { return m_sport; }
  double GetImpactTime() const { return m_impactTime; }
  const double* GetModelOrigin() const { return m_modelOrigin; }
  MULTIBODY_MODEL* GetMultibody() const { return m_multibody.get(); }

 protected:
  explicit HUMAN_MODEL(unsigned char estimationSwitch);

  // m_modelOrigin := the midpoint of the model points LTopFootP and RTopFootP
  // lowered by 80 mm; positions: the markers of frame 0, one per model point.
  // A model without those points keeps the origin at (0, 0, 0).
  virtual void ComputeFootPoints(const VECTOR3* positions);
  // Pose of a segment at a 1-based sample in capture coordinates.
  virtual bool ComputeSegmentMatrix(int frame, int segment, double out[16]);
  // m_modelRotation from m_targetDirection (t): rows (tx, ty, tz), (0, 1, 0),
  // (-tz, 0, tx); a direction of length below 1e-16 is taken as (1, 0, 0).
  virtual void ComputeModelFrame();
  virtual void ComputeClubPoints(const VECTOR3* /*positions*/) {}
  virtual void DetectLaterality() { m_laterality = 0; }
  virtual void SetupBodies() {}
  // 0 refuses the 1-based sample.
  virtual int AnalysisCheck(int /*frame*/) { return 1; }
  // Builds the marker trajectories (usually through BuildMarkerTrajectories);
  // 0 on success, else the code that initialisation records.
  virtual int LoadModelData() = 0;
  // Creates m_multibody; 0 after recording its error.
  virtual int CreateMultibody() = 0;
  // Writes the subject information, the date, the club descriptor and the
  // events ("DEVT") into the model's capture; false when the events could
  // not be stored.
  virtual bool StoreSubjectInfo();
  // Kinematics of a body point at a 1-based sample, capture coordinates:
  // mm, mm/s, mm/s^2.
  virtual bool ComputePointPosition(int frame, int point, double out[3]);
  virtual bool ComputePointVelocity(int frame, int point, double out[3]);
  virtual bool ComputePointAcceleration(int frame, int point, double out[3]);
  virtual bool ComputeVariableValue(int frame, int variable, double* out);
  virtual bool ComputeVariableRate(int frame, int variable, double* out);
  virtual bool AnalysisHook() { return true; }
  virtual bool SetupCheck() { return true; }
  virtual int ReconstructCheck() { return 1; }
  // Foot selector (m_footFactors, 1.0 right foot on the platform, 0.0 left)
  // from the motion of the feet, unless one exists already; first and last
  // are the first and last samples (0-based) with platform data, -1 none. A
  // selector change within 20 samples of either is moved onto that sample.
  virtual void ComputeFootSupport(int first, int last);
  virtual bool Reserved150(int, int) { return false; }
  // The joint reactions of every analysis sample (the least-squares solution
  // of the equilibrium system), the platform wrench applied to the foot in
  // support when a force table is present (first read from the file named by
  // "PlatForces"). False, no reactions kept, after recording 1203 when the
  // model is not a free root with spherical joints, has no coordinate rates
  // (no coordinate derivatives), cannot take a platform wrench (fewer than two
  // leaf bodies), has no foot selector for a loaded sample, when the force
  // file cannot be read (its message as the text) or a sample's system has no
  // unique least-squares solution; 1001 when memory runs out. A loaded
  // sample whose centre of gravity moves vertically or not at all raises
  // 9002.
  bool ComputeInverseDynamics();

  // ---- Analysis-variable helpers (human_model_variables.cpp).
  // The rotation of body first in the frame of body second at a 0-based
  // sample, R2^T R1 from the pose store; false when a body is missing or the
  // poses are not computed yet.
  bool RelativeRotation(int sample, int first, int second, MAT33* out) const;
  // The sport's unwrap rule of a variable (HumanVariableUnwrap when none is set).
  UNWRAP_RULE UnwrapRule(int variable) const;
  // ---- End of the analysis-variable helpers.

  // FindBody, FindParameter, FindPointIndex and FindCoordinate of the
  // multibody model with each name looked up once (the multibody model is
  // this model's own, and its entities and names are fixed once it is read);
  // -1 when absent.
  int BodyIndexOf(const char* name);
  int ParameterIndexOf(const char* name);
  int PointIndexOf(const char* name);
  int CoordinateIndexOf(const char* name);
  // Forgets every kept answer of the lookups (the memos and the resolved
  // names); the initialisation calls it once the multibody model is read.
  void ForgetNames();
  // The body of the base's rule for a segment id as ComputeSegmentMatrix
  // takes it; -1 when the segment has no rule or the body is absent.
  int SegmentBodyIndex(int segment);
  // PARAMETER_CURVE::ComputeStatistic and CURVE_TEMPL::Mean of final
  // parameter curve i (0 <= i < m_parameterCount), each computed on its
  // first use once the poses exist and then kept: the analysis has finished
  // the final curves by then. Per-frame queries read these.
  double FinalParameterStatistic(int i);
  double FinalParameterMean(int i);

  // Origin of a segment's pose at a displayed frame (human_model_gait.cpp).
  bool SegmentTranslation(int frame, int segment, double out[3]);

  // Shared by the three initialisations; 1 on success.
  int PrepareModel(const char* definitionPath);
  // Subject information, frame count, impact time and the marker trajectories
  // from the motion; 0 or the error code to record.
  int LoadSubjectInfo();
  // One trajectory per model point from the motion's rows of its marker name
  // (through the catalogue of the motion's marker-set model); false when a
  // row is missing.
  bool BuildMarkerTrajectories();
  // Divides every quadruple of Euler-parameter curves by its norm, sample by
  // sample; records 1001 and answers false when memory runs out.
  bool NormalizeEulerParameters();
  // Potential and kinetic energy curves (J) over all samples.
  bool ComputeEnergies();

  // Records code at level 0 without text.
  void RecordError(int code) { m_errors.Push(0, code, nullptr); }
  // Copies text into buffer, cut to size - 1 characters and always
  // terminated; false for a null buffer or a size below 1.
  static bool CopyText(char* buffer, int size, const char* text);

  // Sample rate of the frame numbers in use: the capture's rate times the
  // analysis resolution once Analyse has resampled.
  double GetFrameRate() const;
  // Weight of the impact time between the samples around the inserted frame.
  double GetImpactWeight() const;
  // The 1-based sample that displayed frame f shows (f itself before the
  // inserted frame, f - 1 after it).
  int SampleOfFrame(int frame) const {
    return m_impactFrame != -1 && frame > m_impactFrame ? frame - 1 : frame;
  }
  // The per-class point operation of kind 0 position, 1 velocity, 2
  // acceleration at a displayed frame, the inserted frame blended.
  bool ComputeDisplayedPoint(int kind, int frame, int point, double out[3]);
  // The value of N doubles at a displayed frame from compute(sample, out),
  // which answers a 1-based sample: the sample that the frame shows, or at
  // the inserted impact frame k samples k - 1 and k blended by the impact
  // weight (N = 16: poses, InterpolatePose; else element by element).
  template <int N, class COMPUTE>
  bool ComputeDisplayedFrame(int frame, double* out, COMPUTE&& compute);

  // The sport's choices; set by the derived model's constructor.
  HUMAN_MODEL_SETTINGS m_sport;
  ERROR_STACK m_errors;
  std::vector<double> m_cogHeights;
  unsigned char m_estimationSwitch = 0;
  double m_impactTime = -1.0;
  int m_impactFrame = -1;
  unsigned char m_energySwitch = 0;
  // Indexed by foot (0, 1): the force and the second channel.
  DCURVE_TEMPL m_footForce[2];
  DCURVE_TEMPL m_footForce2[2];
  int m_parameterCount = 0;
  std::unique_ptr<PARAMETER_CURVE[]> m_finalParameters;
  std::unique_ptr<MODEL_PARAMETER[]> m_calibratedParameters;
  std::unique_ptr<PARAMETER_CURVE[]> m_firstPassParameters;
  int m_coordinateCount = 0;
  std::unique_ptr<GAP_CURVE[]> m_coordinateCurves;
  int m_pointCount = 0;  // P of the stores
  int m_bodyCount = 0;   // B of the pose store
  std::vector<VECTOR3> m_pointPositions;
  std::vector<VECTOR3> m_pointVelocities;
  std::vector<VECTOR3> m_pointAccelerations;
  // Rows 0 to 2 of a row-major pose [R t; 0 0 0 1]: row 3 is never stored.
  using STORED_POSE = std::array<double, 12>;
  // The whole 4x4 pose of a stored one.
  static void ExpandPose(const STORED_POSE& pose, double out[16]) {
    for (size_t i = 0; i < pose.size(); ++i) out[i] = pose[i];
    out[12] = out[13] = out[14] = 0.0;
    out[15] = 1.0;
  }
  // Written for every sample by the pose pass before any read.
  std::unique_ptr<STORED_POSE[]> m_poses;
  // The stored pose of a body at a 0-based sample (both in range).
  STORED_POSE& PoseAt(int sample, int body) { return m_poses[size_t(sample) * size_t(m_bodyCount) + size_t(body)]; }
  const STORED_POSE& PoseAt(int sample, int body) const {
    return m_poses[size_t(sample) * size_t(m_bodyCount) + size_t(body)];
  }
  bool m_posesReady = false;  // the pose pass has filled every sample
  // Kept answers of the lookups and statistics above.
  NAME_MEMO<int> m_bodyIndices;
  NAME_MEMO<int> m_parameterIndices;
  NAME_MEMO<int> m_pointIndices;
  NAME_MEMO<int> m_coordinateIndices;
  struct KEPT_VALUE {
    double value = 0.0;
    bool kept = false;
  };
  std::vector<KEPT_VALUE> m_finalStatistics;
  std::vector<KEPT_VALUE> m_finalMeans;
  double m_modelOrigin[3] = {0.0, 0.0, 0.0};
  double m_userTranslation[3] = {0.0, 0.0, 0.0};
  double m_targetDirection[3] = {0.0, 0.0, 0.0};
  MAT33 m_modelRotation;
  DTRAJECTORY3D m_cogPosition;
  DTRAJECTORY3D m_cogVelocity;
  DTRAJECTORY3D m_cogAcceleration;
  std::unique_ptr<DCURVE_TEMPL> m_potentialEnergy;
  std::unique_ptr<DCURVE_TEMPL> m_kineticEnergy;
  std::vector<std::unique_ptr<GAP_TRAJECTORY3D>> m_markerTrajectories;
  std::unique_ptr<CAPTURE_FILE> m_motion;
  std::unique_ptr<std::string> m_definitionPath;
  int m_frameCount = 0;
  double m_sampleRate = 0.0;  // the capture header's, frames per second
  std::unique_ptr<MULTIBODY_MODEL> m_multibody;
  int m_laterality = 0;
  char m_subjectName[257] = {};
  char m_placeName[257] = {};
  char m_figureSetName[257] = {};
  char m_gender[7] = {};
  char m_skinName[8] = {};
  std::string m_comment;
  int m_date[5] = {};  // year, month, day, hour, minute
  int m_samplesPerFrame = 1;
  bool m_resampled = false;  // Analyse has applied m_samplesPerFrame
  int m_clubDescriptor = 0;
  int m_markerModelId = 0;
  int m_state = 0;
  MODEL_ID_MAP m_idMap;
  // Number of model points and marker trajectories; -1: the motion's count.
  int m_modelPointCount = 0;
  // Set by the derived model, one per model point, in the same order.
  std::vector<std::string> m_modelPointNames;
  std::vector<std::string> m_markerNames;

  // ---- Events, keyed marks, comment and force-platform settings.
  EVENT_LIST m_events;
  KEYED_MARKS m_marks;
  bool m_hasComment = false;  // m_comment was loaded or set
  double m_forceDelay = 0.0;  // seconds, the negated "PlatDelay" value
  // One per frame: 1.0 the platform is under the right foot, 0.0 the left;
  // empty until "PlatFoot" is given.
  std::vector<double> m_footFactors;
  std::string m_forceFilePath;
  // Force files named in a comment are taken only while this is on; off in
  // both programs.
  bool m_forcePlatformSwitch = false;
  // ---- End of the events block.

  // ---- Force platform and inverse dynamics.
  unsigned char m_inverseDynamicsSwitch = 0;
  FORCE_TABLE m_forceTable;  // no rows: no platform data
  std::vector<std::unique_ptr<DTRAJECTORY3D>> m_jointReactions;

 private:
  // The names of ComputeSegmentMatrix's segment rules and of the point ids
  // looked up once (ResolveNames) rather than on every call: per rule the
  // body (its alternative when the body is absent) and the final parameter
  // curves of the scale and its divisor, per point id 0 .. 21 its index in
  // the point stores; -1 for a name not given, absent or out of range.
  struct RESOLVED_SEGMENT {
    int body = -1;
    int scale = -1;
    int scale2 = -1;
  };
  // Fills the resolved names; the multibody model must exist.
  void ResolveNames();
  // The parts of ComputeSegmentMatrix past its checks: the waist blend, and
  // the forearm, calf and foot frames of a rule (index into the rules) from
  // the body's pose already in out.
  bool ComputeWaist(int frame, double out[16]);
  bool ComputeBoneFrame(int frame, int ruleIndex, double out[16]);
  // length / the statistic of final parameter curve `curve`; 1 when the
  // statistic is 0 or not finite.
  double ScaleRatio(double length, int curve);
  // A 0-based sample of a final parameter curve (its index check applies).
  double FinalParameterSample(int curve, int sample) const;
  // count poses (16 doubles each, one after the other) in capture
  // coordinates taken into the model frame: rotated by m_modelRotation about
  // m_modelOrigin, then moved by m_userTranslation.
  void ToModelFrame(double* poses, int count) const;
  // The resolved index of a point id 0 .. 21 (inline: every point query of
  // every frame asks).
  int ResolvedPointIndex(int point) {
    if (!m_namesResolved) ResolveNames();
    return m_resolvedPoints[size_t(point)];
  }
  std::vector<RESOLVED_SEGMENT> m_resolvedSegments;
  std::array<int, 22> m_resolvedPoints{};
  bool m_namesResolved = false;

  bool InitCommon(const char* definitionPath, int resolution);
  // Every marker trajectory resampled m_samplesPerFrame times finer, the
  // frame count, frame period and inserted impact frame with it; a sample
  // is missing when a frame it lies between was.
  void ResampleMarkers();
  bool ResamplePoint(int point, int axis, double t0, double t1, double out[100]);
};

template <int N, class COMPUTE>
bool HUMAN_MODEL::ComputeDisplayedFrame(int frame, double* out, COMPUTE&& compute) {
  if (m_impactFrame != -1 && frame == m_impactFrame) {
    double next[N] = {};
    if (!compute(frame - 1, out) || !compute(frame, next)) return false;
    if constexpr (N == 16)
      InterpolatePose(out, next, GetImpactWeight());
    else if constexpr (N == 3)
      LerpVector(out, next, GetImpactWeight());
    else
      LerpScalar(out, next, GetImpactWeight());
    return true;
  }
  return compute(SampleOfFrame(frame), out);
}
