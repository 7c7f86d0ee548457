// The lesson player's clock on a hand-set clock: when records fall due, pausing, seeking, the lesson delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "appkit/core/KitClock.h"
#include "soccerapp/lessons/LessonPlayer.h"
#include "soccerapp/lessons/LessonTimer.h"
#include "soccerapp/lessons/tests/lesson_test_support.h"

namespace {

using lesson_test::FAKE_LESSON_HOST;
using Ms = KitClock::Ms;

const char kThreeTexts[] =
    "<TXT \"first\" TM=10.0>\n"
    "<TXT \"second\" TM=11.0>\n"
    "<TXT \"third\" TM=12.5>\n";

struct LESSON {
  FAKE_LESSON_HOST host;
  KitManualClock clock;
  CLessonPlayer player{host, clock};

  explicit LESSON(const std::string& script) {
    player.SetScript(script);
    player.Load();
  }
  // Carries out the due record, the clock moved on by each wait of its
  // lesson delay; false when none is due.
  bool Step() {
    if (player.Poll() != 1) return false;
    while (player.Execute() != 1) clock.Advance(player.GetTimeLeft());
    return true;
  }
};

TEST(LessonClock, StopwatchReadsItsClock) {
  KitManualClock clock;
  CTimer timer(&clock);
  EXPECT_EQ(timer.GetSeconds(), 0.0);
  clock.Advance(Ms(500));
  timer.Start();
  clock.Advance(Ms(1500));
  EXPECT_EQ(timer.GetSeconds(), 0.0);  // no reading yet
  timer.Stop();
  EXPECT_DOUBLE_EQ(timer.GetSeconds(), 1.5);
  clock.Advance(Ms(250));
  timer.Stop();
  EXPECT_DOUBLE_EQ(timer.GetSeconds(), 1.75);
  CTimer steady;
  steady.Start();
  steady.Stop();
  EXPECT_GE(steady.GetSeconds(), 0.0);
}

TEST(LessonClock, FirstRecordAtOnceThenEachAtTheTimeOfTheOneBefore) {
  LESSON lesson(kThreeTexts);
  EXPECT_EQ(lesson.host.lessonLength, 12.5);
  EXPECT_EQ(lesson.player.Poll(), -1);  // stopped until Start
  lesson.player.Restart();
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "first");
  EXPECT_EQ(lesson.host.lessonTime, 10.0);
  lesson.clock.Advance(Ms(9999));
  EXPECT_FALSE(lesson.Step());
  lesson.clock.Advance(Ms(1));
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "second");
  lesson.clock.Advance(Ms(1000));
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "third");
  lesson.clock.Advance(Ms(60000));
  EXPECT_EQ(lesson.player.Poll(), -1);
  EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kStopped);
}

TEST(LessonClock, PauseHoldsTheClockAtTheLastRecordTime) {
  LESSON lesson(kThreeTexts);
  lesson.player.Restart();
  ASSERT_TRUE(lesson.Step());  // TM 10.0 carried out at 0
  lesson.clock.Advance(Ms(10000));
  ASSERT_TRUE(lesson.Step());  // TM 11.0 carried out at 10
  lesson.clock.Advance(Ms(3000));
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 13.0);
  EXPECT_EQ(lesson.player.Pause(), 1);
  EXPECT_EQ(lesson.player.Pause(), 0);
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 11.0);
  lesson.clock.Advance(Ms(5000));
  EXPECT_EQ(lesson.player.Poll(), 0);
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 11.0);
  EXPECT_EQ(lesson.player.Resume(), 1);
  EXPECT_EQ(lesson.player.Resume(), 0);
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 11.0);
  ASSERT_TRUE(lesson.Step());  // due at 11.0: at once
  EXPECT_EQ(lesson.host.display.text, "third");
  lesson.clock.Advance(Ms(500));
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 11.5);
}

TEST(LessonClock, PauseThreeSecondsAfterTenContinuesAtTen) {
  LESSON lesson("<TXT \"ten\" TM=10.0>\n<TXT \"next\" TM=20.0>\n");
  lesson.player.Restart();
  ASSERT_TRUE(lesson.Step());
  lesson.clock.Advance(Ms(10000));
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 10.0);
  lesson.clock.Advance(Ms(3000));
  lesson.player.Pause();
  lesson.clock.Advance(Ms(7000));
  lesson.player.Resume();
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 10.0);
}

