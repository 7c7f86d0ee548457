// The flat API's scenes, nodes, render modes, node matrices, materials and textures.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/fmat44.h"
#include "core/ptr_array.h"
#include "graphics/camera.h"
#include "graphics/api/gr.h"
#include "graphics/api/gr_api_p.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_matrix_ref_transform_gl.h"
#include "graphics/gr_matrix_transform_gl.h"
#include "graphics/gr_object.h"
#include "graphics/gr_property_gl.h"
#include "graphics/gr_surface.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/gr_representation.h"
#include "graphics/light.h"
#include "graphics/scene_gl.h"
#include "graphics/scene_registry.h"
#include "graphics/textura_gl.h"

using gr_api::Guarded;

namespace {

// Application render mode 0..6 to the representation's draw mode; -1 for others.
int NodeModeFor(int mode) {
  // The position in this table is the API's mode number, for example 3 for wireframe.
  // GrGetNodeRenderMode searches the same table to go back, so a reordering changes both
  // directions.
  constexpr int kModes[] = {GR_REPRESENTATION::kModeFollow,  GR_REPRESENTATION::kModeHidden,
                            GR_REPRESENTATION::kModePoints,  GR_REPRESENTATION::kModeWireframe,
                            GR_REPRESENTATION::kModeFlat,    GR_REPRESENTATION::kModeSmooth,
                            GR_REPRESENTATION::kModeTextured};
  return mode >= 0 && mode <= 6 ? kModes[mode] : -1;
}

// The mode is stored before the node is queued; callers pass a nodeMode that NodeModeFor has
// already accepted.
void SetModeAndQueue(SCENE* scene, GR_GEOMETRY* node, int nodeMode) {
  scene->SetNodeMode(node, nodeMode);
  scene->QueueNode(node);
}

// After a change to the object's vertices: the node's box follows and the
// node is rebuilt at the next draw.
int AfterObjectChange(SCENE* scene, GR_GEOMETRY* node) {
  // Callers must have checked that the node has an object, since it is used below without a test.
  GR_OBJECT* object = node->GetObject();
  if (GR_REPRESENTATION* representation = node->GetRepresentation()) {
    representation->SetBox(object->GetBoundingBox());
  }
  // Without a scene the vertices and the box still change, but no rebuild is queued.
  if (scene) scene->QueueNode(node);
  return 1;
}

}  // namespace

// ---- Scenes ----------------------------------------------------------------

SCENE* GrCreateScene() {
  // SCENE_GL throws 2460 when its default light finds no free OpenGL light,
  // and bad_alloc when memory runs out; neither may leave the API.
  return Guarded<SCENE*>(nullptr, [] {
    SCENE* scene = new SCENE_GL();
    // Until the registry has taken the scene nobody else holds it, so a failed add deletes it
    // here. The rethrow ends in Guarded, which answers null.
    try {
      SceneRegistryAdd(scene);
    } catch (...) {
      delete scene;
      throw;
    }
    return scene;
  });
}

// Answers 1 whatever happens, even when the removal throws.
int GrDeleteScene(SCENE* scene) {
  Guarded(0, [&] {
    SceneRegistryRemove(scene);
    return 1;
  });
  return 1;
}

STRING GrGetSceneName(SCENE* scene) {
  return Guarded(STRING(), [&] { return scene ? scene->GetName() : STRING(); });
}

int GrSetSceneMode(SCENE* scene, int mode) {
  if (scene == nullptr) return 0;
  // Modes 10..16 are accepted without any effect. Mode 0, which a single node may take, is refused
  // for the scene by the next test.
  if (mode >= 10 && mode <= 16) return 1;
  if (mode < 1 || mode > 6) return 0;
  return Guarded(0, [&] {
    scene->SetMode(NodeModeFor(mode));
    PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
    scene->CollectNodes(nodes);
    // Only the scene's own mode was set. The nodes keep theirs and are queued so that they are
    // rebuilt under the new scene mode.
    for (int i = 0; i < nodes.GetSize(); ++i) scene->QueueNode(nodes[i]);
    return 1;
  });
}

int GrAddSceneAxes(SCENE* scene) {
  if (scene == nullptr || scene->GetRepresentation() == nullptr) return 0;
  return Guarded(0, [&] {
    scene->GetRepresentation()->CreateAxesGizmo();
    return 1;
  });
}

