// Scene definition files (".def"): the graphic objects of a figure, their sizes and the segments they hang on.
#pragma once

#include <functional>
#include <vector>

class ANIMATED_MODEL;
class FMAT44;
class GR_GEOMETRY;
class SCENE;

// Error codes the reader pushes on the global error stack (level 2).
constexpr int kSceneFileMissing = 5005;   // text: the full path of the file
constexpr int kSceneFileSyntax = 5006;    // text: the name handed to the reader
constexpr int kSceneObjectFailed = 5007;  // text: the name handed to the reader

// Where a figure node hangs: the address of a playback slot's current-pose
// entry (a slot of the program's slot table, 0..slotCount - 1), or null when
// the slot has none.
using SceneSlotLookup = std::function<FMAT44**(int slot)>;

// What the program brings to the reader (golf: EvaluateDimensionToken of
// golfmodels/golfer_dimensions.h and kGolferSlotCount).
struct SCENE_DEFINITION_RULES {
  // A value token: a number or one of the body model's dimensions; false
  // when it is neither.
  bool (*evaluateToken)(ANIMATED_MODEL* model, const char* token, double* value);
  // Slots 0..slotCount - 1 may be named on an OBJECT line.
  int slotCount;
  // A line longer than this (line end not counted) is 5006; 0: any length.
  int maxLineLength = 0;
};

// Reads one scene definition file `name` (relative to <programFolder>../files/,
// backslashes allowed) into `scene`. Each line is split at blanks and tabs;
// its first token, compared without case, is one of
//   OBJECT file nodeName slot   load <programFolder>file (materials from
//                               <programFolder>../files/materials/materials.d,
//                               "transRed" added to the scene) and hang it on
//                               the slot with GrSetNodeMatrixRef
//   SCALE x y z | ROTATE x y z | TRANSLATE x y z
//                               change the vertices of the last OBJECT's node;
//                               values through rules.evaluateToken, angles in radians
//   ##                          a comment (the marker is a token of its own)
// Lines without any token are skipped; CRLF line ends are accepted.
// Each node placed is appended to *figureNodes, then onObject() (may be empty)
// runs. Errors, level 2, on the global error stack: 5005 file missing (text:
// its path); 5006 a line over rules.maxLineLength, unknown keyword, wrong token count, a transform line before
// any OBJECT line, or a value token that is neither keyword nor number;
// 5007 object that cannot be loaded (graphics library exceptions included)
// or a slot that is not an integer 0..rules.slotCount - 1 with a pose entry.
// Reading stops at the first error; nodes placed before it stay in the scene
// and in *figureNodes. Answers 1 or 0.
// The caller makes a GL context current first.
int ReadSceneDefinition(SCENE* scene, const char* programFolder, const char* name, ANIMATED_MODEL* model,
                        const SCENE_DEFINITION_RULES& rules, const SceneSlotLookup& slotOf,
                        std::vector<GR_GEOMETRY*>* figureNodes,
                        const std::function<void()>& onObject = {});
