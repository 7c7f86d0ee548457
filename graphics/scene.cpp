// SCENE: one drawable world, its node tree, cameras, lights, materials, textures and rebuild queues.
#include "graphics/scene.h"

#include <cstring>

#include "core/fmat44.h"
#include "core/fvector3.h"
#include "graphics/camera.h"
#include "graphics/gr_box.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_group.h"
#include "graphics/gr_object.h"
#include "graphics/gr_property.h"
#include "graphics/gr_representation.h"
#include "graphics/light.h"
#include "graphics/readers/pravo_material_file.h"
#include "graphics/textura.h"

namespace {

// Keeps a scene's node tree and item lists and defers rebuilding until the next draw. The Queue
// methods store a pointer and raise m_changed; Draw sees the flag, lets RecompileQueued empty the
// queues, and only then applies the lights and draws. The Compile methods rebuild at once instead,
// between PushAttributes and PopAttributes. Lists are searched linearly, by address or by name,
// and adding refuses duplicates. The constructor leaves m_representation empty, so a derived class
// must fill it before anything is drawn or compiled.
bool SameText(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// Material names: the letters A to Z match their lower case; nothing else is folded.
char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The loop ends at the shorter name, and the last comparison then holds only if both ended
// together: "STEEL" matches "steel", but "steel" against "Steel2" ends on '\0' versus '2' and
// fails. A null name matches nothing, not even another null.
bool SameMaterialName(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (FoldAsciiCase(*a) != FoldAsciiCase(*b)) return false;
  }
  return *a == *b;
}

// Compares addresses and never follows item, so it may be asked about a node that has already been
// deleted.
template <class T>
bool Contains(const PTR_ARRAY<T>& list, const T* item) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (list[i] == item) return true;
  }
  return false;
}

}  // namespace

SCENE::SCENE()
    : m_cameras(0, 10), m_lights(0, 10), m_materials(0, 10), m_textures(0, 10), m_nodeQueue(0, 10),
      m_materialQueue(0, 10), m_textureQueue(0, 10) {
  m_drawEnvironment = 1;
  // Starting as changed makes the first Draw run RecompileQueued even if nothing was queued.
  m_changed = 1;
  m_root = new GR_GROUP("root");
  m_root->AddRef();
  m_environment = new GR_GROUP("environment");
  m_environment->AddRef();
  // Advanced before it is formatted: a counter standing at 4 gives SCENE_5.
  ++g_grSceneCounter;
  m_name.Format("%s%d", "SCENE_", g_grSceneCounter);
}

// The groups are released before the materials are deleted and the textures released, so whatever
// the groups tear down still finds those in place.
SCENE::~SCENE() {
  for (int i = 0; i < m_lights.GetSize(); ++i) m_lights[i]->Release();
  if (m_defaultLight) m_defaultLight->Release();
  if (m_root) m_root->Release();
  if (m_environment) m_environment->Release();
  m_representation.reset();
  for (int i = 0; i < m_cameras.GetSize(); ++i) m_cameras[i]->Release();
  for (int i = 0; i < m_materials.GetSize(); ++i) delete m_materials[i];
  for (int i = 0; i < m_textures.GetSize(); ++i) m_textures[i]->Release();
}

void SCENE::SetNodeMode(GR_GEOMETRY* node, int mode) {
  if (node && node->GetMode() != mode) node->SetMode(mode);
}

void SCENE::SetObjectMode(const char* name, int mode) {
  if (GR_GEOMETRY* node = FindObjectNode(name)) SetNodeMode(node, mode);
}

void SCENE::GetNodeMode(const GR_GEOMETRY* node, int* mode) const {
  if (node && mode) *mode = node->GetMode();
}

// A null mode still gets the answer 1, so the call can serve as a plain test for the node.
int SCENE::GetObjectMode(const char* name, int* mode) {
  GR_GEOMETRY* node = FindObjectNode(name);
  if (node == nullptr) return 0;
  if (mode) *mode = node->GetMode();
  return 1;
}

// The name is looked up among the listed lights only, so the default light is not reached by this
// or the other light operations.
void SCENE::LightOn(const char* name) {
  if (LIGHT* light = FindLight(name)) light->Enable();
}

void SCENE::LightOff(const char* name) {
  if (LIGHT* light = FindLight(name)) light->Disable();
}

void SCENE::SetLightOption(const char* name) {
  if (LIGHT* light = FindLight(name)) light->SetAuxFlag();
}

void SCENE::ClearLightOption(const char* name) {
  if (LIGHT* light = FindLight(name)) light->ClearAuxFlag();
}

void SCENE::SetLightTransformed(const char* name) {
  if (LIGHT* light = FindLight(name)) light->ShowMarker();
}

