// One step of idle-driven playback: where the play cursor goes for a play mode.
#pragma once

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