int GrRemoveSceneAxes(SCENE* scene) {
  if (scene && scene->GetRepresentation()) scene->GetRepresentation()->RemoveAxes();
  return 1;
}

LIGHT* GrGetSceneLight(SCENE* scene) { return scene ? scene->GetDefaultLight() : nullptr; }

// Component 0 is ambient, 1 diffuse and 2 specular; another number changes nothing and answers 0.
int GrSetLightColor(SCENE*, LIGHT* light, int component, float r, float g, float b, float a) {
  if (light == nullptr) return 0;
  switch (component) {
    case 0:
      light->SetAmbient(r, g, b, a);
      return 1;
    case 1:
      light->SetDiffuse(r, g, b, a);
      return 1;
    case 2:
      light->SetSpecular(r, g, b, a);
      return 1;
    default:
      return 0;
  }
}

int GrDrawScene(SCENE* scene, CAMERA* camera, float aspect) {
  return Guarded(0, [&] {
    // The projection is set before the scene draws, so the frame uses the given aspect. A null
    // camera or scene just skips its step, and the answer is still 1.
    if (camera) camera->SetProjection(aspect);
    if (scene) scene->Draw();
    return 1;
  });
}

int GrCompileMaterials(SCENE* scene) {
  return Guarded(0, [&] {
    if (scene) scene->CompileMaterials();
    return 1;
  });
}

// ---- Nodes -----------------------------------------------------------------

GR_GEOMETRY* GrFindObject(SCENE* scene, const STRING& name) {
  if (scene == nullptr) return nullptr;
  return scene->FindObjectNode(name.GetText());
}

GR_GEOMETRY* GrFindNodeById(SCENE* scene, int id) {
  if (scene == nullptr) return nullptr;
  return Guarded<GR_GEOMETRY*>(nullptr, [&] { return scene->FindNodeById(id); });
}

// Answers 0 in every case, whether or not a node was removed; RemoveNode's own result is dropped.
int GrRemoveNode(SCENE* scene, GR_GEOMETRY* node) {
  if (scene && node) Guarded(0, [&] { return scene->RemoveNode(node); });
  return 0;
}

int GrSetNodeName(SCENE* scene, GR_GEOMETRY* node, const STRING& name) {
  if (scene == nullptr || node == nullptr) return 0;
  node->SetName(name);
  return 1;
}

STRING GrGetName(GR_BASE* item) {
  // Returns a copy of the name, and an empty string for a null item or when copying fails.
  return Guarded(STRING(), [&] { return item ? STRING(*item->GetNameRef()) : STRING(); });
}

int GrSetNodeRenderMode(SCENE* scene, GR_GEOMETRY* node, int mode) {
  const int nodeMode = NodeModeFor(mode);
  if (scene == nullptr || node == nullptr || nodeMode < 0) return 0;
  return Guarded(0, [&] {
    SetModeAndQueue(scene, node, nodeMode);
    return 1;
  });
}

int GrGetNodeRenderMode(SCENE*, const GR_GEOMETRY* node, int* mode) {
  if (node == nullptr || mode == nullptr) return 0;
  for (int apiMode = 0; apiMode <= 6; ++apiMode) {
    // Runs NodeModeFor backwards by trying the API modes 0..6 in turn. If the node's mode matches
    // none, the answer is 0 and *mode stays as it was.
    if (NodeModeFor(apiMode) != node->GetMode()) continue;
    *mode = apiMode;
    return 1;
  }
  return 0;
}

// Unlike GrSetSceneMode, this overwrites the mode of each collected node and leaves the scene's
// own mode alone. Mode 0 is valid here.
int GrSetSceneRenderMode(SCENE* scene, int mode) {
  const int nodeMode = NodeModeFor(mode);
  if (scene == nullptr || nodeMode < 0) return 0;
  return Guarded(0, [&] {
    PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
    scene->CollectNodes(nodes);
    for (int i = 0; i < nodes.GetSize(); ++i) SetModeAndQueue(scene, nodes[i], nodeMode);
    return 1;
  });
}

int GrSetAllNodesRenderMode(SCENE* scene, int mode) { return GrSetSceneRenderMode(scene, mode); }

