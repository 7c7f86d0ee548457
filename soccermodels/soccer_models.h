// SKELETON_MODEL, HEELS_MODEL, SOCCER_MODEL and SOCCER_FOOT90_MODEL: the soccer body models.
#pragma once

#include <memory>

#include "bodymodel/human_model.h"
#include "core/label.h"
#include "core/mat33.h"

class SOCCER_MULTIBODY;

// The soccer models' choices of the human model: coordinate derivatives,
// no marker pre-filter, the coordinate filter, resampling before the fit,
// gaps filled; SKELETON_MODEL's switches (no body set-up, no limb scaling,
// 1001 for a multibody model that cannot be made), which the soccer
// models change.
HUMAN_MODEL_SETTINGS SoccerSportSettings();

// The marker tables of the soccer body models: StandardManHeelsMarkers
// (HEELS_MODEL), SoccerMarkers (SOCCER_MODEL), SoccerFoot90Markers
// (SOCCER_FOOT90_MODEL).
enum SOCCER_MARKER_SET { kStandardManHeels, kSoccerSet, kSoccerFoot90Set };

// One model marker: the multibody basic point it becomes and the capture
// marker it is read from in each table.
struct SOCCER_POINT_MARKERS {
  const char* point;
  const char* heels;
  const char* soccer;
  const char* foot90;
  const char* Marker(SOCCER_MARKER_SET set) const;
};
inline constexpr int kSoccerMarkerCount = 21;
// In basic-point order: model marker i becomes basic point i.
extern const SOCCER_POINT_MARKERS kSoccerMarkerTable[kSoccerMarkerCount];

// One bone of the skeleton: the body that carries it, its axes and origin in
// that body, and the size, scale and length of its geometry. A new bone has
// empty names, a zero matrix, zero origin, size and length and scale 1.
class SKELETON_BONE {
 public:
  SKELETON_BONE() = default;
  SKELETON_BONE(const SKELETON_BONE&) = default;
  SKELETON_BONE& operator=(const SKELETON_BONE&) = default;
  virtual ~SKELETON_BONE();

  LABEL name;            // one leading tab per level of depth
  LABEL segment;         // the multibody body carrying the bone
  MAT33 matrix;          // bone axes into body axes
  double origin[3] = {}; // mm, body axes, before the matrix
  double size[3] = {};   // reference size; times the scale once posed
  double scale[3] = {1.0, 1.0, 1.0};
  double length[3] = {}; // mm, extent to the child along the bone's axes
};

// A human model with a bone frame, the upper arms stretched by their current
// length, five more trunk and shoulder segments (30-34) and the posture
// variables 11, 12 and 77-84. Abstract (no multibody model of its own).
//
// Every frame-taking operation refuses a frame outside 1 .. frame count with
// 1061; a body a segment needs that the multibody model lacks records 1204.
//
// The bone skeleton: 20 named bones (m_numBones of the classes that build
// bones) in a parent-child hierarchy, posed at every frame in the z-up bone
// frame. The bone queries answer 0 and record 1061 before a skeleton is
// built or for a frame outside 1 .. the frame count it was built for, and
// 1301 for an index or a name that is no bone.
class SKELETON_MODEL : public HUMAN_MODEL {
 public:
  ~SKELETON_MODEL() override;

  // The bones (from the model parameters the reconstruction left), then
  // their poses at every frame: R' = K R B and p' = K (t + R B o - origin),
  // K the bone frame rotation, R and t the pose of the bone's body, B and o
  // the bone's matrix and origin. Needs the analysed poses (else 1204). A
  // bone whose body the multibody model lacks records 0. On failure the
  // skeleton built before (if any) stays; on success it is replaced.
  bool BuildSkeleton() override;
  int GetNumBones(int* n) override;
  // The name without its leading tabs, cut to the buffer size.
  int GetBoneName(int index, char* buffer, int size) override;
  int GetBoneScale(const char* bone, double* out) override;
  // The bone's length vector.
  int GetBoneOffset(const char* bone, double* out) override;
  // The pose at a 1-based frame as a 4x4 matrix by rows, [R' p'; 0 0 0 1].
  int GetBoneMatrix(int frame, const char* bone, double* out) override;
  // Builds the bones alone (names, bodies, sizes, matrices, origins, scales,
  // lengths) and drops any poses; 1 on success. A parameter of the bone
  // tables missing from the multibody model: 1000, nothing built; memory:
  // 1001.
  virtual int BuildBoneSkeleton();
  // Index of the first bone whose name without tabs equals name, case
  // ignored; -1 when none or no bones are built.
  int FindBoneIndex(const char* name) const;
  const MAT33& GetBoneFrameRotation() const { return m_boneFrameRotation; }

