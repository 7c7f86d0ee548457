// Tests of GOLFER_MULTIBODY: the built-in definition, posture, adaptation, joint centres, bodies,
// feet.
#include "golfmodels/golfer_multibody.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/derived_points.h"
#include "core/dtrajectory3d.h"
#include "core/error_exception.h"
#include "core/local_frame.h"
#include "core/angles_poses.h"
#include "core/tests/core_test_support.h"
#include "core/tests/entity_fixture.h"
#include "golfmodels/tests/golfer_fixture.h"

using entity_test::ExpectNear;
using entity_test::Identity;
using entity_test::Tolerance;
using golfer_test::AddressMarkers;
using golfer_test::BuiltIn;
using golfer_test::Position;
using golfer_test::SetSubject;
using golfer_test::Triad;

namespace {

OFFSET_POINT& Offset(const MULTIBODY_MODEL& model, const char* name) {
  return dynamic_cast<OFFSET_POINT&>(*model.FindDerivedEntity(name));
}

VECTOR3 Minus(const VECTOR3& a, const VECTOR3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Length(const VECTOR3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
VECTOR3 CrossOf(const VECTOR3& a, const VECTOR3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Marker trajectories named after the basic points; every frame repeats the
// address markers except the shoulders, whose x is -+halfWidths[f].
class Markers {
 public:
  explicit Markers(const std::vector<double>& halfWidths,
                   const std::vector<VECTOR3>& frame0 = AddressMarkers()) {
    for (int i = 0; i < kGolferPointCount; ++i) {
      auto t = std::make_unique<DTRAJECTORY3D>(LABEL(kGolferPointMarkers[i].point, 0), 0);
      for (double half : halfWidths) {
        VECTOR3 p = frame0[size_t(i)];
        if (i == 0) p.x = -half;
        if (i == 1) p.x = half;
        t->Append(p);
      }
      m_trajectories.push_back(std::move(t));
    }
  }
  void Rename(const char* from, const char* to) {
    for (auto& t : m_trajectories)
      if (std::strcmp(t->GetName().GetText(), from) == 0) t->SetName(LABEL(to, 0));
  }
  std::vector<const TRAJECTORY3D*> List() const {
    std::vector<const TRAJECTORY3D*> list;
    for (const auto& t : m_trajectories) list.push_back(t.get());
    return list;
  }
  int Frames() const { return m_trajectories.front()->GetFrameCount(); }

 private:
  std::vector<std::unique_ptr<DTRAJECTORY3D>> m_trajectories;
};

void Prepare(GOLFER_MULTIBODY& golfer, const Markers& markers, unsigned char mirror) {
  const std::vector<const TRAJECTORY3D*> list = markers.List();
  golfer.PrepareTrajectories(int(list.size()), markers.Frames(), list.data(), mirror, 1);
}

// The subject of the reference posture, with the golfer's half-hip widths.
void SetGolferSubject(MULTIBODY_MODEL& model) {
  SetSubject(model);
  model.GetParameter("RSemiHipWidthPAR")->m_value = 150;
  model.GetParameter("LSemiHipWidthPAR")->m_value = 150;
}

// Everything a reader builds, as text: names, numbers, operands' kinds and order.
std::string Describe(const MULTIBODY_MODEL& m) {
  std::string out = std::to_string(m.GetTotalMass()) + "\n";
  for (int i = 0; i < m.GetCoordinateCount(); ++i)
    out += std::string(m.GetCoordinateAt(i)->m_name.GetText()) + " " +
           std::to_string(m.GetCoordinateAt(i)->m_cutoff) + "\n";
  for (int i = 0; i < m.GetBasicPointCount(); ++i) {
    const GEOMETRIC_ENTITY& p = *m.GetBasicPointAt(i);
    out += std::string(p.m_name.GetText()) + " " + std::to_string(p.m_position.x) + " " +
           std::to_string(p.m_position.y) + " " + std::to_string(p.m_position.z) + "\n";
  }
  for (int i = 0; i < m.GetDerivedEntityCount(); ++i)
    out += std::string(m.GetDerivedEntityAt(i)->m_name.GetText()) +
           (m.GetDerivedEntityAt(i)->IsPoint() ? " point\n" : " vector\n");
  for (int i = 0; i < m.GetBodyCount(); ++i) {
    const BODY_SEGMENT& b = *m.GetBodyAt(i);
    out += std::string(b.m_name.GetText()) + " " + b.GetFrame()->m_axis.m_entity->m_name.GetText() +
           " " + std::to_string(b.GetPointCount()) + " " + std::to_string(b.GetVectorCount()) +
           "\n";
  }
  for (int i = 0; i < m.GetJointCount(); ++i) {
    const JOINT& j = *m.GetJointAt(i);
    out += std::string(j.m_name.GetText()) + " " + std::to_string(j.GetType()) + " " +
           (j.m_parent ? j.m_parent->m_name.GetText() : "-") + " " + j.m_child->m_name.GetText() +
           "\n";
  }
  for (int i = 0; i < m.GetParameterCount(); ++i)
    out += std::string(m.GetParameterAt(i)->m_name.GetText()) + " " +
           std::to_string(m.GetParameterAt(i)->m_statistic) + "\n";
  for (int i = 0; i < m.GetEulerIndexCount(); ++i)
    for (int k : m.GetEulerIndices(i)) out += std::to_string(k) + " ";
  return out;
}

}  // namespace

// ---------------------------------------------------------------- built-in definition

TEST(GolferDefinition, ReadsWithTheGolfersCountsAndNames) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  EXPECT_EQ(golfer->GetTotalMass(), 80.0);
  EXPECT_EQ(golfer->GetCoordinateCount(), 81);
  EXPECT_EQ(golfer->GetBasicPointCount(), 20);
  EXPECT_EQ(golfer->GetDerivedEntityCount(), 46);
  EXPECT_EQ(golfer->GetDerivedPointCount(), 8);
  EXPECT_EQ(golfer->GetDerivedVectorCount(), 38);
  EXPECT_EQ(golfer->GetBodyCount(), 37);
  EXPECT_EQ(golfer->GetJointCount(), 37);
  EXPECT_EQ(golfer->GetParameterCount(), 33);
  EXPECT_EQ(golfer->GetEulerIndexCount(), 10);

  // The basic points are the body model's model points, in order.
  for (int i = 0; i < kGolferPointCount; ++i)
    EXPECT_STREQ(golfer->GetBasicPointAt(i)->m_name.GetText(), kGolferPointMarkers[i].point);
  const char* const kDerivedPoints[] = {"CHipP",   "NeckP",  "RWristP", "LWristP",
                                        "RTorsoP", "RPectP", "LTorsoP", "LPectP"};
  for (int i = 0; i < 8; ++i)
    EXPECT_STREQ(golfer->GetDerivedPoint(i)->m_name.GetText(), kDerivedPoints[i]);
  EXPECT_EQ(golfer->FindPointIndex("CHipP"), 20);
  EXPECT_EQ(golfer->FindPointIndex("LPectP"), 27);
  EXPECT_EQ(golfer->FindCoordinate("ClubTx"), 0);
  EXPECT_EQ(golfer->FindCoordinate("LFootTz"), 80);
  EXPECT_EQ(golfer->GetCoordinate("ClubTz")->m_cutoff, 8.0);
  EXPECT_EQ(golfer->GetCoordinate("ClubE3")->m_cutoff, 10.0);
  EXPECT_EQ(golfer->GetCoordinate("HipTx")->m_cutoff, 7.0);
  EXPECT_EQ(golfer->GetCoordinate("LForeArmR3J")->m_period, 0.005);
  EXPECT_EQ(golfer->GetParameter("MeanArmLengthPAR")->m_statistic, 1);
  EXPECT_EQ(golfer->GetParameter("NeckLengthPAR")->m_statistic, 1);
  EXPECT_EQ(golfer->GetParameter("TorsoHeightPAR")->m_statistic, 0);
  EXPECT_EQ(dynamic_cast<TRIAD_POINT&>(*golfer->GetDerivedPoint(1)).m_d2, -300.0);

  // Euler records in joint order: ClubJ, HipJ, CTorsoLowJ, HeadJ, RFootJ, LFootJ, ...
  EXPECT_EQ(golfer->GetEulerIndices(0), (std::array<int, 4>{3, 4, 5, 6}));
  EXPECT_EQ(golfer->GetEulerIndices(3)[0], golfer->FindCoordinate("HeadR0"));
  EXPECT_EQ(golfer->GetEulerIndices(4)[0], golfer->FindCoordinate("RFootR0J"));
  EXPECT_EQ(golfer->GetEulerIndices(9)[3], golfer->FindCoordinate("LForeArmR3J"));

  // Roots: the club, the hip and the feet; the forearms hang from the club.
  for (const char* root : {"ClubJ", "HipJ", "RFootJ", "LFootJ"}) {
    bool found = false;
    for (int j = 0; j < golfer->GetJointCount(); ++j) {
      const JOINT& joint = *golfer->GetJointAt(j);
      if (std::strcmp(joint.m_name.GetText(), root) != 0) continue;
      found = true;
      EXPECT_EQ(joint.GetType(), 2);
      EXPECT_EQ(joint.m_parent, nullptr);
    }
    EXPECT_TRUE(found) << root;
  }
  EXPECT_EQ(golfer->GetJointAt(31)->m_parent, golfer->GetBody("ClubB"));
  EXPECT_FALSE(golfer->IsFreeRootWithSphericalJoints());

  golfer->CountLeafBodies();
  const char* const kLeaves[] = {"RTorsoB",      "RPectB",      "LTorsoB",      "LPectB",
                                 "HeadB",        "RForeArmUpB", "RForeArmLowB", "LForeArmUpB",
                                 "LForeArmLowB", "RCalfIntB",   "RFootB",       "LCalfIntB",
                                 "LFootB",       "RCalfDummyB", "LCalfDummyB"};
  ASSERT_EQ(golfer->GetLeafBodyCount(), 15);
  for (int q = 0; q < 15; ++q) EXPECT_STREQ(golfer->GetLeafBodyAt(q)->m_name.GetText(), kLeaves[q]);
}

TEST(GolferDefinition, TheSameTextFromAFileGivesTheSameModel) {
  TestFolder folder;
  const std::filesystem::path file = folder.Path() / "golfer.gad";
  std::ofstream(file, std::ios::binary) << GetGolferModelDefinition();
  const std::unique_ptr<GOLFER_MULTIBODY> builtIn = BuiltIn<GOLFER_MULTIBODY>(11);
  const std::string expected = Describe(*builtIn);

  // The file itself, and the folder with a golfer marker-set identifier.
  for (const std::string& path : {file.string(), folder.Path().string()}) {
    SCOPED_TRACE(path);
    GOLFER_MULTIBODY fromFile;
    fromFile.SetFramePeriod(0.005);
    ASSERT_EQ(fromFile.Read(path.c_str(), 64), 0);
    EXPECT_EQ(Describe(fromFile), expected);
  }
  GOLFER_MULTIBODY empty;
  EXPECT_EQ(empty.Read("", 11), 0) << "an empty path is no path: the built-in text";
}

// ---------------------------------------------------------------- reference posture

TEST(GolferPosture, StandsTheSubjectWithTheClubHangingFromTheHands) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  SetGolferSubject(*golfer);
  golfer->CalibrateModel();
  const GOLFER_MULTIBODY& g = *golfer;

  ExpectNear(Position(g, "OrgClubP"), {0, 0, 0});
  ExpectNear(Position(g, "EndClubP"), {0, -400, 0});
  ExpectNear(Position(g, "OutClubP"), {0, -150, 40});
  // c d is about 1e-17 d: the centre lies on the origin's vertical.
  ExpectNear(Position(g, "CentreP"), {0, 0, 0});
  EXPECT_LT(std::fabs(Position(g, "CentreP").z), 1e-13);
  ExpectNear(Position(g, "ThroatP"), {0, 500, 0});
  ExpectNear(Minus(Position(g, "NeckP"), Position(g, "ThroatP")), {0, 120, 0}, 1e-9);

  // Hands on the grip (the triad of the club markers), arms straight above them.
  const VECTOR3 rightWrist = Position(g, "RWristP"), leftWrist = Position(g, "LWristP");
  ExpectNear(rightWrist, {20, 180, -60});
  ExpectNear(leftWrist, {-20, 220, -30});
  ExpectNear(Position(g, "RElbowP"), {20, 180 + 260, -60});
  ExpectNear(Position(g, "RShoulderP"), {20, 180 + 260 + 300, -60});
  ExpectNear(Position(g, "LShoulderP"), {-20, 220 + 260 + 300, -30});

  ExpectNear(Position(g, "RHipP"), {-100, -110, 0});
  ExpectNear(Position(g, "LKneeP"), {100, -530, 0});
  ExpectNear(Position(g, "RTopFootP"), {-100, -950, 160});
  ExpectNear(Position(g, "RTorsoP"), {-50, 0, 0});
  ExpectNear(Position(g, "LPectP"), {50, 620, 0});
  ExpectNear(Position(g, "CHipP"), {0, -110, 0});
  ExpectNear(Position(g, "ClubHV"), {1, 0, 0});
  ExpectNear(Position(g, "RHipV"), {0, 0, -1});

  // In this posture every body frame is calibrated to the identity.
  golfer->CalibrateBodies();
  for (int b = 0; b < golfer->GetBodyCount(); ++b) {
    SCOPED_TRACE(golfer->GetBodyAt(b)->m_name.GetText());
    ExpectNear(golfer->GetBodyAt(b)->GetFrame()->ComputeRotation(), Identity(), 1e-9);
  }

  // A definition without the parameters it needs: refused before any change.
  golfer->GetParameterAt(golfer->FindParameter("Club5PAR"))->m_name.Set("Renamed", 0);
  golfer->FindEntity("OrgClubP")->SetPosition(1, 2, 3);
  EXPECT_EQ(ErrorCode([&] { golfer->CalibrateModel(); }), -2);
  ExpectNear(Position(g, "OrgClubP"), {1, 2, 3});
}

// The posture and the joint centres keep the entities they found by name from
// one frame to the next: an entity renamed since (here to a name of the same
// length that differs in one byte) is no longer the one, and the name given
// back makes it the one again.
TEST(GolferPosture, EntitiesRenamedSinceTheLastFrameAreNoLongerFound) {
  struct Case {
    const char* name;
    int changedByte;
  } const kCases[] = {
      {"RHipP", 4},      {"ThroatP", 0},   {"TopHead1P", 7},  {"TopHead1P", 1},
      {"NeckP", 2},      {"ClubHV", 5},    {"RKneeDummyV", 9}, {"Head4PAR", 4},
      {"MeanForearmLengthPAR", 12},         {"RHipCentrePDist_PerpHipLinePAR", 29},
      {"RHipCentrePDist_PerpHipLinePAR", 9}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " byte " + std::to_string(c.changedByte));
    const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
    SetGolferSubject(*golfer);
    std::vector<MODEL_PARAMETER> records(33);
    const std::vector<VECTOR3> markers = AddressMarkers();
    golfer->CalibrateModel();
    golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);