// Looks up the scene in the registry by name, then the object within it. An unknown name answers
// 0, and the mode itself is checked by GrSetNodeRenderMode.
int GrSetRenderModeByName(const STRING& sceneName, const STRING& objectName, int mode) {
  SCENE* scene = SceneRegistryFind(sceneName.GetText());
  if (scene == nullptr) return 0;
  GR_GEOMETRY* node = scene->FindObjectNode(objectName.GetText());
  if (node == nullptr) return 0;
  return GrSetNodeRenderMode(scene, node, mode);
}

int GrSetNodeMatrix(SCENE*, GR_GEOMETRY* node, FMAT44* matrix) {
  if (node == nullptr) return 0;
  return Guarded(0, [&] {
    // An existing transform is updated in place; a new one is made only for a node that has none.
    if (GR_TRANSFORM* transform = node->GetTransform()) {
      transform->SetMatrix(matrix);
    } else {
      node->SetTransform(new GR_MATRIX_TRANSFORM_GL(matrix));
    }
    return 1;
  });
}

int GrSetNodeMatrixRef(SCENE*, GR_GEOMETRY* node, FMAT44*** slotVariable) {
  if (node == nullptr || slotVariable == nullptr) return 0;
  return Guarded(0, [&] {
    // The variable is read once, here: the transform gets the slot pointer it holds now, so
    // pointing the variable at another slot later has no effect on this node. Any transform the
    // node had is replaced, not updated.
    node->SetTransform(new GR_MATRIX_REF_TRANSFORM_GL(*slotVariable));
    return 1;
  });
}

// Changes the vertices of the object itself and not the node's transform, so repeated calls add
// up: scaling by 2 twice gives 4. The same holds for the translate and rotate functions below.
int GrScaleObject(SCENE* scene, GR_GEOMETRY* node, float sx, float sy, float sz) {
  if (node == nullptr || node->GetObject() == nullptr) return 0;
  return Guarded(0, [&] {
    node->GetObject()->Scale(sx, sy, sz);
    return AfterObjectChange(scene, node);
  });
}

int GrTranslateObject(SCENE* scene, GR_GEOMETRY* node, float dx, float dy, float dz) {
  if (node == nullptr || node->GetObject() == nullptr) return 0;
  return Guarded(0, [&] {
    node->GetObject()->Translate(dx, dy, dz);
    return AfterObjectChange(scene, node);
  });
}

int GrRotateObject(SCENE* scene, GR_GEOMETRY* node, float ax, float ay, float az) {
  if (node == nullptr || node->GetObject() == nullptr) return 0;
  return Guarded(0, [&] {
    node->GetObject()->Rotate(ax, ay, az);
    return AfterObjectChange(scene, node);
  });
}

// Only sets the flag on the object; the node is not queued for a rebuild.
int GrSetObjectCompiled(SCENE*, GR_GEOMETRY* node, unsigned char flag) {
  if (node == nullptr || node->GetObject() == nullptr) return 0;
  node->GetObject()->SetCompiled(flag);
  return 1;
}

// ---- Materials and textures ------------------------------------------------

GR_PROPERTY* GrCreateMaterial(SCENE* scene, const float* diffuse, const float* ambient, const float* specular,
                              const char* name) {
  if (scene == nullptr) return nullptr;
  return Guarded<GR_PROPERTY*>(nullptr, [&]() -> GR_PROPERTY* {
    // A name already in use answers null instead of the existing material, which
    // GrLoadMaterialFile would return. Unnamed materials skip this test.
    if (name != nullptr && scene->FindMaterial(name) != nullptr) return nullptr;
    auto* material = name != nullptr ? new GR_PROPERTY_GL(STRING(name)) : new GR_PROPERTY_GL();
    material->SetDiffuse(diffuse);
    material->SetAmbient(ambient);
    material->SetSpecular(specular);
    // The material belongs to this function until AddMaterial accepts it, so both the exception
    // path and the 0 answer must delete it.
    int added = 0;
    try {
      added = scene->AddMaterial(material);
    } catch (...) {
      delete material;
      throw;
    }
    if (added == 0) {
      delete material;
      return nullptr;
    }
    // Queued only after the scene has accepted it, so a deleted material never stays in the queue.
    scene->QueueMaterial(material);
    return material;
  });
}

