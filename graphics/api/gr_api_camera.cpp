// The flat API's cameras, object picking and the trace-point markers.
#include <GL/gl.h>

#include <cmath>

#include "core/fvector3.h"
#include "core/ptr_array.h"
#include "graphics/camera_gl.h"
#include "graphics/api/gr.h"
#include "graphics/api/gr_api_p.h"
#include "graphics/gr_point_gl.h"
#include "graphics/gr_ptr.h"
#include "graphics/gr_representation.h"
#include "graphics/light.h"
#include "graphics/marker_point.h"
#include "graphics/scene.h"

using gr_api::Guarded;

namespace {

// Values of GrPick's level argument. With any other level nothing is drawn between BeginPick and
// EndPick.
constexpr int kPickLevelNodes = 2;
constexpr int kPickLevelSurfaces = 3;
// Room for the names handed to the camera's EndPick; the helper below reads just the first of
// them.
constexpr int kPickNames = 16;
constexpr int kMarkerSize = 3;

// The first name of the nearest hit once the pick pass is drawn, or -1.
int EndPick(CAMERA* camera) {
  // Left uninitialised on purpose: names[0] is read only when the count says at least one name was
  // written.
  unsigned int names[kPickNames];
  const int count = camera->EndPick(names, kPickNames);
  return count > 0 ? int(names[0]) : -1;
}

FVECTOR3 Vector(const float* p) { return FVECTOR3(p[0], p[1], p[2]); }

// Below this a direction has no length, and an up vector whose component
// across the view direction is this small (relative) lies along it.
constexpr float kDegenerate = 1e-7f;

bool IsFinite(const FVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares pointers, not names, so GrAddCamera can turn away a camera the scene already lists
// before asking the scene to add it.
bool ListsCamera(SCENE* scene, const CAMERA* camera) {
  const PTR_ARRAY<CAMERA>& cameras = scene->GetCameras();
  for (int i = 0; i < cameras.GetSize(); ++i) {
    if (cameras[i] == camera) return true;
  }
  return false;
}

}  // namespace

// A null scene answers null, but other failures are thrown: code 2433 with the camera's name when
// the scene refuses it, code 9999 when memory runs out.
CAMERA* GrCreateCamera(SCENE* scene, int view, const STRING& name) {
  if (scene == nullptr) return nullptr;
  return gr_api::Throwing([&]() -> CAMERA* {
    LIGHT* light = scene->GetDefaultLight();
    // The smart pointer holds the camera while the scene is asked, so the throw below does not
    // have to release it by hand.
    GR_PTR<CAMERA> camera(new CAMERA_GL(name, light));
    if (scene->AddCamera(camera.Get()) == 0) {
      throw CGraErrorHandle(2433, name.GetText(), name.GetLength());
    }
    camera->SetStandardView(view);
    // A scene may have no default light; the camera then gets a null light and nothing is sent.
    if (light) {
      light->SendDiffuse();
      light->SendAmbient();
      light->SendSpecular();
    }
    return camera.Get();  // the scene's list holds it now
  });
}

// Makes a camera that belongs to no scene and has no light. GrAddCamera and GrAttachCameraLight
// supply those later. A view outside 0..6 answers null, while running out of memory throws code
// 9999.
CAMERA* GrNewCamera(int view, const STRING& name) {
  if (view < 0 || view > 6) return nullptr;
  return gr_api::Throwing([&]() -> CAMERA* {
    CAMERA* camera = new CAMERA_GL(name, nullptr);
    camera->SetStandardView(view);
    return camera;
  });
}

// Fails in two ways: null arguments or a camera already listed answer 0, while a refusal by the
// scene throws 2433 with the camera's name.
int GrAddCamera(SCENE* scene, CAMERA* camera) {
  if (scene == nullptr || camera == nullptr || ListsCamera(scene, camera)) return 0;
  return gr_api::Throwing([&]() -> int {
    if (scene->AddCamera(camera) == 0) {
      const STRING& name = camera->GetName();
      throw CGraErrorHandle(2433, name.GetText(), name.GetLength());
    }
    return 1;
  });
}

// Needs a scene with a default light. It does not ask whether the camera is listed in that scene.
int GrAttachCameraLight(SCENE* scene, CAMERA* camera) {
  if (scene == nullptr || camera == nullptr || scene->GetDefaultLight() == nullptr) return 0;
  camera->SetLight(scene->GetDefaultLight());
  return 1;
}

int GrSetCameraNear(SCENE*, CAMERA* camera, float nearDistance) {
  // Written as !(x > 0) so that NaN, for which each comparison is false, is refused too; isfinite
  // then stops positive infinity.
  if (camera == nullptr || !(nearDistance > 0.0f) || !std::isfinite(nearDistance)) return 0;
  camera->SetNear(nearDistance);
  return 1;
}

int GrSetCameraFar(SCENE*, CAMERA* camera, float farDistance) {
  // The far distance is checked against the current near one, so the order of calls matters: going
  // from near 50 to a range of 1..40 needs GrSetCameraNear(1) first, or far 40 is refused.
  if (camera == nullptr || !(farDistance > camera->GetNear()) || !std::isfinite(farDistance)) return 0;
  camera->SetFar(farDistance);
  return 1;
}

int GrSetCameraFrame(SCENE*, CAMERA* camera, const float* position, const float* direction, const float* up) {
  if (camera == nullptr || position == nullptr || direction == nullptr || up == nullptr) return 0;
  const FVECTOR3 eye = Vector(position), d = Vector(direction), u = Vector(up);
  if (!IsFinite(eye) || !IsFinite(d) || !IsFinite(u)) return 0;
  const float dLength = d.Length(), uLength = u.Length();
  if (!(dLength > kDegenerate) || !(uLength > kDegenerate)) return 0;
  // The cross product's length is |d| |u| sin(angle), so scaling the limit by both lengths tests
  // the angle alone. With d = (0,0,2) and u = (0,3,0) it is 6 against 6e-7 and passes; with u =
  // (0,0,5) it is 0 and the frame is refused.
  if (!(d.Cross(u).Length() > kDegenerate * dLength * uLength)) return 0;
  // Both vectors go on as given, neither normalised nor made perpendicular here.
  camera->SetFrame(eye, d, u);
  return 1;
}

int GrDeleteCamera(SCENE* scene, CAMERA* camera) {
  if (scene == nullptr || camera == nullptr) return 0;
  return Guarded(0, [&] { return scene->RemoveCamera(camera); });
}

// A null camera is ignored and the answer is still 1, as in the pan, orbit, roll, zoom and
// field-of-view setters below, so their result does not tell whether anything changed.
int GrSetCameraProjection(CAMERA* camera, float aspect) {
  if (camera) camera->SetProjection(aspect);
  return 1;
}

int GrPanCamera(SCENE*, CAMERA* camera, float dx, float dy) {
  if (camera) camera->Pan(dx, dy);
  return 1;
}

int GrOrbitCamera(SCENE*, CAMERA* camera, float yaw, float pitch) {
  if (camera) camera->Orbit(yaw, pitch);
  return 1;
}

int GrRollCamera(SCENE*, CAMERA* camera, float angle) {
  if (camera) camera->Roll(angle);
  return 1;
}

int GrZoomCamera(SCENE*, CAMERA* camera, float delta) {
  if (camera) camera->Zoom(delta);
  return 1;
}

// Each output pointer is optional. With a null camera none of them is written.
int GrGetCameraFovRange(SCENE*, CAMERA* camera, float* fov, float* minimum, float* maximum) {
  if (camera == nullptr) return 0;
  if (fov) *fov = camera->GetFov();
  if (minimum) *minimum = camera->GetFovMin();
  if (maximum) *maximum = camera->GetFovMax();
  return 1;
}

int GrGetCameraFov(SCENE*, CAMERA* camera, float* fov) {
  if (camera == nullptr) return 0;
  if (fov) *fov = camera->GetFov();
  return 1;
}

int GrSetCameraFov(SCENE*, CAMERA* camera, float fov) {
  if (camera) camera->SetFov(fov);
  return 1;
}

int GrSetStandardView(SCENE* scene, CAMERA* camera, int view) {
  if (scene == nullptr || camera == nullptr) return 0;
  return Guarded(0, [&] {
    camera->SetStandardView(view);
    // The box must be recomputed before it is read and given to the camera before FitView,
    // otherwise the view would be fitted to old bounds.
    scene->ComputeBoundingBox();
    const GR_BOX& box = scene->GetRepresentation()->GetBox();
    camera->SetSceneBox(box.GetMin(), box.GetMax());
    camera->FitView();
    return 1;
  });
}

int GrSetCameraConstraint(SCENE*, CAMERA* camera, const float* a, const float* b, const float* c, float distance) {
  if (camera == nullptr || a == nullptr || b == nullptr || c == nullptr) return 0;
  return camera->SetConstraint(Vector(a), Vector(b), Vector(c), distance) ? 1 : 0;
}

// The result is 1 even when nothing was hit or the pass threw; callers must look at hit, which is
// -1 in those cases.
int GrPick(SCENE* scene, CAMERA* camera, float x, float y, float aspect, int* hit, int level) {
  if (hit) *hit = -1;
  if (camera == nullptr) return 1;
  const int found = Guarded(-1, [&] {
    camera->BeginPick(aspect, x, y);
    if (scene && level == kPickLevelNodes) scene->PickNodes();
    if (scene && level == kPickLevelSurfaces) scene->PickSurfaces();
    return EndPick(camera);
  });
  if (hit) *hit = found;
  return 1;
}

int GrDrawPoints(SCENE*, CAMERA*, const PTR_ARRAY<MARKER_POINT>* markers, const float* selectedColor,
                 const float* otherColor) {
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);  // markers are never hidden by the figure
  GR_POINT_GL point;
  point.SetSize(kMarkerSize);
  const int count = markers ? markers->GetSize() : 0;
  for (int i = 0; i < count; ++i) {
    const MARKER_POINT* marker = (*markers)[i];
    if (marker == nullptr) continue;
    // Only the value 1 counts as selected. A null colour leaves the current GL colour in place for
    // that marker.
    const float* color = marker->selected == 1 ? selectedColor : otherColor;
    if (color) glColor3fv(color);
    point.SetPosition(marker->x, marker->y, marker->z);
    point.Draw();
  }
  glPopAttrib();
  return 1;
}

// The hit is an index into markers, because each point is drawn under its loop index as the GL
// name.
int GrPickPoint(SCENE*, CAMERA* camera, const PTR_ARRAY<MARKER_POINT>* markers, float aspect, int x, int y, int* hit) {
  if (hit) *hit = -1;
  if (camera == nullptr) return 1;
  camera->BeginPick(aspect, float(x), float(y));
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
  GR_POINT_GL point;
  point.SetSize(kMarkerSize);
  // glLoadName replaces the top of the name stack and is an error on an empty one, so one entry is
  // pushed first and popped after the loop.
  glPushName(0);
  const int count = markers ? markers->GetSize() : 0;
  for (int i = 0; i < count; ++i) {
    const MARKER_POINT* marker = (*markers)[i];
    // Skipped entries still use up their index: with markers {A, null, C} a hit on C answers 2.
    if (marker == nullptr) continue;
    point.SetPosition(marker->x, marker->y, marker->z);
    glLoadName(GLuint(i));
    point.Draw();
  }
  glPopName();
  glPopAttrib();
  const int found = EndPick(camera);
  if (hit) *hit = found;
  return 1;
}
