// The flat 3D overlay API and the program-wide list of overlay containers.
#include "graphics/api/grtraj.h"

#include <cstring>
#include <memory>

#include "core/ptr_array.h"
#include "graphics/api/gr_api_p.h"
#include "graphics/gr_frame_angle.h"
#include "graphics/gr_frame_marked_trace.h"
#include "graphics/gr_frame_plane.h"
#include "graphics/gr_frame_ribbon.h"
#include "graphics/gr_frame_segment.h"
#include "graphics/gr_frame_trace.h"
#include "graphics/gr_frame_value_trace.h"
#include "graphics/gr_scene_traj_gl.h"

using gr_api::Guarded;

namespace {

// Every container the API made, until it is deleted. Made on first use;
// its slot block goes at exit (containers still listed then are not deleted).
PTR_ARRAY<GR_SCENE_TRAJ>& TrajSceneRegistry() {
  // Each caller gets a reference to this one list, so what RegistryAdd and GrTrajDeleteScene
  // change is what RegistryIndex searches.
  static PTR_ARRAY<GR_SCENE_TRAJ> registry(0, 10);
  return registry;
}

// Compares addresses and never looks inside the container passed in, so a null pointer or one that
// is no longer listed simply answers -1.
int RegistryIndex(const GR_SCENE_TRAJ* container) {
  PTR_ARRAY<GR_SCENE_TRAJ>& registry = TrajSceneRegistry();
  for (int i = 0; i < registry.GetSize(); ++i) {
    if (registry[i] == container) return i;
  }
  return -1;
}

// Appends the container unless one of that name is listed; 1 when added.
int RegistryAdd(GR_SCENE_TRAJ* container) {
  PTR_ARRAY<GR_SCENE_TRAJ>& registry = TrajSceneRegistry();
  for (int i = 0; i < registry.GetSize(); ++i) {
    // Names are compared exactly, including case. The listed containers are read here, so a
    // container must leave the list before it is deleted.
    if (std::strcmp(registry[i]->GetName().GetText(), container->GetName().GetText()) == 0) return 0;
  }
  registry.Add(container);
  return 1;
}

// Makes the drawable, lets fill give it its data, offers it to the
// container. Null (nothing kept, the drawable deleted) when fill refuses the
// data, the container refuses the drawable or memory runs out.
template <class T, class MAKE, class FILL>
T* AddDrawable(GR_SCENE_TRAJ* container, MAKE make, FILL fill) {
  if (container == nullptr) return nullptr;
  // The drawable is both made and filled inside the guard, so an exception from a constructor or
  // from fill also ends as null.
  return Guarded<T*>(nullptr, [&]() -> T* {
    // Owns the drawable until release() below; each early return and any exception on the way
    // deletes it.
    std::unique_ptr<T> entity(make());
    // Filling comes before the container sees the drawable, so one whose data was refused is never
    // listed.
    if (!fill(*entity)) return nullptr;
    if (container->AddEntity(entity.get()) == 0) return nullptr;
    return entity.release();  // the container owns it now
  });
}

}  // namespace

GR_SCENE_TRAJ* GrTrajCreateScene() {
  return Guarded<GR_SCENE_TRAJ*>(nullptr, []() -> GR_SCENE_TRAJ* {
    std::unique_ptr<GR_SCENE_TRAJ> container(new GR_SCENE_TRAJ_GL());
    // The name is the one the new container has from its construction. If a listed container has
    // the same name, the new one is deleted and the answer is null.
    if (RegistryAdd(container.get()) == 0) return nullptr;
    return container.release();
  });
}

// Only a listed container is deleted, so a second call with the same pointer does nothing. The
// answer is 1 either way.
int GrTrajDeleteScene(GR_SCENE_TRAJ* container) {
  const int index = RegistryIndex(container);
  // RemoveAt takes the container off the list and hands it back, so the list no longer holds it
  // when its destructor runs.
  if (index >= 0) delete TrajSceneRegistry().RemoveAt(index);
  return 1;
}

