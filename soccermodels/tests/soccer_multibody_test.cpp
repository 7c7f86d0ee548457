// Tests of the soccer multibody models: the built-in definition, the reference posture, the
// joint-centre estimators and the personalisation at the reference frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/derived_points.h"
#include "core/dtrajectory3d.h"
#include "core/error_exception.h"
#include "core/model_parameter.h"
#include "soccermodels/soccer_multibody.h"

namespace {

int CodeOf(auto&& operation) {
  try {
    operation();
  } catch (const ERROR_EXCEPTION& e) {
    return e.code;
  }
  return 0;
}

void ExpectNear(const VECTOR3& a, const VECTOR3& b, double tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A model read from a definition text given in the test (null: built-in).
template <class MODEL>
class TextModel : public MODEL {
 public:
  explicit TextModel(std::string text) : MODEL("Soccer"), m_text(std::move(text)) {}
  std::unique_ptr<std::istream> Load(const char* path, int modelId) override {
    if (!path) return std::make_unique<std::istringstream>(m_text);
    return MODEL::Load(path, modelId);
  }

 private:
  std::string m_text;
};

// The human figure alone, with a per-frame fit that takes the markers.
class TestHuman : public HUMAN_MULTIBODY {
 public:
  explicit TestHuman(const char* name) : HUMAN_MULTIBODY(name) {}
  void SetBasicPointsFromMarkers(int, int, const VECTOR3*, const MODEL_PARAMETER*,
                                 unsigned char) override {}
};

// Every occurrence of from replaced by to; at least one must be there.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    at = text.find(from, at + to.size());
  }
  return text;
}

// Basic-point order of the soccer definition.
const char* const kBasicNames[21] = {
    "RShoulderP", "LShoulderP", "RElbowP",   "LElbowP",   "RWristP",   "LWristP",   "CentreP",
    "RHipP",      "LHipP",      "RKneeP",    "LKneeP",    "RAnkleP",   "LAnkleP",   "RHeelP",
    "LHeelP",     "RTopFootP",  "LTopFootP", "TopHead2P", "TopHead1P", "TopHead3P", "ThroatP"};

// A standing player facing +x, y up, the right side at +z; positions of the
// markers in basic-point order (mm).
std::vector<VECTOR3> StandingMarkers() {
  return {{0, 1450, 190},   {0, 1450, -190},  {0, 1150, 230},   {0, 1150, -230},
          {0, 880, 230},    {0, 880, -230},   {-100, 1000, 0},  {0, 950, 150},
          {0, 950, -150},   {20, 520, 160},   {20, 520, -160},  {0, 100, 150},
          {0, 100, -150},   {-60, 60, 150},   {-60, 60, -150},  {150, 40, 150},
          {150, 40, -150},  {100, 1700, 0},   {0, 1780, 0},     {-100, 1700, 0},
          {30, 1450, 0}};
}

// One named trajectory per basic point, every frame from the frame function.
struct TRAJECTORY_SET {
  std::vector<std::unique_ptr<DTRAJECTORY3D>> owned;
  std::vector<const TRAJECTORY3D*> pointers;
};

TRAJECTORY_SET MakeTrajectories(const std::vector<std::vector<VECTOR3>>& frames) {
  TRAJECTORY_SET set;
  for (int i = 0; i < 21; ++i) {
    auto t = std::make_unique<DTRAJECTORY3D>();
    t->SetName(LABEL(kBasicNames[i], 0));
    for (size_t f = 0; f < frames.size(); ++f) t->SetPoint(frames[f][size_t(i)], int(f));
    set.pointers.push_back(t.get());
    set.owned.push_back(std::move(t));
  }
  return set;
}

std::unique_ptr<SOCCER_MULTIBODY> ReadBuiltIn() {
  auto model = std::make_unique<SOCCER_MULTIBODY>("Soccer");
  EXPECT_EQ(model->Read(nullptr, 32), 0);
  EXPECT_EQ(model->GetMissingName(), nullptr);
  return model;
}

