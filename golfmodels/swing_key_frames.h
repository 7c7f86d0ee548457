// The golf swing's key frames on the club head's path.
#pragma once

// Searches the club head's path for the top of the backswing, the impact and
// the finish. positions: n points (x along the target line, y up, mm);
// speeds: n club-head speeds; period: seconds per frame. out receives the
// 0-based frames (top, impact, finish), each 0 until found. Returns 0 when all
// three were found, else -1 (also for n < 1, null arrays or a period that is
// not positive): the fastest frame must come after frame 0, the top is the
// slowest frame between the start of the swing (first speed above 15 % of the
// maximum) and the fastest frame, the impact the frame nearest the address x
// (frame 0) searched from 0.1 s before the lowest point after the top (from
// frame 0 when that is earlier), the finish the first local speed minimum
// after impact followed by rising speeds (else the last frame).
int SearchSwingKeyFrames(const double (*positions)[3], const double* speeds, int n, double period,
                         int out[3]);
