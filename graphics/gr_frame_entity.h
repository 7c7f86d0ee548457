// GR_FRAME_ENTITY: the abstract per-frame drawable of a 3D analysis overlay container.
#pragma once

#include <vector>

#include "core/fvector3.h"
#include "core/str.h"

template <class T>
class PTR_ARRAY;

// Program-wide counter of drawables: every construction takes its value for
// the default name "GR_FRAME_ENTITY_%d" and advances it, named or not. The
// first drawable of a run takes 1.
extern int g_grFrameEntityCounter;

// Kind numbers of the seven drawables.
constexpr int kGrFrameSegment = 0;
constexpr int kGrFrameRibbon = 1;
constexpr int kGrFrameTrace = 2;
constexpr int kGrFrameAngle = 3;
constexpr int kGrFrameMarkedTrace = 4;
constexpr int kGrFramePlane = 5;
constexpr int kGrFrameValueTrace = 6;

// A drawable holds copies of its point lists, one point per capture frame
// (frame index i, 0-based, is point i), and draws the part that belongs to
// the frame being shown. Only the points with indices first..last may be
// drawn; the kinds say how the frame limits them further. Indices beyond
// the points a drawable holds are cut at its last point, and a negative
// frame draws nothing.
//
// width: line width and point size in pixels, or for planes the scale of
// the plane's direction. extent: the enlargement of planes (others ignore
// it). colour r, g, b, a. A hidden drawable draws nothing and touches no
// OpenGL state. Drawing needs the caller's OpenGL context current and runs
// inside the container's Begin and End.
class GR_FRAME_ENTITY {
 public:
  GR_FRAME_ENTITY(const GR_FRAME_ENTITY&) = delete;
  GR_FRAME_ENTITY& operator=(const GR_FRAME_ENTITY&) = delete;
  virtual ~GR_FRAME_ENTITY() = default;

  virtual int Kind() const = 0;
  virtual void Draw(int frame) = 0;

  const STRING& GetName() const { return m_name; }
  int GetFirstIndex() const { return m_first; }
  void SetFirstIndex(int index) { m_first = index; }
  int GetLastIndex() const { return m_last; }
  void SetLastIndex(int index) { m_last = index; }
  float GetWidth() const { return m_width; }
  void SetWidth(float width) { m_width = width; }
  float GetExtent() const { return m_extent; }
  void SetExtent(float extent) { m_extent = extent; }
  const float* GetColor() const { return m_color; }
  // r, g, b, a; null changes nothing.
  void SetColor(const float* rgba);
  bool IsVisible() const { return m_visible != 0; }
  void Show() { m_visible = 1; }
  void Hide() { m_visible = 0; }

 protected:
  // An empty name keeps the default name.
  explicit GR_FRAME_ENTITY(const STRING& name);

  // Copies the points; false (out untouched) when an entry is null.
  static bool CopyPoints(const PTR_ARRAY<FVECTOR3>& points, std::vector<FVECTOR3>& out);
  // The last index to draw at frame: the smallest of frame, the last index
  // and limit (the index of the drawable's last point); below 0 when
  // nothing can be drawn.
  int EndIndex(int frame, int limit) const;
  // The first index to draw, never below 0.
  int StartIndex() const { return m_first > 0 ? m_first : 0; }
  // True when frame lies within first..last and below count.
  bool FrameInRange(int frame, int count) const;

  STRING m_name;
  int m_first = 0;
  int m_last = -1;
  float m_width = 1.0f;
  float m_extent = 0.0f;
  float m_color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  unsigned char m_visible = 1;
};
