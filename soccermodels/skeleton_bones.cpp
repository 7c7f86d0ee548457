// The bone skeleton of the soccer body models: 20 bones hung in the multibody bodies, sized
// from the model parameters and posed at every frame in the z-up bone frame.
#include <strings.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "core/model_parameter.h"
#include "core/multibody_model.h"
#include "soccermodels/soccer_models.h"

// Sizes a 20-bone skeleton from the multibody's parameters and, once body poses exist, works out
// where each bone sits at every frame. MakeBones turns the rows of kBoneRows into bones through
// Evaluate and SetAxes. BuildBoneSkeleton keeps that result without poses, while BuildSkeleton
// also scales the sizes and fills one 12-number record per frame and bone. Both work on local
// arrays and replace the members only on success, so a failed build keeps the earlier skeleton.
// The queries find a bone by name, and GetBoneMatrix works only after BuildSkeleton.
SKELETON_BONE::~SKELETON_BONE() = default;

namespace {

// Fixes the rows of kBoneRows, the stride of the pose records and the only m_numBones that
// MakeBones accepts, so these have to change together.
constexpr int kBoneCount = 20;
constexpr int kPoseSize = 12;  // rotation columns, then position

// Bone axes into body axes, by rows.
enum BONE_AXES { kSpineAxes, kLeftClavicleAxes, kRightClavicleAxes, kLeftArmAxes, kLimbAxes };

// One term of the bone tables: a model parameter times a factor. Parameters:
// H TorsoHeightPAR, T MeanThighLengthPAR, C MeanCalfLengthPAR, W
// ShoulderWidthPAR, A MeanArmLengthPAR, F MeanForearmLengthPAR, P HipWidthPAR,
// N NeckLengthPAR; '0' none. S = (H + T + C) / 76 and L = (H + T + C) * 1.1933174224343677.
struct TERM {
  char parameter;
  double factor;
};

// The divisions of the bone tables, as the reciprocals they are applied by.
constexpr double kThirtieth = 0.03333333333333333;
// The thigh and calf bones are 23 long in the table, so a thigh of 400 gets scale 17.39, and size
// times scale in BuildSkeleton gives 400 again.
constexpr double kTwentyThird = 0.043478260869565216;
constexpr double kShoulderUnit = 0.06211180124223602;  // 1 / 16.1
constexpr double kArmUnit = 0.06377551020408163;       // 1 / 15.68
// 1 / 13.72: the forearm scale is not divided by the forearm size 13.27; the
// rig was modelled against this factor.
constexpr double kForearmUnit = 0.07288629737609328;
// The three trunk bones each take a third of the torso height, and the clavicles start a third of
// the shoulder width back along their first axis.
constexpr double kThird = 0.3333333333333333;

// Evaluate returns 0 for this letter through its default case.
constexpr TERM kNone{'0', 0.0};
constexpr TERM kS{'S', 1.0};
constexpr TERM kH30{'H', kThirtieth};
constexpr TERM kH3{'H', kThird};

struct BONE_ROW {
  const char* name;  // with one leading tab per level of depth
  // Name of the multibody body that carries the bone; BuildSkeleton fails if the loaded definition
  // has no such body.
  const char* segment;
  // Size before scaling, one number per bone axis. BuildSkeleton multiplies each by the matching
  // scale.
  double size[3];
  BONE_AXES axes;
  TERM scale[3];
  // Independent of size and scale; this is what GetBoneOffset hands out.
  TERM length[3];
  TERM origin;  // along the body's first axis
};

// "r_arm" takes the axes of the left arm, as the rig it drives expects.
const BONE_ROW kBoneRows[kBoneCount] = {
    {"waist", "HipB", {5.8, 3.22, 4.02}, kSpineAxes,
     {{'T', kTwentyThird}, kH30, kS}, {kNone, kNone, {'P', 1.0}}, kNone},
    {"\tlow_spine", "CTorsoLowB", {9.8, 11.27, 11.5}, kSpineAxes,
     {kH30, kS, {'W', kShoulderUnit}}, {kH3, kNone, kNone}, kNone},
    {"\t\tmedium_spine", "CTorsoMediumB", {9.8, 13.85, 11.5}, kSpineAxes,
     {kH30, kS, {'W', kShoulderUnit}}, {kH3, kNone, kNone}, kNone},
    {"\t\t\thigh_spine", "CTorsoB", {10.4, 16.1, 11.5}, kSpineAxes,
     {kH30, kS, {'W', kShoulderUnit}}, {kH3, kNone, kNone}, kNone},
    {"\t\t\t\tneck", "HeadB", {2.92, 1.61, 3.45}, kSpineAxes,
     {kS, kS, kS}, {{'L', 0.026}, kNone, kNone}, kNone},
    {"\t\t\t\t\thead", "HeadB", {13.19, 10.36, 14.46}, kSpineAxes,
     {kS, kS, kS}, {{'L', 0.136}, kNone, kNone}, {'N', 1.0}},
    {"\t\t\t\t\tl_clavicle", "LShoulderB", {6.9, 1.5, 1.15}, kLeftClavicleAxes,
     {kH30, kH30, kH30}, {{'W', 0.8}, kNone, kNone}, {'W', -kThird}},
    {"\t\t\t\t\t\tl_arm", "LArmUpB", {15.68, 4.6, 2.3}, kLeftArmAxes,
     {{'A', kArmUnit}, kS, kS}, {{'A', 1.0}, kNone, kNone}, kNone},
    {"\t\t\t\t\t\t\tl_farm", "LForeArmUpB", {13.27, 4.6, 2.3}, kLeftArmAxes,
     {{'F', kForearmUnit}, kS, kS}, {{'F', 1.0}, kNone, kNone}, kNone},
    {"\t\t\t\t\t\t\t\tl_hand", "LForeArmLowB", {6, 1.73, 3.45}, kLeftArmAxes,
     {kS, kS, kS}, {{'F', 0.7}, kNone, kNone}, kNone},
    {"\t\t\t\t\tr_clavicle", "RShoulderB", {6.9, 1.5, 1.15}, kRightClavicleAxes,
     {kH30, kH30, kH30}, {{'W', 0.8}, kNone, kNone}, {'W', -kThird}},
    {"\t\t\t\t\t\tr_arm", "RArmUpB", {15.68, 4.6, 2.3}, kLeftArmAxes,
     {{'A', kArmUnit}, kS, kS}, {{'A', 1.0}, kNone, kNone}, kNone},
    {"\t\t\t\t\t\t\tr_farm", "RForeArmUpB", {13.27, 4.6, 2.3}, kLimbAxes,
     {{'F', kForearmUnit}, kS, kS}, {{'F', 1.0}, kNone, kNone}, kNone},
    {"\t\t\t\t\t\t\t\tr_hand", "RForeArmLowB", {6, 1.73, 3.45}, kLimbAxes,
     {kS, kS, kS}, {{'F', 0.7}, kNone, kNone}, kNone},
    {"\tl_thigh", "LThighExtB", {23, 7.82, 7.13}, kLimbAxes,
     {{'T', kTwentyThird}, kS, kS}, {{'T', 1.0}, kNone, kNone}, kNone},
    {"\t\tl_calf", "LCalfDummyB", {23, 6.9, 5.87}, kLimbAxes,
     {{'C', kTwentyThird}, kS, kS}, {{'C', 1.0}, kNone, kNone}, kNone},
    {"\t\t\tl_foot", "LFootB", {5, 5.75, 11.5}, kLimbAxes,
     {kS, kS, kS}, {kNone, {'L', 0.1}, kNone}, kNone},
    {"\tr_thigh", "RThighExtB", {23, 7.82, 7.13}, kLimbAxes,
     {{'T', kTwentyThird}, kS, kS}, {{'T', 1.0}, kNone, kNone}, kNone},
    {"\t\tr_calf", "RCalfDummyB", {23, 6.9, 5.87}, kLimbAxes,
     {{'C', kTwentyThird}, kS, kS}, {{'C', 1.0}, kNone, kNone}, kNone},
    {"\t\t\tr_foot", "RFootB", {5, 5.75, 11.5}, kLimbAxes,
     {kS, kS, kS}, {kNone, {'L', 0.1}, kNone}, kNone},
};

// Set takes its numbers row by row, so the columns show where the bone axes go: with kSpineAxes
// the bone's first axis becomes the body's second. Each set is a rotation with determinant 1; a
// new one with determinant -1 would mirror the bone.
void SetAxes(MAT33& m, BONE_AXES axes) {
  switch (axes) {
    case kSpineAxes: m.Set(0, 0, 1, 1, 0, 0, 0, 1, 0); break;
    case kLeftClavicleAxes: m.Set(1, 0, 0, 0, 0, 1, 0, -1, 0); break;
    case kRightClavicleAxes: m.Set(-1, 0, 0, 0, 0, -1, 0, -1, 0); break;
    case kLeftArmAxes: m.Set(0, 0, 1, -1, 0, 0, 0, -1, 0); break;
    case kLimbAxes: m.Set(0, 0, -1, -1, 0, 0, 0, 1, 0); break;
  }
}

// The model parameters the bones are sized from.
struct BONE_PARAMETERS {
  // Same letters as in the tables. MakeBones fills them, and Evaluate must have a case for each.
  double H, T, C, W, A, F, P, N;
};

// Gives the term in the unit of the parameters. 'S' and 'L' depend on torso, thigh and calf
// together, so thicknesses, hands and feet follow the player's overall height and not a single
// limb.
double Evaluate(const TERM& term, const BONE_PARAMETERS& p) {
  const double sum = p.H + p.T + p.C;
  switch (term.parameter) {
    case 'H': return p.H * term.factor;
    case 'T': return p.T * term.factor;
    case 'C': return p.C * term.factor;
    case 'W': return p.W * term.factor;
    case 'A': return p.A * term.factor;
    case 'F': return p.F * term.factor;
    case 'P': return p.P * term.factor;
    case 'N': return p.N * term.factor;
    // A torso of 447, thigh of 370 and calf of 460 add up to 1277 and give a scale of about 16.8.
    case 'S': return sum * 0.013157894736842105 * term.factor;  // / 76
    // The same 1277 gives about 1523.9, so a foot with factor 0.1 gets a length of about 152.
    case 'L': return sum * 1.1933174224343677 * term.factor;
    default: return 0.0;
  }
}

// Returns a pointer into the text it was given, so the result lasts no longer than the bone's
// label.
const char* WithoutTabs(const char* name) {
  while (*name == '\t') ++name;
  return name;
}

}  // namespace

