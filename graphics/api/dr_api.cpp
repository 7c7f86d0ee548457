// The flat 2D sketch API over the registered sketch scenes.
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/api/dr.h"
#include "graphics/sketch/dr_scene2d_gl.h"
#include "graphics/sketch/dra_ellipse.h"
#include "graphics/sketch/dra_freehand.h"
#include "graphics/sketch/dra_line.h"
#include "graphics/sketch/dra_rectangle.h"
#include "graphics/api/gr_api_p.h"
#include "graphics/scene2d_registry.h"

using gr_api::Guarded;

namespace {

// A new T with points 0..n - 1 (the first as start, the others as end
// points), its window size, colour and width, appended to the scene.
template <class T>
DR_ENTITY2D* AppendEntity(DR_SCENE2D* scene, int n, const float* const* points, const float* windowSize,
                          const float* color, float width) {
  return Guarded<DR_ENTITY2D*>(nullptr, [&]() -> DR_ENTITY2D* {
    // Until the release below, the unique_ptr destroys the entity if a setter throws; the scene
    // has not been touched by then and the caller gets null.
    auto entity = std::make_unique<T>();
    entity->SetColor(color[0], color[1], color[2]);
    entity->SetWidth(width);
    entity->SetStartPoint(points[0]);
    // A freehand stroke gains a point with each call, the other kinds just have their end moved.
    // With n = 1 the loop does not run and the stroke has its start point only.
    for (int i = 1; i < n; ++i) entity->SetEndPoint(points[i]);
    entity->SetWindowSize(windowSize);
    DR_ENTITY2D* added = entity.release();
    scene->AddEntity(added);  // owns it now, or destroyed it and threw
    return added;
  });
}

// The entity in the scene's current look with its points, appended.
template <class T>
DR_ENTITY2D* AddEntity(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  // The scene is tested for null only, not looked up in the registry, so it must be live: its
  // colour and width are read next.
  if (scene == nullptr || start == nullptr || end == nullptr || windowSize == nullptr) return nullptr;
  const float* const points[2] = {start, end};
  return AppendEntity<T>(scene, 2, points, windowSize, scene->GetColor(), scene->GetWidth());
}

// The points of a recorded sketch, n x (x, y), as one pointer per point.
template <class T>
DR_ENTITY2D* AddRecorded(DR_SCENE2D* scene, int n, const float* points, const float* windowSize,
                         const float* color, float width) {
  // This guard covers the pointer list; AppendEntity has its own for the entity. A failure in
  // either gives null.
  return Guarded<DR_ENTITY2D*>(nullptr, [&]() -> DR_ENTITY2D* {
    std::vector<const float*> each(std::size_t(n), nullptr);
    // Point i starts at float 2 i, so point 3 is floats 6 and 7. The pointers lead into the
    // caller's array and are used only during this call.
    for (int i = 0; i < n; ++i) each[std::size_t(i)] = points + 2 * std::size_t(i);
    return AppendEntity<T>(scene, n, each.data(), windowSize, color, width);
  });
}

}  // namespace

DR_SCENE2D* DrCreateScene2D() {
  return Guarded<DR_SCENE2D*>(nullptr, []() -> DR_SCENE2D* {
    auto scene = std::make_unique<DR_SCENE2D_GL>();
    // Registered while the unique_ptr still owns it: if the registry cannot take the scene, it is
    // destroyed here and null is returned.
    Scene2DRegistryAdd(scene.get());
    return scene.release();
  });
}

int DrDeleteScene2D(DR_SCENE2D* scene) {
  // The removal also destroys the scene, so nothing is deleted here.
  Scene2DRegistryRemove(scene);
  return 1;
}

DR_ENTITY2D* DrAddLine(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  return AddEntity<DRA_LINE>(scene, start, end, windowSize);
}

DR_ENTITY2D* DrAddRectangle(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  return AddEntity<DRA_RECTANGLE>(scene, start, end, windowSize);
}

DR_ENTITY2D* DrAddEllipse(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  return AddEntity<DRA_ELLIPSE>(scene, start, end, windowSize);
}

DR_ENTITY2D* DrAddFreehand(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  return AddEntity<DRA_FREEHAND>(scene, start, end, windowSize);
}

DR_ENTITY2D* DrAddEntity(DR_SCENE2D* scene, const STRING& typeName, int n, const float* points,
                         const float* windowSize, const float* color, float width) {
  // The registry test must come first, because the next line already reads the scene's colour.
  if (!Scene2DRegistryHas(scene) || points == nullptr || windowSize == nullptr) return nullptr;
  if (color == nullptr) color = scene->GetColor();
  // Two-point kinds take points 0 and 1 whatever n says; a stroke takes all n.
  struct KIND {
    const char* name;
    int points;  // 0: all n, at least one
    // All kinds share one signature, so a new kind needs just a row in the table below.
    DR_ENTITY2D* (*add)(DR_SCENE2D*, int, const float*, const float*, const float*, float);
  };
  static constexpr KIND kKinds[] = {{"DRA_ELLIPSE", 2, AddRecorded<DRA_ELLIPSE>},
                                    {"DRA_LINE", 2, AddRecorded<DRA_LINE>},
                                    {"DRA_RECTANGLE", 2, AddRecorded<DRA_RECTANGLE>},
                                    {"DRA_FREEHAND", 0, AddRecorded<DRA_FREEHAND>}};
  for (const KIND& kind : kKinds) {
    if (std::strcmp(typeName.GetText(), kind.name) != 0) continue;
    // The count is judged only after the name has matched. A line with n = 1 is refused, a line
    // with n = 5 uses the first two points, and a stroke with n = 1 is accepted.
    if (n < (kind.points > 0 ? kind.points : 1)) return nullptr;
    return kind.add(scene, kind.points > 0 ? kind.points : n, points, windowSize, color, width);
  }
  return nullptr;
}

int DrRemoveEntity(DR_SCENE2D* scene, DR_ENTITY2D* entity) {
  // A null scene is skipped and still answers 1; any other pointer is followed without a registry
  // lookup.
  if (scene) scene->RemoveEntity(entity);
  return 1;
}

int DrSetEndPoint(DR_SCENE2D* scene, DR_ENTITY2D* entity, const float* point) {
  // The order matters: the scene is known to be registered before it is asked for the entity, and
  // the entity is followed only once the scene lists it.
  if (!Scene2DRegistryHas(scene) || entity == nullptr || !scene->HasEntity(entity)) return 0;
  // Adding a point to a freehand stroke may need memory; an exception from it ends here as 0.
  return Guarded(0, [&] {
    entity->SetEndPoint(point);
    return 1;
  });
}

int DrClearScene2D(DR_SCENE2D* scene) {
  if (scene) scene->Clear();
  return 1;
}

int DrDrawScene2D(DR_SCENE2D* scene) {
  if (!Scene2DRegistryHas(scene)) return 0;
  scene->Draw();
  return 1;
}

int DrSetSceneColor(DR_SCENE2D* scene, float r, float g, float b) {
  if (!Scene2DRegistryHas(scene)) return 0;
  // Entities already in the scene keep their colour, since AppendEntity gave each its own when it
  // was made. The same holds for the width below.
  scene->SetColor(r, g, b);
  return 1;
}

int DrSetSceneWidth(DR_SCENE2D* scene, float width) {
  if (!Scene2DRegistryHas(scene)) return 0;
  scene->SetWidth(width);
  return 1;
}