void SCENE::ClearLightTransformed(const char* name) {
  if (LIGHT* light = FindLight(name)) light->HideMarker();
}

void SCENE::Draw() {
  // Comes before the test for the hidden mode, so a hidden scene also empties its queues.
  if (m_changed) RecompileQueued();
  const int mode = GetMode();
  if (mode == GR_REPRESENTATION::kModeHidden) return;
  // The lights are applied before the push, so PopAttributes does not undo what they set.
  for (int i = 0; i < m_lights.GetSize(); ++i) m_lights[i]->Apply();
  PushAttributes();
  m_representation->Apply();
  DrawEnvironment();
  m_root->Draw(mode);
  PopAttributes();
}

void SCENE::PickNodes() {
  m_root->PickNodes();
  m_environment->PickNodes();
}

void SCENE::PickSurfaces() {
  m_root->PickSurfaces();
  m_environment->PickSurfaces();
}

void SCENE::PickPolygons() {
  m_root->PickPolygons();
  m_environment->PickPolygons();
}

void SCENE::PickVertices() {
  m_root->PickVertices();
  m_environment->PickVertices();
}

void SCENE::MoveNodeToEnd(GR_BASE* node) { m_root->MoveChildToEnd(node); }

void SCENE::ApplyMode() { m_representation->ApplyMode(); }

// Leaves the queues and m_changed alone, so items that are also queued are rebuilt again by the
// next Draw.
void SCENE::CompileAll() {
  PTR_ARRAY<GR_OBJECT> objects(0, 10);
  CollectShownObjects(m_root, objects);
  // Both calls fill the same list, which takes each object once, so an object shown in both groups
  // is compiled a single time.
  CollectShownObjects(m_environment, objects);
  PushAttributes();
  // Must follow the push, so that the pop takes the mode's state back.
  ApplyMode();
  for (int i = 0; i < m_materials.GetSize(); ++i) m_materials[i]->Compile();
  for (int i = 0; i < m_textures.GetSize(); ++i) m_textures[i]->Build();
  for (int i = 0; i < objects.GetSize(); ++i) objects[i]->Compile();
  PopAttributes();
}

void SCENE::CompileMaterials() {
  PushAttributes();
  ApplyMode();
  for (int i = 0; i < m_materials.GetSize(); ++i) m_materials[i]->Compile();
  PopAttributes();
}

void SCENE::CompileObjects() {
  PTR_ARRAY<GR_OBJECT> objects(0, 10);
  CollectShownObjects(m_root, objects);
  CollectShownObjects(m_environment, objects);
  PushAttributes();
  ApplyMode();
  for (int i = 0; i < objects.GetSize(); ++i) objects[i]->Compile();
  PopAttributes();
}

void SCENE::CompileObject(GR_OBJECT* object) {
  if (object == nullptr) return;
  PushAttributes();
  ApplyMode();
  object->Compile();
  PopAttributes();
}

void SCENE::CompileEnvironmentObjects() {
  PTR_ARRAY<GR_OBJECT> objects(0, 10);
  CollectShownObjects(m_environment, objects);
  PushAttributes();
  ApplyMode();
  for (int i = 0; i < objects.GetSize(); ++i) objects[i]->Compile();
  PopAttributes();
}

void SCENE::CompileTextures() {
  PushAttributes();
  ApplyMode();
  for (int i = 0; i < m_textures.GetSize(); ++i) m_textures[i]->Build();
  PopAttributes();
}

void SCENE::RecompileQueued() {
  PushAttributes();
  ApplyMode();
  while (m_materialQueue.GetSize() > 0) m_materialQueue.RemoveAt(m_materialQueue.GetSize() - 1)->Compile();
  while (m_textureQueue.GetSize() > 0) m_textureQueue.RemoveAt(m_textureQueue.GetSize() - 1)->Build();
  const int mode = GetMode();
  // A node that left the tree since it was queued may be gone: only nodes
  // still in the tree are touched.
  PTR_ARRAY<GR_GEOMETRY> live(0, 10);
  // The tree is walked only when a node is waiting, and once for the whole queue.
  if (m_nodeQueue.GetSize() > 0) CollectNodes(live);
  while (m_nodeQueue.GetSize() > 0) {
    GR_GEOMETRY* node = m_nodeQueue.RemoveAt(m_nodeQueue.GetSize() - 1);
    // The pointer may be stale here; it is followed only after its address was found among the
    // live nodes.
    if (Contains(live, node)) node->RecompileObject(mode);
  }
  PopAttributes();
  m_changed = 0;
}

bool SCENE::SaveMaterials(const STRING& path) const { return WritePravoMaterialFile(path, m_materials); }