VECTOR3 PointOf(const MULTIBODY_MODEL& model, const char* name) {
  return model.FindPointEntity(name)->m_position;
}

}  // namespace

// ---------------------------------------------------------------- definition

TEST(SoccerDefinition, BuiltInTextHasTheWholeModelAndTheDataFileMatchesIt) {
  auto model = ReadBuiltIn();
  EXPECT_EQ(model->GetModelName().GetText(), std::string("Soccer"));
  EXPECT_EQ(model->GetCoordinateCount(), 75);
  EXPECT_EQ(model->GetBasicPointCount(), 21);
  EXPECT_EQ(model->GetDerivedPointCount(), 4);
  EXPECT_EQ(model->GetDerivedVectorCount(), 39);
  EXPECT_EQ(model->GetBodyCount(), 33);
  EXPECT_EQ(model->GetJointCount(), 33);
  EXPECT_EQ(model->GetParameterCount(), 34);
  EXPECT_DOUBLE_EQ(model->GetTotalMass(), 80.0);
  for (int i = 0; i < 21; ++i)
    EXPECT_STREQ(model->GetBasicPointAt(i)->m_name.GetText(), kBasicNames[i]) << i;
  const auto* neck = dynamic_cast<const TRIAD_POINT*>(model->FindDerivedEntity("NeckP"));
  ASSERT_NE(neck, nullptr);
  EXPECT_EQ(neck->m_d1, 100.0);
  EXPECT_EQ(neck->m_d2, -300.0);

  // The data file the soccer program reads is the same text, byte for byte,
  // and reads through a path just as well.
  std::ifstream file(std::string(ORVEX_SOURCE_DIR) + "/data/files/soccer/model/soccer.gad", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), std::string(GetSoccerModelDefinition()));
  SOCCER_MULTIBODY fromFile("Soccer");
  EXPECT_EQ(fromFile.Read((std::string(ORVEX_SOURCE_DIR) + "/data/files/soccer/model/soccer.gad").c_str(), 32), 0);
  EXPECT_EQ(fromFile.GetMissingName(), nullptr);
  EXPECT_EQ(fromFile.GetBodyCount(), 33);
  SOCCER_MULTIBODY fromFolder("Soccer");
  EXPECT_EQ(fromFolder.Read((std::string(ORVEX_SOURCE_DIR) + "/data/files/soccer/model").c_str(), 35), 0);
  SOCCER_MULTIBODY nowhere("Soccer");
  EXPECT_EQ(nowhere.Read((std::string(ORVEX_SOURCE_DIR) + "/no/such/folder").c_str(), 32), 9);
  EXPECT_NE(nowhere.GetMissingName(), nullptr);
}

TEST(SoccerDefinition, NamesTheModelsLookUpMustBeThereWithTheirKind) {
  const std::string text = GetSoccerModelDefinition();
  struct Case {
    const char* from;
    const char* to;
    const char* missing;  // for SOCCER_MULTIBODY
  };
  const Case cases[] = {
      {"\nRHipCentrePDist_PerpHipLinePAR ", "\nRHipCentreDistancePAR ",
       "RHipCentrePDist_PerpHipLinePAR"},
      {"\nMeanHeelTopLengthPAR ", "\nMeanHeelTopPAR ", "MeanHeelTopLengthPAR"},
      {"\nLSemiHipWidthPAR ", "\nLeftSemiHipWidthPAR ", "LSemiHipWidthPAR"},
      {"RThighIntB", "RThighInnerB", "RThighIntB"},  // body renamed wherever it occurs
      // NeckP of another kind: a midpoint instead of three local coordinates.
      {"\nNeckP         1  3\n     TopHead3P TopHead2P TopHead1P\n     100 -300 0",
       "\nNeckP 1 1\n     TopHead3P TopHead2P TopHead1P 1.", "NeckP"},
  };
  for (const Case& c : cases) {
    TextModel<SOCCER_MULTIBODY> model(Replace(text, c.from, c.to));
    ASSERT_EQ(model.Read(nullptr, 0), 0) << c.from;
    ASSERT_NE(model.GetMissingName(), nullptr) << c.from;
    EXPECT_STREQ(model.GetMissingName(), c.missing);
    // Nothing runs on an incomplete model.
    EXPECT_EQ(CodeOf([&] { model.CalibrateModel(); }), -2) << c.from;
  }
  // The human model needs neither heels nor the inertial names.
  TextModel<TestHuman> human(Replace(text, "\nMeanHeelTopLengthPAR ", "\nX "));
  ASSERT_EQ(human.Read(nullptr, 0), 0);
  EXPECT_EQ(human.GetMissingName(), nullptr);
}

