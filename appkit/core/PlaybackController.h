// CPlaybackController: idle-driven playback of a document's buffer by play mode, without a window.
#pragma once

#include <algorithm>

#include "appkit/core/KitClock.h"

class CPlaybackBuffer;

// Play modes of a document (both programs store them as int).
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
// delay (ms; none when 0 or less), counted from the start of the wait: the
// play command, then each frame shown. The wait is a due time on a clock,
// never a sleep, so the event loop goes on handling input (a Pause ends the
// wait at once) and wakes the player when the time is up. A lesson's waits
// (its delay before a record and before each of its frames) are due times on
// the same pacer.
class PLAY_PACER {
 public:
  // The clock is not owned; null means KitClock::GetSteady().
  explicit PLAY_PACER(KitClock* clock = nullptr) { SetClock(clock); }
  void SetClock(KitClock* clock) { m_pClock = clock != nullptr ? clock : &KitClock::GetSteady(); }
  KitClock& GetClock() const { return *m_pClock; }

  // The next frame is due delay from now.
  void StartWait(KitClock::Ms delay) { m_due = m_pClock->Now() + std::max(delay, KitClock::Ms(0)); }
  // What is left of the wait; 0 once the next frame may show.
  KitClock::Ms CalcTimeLeft() const {
    const KitClock::Ms left = m_due - m_pClock->Now();
    return left.count() > 0 ? left : KitClock::Ms(0);
  }

 private:
  KitClock* m_pClock = nullptr;
  KitClock::Ms m_due{0};
};

// The play commands and the idle step of the active document. The document
// keeps its play mode (an int, PLAY_MODE) and its buffer; the controller
// keeps only the wait before the next frame, so one controller serves every
// document of a program (the playing document is the active one). What the
// controller answers the program shows: the bar's frame, the posted Pause,
// the timer that ends a wait.
class CPlaybackController {
 public:
  // The clock is not owned; null means KitClock::GetSteady().
  explicit CPlaybackController(KitClock* clock = nullptr) : m_pacer(clock) {}
  void SetClock(KitClock* clock) { m_pacer.SetClock(clock); }
  KitClock& GetClock() const { return m_pacer.GetClock(); }

  // A play command choosing mode for a document now in its buffer: answers
  // the mode the document takes. Playing forward (1, 6) from the last frame
  // but one or later outside continuous mode first rewinds the buffer to the
  // range start, so the first step shows start + 1; backward (2, 5) mirrors
  // it to the range end. Pause and single steps do not rewind. The first
  // frame a playing mode shows waits the delay; Pause ends a wait. A null
  // buffer only changes the mode.
  int Command(int mode, CPlaybackBuffer* buffer, KitClock::Ms delay);
  // The play command the play bar shows for a mode's command: single steps
  // show Pause.
  static int CalcShownMode(int mode) {
    return mode == kPlayStepForward || mode == kPlayStepBackward ? int(kPlayPause) : mode;
  }

  // What one idle pass did and wants.
  struct IDLE {
    PLAY_STEP step;                // the step made (step.moved false: none)
    KitClock::Ms wait{0};          // > 0: the next frame is due then; wake the idle handler after it
    bool more = false;             // ask for idle time again at once
  };
  // One idle pass of the active document in mode (updated: a single step
  // returns it to Pause): nothing while paused, only the time left while the
  // delay runs, else one step; then, while playing, the next wait starts.
  // Idle time is asked for again only while the mode plays and nothing is to
  // be waited for.
  IDLE Idle(int& mode, CPlaybackBuffer& buffer, KitClock::Ms delay);

  // What is left of the wait before the next frame.
  KitClock::Ms CalcTimeLeft() const { return m_pacer.CalcTimeLeft(); }
  // The pacer, for what plays the active document in steps of its own (a
  // lesson) while the idle passes leave it.
  PLAY_PACER& GetPacer() { return m_pacer; }

 private:
  PLAY_PACER m_pacer;
};
