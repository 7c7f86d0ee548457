// GR_SCENE_TRAJ: a container of 3D analysis overlays drawn together at one frame.
#pragma once

#include "core/ptr_array.h"
#include "core/str.h"

class GR_FRAME_ENTITY;

// Program-wide counter of containers: one made without a name takes
// "GR_SCENE_TRAJ_%d" with it (GR_SCENE_TRAJ_1 first) and advances it.
extern int g_grSceneTrajCounter;

// The drawables in the order they were added, owned: the container deletes
// them when they are removed and when it is destroyed. Names are unique
// within a container (compared exactly). Draw runs Begin, every drawable at
// the frame, then End; it needs the caller's OpenGL context current.
class GR_SCENE_TRAJ {
 public:
  GR_SCENE_TRAJ(const GR_SCENE_TRAJ&) = delete;
  GR_SCENE_TRAJ& operator=(const GR_SCENE_TRAJ&) = delete;
  // Deletes every drawable still listed.
  virtual ~GR_SCENE_TRAJ();

  // Saves and sets the state the overlays draw in; End restores it.
  virtual void Begin() = 0;
  virtual void End() = 0;

  // 1: appended, the container owns it now. 0: refused (null, or a
  // drawable of that name is listed); the caller keeps it.
  int AddEntity(GR_FRAME_ENTITY* entity);
  // The first drawable with exactly that name, or null.
  GR_FRAME_ENTITY* FindEntity(const char* name) const;
  bool HasEntity(const char* name) const { return FindEntity(name) != nullptr; }
  // Removes and deletes the drawable; a pointer not listed is left alone.
  // 1 when it was listed.
  int RemoveEntity(GR_FRAME_ENTITY* entity);
  // Appends the address of the name of every value trace, in list order.
  void GetValueTraceNames(PTR_ARRAY<const STRING>& names) const;
  void Draw(int frame);

  const STRING& GetName() const { return m_name; }
  int GetCount() const { return m_entities.GetSize(); }
  GR_FRAME_ENTITY* GetEntity(int index) const { return m_entities[index]; }

 protected:
  // An empty name gives the default name.
  explicit GR_SCENE_TRAJ(const STRING& name);

 private:
  STRING m_name;
  PTR_ARRAY<GR_FRAME_ENTITY> m_entities;
};
