// The global scene registry: every scene the flat API made, findable by name.
#include "graphics/scene_registry.h"

#include <cstring>

#include "core/ptr_array.h"
#include "graphics/scene.h"

namespace {

// Made on first use, so a scene registered from another file's static
// initialiser finds it ready; its slot block goes at exit.
PTR_ARRAY<SCENE>& Registry() {
  static PTR_ARRAY<SCENE> registry(0, 10);
  return registry;
}

int IndexOf(const SCENE* scene) {
  PTR_ARRAY<SCENE>& registry = Registry();
  for (int i = 0; i < registry.GetSize(); ++i) {
    if (registry[i] == scene) return i;
  }
  return -1;
}

}  // namespace

void SceneRegistryAdd(SCENE* scene) {
  if (scene == nullptr || IndexOf(scene) >= 0) return;
  Registry().Add(scene);
}

void SceneRegistryRemove(SCENE* scene) {
  const int index = IndexOf(scene);
  if (index < 0) return;
  delete Registry().RemoveAt(index);
}

SCENE* SceneRegistryFind(const char* name) {
  if (name == nullptr) return nullptr;
  PTR_ARRAY<SCENE>& registry = Registry();
  for (int i = 0; i < registry.GetSize(); ++i) {
    if (std::strcmp(registry[i]->GetName().GetText(), name) == 0) return registry[i];
  }
  return nullptr;
}

int SceneRegistryCount() { return Registry().GetSize(); }
