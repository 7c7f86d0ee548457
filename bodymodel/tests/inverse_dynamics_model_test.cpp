// Tests of the inverse dynamics in the body model's analysis: a still pose on a platform, failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bodymodel/tests/human_model_fixture.h"
#include "core/multibody_model.h"
#include "bodymodel/pose_ops.h"

namespace {

using namespace pose_ops;

constexpr double kG = 9.81;
// The equilibrium gives the first body this mass on top of its own (kg).
constexpr double kRootExtraMass = 31.76;
constexpr int kRate = 100;
constexpr int kFrames = 60;
constexpr double kDriftMmPerS = 100.0;

// A trunk on a free joint with two legs and two arms on spherical joints,
// its basic points at the address pose of the golfer markers. The legs come
// first, so they are the first two leaf bodies (the platform blocks).
struct BODY {
  const char* name;
  const char* origin;
  const char* axis;
  double mass;
};
constexpr BODY kBodies[] = {
    {"TrunkB", "CentreP", "ThroatP", 30.0}, {"RLegB", "RHipP", "RAnkleP", 8.0},
    {"LLegB", "LHipP", "LAnkleP", 8.0},     {"RArmB", "RShoulderP", "RElbowP", 3.0},
    {"LArmB", "LShoulderP", "LElbowP", 3.0},
};
constexpr int kBodyCount = 5;
// Model points (= basic points, in order) and their model-11 markers.
constexpr const char* kPoints[][2] = {
    {"CentreP", "back_hip"},       {"ThroatP", "neck"},          {"RShoulderP", "right_shoulder"},
    {"RElbowP", "right_elbow"},    {"LShoulderP", "left_shoulder"}, {"LElbowP", "left_elbow"},
    {"RHipP", "right_hip"},        {"RAnkleP", "right_ankle"},   {"LHipP", "left_hip"},
    {"LAnkleP", "left_ankle"},
};

VECTOR3 AddressPosition(const char* point) {
  for (const auto& p : kPoints)
    if (std::strcmp(p[0], point) == 0)
      for (const MARKER_POSITION& m : kAddressPose)
        if (std::strcmp(m.marker, p[1]) == 0) return {m.x, m.y, m.z};
  return {};
}

// Each body's centre of gravity halfway down its segment.
VECTOR3 CentreOfGravity(const BODY& b) {
  const VECTOR3 o = AddressPosition(b.origin);
  const VECTOR3 a = AddressPosition(b.axis);
  return {0.5 * (o.x + a.x), 0.5 * (o.y + a.y), 0.5 * (o.z + a.z)};
}

std::string DefinitionText() {
  std::ostringstream t;
  t << "70.\n23\n"
       "TrunkTx 7\nTrunkTy 7\nTrunkTz 7\nTrunkE0 7\nTrunkE1 7\nTrunkE2 7\nTrunkE3 7\n"
       "RLegR0J 7\nRLegR1J 7\nRLegR2J 7\nRLegR3J 7\n"
       "LLegR0J 7\nLLegR1J 7\nLLegR2J 7\nLLegR3J 7\n"
       "RArmR0J 7\nRArmR1J 7\nRArmR2J 7\nRArmR3J 7\n"
       "LArmR0J 7\nLArmR1J 7\nLArmR2J 7\nLArmR3J 7\n";
  t << "10\n";
  for (const auto& p : kPoints) {
    const VECTOR3 v = AddressPosition(p[0]);
    t << p[0] << ' ' << v.x << ' ' << v.y << ' ' << v.z << '\n';
  }
  t << "0 0\n5\n"
       "TrunkB CentreP ThroatP RShoulderP\n  5 0\n  ThroatP\n  RShoulderP\n  LShoulderP\n"
       "  RHipP\n  LHipP\n"
       "RLegB RHipP RAnkleP CentreP\n  1 0\n  RAnkleP\n"
       "LLegB LHipP LAnkleP CentreP\n  1 0\n  LAnkleP\n"
       "RArmB RShoulderP RElbowP ThroatP\n  1 0\n  RElbowP\n"
       "LArmB LShoulderP LElbowP ThroatP\n  1 0\n  LElbowP\n"
       "5\n"
       "TrunkJ 2\n  Ground TrunkB\n  TrunkTx TrunkTy TrunkTz TrunkE0 TrunkE1 TrunkE2 TrunkE3\n"
       "RLegJ 4\n  TrunkB RLegB\n  RLegR0J RLegR1J RLegR2J RLegR3J\n"
       "LLegJ 4\n  TrunkB LLegB\n  LLegR0J LLegR1J LLegR2J LLegR3J\n"
       "RArmJ 4\n  TrunkB RArmB\n  RArmR0J RArmR1J RArmR2J RArmR3J\n"
       "LArmJ 4\n  TrunkB LArmB\n  LArmR0J LArmR1J LArmR2J LArmR3J\n"
       "0\n";
  return t.str();
}

// The basic points follow the markers one to one; the calibration posture is
// the definition's.
class STICK_MULTIBODY : public MULTIBODY_MODEL {
 public:
  std::unique_ptr<std::istream> Load(const char* path, int modelId) override {
    if (!path) return std::make_unique<std::istringstream>(DefinitionText());
    return MULTIBODY_MODEL::Load(path, modelId);
  }
  int Read(const char* path, int modelId) override {
    const int code = MULTIBODY_MODEL::Read(path, modelId);
    m_reference.clear();
    for (int i = 0; i < GetBasicPointCount(); ++i)
      m_reference.push_back(GetBasicPointAt(i)->m_position);
    return code;
  }
  void CalibrateModel() override {
    for (int i = 0; i < int(m_reference.size()); ++i)
      GetBasicPointAt(i)->m_position = m_reference[size_t(i)];
  }
  void SetBasicPointsFromMarkers(int, int count, const VECTOR3* positions, const MODEL_PARAMETER*,
                                 unsigned char) override {
    for (int i = 0; i < count && i < GetBasicPointCount(); ++i)
      GetBasicPointAt(i)->m_position = positions[i];
  }
  void PrepareTrajectories(int, int, const TRAJECTORY3D* const*, unsigned char,
                           unsigned char) override {}

