// The bone skeleton of a generated kick: names and lookup, sizes from the model parameters,
// poses against the stored body poses, and the refusals of queries the skeleton cannot answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/body_segment.h"
#include "core/model_parameter.h"
#include "core/multibody_model.h"
#include "soccermodels/soccer_models.h"
#include "soccermodels/tests/soccer_test_support.h"

namespace {

// The soccer model with the stored body poses in reach.
class OPEN_SOCCER_MODEL : public SOCCER_MODEL {
 public:
  using SKELETON_MODEL::StoredPose;
};

using soccer_test::ErrorCodes;

// Loads and reconstructs the kick; analyse = false stops short of the analysed poses, which the
// build test needs for its first refusals. The EXPECT checks record a failure but still return the
// model, so a caller may receive one that is not fully loaded.
std::unique_ptr<OPEN_SOCCER_MODEL> LoadKick(bool analyse = true) {
  auto model = std::make_unique<OPEN_SOCCER_MODEL>();
  const std::string path = std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/kick_model32_right.ksx";
  EXPECT_TRUE(model->InitFromFile(path.c_str(), nullptr, 1));
  EXPECT_TRUE(model->Reconstruct());
  if (analyse) {
    EXPECT_TRUE(model->Analyse());
  }
  EXPECT_EQ(ErrorCodes(*model), std::vector<int>{});
  return model;
}

// A missing parameter fails the test and yields 0 instead of dereferencing null; callers can then
// stop on the zero.
double Parameter(const SOCCER_MODEL& model, const char* name) {
  const MODEL_PARAMETER* p = model.GetMultibody()->GetParameter(name);
  EXPECT_NE(p, nullptr) << name;
  return p ? p->m_value : 0.0;
}

// Takes the upper-left 3x3 of a row-major 4x4 pose, skipping elements 3, 7 and 11, which hold the
// translation.
MAT33 Rotation(const double m[16]) {
  MAT33 r;
  r.Set(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
  return r;
}

// Loading and analysing a kick once serves the whole suite, so its tests must leave the shared
// model unchanged and its error list empty for the next one.
class SkeletonBones : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Ownership passes to the raw static pointer here and ends with the delete in
    // TearDownTestSuite.
    kick = LoadKick().release();
    ASSERT_TRUE(kick->BuildSkeleton());
    ASSERT_EQ(ErrorCodes(*kick), std::vector<int>{});
  }
  static void TearDownTestSuite() {
    delete kick;
    kick = nullptr;
  }
  static OPEN_SOCCER_MODEL* kick;
};

OPEN_SOCCER_MODEL* SkeletonBones::kick = nullptr;