    const int parameter = golfer->FindParameter(c.name);
    LABEL& label = parameter >= 0 ? golfer->GetParameterAt(parameter)->m_name
                                  : golfer->FindEntity(c.name)->m_name;
    std::string renamed = c.name;
    renamed[size_t(c.changedByte)] = '_';
    label.Set(renamed.c_str(), 0);
    golfer->FindEntity("OrgClubP")->SetPosition(1, 2, 3);
    EXPECT_EQ(ErrorCode([&] { golfer->CalibrateModel(); }), -2);
    ExpectNear(Position(*golfer, "OrgClubP"), {1, 2, 3});

    label.Set(c.name, 0);
    golfer->CalibrateModel();
    ExpectNear(Position(*golfer, "OrgClubP"), {0, 0, 0});
  }

  // The estimation of the joint centres: a renamed knee point is refused
  // before any point moves.
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  std::vector<MODEL_PARAMETER> records(33);
  const std::vector<VECTOR3> markers = AddressMarkers();
  golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);
  golfer->FindEntity("LKneeP")->m_name.Set("LKneeQ", 0);
  golfer->FindEntity("OrgClubP")->SetPosition(1, 2, 3);
  EXPECT_EQ(
      ErrorCode([&] { golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1); }),
      -2);
  ExpectNear(Position(*golfer, "OrgClubP"), {1, 2, 3});
}

