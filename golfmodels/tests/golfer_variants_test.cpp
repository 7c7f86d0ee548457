// Tests of the wrist and forearm golfers: built-in text, elbows and shoulders, forearm lengths,
// wrist offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/derived_points.h"
#include "core/dtrajectory3d.h"
#include "core/error_exception.h"
#include "core/tests/core_test_support.h"
#include "golfmodels/golfer_forearm_multibody.h"
#include "golfmodels/golfer_wrists_multibody.h"
#include "core/local_frame.h"
#include "core/tests/entity_fixture.h"
#include "golfmodels/tests/golfer_fixture.h"

using entity_test::ExpectNear;
using golfer_test::BuiltIn;
using golfer_test::Position;
using golfer_test::SetSubject;
using golfer_test::Triad;

namespace {

// The 20 golfer markers take indices 0 to 19, the right forearm marker 20 and the left one 21; the
// literal indices in the tests below rely on this order.
constexpr int kWristsPointCount = 22;

// Sorted because std::set_difference in Missing needs ordered ranges. Two texts therefore compare
// equal whatever the order of their lines, while repeated lines are all kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Lines of a that b lacks (as multisets).
std::vector<std::string> Missing(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b) {
  std::vector<std::string> out;
  // For a line that occurs m times in a and n times in b, set_difference writes m - n copies when
  // m is larger, so one extra repetition also shows up.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

// One frame of a golfer at address in model-point order: the golfer's 20
// markers, then the right and left forearm markers 100 mm below the elbow
// markers (forearm lines straight up).
std::vector<VECTOR3> AddressMarkers() {
  // Indices 2 and 3 hold the right and left elbow markers at (-200, 1100, 60) and (200, 1100, 60),
  // y pointing up. Right must be inserted before left to match the point order of the models.
  std::vector<VECTOR3> markers = golfer_test::AddressMarkers();
  markers.insert(markers.end(), {{-200, 1000, 60}, {200, 1000, 60}});
  return markers;
}

// Marker trajectories named after the 22 model points, one frame per entry.
class Capture {
 public:
  // Turns the data around: the input is one vector per frame, the models want one trajectory per
  // marker. Trajectory i collects entry i of every frame, so each frame needs at least 22 entries;
  // the index is not checked.
  explicit Capture(const std::vector<std::vector<VECTOR3>>& frames) {
    for (int i = 0; i < kWristsPointCount; ++i) {
      const char* name = i < kGolferPointCount ? kGolferPointMarkers[i].point
                                               : (i == 20 ? "RDummyWristP" : "LDummyWristP");
      auto t = std::make_unique<DTRAJECTORY3D>(LABEL(name, 0), 0);
      for (const std::vector<VECTOR3>& frame : frames) t->Append(frame[size_t(i)]);
      m_trajectories.push_back(std::move(t));
    }
  }
  // Gives a marker a name the model does not look for, which makes it absent while its trajectory
  // and the trajectory count stay.
  void Rename(const char* from, const char* to) {
    for (auto& t : m_trajectories)
      if (std::strcmp(t->GetName().GetText(), from) == 0) t->SetName(LABEL(to, 0));
  }
  // The list holds borrowed pointers and lives only for this call; the capture keeps owning the
  // trajectories. The frame count comes from the first trajectory, so one shortened by
  // DropLastFrame has fewer frames than the model is told.
  void Prepare(MULTIBODY_MODEL& model) const {
    std::vector<const TRAJECTORY3D*> list;
    for (const auto& t : m_trajectories) list.push_back(t.get());
    model.PrepareTrajectories(int(list.size()), m_trajectories.front()->GetFrameCount(),
                              list.data(), 0, 1);
  }
  void DropLastFrame(const char* name) {
    for (auto& t : m_trajectories) {
      if (std::strcmp(t->GetName().GetText(), name) != 0) continue;
      std::vector<VECTOR3> kept;
      // Stops one short of the end: three frames keep points 0 and 1, and a single frame leaves an
      // empty trajectory.
      for (int f = 0; f + 1 < t->GetFrameCount(); ++f) kept.push_back(t->GetPoint(f));
      // The shorter trajectory replaces the old one in the same slot, so the order of the list is
      // unchanged. The points were copied out first because this assignment destroys their source.
      t = std::make_unique<DTRAJECTORY3D>(LABEL(name, 0), 0);
      for (const VECTOR3& p : kept) t->Append(p);
    }
  }

 private:
  std::vector<std::unique_ptr<DTRAJECTORY3D>> m_trajectories;
};

}  // namespace

// ---------------------------------------------------------------- built-in text

TEST(GolferWristsDefinition, TheGolfersTextWithForearmMarkersAndAClubFrameOfThreePoints) {
  const std::vector<std::string> golfer = Lines(GetGolferModelDefinition());
  const std::vector<std::string> wrists = Lines(GetGolferWristsModelDefinition());
  // Comparing in both directions pins the whole difference between the two texts. The expected
  // lines must stand in sorted order too: leading spaces first, then digits, then letters.
  EXPECT_EQ(Missing(wrists, golfer),
            (std::vector<std::string>{"     3 1", "     ClubHV", "22",
                                      "ClubB           OrgClubP    ClubV         OutClubP",
                                      "LDummyWristP         0.0    400.0      0.0",
                                      "RDummyWristP         0.0   -400.0      0.0"}));
  // "4 0" against "3 1" is the club's count of points and vectors: OutClubP leaves the point list
  // to become the plane of the frame, and ClubHV moves from the frame to the vector list. The
  // checks on ClubB below read the same change from the parsed model.
  EXPECT_EQ(Missing(golfer, wrists),
            (std::vector<std::string>{"     4 0", "     OutClubP", "20",
                                      "ClubB           OrgClubP    ClubV         ClubHV"}));

  // Both classes must give the same model from the built-in text; they differ only in the
  // estimation and preparation tested further down.
  for (const bool forearm : {false, true}) {
    SCOPED_TRACE(forearm ? "forearm" : "wrists");
    const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model =
        forearm ? std::unique_ptr<GOLFER_WRISTS_MULTIBODY>(BuiltIn<GOLFER_FOREARM_MULTIBODY>(41))
                : BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
    EXPECT_EQ(model->GetTotalMass(), 80.0);
    EXPECT_EQ(model->GetCoordinateCount(), 81);
    EXPECT_EQ(model->GetBasicPointCount(), 22);
    EXPECT_EQ(model->GetDerivedPointCount(), 8);
    EXPECT_EQ(model->GetDerivedVectorCount(), 38);
    EXPECT_EQ(model->GetBodyCount(), 37);
    EXPECT_EQ(model->GetJointCount(), 37);
    EXPECT_EQ(model->GetParameterCount(), 33);
    // 300 mm is the length before any capture is prepared. Later tests use it as the sign that
    // preparation left the lengths alone.
    EXPECT_EQ(model->GetRightForearmLength(), 300.0);
    EXPECT_EQ(model->GetLeftForearmLength(), 300.0);

    for (int i = 0; i < kGolferPointCount; ++i)
      EXPECT_STREQ(model->GetBasicPointAt(i)->m_name.GetText(), kGolferPointMarkers[i].point);
    EXPECT_STREQ(model->GetBasicPointAt(20)->m_name.GetText(), "RDummyWristP");
    EXPECT_STREQ(model->GetBasicPointAt(21)->m_name.GetText(), "LDummyWristP");
    // Before calibration the points still stand where the text puts them, 400 mm to either side
    // along y.
    ExpectNear(model->GetBasicPointAt(20)->m_position, {0, -400, 0});
    ExpectNear(model->GetBasicPointAt(21)->m_position, {0, 400, 0});
    // Derived points follow the 22 basic points.
    EXPECT_EQ(model->FindPointIndex("CHipP"), 22);

    const BODY_SEGMENT& club = *model->GetBody("ClubB");
    EXPECT_EQ(club.GetFrame()->m_origin.m_entity, model->FindEntity("OrgClubP"));
    EXPECT_EQ(club.GetFrame()->m_axis.m_entity, model->FindEntity("ClubV"));
    EXPECT_EQ(club.GetFrame()->m_plane.m_entity, model->FindEntity("OutClubP"));
    ASSERT_EQ(club.GetPointCount(), 3);
    EXPECT_EQ(club.GetPoint(0).m_entity, model->FindEntity("RWristP"));
    EXPECT_EQ(club.GetPoint(1).m_entity, model->FindEntity("LWristP"));
    EXPECT_EQ(club.GetPoint(2).m_entity, model->FindEntity("EndClubP"));
    ASSERT_EQ(club.GetVectorCount(), 1);
    EXPECT_EQ(club.GetVector(0).m_entity, model->FindEntity("ClubHV"));
  }
}

// ---------------------------------------------------------------- calibration and basic points

TEST(GolferWristsBasicPoints, CalibrationPutsTheForearmMarkersAtTheOrigin) {
  const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> wrists = BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
  auto golfer = std::make_unique<GOLFER_MULTIBODY>();
  ASSERT_EQ(golfer->Read(nullptr, 11), 0);
  // Both models get the same subject before calibrating, so that the plain golfer can serve as the
  // reference for the first 20 points.
  SetSubject(*wrists);
  SetSubject(*golfer);
  wrists->CalibrateModel();
  golfer->CalibrateModel();
  ExpectNear(Position(*wrists, "RDummyWristP"), {0, 0, 0});
  ExpectNear(Position(*wrists, "LDummyWristP"), {0, 0, 0});
  for (int i = 0; i < kGolferPointCount; ++i)
    ExpectNear(wrists->GetBasicPointAt(i)->m_position, golfer->GetBasicPointAt(i)->m_position);
}

TEST(GolferWristsBasicPoints, WithoutEstimationThePointsAreTheMarkers) {
  const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model = BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
  const std::vector<VECTOR3> markers = AddressMarkers();
  // With the last argument 0 no parameter records are needed, hence the null pointer before it.
  model->SetBasicPointsFromMarkers(0, kWristsPointCount, markers.data(), nullptr, 0);
  for (int i = 0; i < kWristsPointCount; ++i)
    ExpectNear(model->GetBasicPointAt(i)->m_position, markers[size_t(i)]);

  // Estimation without the parameter records: refused before anything changes.
  const std::vector<VECTOR3> moved(kWristsPointCount, VECTOR3{1, 2, 3});
  // Every moved point differs from its marker, so if the refused call had already written point 0,
  // the check after it would fail.
  EXPECT_EQ(ErrorCode([&] {
              model->SetBasicPointsFromMarkers(0, kWristsPointCount, moved.data(), nullptr, 1);
            }),
            -2);
  ExpectNear(model->GetBasicPointAt(0)->m_position, markers[0]);
  // The forearm markers are basic points too: 20 positions are too few.
  EXPECT_EQ(ErrorCode([&] { model->SetBasicPointsFromMarkers(0, 20, markers.data(), nullptr, 1); }),
            -2);
}

// Right forearm marker 100 mm straight below the elbow marker: the forearm
// line is vertical through E = (-200, 1100, 60).
TEST(GolferWristsBasicPoints, ElbowsOnTheForearmLineShouldersAndThroatLowered) {
  const std::vector<VECTOR3> markers = AddressMarkers();
  // One record for each of the 33 parameters. The same array feeds the plain golfer and both
  // variants, with the index of the one value set looked up in the plain golfer.
  std::vector<MODEL_PARAMETER> records(33);
  auto golfer = std::make_unique<GOLFER_MULTIBODY>();
  ASSERT_EQ(golfer->Read(nullptr, 11), 0);
  records[size_t(golfer->FindParameter("RHipCentrePDist_PerpHipLinePAR"))].m_value = 60.0;
  golfer->SetBasicPointsFromMarkers(0, 20, markers.data(), records.data(), 1);
  // The wrists are derived points, so they are computed from the new basic points before their
  // positions are read. The expected elbows below are built from these two positions.
  golfer->FindEntity("RWristP")->Compute();
  golfer->FindEntity("LWristP")->Compute();
  const VECTOR3 rightWrist = Position(*golfer, "RWristP");
  const VECTOR3 leftWrist = Position(*golfer, "LWristP");
  // Trunk axis of the raw neck and back-hip markers: (0, 450, 90) / |.|.
  const VECTOR3 v = (1.0 / std::hypot(450.0, 90.0)) * VECTOR3{0, 450, 90};

  for (const bool forearm : {false, true}) {
    SCOPED_TRACE(forearm ? "forearm" : "wrists");
    const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model =
        forearm ? std::unique_ptr<GOLFER_WRISTS_MULTIBODY>(BuiltIn<GOLFER_FOREARM_MULTIBODY>(41))
                : BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
    model->SetBasicPointsFromMarkers(0, kWristsPointCount, markers.data(), records.data(), 1);

    VECTOR3 rightElbow, leftElbow;
    if (forearm) {
      // The foot of E on the vertical line through W, 30 mm up.
      rightElbow = {rightWrist.x, 1100 + 30, rightWrist.z};
      leftElbow = {leftWrist.x, 1100 + 30, leftWrist.z};
    } else {
      // 100 mm from the vertical line through E towards W, at W's height,
      // then the forearm length (300 mm) up.
      const auto place = [](const VECTOR3& wrist, double x) {
        // Only the horizontal distance counts because the forearm line is vertical. A wrist 30 mm
        // in x and 40 mm in z from the line gives d = 50, so the elbow lies 60 mm and 80 mm from
        // the line, 100 mm in all, and 300 mm above the wrist. The wrist must be off the line, or
        // d is zero.
        const double dx = wrist.x - x, dz = wrist.z - 60, d = std::hypot(dx, dz);
        return VECTOR3{x + 100 * dx / d, wrist.y + 300, 60 + 100 * dz / d};
      };
      rightElbow = place(rightWrist, -200);
      leftElbow = place(leftWrist, 200);
    }
    ExpectNear(Position(*model, "RElbowP"), rightElbow, 1e-9);
    ExpectNear(Position(*model, "LElbowP"), leftElbow, 1e-9);
    // 40 v is about (0, 39.2, 7.8): the shoulders slide down along the trunk axis and not straight
    // down. The throat below moves by 30 v, about (0, 29.4, 5.9).
    ExpectNear(Position(*model, "RShoulderP"), Position(*golfer, "RShoulderP") - 40.0 * v,
               1e-9);
    ExpectNear(Position(*model, "LShoulderP"), Position(*golfer, "LShoulderP") - 40.0 * v,
               1e-9);
    ExpectNear(Position(*model, "ThroatP"), Position(*golfer, "ThroatP") - 30.0 * v,
               1e-9);
    // The golfer's other estimates stand; the forearm markers are kept.
    for (const char* name : {"RHipP", "LKneeP", "RAnkleP", "CentreP", "OrgClubP"})
      ExpectNear(Position(*model, name), Position(*golfer, name), 1e-12);
    ExpectNear(Position(*model, "RDummyWristP"), markers[20]);
  }
}

// Two kinds of refusal are told apart: a side argument that is not accepted gives -2, geometry
// without a usable direction gives 9002.
TEST(GolferWristsBasicPoints, DegenerateArmsAreRefused) {
  for (const bool forearm : {false, true}) {
    SCOPED_TRACE(forearm ? "forearm" : "wrists");
    const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model =
        forearm ? std::unique_ptr<GOLFER_WRISTS_MULTIBODY>(BuiltIn<GOLFER_FOREARM_MULTIBODY>(41))
                : BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
    const VECTOR3 elbow{-200, 1100, 60}, marker{-200, 1000, 60}, wrist{-150, 900, 100};
    struct Case {
      const char* what;
      std::function<void()> action;
      int code;
    } const kCases[] = {
        {"side 0", [&] { model->EstimateElbowPoint({}, elbow, wrist, marker, 300, 0); }, -2},
        {"side 2", [&] { model->EstimateElbowPoint({}, elbow, wrist, marker, 300, 2); }, -2},
        {"forearm marker on the elbow marker",
         [&] { model->EstimateElbowPoint({}, elbow, wrist, elbow, 300, 1); }, 9002},
        {"neck marker on the back-hip marker",
         [&] { model->EstimateShoulderPoints(elbow, wrist, elbow, wrist, wrist); }, 9002},
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(ErrorCode(c.action), c.code);
    }
    // The right elbow still has its place from the definition after all four refusals, so none of
    // them wrote a result before failing.
    ExpectNear(Position(*model, "RElbowP"), {0, -222, 0});
  }
  // A wrist on the forearm line has no perpendicular to place the elbow on.
  const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> wrists = BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
  EXPECT_EQ(
      ErrorCode([&] {
        // The wrist shares x = -200 and z = 60 with the vertical forearm line, so its distance
        // from the line is zero. Only the wrists golfer is tried, since the forearm golfer's elbow
        // is placed on a line through the wrist itself.
        wrists->EstimateElbowPoint({}, {-200, 1100, 60}, {-200, 800, 60}, {-200, 1000, 60}, 300, 1);
      }),
      9002);
  ExpectNear(Position(*wrists, "RElbowP"), {0, -222, 0});
}

// ---------------------------------------------------------------- preparation

TEST(GolferWristsPreparation, ForearmLengthsFromTheFirstFrameAndNeckLowered) {
  struct Case {
    // right and left are the distances from marker 4 to the elbow markers. The longer one loses
    // 170 mm and the shorter 160 mm: 500 and 480 give 330 and 320. At equal distances the right
    // counts as the longer, so 500 and 500 give 330 and 340.
    double right, left, rightLength, leftLength;
  } const kCases[] = {{500, 480, 330, 320}, {500, 500, 330, 340}, {480, 500, 320, 330}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.right << " " << c.left);
    std::vector<VECTOR3> frame = AddressMarkers();
    const VECTOR3 club = frame[4];
    // The factors 0.6 and 0.8 make a vector of length 1, so the elbow marker lies exactly c.right
    // from marker 4.
    frame[2] = club + VECTOR3{-0.6 * c.right, 0.8 * c.right, 0};
    frame[3] = club + VECTOR3{0.6 * c.left, 0.8 * c.left, 0};
    std::vector<VECTOR3> later = frame;
    // In the second frame the right elbow marker is 700 mm away. The expected lengths ignore it,
    // which shows that only the first frame is measured.
    later[2] = club + VECTOR3{0, 700, 0};
    const Capture capture({frame, later});

    const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model = BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
    auto golfer = std::make_unique<GOLFER_MULTIBODY>();
    ASSERT_EQ(golfer->Read(nullptr, 11), 0);
    capture.Prepare(*model);
    capture.Prepare(*golfer);
    EXPECT_NEAR(model->GetRightForearmLength(), c.rightLength, 1e-12);
    EXPECT_NEAR(model->GetLeftForearmLength(), c.leftLength, 1e-12);
    EXPECT_EQ(Triad(*model, "NeckP").m_d1, Triad(*golfer, "NeckP").m_d1);
    // The golfer prepared from the same capture is the reference, so the 40 mm is what the wrists
    // golfer adds to the common adaptation.
    EXPECT_NEAR(Triad(*model, "NeckP").m_d2, Triad(*golfer, "NeckP").m_d2 - 40, 1e-12);
    EXPECT_EQ(Triad(*model, "NeckP").m_d3, 0.0);
  }