TEST_F(SkeletonBones, NamesLookupAndSizesFromTheModelParameters) {
  int n = 0;
  // The bone count is answered by a model with no file loaded and no skeleton built.
  std::unique_ptr<ANIMATED_MODEL> fresh(CreateSoccerModel());
  EXPECT_EQ(fresh->GetNumBones(&n), 1);
  EXPECT_EQ(n, 20);

  char name[32] = "x";
  ASSERT_EQ(kick->GetBoneName(1, name, sizeof name), 1);
  EXPECT_STREQ(name, "low_spine");
  // A buffer of 4 holds three characters and the terminator, so the name is cut to "r_f" and the
  // call still succeeds.
  ASSERT_EQ(kick->GetBoneName(19, name, 4), 1);
  EXPECT_STREQ(name, "r_f");
  EXPECT_EQ(kick->FindBoneIndex("Head"), 5);
  EXPECT_EQ(kick->FindBoneIndex("R_FOOT"), 19);

  const double H = Parameter(*kick, "TorsoHeightPAR"), T = Parameter(*kick, "MeanThighLengthPAR"),
               C = Parameter(*kick, "MeanCalfLengthPAR"), W = Parameter(*kick, "ShoulderWidthPAR"),
               A = Parameter(*kick, "MeanArmLengthPAR"), F = Parameter(*kick, "MeanForearmLengthPAR"),
               P = Parameter(*kick, "HipWidthPAR");
  // Parameter returns 0 for a missing name, which makes the product 0 and stops the test before
  // sizes are compared with zeros.
  ASSERT_GT(H * T * C * W * A * F * P, 0.0);
  // Both derive from torso, thigh and calf together: a sum of 1000 gives S = 13.16 and L = 1193.3,
  // so the expected neck offset is 31.03.
  const double S = (H + T + C) / 76, L = (H + T + C) * 1.1933174224343677;
  struct Case {
    const char* bone;  // as a client writes it
    double scale[3];
    double offset[3];
  };
  // Limb bones stretch along x with their own length and take the common S across: with C = 460,
  // r_calf expects an x scale of 20 and an x offset of 460.
  const Case cases[] = {
      {"LOW_SPINE", {H / 30, S, W / 16.1}, {H / 3, 0, 0}},
      {"Waist", {T / 23, H / 30, S}, {0, 0, P}},
      {"neck", {S, S, S}, {L * 0.026, 0, 0}},
      {"r_clavicle", {H / 30, H / 30, H / 30}, {W * 0.8, 0, 0}},
      {"l_arm", {A / 15.68, S, S}, {A, 0, 0}},
      {"r_farm", {F / 13.72, S, S}, {F, 0, 0}},
      {"l_hand", {S, S, S}, {F * 0.7, 0, 0}},
      {"r_calf", {C / 23, S, S}, {C, 0, 0}},
      {"l_foot", {S, S, S}, {0, L * 0.1, 0}},
  };
  for (const Case& c : cases) {
    double scale[3], offset[3];
    ASSERT_EQ(kick->GetBoneScale(c.bone, scale), 1) << c.bone;
    ASSERT_EQ(kick->GetBoneOffset(c.bone, offset), 1) << c.bone;
    for (int k = 0; k < 3; ++k) {
      // The scale tolerance is relative, with a tiny floor for values near zero; a scale of 10 may
      // differ by about 1e-11.
      EXPECT_NEAR(scale[k], c.scale[k], 1e-12 * std::fabs(c.scale[k]) + 1e-15) << c.bone << k;
      EXPECT_NEAR(offset[k], c.offset[k], 1e-9) << c.bone << k;
    }
  }
  EXPECT_EQ(ErrorCodes(*kick), std::vector<int>{});
}

TEST_F(SkeletonBones, PosesFollowTheirBodiesInTheZUpFrame) {
  const MAT33& K = kick->GetBoneFrameRotation();
  const double* o = kick->GetModelOrigin();
  const double N = Parameter(*kick, "NeckLengthPAR"), W = Parameter(*kick, "ShoulderWidthPAR");
  int frames = 0;
  kick->GetNumFrames(&frames);
  ASSERT_GT(frames, 10);
  struct Case {
    const char* bone;
    const char* body;
    int frame;
    double axes[9];    // bone axes into body axes, by rows
    double origin[3];  // in body axes before the axes
  };
  // The frames cover the first, the last and some between. For the head, the axes turn the origin
  // (N, 0, 0) into (0, N, 0), so the bone sits a neck length along the body's y axis.
  const Case cases[] = {
      {"waist", "HipB", 1, {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 0, 0}},
      {"head", "HeadB", frames / 2, {0, 0, 1, 1, 0, 0, 0, 1, 0}, {N, 0, 0}},
      {"r_clavicle", "RShoulderB", frames, {-1, 0, 0, 0, 0, -1, 0, -1, 0}, {-W / 3, 0, 0}},
      {"r_arm", "RArmUpB", 3, {0, 0, 1, -1, 0, 0, 0, -1, 0}, {0, 0, 0}},
      {"l_calf", "LCalfDummyB", frames - 4, {0, 0, -1, -1, 0, 0, 0, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    double body[16], bone[16];
    ASSERT_TRUE(kick->StoredPose(c.frame, c.body, body));
    ASSERT_EQ(kick->GetBoneMatrix(c.frame, c.bone, bone), 1);
    MAT33 B;
    B.Set(c.axes[0], c.axes[1], c.axes[2], c.axes[3], c.axes[4], c.axes[5], c.axes[6], c.axes[7],
          c.axes[8]);
    const MAT33 R = Rotation(body);
    // Read right to left: bone axes into body axes, body into model axes, then model into the z-up
    // frame.
    const MAT33 expected = K * R * B;
    VECTOR3 along{c.origin[0], c.origin[1], c.origin[2]};
    B.Transform(along);
    R.Transform(along);
    // The model origin is subtracted before K is applied, because it is given in the model's axes,
    // not in the z-up ones.
    VECTOR3 p = VECTOR3{body[3], body[7], body[11]} + along - VECTOR3{o[0], o[1], o[2]};
    K.Transform(p);
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(bone[4 * r + k], expected(r, k), 1e-12) << r << k;
      EXPECT_NEAR(bone[4 * r + 3], (r == 0 ? p.x : r == 1 ? p.y : p.z), 1e-9) << r;
    }
  }
  // The bone frame is z-up: the waist rises above the ground origin.
  double waist[16];
  ASSERT_EQ(kick->GetBoneMatrix(1, "waist", waist), 1);
  EXPECT_GT(waist[11], 500.0);
  // Element 7 is y and 11 is z; a frame with the two swapped would fail here.
  EXPECT_LT(std::fabs(waist[7]), waist[11]);
}

TEST_F(SkeletonBones, EveryBoneRotationIsProperAtEveryFrame) {
  int frames = 0;
  kick->GetNumFrames(&frames);
  for (int f = 1; f <= frames; ++f) {
    // The 20 must stay in step with the count GetNumBones reports, or bones would go unchecked.
    for (int i = 0; i < 20; ++i) {
      char name[32];
      ASSERT_EQ(kick->GetBoneName(i, name, sizeof name), 1);
      double m[16];
      ASSERT_EQ(kick->GetBoneMatrix(f, name, m), 1) << name;
      const MAT33 r = Rotation(m);
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
          // Dot products of the columns: 1 with themselves and 0 with each other means unit length
          // and right angles.
          double dot = 0.0;
          for (int k = 0; k < 3; ++k) dot += r(k, a) * r(k, b);
          ASSERT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-9) << name << " frame " << f;
        }
      // The dot products alone would accept a mirror such as diag(1, 1, -1); its determinant is
      // -1.
      ASSERT_NEAR(r.Determinant(), 1.0, 1e-9) << name << " frame " << f;
      ASSERT_EQ(m[12], 0.0);
      ASSERT_EQ(m[13], 0.0);
      ASSERT_EQ(m[14], 0.0);
      ASSERT_EQ(m[15], 1.0);
    }
  }
}

