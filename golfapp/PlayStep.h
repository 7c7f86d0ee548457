// One step of idle-driven playback: where the play cursor goes for a play mode, and when it may go.
#pragma once

#include "appkit/KitClock.h"

class CPlaybackBuffer;

// Play modes of a swing document.
enum PLAY_MODE {
  kPlayPause = 0,
  kPlayForward = 1,
  kPlayBackward = 2,
  kPlayStepForward = 3,
  kPlayStepBackward = 4,
  kPlayQuickBackward = 5,
  kPlayQuickForward = 6,
};

// What one step did.
struct PLAY_STEP {
  bool moved = false;       // a frame was made current (modes 1 to 6)
  int frame = 0;            // the new current frame
  bool postPause = false;   // the range end was reached outside continuous mode
  bool singleStep = false;  // modes 3 and 4: the play mode goes back to pause
};

// Moves the buffer's cursor by one step of mode. Forward and backward move one
// frame, quick modes the quick step (landing on the range end first when the
// step would pass it), single steps one frame with a wrap to the other end at
// the range ends even outside continuous mode. Outside continuous mode,
// playing that reaches the range end asks for Pause. Mode 0 and unknown modes
// do nothing.
PLAY_STEP PlayStep(int mode, CPlaybackBuffer& buffer);

// True while a document in this mode plays on by itself (1, 2, 5, 6): the
// program then wants idle time without end.
inline bool IsPlaying(int mode) {
  return mode == kPlayForward || mode == kPlayBackward || mode == kPlayQuickBackward || mode == kPlayQuickForward;
}

// When playback may show its next frame. Each shown frame waits the play
// delay, max(0, delay) x 10 ms, counted from the start of the wait: the play
// command, then each frame shown. The wait is a due time on a clock, never a
// sleep, so the event loop goes on handling input (a Pause ends the wait at
// once) and wakes the player when the time is up.
class PLAY_PACER {
 public:
  // The clock is not owned; null means KitClock::GetSteady().
  explicit PLAY_PACER(const KitClock* clock = nullptr) { SetClock(clock); }
  void SetClock(const KitClock* clock) { m_pClock = clock != nullptr ? clock : &KitClock::GetSteady(); }

  // The wait of one shown frame for a play delay (in units of 10 ms).
  static KitClock::Ms CalcDelay(int delay) { return KitClock::Ms(delay > 0 ? 10LL * delay : 0); }
  // The next frame is due delay from now.
  void StartWait(int delay) { m_due = m_pClock->Now() + CalcDelay(delay); }
  // What is left of the wait; 0 once the next frame may show.
  KitClock::Ms CalcTimeLeft() const {
    const KitClock::Ms left = m_due - m_pClock->Now();
    return left.count() > 0 ? left : KitClock::Ms(0);
  }

 private:
  const KitClock* m_pClock = nullptr;
  KitClock::Ms m_due{0};
};
