// The global registry of 2D sketch scenes: every sketch scene the Dr API made.
#pragma once

class DR_SCENE2D;

// One program-wide list, made on first use and freed at exit (the scenes
// still listed then are not deleted). A scene counts as registered while
// its pointer is in the list.

// Appends the scene (null, or a scene already listed, is ignored).
void Scene2DRegistryAdd(DR_SCENE2D* scene);
// Takes the scene out of the list and destroys it; nothing when it is not listed.
void Scene2DRegistryRemove(DR_SCENE2D* scene);
// The scene at index; null outside 0..count - 1.
DR_SCENE2D* Scene2DRegistryGet(int index);
int Scene2DRegistryCount();
// True when the scene is listed (its pointer compared, never followed).
bool Scene2DRegistryHas(const DR_SCENE2D* scene);