// ---------------------------------------------------------------- reference posture

TEST(SoccerPosture, StandsOnTheParametersWithHeelsLowered) {
  auto model = ReadBuiltIn();
  struct P {
    const char* name;
    double value;
  };
  const P values[] = {{"RHipCentrePDist_PerpHipLinePAR", 90}, {"TorsoHeightPAR", 450},
                      {"NeckLengthPAR", 120},  {"HipWidthPAR", 220},
                      {"ShoulderWidthPAR", 380}, {"MeanFootLengthPAR", 150},
                      {"MeanThighLengthPAR", 430}, {"MeanCalfLengthPAR", 420},
                      {"MeanArmLengthPAR", 290}, {"MeanForearmLengthPAR", 260},
                      {"Head1PAR", 200},      {"Head4PAR", 60},
                      {"Head5PAR", 80},       {"MeanHeelTopLengthPAR", 210}};
  for (const P& p : values) model->RequireParameter(p.name).m_value = p.value;
  model->CalibrateModel();
  ExpectNear(PointOf(*model, "CentreP"), {0, 0, 0}, 1e-12, "centre");
  ExpectNear(PointOf(*model, "ThroatP"), {0, 450, 0}, 1e-12, "throat");
  ExpectNear(PointOf(*model, "RHipP"), {-110, -90, 0}, 1e-12, "right hip");
  ExpectNear(PointOf(*model, "LAnkleP"), {110, -940, 0}, 1e-12, "left ankle");
  ExpectNear(PointOf(*model, "RTopFootP"), {-110, -940, 150}, 1e-12, "right top of foot");
  ExpectNear(PointOf(*model, "RHeelP"), {-110, -960, -60}, 1e-12, "right heel, 20 lower");
  ExpectNear(PointOf(*model, "LWristP"), {190, 450 - 550, 0}, 1e-12, "left wrist");
  // Head: NeckP's local coordinates (100, -300) place TopHead3P.
  ExpectNear(PointOf(*model, "TopHead3P"), {0, 570 + 300, -100}, 1e-12, "back of head");
  ExpectNear(PointOf(*model, "TopHead1P"), {0, 870 + 80, -40}, 1e-12, "top of head");
  ExpectNear(PointOf(*model, "Spine1P"), {0, 150, 0}, 1e-12, "spine 1");
  ExpectNear(PointOf(*model, "Spine2P"), {0, 300, 0}, 1e-12, "spine 2");
  ExpectNear(model->FindVectorEntity("LShoulderV")->m_position, {-1, 0, 0}, 0, "fixed vector");
  ExpectNear(model->FindVectorEntity("RFootFrontV")->m_position, {0, 0, 1}, 0, "foot vector");
  ExpectNear(PointOf(*model, "CHipP"), {0, -90, 0}, 1e-12, "hip centre");
}

// ---------------------------------------------------------------- estimators

