// GR_GEOMETRY_GL: the geometry node that draws, picks and compiles its object with OpenGL.
#pragma once

#include "graphics/gr_geometry.h"

// The only geometry node the library makes. Everything it draws, picks or
// compiles runs inside its transform (when set) and between a push and a pop
// of the node attribute bits (colour buffer, enable, lighting, line,
// polygon, texture), so a node's look never leaks to the next one.
//
// Selection names: PickNodes names the object's geometry with the pick id;
// the other passes push the pick id and let the object push or load its
// surface, polygon and corner names below it.
class GR_GEOMETRY_GL : public GR_GEOMETRY {
 public:
  // Mode 8 (follow the scene); the box is the object's GetBoundingBox.
  GR_GEOMETRY_GL(GR_OBJECT* object, const STRING& name);

  void PickNodes() override;
  void PickSurfaces() override;
  void PickPolygons() override;
  void PickVertices() override;
  // The representation's look (gizmos, the node mode's state) and then the
  // object in the node mode, or in mode when the node follows; the axes
  // again after the object when they are to be drawn on top.
  void Draw(int mode) override;
  // The object in the node mode as stored, then the representation.
  void Apply() override;
  void CompileObject() override;
  void RecompileObject(int sceneMode) override;

 protected:
  ~GR_GEOMETRY_GL() override = default;
};