// Every query answers 0, records its code and leaves the output alone.
struct REFUSAL {
  const char* what;
  // The code expected when a skeleton exists; without one, the build test passes 1061 to
  // ExpectRefused instead.
  int code;
  // A plain function pointer, so the lambdas cannot capture; the frame count comes in as an
  // argument for the query past the end.
  int (*ask)(ANIMATED_MODEL&, double* out, int frames);
};

// Unknown names and indices give 1301, frames outside 1 to the frame count give 1061. The name
// queries use the double buffer as 8 characters, which fits inside its first element.
const REFUSAL kBadQueries[] = {
    {"name at index -1", 1301,
     [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneName(-1, reinterpret_cast<char*>(out), 8); }},
    {"name at index 20", 1301,
     [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneName(20, reinterpret_cast<char*>(out), 8); }},
    {"scale of no bone", 1301, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneScale("spine", out); }},
    {"scale of a null name", 1301, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneScale(nullptr, out); }},
    {"offset of a name with its tab", 1301,
     [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneOffset("\tlow_spine", out); }},
    {"matrix of an empty name", 1301, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneMatrix(1, "", out); }},
    {"matrix at frame 0", 1061, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneMatrix(0, "waist", out); }},
    {"matrix after the last frame", 1061,
     [](ANIMATED_MODEL& m, double* out, int frames) { return m.GetBoneMatrix(frames + 1, "waist", out); }},
};

// Fills the output with 7.0 so that a partial write shows. The code list must hold exactly one
// entry, so callers have to start with no errors pending.
void ExpectRefused(ANIMATED_MODEL& model, const REFUSAL& q, int code) {
  int frames = 0;
  model.GetNumFrames(&frames);
  double out[16];
  for (double& v : out) v = 7.0;
  EXPECT_EQ(q.ask(model, out, frames), 0) << q.what;
  EXPECT_EQ(ErrorCodes(model), std::vector<int>{code}) << q.what;
  for (double v : out) EXPECT_EQ(v, 7.0) << q.what;
}

TEST_F(SkeletonBones, QueriesOutsideTheSkeletonAreRefused) {
  for (const REFUSAL& q : kBadQueries) ExpectRefused(*kick, q, q.code);
}