TEST(SoccerEstimators, JointCentresFromMarkers) {
  auto model = ReadBuiltIn();
  auto& m = *model;
  struct Case {
    const char* what;
    std::function<VECTOR3()> run;  // returns the overwritten argument
    const char* point;             // the model point that must hold it
    VECTOR3 expected;
    double tolerance;
  };
  const double root3 = std::sqrt(3.0);
  const Case cases[] = {
      {"hips 300 apart, 0.15: 95 mm each",
       [&] {
         VECTOR3 left{0, 950, -150}, right{0, 950, 150};
         m.EstimateHipPoints(left, right, 0.15);
         ExpectNear(left, {0, 950, -55}, 1e-12, "left hip");
         return right;
       },
       "RHipP", {0, 950, 55}, 1e-12},
      {"elbow farther than the radius from the arm line",
       [&] {
         VECTOR3 elbow{200, -300, 0};
         m.EstimateElbowPoint({0, 0, 0}, elbow, {0, -600, 0}, 100.0, +1);
         return elbow;
       },
       "RElbowP", {150, -300, 50 * root3}, 1e-9},
      {"left elbow: the other side of the arm plane",
       [&] {
         VECTOR3 elbow{200, -300, 0};
         m.EstimateElbowPoint({0, 0, 0}, elbow, {0, -600, 0}, 100.0, -1);
         return elbow;
       },
       "LElbowP", {150, -300, -50 * root3}, 1e-9},
      {"elbow within the radius: the foot on the line, nudged 0.2 mm away",
       [&] {
         VECTOR3 elbow{50, -300, 0};
         m.EstimateElbowPoint({0, 0, 0}, elbow, {0, -600, 0}, 100.0, +1);
         return elbow;
       },
       "RElbowP", {-0.2, -300, 0}, 1e-9},
      {"shoulder across the trunk plane",
       [&] {
         VECTOR3 shoulder{0, 1450, 190};
         m.EstimateShoulderPoint(shoulder, {0, 1450, 0}, {0, 1000, 0}, 60.0, +1);
         return shoulder;
       },
       "RShoulderP", {60, 1450, 190}, 1e-9},
      {"trunk centre above the hip midpoint",
       [&] {
         VECTOR3 centre{0, 1100, 0};
         m.EstimateCentrePoint(centre, {0, 950, -150}, {0, 950, 150}, 80.0, 123.0);
         return centre;
       },
       "CentreP", {0, 1030, 0}, 1e-9},
      {"trunk centre from a marker behind: along the marker, by its vertical part",
       [&] {
         VECTOR3 centre{-100, 1050, 0};
         m.EstimateCentrePoint(centre, {0, 950, -150}, {0, 950, 150}, 80.0, 0.0);
         return centre;
       },
       "CentreP", {-40, 990, 0}, 1e-9},
      {"throat on the centre-neck line",
       [&] {
         VECTOR3 throat{30, 1450, 0};
         m.EstimateThroatPoint(throat, {0, 1500, 0}, {0, 1000, 0});
         return throat;
       },
       "ThroatP", {0, 1450, 0}, 1e-9},
      {"soccer leg: ankle 165 down the shank and 80 across, knee 70 inwards",
       [&] {
         VECTOR3 knee{0, 500, 200}, ankle{0, 100, 200};
         m.EstimateSoccerLegPoints({0, 950, 150}, {0, 950, -150}, knee, ankle, {150, 40, 200},
                                   {-60, 60, 200}, 70.0, 165.0, +1);
         // n = unit((K - A) x (T - H)) = -z; w = unit(0.5 (-z) + 0.5 (-z)) = -z.
         ExpectNear(ankle, {0, 100 - 165, 200 - 80}, 1e-9, "ankle");
         return knee;
       },
       "RKneeP", {0, 500, 130}, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VECTOR3 result = c.run();
    ExpectNear(result, c.expected, c.tolerance, c.what);
    ExpectNear(PointOf(m, c.point), c.expected, c.tolerance, c.point);
  }

  // Degenerate input raises before anything is stored.
  m.FindPointEntity("RElbowP")->SetPosition(7, 7, 7);
  VECTOR3 onLine{0, -300, 0};
  EXPECT_EQ(CodeOf([&] { m.EstimateElbowPoint({0, 0, 0}, onLine, {0, -600, 0}, 100.0, 1); }), 9002);
  EXPECT_EQ(CodeOf([&] { m.EstimateElbowPoint({0, 0, 0}, onLine, {1, -600, 0}, 100.0, 2); }), -2);
  ExpectNear(PointOf(m, "RElbowP"), {7, 7, 7}, 0, "kept");
  VECTOR3 knee{0, 500, 0}, ankle{0, 100, 0};
  EXPECT_EQ(CodeOf([&] {
              m.EstimateSoccerLegPoints({0, 950, 150}, {0, 950, -150}, knee, ankle, {1, 0, 0},
                                        {0, 0, 0}, 70.0, 165.0, 0);
            }),
            -2);
  EXPECT_EQ(CodeOf([&] {
              m.EstimateLegPoints({0, 950, 150}, {0, 950, -150}, knee, ankle, {1, 0, 0},
                                  {0, 0, 0}, 70.0, 0.1, 3);
            }),
            -2);
  VECTOR3 same{0, 950, 0};
  EXPECT_EQ(CodeOf([&] { m.EstimateHipPoints(same, same, 0.15); }), 9002);
}

// ---------------------------------------------------------------- personalisation

TEST(SoccerPersonalisation, MeasuresAtTheFrameWithTheLowerHeels) {
  // Frame 0 standing; frame 1 the same with both heels raised, the throat
  // marker high on the head and the heel 100 mm down each shank.
  std::vector<VECTOR3> first = StandingMarkers();
  std::vector<VECTOR3> last = first;
  for (int i : {13, 14}) last[size_t(i)].y += 30;
  struct Order {
    const char* what;
    std::vector<std::vector<VECTOR3>> frames;
    int reference;
  };
  std::vector<VECTOR3> low = first;
  for (int i : {13, 14}) low[size_t(i)].y -= 5;
  // Heel 100 mm below the ankle marker along the shank (knee straight above).
  low[9] = {0, 520, 150};
  low[11] = {0, 100, 150};
  low[13] = {0, 0, 150};
  low[20] = {0, 1700, 0};  // throat marker at the height of the back of the head
  const Order orders[] = {{"equal heels", {first, first}, 0},
                          {"heels lower at the end", {first, low}, 1},
                          {"heels higher at the end", {first, last}, 0}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.what);
    auto model = ReadBuiltIn();
    TRAJECTORY_SET t = MakeTrajectories(o.frames);
    model->PrepareTrajectories(21, 2, t.pointers.data(), 0, 0);
    EXPECT_EQ(model->GetReferenceFrame(), o.reference);
    const auto* neck = dynamic_cast<const TRIAD_POINT*>(model->FindDerivedEntity("NeckP"));
    const std::vector<VECTOR3>& ref = o.frames[size_t(o.reference)];
    // Head of 200 mm front to back, top 80 above: s2 = 80, s1 = 1780 - throat y.
    EXPECT_NEAR(neck->m_d1, 60.0, 1e-9);
    EXPECT_NEAR(neck->m_d2, std::min(80.0 - 0.9 * (1780.0 - ref[20].y), -145.0), 1e-9);
    const double torso = Norm(ref[6] - ref[20]);
    EXPECT_NEAR(model->GetTorsoLength(), torso, 1e-9);
    EXPECT_NEAR(dynamic_cast<const ISOSCELES_POINT*>(model->FindDerivedEntity("Spine1P"))->m_d,
                torso / 3.0, 1e-9);
    if (o.reference == 1) {
      EXPECT_NEAR(model->GetRightAnkleDrop(), 10.0, 1e-9);
    }
    EXPECT_TRUE(std::isfinite(model->GetAnkleSideOffset()));
    EXPECT_TRUE(std::isfinite(model->GetPelvicTilt()));
  }

  // The human measures alone (frame 0) do not cap the neck.
  std::vector<VECTOR3> highThroat = first;
  highThroat[20] = {0, 1700, 0};
  TextModel<HEELS_MULTIBODY> heels(GetSoccerModelDefinition());
  ASSERT_EQ(heels.Read(nullptr, 0), 0);
  TRAJECTORY_SET t = MakeTrajectories({highThroat});
  heels.PrepareTrajectories(21, 1, t.pointers.data(), 0, 0);
  EXPECT_NEAR(dynamic_cast<const TRIAD_POINT*>(heels.FindDerivedEntity("NeckP"))->m_d2, 8.0, 1e-9);
  SOCCER_MULTIBODY soccer("Soccer");
  ASSERT_EQ(soccer.Read(nullptr, 0), 0);
  soccer.PrepareTrajectories(21, 1, t.pointers.data(), 0, 0);
  EXPECT_NEAR(dynamic_cast<const TRIAD_POINT*>(soccer.FindDerivedEntity("NeckP"))->m_d2, -145.0,
              1e-9);
}