// The null test must come first because the fill step dereferences points. Both lambdas run before
// AddDrawable returns, so capturing the arguments by reference is enough. The functions below
// follow the same pattern with other drawables.
GR_FRAME_TRACE* GrTrajAddTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points, const STRING& name) {
  if (points == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_TRACE>(
      container, [&] { return new GR_FRAME_TRACE(name); },
      [&](GR_FRAME_TRACE& entity) { return entity.SetPoints(*points); });
}

GR_FRAME_MARKED_TRACE* GrTrajAddMarkedTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                            const STRING& name) {
  if (points == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_MARKED_TRACE>(
      container, [&] { return new GR_FRAME_MARKED_TRACE(name); },
      [&](GR_FRAME_MARKED_TRACE& entity) { return entity.SetPoints(*points); });
}

// Null when either list is missing or when the ribbon's SetPoints refuses the pair.
GR_FRAME_RIBBON* GrTrajAddRibbon(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                 const STRING& name) {
  if (a == nullptr || b == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_RIBBON>(
      container, [&] { return new GR_FRAME_RIBBON(name); },
      [&](GR_FRAME_RIBBON& entity) { return entity.SetPoints(*a, *b); });
}

// Shorthand for the overload below with noHead false, which gives segments with a head.
GR_FRAME_SEGMENT* GrTrajAddSegment(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                   const STRING& name) {
  return GrTrajAddSegment(container, a, b, false, name);
}

GR_FRAME_SEGMENT* GrTrajAddSegment(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                                   bool noHead, const STRING& name) {
  if (a == nullptr || b == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_SEGMENT>(
      container, [&] { return new GR_FRAME_SEGMENT(name, !noHead); },
      [&](GR_FRAME_SEGMENT& entity) { return entity.SetPoints(*a, *b); });
}

// The order of the lists matters: the vertex points go first, then the points of the two arms.
GR_FRAME_ANGLE* GrTrajAddAngle(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* vertex,
                               const PTR_ARRAY<FVECTOR3>* p, const PTR_ARRAY<FVECTOR3>* q, const STRING& name) {
  if (vertex == nullptr || p == nullptr || q == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_ANGLE>(
      container, [&] { return new GR_FRAME_ANGLE(name); },
      [&](GR_FRAME_ANGLE& entity) { return entity.SetPoints(*vertex, *p, *q); });
}

GR_FRAME_PLANE* GrTrajAddPlane(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* a, const PTR_ARRAY<FVECTOR3>* b,
                               const float* direction, const STRING& name) {
  if (a == nullptr || b == nullptr || direction == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_PLANE>(
      container, [&] { return new GR_FRAME_PLANE(name, direction); },
      [&](GR_FRAME_PLANE& entity) { return entity.SetPoints(*a, *b); });
}

GR_FRAME_VALUE_TRACE* GrTrajAddValueTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                          const PTR_ARRAY<float>* values, const STRING& name) {
  if (points == nullptr || values == nullptr) return nullptr;
  return AddDrawable<GR_FRAME_VALUE_TRACE>(
      container, [&] { return new GR_FRAME_VALUE_TRACE(name); },
      [&](GR_FRAME_VALUE_TRACE& entity) { return entity.SetPoints(*points) && entity.SetValues(*values); });
}

GR_FRAME_VALUE_TRACE* GrTrajAddSpeedTrace(GR_SCENE_TRAJ* container, const PTR_ARRAY<FVECTOR3>* points,
                                          const PTR_ARRAY<float>* speeds, const STRING& name) {
  // Needs exactly one speed for each point: 5 points with 4 speeds answer null before anything is
  // made. Otherwise the result is an ordinary value trace.
  if (points == nullptr || speeds == nullptr || points->GetSize() != speeds->GetSize()) return nullptr;
  return GrTrajAddValueTrace(container, points, speeds, name);
}

// The answer is 1 whether or not the container held the entity.
int GrTrajRemoveEntity(GR_SCENE_TRAJ* container, GR_FRAME_ENTITY* entity) {
  if (container) container->RemoveEntity(entity);
  return 1;
}

int GrTrajGetValueTraceNames(GR_SCENE_TRAJ* container, PTR_ARRAY<const STRING>* names) {
  if (container && names) {
    // If collecting the names throws, the exception stops here and the answer is still 1, so the
    // list may then be incomplete.
    Guarded(0, [&] {
      container->GetValueTraceNames(*names);
      return 1;
    });
  }
  return 1;
}

// Acts on the entity alone; the container argument is ignored and a null entity does nothing. The
// other setters that take an entity work the same way and also answer 1.
int GrTrajShow(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity) {
  if (entity) entity->Show();
  return 1;
}

int GrTrajHide(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity) {
  if (entity) entity->Hide();
  return 1;
}

int GrTrajSetFirstFrame(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity, int index) {
  if (entity) entity->SetFirstIndex(index);
  return 1;
}

// Sets the first index on each entity in the container, whatever its kind, replacing values set
// one by one with GrTrajSetFirstFrame.
int GrTrajSetFirstFrameAll(GR_SCENE_TRAJ* container, int index) {
  if (container == nullptr) return 1;
  for (int i = 0; i < container->GetCount(); ++i) container->GetEntity(i)->SetFirstIndex(index);
  return 1;
}

int GrTrajSetLastFrame(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity, int index) {
  if (entity) entity->SetLastIndex(index);
  return 1;
}

int GrTrajSetWidth(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity, float width) {
  if (entity) entity->SetWidth(width);
  return 1;
}

int GrTrajSetColor(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity, const float* rgba) {
  if (entity) entity->SetColor(rgba);
  return 1;
}

int GrTrajSetExtent(GR_SCENE_TRAJ*, GR_FRAME_ENTITY* entity, float extent) {
  if (entity) entity->SetExtent(extent);
  return 1;
}

// Without a container nothing is drawn, and the answer is still 1.
int GrTrajDrawScene(GR_SCENE_TRAJ* container, int frame) {
  if (container) container->Draw(frame);
  return 1;
}

GR_FRAME_ENTITY* GrTrajFindEntity(GR_SCENE_TRAJ* container, const STRING& name) {
  return container ? container->FindEntity(name.GetText()) : nullptr;
}

// Answers 1 or 0 for found or not found, never a position, so the result must not be used as an
// index.
int GrTrajFindEntityIndex(GR_SCENE_TRAJ* container, const STRING& name) {
  return container && container->HasEntity(name.GetText()) ? 1 : 0;
}

// Same test under another name; a null container answers 0.
int GrTrajHasEntity(GR_SCENE_TRAJ* container, const STRING& name) { return GrTrajFindEntityIndex(container, name); }
