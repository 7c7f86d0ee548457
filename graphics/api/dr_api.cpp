// The flat 2D sketch API over the registered sketch scenes.
#include <memory>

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

// The entity in the scene's current look with its points, appended.
template <class T>
DR_ENTITY2D* AddEntity(DR_SCENE2D* scene, const float* start, const float* end, const float* windowSize) {
  if (scene == nullptr || start == nullptr || end == nullptr || windowSize == nullptr) return nullptr;
  return Guarded<DR_ENTITY2D*>(nullptr, [&]() -> DR_ENTITY2D* {
    auto entity = std::make_unique<T>();
    const float* color = scene->GetColor();
    entity->SetColor(color[0], color[1], color[2]);
    entity->SetWidth(scene->GetWidth());
    entity->SetStartPoint(start);
    entity->SetEndPoint(end);
    entity->SetWindowSize(windowSize);
    DR_ENTITY2D* added = entity.release();
    scene->AddEntity(added);  // owns it now, or destroyed it and threw
    return added;
  });
}

}  // namespace

DR_SCENE2D* DrCreateScene2D() {
  return Guarded<DR_SCENE2D*>(nullptr, []() -> DR_SCENE2D* {
    auto scene = std::make_unique<DR_SCENE2D_GL>();
    Scene2DRegistryAdd(scene.get());
    return scene.release();
  });
}

int DrDeleteScene2D(DR_SCENE2D* scene) {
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

int DrRemoveEntity(DR_SCENE2D* scene, DR_ENTITY2D* entity) {
  if (scene) scene->RemoveEntity(entity);
  return 1;
}

int DrSetEndPoint(DR_SCENE2D* scene, DR_ENTITY2D* entity, const float* point) {
  if (!Scene2DRegistryHas(scene) || entity == nullptr || !scene->HasEntity(entity)) return 0;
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
  scene->SetColor(r, g, b);
  return 1;
}

int DrSetSceneWidth(DR_SCENE2D* scene, float width) {
  if (!Scene2DRegistryHas(scene)) return 0;
  scene->SetWidth(width);
  return 1;
}