// The only lateral asymmetry of the segment table is the centre-of-gravity
// offset that the four shoulder bodies share (it does not change sign with
// the side): in the symmetric reference posture everything else balances.
TEST(GolferPosture, CentreOfGravityIsOffTheSymmetryPlaneOnlyByTheSharedShoulderOffset) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  SetGolferSubject(*golfer);
  golfer->CalibrateModel();
  golfer->CalibrateBodies();
  const double clubLength = 1100.0;
  golfer->SetupBodies(&clubLength, 1);
  double total = 0.0;
  for (int b = 0; b < golfer->GetBodyCount(); ++b) {
    BODY_SEGMENT& body = *golfer->GetBodyAt(b);
    body.GetFrame()->ComputeRotation();
    body.UpdatePositions();
    total += body.m_mass;
  }
  const BODY_SEGMENT& shoulder = *golfer->GetBody("LShoulderIntB");
  const double shoulderShare = 4 * shoulder.m_mass * shoulder.m_cog.m_local.x / total;
  EXPECT_NEAR(golfer->ComputeCentreOfGravity().x, shoulderShare, 1e-9);

  // With the left shoulder bodies' offset mirrored the centre lies on x = 0.
  for (const char* left : {"LShoulderIntB", "LShoulderExtB"}) {
    BODY_SEGMENT& body = *golfer->GetBody(left);
    body.m_cog.m_local.x = -body.m_cog.m_local.x;
    body.UpdatePositions();
  }
  EXPECT_NEAR(golfer->ComputeCentreOfGravity().x, 0.0, 1e-9);
}