  // Without a forearm marker: the golfer's adaptation only.
  Capture capture({AddressMarkers()});
  // Losing one forearm marker is enough to skip both lengths and the lowering of the neck, even
  // though the right marker is still there.
  capture.Rename("LDummyWristP", "Other");
  const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> model = BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
  capture.Prepare(*model);
  EXPECT_EQ(model->GetRightForearmLength(), 300.0);
  EXPECT_EQ(model->GetLeftForearmLength(), 300.0);
  EXPECT_NEAR(Triad(*model, "NeckP").m_d2, -125.0, 1e-12);
}

// Club triad of frame f: origin t = (1000 f, 0, 0), first axis -y, in-plane
// axis +z, normal -x; the right wrist point (-180, -60, -20) then lies at
// t + (20, 180, -60). The right forearm line runs straight up through
// t + (20, ., -60 + k), so the point 50 mm from it towards the wrist has the
// in-plane offset k - 110. The left forearm line lies 50 mm from the left
// wrist point: its offsets stay.
std::vector<VECTOR3> ForearmFrame(int f, double k) {
  // Moving the club 1000 mm per frame makes positions in space useless: only offsets measured in
  // the club's own triad agree between frames.
  const VECTOR3 t{1000.0 * f, 0, 0};
  std::vector<VECTOR3> frame = AddressMarkers();
  frame[4] = t;
  frame[6] = t + VECTOR3{0, -100, 0};
  // Lies off the axis on purpose: taking away its part along -y leaves +z as the in-plane axis.
  frame[5] = t + VECTOR3{0, -50, 50};
  // Elbow and forearm markers differ only in y, which makes the line vertical at a distance k from
  // the wrist point. For k = 45 the point 50 mm from the line lies at z = -65, which is the
  // in-plane offset 45 - 110.
  frame[2] = t + VECTOR3{20, 300, -60 + k};
  frame[20] = t + VECTOR3{20, 100, -60 + k};
  // This line is at z = 20 and the left wrist point at z = -30, both at x = -20: exactly 50 mm
  // apart, so the mean equals the definition.
  frame[3] = t + VECTOR3{-20, 300, 20};
  frame[21] = t + VECTOR3{-20, 100, 20};
  return frame;
}