// Fills only the two arrays passed in and leaves the members holding the current skeleton alone.
// On failure it records the error, and callers that passed empty pointers still have empty ones.
bool SKELETON_MODEL::MakeBones(std::unique_ptr<SKELETON_BONE[]>* bones,
                               std::unique_ptr<double[]>* poses) {
  // Only the 20-bone skeleton exists; a parameter the definition lacks
  // leaves the bones unsized, so nothing is built.
  BONE_PARAMETERS p{};
  const struct {
    const char* name;
    double* value;
  } needed[] = {{"TorsoHeightPAR", &p.H},       {"MeanThighLengthPAR", &p.T},
                {"MeanCalfLengthPAR", &p.C},    {"ShoulderWidthPAR", &p.W},
                {"MeanArmLengthPAR", &p.A},     {"MeanForearmLengthPAR", &p.F},
                {"HipWidthPAR", &p.P},          {"NeckLengthPAR", &p.N}};
  // Carried into the loop so that a null multibody or a wrong bone count fails on the first entry,
  // before GetParameter is called.
  bool complete = m_numBones == kBoneCount && m_multibody != nullptr;
  for (const auto& n : needed) {
    const MODEL_PARAMETER* parameter = complete ? m_multibody->GetParameter(n.name) : nullptr;
    if (!parameter) {
      complete = false;
      break;
    }
    *n.value = parameter->m_value;
  }
  if (!complete) {
    RecordError(kBadSetup);
    return false;
  }
  try {
    // A negative frame count is taken as 0. Otherwise the pose array needs 240 numbers a frame, so
    // 250 frames take 60,000, and make_unique sets them to zero.
    const size_t frames = size_t(m_frameCount > 0 ? m_frameCount : 0);
    *poses = std::make_unique<double[]>(frames * kBoneCount * kPoseSize);
    *bones = std::make_unique<SKELETON_BONE[]>(kBoneCount);
    for (int i = 0; i < kBoneCount; ++i) {
      SKELETON_BONE& bone = (*bones)[i];
      const BONE_ROW& row = kBoneRows[i];
      // The leading tabs stay in the stored name to show the depth; FindBoneIndex and GetBoneName
      // skip them.
      bone.name.Set(row.name, 0);
      bone.segment.Set(row.segment, 0);
      // Still the table's size here. Only BuildSkeleton applies the scale, so after
      // BuildBoneSkeleton it remains unscaled.
      std::memcpy(bone.size, row.size, sizeof bone.size);
      SetAxes(bone.matrix, row.axes);
      for (int k = 0; k < 3; ++k) {
        bone.scale[k] = Evaluate(row.scale[k], p);
        bone.length[k] = Evaluate(row.length[k], p);
      }
      bone.origin[0] = Evaluate(row.origin, p);
    }
  } catch (...) {  // std::bad_alloc, std::length_error, LABEL's 5001
    // Either array may already exist when the other allocation or a label fails, so both are
    // dropped and callers never get half a skeleton.
    bones->reset();
    poses->reset();
    RecordError(kOutOfMemory);
    return false;
  }
  return true;
}