TEST(LessonClock, WaitForNarrationPassesWithoutOne) {
  LESSON lesson("<WF> TM=0.0\n<TXT \"after\" TM=1.0>\n");
  lesson.player.Restart();
  EXPECT_FALSE(lesson.player.IsNarrationOpen());
  ASSERT_TRUE(lesson.Step());
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "after");
}

TEST(LessonClock, SeekToZeroHoldsTheFirstRecordAndPlayRunsItAtOnce) {
  LESSON lesson(kThreeTexts);
  lesson.player.Restart();
  ASSERT_TRUE(lesson.Step());
  lesson.clock.Advance(Ms(10000));
  ASSERT_TRUE(lesson.Step());
  lesson.host.calls.clear();
  lesson.player.Seek(0.0);
  EXPECT_EQ(lesson.host.calls, (std::vector<std::string>{"ResetDisplay(0)", "SetLessonText( )", "InvalidateView()"}));
  EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kPaused);
  EXPECT_EQ(lesson.player.GetClock(), 0.0);
  lesson.clock.Advance(Ms(5000));
  EXPECT_EQ(lesson.player.Poll(), 0);
  lesson.player.Resume();
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "first");
}

TEST(LessonClock, SeekCarriesOutTheRecordsBeforeItsTimeQuietly) {
  LESSON lesson(kThreeTexts);
  lesson.player.Seek(10.5);  // before any Start: the lesson is loaded
  EXPECT_EQ(lesson.host.display.text, "second");
  EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kPaused);
  EXPECT_DOUBLE_EQ(lesson.player.GetClock(), 11.0);
  for (const std::string& call : lesson.host.calls) EXPECT_EQ(call.rfind("SetLessonTime", 0), std::string::npos);
  // Start plays from the beginning whatever the state.
  lesson.player.Restart();
  ASSERT_TRUE(lesson.Step());
  EXPECT_EQ(lesson.host.display.text, "first");
  lesson.player.Seek(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kPlaying);
}

TEST(LessonClock, SpeedGivesTheLessonDelayWaitedBeforeEachRecordAndEachFrame) {
  const struct {
    int speed;
    int delayMs;
  } speeds[] = {{5, 0}, {4, 100}, {3, 200}, {2, 300}, {1, 400}, {0, 400}, {9, 0}, {-3, 400}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.speed);
    LESSON lesson("<BUT MOV ACT=PLAY DFR=3> TM=0.0\n<TXT \"x\" TM=0.0>\n");
    lesson.player.SetSpeed(s.speed);
    EXPECT_EQ(lesson.player.GetLessonDelayMs(), s.delayMs);
    lesson.player.Restart();
    const Ms before = lesson.clock.Now();
    ASSERT_EQ(lesson.player.Poll(), 1);
    // Each wait is a due time: Execute answers at once, and nothing of the
    // record shows until the wait is over, not a millisecond before.
    int waits = 0;
    while (lesson.player.Execute() != 1) {
      ASSERT_LT(waits, 4);
      EXPECT_EQ(lesson.player.GetTimeLeft(), Ms(s.delayMs));
      // The record's own delay, then one before each frame.
      EXPECT_EQ(lesson.host.pumpSteps, std::max(0, waits - 1));
      ++waits;
      lesson.clock.Advance(Ms(s.delayMs - 1));
      EXPECT_EQ(lesson.player.Execute(), 0);
      EXPECT_EQ(lesson.player.Poll(), 1);  // the record is still under way
      lesson.clock.Advance(Ms(1));
    }
    // One delay before the record and one before each of its 3 frames.
    EXPECT_EQ(waits, s.delayMs > 0 ? 4 : 0);
    EXPECT_EQ((lesson.clock.Now() - before).count(), 4 * s.delayMs);
    EXPECT_EQ(lesson.host.pumpSteps, 3);
    EXPECT_FALSE(lesson.player.IsInRecord());
    const Ms second = lesson.clock.Now();
    ASSERT_TRUE(lesson.Step());
    EXPECT_EQ((lesson.clock.Now() - second).count(), s.delayMs);
    EXPECT_EQ(lesson.host.display.text, "x");
  }
}

