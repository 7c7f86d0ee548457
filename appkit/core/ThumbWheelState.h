// CThumbWheelState: what a thumb wheel shows and reports while it is dragged.
#pragma once

// The wheel's image is one of four frames of its bitmap: offsets 0, 75 and
// 150 along the wheel are the turning frames, 225 the idle one. Dragging
// turns it a frame for every 5 pixels (more than 5 since the last turn) and
// reports each mouse move as a signed movement in pixels.
class CThumbWheelState {
 public:
  static constexpr int kFrameStep = 75;
  static constexpr int kIdleOffset = 225;
  static constexpr int kTurnPixels = 5;

  enum Direction { kNone = 0, kPositive = 1, kNegative = 2 };

  CThumbWheelState() { SetOrientation(1); }

  // 1 horizontal (image 75 x 20), 0 vertical (20 x 75); the idle frame;
  // direction, movement and anchor reset.
  void SetOrientation(int orientation);
  int GetOrientation() const { return m_orientation; }
  int GetImageWidth() const { return m_imageWidth; }
  int GetImageHeight() const { return m_imageHeight; }
  int GetOffsetX() const { return m_offsetX; }
  int GetOffsetY() const { return m_offsetY; }
  int GetDirection() const { return m_direction; }
  int GetLastMovement() const { return m_lastMovement; }
  bool IsDragging() const { return m_dragging; }

  // coordinate is along the wheel: x when horizontal, y when vertical.
  void Press(int coordinate);
  // Returns the movement since the last move.
  int Move(int coordinate);
  void Release();

 private:
  int GetOffsetAlong() const { return m_orientation == 1 ? m_offsetX : m_offsetY; }
  void SetOffsetAlong(int offset);

  int m_imageWidth = 75;
  int m_imageHeight = 20;
  int m_orientation = 1;
  int m_offsetX = kIdleOffset;
  int m_offsetY = 0;
  int m_direction = kNone;
  int m_lastMovement = 0;
  int m_lastCoordinate = 0;
  int m_anchor = 0;
  int m_sinceAnchor = 0;
  bool m_dragging = false;
};