// Needs no body poses, so names, scales and lengths can be asked for early. The pose array is
// allocated but holds zeros, and m_bonesPosed = false makes GetBoneMatrix refuse it.
int SKELETON_MODEL::BuildBoneSkeleton() {
  std::unique_ptr<SKELETON_BONE[]> bones;
  std::unique_ptr<double[]> poses;
  if (!MakeBones(&bones, &poses)) return 0;
  m_bones = std::move(bones);
  m_bonePoses = std::move(poses);
  m_boneFrames = m_frameCount;
  m_bonesPosed = false;
  return 1;
}

// Needs m_posesReady and a multibody, and looks up every body before the first frame is worked
// out. With no frames it still succeeds and gives bones without pose records.
bool SKELETON_MODEL::BuildSkeleton() {
  if (!m_posesReady || !m_multibody) {
    RecordError(kQueryFailed);
    return false;
  }
  std::unique_ptr<SKELETON_BONE[]> bones;
  std::unique_ptr<double[]> poses;
  if (!MakeBones(&bones, &poses)) return false;

  int bodies[kBoneCount];
  for (int i = 0; i < kBoneCount; ++i) {
    SKELETON_BONE& bone = bones[i];
    for (int k = 0; k < 3; ++k) bone.size[k] *= bone.scale[k];
    bodies[i] = m_multibody->FindBody(bone.segment.GetText());
    // The index goes straight into PoseAt, so it is checked against m_bodyCount as well as for a
    // failed lookup. Returning here leaves the earlier skeleton in place.
    if (bodies[i] < 0 || bodies[i] >= m_bodyCount) {
      RecordError(0);
      return false;
    }
  }

  const MAT33& K = m_boneFrameRotation;
  const VECTOR3 origin{m_modelOrigin[0], m_modelOrigin[1], m_modelOrigin[2]};
  for (int f = 0; f < m_frameCount; ++f) {
    for (int i = 0; i < kBoneCount; ++i) {
      const SKELETON_BONE& bone = bones[i];
      const double* pose = PoseAt(f, bodies[i]).data();
      MAT33 R;
      // A body pose is three rows of four: the first three numbers of each row are the rotation
      // and the fourth is the position, which is why indices 3, 7 and 11 are left for t.
      R.Set(pose[0], pose[1], pose[2], pose[4], pose[5], pose[6], pose[8], pose[9], pose[10]);
      const VECTOR3 t{pose[3], pose[7], pose[11]};
      // The origin is given in bone axes, so it goes through the bone's matrix into body axes and
      // then through R into the model's space. The other order would send it the wrong way.
      VECTOR3 offset{bone.origin[0], bone.origin[1], bone.origin[2]};
      bone.matrix.Transform(offset);
      R.Transform(offset);
      // The model origin is taken off before K turns the result, because it is expressed in the
      // unturned space.
      VECTOR3 position = t + offset - origin;
      K.Transform(position);
      // Applied from right to left: bone axes to body, body to model, model to bone frame. It must
      // match the steps used for the position, or bones would turn about a displaced point.
      const MAT33 rotation = K * R * bone.matrix;
      double* record = &poses[(size_t(f) * kBoneCount + size_t(i)) * kPoseSize];
      for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) record[3 * c + r] = rotation(r, c);
      record[9] = position.x;
      record[10] = position.y;
      record[11] = position.z;
    }
  }
  m_bones = std::move(bones);
  m_bonePoses = std::move(poses);
  m_boneFrames = m_frameCount;
  m_bonesPosed = true;
  return true;
}