TEST(SoccerPersonalisation, AnkleConstantsOfTheHeelModel) {
  // Right ankle marker in the foot's vertical plane and level with the top of
  // the foot: offset 0 and ratio 0 on that side. Left ankle 20 mm out of the
  // plane and 50 mm above a top of foot 150 mm ahead: offset 20, ratio
  // |A - T| tan(theta) / shank, tan(theta) = 50 / |horizontal part of A - T|.
  std::vector<VECTOR3> markers = StandingMarkers();
  markers[11] = {0, 100, 150};   // right ankle
  markers[15] = {150, 100, 150};  // right top of foot
  markers[13] = {-60, 60, 150};   // right heel
  markers[9] = {0, 520, 150};     // right knee
  markers[12] = {0, 100, -170};   // left ankle
  markers[16] = {150, 50, -150};  // left top of foot
  markers[14] = {-60, 60, -150};  // left heel
  markers[10] = {0, 520, -170};   // left knee
  TRAJECTORY_SET t = MakeTrajectories({markers});
  TextModel<HEELS_MULTIBODY> heels(GetSoccerModelDefinition());
  ASSERT_EQ(heels.Read(nullptr, 0), 0);
  heels.PrepareTrajectories(21, 1, t.pointers.data(), 0, 0);
  EXPECT_NEAR(heels.GetAnkleOffset(), 10.0, 1e-9);
  EXPECT_NEAR(heels.GetRightAnkleRatio(), 0.0, 1e-12);
  const double along = std::sqrt(150.0 * 150 + 50 * 50 + 20 * 20);
  const double level = std::sqrt(150.0 * 150 + 20 * 20);
  EXPECT_NEAR(heels.GetLeftAnkleRatio(), along * (50.0 / level) / 420.0, 1e-9);

  // Missing head or foot trajectories, or none at all: -2, nothing kept.
  for (int drop : {18, 15, 20}) {
    TRAJECTORY_SET partial = MakeTrajectories({markers});
    partial.pointers[size_t(drop)] = nullptr;
    TextModel<HEELS_MULTIBODY> model(GetSoccerModelDefinition());
    ASSERT_EQ(model.Read(nullptr, 0), 0);
    EXPECT_EQ(CodeOf([&] { model.PrepareTrajectories(21, 1, partial.pointers.data(), 0, 0); }),
              -2)
        << drop;
    EXPECT_EQ(model.GetAnkleOffset(), 0.0);
  }
  EXPECT_EQ(CodeOf([&] { heels.PrepareTrajectories(0, 1, t.pointers.data(), 0, 0); }), -2);
  // A head whose three markers lie in one line.
  std::vector<VECTOR3> flatHead = markers;
  flatHead[18] = {0, 1700, 0};
  TRAJECTORY_SET flat = MakeTrajectories({flatHead});
  EXPECT_EQ(CodeOf([&] { heels.PrepareTrajectories(21, 1, flat.pointers.data(), 0, 0); }), 9002);
}

