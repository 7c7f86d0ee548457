// SWING_CAPTURE: a scripted golf swing, its capture markers and its ground truth.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/synthetic_capture.h"

// What to script: the golfer marker set (11 standard club, 41 standard club
// and a marker on each forearm, 64 custom club),
// the golfer's hand, and the sampling. The swing needs at least 0.9 s.
struct SWING_OPTIONS {
  int modelId = 11;
  bool leftHanded = false;
  int frames = 240;
  int rate = 240;  // frames per second
  // Off: the capture's joint-centre estimation byte says the markers are to
  // be taken as they are (the golfer model then measures the club from the
  // raw club markers).
  bool jointEstimation = true;
};

using SWING_GAP = SYNTHETIC_GAP;

// A scripted joint centre at one frame (from 1), by the model's point name.
struct SWING_POINT {
  int frame = 0;
  std::string name;
  double position[3] = {};
};

// An analysis variable of the golfer model, by its name, at one frame (from 1),
// in degrees, computed from the scripted joint centres by the variable's formula.
struct SWING_ANGLE {
  int frame = 0;
  std::string name;
  double degrees = 0.0;
};

// What the capture was made from. Lengths in mm, speeds in mm/s (and mph),
// frames numbered from 1 as the body model hands them out. The segment
// lengths are between the joint centres that the golfer model estimates
// from the markers: shoulder-elbow, elbow-wrist (the wrist point the model
// derives from the club markers), hip-knee, knee-ankle, hip to hip, shoulder
// to shoulder, pelvis centre to throat, throat to the neck point.
struct SWING_TRUTH {
  int modelId = 11;
  int frames = 0;
  int rate = 0;
  int laterality = 0;  // 0 right-handed, 1 left-handed
  bool jointEstimation = true;
  // From the "club_top" marker's shaft point along the shaft to the head; with
  // the estimation off, from the "club_top" marker itself along the line of
  // the club markers down to the ground, as the model then measures it.
  double clubLength = 0.0;
  double planeAngleDeg = 0.0;  // swing plane against the ground
  // The top as the golfer model detects it: the slowest frame of the club
  // head once the markers are filtered as the model filters them (a frame or
  // two before the scripted reversal of the swing angles).
  int topFrame = 0;
  int scriptedTopFrame = 0;  // the arm and shaft angles reverse here
  int impactFrame = 0;       // scripted: head lowest, back at its address position
  int detectedImpactFrame = 0;  // the model's search on the filtered head (not written)
  double impactHeadSpeed = 0.0;  // scripted
  double impactHeadSpeedMph = 0.0;
  double impactHeadSpeedFiltered = 0.0;  // of the filtered club head, as the model measures it
  double target[2][3] = {};  // the "RC3O" points p0 (towards the target) and p1 (the ball)
  double upperArm = 0.0;
  double forearm = 0.0;
  double thigh = 0.0;
  double shank = 0.0;
  double hipWidth = 0.0;
  double shoulderWidth = 0.0;
  double torsoHeight = 0.0;
  double neckLength = 0.0;
  std::vector<SWING_GAP> gaps;
  // The wrist points and elbow joints at the address, the top and impact.
  std::vector<SWING_POINT> points;
  // A few analysis variables at the address, in the backswing, at the top and impact.
  std::vector<SWING_ANGLE> angles;
};

// The markers of every frame (SYNTHETIC_MARKERS). basicPoints[f][i] holds, for the 20 golfer basic points in basic-point order
// (22 with the forearm marker set: its two forearm markers last), the position
// the model's joint-centre estimation should give at frame f (wrists
// excluded: they are derived points).
struct SWING_CAPTURE : SYNTHETIC_MARKERS {
  SWING_TRUTH truth;
  std::vector<std::vector<std::array<double, 3>>> basicPoints;
};

// An empty text when the options can be scripted, else why not.
std::string CheckSwingOptions(const SWING_OPTIONS& options);

// Scripts the swing. Throws std::runtime_error when the options are refused
// by CheckSwingOptions or the body cannot reach the club.
SWING_CAPTURE BuildSwingCapture(const SWING_OPTIONS& options);

// Writes the capture through CAPTURE_FILE; its result code (0 on success).
int WriteSwingCapture(const SWING_CAPTURE& capture, const char* path);

// Writes the ground truth as "key=value" lines; false when the file cannot be written.
bool WriteSwingTruth(const SWING_TRUTH& truth, const char* path);

// Reads a capture back and compares it with what was scripted: frame count,
// rate, marker set, joint-centre estimation byte, every marker row (float
// precision), the missing samples and the "RC3O" record. An empty text when all agree, else the first
// disagreement.
std::string CheckSwingCaptureFile(const SWING_CAPTURE& capture, const char* path);