TEST(GolferForearmPreparation, WristOffsetsMoveAtMost30MillimetresTowardTheirMean) {
  const VECTOR3 kDefinition{-180, -60, -20};
  struct Case {
    const char* what;
    double k0, k1;
    std::function<void(std::vector<std::vector<VECTOR3>>&)> edit;
    const char* shortened;
    VECTOR3 expected;
  } const kCases[] = {
      {"mean 10 mm away: taken", 45, 35, nullptr, nullptr, {-180, -70, -20}},
      {"mean 50 mm away: 30 mm toward it", 90, 110, nullptr, nullptr, {-180, -30, -20}},
      {"forearm marker on the elbow marker", 45, 35, [](auto& f) { f[1][20] = f[1][2]; }, nullptr,
       kDefinition},
      {"club markers on one line", 45, 35,
       [](auto& f) {
         f[1][5] = f[1][4] + VECTOR3{0, -50, 0};
       },
       nullptr, kDefinition},
      {"wrist point on the forearm line", 45, 0, nullptr, nullptr, kDefinition},
      {"a forearm trajectory one frame short", 45, 35, nullptr, "RDummyWristP", kDefinition},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<VECTOR3>> frames = {ForearmFrame(0, c.k0), ForearmFrame(1, c.k1)};
    // A null entry in the table becomes an empty std::function, which tests false and must not be
    // called.
    if (c.edit) c.edit(frames);
    Capture capture(frames);
    if (c.shortened) capture.DropLastFrame(c.shortened);
    const std::unique_ptr<GOLFER_FOREARM_MULTIBODY> model = BuiltIn<GOLFER_FOREARM_MULTIBODY>(41);
    capture.Prepare(*model);
    const TRIAD_POINT& right = Triad(*model, "RWristP");
    ExpectNear({right.m_d1, right.m_d2, right.m_d3}, c.expected, 1e-9);
    const TRIAD_POINT& left = Triad(*model, "LWristP");
    ExpectNear({left.m_d1, left.m_d2, left.m_d3}, {-220, -30, 20}, 1e-9);
    // The wrists preparation ran first.
    EXPECT_NE(model->GetRightForearmLength(), 300.0);
  }
}