// ---------------------------------------------------------------- the per-frame fit

TEST(SoccerFit, EveryJointCentreMovesOffItsMarkerAndTheRestStay) {
  auto model = ReadBuiltIn();
  const std::vector<VECTOR3> markers = StandingMarkers();
  TRAJECTORY_SET t = MakeTrajectories({markers});
  model->PrepareTrajectories(21, 1, t.pointers.data(), 0, 0);
  std::vector<MODEL_PARAMETER> records(size_t(model->GetParameterCount()));
  records[size_t(model->FindParameter("RHipCentrePDist_PerpHipLinePAR"))].m_value = 80.0;
  model->SetBasicPointsFromMarkers(0, 21, markers.data(), records.data(), 0);
  // Markers taken as they are: wrists, heels, feet and head.
  for (int i : {4, 5, 13, 14, 15, 16, 17, 18, 19})
    ExpectNear(model->GetBasicPointAt(i)->m_position, markers[size_t(i)], 0, kBasicNames[i]);
  // Joint centres moved.
  for (int i : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 20}) {
    EXPECT_GT(Norm(model->GetBasicPointAt(i)->m_position - markers[size_t(i)]), 1.0)
        << kBasicNames[i];
  }
  // Hip joint centres: 50 + 0.15 x 300 inwards.
  ExpectNear(PointOf(*model, "RHipP"), {0, 950, 55}, 1e-9, "right hip joint");
  // Too few positions or no records: -2.
  EXPECT_EQ(CodeOf([&] {
              model->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 0);
            }),
            -2);
  EXPECT_EQ(CodeOf([&] { model->SetBasicPointsFromMarkers(0, 21, markers.data(), nullptr, 0); }),
            -2);
}

