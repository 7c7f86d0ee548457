// The global registry of 2D sketch scenes: every sketch scene the Dr API made.
#include "graphics/scene2d_registry.h"

#include "core/ptr_array.h"
#include "graphics/sketch/dr_scene2d.h"

namespace {

// Holds sketch scene pointers in one function-local list, where scenes are looked up by address or
// position and removal also deletes the scene.
PTR_ARRAY<DR_SCENE2D>& Registry() {
  static PTR_ARRAY<DR_SCENE2D> registry(0, 10);
  return registry;
}

int IndexOf(const DR_SCENE2D* scene) {
  PTR_ARRAY<DR_SCENE2D>& registry = Registry();
  for (int i = 0; i < registry.GetSize(); ++i) {
    if (registry[i] == scene) return i;
  }
  return -1;
}

}  // namespace

void Scene2DRegistryAdd(DR_SCENE2D* scene) {
  // A second entry would outlive the scene, since removal takes out one entry and deletes.
  if (scene == nullptr || IndexOf(scene) >= 0) return;
  Registry().Add(scene);
}

void Scene2DRegistryRemove(DR_SCENE2D* scene) {
  const int index = IndexOf(scene);
  // The entry leaves the list before the destructor runs.
  if (index >= 0) delete Registry().RemoveAt(index);
}

DR_SCENE2D* Scene2DRegistryGet(int index) {
  PTR_ARRAY<DR_SCENE2D>& registry = Registry();
  return index >= 0 && index < registry.GetSize() ? registry[index] : nullptr;
}

int Scene2DRegistryCount() { return Registry().GetSize(); }

bool Scene2DRegistryHas(const DR_SCENE2D* scene) { return scene != nullptr && IndexOf(scene) >= 0; }