 private:
  std::vector<VECTOR3> m_reference;
};

class STICK_MODEL : public HUMAN_MODEL {
 public:
  explicit STICK_MODEL(bool derivatives = true) : HUMAN_MODEL(0) {
    m_sport.coordinateDerivatives = derivatives;
    m_sport.setupBodiesAfterReconstruct = true;
    // Unfiltered, a uniform drift has exactly zero acceleration.
    m_sport.markerPreFilter = false;
    m_sport.coordinateFilter = false;
    m_modelPointCount = int(std::size(kPoints));
    for (const auto& p : kPoints) {
      m_modelPointNames.emplace_back(p[0]);
      m_markerNames.emplace_back(p[1]);
    }
    SetInverseDynamicsSwitch(true);
  }
  ANIMATED_MODEL* Clone() override { return new STICK_MODEL(); }

 protected:
  int LoadModelData() override { return BuildMarkerTrajectories() ? 0 : kBadMotion; }
  int CreateMultibody() override {
    m_multibody = std::make_unique<STICK_MULTIBODY>();
    return 1;
  }
  void SetupBodies() override {
    for (const BODY& b : kBodies) {
      BODY_SEGMENT& body = *m_multibody->GetBody(b.name);
      body.m_mass = b.mass;
      const VECTOR3 g = CentreOfGravity(b);
      const VECTOR3 o = AddressPosition(b.origin);
      body.m_cog.SetLocal(g.x - o.x, g.y - o.y, g.z - o.z);
    }
  }
};

// Platform file of 1 ms rows over 0.7 s; rows of [loadedFrom, loadedTo)
// seconds carry the wrench (platform axes), the others nothing.
std::string WriteForceFile(const char* name, const double wrench[6], double loadedFrom,
                           double loadedTo) {
  const std::string path = std::string(ORVEX_SCRATCH_DIR) + "/inverse_dynamics_model_" + name;
  std::ofstream out(path, std::ios::binary);
  const int rows = 700;
  out << "Force platform export\nRows;" << rows << ";\nheader\nheader\n";
  for (int r = 0; r < rows; ++r) {
    const double t = 0.001 * r;
    const bool loaded = t >= loadedFrom - 1e-9 && t < loadedTo - 1e-9;
    char line[256];
    std::snprintf(line, sizeof line, "%.3f;%.9g;%.9g;%.9g;%.9g;%.9g;%.9g;0;0;0;0;0;\n", t,
                  loaded ? wrench[0] : 0.0, loaded ? wrench[1] : 0.0, loaded ? wrench[2] : 0.0,
                  loaded ? wrench[3] : 0.0, loaded ? wrench[4] : 0.0, loaded ? wrench[5] : 0.0);
    out << line;
  }
  return path;
}

std::unique_ptr<CAPTURE_FILE> DriftingCapture() {
  RIGID_MOTION drift;
  drift.amplitude = 0.0;
  drift.vx = kDriftMmPerS;
  drift.vz = 0.0;
  return MakeRigidCapture(drift, kFrames, kRate);
}

std::vector<int> DrainErrors(HUMAN_MODEL& model) {
  std::vector<int> codes;
  int level = 0;
  int code = 0;
  while (model.PopError(&level, &code, nullptr)) codes.push_back(code);
  return codes;
}

void ExpectVector(const VECTOR3& actual, const VECTOR3& expected, double tolerance,
                  const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace

// Standing still (drifting uniformly along +x, so the direction of travel is
// +x: platform x is capture z, platform y capture x, platform z up) on one
// leg: every free limb hangs from its joint with its own weight, and the
// standing hip carries the weight of everything above it.
TEST(InverseDynamicsModel, StaticPoseReactionsBalanceTheWeightBelow) {
  double totalMass = kRootExtraMass;
  for (const BODY& b : kBodies) totalMass += b.mass;
  struct CASE {
    const char* foot;
    int standing;  // body index of the loaded leg
    int block;     // platform block that carries the wrench
  };
  for (const CASE& c : {CASE{"R", 1, 4}, CASE{"L", 2, 5}}) {
    SCOPED_TRACE(c.foot);
    const BODY& leg = kBodies[c.standing];
    const VECTOR3 gLeg = CentreOfGravity(leg);
    // Ground moment about the leg's centre of gravity that balances every
    // weight (N m): sum (G_b - G_leg) x m_b g up, the root with its extra mass.
    VECTOR3 m{0.0, 0.0, 0.0};
    for (int b = 0; b < kBodyCount; ++b) {
      const double mass = kBodies[b].mass + (b == 0 ? kRootExtraMass : 0.0);
      const VECTOR3 arm = CentreOfGravity(kBodies[b]) - gLeg;
      const VECTOR3 t = Cross({0.001 * arm.x, 0.001 * arm.y, 0.001 * arm.z}, {0, mass * kG, 0});
      m = {m.x + t.x, m.y + t.y, m.z + t.z};
    }
    const VECTOR3 f{0.0, totalMass * kG, 0.0};
    // Platform components along P = z, Q = x, U = y.
    const double wrench[6] = {f.z, f.x, f.y, m.z, m.x, m.y};
    const std::string path = WriteForceFile(c.foot, wrench, 0.2, 0.4);

    auto capture = DriftingCapture();
    ASSERT_TRUE(capture);
    STICK_MODEL model;
    ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
    ASSERT_TRUE(model.ReadForceFile(path.c_str()));
    ASSERT_TRUE(model.SetComment(c.foot[0] == 'R' ? "PlatFootR" : "PlatFootL"));
    ASSERT_TRUE(model.Reconstruct());
    ASSERT_TRUE(model.Analyse()) << ::testing::PrintToString(DrainErrors(model));
    // Four joint blocks and two platform blocks.
    ASSERT_EQ(model.GetJointReactionCount(), 12);

    // At 100 Hz, sample s covers platform rows 10 s .. 10 s + 9: the
    // platform is loaded from sample 20 to 39.
    for (int s : {19, 40}) {
      for (int k = 0; k < 12; ++k)
        ExpectVector(model.GetJointReaction(k)->GetPoint(s), {0, 0, 0}, 1e-12,
                     "unloaded sample " + std::to_string(s) + ", trajectory " + std::to_string(k));
    }
    for (int s = 20; s < 40; s += 5) {
      const std::string at = "sample " + std::to_string(s);
      for (int j = 0; j < 4; ++j) {
        const BODY& child = kBodies[j + 1];
        const VECTOR3 force = model.GetJointReaction(2 * j)->GetPoint(s);
        const VECTOR3 moment = model.GetJointReaction(2 * j + 1)->GetPoint(s);
        // Force F from the parent on the child at the joint centre O, and
        // the couple (N m) that with F at O balances the weight about the
        // centre of gravity G: (G - O) x F for a hanging limb.
        const VECTOR3 lever = CentreOfGravity(child) - AddressPosition(child.origin);
        const VECTOR3 leverM{0.001 * lever.x, 0.001 * lever.y, 0.001 * lever.z};
        VECTOR3 expected{0.0, child.mass * kG, 0.0};
        VECTOR3 expectedMoment = Cross(leverM, expected);
        if (j + 1 == c.standing) {
          // Standing: the hip pushes the trunk up with the weight of the rest,
          // and the platform moment joins the couple.
          expected = {0.0, (child.mass - totalMass) * kG, 0.0};
          const VECTOR3 t = Cross(leverM, expected);
          expectedMoment = {t.x - m.x, t.y - m.y, t.z - m.z};
        }
        ExpectVector(force, expected, 1e-6, at + ", force of " + child.name);
        ExpectVector(moment, expectedMoment, 1e-6, at + ", moment of " + child.name);
      }
      // The measured wrench on its block, the other platform block at zero.
      const int other = c.block == 4 ? 5 : 4;
      ExpectVector(model.GetJointReaction(2 * c.block)->GetPoint(s), f, 1e-6, at);
      ExpectVector(model.GetJointReaction(2 * c.block + 1)->GetPoint(s), m, 1e-6, at);
      ExpectVector(model.GetJointReaction(2 * other)->GetPoint(s), {0, 0, 0}, 0.0, at);
      ExpectVector(model.GetJointReaction(2 * other + 1)->GetPoint(s), {0, 0, 0}, 0.0, at);
    }
    std::remove(path.c_str());
  }
}

// A stage that cannot give reactions fails the analysis with 1203 and keeps
// none: no garbage from a singular system.
TEST(InverseDynamicsModel, FailuresLeaveTheirCodeAndNoReactions) {
  const double wrench[6] = {0, 0, 900, 0, 0, 0};
  const std::string table = WriteForceFile("failures", wrench, 0.0, 0.7);
  struct CASE {
    const char* what;
    bool derivatives;
    bool table;
    const char* foot;
    std::vector<int> codes;  // newest first
  };
  const int failed = HUMAN_MODEL::kAnalyseFailed;
  const CASE cases[] = {
      // One wrench per leaf body: 48 unknowns against 30 equations.
      {"no force table", true, false, "PlatFootR", {failed}},
      // The stick model has no foot segments (1301) to find the foot in support.
      {"no foot selector", true, true, nullptr, {failed, HUMAN_MODEL::kBadSegment}},
      {"no coordinate rates", false, true, "PlatFootR", {failed}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    auto capture = DriftingCapture();
    ASSERT_TRUE(capture);
    STICK_MODEL model(c.derivatives);
    ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
    if (c.table) {
      ASSERT_TRUE(model.ReadForceFile(table.c_str()));
    }
    if (c.foot) {
      ASSERT_TRUE(model.SetComment(c.foot));
    }
    ASSERT_TRUE(model.Reconstruct());
    EXPECT_FALSE(model.Analyse());
    EXPECT_EQ(DrainErrors(model), c.codes);
    EXPECT_EQ(model.GetJointReactionCount(), 0);
    EXPECT_EQ(model.GetState(), 2);
  }
  std::remove(table.c_str());
}

TEST(InverseDynamicsModel, TheGolferIsNotAFreeRootWithSphericalJoints) {
  RIGID_MOTION motion;
  auto capture = MakeRigidCapture(motion, 100, 100);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  model.SetInverseDynamicsSwitch(true);
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  ASSERT_TRUE(model.Reconstruct());
  EXPECT_FALSE(model.Analyse());
  EXPECT_EQ(DrainErrors(model), std::vector<int>{HUMAN_MODEL::kAnalyseFailed});
  EXPECT_EQ(model.GetJointReactionCount(), 0);
}

TEST(InverseDynamicsModel, AnUnreadableForceFileKeepsTheTableAndSaysWhy) {
  STICK_MODEL model;
  const double wrench[6] = {0, 0, 900, 0, 0, 0};
  const std::string good = WriteForceFile("good", wrench, 0.0, 0.7);
  ASSERT_TRUE(model.ReadForceFile(good.c_str()));
  const std::string bad = std::string(ORVEX_SCRATCH_DIR) + "/inverse_dynamics_model_bad";
  std::ofstream(bad, std::ios::binary) << "x\nRows;3;\nh\nh\n0;1;2;\n";
  std::string message;
  EXPECT_FALSE(model.ReadForceFile(bad.c_str(), &message));
  EXPECT_NE(message.find(bad), std::string::npos) << message;
  EXPECT_EQ(model.GetForceTable().rowCount, 700);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

// "PlatForces" names a file beside the capture; the analysis reads it, and a
// file that cannot be read fails the stage with the reader's message.
TEST(InverseDynamicsModel, TheForceFileNamedInTheCommentIsReadByTheAnalysis) {
  const double wrench[6] = {0, 0, 900, 0, 0, 0};
  const std::string table = WriteForceFile("named.txt", wrench, 0.0, 0.7);
  const std::string capturePath = std::string(ORVEX_SCRATCH_DIR) + "/inverse_dynamics_model.ovx";
  auto capture = DriftingCapture();
  ASSERT_TRUE(capture);
  ASSERT_EQ(capture->SaveAs(capturePath.c_str()), 0);
  for (const char* name : {"inverse_dynamics_model_named.txt", "inverse_dynamics_model_none.txt"}) {
    SCOPED_TRACE(name);
    const bool exists = std::strstr(name, "named") != nullptr;
    STICK_MODEL model;
    model.SetForcePlatformSwitch(true);
    ASSERT_TRUE(model.InitFromFile(capturePath.c_str(), nullptr, 1));
    ASSERT_TRUE(model.SetComment((std::string("PlatForces") + name).c_str()));
    ASSERT_TRUE(model.SetComment("PlatFootR"));
    ASSERT_TRUE(model.Reconstruct());
    EXPECT_EQ(model.Analyse(), exists);
    EXPECT_EQ(model.GetForceTable().rowCount, exists ? 700 : 0);
    EXPECT_EQ(model.GetJointReactionCount(), exists ? 12 : 0);
    if (!exists) {
      int level = -1;
      int code = 0;
      char text[256] = {};
      ASSERT_TRUE(model.PopError(&level, &code, text));
      EXPECT_EQ(code, HUMAN_MODEL::kAnalyseFailed);
      EXPECT_NE(std::strstr(text, name), nullptr) << text;
    }
  }
  std::remove(table.c_str());
  std::remove(capturePath.c_str());
}
