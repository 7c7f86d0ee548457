// Figure builder: the golfer figure, hands and clubs as PRAVO objects in their segments' frames,
// and the scene definition files that hang them.
#pragma once

#include <string>
#include <vector>

class FIGURE_POSE;

// One generated file: its path relative to the data folder ("human/man/torso.prv",
// "files/definition/man.def") and its bytes.
struct FIGURE_FILE {
  std::string path;
  std::string text;
};

// The program scales every figure node by this after reading its scene
// definition file; the objects are written at 1/27 of their size in mm.
inline constexpr double kFigureScale = 27.0;

// Builds every object and scene definition file. Each piece is shaped around
// the joint points of the scripted golfer at address (right: right-handed,
// left: left-handed; body pieces from the right-handed one), moved into its
// segment's frame (the inverse of the segment pose), divided by the figure
// scale 27 and by the dimension factors of that golfer along the axes its
// SCALE line names, so that the program, scaling them back, draws the same
// figure for that golfer and resizes it to every other. Deterministic.
// Empty, with *error set, when a segment pose cannot be had.
std::vector<FIGURE_FILE> BuildFigureFiles(const FIGURE_POSE& right, const FIGURE_POSE& left,
                                          std::string* error);

// The soccer player's figure: pieces shaped around the kicker of a soccer
// kick at frame 1, hung on the soccer program's slots
// (soccermodels/soccer_slots.h) and sized by its dimension keywords, in
// human/soccer/, and their scene definition file
// files/soccer/definition/man.def. Deterministic. Empty, with *error set,
// when a point or segment pose cannot be had.
std::vector<FIGURE_FILE> BuildSoccerFigureFiles(const FIGURE_POSE& kicker, std::string* error);

// Writes the files below dataRoot (folders created), each through a
// temporary file renamed into place. An empty text, or the first failure.
std::string WriteFigureFiles(const std::vector<FIGURE_FILE>& files, const std::string& dataRoot);

// The scene definition files the program reads, in the order written.
extern const char* const kFigureDefinitions[10];
