// CPlaybackBuffer: building from a body model, and the play-cursor rules.
#include <cstring>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/core/PlaybackBuffer.h"

namespace {

// A body model of the shape CPlaybackBuffer reads: frames counted from 1;
// each segment's pose is a fixed rotation with a translation naming the frame
// and the segment.
class FakeBodyModel {
 public:
  explicit FakeBodyModel(int frames, int failAtFrame = 0) : m_frames(frames), m_fail(failAtFrame) {}

  bool GetNumFrames(int* n) {
    *n = m_frames;
    return true;
  }
  bool GetSegmentMatrix(int frame, int segment, double out[16]) {
    asked.insert({frame, segment});
    if (frame < 1 || frame > m_frames || frame == m_fail) return false;
    // Row-major [R t; 0 0 0 1], R a quarter turn about z acting on columns.
    const double m[16] = {0, -1, 0, 1000.0 * frame,  //
                          1, 0,  0, double(segment), //
                          0, 0,  1, 0.5,             //
                          0, 0,  0, 1};
    for (int i = 0; i < 16; ++i) out[i] = m[i];
    return true;
  }

  std::set<std::pair<int, int>> asked;

 private:
  int m_frames;
  int m_fail;
};

// The same model answering a whole frame's slots at once, as the body
// models do; the buffer then asks once a frame.
class FakeFrameModel : public FakeBodyModel {
 public:
  using FakeBodyModel::FakeBodyModel;
  bool GetSegmentMatrices(int frame, const int* segments, int count, double* out) {
    framesAsked.push_back(frame);
    for (int i = 0; i < count; ++i)
      if (!GetSegmentMatrix(frame, segments[i], out + 16 * i)) return false;
    return true;
  }
  std::vector<int> framesAsked;
};

// A small figure: head, torso, right upper arm, club, hip, lower torso.
constexpr int kSlots[] = {2, 7, 14, 37, 23, 6};
constexpr int kSlotCount = 6;

// The frame a matrix belongs to, read back from its translation.
int FrameOf(const FMAT44* m) { return static_cast<int>(m->GetData()[12] / 1000.0f); }

TEST(PlaybackBuffer, BuildsEveryPoseOfEverySlotAndPointsAtFrameZero) {
  FakeBodyModel model(4);
  CPlaybackBuffer buffer(kSlots);
  ASSERT_EQ(buffer.Build(&model), &buffer);
  EXPECT_EQ(buffer.GetNumFrames(), 4);
  EXPECT_EQ(buffer.GetNumSegments(), kSlotCount);
  EXPECT_EQ(buffer.GetCurrentFrame(), 0);
  EXPECT_EQ(buffer.GetStartFrame(), 0);
  EXPECT_EQ(buffer.GetEndFrame(), 3);
  EXPECT_TRUE(buffer.IsContinuous());
  EXPECT_EQ(buffer.GetQuickStep(), 3);
  EXPECT_EQ(model.asked.size(), 4u * kSlotCount);  // frames 1..4 of the model, every slot once
  EXPECT_TRUE(model.asked.count({1, 2}));           // slot 0 is the head (segment 2)
  EXPECT_TRUE(model.asked.count({4, 37}));          // the club
  EXPECT_FALSE(model.asked.count({0, 2}));
  EXPECT_FALSE(model.asked.count({1, 3}));  // a segment without a slot is not read
  EXPECT_EQ(buffer.FindSlot(37), 3);
  EXPECT_EQ(buffer.FindSlot(6), 5);
  EXPECT_EQ(buffer.FindSlot(1), -1);

  // The rotation's columns become the matrix's rows; the translation goes
  // to elements 12..14.
  const float* m = buffer.GetMatrix(2, 3)->GetData();
  const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3000, 37, 0.5f, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], expected[i]) << i;

  for (int s = 0; s < kSlotCount; ++s) {
    ASSERT_NE(buffer.GetPoseSlot(s), nullptr);
    EXPECT_EQ(*buffer.GetPoseSlot(s), buffer.GetMatrix(0, s));
  }
  EXPECT_EQ(buffer.GetPoseSlot(kSlotCount), nullptr);
  EXPECT_EQ(buffer.GetPoseSlot(-1), nullptr);
}

