// CPlaybackController: play commands and idle steps by play mode, and where the play cursor goes.
#include "appkit/core/PlaybackController.h"

#include "appkit/core/PlaybackBuffer.h"

// Turns play modes into cursor moves on a playback buffer, paced by due times. Command readies the
// cursor and starts the first wait; Idle lets PlayStep run once that wait is over, then starts the
// next. The mode belongs to the caller: Idle changes it only after a single step, and a reached
// range end is merely reported through postPause.
PLAY_STEP PlayStep(int mode, CPlaybackBuffer& b) {
  PLAY_STEP step;
  const int current = b.GetCurrentFrame();
  const int start = b.GetStartFrame();
  const int end = b.GetEndFrame();
  const bool continuous = b.IsContinuous();
  switch (mode) {
    case kPlayForward:
      step.frame = b.NextFrame();
      break;
    case kPlayQuickForward:
      // QuickForward alone would refuse an overrunning step outside continuous mode, and the range
      // end would never be reached. At 97 with end 99 and step 3, the cursor goes to 99 and stays
      // there, so postPause is set; in continuous mode it wraps on to the start.
      if (current + b.GetQuickStep() > end) b.GoToFrame(end);
      step.frame = b.QuickForward();
      break;
    case kPlayBackward:
      step.frame = b.PrevFrame();
      break;
    case kPlayQuickBackward:
      if (current - b.GetQuickStep() < start) b.GoToFrame(start);
      step.frame = b.QuickBackward();
      break;
    case kPlayStepForward:
      if (!continuous && current >= end) {
        b.GoToFrame(start);
        step.frame = start;
      } else {
        step.frame = b.NextFrame();
      }
      break;
    case kPlayStepBackward:
      if (!continuous && current <= start) {
        b.GoToFrame(end);
        step.frame = end;
      } else {
        step.frame = b.PrevFrame();
      }
      break;
    default:
      return step;
  }
  step.moved = true;
  if (mode == kPlayStepForward || mode == kPlayStepBackward) {
    step.singleStep = true;
  } else if (!continuous) {
    const bool forward = mode == kPlayForward || mode == kPlayQuickForward;
    step.postPause = forward ? b.GetCurrentFrame() >= end : b.GetCurrentFrame() <= start;
  }
  return step;
}

int CPlaybackController::Command(int mode, CPlaybackBuffer* buffer, KitClock::Ms delay) {
  if (buffer != nullptr && !buffer->IsContinuous()) {
    const int current = buffer->GetCurrentFrame();
    // Without the rewind, playing from the end would stay there and ask for Pause again.
    if ((mode == kPlayForward || mode == kPlayQuickForward) && current + 1 >= buffer->GetEndFrame()) {
      buffer->GoToFrame(buffer->GetStartFrame());
    } else if ((mode == kPlayBackward || mode == kPlayQuickBackward) && current - 1 <= buffer->GetStartFrame()) {
      buffer->GoToFrame(buffer->GetEndFrame());
    }
  }
  // The first frame shown waits the delay too; a Pause ends the wait.
  m_pacer.StartWait(mode != kPlayPause ? delay : KitClock::Ms(0));
  return mode;
}

CPlaybackController::IDLE CPlaybackController::Idle(int& mode, CPlaybackBuffer& buffer, KitClock::Ms delay) {
  IDLE idle;
  if (mode == kPlayPause) return idle;
  idle.wait = m_pacer.CalcTimeLeft();
  if (idle.wait.count() > 0) return idle;
  idle.step = PlayStep(mode, buffer);
  // Must precede the IsPlaying test, so that a single step starts no new wait.
  if (idle.step.singleStep) mode = kPlayPause;
  if (!IsPlaying(mode)) return idle;
  m_pacer.StartWait(delay);
  idle.wait = m_pacer.CalcTimeLeft();
  // A delay of 0 asks for idle time at once; otherwise the caller wakes the handler after wait.
  idle.more = idle.wait.count() == 0;
  return idle;
}