// Compares without case and without the tabs, so "L_Thigh" finds index 14. Returns -1 before a
// skeleton is built, for a null name or for an unknown one.
int SKELETON_MODEL::FindBoneIndex(const char* name) const {
  if (!m_bones || !name) return -1;
  for (int i = 0; i < kBoneCount; ++i)
    if (strcasecmp(WithoutTabs(m_bones[i].name.GetText()), name) == 0) return i;
  return -1;
}

// Shared entry check of the by-name queries. poses = true also demands a posed skeleton; a
// skeleton that is not ready records kBadFrame, an unknown name kBadSegment.
int SKELETON_MODEL::QueryBone(const char* bone, bool poses) {
  if (!m_bones || (poses && !m_bonesPosed)) {
    RecordError(kBadFrame);
    return -1;
  }
  const int i = FindBoneIndex(bone);
  if (i < 0) RecordError(kBadSegment);
  return i;
}

// Reports the configured count, so it answers even before a skeleton is built. A null n is
// accepted and still returns 1.
int SKELETON_MODEL::GetNumBones(int* n) {
  if (n) *n = m_numBones;
  return 1;
}

// The index counts from 0, so 0 is the waist and 19 r_foot, while the frames of GetBoneMatrix
// count from 1. A failed copy gives 0.
int SKELETON_MODEL::GetBoneName(int index, char* buffer, int size) {
  if (!m_bones) {
    RecordError(kBadFrame);
    return 0;
  }
  if (index < 0 || index >= kBoneCount) {
    RecordError(kBadSegment);
    return 0;
  }
  return CopyText(buffer, size, WithoutTabs(m_bones[index].name.GetText())) ? 1 : 0;
}