 protected:
  SKELETON_MODEL();

  // The base model frame, then the bone frame: Q m_modelRotation with Q the
  // quarter turn about x that takes y to z.
  void ComputeModelFrame() override;
  bool ComputeSegmentMatrix(int frame, int segment, double out[16]) override;
  bool ComputePointPosition(int frame, int point, double out[3]) override;
  bool ComputePointVelocity(int frame, int point, double out[3]) override;
  bool ComputePointAcceleration(int frame, int point, double out[3]) override;
  bool ComputeVariableValue(int frame, int variable, double* out) override;

  // 1061 and false outside 1 .. frame count.
  bool CheckFrame(int frame);
  // Inside a catch block of a variable or segment query: records the code of
  // an ERROR_EXCEPTION of the core (9002 for a zero-length direction), 1001
  // for memory, 1204 for anything else.
  void RecordCaughtError();
  // The stored pose of a body at a 1-based frame into out; 1204 and false
  // when the multibody model has no such body (or no poses yet).
  bool StoredPose(int frame, const char* body, double out[16]);
  // Point position at a frame through the most derived class.
  bool Position(int frame, int point, VECTOR3* out);
  // Analysis samples per sample of the marker trajectories: the resolution
  // once the curves have been resampled after the fit, else 1 (the markers
  // are on the analysis samples, resampled before the fit or not at all).
  int MarkerSamplesPerFrame() const;
  // Statistic of a parameter's final curve; false when the model has none.
  bool ParameterStatistic(const char* name, double* out) const;
  // Knee flexion 11 (right) or 12 (left): angle(hip - knee, knee - ankle).
  bool KneeFlexion(int frame, int variable, double* out);

  std::unique_ptr<SKELETON_BONE[]> m_bones;  // m_numBones, null until built
  MAT33 m_boneFrameRotation;
  // 12 doubles per frame and bone (rotation columns, then position), record
  // frame x m_numBones + bone; null until built.
  std::unique_ptr<double[]> m_bonePoses;
  int m_numBones = 0;

 private:
  // The bones and a zeroed pose store for the current frame count; false
  // after recording 1000 or 1001.
  bool MakeBones(std::unique_ptr<SKELETON_BONE[]>* bones, std::unique_ptr<double[]>* poses);
  // A bone query's checks: no skeleton (or no poses when poses are needed)
  // 1061, no such bone 1301; the bone's index or -1.
  int QueryBone(const char* bone, bool poses);

  int m_boneFrames = 0;        // frames of m_bonePoses
  bool m_bonesPosed = false;   // m_bonePoses holds the poses of every frame
};

// The 21-marker human model with heel markers (marker set 3), multibody
// model HEELS_MULTIBODY "bio_man_std_heels"; answers the heel points 27, 28.
class HEELS_MODEL : public SKELETON_MODEL {
 public:
  HEELS_MODEL();
  ~HEELS_MODEL() override;

 protected:
  // Binds a marker table to the model points and markers.
  void UseMarkerSet(SOCCER_MARKER_SET set);
  int CreateMultibody() override;
  // Version 2 captures of another marker set: 1040; then the marker
  // trajectories (1040 when a table marker is missing).
  int LoadModelData() override;
  // Refuses (1000) a definition whose basic point i is not the table's point
  // i, or that lacks a name the multibody model looks up.
  bool SetupCheck() override;
  bool ComputePointPosition(int frame, int point, double out[3]) override;
  bool ComputePointVelocity(int frame, int point, double out[3]) override;
  bool ComputePointAcceleration(int frame, int point, double out[3]) override;