// The lesson delay is a wait, not a sleep: the record answers at once and the
// program handles input meanwhile. A Pause in a frame's delay holds the
// record where it stands (Play goes on from there); an Exit drops it.
TEST(LessonClock, PauseAndExitAnswerAtOnceDuringAFrameDelay) {
  const char kScript[] = "<BUT MOV ACT=PLAY DFR=3> TM=0.0\n<TXT \"after\" TM=0.0>\n";
  {
    SCOPED_TRACE("pause");
    LESSON lesson(kScript);
    lesson.player.SetSpeed(1);  // 400 ms
    lesson.player.Restart();
    ASSERT_EQ(lesson.player.Poll(), 1);
    lesson.player.Execute();
    EXPECT_EQ(lesson.clock.Now(), Ms(0));  // nothing slept
    EXPECT_EQ(lesson.host.pumpSteps, 0);
    lesson.clock.Advance(Ms(400));
    ASSERT_EQ(lesson.player.Poll(), 1);
    lesson.player.Execute();  // the record's delay is over: the first frame's starts
    EXPECT_EQ(lesson.host.pumpSteps, 0);
    lesson.clock.Advance(Ms(400));
    ASSERT_EQ(lesson.player.Poll(), 1);
    lesson.player.Execute();  // the first frame shows; the second frame's delay starts
    EXPECT_EQ(lesson.host.pumpSteps, 1);
    lesson.clock.Advance(Ms(100));
    EXPECT_EQ(lesson.player.Pause(), 1);
    EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kPaused);
    lesson.clock.Advance(Ms(5000));
    EXPECT_EQ(lesson.player.Poll(), 0);  // held while paused
    EXPECT_EQ(lesson.host.pumpSteps, 1);
    EXPECT_EQ(lesson.host.display.playCommand, LessonHost::kPause);
    EXPECT_EQ(lesson.player.Resume(), 1);
    EXPECT_EQ(lesson_test::PlayToEnd(lesson.player, lesson.clock), 2);
    EXPECT_EQ(lesson.host.pumpSteps, 3);
    EXPECT_EQ(lesson.host.display.playCommand, LessonHost::kPlayForward);
    EXPECT_EQ(lesson.host.display.text, "after");
  }
  {
    SCOPED_TRACE("exit");
    LESSON lesson(kScript);
    lesson.player.SetSpeed(1);
    lesson.player.Restart();
    ASSERT_EQ(lesson.player.Poll(), 1);
    lesson.player.Execute();
    EXPECT_EQ(lesson.clock.Now(), Ms(0));
    lesson.player.Halt();
    EXPECT_EQ(lesson.player.GetState(), CLessonPlayer::kStopped);
    lesson.clock.Advance(Ms(5000));
    EXPECT_EQ(lesson.player.Poll(), -1);
    EXPECT_EQ(lesson.host.pumpSteps, 0);
    EXPECT_EQ(lesson.host.display.playCommand, LessonHost::kPause);
    EXPECT_EQ(lesson.host.display.text, "");
  }
}

TEST(LessonClock, LoadNeedsTwoLinesAndResetStops) {
  FAKE_LESSON_HOST host;
  KitManualClock clock;
  CLessonPlayer player(host, clock);
  player.SetScript("<TXT \"only\" TM=4.0>");
  EXPECT_EQ(player.Load(), -1);
  EXPECT_EQ(host.lessonLength, 0.0);  // no total handed out
  player.Restart();
  EXPECT_EQ(lesson_test::PlayToEnd(player, clock), 1);  // the one record still plays
  EXPECT_EQ(host.display.text, "only");
  player.SetScript("");  // ignored
  EXPECT_EQ(player.GetScript(), "<TXT \"only\" TM=4.0>");
  player.Restart();
  player.Reset();
  EXPECT_EQ(player.GetState(), CLessonPlayer::kStopped);
  EXPECT_EQ(player.GetRecordTime(), 0.0);
  EXPECT_EQ(host.calls.back(), "SetLessonTime(0)");
  EXPECT_EQ(player.Poll(), -1);
}

}  // namespace
