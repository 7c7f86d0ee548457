// Idle-driven playback: one step of every play mode, at the range ends and inside, continuous or not; the play
// delay's wait; the play commands' rewind and the idle passes of CPlaybackController.
#include <gtest/gtest.h>

#include "appkit/core/KitClock.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"

namespace {

constexpr int S = 10;  // the played range of a 100-frame buffer
constexpr int E = 90;
constexpr int kSlots[] = {0, 1, 2};  // three slots, one segment each

// A 100-frame buffer playing S..E from current, in continuous mode or not.
void Build(CPlaybackBuffer& buffer, int current, bool continuous) {
  ASSERT_NE(buffer.BuildFrom(100, [](int, int, double m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
    return true;
  }), nullptr);
  buffer.SetPlayRange(S, E);
  buffer.SetContinuous(continuous);
  ASSERT_EQ(buffer.GoToFrame(current), current);
}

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
    CPlaybackBuffer buffer(kSlots);
    Build(buffer, c.current, c.continuous);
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
  CPlaybackBuffer buffer(kSlots);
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

TEST(PlayPacer, EachShownFrameWaitsTheDelayAndNegativeDelaysNone) {
  const struct {
    int delay;
    int waitMs;
  } cases[] = {{-500, 0}, {-1, 0}, {0, 0}, {1, 1}, {30, 30}, {500, 500}, {1000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay);
    SleepCountingClock clock;
    clock.Advance(KitClock::Ms(1234));
    PLAY_PACER pacer(&clock);
    EXPECT_EQ(pacer.CalcTimeLeft(), KitClock::Ms(0));  // nothing to wait for yet
    // Five frames, each shown the moment the wait before it is over.
    for (int frame = 0; frame < 5; ++frame) {
      pacer.StartWait(KitClock::Ms(c.delay));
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
  pacer.StartWait(KitClock::Ms(1000));
  const KitClock::Ms left = pacer.CalcTimeLeft();
  EXPECT_GT(left, KitClock::Ms(0));
  EXPECT_LE(left, KitClock::Ms(1000));
}

// A play command and then one idle pass, with no play delay: the frame shown,
// the Pause asked for, the mode the document keeps and whether idle time is
// asked for again. Commands from (or next to) a range end outside continuous
// mode rewind first; the rewind itself shows nothing.
TEST(PlaybackController, CommandThenIdleByModeContinuousPositionAndQuickStep) {
  struct CASE {
    int mode;
    bool continuous;
    int current;
    int quickStep;
    int rewoundTo;  // the buffer's frame after the command
    int frame;      // the frame the idle pass shows
    bool postPause;
    int modeAfter;
    bool more;
  };
  const CASE cases[] = {
      // Playing forward at the end (or one before it) rewinds to the start.
      {kPlayForward, false, E, 3, S, S + 1, false, kPlayForward, true},
      {kPlayForward, false, E - 1, 3, S, S + 1, false, kPlayForward, true},
      {kPlayForward, false, E - 2, 3, E - 2, E - 1, false, kPlayForward, true},
      {kPlayForward, true, E, 3, E, S, false, kPlayForward, true},
      {kPlayQuickForward, false, E, 3, S, S + 3, false, kPlayQuickForward, true},
      {kPlayQuickForward, false, E, 7, S, S + 7, false, kPlayQuickForward, true},
      {kPlayQuickForward, false, E - 2, 3, E - 2, E, true, kPlayQuickForward, true},
      {kPlayQuickForward, false, E - 6, 5, E - 6, E - 1, false, kPlayQuickForward, true},
      {kPlayQuickForward, true, E - 2, 3, E - 2, S, false, kPlayQuickForward, true},
      // Backward mirrors it at the start.
      {kPlayBackward, false, S, 3, E, E - 1, false, kPlayBackward, true},
      {kPlayBackward, false, S + 1, 3, E, E - 1, false, kPlayBackward, true},
      {kPlayBackward, false, S + 2, 3, S + 2, S + 1, false, kPlayBackward, true},
      {kPlayBackward, true, S, 3, S, E, false, kPlayBackward, true},
      {kPlayQuickBackward, false, S, 4, E, E - 4, false, kPlayQuickBackward, true},
      {kPlayQuickBackward, false, S + 2, 3, S + 2, S, true, kPlayQuickBackward, true},
      {kPlayQuickBackward, true, S + 2, 3, S + 2, E, false, kPlayQuickBackward, true},
      // Single steps never rewind, wrap at the ends and leave the document paused.
      {kPlayStepForward, false, E, 3, E, S, false, kPlayPause, false},
      {kPlayStepForward, false, E - 1, 3, E - 1, E, false, kPlayPause, false},
      {kPlayStepBackward, false, S, 3, S, E, false, kPlayPause, false},
      {kPlayStepBackward, true, 50, 3, 50, 49, false, kPlayPause, false},
      // Pause neither rewinds nor steps.
      {kPlayPause, false, E, 3, E, E, false, kPlayPause, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " continuous " << c.continuous << " from " << c.current
                                    << " quick step " << c.quickStep);
    CPlaybackBuffer buffer(kSlots);
    Build(buffer, c.current, c.continuous);
    buffer.SetQuickStep(c.quickStep);
    KitManualClock clock;
    CPlaybackController player(&clock);
    int mode = player.Command(c.mode, &buffer, KitClock::Ms(0));
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(buffer.GetCurrentFrame(), c.rewoundTo);
    const CPlaybackController::IDLE idle = player.Idle(mode, buffer, KitClock::Ms(0));
    EXPECT_EQ(idle.step.moved, c.mode != kPlayPause);
    EXPECT_EQ(buffer.GetCurrentFrame(), c.frame);
    if (idle.step.moved) {
      EXPECT_EQ(idle.step.frame, c.frame);
    }
    EXPECT_EQ(idle.step.postPause, c.postPause);
    EXPECT_EQ(mode, c.modeAfter);
    EXPECT_EQ(idle.more, c.more);
    EXPECT_EQ(idle.wait, KitClock::Ms(0));
  }
}

TEST(PlaybackController, SingleStepsShowPauseOnThePlayBar) {
  const struct {
    int mode;
    int shown;
  } cases[] = {{kPlayPause, kPlayPause},         {kPlayForward, kPlayForward},
               {kPlayBackward, kPlayBackward},   {kPlayStepForward, kPlayPause},
               {kPlayStepBackward, kPlayPause},  {kPlayQuickBackward, kPlayQuickBackward},
               {kPlayQuickForward, kPlayQuickForward}};
  for (const auto& c : cases) EXPECT_EQ(CPlaybackController::CalcShownMode(c.mode), c.shown) << c.mode;
}

// Idle passes wait the play delay without sleeping: each shown frame, the
// first included, is due the delay after the command or the frame before;
// idle time is asked for again only while playing with nothing to wait for;
// Pause ends the wait and the asking.
TEST(PlaybackController, IdleWaitsTheDelayOnTheClockAndAsksForMoreOnlyWhilePlaying) {
  CPlaybackBuffer buffer(kSlots);
  Build(buffer, 50, false);
  SleepCountingClock clock;
  CPlaybackController player(&clock);

  int mode = player.Command(kPlayForward, &buffer, KitClock::Ms(30));
  CPlaybackController::IDLE idle = player.Idle(mode, buffer, KitClock::Ms(30));
  EXPECT_FALSE(idle.step.moved);
  EXPECT_EQ(idle.wait, KitClock::Ms(30));
  EXPECT_FALSE(idle.more);
  clock.Advance(KitClock::Ms(29));
  idle = player.Idle(mode, buffer, KitClock::Ms(30));
  EXPECT_FALSE(idle.step.moved);
  EXPECT_EQ(idle.wait, KitClock::Ms(1));
  clock.Advance(KitClock::Ms(1));
  idle = player.Idle(mode, buffer, KitClock::Ms(30));
  EXPECT_TRUE(idle.step.moved);
  EXPECT_EQ(idle.step.frame, 51);
  EXPECT_EQ(idle.wait, KitClock::Ms(30));  // the next frame's wait starts as this one shows
  EXPECT_FALSE(idle.more);

  // Pause: no wait left, no step, no idle time asked for.
  mode = player.Command(kPlayPause, &buffer, KitClock::Ms(30));
  EXPECT_EQ(player.CalcTimeLeft(), KitClock::Ms(0));
  idle = player.Idle(mode, buffer, KitClock::Ms(30));
  EXPECT_FALSE(idle.step.moved);
  EXPECT_EQ(idle.wait, KitClock::Ms(0));
  EXPECT_FALSE(idle.more);
  EXPECT_EQ(buffer.GetCurrentFrame(), 51);

  // Without a delay a playing document asks for idle time at once.
  mode = player.Command(kPlayBackward, &buffer, KitClock::Ms(0));
  idle = player.Idle(mode, buffer, KitClock::Ms(0));
  EXPECT_EQ(idle.step.frame, 50);
  EXPECT_TRUE(idle.more);
  EXPECT_EQ(clock.m_slept, KitClock::Ms(0));
}

}  // namespace
