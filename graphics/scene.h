// SCENE: one drawable world, its node tree, cameras, lights, materials, textures and rebuild queues.
#pragma once

#include <memory>

#include "core/ptr_array.h"
#include "core/str.h"

class CAMERA;
class FVECTOR3;
class GR_BASE;
class GR_GEOMETRY;
class GR_GROUP;
class GR_OBJECT;
class GR_PROPERTY;
class GR_REPRESENTATION;
class LIGHT;
class TEXTURA;

// Two groups: "root" holds the subject, "environment" the surroundings
// (drawn first, not measured by ComputeBoundingBox). The scene's
// representation holds the scene's draw mode, its last computed box and
// optionally its gizmos.
//
// Ownership: one reference on each group, on each listed camera, light and
// texture and on the default light; the materials are owned outright and
// deleted with the scene. The queues hold no references.
//
// Changes never draw at once: QueueNode, QueueMaterial and QueueTexture note
// what must be rebuilt, and the next Draw rebuilds it first, last queued
// first, once however often it was queued. A queued node that has left the
// tree by then is skipped.
//
// Names: cameras, textures, lights and nodes are matched exactly; materials
// ignore the case of A to Z. Scenes are named "SCENE_" + the program-wide
// scene counter (SCENE_1 first; numbers are never reused).
//
// Every operation that draws, compiles or destroys needs the scene's OpenGL
// context current (display lists and textures die with their items).
class SCENE {
 public:
  SCENE(const SCENE&) = delete;
  SCENE& operator=(const SCENE&) = delete;
  virtual ~SCENE();

  // The node's draw mode (nothing when it already has it); no queueing.
  virtual void SetNodeMode(GR_GEOMETRY* node, int mode);
  // SetNodeMode on FindObjectNode (name); nothing when there is none.
  virtual void SetObjectMode(const char* name, int mode);
  virtual void GetNodeMode(const GR_GEOMETRY* node, int* mode) const;
  // 0 when FindObjectNode finds nothing; else writes its mode and answers 1.
  virtual int GetObjectMode(const char* name, int* mode);
  // Switch, flag or mark the listed light of that name; nothing when none.
  virtual void LightOn(const char* name);
  virtual void LightOff(const char* name);
  virtual void SetLightOption(const char* name);
  virtual void ClearLightOption(const char* name);
  // Shows (hides) the light's marker; where it shines from stays.
  virtual void SetLightTransformed(const char* name);
  virtual void ClearLightTransformed(const char* name);
  // Rebuilds what is queued; then, unless the mode is 0, applies the listed
  // lights and the scene's look and draws the environment, then the root,
  // inside pushed attributes. The camera has loaded its matrices before.
  virtual void Draw();
  // The selection passes, root first, then environment.
  virtual void PickNodes();
  virtual void PickSurfaces();
  virtual void PickPolygons();
  virtual void PickVertices();
  // The node is drawn last among the root's children.
  virtual void MoveNodeToEnd(GR_BASE* node);
  // The OpenGL state of the scene's mode.
  virtual void ApplyMode();
  virtual void DrawEnvironment() = 0;
  // Every material, texture and object of both groups rebuilt.
  virtual void CompileAll();
  virtual void CompileMaterials();
  virtual void CompileObjects();
  virtual void CompileObject(GR_OBJECT* object);
  virtual void CompileEnvironmentObjects();
  virtual void CompileTextures();
  // Empties the queues, last entry first: materials, textures, then nodes
  // (in the scene's mode); clears the changed flag.
  virtual void RecompileQueued();
  virtual void PushAttributes() = 0;
  virtual void PopAttributes() = 0;
  // Appends every geometry node of both groups whose object has a surface
  // with a front or back material of that name (case of A to Z ignored).
  virtual void CollectNodesWithMaterial(const char* name, PTR_ARRAY<GR_GEOMETRY>& list);