void SCENE::CollectNodesWithMaterial(const char* name, PTR_ARRAY<GR_GEOMETRY>& list) {
  // Gathered apart from list, which may already hold the caller's own entries; those are neither
  // tested nor removed.
  PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
  CollectNodes(nodes);
  for (int i = 0; i < nodes.GetSize(); ++i) {
    GR_OBJECT* object = nodes[i]->GetObject();
    if (object && object->HasMaterialNamed(name)) list.Add(nodes[i]);
  }
}

int SCENE::AddToRoot(GR_BASE* node) {
  const int added = m_root->AddChild(node);
  // Only an accepted node is counted. A reference taken for a refused one would have no matching
  // release when the node is removed.
  if (added == 1) node->AddRef();
  return added;
}

int SCENE::AddToEnvironment(GR_BASE* node) {
  const int added = m_environment->AddChild(node);
  if (added == 1) node->AddRef();
  return added;
}

int SCENE::RemoveNode(GR_BASE* node) {
  // The groups themselves stay: removing one would release the scene's own
  // reference and leave it pointing at a deleted group.
  if (node == nullptr || node == m_root || node == m_environment) return 0;
  m_root->Remove(node);
  const int result = m_environment->Remove(node);
  // Has to follow both removals, since the queue is checked against the tree as it stands now. The
  // removed node may already be deleted, which is why only addresses are compared.
  DropDeadQueuedNodes();
  return result;
}

int SCENE::AddCamera(CAMERA* camera) {
  if (camera == nullptr) return 0;
  for (int i = 0; i < m_cameras.GetSize(); ++i) {
    if (m_cameras[i] == camera || SameText(m_cameras[i]->GetName().GetText(), camera->GetName().GetText())) return 0;
  }
  m_cameras.Add(camera);
  camera->AddRef();
  return 1;
}

// Every holder of a listed camera lets go of it here (views sharing one
// camera each call it once): the list keeps the camera, and with it the
// last reference, until the holder letting go is the only one left. The
// scene's destruction releases a camera still listed exactly once more.
int SCENE::RemoveCamera(CAMERA* camera) {
  for (int i = 0; i < m_cameras.GetSize(); ++i) {
    if (m_cameras[i] == camera) {
      // Tested before the release, which may destroy the camera. With a count of 2, the camera
      // stays listed and the count falls to 1; the next call sees 1, unlists it first, and the
      // release then drops the last reference.
      if (camera->GetRefCount() == 1) m_cameras.RemoveAt(i);
      camera->Release();
      return 1;
    }
  }
  return 0;
}

// On 0 the material still belongs to the caller. On 1 the caller must not delete it, because the
// destructor will; no reference count is involved.
int SCENE::AddMaterial(GR_PROPERTY* material) {
  if (material == nullptr || Contains(m_materials, material)) return 0;
  if (FindMaterial(material->GetName().GetText()) != nullptr) return 0;
  m_materials.Add(material);
  return 1;
}

GR_PROPERTY* SCENE::FindMaterial(const char* name) const {
  for (int i = 0; i < m_materials.GetSize(); ++i) {
    if (SameMaterialName(m_materials[i]->GetName().GetText(), name)) return m_materials[i];
  }
  return nullptr;
}

// Names are compared exactly, so "Wood" and "wood" can both be listed, unlike materials.
int SCENE::AddTexture(TEXTURA* texture) {
  if (texture == nullptr || Contains(m_textures, texture)) return 0;
  if (FindTexture(texture->GetName().GetText()) != nullptr) return 0;
  m_textures.Add(texture);
  texture->AddRef();
  return 1;
}

// Takes no reference for the caller, who needs one of their own to keep the texture beyond the
// scene's hold on it.
TEXTURA* SCENE::FindTexture(const char* name) const {
  for (int i = 0; i < m_textures.GetSize(); ++i) {
    if (SameText(m_textures[i]->GetName().GetText(), name)) return m_textures[i];
  }
  return nullptr;
}

int SCENE::AddLight(LIGHT* light) {
  if (light == nullptr || light == m_defaultLight || Contains(m_lights, light)) return 0;
  if (FindLight(light->GetNameRef()->GetText()) != nullptr) return 0;
  m_lights.Add(light);
  light->AddRef();
  return 1;
}

LIGHT* SCENE::FindLight(const char* name) const {
  for (int i = 0; i < m_lights.GetSize(); ++i) {
    if (SameText(m_lights[i]->GetNameRef()->GetText(), name)) return m_lights[i];
  }
  return nullptr;
}