// ---------------------------------------------------------------- subject adaptation

TEST(GolferAdaptation, WristsNeckTorsoAndAnklesFollowTheMarkers) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  const GOLFER_MULTIBODY& g = *golfer;
  // Shoulder widths 370 and 390 mm: mean 380.
  Prepare(*golfer, Markers({185, 195}), 0);
  EXPECT_EQ(Triad(g, "RWristP").m_d1, -180.0);
  EXPECT_EQ(Triad(g, "LWristP").m_d2, -30.0);
  // Head markers: a = +z, e = +y; d1 = 0.3 x 200, d2 = 100 - 0.9 (1700 - 1450).
  EXPECT_NEAR(Triad(g, "NeckP").m_d1, 60.0, 1e-12);
  EXPECT_NEAR(Triad(g, "NeckP").m_d2, -125.0, 1e-12);
  EXPECT_EQ(Triad(g, "NeckP").m_d3, 0.0);
  EXPECT_NEAR(Offset(g, "RTorsoP").m_d, -50.0, 1e-12);
  EXPECT_NEAR(Offset(g, "RPectP").m_d, -50.0, 1e-12);
  EXPECT_NEAR(Offset(g, "LTorsoP").m_d, 50.0, 1e-12);
  EXPECT_NEAR(Offset(g, "LPectP").m_d, 50.0, 1e-12);
  // Toe 40 mm below the ankle, 180 mm ahead; knee 420 mm above, 30 mm ahead:
  // |v| tan(slope) / |K - A| = |v| (40 / 180) / |K - A|.
  const double expected = std::hypot(40.0, 180.0) * (40.0 / 180.0) / std::hypot(30.0, 420.0);
  EXPECT_NEAR(golfer->GetRightAnkleRatio(), expected, 1e-15);
  EXPECT_NEAR(golfer->GetLeftAnkleRatio(), expected, 1e-15);

  // Mirror: the two hands exchange (d1, d2) and keep d3; twice gives them back.
  Prepare(*golfer, Markers({228}), 1);
  EXPECT_EQ(Triad(g, "RWristP").m_d1, -220.0);
  EXPECT_EQ(Triad(g, "RWristP").m_d2, -30.0);
  EXPECT_EQ(Triad(g, "RWristP").m_d3, -20.0);
  EXPECT_EQ(Triad(g, "LWristP").m_d1, -180.0);
  EXPECT_EQ(Triad(g, "LWristP").m_d2, -60.0);
  EXPECT_EQ(Triad(g, "LWristP").m_d3, 20.0);
  EXPECT_NEAR(Offset(g, "LTorsoP").m_d, 60.0, 1e-12);
  Prepare(*golfer, Markers({228}), 1);
  EXPECT_EQ(Triad(g, "RWristP").m_d1, -180.0);
  EXPECT_EQ(Triad(g, "LWristP").m_d2, -30.0);
}

