// The golf program's scene definition files: the kit's reader with the golfer's dimensions and slot table.
#pragma once

#include "appkit/core/SceneDefinition.h"
#include "golfmodels/golfer_dimensions.h"
#include "golfmodels/golfer_slots.h"

// Value tokens are golfer dimensions (EvaluateDimensionToken); slots are
// those of the golfer's slot table (0..kGolferSlotCount - 1).
inline constexpr SCENE_DEFINITION_RULES kGolferSceneRules = {EvaluateDimensionToken, kGolferSlotCount};

inline int ReadSceneDefinition(SCENE* scene, const char* programFolder, const char* name, ANIMATED_MODEL* model,
                               const SceneSlotLookup& slotOf, std::vector<GR_GEOMETRY*>* figureNodes,
                               const std::function<void()>& onObject = {}) {
  return ReadSceneDefinition(scene, programFolder, name, model, kGolferSceneRules, slotOf, figureNodes, onObject);
}