// A geometry node's FindByName answers the node itself, never its object,
// so what the groups find is a group (type 1) or a geometry node.
GR_GEOMETRY* SCENE::FindObjectNode(const char* name) {
  // A hit in the root settles the answer: a root group called "wing" gives null even if the
  // environment has a geometry node "wing".
  if (GR_BASE* found = m_root->FindByName(name)) {
    return found->GetType() == kGrTypeObject ? dynamic_cast<GR_GEOMETRY*>(found) : nullptr;
  }
  if (GR_BASE* found = m_environment->FindByName(name)) {
    return found->GetType() == kGrTypeObject ? dynamic_cast<GR_GEOMETRY*>(found) : nullptr;
  }
  return nullptr;
}

// Builds the full node list on each call, so repeated lookups cost a tree walk each. If ids were
// equal, the root's node would win.
GR_GEOMETRY* SCENE::FindNodeById(int id) {
  PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
  CollectNodes(nodes);
  for (int i = 0; i < nodes.GetSize(); ++i) {
    if (nodes[i]->GetPickId() == id) return nodes[i];
  }
  return nullptr;
}

// Looks at geometry nodes only; the name of a group gives 0.
int SCENE::HasNodeNamed(const char* name) {
  PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
  CollectNodes(nodes);
  for (int i = 0; i < nodes.GetSize(); ++i) {
    if (SameText(nodes[i]->GetNameRef()->GetText(), name)) return 1;
  }
  return 0;
}

void SCENE::CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list) {
  m_root->CollectNodes(list);
  m_environment->CollectNodes(list);
}

void SCENE::CollectObjects(PTR_ARRAY<GR_OBJECT>& list) {
  m_root->CollectObjects(list);
  m_environment->CollectObjects(list);
}

void SCENE::ComputeBoundingBox() {
  GR_BOX box;
  const FMAT44 identity;
  m_root->GetBoundingBox(box, identity);
  // A stored result, not a live one: GetLargestExtent keeps returning it until the box is computed
  // again.
  m_largestExtent = box.GetLargestEdge();
  if (GR_AXES* axes = m_representation->GetAxesGizmo()) axes->SetLength(m_largestExtent);
  m_representation->SetBox(box);
}

// Recomputes the box first, so asking for the centre also updates the largest extent and the
// length of the axes gizmo.
void SCENE::GetCentre(FVECTOR3& point) {
  ComputeBoundingBox();
  m_representation->GetBox().GetCentre(point);
}

// Searches the root only and leaves the stored box as it was.
void SCENE::GetNamedCentre(FVECTOR3& point, const char* name) {
  const FMAT44 identity;
  m_root->GetNamedCentre(point, identity, name);
}

void SCENE::SetMode(int mode) {
  if (m_representation->GetMode() != mode) m_representation->SetMode(mode);
}

// Without a representation the answer is 0, which Draw treats as hidden.
int SCENE::GetMode() const { return m_representation ? m_representation->GetMode() : 0; }

// A null node adds nothing but still raises m_changed, which makes the next Draw run
// RecompileQueued.
void SCENE::QueueNode(GR_GEOMETRY* node) {
  if (node && !Contains(m_nodeQueue, node)) m_nodeQueue.Add(node);
  m_changed = 1;
}

// Unlike nodes, queued materials and textures are not checked against the scene before the
// rebuild, so they must stay alive until the queue is emptied.
void SCENE::QueueMaterial(GR_PROPERTY* material) {
  if (material && !Contains(m_materialQueue, material)) m_materialQueue.Add(material);
  m_changed = 1;
}

void SCENE::QueueTexture(TEXTURA* texture) {
  if (texture && !Contains(m_textureQueue, texture)) m_textureQueue.Add(texture);
  m_changed = 1;
}

// Queued nodes that no longer stand in either group (the removed node, or
// the nodes of a removed group) leave the queue before they can die unseen.
void SCENE::DropDeadQueuedNodes() {
  if (m_nodeQueue.GetSize() == 0) return;
  PTR_ARRAY<GR_GEOMETRY> live(0, 10);
  CollectNodes(live);
  // Runs backwards so that a removal cannot shift an entry not yet checked. With A, B, C queued
  // and B gone, C is kept, B removed, and A is still at index 0.
  for (int i = m_nodeQueue.GetSize() - 1; i >= 0; --i) {
    if (!Contains(live, m_nodeQueue[i])) m_nodeQueue.RemoveAt(i);
  }
}

// Tells objects apart by address, whereas CollectObjects does so by name, so two objects sharing a
// name are both compiled.
void SCENE::CollectShownObjects(GR_GROUP* group, PTR_ARRAY<GR_OBJECT>& list) {
  PTR_ARRAY<GR_GEOMETRY> nodes(0, 10);
  group->CollectNodes(nodes);
  for (int i = 0; i < nodes.GetSize(); ++i) {
    GR_OBJECT* object = nodes[i]->GetObject();
    if (object && !Contains(list, object)) list.Add(object);
  }
}
