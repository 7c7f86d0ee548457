// GR_BASE: the root of every named, reference-counted item a scene holds.
#pragma once

#include "core/str.h"

class FMAT44;
class FVECTOR3;
class GR_BOX;
class GR_GEOMETRY;
class GR_OBJECT;
template <class T>
class PTR_ARRAY;

// Item types.
constexpr int kGrTypeGroup = 1;    // group node
constexpr int kGrTypeObject = 2;   // graphic object, and a geometry node showing one
constexpr int kGrTypeSurface = 3;  // surface

// Program-wide default-name counters of the scene-graph classes; they only
// grow. Scenes advance theirs before naming ("SCENE_1" first); geometry
// nodes, objects and surfaces start at 1 and use it as their classes say.
extern int g_grSceneCounter;
extern int g_grGeometryCounter;
extern int g_grObjectCounter;
extern int g_grSurfaceCounter;

// A name, a type code and an intrusive reference count, and the virtual
// interface through which a scene walks, searches, measures, picks and draws
// its tree. The count starts at 0: whoever lists the item takes a reference
// (AddRef) and gives it back on removal (Release); the item deletes itself
// when the count falls from 1 to 0. The destructor is protected: items live
// on the heap and die through Release (GR_PTR does both ends), never by a
// delete behind a holder's back.
class GR_BASE {
 public:
  GR_BASE();  // named " "
  explicit GR_BASE(const STRING& name);
  // Copies name and type; the copy's count is 0.
  GR_BASE(const GR_BASE& other);
  GR_BASE& operator=(const GR_BASE&) = delete;

  virtual void SetName(const STRING& name) { m_name = name; }
  virtual STRING GetName() const { return m_name; }
  virtual const STRING* GetNameRef() const { return &m_name; }
  virtual int AddRef() { return ++m_refCount; }
  // Count - 1; deletes the item when the count falls from 1 to 0. Returns the
  // new count (the item is gone when it is 0).
  virtual int Release();
  virtual int GetRefCount() const { return m_refCount; }

  // Appends geometry nodes (objects) to the list unless it holds an item of
  // the same name. No-ops here.
  virtual void CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list);
  virtual void CollectObjects(PTR_ARRAY<GR_OBJECT>& list);
  // Merge the world boxes (under matrix) of the items of that name, or of the
  // item, into box; write the world centre of the named item. No-ops here.
  virtual void GetNamedBoundingBox(GR_BOX& box, const FMAT44& matrix, const char* name);
  virtual void GetBoundingBox(GR_BOX& box, const FMAT44& matrix);
  virtual void GetNamedCentre(FVECTOR3& point, const FMAT44& matrix, const char* name);
  // This item when it is the one given, else null; groups search their subtree.
  virtual GR_BASE* FindByPointer(const GR_BASE* item);
  // This item when its name has exactly these bytes, else null.
  virtual GR_BASE* FindByName(const char* name);
  // When item is this one: Release and 1; else 0.
  virtual int Remove(GR_BASE* item);

  // The four OpenGL selection passes: nodes, surfaces, polygons, vertices.
  virtual void PickNodes() = 0;
  virtual void PickSurfaces() = 0;
  virtual void PickPolygons() = 0;
  virtual void PickVertices() = 0;
  // Draws in a draw mode (the codes of GR_REPRESENTATION). No-op here.
  virtual void Draw(int mode);
  // Emits the item itself into the current OpenGL context.
  virtual void Apply() = 0;

  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }

 protected:
  virtual ~GR_BASE() = default;

  STRING m_name;
  int m_type = 0;
  int m_refCount = 0;
};
