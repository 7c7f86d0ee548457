// The global scene registry: every scene the flat API made, findable by name.
#pragma once

class SCENE;

// One program-wide list, made on first use and freed at exit (the scenes
// still listed then are not deleted). The registry owns no scene except
// that SceneRegistryRemove deletes the scene it removes.

// Appends the scene (null, or a scene already listed, is ignored).
void SceneRegistryAdd(SCENE* scene);
// Takes the scene out of the list and deletes it; nothing (and nothing
// deleted) when it is not listed. Needs the scene's context current.
void SceneRegistryRemove(SCENE* scene);
// The first registered scene with exactly that name, or null.
SCENE* SceneRegistryFind(const char* name);
// Number of registered scenes.
int SceneRegistryCount();
