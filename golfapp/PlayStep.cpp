// One step of idle-driven playback: where the play cursor goes for a play mode.
#include "golfapp/PlayStep.h"

#include "appkit/PlaybackBuffer.h"

// Moves the buffer's cursor as the mode asks and then judges from its new position whether playing
// has to pause. The range and the continuous flag are read before the move; the pause test asks
// the buffer for the current frame again.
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
      // With end 100 and quick step 5, frame 97 would give 102, so the cursor is first put on 100;
      // from 95 the sum is exactly 100 and nothing is adjusted.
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
