// KICK_CAPTURE: a scripted soccer kick, its capture markers and its ground truth.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/synthetic_capture.h"

// What to script: the soccer marker set (32 and 33 right-footed, 34 and 35
// left-footed; 33 and 35 carry the foot markers at 90 degrees), the
// sampling, which end of the capture has the lower heels, a few missing
// samples, and the capture file version (2 or 4).
struct KICK_OPTIONS {
  int modelId = 32;
  int frames = 300;
  int rate = 200;  // frames per second
  bool heelsLowestLast = false;
  bool missing = false;
  int version = 4;
};

using KICK_GAP = SYNTHETIC_GAP;

// A value the soccer model must give at a frame (from 1): an analysis
// variable by id (degrees, 41 in mm).
struct KICK_VALUE {
  int frame = 0;
  int variable = 0;
  double value = 0.0;
};

// What the capture was made from. Lengths in mm, frames from 1 unless said.
struct KICK_TRUTH {
  int modelId = 32;
  int frames = 0;
  int rate = 0;
  int version = 4;
  int laterality = 0;      // 0 right-footed, 1 left-footed
  int referenceFrame = 0;  // 0-based: the end with the lower heels
  // 80 mm under the mean of the top-of-foot points at the reference frame.
  double groundOrigin[3] = {};
  // The kicking foot's top point moves fastest here (the scripted path).
  int keyFrame = 0;
  double peakSpeed = 0.0;  // mm/s
  std::vector<KICK_GAP> gaps;
  std::vector<KICK_VALUE> values;
};

// The markers of every frame (SYNTHETIC_MARKERS). joints[f][i] holds, for the 21 basic points of the soccer model in
// basic-point order, the position the soccer estimation gives back at frame
// f (the wrists, heels, tops of the feet and head points are the markers
// themselves); topOfFoot[f] the right and left top-of-foot points.
struct KICK_CAPTURE : SYNTHETIC_MARKERS {
  KICK_TRUTH truth;
  std::vector<std::array<std::array<double, 3>, 21>> joints;
};

// An empty text when the options can be scripted, else why not.
std::string CheckKickOptions(const KICK_OPTIONS& options);

// Scripts the kick. Throws std::runtime_error when the options are refused
// or the markers cannot be placed.
KICK_CAPTURE BuildKickCapture(const KICK_OPTIONS& options);

// Writes the capture through CAPTURE_FILE (as version 2 when asked: no
// records, the version byte 2); its result code (0 on success).
int WriteKickCapture(const KICK_CAPTURE& capture, const char* path);

// Writes the ground truth as "key=value" lines; false when it cannot be written.
bool WriteKickTruth(const KICK_TRUTH& truth, const char* path);
