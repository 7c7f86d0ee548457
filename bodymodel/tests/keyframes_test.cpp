// Tests of foot contacts: flag smoothing, strikes and toe-offs, stance and swing events from sliding feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bodymodel/foot_contact.h"
#include "bodymodel/tests/human_model_fixture.h"
#include "core/gap_trajectory3d.h"

namespace {

// n flags, cleared on [first, first + count), set elsewhere.
std::vector<bool> ContactWithBreak(int n, int first, int count) {
  std::vector<bool> flags(size_t(n), true);
  for (int i = first; i < first + count && i < n; ++i) flags[size_t(i)] = false;
  return flags;
}

// Indices of the cleared flags.
std::vector<int> Cleared(const std::vector<bool>& flags) {
  std::vector<int> out;
  for (size_t i = 0; i < flags.size(); ++i)
    if (!flags[i]) out.push_back(int(i));
  return out;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

}  // namespace

TEST(FootContactFlags, SmoothingWidensThenFillsShortBreaks) {
  struct CASE {
    int breakFirst;
    int breakLength;
    std::vector<int> cleared;  // after smoothing
  };
  const CASE kCases[] = {
      {40, 4, {}},                // widened to 8, then filled
      {40, 6, Range(38, 47)},     // widened to 10, kept
      {40, 20, Range(38, 61)},
      {0, 3, {}},                 // a short break at the start is filled
      {94, 6, Range(92, 99)},     // a break that reaches the end stays
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(std::to_string(c.breakFirst) + "+" + std::to_string(c.breakLength));
    std::vector<bool> flags = ContactWithBreak(100, c.breakFirst, c.breakLength);
    SmoothFlags(flags);
    EXPECT_EQ(Cleared(flags), c.cleared);
  }
}

TEST(FootContactFlags, ShortListsAreOnlyGapFilled) {
  for (int n = 0; n < 11; ++n) {
    SCOPED_TRACE(n);
    std::vector<bool> flags = ContactWithBreak(n, 1, 2);
    SmoothFlags(flags);
    EXPECT_TRUE(Cleared(flags).empty() || n <= 3);
  }
}

TEST(FootContactFrames, StrikesAndToeOffs) {
  struct CASE {
    const char* what;
    std::vector<bool> heel;
    std::vector<bool> toe;
    std::vector<int> strikes;
    std::vector<int> toeOffs;
  };
  const int n = 120;
  const std::vector<bool> planted(n, true);
  const std::vector<bool> air(n, false);
  std::vector<bool> twoLifts = ContactWithBreak(n, 40, 21);
  for (int i = 63; i < 66; ++i) twoLifts[size_t(i)] = false;  // down for two frames only
  std::vector<bool> heelFirst = ContactWithBreak(n, 40, 21);
  std::vector<bool> toeLater = ContactWithBreak(n, 30, 25);  // the toe leaves first, lands first
  const CASE kCases[] = {
      {"planted", planted, planted, {}, {}},
      {"single lift", ContactWithBreak(n, 40, 21), ContactWithBreak(n, 40, 21), {59}, {43}},
      {"heel or toe is contact", heelFirst, toeLater, {53}, {43}},
      {"close second strike ignored", twoLifts, twoLifts, {59}, {43, 66}},
      {"lift at the end", ContactWithBreak(n, 100, 20), ContactWithBreak(n, 100, 20), {}, {103}},
      {"starts in the air", ContactWithBreak(n, 0, 30), ContactWithBreak(n, 0, 30), {28}, {}},
      {"never down", air, air, {}, {}},
  };
  for (const CASE& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<int> strikes, toeOffs;
    FindStrikesAndToeOffs(c.heel, c.toe, planted, planted, strikes, toeOffs, 4);
    EXPECT_EQ(strikes, c.strikes);
    EXPECT_EQ(toeOffs, c.toeOffs);
  }
}

TEST(FootContactFrames, ListsOfDifferentLengthsGiveNothing) {
  const std::vector<bool> lift = ContactWithBreak(120, 40, 21);
  std::vector<int> strikes, toeOffs;
  FindStrikesAndToeOffs(lift, lift, lift, std::vector<bool>(), strikes, toeOffs, 4);
  EXPECT_TRUE(strikes.empty());
  EXPECT_TRUE(toeOffs.empty());
}

TEST(FootContactFlags, StillPointGivesNoFlags) {
  GAP_TRAJECTORY3D still(LABEL("p", 0), 50);
  const std::vector<double> zero(50, 0.0);
  still.SetX(zero.data());
  still.SetY(zero.data());
  still.SetZ(zero.data());
  std::vector<bool> flags = {true};
  EXPECT_FALSE(ContactFlags(still, flags, 0.3));
  EXPECT_EQ(flags.size(), 1u);
  GAP_TRAJECTORY3D tiny(LABEL("q", 0), 2);
  EXPECT_FALSE(ContactFlags(tiny, flags, 0.3));
}

namespace {

constexpr int kFrames = 200;
constexpr int kRate = 100;

// A still golfer whose right foot slides 300 mm forward over frames 40..60
// and whose left foot does the same over frames 120..140 (ankle and toe
// markers together, at ground height).
std::unique_ptr<CAPTURE_FILE> SlidingFeetCapture() {
  auto capture = MakeRigidCapture(StandingStill(), kFrames, kRate);
  if (!capture) return nullptr;
  struct FOOT_MARKER {
    const char* marker;
    int liftFrame;
  };
  const FOOT_MARKER kFeet[] = {{"right_ankle", 40}, {"right_foot", 40}, {"left_ankle", 120},
                               {"left_foot", 120}};
  for (const FOOT_MARKER& m : kFeet) {
    const int index = GetIndexOfPoint(11, m.marker);
    if (index < 0) return nullptr;
    std::vector<double> z(capture->GetZRow(index, 0, kFrames - 1),
                          capture->GetZRow(index, 0, kFrames - 1) + kFrames);
    for (int f = 0; f < kFrames; ++f) {
      const int moved = std::clamp(f - m.liftFrame, 0, 20);
      z[size_t(f)] += 15.0 * moved;
    }
    capture->SetZRow(index, z.data());
  }
  return capture;
}

}  // namespace

// Speed is above 0.3 x its mean on frames 40..60 (and 120..140); smoothing
// widens that to 38..62: toe-off at 38 + 3, strike at 63 - 2.
TEST(FootEvents, SlidingFeetGiveOneSwingEach) {
  auto capture = SlidingFeetCapture();
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  ASSERT_TRUE(model.DetectFootEvents());
  const double period = 1.0 / kRate;
  struct EXPECTED {
    int type;
    int from;
    int to;
  };
  const EXPECTED kEvents[] = {{2, 41, 61}, {3, 121, 141}};
  EXPECT_EQ(model.GetNumEvents(), 2);
  for (const EXPECTED& e : kEvents) {
    SCOPED_TRACE(e.type);
    std::vector<EVENT*> events;
    model.GetEventsOfType(e.type, &events);
    ASSERT_EQ(events.size(), 1u);
    double start = 0.0, end = 0.0;
    model.GetEventTimes(events[0], &start, &end);
    EXPECT_NEAR(start, e.from * period, 1e-12);
    EXPECT_NEAR(end, e.to * period, 1e-12);
  }
  // A second detection adds a second set.
  model.DetectFootEvents();
  EXPECT_EQ(model.GetNumEvents(), 4);
}

TEST(FootEvents, StillFeetGiveNoEvents) {
  auto capture = MakeRigidCapture(StandingStill(), kFrames, kRate);
  ASSERT_TRUE(capture);
  TEST_HUMAN_MODEL model;
  ASSERT_TRUE(model.InitFromMotion(capture.get(), nullptr, 1));
  EXPECT_TRUE(model.DetectFootEvents());
  EXPECT_EQ(model.GetNumEvents(), 0);
  EXPECT_FALSE(model.HasHeelMarkers());
}
