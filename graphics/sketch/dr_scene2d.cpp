// DR_SCENE2D: the 2D sketch scene of one view, its strokes drawn over the 3D picture.
#include "graphics/sketch/dr_scene2d.h"

#include <memory>

#include "graphics/sketch/dr_entity2d.h"

// Keeps the scene's owned entity list: AddEntity takes ownership, while RemoveEntity, Clear and
// the destructor take a pointer out of the list before deleting it. Lookups compare pointers in a
// linear scan.
int g_drSceneCounter = 1;

DR_SCENE2D::DR_SCENE2D() : m_entities(0, 10) {
  m_name.Format("DR_SCENE2D%d", g_drSceneCounter);
  ++g_drSceneCounter;
}

DR_SCENE2D::~DR_SCENE2D() { Clear(); }

void DR_SCENE2D::SetColor(float r, float g, float b) {
  m_color[0] = r;
  m_color[1] = g;
  m_color[2] = b;
}

void DR_SCENE2D::AddEntity(DR_ENTITY2D* entity) {
  if (entity == nullptr) return;
  std::unique_ptr<DR_ENTITY2D> owned(entity);  // destroyed if the list cannot grow
  m_entities.Add(entity);
  // Reached only once Add has returned; without it, owned would delete an entity the list now
  // holds.
  owned.release();
}

void DR_SCENE2D::RemoveEntity(DR_ENTITY2D* entity) {
  for (int i = 0; i < m_entities.GetSize(); ++i) {
    if (m_entities[i] == entity) {
      delete m_entities.RemoveAt(i);
      return;
    }
  }
}

bool DR_SCENE2D::HasEntity(const DR_ENTITY2D* entity) const {
  for (int i = 0; i < m_entities.GetSize(); ++i) {
    if (m_entities[i] == entity) return true;
  }
  return false;
}

DR_ENTITY2D* DR_SCENE2D::GetEntity(int index) const {
  return index >= 0 && index < m_entities.GetSize() ? m_entities[index] : nullptr;
}

void DR_SCENE2D::Clear() {
  // Going from the end keeps the remaining indexes valid as the list shrinks.
  for (int i = m_entities.GetSize() - 1; i >= 0; --i) delete m_entities.RemoveAt(i);
}