  // Root's AddChild; on 1 the scene takes a reference. 0: the node is
  // already in the root's subtree (or null).
  int AddToRoot(GR_BASE* node);
  int AddToEnvironment(GR_BASE* node);
  // The group holding the node drops it and releases its reference (root's,
  // then environment's). Answers the environment's result. The two groups
  // themselves cannot be removed (0).
  int RemoveNode(GR_BASE* node);
  // 0 when a listed camera has its name; else lists it with a reference, 1.
  int AddCamera(CAMERA* camera);
  // 0 when this camera is not listed; else one reference is given back,
  // and the camera leaves the list when that was its only one (while
  // others hold it, it stays listed), 1.
  int RemoveCamera(CAMERA* camera);
  // 0 when a listed material has its name (case of A to Z ignored); else
  // the scene takes it over, 1.
  int AddMaterial(GR_PROPERTY* material);
  GR_PROPERTY* FindMaterial(const char* name) const;
  // 0 when a listed texture has its name; else lists it with a reference, 1.
  int AddTexture(TEXTURA* texture);
  TEXTURA* FindTexture(const char* name) const;
  // 0 when the light is listed, is the default light or a listed light has
  // its name; else lists it with a reference, 1. Listed lights are applied
  // by Draw and found by the light operations by name.
  int AddLight(LIGHT* light);
  LIGHT* FindLight(const char* name) const;
  // The geometry node of that name in the root, else in the environment;
  // null when the root's first item of that name is not a geometry node.
  GR_GEOMETRY* FindObjectNode(const char* name);
  GR_GEOMETRY* FindNodeById(int id);
  int HasNodeNamed(const char* name);
  // Every geometry node of the root, then of the environment, each once.
  void CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list);
  // The objects of both groups, one per distinct name.
  void CollectObjects(PTR_ARRAY<GR_OBJECT>& list);
  // The box of everything under the root into the representation; the
  // largest extent; the axes gizmo's length. Nothing under the root keeps
  // the empty box (min 1e10, max -1e10).
  void ComputeBoundingBox();
  void GetCentre(FVECTOR3& point);
  void GetNamedCentre(FVECTOR3& point, const char* name);
  void SetMode(int mode);
  int GetMode() const;
  void QueueNode(GR_GEOMETRY* node);
  void QueueMaterial(GR_PROPERTY* material);
  void QueueTexture(TEXTURA* texture);

  const STRING& GetName() const { return m_name; }
  GR_REPRESENTATION* GetRepresentation() const { return m_representation.get(); }
  GR_GROUP* GetRoot() const { return m_root; }
  GR_GROUP* GetEnvironment() const { return m_environment; }
  LIGHT* GetDefaultLight() const { return m_defaultLight; }
  float GetLargestExtent() const { return m_largestExtent; }
  bool IsChanged() const { return m_changed != 0; }
  bool GetDrawEnvironment() const { return m_drawEnvironment != 0; }
  void SetDrawEnvironment(bool draw) { m_drawEnvironment = draw ? 1 : 0; }
  const PTR_ARRAY<CAMERA>& GetCameras() const { return m_cameras; }
  const PTR_ARRAY<LIGHT>& GetLights() const { return m_lights; }
  const PTR_ARRAY<GR_PROPERTY>& GetMaterials() const { return m_materials; }
  // Writes every material, in list order (the default one first), as a PRAVO
  // material file through a temporary file beside path; false, the old file
  // kept, when it cannot be written.
  bool SaveMaterials(const STRING& path) const;
  const PTR_ARRAY<TEXTURA>& GetTextures() const { return m_textures; }
  int GetQueuedNodeCount() const { return m_nodeQueue.GetSize(); }
  int GetQueuedMaterialCount() const { return m_materialQueue.GetSize(); }
  int GetQueuedTextureCount() const { return m_textureQueue.GetSize(); }

 protected:
  // Empty lists, the two groups, the next scene name; the representation
  // and the default light come from the OpenGL class.
  SCENE();

  void DropDeadQueuedNodes();
  // The distinct objects shown by the nodes of one group.
  void CollectShownObjects(GR_GROUP* group, PTR_ARRAY<GR_OBJECT>& list);

  std::unique_ptr<GR_REPRESENTATION> m_representation;
  unsigned char m_drawEnvironment = 1;
  PTR_ARRAY<CAMERA> m_cameras;
  PTR_ARRAY<LIGHT> m_lights;
  PTR_ARRAY<GR_PROPERTY> m_materials;
  PTR_ARRAY<TEXTURA> m_textures;
  LIGHT* m_defaultLight = nullptr;
  GR_GROUP* m_root = nullptr;
  GR_GROUP* m_environment = nullptr;
  STRING m_name;
  float m_largestExtent = 0.0f;
  PTR_ARRAY<GR_GEOMETRY> m_nodeQueue;
  PTR_ARRAY<GR_PROPERTY> m_materialQueue;
  PTR_ARRAY<TEXTURA> m_textureQueue;
  unsigned char m_changed = 1;
};
