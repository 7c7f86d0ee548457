// KICK_CAPTURE: a scripted soccer kick, its capture markers and its ground truth.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/synthetic_capture.h"

// One lesson of the capture's lesson blob: its name and the script file
// whose bytes are its script.
struct KICK_LESSON {
  std::string name;
  std::string scriptPath;
};

// What to script: the soccer marker set (32 and 33 right-footed, 34 and 35
// left-footed; 33 and 35 carry the foot markers at 90 degrees), the
// sampling, which end of the capture has the lower heels, a few missing
// samples, and the capture file version (2 or 4); then what the soccer
// program reads beside the markers: the subject's name and gender ("male" or
// "female"), the kit (a row name of the table database's "configuracion"
// table, stored as the figure-set name) and the skin ("skin<n>", a row of
// its "skin" table, stored as the skin number n), the lesson blob and the
// attached files.
struct KICK_OPTIONS {
  int modelId = 32;
  int frames = 300;
  int rate = 200;  // frames per second
  bool heelsLowestLast = false;
  bool missing = false;
  int version = 4;
  std::string subject;         // empty: "Synthetic player" (", left-footed" for 34, 35)
  std::string gender = "male";
  std::string kit;             // empty: no figure-set name
  std::string skin = "skin2";
  // A blob of type 2 holding these lessons in order, or, with bareScript
  // set, a blob of type 1: that one script file's bytes. Not both.
  std::vector<KICK_LESSON> lessons;
  std::string bareScript;
  // When not negative, the lesson count written at the head of a type-2
  // blob in place of the true one (a blob whose count lies).
  int claimedLessons = -1;
  // Files attached in order, each under its name without folders.
  std::vector<std::string> attachments;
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
  // The kicking foot's top point moves fastest here once filtered as the
  // soccer model filters its joint coordinates (7 Hz), at this speed (mm/s);
  // the scripted path is fastest at scriptedKeyFrame, at peakSpeed.
  int keyFrame = 0;
  double keySpeedFiltered = 0.0;
  int scriptedKeyFrame = 0;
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
  // The texts, blob and attachments of the options, the scripts read.
  std::string subject;
  char gender = 'M';
  std::string kit;
  int skin = 2;
  int blobType = 0;  // 0 none, 1 one bare script, 2 lessons
  std::vector<std::uint8_t> blob;
  std::vector<std::string> attachments;
};

// The lesson blob of lessons (name, script bytes): a 32-bit count, then per
// lesson a 264-byte header {32-bit script length, 32-bit name length, the
// name in 256 bytes padded with zeros}, then the scripts back to back
// without terminators; integers little-endian. claimedCount, when not
// negative, is written as the count in place of the number of lessons.
// Throws std::runtime_error for a name longer than 256 bytes.
std::vector<std::uint8_t> PackLessonBlob(const std::vector<std::pair<std::string, std::string>>& lessons,
                                         int claimedCount = -1);

// An empty text when the options can be scripted, else why not.
std::string CheckKickOptions(const KICK_OPTIONS& options);

// Scripts the kick and reads the lesson scripts. Throws std::runtime_error
// when the options are refused, a script or a file to attach cannot be
// read or the markers cannot be placed.
KICK_CAPTURE BuildKickCapture(const KICK_OPTIONS& options);

// Writes the capture through CAPTURE_FILE (as version 2 when asked: no
// records, the version byte 2); its result code (0 on success;
// CAPTURE_FILE::kCannotOpen when a file to attach cannot be read).
int WriteKickCapture(const KICK_CAPTURE& capture, const char* path);

// The soccer model's knee flexions (11, 12) and, where both feet's
// horizontal directions are longer than 50 mm, the angle between the feet
// (81, 82) and the feet's directions (83, 84), in degrees, as the model
// measures them on the basic points of one frame (KICK_CAPTURE::joints
// order), tagged with frame.
std::vector<KICK_VALUE> KickLegAngles(const std::array<std::array<double, 3>, 21>& points, int frame);

// Writes the ground truth as "key=value" lines; false when it cannot be written.
bool WriteKickTruth(const KICK_TRUTH& truth, const char* path);