// The steps build on each other: unanalysed, analysed, failed builds, bones alone, full skeleton,
// then a failed rebuild. Moving one changes what the later checks see.
TEST(SkeletonBonesBuild, RefusalsAndRebuilds) {
  std::unique_ptr<OPEN_SOCCER_MODEL> model = LoadKick(false);
  // These succeed once a skeleton exists. Their code field is unused, and later steps pick scale
  // as good[1] and matrix as good[3], so the order matters.
  const REFUSAL good[] = {
      {"name", 0, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneName(0, reinterpret_cast<char*>(out), 8); }},
      {"scale", 0, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneScale("waist", out); }},
      {"offset", 0, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneOffset("waist", out); }},
      {"matrix", 0, [](ANIMATED_MODEL& m, double* out, int) { return m.GetBoneMatrix(1, "waist", out); }},
  };
  // No skeleton yet: every query, good or bad, refuses with 1061.
  for (const REFUSAL& q : good) ExpectRefused(*model, q, 1061);
  // Queries that give 1301 on a built skeleton give 1061 here, so the missing skeleton is noticed
  // before the name or index is judged.
  for (const REFUSAL& q : kBadQueries) ExpectRefused(*model, q, 1061);

  // No analysed poses to hang the bones in.
  EXPECT_FALSE(model->BuildSkeleton());
  EXPECT_EQ(ErrorCodes(*model), std::vector<int>{1204});
  ASSERT_TRUE(model->Analyse());

  // A parameter of the bone tables missing from the definition: nothing built.
  MULTIBODY_MODEL& mb = *model->GetMultibody();
  for (const char* name : {"TorsoHeightPAR", "MeanThighLengthPAR", "MeanCalfLengthPAR",
                           "ShoulderWidthPAR", "MeanArmLengthPAR", "MeanForearmLengthPAR",
                           "HipWidthPAR", "NeckLengthPAR"}) {
    SCOPED_TRACE(name);
    MODEL_PARAMETER* parameter = mb.GetParameter(name);
    ASSERT_NE(parameter, nullptr);
    // Renaming makes the lookup fail without removing the parameter. The pointer is kept to
    // restore the name, or the next round would fail for two parameters.
    parameter->m_name.Set("GonePAR", 0);
    EXPECT_EQ(model->BuildBoneSkeleton(), 0);
    EXPECT_EQ(ErrorCodes(*model), std::vector<int>{1000});
    EXPECT_FALSE(model->BuildSkeleton());
    EXPECT_EQ(ErrorCodes(*model), std::vector<int>{1000});
    parameter->m_name.Set(name, 0);
    // After the failed builds a valid scale query is still refused, so no half-built skeleton was
    // left behind.
    ExpectRefused(*model, good[1], 1061);
  }

  // The bones alone answer scale and offset; poses wait for BuildSkeleton.
  ASSERT_EQ(model->BuildBoneSkeleton(), 1);
  // Taken from the bones alone and compared after two full builds, which must not change the
  // scale.
  double first[3], again[3];
  ASSERT_EQ(model->GetBoneScale("l_farm", first), 1);
  ExpectRefused(*model, good[3], 1061);

  // Built twice: the second skeleton replaces the first with the same poses.
  double once[16], twice[16];
  ASSERT_TRUE(model->BuildSkeleton());
  ASSERT_EQ(model->GetBoneMatrix(5, "r_hand", once), 1);
  ASSERT_TRUE(model->BuildSkeleton());
  ASSERT_EQ(model->GetBoneMatrix(5, "r_hand", twice), 1);
  ASSERT_EQ(model->GetBoneScale("l_farm", again), 1);
  // Compared exactly, without a tolerance: the same input must repeat the same arithmetic.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(once[k], twice[k]) << k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(first[k], again[k]) << k;

  // A bone whose body is missing: code 0, the skeleton built before stays.
  BODY_SEGMENT* foot = mb.GetBody("RFootB");
  ASSERT_NE(foot, nullptr);
  // Unlike the parameter failures above, this one happens with a complete skeleton in place, so it
  // shows what a failed rebuild does to it.
  foot->m_name.Set("GoneB", 0);
  EXPECT_FALSE(model->BuildSkeleton());
  EXPECT_EQ(ErrorCodes(*model), std::vector<int>{0});
  foot->m_name.Set("RFootB", 0);
  ASSERT_EQ(model->GetBoneMatrix(5, "r_hand", twice), 1);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(once[k], twice[k]) << k;
  EXPECT_EQ(ErrorCodes(*model), std::vector<int>{});
}

}  // namespace