TEST(GolferAdaptation, AnkleRatioIsZeroWhereTheMarkersGiveNone) {
  struct Case {
    const char* what;
    VECTOR3 toe;
    VECTOR3 knee;
  } const kCases[] = {
      {"toe level with the ankle", {-120, 80, 180}, {-120, 500, 30}},
      {"toe straight below the ankle", {-120, 0, 0}, {-120, 500, 30}},
      {"toe on the ankle", {-120, 80, 0}, {-120, 500, 30}},
      {"knee on the ankle", {-120, 40, 180}, {-120, 80, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<VECTOR3> frame0 = AddressMarkers();
    frame0[15] = c.toe;
    frame0[13] = c.knee;
    const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
    Prepare(*golfer, Markers({190}, frame0), 0);
    EXPECT_EQ(golfer->GetRightAnkleRatio(), 0.0);
    EXPECT_GT(golfer->GetLeftAnkleRatio(), 0.0);
  }
}

TEST(GolferAdaptation, MissingMarkersAreRefused) {
  // ThroatP missing, or no frames: nothing changes.
  for (const char* missing : {"ThroatP", "RTopFootP", "TopHead1P"}) {
    SCOPED_TRACE(missing);
    const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
    Markers markers({190});
    markers.Rename(missing, "Other");
    EXPECT_EQ(ErrorCode([&] { Prepare(*golfer, markers, 1); }), -2);
    EXPECT_EQ(Triad(*golfer, "RWristP").m_d1, -180.0);
    EXPECT_EQ(Triad(*golfer, "NeckP").m_d2, -300.0);
    EXPECT_EQ(golfer->GetRightAnkleRatio(), 0.0);
  }
  {
    const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
    const Markers markers({190});
    const std::vector<const TRAJECTORY3D*> list = markers.List();
    EXPECT_EQ(ErrorCode([&] { golfer->PrepareTrajectories(20, 0, list.data(), 1, 1); }), -2);
    EXPECT_EQ(Triad(*golfer, "RWristP").m_d1, -180.0);
  }
  // A missing shoulder is found after the wrist, ankle and neck steps.
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  Markers markers({190});
  markers.Rename("LShoulderP", "Other");
  EXPECT_EQ(ErrorCode([&] { Prepare(*golfer, markers, 1); }), -2);
  EXPECT_EQ(Triad(*golfer, "RWristP").m_d1, -220.0);
  EXPECT_NEAR(Triad(*golfer, "NeckP").m_d2, -125.0, 1e-12);
  EXPECT_GT(golfer->GetRightAnkleRatio(), 0.0);
  EXPECT_EQ(Offset(*golfer, "RTorsoP").m_d, -50.0);

  // Head markers on one line.
  std::vector<VECTOR3> frame0 = AddressMarkers();
  frame0[8] = {0, 1600, 0};
  const std::unique_ptr<GOLFER_MULTIBODY> collinear = BuiltIn<GOLFER_MULTIBODY>(11);
  EXPECT_EQ(ErrorCode([&] { Prepare(*collinear, Markers({190}, frame0), 0); }), 9002);
}

// ---------------------------------------------------------------- basic points

TEST(GolferBasicPoints, WithoutEstimationThePointsAreTheMarkers) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  const VECTOR3 wristBefore = Position(*golfer, "RWristP");
  const std::vector<VECTOR3> markers = AddressMarkers();
  golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), nullptr, 0);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(golfer->GetBasicPointAt(i)->m_position.x, markers[size_t(i)].x);
    EXPECT_EQ(golfer->GetBasicPointAt(i)->m_position.y, markers[size_t(i)].y);
    EXPECT_EQ(golfer->GetBasicPointAt(i)->m_position.z, markers[size_t(i)].z);
  }
  ExpectNear(Position(*golfer, "RWristP"), wristBefore);

  // Fewer positions than basic points: refused before anything changes.
  const std::vector<VECTOR3> shorter(19, VECTOR3{1, 1, 1});
  EXPECT_EQ(
      ErrorCode([&] { golfer->SetBasicPointsFromMarkers(0, 19, shorter.data(), nullptr, 0); }), -2);
  EXPECT_EQ(golfer->GetBasicPointAt(0)->m_position.x, -190.0);
}

TEST(GolferBasicPoints, EstimatedJointCentres) {
  for (unsigned char customClub : {0, 1}) {
    SCOPED_TRACE(int(customClub));
    const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
    golfer->SetCustomClub(customClub);
    std::vector<MODEL_PARAMETER> records(33);
    records[size_t(golfer->FindParameter("RHipCentrePDist_PerpHipLinePAR"))].m_value = 60.0;
    const std::vector<VECTOR3> markers = AddressMarkers();
    golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);
    const GOLFER_MULTIBODY& g = *golfer;

    // Hip joints a quarter of the way inward.
    ExpectNear(Position(g, "RHipP"), {-75, 950, 0});
    ExpectNear(Position(g, "LHipP"), {75, 950, 0});
    // With both ankle ratios 0 the ankle moves exactly as the knee, 70 mm.
    const VECTOR3 kneeShift = Minus(Position(g, "RKneeP"), markers[13]);
    ExpectNear(Minus(Position(g, "RAnkleP"), markers[14]), kneeShift);
    EXPECT_NEAR(Length(kneeShift), 70.0, 1e-12);
    EXPECT_GT(kneeShift.x, 0.0) << "the right knee joint lies medial of its marker";
    EXPECT_LT(Position(g, "LKneeP").x, markers[17].x);
    // The throat on the line from the back-hip marker to the neck point.
    golfer->FindEntity("NeckP")->Compute();
    const VECTOR3 axis = Minus(Position(g, "NeckP"), markers[11]);
    const VECTOR3 throat = Minus(Position(g, "ThroatP"), markers[11]);
    EXPECT_LT(Length(CrossOf(axis, throat)) / Length(axis), 1e-9);
    // The pelvis centre between the hip joints, raised by the vertical part of 60 mm.
    const VECTOR3 centre = Position(g, "CentreP");
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_GT(centre.y, 950.0);
    EXPECT_LT(centre.y, 1010.0);
    EXPECT_EQ(centre.z, 0.0);
    // Shoulders 60 mm and elbows at most 50 mm from their markers.
    EXPECT_NEAR(Length(Minus(Position(g, "LShoulderP"), markers[1])), 60.0, 1e-9);
    EXPECT_LE(Length(Minus(Position(g, "RElbowP"), markers[2])), 50.0 + 1e-9);
    EXPECT_GT(Length(Minus(Position(g, "RElbowP"), markers[2])), 1.0);
    // Club: the back marker always stays; the others move on the custom club only.
    ExpectNear(Position(g, "OutClubP"), markers[5]);
    EXPECT_EQ(Length(Minus(Position(g, "OrgClubP"), markers[4])) > 1.0, customClub == 1);
    EXPECT_EQ(Length(Minus(Position(g, "EndClubP"), markers[6])) > 1.0, customClub == 1);
    // Points the estimation does not touch.
    ExpectNear(Position(g, "TopHead1P"), markers[8]);
    ExpectNear(Position(g, "LTopFootP"), markers[19]);
  }
}