// The name is checked before out, so an unknown bone is recorded even with a null buffer, while a
// null buffer alone returns 0 without an error. On success three numbers are written.
int SKELETON_MODEL::GetBoneScale(const char* bone, double* out) {
  const int i = QueryBone(bone, false);
  if (i < 0 || !out) return 0;
  std::memcpy(out, m_bones[i].scale, sizeof m_bones[i].scale);
  return 1;
}

// Copies the bone's length, not its origin: low_spine with a torso height of 447 gives (149, 0,
// 0).
int SKELETON_MODEL::GetBoneOffset(const char* bone, double* out) {
  const int i = QueryBone(bone, false);
  if (i < 0 || !out) return 0;
  std::memcpy(out, m_bones[i].length, sizeof m_bones[i].length);
  return 1;
}

// Fills 16 numbers as a 4 by 4 matrix, row by row, with the position in the last column.
int SKELETON_MODEL::GetBoneMatrix(int frame, const char* bone, double* out) {
  const int i = QueryBone(bone, true);
  if (i < 0 || !out) return 0;
  // Checked against the frame count at build time, because the pose array has that size even if
  // m_frameCount has changed since.
  if (frame < 1 || frame > m_boneFrames) {
    RecordError(kBadFrame);
    return 0;
  }
  // Frame 3 and bone 5 start at (2 * 20 + 5) * 12 = 540.
  const double* record = &m_bonePoses[(size_t(frame - 1) * kBoneCount + size_t(i)) * kPoseSize];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[4 * r + c] = record[3 * c + r];
    out[4 * r + 3] = record[9 + r];
  }
  // The fixed last row lets the matrix be multiplied with other 4 by 4 transforms.
  out[12] = out[13] = out[14] = 0.0;
  out[15] = 1.0;
  return 1;
}