// ---------------------------------------------------------------- fitting pass

// The wrist and forearm golfers' fit of a frame, kept across the calibration,
// equals the fit repeated after it.
TEST(GolferWristsFrame, TheFitKeptAcrossTheCalibrationIsTheFitRepeated) {
  const std::vector<VECTOR3> address = AddressMarkers();
  std::vector<std::vector<VECTOR3>> frames;
  for (double degrees : {0.0, 10.0, 130.0, 250.0, 30.0})
    frames.push_back(golfer_test::Turned(address, degrees));
  std::vector<std::vector<unsigned char>> missing(frames.size(),
                                                  std::vector<unsigned char>(kWristsPointCount, 0));
  // Frame 2 is the one turned by 130 degrees; a frame with a missing marker must be fitted the
  // same way in both models.
  missing[2][20] = 1;  // the right forearm marker
  const Capture capture({address});
  for (bool forearm : {false, true}) {
    SCOPED_TRACE(forearm ? "forearm" : "wrists");
    // The return type is spelled out because the two returns have different pointer types, from
    // which none could be deduced.
    const auto make = [forearm]() -> std::unique_ptr<GOLFER_WRISTS_MULTIBODY> {
      if (forearm) return BuiltIn<GOLFER_FOREARM_MULTIBODY>(41);
      return BuiltIn<GOLFER_WRISTS_MULTIBODY>(41);
    };
    // Two models prepared from the same capture start out equal, so a difference in the comparison
    // can only come from keeping the fit against repeating it.
    const std::unique_ptr<GOLFER_WRISTS_MULTIBODY> kept = make(), repeated = make();
    capture.Prepare(*kept);
    capture.Prepare(*repeated);
    golfer_test::ExpectTheKeptFitRepeats(*kept, *repeated, frames, missing);
  }
}