// The trunk centre of the per-frame fit, by hand. The standing markers give
// a pelvic tilt of atan(2): w = (L - C) x (R - C) = (-15000, -30000, 0), so
// acos(-2 / sqrt 5) - pi/2. The hip joint centres keep the markers' midpoint
// M = (0, 950, 0) and line u = -z. The centre marker's offset from the hip
// line, (-100, 50, 0), turned by atan(2) about -z is (0, sqrt 12500, 0); the
// direction from M to the marker has e_y = 50 / sqrt 12500 = 1 / sqrt 5; so
// CentreP = M + (0, h / sqrt 5, 0) with h the statistic record's value, not
// the model parameter's current one, from the marker of this frame.
TEST(SoccerFit, TrunkCentreFromTheMarkerTheHipJointsAndTheStatistic) {
  auto model = ReadBuiltIn();
  const std::vector<VECTOR3> markers = StandingMarkers();
  TRAJECTORY_SET t = MakeTrajectories({markers});
  model->PrepareTrajectories(21, 1, t.pointers.data(), 0, 0);
  EXPECT_NEAR(model->GetPelvicTilt(), std::atan(2.0), 1e-12);
  std::vector<MODEL_PARAMETER> records(size_t(model->GetParameterCount()));
  const int h = model->FindParameter("RHipCentrePDist_PerpHipLinePAR");
  records[size_t(h)].m_value = 80.0;
  model->GetParameterAt(h)->m_value = 123.0;
  // A frame before with the centre marker elsewhere leaves nothing behind.
  std::vector<VECTOR3> before = markers;
  before[6] = {40, 1100, 30};
  model->SetBasicPointsFromMarkers(0, 21, before.data(), records.data(), 0);
  model->SetBasicPointsFromMarkers(1, 21, markers.data(), records.data(), 0);
  ExpectNear(PointOf(*model, "CentreP"), {0, 950 + 80 / std::sqrt(5.0), 0}, 1e-9, "centre");

  // The estimator alone with that tilt, a marker whose offset is not turned
  // upright: offset (0, 100, 0) turns to (100 sin a, 100 cos a, 0) with
  // sin a = 2 / sqrt 5, cos a = 1 / sqrt 5; e_y = 1.
  VECTOR3 centre{0, 1050, 0};
  model->EstimateCentrePoint(centre, {0, 950, -55}, {0, 950, 55}, 80.0, 0.0);
  ExpectNear(centre, {80 * 2 / std::sqrt(5.0), 950 + 80 / std::sqrt(5.0), 0}, 1e-9, "upright");
}
