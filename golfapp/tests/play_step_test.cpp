// Idle-driven playback: one step of every play mode, at the range ends and inside, continuous or not; the play delay's wait.
#include <gtest/gtest.h>

#include "appkit/KitClock.h"
#include "appkit/PlaybackBuffer.h"
#include "golfapp/PlayStep.h"
#include "golfmodels/golfer_slots.h"

namespace {

constexpr int S = 10;  // the played range of a 100-frame buffer
constexpr int E = 90;

TEST(PlayStep, EveryModeAtTheRangeEndsAndInside) {
  struct CASE {
    int mode;
    int current;
    bool continuous;
    int frame;       // current frame after the step
    bool postPause;
  };
  const CASE cases[] = {
      // At the ends of the range.
      {kPlayForward, E, false, E, true},
      {kPlayForward, E, true, S, false},
      {kPlayBackward, S, false, S, true},
      {kPlayBackward, S, true, E, false},
      {kPlayQuickForward, E - 2, false, E, true},
      {kPlayQuickForward, E - 2, true, S, false},
      {kPlayQuickBackward, S + 2, false, S, true},
      {kPlayQuickBackward, S + 2, true, E, false},
      {kPlayStepForward, E, false, S, false},
      {kPlayStepForward, E, true, S, false},
      {kPlayStepBackward, S, false, E, false},
      {kPlayStepBackward, S, true, E, false},
      // Reaching an end asks for Pause in the same step.
      {kPlayForward, E - 1, false, E, true},
      {kPlayQuickForward, E - 3, false, E, true},
      {kPlayBackward, S + 1, false, S, true},
      // Inside the range.
      {kPlayForward, 50, false, 51, false},
      {kPlayBackward, 50, true, 49, false},
      {kPlayQuickForward, 50, false, 53, false},
      {kPlayQuickBackward, 50, false, 47, false},
      {kPlayStepForward, 50, false, 51, false},
      {kPlayStepBackward, 50, false, 49, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.current << " continuous " << c.continuous);
    CPlaybackBuffer buffer(kGolferSlotSegments);
    ASSERT_NE(buffer.BuildFrom(100, [](int, int, double m[16]) {
      for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
      return true;
    }), nullptr);
    buffer.SetPlayRange(S, E);
    buffer.SetContinuous(c.continuous);
    ASSERT_EQ(buffer.GoToFrame(c.current), c.current);
    const PLAY_STEP step = PlayStep(c.mode, buffer);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.frame, c.frame);
    EXPECT_EQ(buffer.GetCurrentFrame(), c.frame);
    EXPECT_EQ(step.postPause, c.postPause);
    EXPECT_EQ(step.singleStep, c.mode == kPlayStepForward || c.mode == kPlayStepBackward);
    EXPECT_EQ(IsPlaying(c.mode), !step.singleStep);
  }
}

TEST(PlayStep, PauseAndUnknownModesLeaveTheCursor) {
  CPlaybackBuffer buffer(kGolferSlotSegments);
  ASSERT_NE(buffer.BuildFrom(5, [](int, int, double m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = 0.0;
    return true;
  }), nullptr);
  buffer.GoToFrame(2);
  for (int mode : {int(kPlayPause), 7, -1}) {
    const PLAY_STEP step = PlayStep(mode, buffer);
    EXPECT_FALSE(step.moved);
    EXPECT_FALSE(step.postPause);
    EXPECT_EQ(buffer.GetCurrentFrame(), 2);
    EXPECT_FALSE(IsPlaying(mode));
  }
}

// A clock that counts the ms it was asked to sleep: the pacer must never sleep.
class SleepCountingClock : public KitManualClock {
 public:
  void Sleep(Ms ms) override {
    m_slept += ms;
    KitManualClock::Sleep(ms);
  }
  Ms m_slept{0};
};

TEST(PlayPacer, EachShownFrameWaitsTheDelayTimesTenMsAndNegativeDelaysNone) {
  const struct {
    int delay;
    int waitMs;
  } cases[] = {{-50, 0}, {-1, 0}, {0, 0}, {1, 10}, {3, 30}, {50, 500}, {100, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay);
    EXPECT_EQ(PLAY_PACER::CalcDelay(c.delay), KitClock::Ms(c.waitMs));
    SleepCountingClock clock;
    clock.Advance(KitClock::Ms(1234));
    PLAY_PACER pacer(&clock);
    EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(0));  // nothing to wait for yet
    // Five frames, each shown the moment the wait before it is over.
    for (int frame = 0; frame < 5; ++frame) {
      pacer.StartWait(c.delay);
      EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(c.waitMs));
      if (c.waitMs > 0) {
        clock.Advance(KitClock::Ms(c.waitMs - 1));
        EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(1));
        clock.Advance(KitClock::Ms(1));
      }
      EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(0));
      clock.Advance(KitClock::Ms(7));  // late: the next wait counts from its own start
      EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(0));
    }
    EXPECT_EQ(clock.Now(), KitClock::Ms(1234 + 5 * (c.waitMs + 7)));
    EXPECT_EQ(clock.m_slept, KitClock::Ms(0));
  }
}

TEST(PlayPacer, WaitsOnTheSteadyClockWithoutAClockOfItsOwn) {
  PLAY_PACER pacer;
  pacer.StartWait(100);
  const KitClock::Ms left = pacer.CalcTimeLeft();
  EXPECT_GT(left, KitClock::Ms(0));
  EXPECT_LE(left, KitClock::Ms(1000));
}

}  // namespace