TEST(GolferBasicPoints, CustomClubOriginMidwayBetweenTheShiftedMarkers) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  golfer->SetCustomClub(1);
  VECTOR3 end{0, 0, -600}, origin{0, 0, 0}, out{0, 0, -400};
  golfer->EstimateClubPoints(end, origin, out, 0, 0, 0);
  // Top marker 20 mm down, back marker 110 mm back along the top-marker line.
  ExpectNear(Position(*golfer, "OrgClubP"), {0, 0, -155});
  ExpectNear(Position(*golfer, "EndClubP"), {0, 0, -620});
  ExpectNear(out, {0, 0, -290});
}

// ---------------------------------------------------------------- worked numbers

// The numbers worked out by hand for the joint centres, the masses of an
// 80 kg subject, the foot support and the angle normalisation.
TEST(GolferWorkedNumbers, Table) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  GOLFER_MULTIBODY& g = *golfer;

  // All weight in one body at a point of the horizontal plane of the feet,
  // support points at x = -150 and x = 150 (z = 80): the foot percentages.
  auto support = [&g](double x, double z) {
    for (int b = 0; b < g.GetBodyCount(); ++b) g.GetBodyAt(b)->m_mass = 0.0;
    g.FindEntity("RTopFootP")->SetPosition(-150, 0, 200);
    g.FindEntity("RAnkleP")->SetPosition(-150, 0, 0);
    g.FindEntity("LTopFootP")->SetPosition(150, 0, 200);
    g.FindEntity("LAnkleP")->SetPosition(150, 0, 0);
    BODY_SEGMENT& hip = *g.GetBody("HipB");
    hip.m_mass = 80.0;
    hip.m_cogEntity.SetPosition(x, 900, z);
    double out[4] = {-1, -1, -1, -1};
    g.ComputeFootForces(out);
    return std::vector<double>(out, out + 4);
  };
  auto point = [&g](const char* name) {
    const VECTOR3 p = Position(g, name);
    return std::vector<double>{p.x, p.y, p.z};
  };
  auto masses = [&g](std::initializer_list<const char*> bodies) {
    const double clubLength = 1100.0;
    SetGolferSubject(g);
    g.SetupBodies(&clubLength, 1);
    std::vector<double> out;
    for (const char* b : bodies) out.push_back(g.GetBody(b)->m_mass);
    return out;
  };
  auto angles = [](std::initializer_list<double> degrees) {
    std::vector<double> out;
    for (double d : degrees) out.push_back(NormalizeAngle180(&d));
    return out;
  };

  struct Case {
    const char* what;
    std::function<std::vector<double>()> compute;
    std::vector<double> expected;
    double tolerance;  // relative above 1, absolute below
  } const kCases[] = {
      {"throat projected on the trunk line",
       [&] {
         g.EstimateThroat({5, 30, 1400}, {10, 60, 1500}, {0, 0, 1100});
         return point("ThroatP");
       },
       {7.4435, 44.661, 1397.74},
       2e-6},
      {"pelvis centre raised by the vertical part of d",
       [&] {
         VECTOR3 centre{0, 50, -50};
         g.EstimatePelvisCentre(centre, {100, 0, 0}, {-100, 0, 0}, 60.0, 0.0);
         return point("CentreP");
       },
       {0, 42.43, 0},
       2e-4},
      {"right shoulder joint",
       [&] {
         VECTOR3 shoulder{-180, 20, 1400};
         g.EstimateShoulderJoint(shoulder, {5, 40, 1420}, {0, 10, 1000}, 60.0, 1);
         return point("RShoulderP");
       },
       {-174.014, -39.554, 1404.18},
       2e-6},
      {"left shoulder joint",
       [&] {
         VECTOR3 shoulder{-180, 20, 1400};
         g.EstimateShoulderJoint(shoulder, {5, 40, 1420}, {0, 10, 1000}, 60.0, -1);
         return point("LShoulderP");
       },
       {-185.986, 79.554, 1395.82},
       2e-6},
      {"straight arm: elbow on the line, nudged",
       [&] {
         g.EstimateElbowJoint({0, 0, 0}, {30, -250, 0}, {0, -500, 0}, 50.0, 1);
         return point("RElbowP");
       },
       {-0.2, -250, 0},
       1e-12},
      {"hip joints a quarter inward",
       [&] {
         VECTOR3 left{100, 0, 0}, right{-100, 0, 0};
         g.EstimateHipJoints(left, right, 0.25);
         return std::vector<double>{right.x, left.x, Position(g, "RHipP").x,
                                    Position(g, "LHipP").x};
       },
       {-50, 50, -50, 50},
       1e-12},
      {"masses of an 80 kg subject",
       [&] {
         return masses({"HipB",          "CTorsoUpB",     "CTorsoLowB",  "RVerticalB", "LVerticalB",
                        "RShoulderIntB", "LShoulderExtB", "HeadB",       "RArmUpB",    "LArmLowB",
                        "RForeArmLowB",  "LForeArmUpB",   "RThighExtB",  "LThighExtB", "RFootB",
                        "LFootB",        "RCalfDummyB",   "LCalfDummyB", "ClubB",      "RTorsoB",
                        "LCalfIntB"});
       },
       {22.48, 0.88, 3.84, 3.84,  3.84,  1.44,  1.44,  5.6, 1.12, 1.12, 0.88,
        0.88,  8,    8,    1.152, 1.152, 3.728, 3.728, 0.3, 0,    0},
       1e-12},
      {"support at the right support point",
       [&] { return support(-150, 80); },
       {100, 0, 0, 0},
       1e-12},
      {"support a quarter of the way to the left",
       [&] { return support(-75, 80); },
       {75, 25, 0, 0},
       1e-12},
      {"support beyond the left support point",
       [&] { return support(400, 80); },
       {0, 100, 0, 0},
       1e-12},
      {"support behind the right support point",
       [&] { return support(-300, 80); },
       {100, 0, 0, 0},
       1e-12},
      {"angles into -180..180",
       [&] {
         return angles({190, -190, 540, -180, 725});
       },
       {-170, 170, 180, -180, 5},
       0.0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> actual = c.compute();
    ASSERT_EQ(actual.size(), c.expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
      EXPECT_NEAR(actual[i], c.expected[i], Tolerance(c.expected[i], c.tolerance)) << "value " << i;
  }
}

// ---------------------------------------------------------------- foot support

TEST(GolferFootSupport, NoMassNoSupportAndCoincidentFeetRefused) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  double out[4] = {-1, -1, -1, -1};
  golfer->ComputeFootForces(out);
  for (double v : out) EXPECT_EQ(v, 0.0);

  for (const char* name : {"RTopFootP", "LTopFootP", "RAnkleP", "LAnkleP"})
    golfer->FindEntity(name)->SetPosition(0, 0, 0);
  EXPECT_EQ(ErrorCode([&] { golfer->ComputeFootForces(out); }), 9002);
}