  // True when a version 2 capture's marker set may be loaded.
  virtual bool AcceptsMarkerSet(int markerSet) const { return markerSet == 3; }
  // kind 0 position, 1 velocity, 2 acceleration of a heel point (27, 28).
  bool HeelPoint(int kind, int frame, int point, double out[3]);
};

// The soccer model (marker sets 32 right-footed, 34 left-footed), multibody
// model SOCCER_MULTIBODY "Soccer": kicking side from the marker set, key
// frame of the kicking foot's speed, ground origin and foot angles at the
// reference frame, shank and foot segments and the soccer variables.
class SOCCER_MODEL : public HEELS_MODEL {
 public:
  explicit SOCCER_MODEL(int unused = 1);
  ~SOCCER_MODEL() override;

  // The frame of the kicking foot's top point's greatest speed (the first of
  // equal maxima), 1-based. When the speeds cannot be read the key frame is
  // 0, the error stays on the stack and the answer is false.
  bool DetectKeyFrames() override;
  // Writes the key frame (0 until detected); returns 1.
  int GetKeyFrame(int* frame) override;
  // A new model of the same class in its constructed state; null when
  // memory runs out.
  ANIMATED_MODEL* Clone() override;

  int GetReferenceFrame() const;
  double GetRightFootAngleAtReference() const { return m_rightFootAngleAtReference; }
  double GetLeftFootAngleAtReference() const { return m_leftFootAngleAtReference; }

 protected:
  int CreateMultibody() override;
  bool AcceptsMarkerSet(int markerSet) const override {
    return markerSet == 32 || markerSet == 34;
  }
  // Ground origin 80 mm under the mean of the top-of-foot markers at the
  // reference frame (the argument is not used).
  void ComputeFootPoints(const VECTOR3* positions) override;
  // 0 (right) for marker sets 32 and 33, else 1 (left).
  void DetectLaterality() override;
  void SetupBodies() override;
  bool ComputeSegmentMatrix(int frame, int segment, double out[16]) override;
  bool ComputeVariableValue(int frame, int variable, double* out) override;
  // The raw foot angles of the reference frame (the analysis sample of the
  // multibody model's reference frame).
  bool AnalysisHook() override;

  SOCCER_MULTIBODY* Soccer() const;
  // Foot angle to the ground line (77, 78) without the reference, and the
  // foot-plane tilt (79, 80); top, heel, ankle point ids.
  bool FootAngle(int frame, int top, int heel, int ankle, double* out);
  bool FootTilt(int frame, int top, int heel, int ankle, double* out);
  // The ankle decomposition of the foot against the shank: angles p, r, s
  // (radians) of Rx(p) Rz(r) Ry(s). At the singular position (second angle
  // +-90 degrees) the first is 0 and the third takes the whole rotation.
  bool AnkleAngles(int frame, bool right, double angles[3]);

  int m_keyFrame = 0;
  double m_rightFootAngleAtReference = 0.0;
  double m_leftFootAngleAtReference = 0.0;
};

// The soccer model for the marker sets with the foot markers at 90 degrees
// (33 right-footed, 35 left-footed): the foot markers become top-of-foot
// points before anything reads them.
class SOCCER_FOOT90_MODEL : public SOCCER_MODEL {
 public:
  explicit SOCCER_FOOT90_MODEL(int unused = 1);
  ~SOCCER_FOOT90_MODEL() override;

  ANIMATED_MODEL* Clone() override;

 protected:
  bool AcceptsMarkerSet(int markerSet) const override {
    return markerSet == 33 || markerSet == 35;
  }
  // The marker trajectories, then the top-of-foot estimation; 1040 when a
  // side has no frame from which the top of the foot can be estimated.
  int LoadModelData() override;
};

// A new SOCCER_MODEL (marker sets 32 and 34) or SOCCER_FOOT90_MODEL (33 and
// 35) as its interface; null when memory runs out. The caller owns it.
ANIMATED_MODEL* CreateSoccerModel();
ANIMATED_MODEL* CreateSoccerFoot90Model();
