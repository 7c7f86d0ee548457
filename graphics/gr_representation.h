// GR_REPRESENTATION: how an item is drawn (its draw mode) and how big it is (its box).
#pragma once

#include <memory>

#include "graphics/gr_axes.h"
#include "graphics/gr_box.h"
#include "graphics/gr_box_outline.h"

// The scene, every geometry node and every surface own one. Besides the mode
// and the box it may own two gizmos drawn with the item: the outline of the
// box and an axes triad.
//
// Draw modes: 0 hidden (not drawn, picked nor compiled), 1 points, 2 no look
// of its own, 3 wireframe, 4 filled flat, 5 filled smooth, 6 textured smooth,
// 8 follow the mode handed down (nodes and surfaces).
class GR_REPRESENTATION {
 public:
  static constexpr int kModeHidden = 0;
  static constexpr int kModePoints = 1;
  static constexpr int kModePlain = 2;
  static constexpr int kModeWireframe = 3;
  static constexpr int kModeFlat = 4;
  static constexpr int kModeSmooth = 5;
  static constexpr int kModeTextured = 6;
  static constexpr int kModeFollow = 8;

  explicit GR_REPRESENTATION(int mode) : m_mode(mode) {}
  GR_REPRESENTATION(const GR_BOX& box, int mode) : m_mode(mode), m_box(box) {}
  GR_REPRESENTATION(const GR_REPRESENTATION&) = delete;
  GR_REPRESENTATION& operator=(const GR_REPRESENTATION&) = delete;
  virtual ~GR_REPRESENTATION();

  // Draws the box gizmo and the axes gizmo when present, then ApplyMode.
  virtual void Apply();
  // Sets the OpenGL state of the draw mode and reports a pending OpenGL error.
  virtual void ApplyMode() = 0;
  // Replace the gizmo by a new one built on the current box.
  virtual void CreateBoxGizmo() = 0;
  virtual void CreateAxesGizmo() = 0;
  virtual void DrawAxes();

  void RemoveAxes() { m_axesGizmo.reset(); }
  // The axes gizmo's "on top" flag; false without an axes gizmo.
  bool AxesOnTop() const { return m_axesGizmo && m_axesGizmo->GetOnTop() == 1; }

  // Planes for object-linear texture generation that map the box onto
  // [0, sScale] x [0, tScale]. Axes 0, 1, 2 are x, y, z; unless both are valid
  // and differ, s takes the box's longest axis and t the axis that is neither
  // the longest nor the shortest. A flat extent gives a zero coefficient.
  void ComputeTexturePlanes(float sPlane[4], float tPlane[4], float sScale, float tScale, int sAxis,
                            int tAxis) const;

  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  const GR_BOX& GetBox() const { return m_box; }
  void SetBox(const GR_BOX& box) { m_box = box; }
  GR_BOX_OUTLINE* GetBoxGizmo() const { return m_boxGizmo.get(); }
  GR_AXES* GetAxesGizmo() const { return m_axesGizmo.get(); }

 protected:
  int m_mode;
  GR_BOX m_box;
  std::unique_ptr<GR_BOX_OUTLINE> m_boxGizmo;
  std::unique_ptr<GR_AXES> m_axesGizmo;
};