// ---------------------------------------------------------------- segment parameters

TEST(GolferSegments, MassesCentresAndInertias) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  SetGolferSubject(*golfer);
  const double clubLength = 1100.0;
  golfer->SetupBodies(&clubLength, 1);

  double subject = 0.0;
  int massless = 0;
  for (int b = 0; b < golfer->GetBodyCount(); ++b) {
    const BODY_SEGMENT& body = *golfer->GetBodyAt(b);
    if (&body != golfer->GetBody("ClubB")) subject += body.m_mass;
    if (body.m_mass == 0.0) ++massless;
  }
  EXPECT_NEAR(subject / 80.0, 1.0, 1e-14) << "the subject's fractions add up to 1";
  // 24 bodies with a fraction of the subject, the club, 12 without mass.
  EXPECT_EQ(massless, 12);

  const BODY_SEGMENT& club = *golfer->GetBody("ClubB");
  ExpectNear(club.m_cog.m_local, {0, 935, 0});
  EXPECT_NEAR(club.m_inertia(0, 0), 0.425 * 1100 * 1100, Tolerance(514250.0));
  EXPECT_EQ(club.m_inertia(1, 1), 0.0);
  EXPECT_NEAR(club.m_inertia(2, 2), 514250.0, Tolerance(514250.0));

  // Foot length 160: cF = 0.25, hF = 80 sqrt(0.9375), centre 80 - 20 mm ahead.
  const double hF = 80.0 * std::sqrt(0.9375);
  ExpectNear(golfer->GetBody("RFootB")->m_cog.m_local, {0, 0.5 * hF, 60});
  ExpectNear(golfer->GetBody("LFootB")->m_cog.m_local, {0, -0.5 * hF, 60});
  EXPECT_NEAR(golfer->GetBody("LFootB")->m_inertia(1, 2), -hF * 160 * 80 * 0.0028,
              Tolerance(hF * 160 * 80 * 0.0028));

  // Pelvis: D = sqrt(150^2 - 100^2) from the semi-widths and the hip width.
  const double d = std::sqrt(150.0 * 150.0 - 100.0 * 100.0);
  ExpectNear(golfer->GetBody("HipB")->m_cog.m_local, {0, d / std::sqrt(8.0), -d / std::sqrt(8.0)},
             1e-12);
  // The forearms' centres mirror each other across the arms.
  EXPECT_EQ(golfer->GetBody("RForeArmUpB")->m_cog.m_local.x,
            -golfer->GetBody("LForeArmUpB")->m_cog.m_local.x);

  // A second call writes the same values.
  const MAT33 hipInertia = golfer->GetBody("HipB")->m_inertia;
  const VECTOR3 headCog = golfer->GetBody("HeadB")->m_cog.m_local;
  golfer->SetupBodies(&clubLength, 1);
  ExpectNear(golfer->GetBody("HipB")->m_inertia, hipInertia, 0.0);
  ExpectNear(golfer->GetBody("HeadB")->m_cog.m_local, headCog, 0.0);

  // Semi-widths shorter than half the hip width give a pelvis centre on the
  // hip line, not NaN.
  golfer->GetParameter("LSemiHipWidthPAR")->m_value = 90.0;
  golfer->GetParameter("RSemiHipWidthPAR")->m_value = 90.0;
  golfer->SetupBodies(&clubLength, 1);
  ExpectNear(golfer->GetBody("HipB")->m_cog.m_local, {0, 0, 0});

  EXPECT_EQ(ErrorCode([&] { golfer->SetupBodies(nullptr, 1); }), -2);
}

