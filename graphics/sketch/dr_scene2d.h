// DR_SCENE2D: the 2D sketch scene of one view, its strokes drawn over the 3D picture.
#pragma once

#include "core/ptr_array.h"
#include "core/str.h"

class DR_ENTITY2D;

// Program-wide counter of sketch scenes: each construction takes its value
// for the name "DR_SCENE2D%d" and advances it (DR_SCENE2D1 first).
extern int g_drSceneCounter;

// The entities in drawing order, owned: removing one or clearing the scene
// destroys them, and so does the scene's destruction. The colour (white)
// and width (2.0) are given to entities created afterwards; changing them
// leaves existing entities as they are.
class DR_SCENE2D {
 public:
  DR_SCENE2D(const DR_SCENE2D&) = delete;
  DR_SCENE2D& operator=(const DR_SCENE2D&) = delete;
  virtual ~DR_SCENE2D();

  // Every entity in list order, over the whole window, whatever the camera.
  virtual void Draw() = 0;

  void SetColor(float r, float g, float b);
  void SetWidth(float width) { m_width = width; }
  // Appends the entity; the scene owns it from now on.
  void AddEntity(DR_ENTITY2D* entity);
  // Removes the first element equal to the pointer and destroys it;
  // nothing when it is not listed.
  void RemoveEntity(DR_ENTITY2D* entity);
  bool HasEntity(const DR_ENTITY2D* entity) const;
  // Null outside 0..count - 1.
  DR_ENTITY2D* GetEntity(int index) const;
  // Destroys every entity, last to first.
  void Clear();
  int GetCount() const { return m_entities.GetSize(); }

  const STRING& GetName() const { return m_name; }
  const float* GetColor() const { return m_color; }
  float GetWidth() const { return m_width; }

 protected:
  DR_SCENE2D();

  STRING m_name;
  float m_color[3] = {1.0f, 1.0f, 1.0f};
  float m_width = 2.0f;
  PTR_ARRAY<DR_ENTITY2D> m_entities;
};