GR_PROPERTY* GrLoadMaterialFile(SCENE* scene, const STRING& materialName, const STRING& path) {
  if (scene == nullptr) return nullptr;
  return gr_api::Throwing([&]() -> GR_PROPERTY* {
    // A material of that name already in the scene is returned as it is, and the file is not read.
    if (GR_PROPERTY* material = scene->FindMaterial(materialName.GetText())) return material;
    GR_READER reader;
    return reader.ReadPravoMaterial(scene, materialName, path);
  });
}

int GrSetMaterialValues(SCENE* scene, const STRING& name, const float values[11]) {
  if (scene == nullptr || values == nullptr) return 0;
  GR_PROPERTY* material = scene->FindMaterial(name.GetText());
  if (material == nullptr) return 0;
  return Guarded(0, [&] {
    // Layout of values: 0..2 ambient, 3..5 diffuse, 6..8 specular, 9 shininess. Entry 10 is the
    // fourth component shared by all three colours.
    material->SetAmbient(values[0], values[1], values[2], values[10]);
    material->SetDiffuse(values[3], values[4], values[5], values[10]);
    material->SetSpecular(values[6], values[7], values[8], values[10]);
    material->SetShininess(values[9]);
    scene->QueueMaterial(material);
    return 1;
  });
}

TEXTURA* GrLoadTexture(SCENE* scene, const STRING& path) {
  if (scene == nullptr) return nullptr;
  return Guarded<TEXTURA*>(nullptr, [&]() -> TEXTURA* {
    // Textures are named by the full path they were loaded from.
    if (TEXTURA* texture = scene->FindTexture(path.GetText())) return texture;
    const STRING extension = GrFileExtension(path);
    // The comparison is case-sensitive, so "wall.bmp" is accepted and "wall.BMP" answers null.
    if (std::strcmp(extension.GetText(), "bmp") != 0 && std::strcmp(extension.GetText(), "tif") != 0) {
      return nullptr;
    }
    const STRING filePath = gr_api::FilePath(path);
    // Opened only to find out whether the file can be read, before any texture object is made; it
    // is closed again at once.
    std::FILE* file = std::fopen(filePath.GetText(), "rb");
    if (file == nullptr) return nullptr;
    std::fclose(file);

    GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL());
    texture->Load(filePath, GrFileName(path));
    // The name is the path as the caller wrote it, not the converted filePath, because the lookup
    // at the top searches with that text. It must be set before the texture is listed.
    texture->SetName(path);
    if (scene->AddTexture(texture.Get()) == 0) return nullptr;
    scene->QueueTexture(texture.Get());
    return texture.Get();
  });
}

int GrApplyTexture(SCENE* scene, GR_GEOMETRY* node, const STRING& path, float scaleU, float scaleV, int sAxis,
                   int tAxis) {
  if (scene == nullptr || node == nullptr || node->GetObject() == nullptr || node->GetRepresentation() == nullptr) {
    return 0;
  }
  // Zero, infinite and NaN scales are refused; negative ones pass.
  const auto usable = [](float scale) { return std::isfinite(scale) && scale != 0.0f; };
  if (!usable(scaleU) || !usable(scaleV)) return 0;
  // A texture loaded here stays listed in the scene even if a later step fails, so the next call
  // with the same path finds it again.
  TEXTURA* texture = GrLoadTexture(scene, path);
  if (texture == nullptr) return 0;
  return Guarded(0, [&] {
    float sPlane[4], tPlane[4];
    // The planes are computed once for the whole node, so its surfaces share one mapping instead
    // of each starting its own.
    node->GetRepresentation()->ComputeTexturePlanes(sPlane, tPlane, scaleU, scaleV, sAxis, tAxis);
    GR_OBJECT* object = node->GetObject();
    for (int i = 0; i < object->GetSurfaceCount(); ++i) {
      GR_SURFACE* surface = object->GetSurface(i);
      if (surface == nullptr) continue;
      surface->GenerateTexCoords(sPlane, tPlane);
      surface->SetTexture(texture);
    }
    // The node is queued for its new texture coordinates and the texture for its own update at
    // drawing time.
    scene->QueueNode(node);
    scene->QueueTexture(texture);
    return 1;
  });
}