// ---------------------------------------------------------------- one frame

// The passes of a reconstruction over one frame of address markers, then the
// pose driven back from the extracted coordinates: the bodies carry the
// estimated points back to where the estimation put them.
TEST(GolferFrame, CoordinatesOfOneFrameRebuildItsPoints) {
  const std::unique_ptr<GOLFER_MULTIBODY> golfer = BuiltIn<GOLFER_MULTIBODY>(11);
  GOLFER_MULTIBODY& g = *golfer;
  const std::vector<VECTOR3> markers = AddressMarkers();
  std::vector<double> flat;
  for (const VECTOR3& p : markers) flat.insert(flat.end(), {p.x, p.y, p.z});
  const std::vector<unsigned char> missing(20, 0);
  std::vector<MODEL_PARAMETER> records(size_t(g.GetParameterCount()));
  g.InitBasicPoints(20, flat.data(), records.data(), missing.data());
  Prepare(g, Markers({190}), 0);
  g.ResetVectorContinuity();

  g.ClearMissingFlags();
  g.SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);
  g.SetBasicPointsMissing(missing.data());
  g.ComputeDerivedEntities();
  g.ComputeParameters();
  g.CalibrateModel();
  g.CalibrateBodies();
  g.ClearMissingFlags();
  g.SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);
  g.SetBasicPointsMissing(missing.data());
  g.ComputeDerivedEntities();
  g.ExtractJointCoordinates();

  // Not ThroatP, nor the shoulders placed from it: the throat is projected on
  // the line to the back-hip marker, while the upper trunk's axis runs to the
  // estimated pelvis centre.
  const char* const kCarried[] = {"RKneeP",   "LAnkleP", "CentreP", "TopHead1P",
                                  "EndClubP", "RWristP", "LPectP"};
  std::vector<VECTOR3> estimated;
  for (const char* name : kCarried) estimated.push_back(Position(g, name));
  for (int c = 0; c < g.GetCoordinateCount(); ++c)
    EXPECT_TRUE(std::isfinite(g.GetCoordinateAt(c)->m_value)) << g.GetCoordinateAt(c)->m_name;
  for (const char* name : kCarried) g.FindEntity(name)->SetPosition(0, 0, 0);
  g.UpdateJointPositions();
  for (size_t i = 0; i < std::size(kCarried); ++i) {
    SCOPED_TRACE(kCarried[i]);
    ExpectNear(Position(g, kCarried[i]), estimated[i], 1e-9);
  }
}

// A frame's fit kept across the calibration equals the fit repeated after it,
// for the standard and the custom club, through turns that reverse derived
// directions and a frame with markers missing.
TEST(GolferFrame, TheFitKeptAcrossTheCalibrationIsTheFitRepeated) {
  const std::vector<VECTOR3> address = AddressMarkers();
  std::vector<std::vector<VECTOR3>> frames;
  for (double degrees : {0.0, 10.0, 130.0, 250.0, 255.0, 30.0})
    frames.push_back(golfer_test::Turned(address, degrees));
  std::vector<std::vector<unsigned char>> missing(frames.size(), std::vector<unsigned char>(20, 0));
  missing[3][3] = missing[3][5] = 1;  // left elbow, club_med
  for (unsigned char customClub : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "custom club " << int(customClub));
    const std::unique_ptr<GOLFER_MULTIBODY> kept = BuiltIn<GOLFER_MULTIBODY>(11);
    const std::unique_ptr<GOLFER_MULTIBODY> repeated = BuiltIn<GOLFER_MULTIBODY>(11);
    for (GOLFER_MULTIBODY* golfer : {kept.get(), repeated.get()}) {
      golfer->SetCustomClub(customClub);
      Prepare(*golfer, Markers({190}), 0);
    }
    golfer_test::ExpectTheKeptFitRepeats(*kept, *repeated, frames, missing);
  }
}

// A derived point that keeps its previous position, or chooses by it, in some
// frames makes a fit depend on the posture computed before it: a definition
// with one is fitted again after each calibration.
TEST(GolferFrame, DefinitionsWithPositionKeepingPointsAreFittedAgain) {
  const std::string kLast = "LKneeDummyV     2  7\n     LHorizontalV LAnkleLatV 0.7\n";
  const struct {
    const char* point;  // "" for the built-in text
    bool repeatable;
  } kCases[] = {{"", true},
                {"KeptP  1  6\n     RHipP LHipP VerticalV 10.\n", false},
                {"KeptP  1  8\n     RHipP 300. RKneeP RCalfV 100.\n", false},
                {"KeptP  1  7\n     RHipP LHipP 10.\n", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.point);
    std::string text = GetGolferModelDefinition();
    if (*c.point) {
      const size_t counts = text.find("\n8 38\n");
      const size_t last = text.find(kLast);
      ASSERT_NE(counts, std::string::npos);
      ASSERT_NE(last, std::string::npos);
      text.insert(last + kLast.size(), c.point);
      text.replace(counts, 6, "\n9 38\n");
    }
    TestFolder folder;
    const std::filesystem::path file = folder.Path() / "golfer.gad";
    std::ofstream(file, std::ios::binary) << text;
    GOLFER_MULTIBODY golfer;
    ASSERT_EQ(golfer.Read(file.string().c_str(), 11), 0);
    EXPECT_EQ(golfer.IsFitRepeatable(), c.repeatable);
  }
}