TEST(PlaybackBuffer, AMotionWithoutFramesOrWithAMissingPoseIsNotBuilt) {
  CPlaybackBuffer buffer(kSlots);
  FakeBodyModel empty(0);
  EXPECT_EQ(buffer.Build(&empty), nullptr);
  FakeBodyModel broken(5, 3);
  EXPECT_EQ(buffer.Build(&broken), nullptr);
  EXPECT_EQ(buffer.GetNumFrames(), 0);
  EXPECT_EQ(buffer.GetCurrentFrame(), -1);
  EXPECT_EQ(buffer.GetPoseSlot(0), nullptr);
  // Nothing is in range: the cursor does not move.
  EXPECT_EQ(buffer.NextFrame(), -1);
  EXPECT_EQ(buffer.GoToFrame(0), 0);
  EXPECT_EQ(buffer.GetCurrentFrame(), -1);
  buffer.SetStartFrame(0);
  EXPECT_EQ(buffer.GetStartFrame(), 0);
  EXPECT_EQ(buffer.GetEndFrame(), -1);
}

// A model that answers whole frames fills the same matrices, asked once a
// frame; a frame it cannot answer leaves the buffer empty.
TEST(PlaybackBuffer, AModelAnsweringWholeFramesIsAskedOnceAFrame) {
  FakeBodyModel single(4);
  FakeFrameModel frames(4);
  CPlaybackBuffer one(kSlots);
  CPlaybackBuffer all(kSlots);
  ASSERT_EQ(one.Build(&single), &one);
  ASSERT_EQ(all.Build(&frames), &all);
  EXPECT_EQ(frames.framesAsked, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(frames.asked, single.asked);
  for (int f = 0; f < 4; ++f)
    for (int s = 0; s < kSlotCount; ++s)
      EXPECT_EQ(0, std::memcmp(one.GetMatrix(f, s)->GetData(), all.GetMatrix(f, s)->GetData(),
                               16 * sizeof(float)))
          << f << " " << s;

  FakeFrameModel broken(5, 3);
  EXPECT_EQ(all.Build(&broken), nullptr);
  EXPECT_EQ(broken.framesAsked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(all.GetNumFrames(), 0);
  EXPECT_EQ(all.GetPoseSlot(0), nullptr);
}

TEST(PlaybackBuffer, TheStartSettingBecomesTheStartOfTheRangeWhenItLiesInIt) {
  FakeBodyModel model(20);
  CPlaybackBuffer buffer(kSlots);
  ASSERT_TRUE(buffer.Build(&model, 5));
  EXPECT_EQ(buffer.GetStartFrame(), 5);
  EXPECT_EQ(buffer.GetEndFrame(), 19);
  EXPECT_EQ(buffer.GetCurrentFrame(), 0);
  ASSERT_TRUE(buffer.Build(&model, 20));
  EXPECT_EQ(buffer.GetStartFrame(), 0);
  ASSERT_TRUE(buffer.Build(&model, -1));
  EXPECT_EQ(buffer.GetStartFrame(), 0);
}

TEST(PlaybackBuffer, TheSlotTableComesFromTheOwner) {
  FakeBodyModel model(3);
  // One slot: the club alone.
  const int clubOnly[] = {37};
  CPlaybackBuffer club(clubOnly);
  ASSERT_EQ(club.Build(&model), &club);
  EXPECT_EQ(club.GetNumSegments(), 1);
  EXPECT_EQ(club.FindSlot(37), 0);
  EXPECT_EQ(club.FindSlot(2), -1);
  EXPECT_EQ(model.asked.size(), 3u);
  EXPECT_NE(club.GetPoseSlot(0), nullptr);
  EXPECT_EQ(club.GetPoseSlot(1), nullptr);
  EXPECT_EQ(club.NextFrame(), 1);
  EXPECT_EQ(FrameOf(*club.GetPoseSlot(0)), 2);

  // The table is copied: the owner's array may go.
  std::vector<int> table(std::begin(kSlots), std::end(kSlots));
  CPlaybackBuffer copied(table);
  table.assign(table.size(), 99);
  ASSERT_TRUE(copied.Build(&model));
  EXPECT_EQ(copied.GetSlotSegments()[3], 37);
  EXPECT_EQ(copied.GetMatrix(0, 3)->GetData()[13], 37.0f);

  // Without slots nothing can be shown.
  CPlaybackBuffer none(std::span<const int>{});
  EXPECT_EQ(none.Build(&model), nullptr);
  EXPECT_EQ(none.GetCurrentFrame(), -1);
  EXPECT_EQ(none.GetPoseSlot(0), nullptr);
  EXPECT_EQ(none.NextFrame(), -1);
}

// The soccer program keeps its start-frame setting in step with the buffer:
// a build starts at the setting, each accepted start is stored back.
TEST(PlaybackBuffer, TheStartFrameHookHearsEveryAcceptedStart) {
  FakeBodyModel model(20);
  CPlaybackBuffer buffer(kSlots);
  int setting = 7;
  std::vector<int> heard;
  buffer.SetStartFrameHook([&](int start) {
    setting = start;
    heard.push_back(start);
  });
  ASSERT_TRUE(buffer.Build(&model, setting));
  EXPECT_EQ(buffer.GetStartFrame(), 7);
  EXPECT_TRUE(heard.empty());  // a build reads the setting, it does not store it

  buffer.SetStartFrame(12);
  buffer.SetStartFrame(20);  // after the end: ignored, not heard
  buffer.SetStartFrame(-1);
  buffer.SetPlayRange(3, 9);
  buffer.SetEndFrame(15);  // the end is not the hook's business
  EXPECT_EQ(heard, (std::vector<int>{12, 3}));
  EXPECT_EQ(setting, 3);

  // The next motion starts where the last range started; a setting past the
  // shorter motion's last frame gives 0.
  FakeBodyModel shorter(3);
  ASSERT_TRUE(buffer.Build(&shorter, setting));
  EXPECT_EQ(buffer.GetStartFrame(), 0);
  ASSERT_TRUE(buffer.Build(&model, setting));
  EXPECT_EQ(buffer.GetStartFrame(), 3);
  EXPECT_EQ(heard.size(), 2u);

  // Without a hook the start still moves.
  buffer.SetStartFrameHook({});
  buffer.SetStartFrame(5);
  EXPECT_EQ(buffer.GetStartFrame(), 5);
  EXPECT_EQ(setting, 3);
}

enum class Op { Next, Prev, QuickForward, QuickBackward, GoTo, Load, SetStart, SetEnd, SetRange };

struct CursorCase {
  const char* what;
  int start, end, current;
  bool continuous;
  Op op;
  int arg, arg2;
  int expectReturn;  // for the operations that answer a frame
  int expectCurrent, expectStart, expectEnd;
};

// A 100-frame motion (0..99) with the range start..end and the cursor at current.
const CursorCase kCursorCases[] = {
    {"next inside", 10, 50, 20, false, Op::Next, 0, 0, 21, 21, 10, 50},
    {"next at the end stays", 10, 50, 50, false, Op::Next, 0, 0, 50, 50, 10, 50},
    {"next at the end wraps", 10, 50, 50, true, Op::Next, 0, 0, 10, 10, 10, 50},
    {"prev at the start stays", 10, 50, 10, false, Op::Prev, 0, 0, 10, 10, 10, 50},
    {"prev at the start wraps", 10, 50, 10, true, Op::Prev, 0, 0, 50, 50, 10, 50},
    {"quick forward inside", 10, 50, 47, false, Op::QuickForward, 0, 0, 50, 50, 10, 50},
    {"quick forward past the end stays", 10, 50, 48, false, Op::QuickForward, 0, 0, 48, 48, 10, 50},
    {"quick forward past the end wraps", 10, 50, 48, true, Op::QuickForward, 0, 0, 10, 10, 10, 50},
    {"quick backward inside", 10, 50, 13, false, Op::QuickBackward, 0, 0, 10, 10, 10, 50},
    {"quick backward before the start stays", 10, 50, 12, false, Op::QuickBackward, 0, 0, 12, 12,
     10, 50},
    {"quick backward before the start wraps", 10, 50, 12, true, Op::QuickBackward, 0, 0, 50, 50,
     10, 50},
    {"go to inside", 10, 50, 20, true, Op::GoTo, 30, 0, 30, 30, 10, 50},
    {"go to before the range changes nothing", 10, 50, 20, true, Op::GoTo, 9, 0, 0, 20, 10, 50},
    {"go to after the range changes nothing", 10, 50, 20, true, Op::GoTo, 51, 0, 0, 20, 10, 50},
    {"load below 0 gives 0", 10, 50, 20, true, Op::Load, -5, 0, 0, 0, 10, 50},
    {"load past the last gives the last", 10, 50, 20, true, Op::Load, 103, 0, 0, 99, 10, 50},
    {"start after the cursor pulls it along", 10, 99, 30, true, Op::SetStart, 60, 0, 0, 60, 60, 99},
    {"start before the cursor leaves it", 10, 99, 30, true, Op::SetStart, 5, 0, 0, 30, 5, 99},
    {"start after the end is ignored", 10, 50, 30, true, Op::SetStart, 51, 0, 0, 30, 10, 50},
    {"start below 0 is ignored", 10, 50, 30, true, Op::SetStart, -1, 0, 0, 30, 10, 50},
    {"end before the cursor sends it to the start", 10, 99, 70, true, Op::SetEnd, 50, 0, 0, 10, 10,
     50},
    {"end after the cursor leaves it", 10, 99, 30, true, Op::SetEnd, 50, 0, 0, 30, 10, 50},
    {"end before the start is ignored", 10, 99, 30, true, Op::SetEnd, 9, 0, 0, 30, 10, 99},
    {"end past the last frame is ignored", 10, 50, 30, true, Op::SetEnd, 100, 0, 0, 30, 10, 50},
    {"range before the cursor", 0, 99, 70, true, Op::SetRange, 20, 40, 0, 20, 20, 40},
    {"range around the cursor", 0, 99, 30, true, Op::SetRange, 20, 40, 0, 30, 20, 40},
    {"range after the cursor", 0, 99, 10, true, Op::SetRange, 60, 80, 0, 60, 60, 80},
};

TEST(PlaybackBuffer, CursorRules) {
  FakeBodyModel model(100);
  for (const CursorCase& c : kCursorCases) {
    SCOPED_TRACE(c.what);
    CPlaybackBuffer buffer(kSlots);
    ASSERT_TRUE(buffer.Build(&model));
    buffer.SetEndFrame(c.end);
    buffer.SetStartFrame(c.start);
    ASSERT_EQ(buffer.GoToFrame(c.current), c.current);
    buffer.SetContinuous(c.continuous);
    int answer = 0;
    switch (c.op) {
      case Op::Next: answer = buffer.NextFrame(); break;
      case Op::Prev: answer = buffer.PrevFrame(); break;
      case Op::QuickForward: answer = buffer.QuickForward(); break;
      case Op::QuickBackward: answer = buffer.QuickBackward(); break;
      case Op::GoTo: answer = buffer.GoToFrame(c.arg); break;
      case Op::Load: buffer.LoadFrame(c.arg); break;
      case Op::SetStart: buffer.SetStartFrame(c.arg); break;
      case Op::SetEnd: buffer.SetEndFrame(c.arg); break;
      case Op::SetRange: buffer.SetPlayRange(c.arg, c.arg2); break;
    }
    EXPECT_EQ(answer, c.expectReturn);
    EXPECT_EQ(buffer.GetCurrentFrame(), c.expectCurrent);
    EXPECT_EQ(buffer.GetStartFrame(), c.expectStart);
    EXPECT_EQ(buffer.GetEndFrame(), c.expectEnd);
    // The slots always show the current frame.
    for (int s = 0; s < kSlotCount; ++s) {
      ASSERT_EQ(*buffer.GetPoseSlot(s), buffer.GetMatrix(c.expectCurrent, s));
    }
    EXPECT_EQ(FrameOf(*buffer.GetPoseSlot(0)), c.expectCurrent + 1);
  }
}

TEST(PlaybackBuffer, SlotAddressesStayPutWhileTheCursorMoves) {
  FakeBodyModel model(10);
  CPlaybackBuffer buffer(kSlots);
  ASSERT_TRUE(buffer.Build(&model));
  FMAT44** headSlot = buffer.GetPoseSlot(0);  // what a scene node keeps
  buffer.SetQuickStep(4);
  EXPECT_EQ(buffer.QuickForward(), 4);
  EXPECT_EQ(buffer.GetPoseSlot(0), headSlot);
  EXPECT_EQ(FrameOf(*headSlot), 5);
  buffer.SetContinuous(false);
  EXPECT_EQ(buffer.QuickForward(), 8);
  EXPECT_EQ(buffer.QuickForward(), 8);
}

}  // namespace
