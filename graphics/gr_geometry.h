// GR_GEOMETRY: a node showing one graphic object with its own draw mode, box and pick id.
#pragma once

#include <memory>

#include "graphics/gr_node.h"

class GR_REPRESENTATION;

// The node holds one reference on its object (several nodes may show one
// object, each with its own transform, mode and pick id) and owns its
// representation, whose mode is the node's draw mode and whose box is the
// object's box in object coordinates. Node modes are the representation's
// codes, with 0 hiding the node (not drawn, picked nor compiled) and 8
// following the mode the scene hands down.
//
// The pick id comes from the program-wide geometry counter (the first node
// gets 1), so it is unique among the nodes of a run; it also names nodes
// made without a name ("GR_GEOMETRY %d"). The node's type is its object's.
class GR_GEOMETRY : public GR_NODE {
 public:
  // Appends the node unless the list holds this very node (names need not
  // be unique, so every node is gathered).
  void CollectNodes(PTR_ARRAY<GR_GEOMETRY>& list) override;
  // The object's CollectObjects.
  void CollectObjects(PTR_ARRAY<GR_OBJECT>& list) override;
  // As GetBoundingBox when the name is the node's.
  void GetNamedBoundingBox(GR_BOX& box, const FMAT44& matrix, const char* name) override;
  // Merges the eight corners of the node's box, under the node's matrix
  // combined with matrix, into box. An empty box (an object without
  // surfaces) adds nothing.
  void GetBoundingBox(GR_BOX& box, const FMAT44& matrix) override;
  // When the name is the node's: the centre of the box under the combined matrix.
  void GetNamedCentre(FVECTOR3& point, const FMAT44& matrix, const char* name) override;

  // Builds the object's display list from its surfaces' own look.
  virtual void CompileObject() = 0;
  // Rebuilds the object's display list in the node's mode, or in sceneMode
  // when the node follows; nothing for a hidden node.
  virtual void RecompileObject(int sceneMode) = 0;

  int GetPickId() const { return m_pickId; }
  GR_OBJECT* GetObject() const { return m_object; }
  GR_REPRESENTATION* GetRepresentation() const { return m_representation.get(); }
  // The node's draw mode (its representation's); 0 without a representation.
  int GetMode() const;
  void SetMode(int mode);

 protected:
  // An empty name gives the default name; object may be null.
  GR_GEOMETRY(GR_OBJECT* object, const STRING& name);
  // Releases the object; the representation goes with the node.
  ~GR_GEOMETRY() override;

  int m_pickId;
  GR_OBJECT* m_object;
  std::unique_ptr<GR_REPRESENTATION> m_representation;
};
