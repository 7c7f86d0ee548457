// GR_SCENE_TRAJ: a container of 3D analysis overlays drawn together at one frame.
#include "graphics/gr_scene_traj.h"

#include <cstring>

#include "graphics/gr_frame_entity.h"

// Keeps an owned list of drawables with unique names and draws it between a Begin and an End that
// the derived class supplies. AddEntity looks for the name through FindEntity first; once it
// returns 1, nobody else may delete the pointer. The counter is shared by every container and
// moves on only when a default name is made.
int g_grSceneTrajCounter = 1;

GR_SCENE_TRAJ::GR_SCENE_TRAJ(const STRING& name) : m_name(name), m_entities(0, 10) {
  if (m_name.GetLength() == 0) {
    m_name.Format("GR_SCENE_TRAJ_%d", g_grSceneTrajCounter);
    ++g_grSceneTrajCounter;
  }
}

GR_SCENE_TRAJ::~GR_SCENE_TRAJ() {
  for (int i = 0; i < m_entities.GetSize(); ++i) delete m_entities[i];
}

int GR_SCENE_TRAJ::AddEntity(GR_FRAME_ENTITY* entity) {
  if (entity == nullptr || HasEntity(entity->GetName().GetText())) return 0;
  m_entities.Add(entity);
  return 1;
}

GR_FRAME_ENTITY* GR_SCENE_TRAJ::FindEntity(const char* name) const {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < m_entities.GetSize(); ++i) {
    if (std::strcmp(m_entities[i]->GetName().GetText(), name) == 0) return m_entities[i];
  }
  return nullptr;
}

int GR_SCENE_TRAJ::RemoveEntity(GR_FRAME_ENTITY* entity) {
  for (int i = 0; i < m_entities.GetSize(); ++i) {
    if (m_entities[i] == entity) {
      // The pointer leaves the list before it is deleted, and the immediate return means the loop
      // never runs on over shifted indices.
      delete m_entities.RemoveAt(i);
      return 1;
    }
  }
  return 0;
}

void GR_SCENE_TRAJ::GetValueTraceNames(PTR_ARRAY<const STRING>& names) const {
  for (int i = 0; i < m_entities.GetSize(); ++i) {
    if (m_entities[i]->Kind() == kGrFrameValueTrace) names.Add(&m_entities[i]->GetName());
  }
}

void GR_SCENE_TRAJ::Draw(int frame) {
  Begin();
  for (int i = 0; i < m_entities.GetSize(); ++i) m_entities[i]->Draw(frame);
  End();
}
