// CThumbWheelState: what a thumb wheel shows and reports while it is dragged.
#include "appkit/core/ThumbWheelState.h"

// Turns mouse coordinates along the wheel into signed movements and chooses the bitmap frame to
// draw. Press sets the two references Move measures from, so it must come first; Release brings
// back the idle frame. The last coordinate follows every move, while the anchor moves only when a
// frame turns, so slow drags still add up to a turn.
void CThumbWheelState::SetOrientation(int orientation) {
  m_orientation = orientation == 1 ? 1 : 0;
  if (m_orientation == 1) {
    m_imageWidth = kFrameStep;
    m_imageHeight = 20;
    m_offsetX = kIdleOffset;
    m_offsetY = 0;
  } else {
    m_imageWidth = 20;
    m_imageHeight = kFrameStep;
    m_offsetX = 0;
    m_offsetY = kIdleOffset;
  }
  m_direction = kNone;
  m_lastMovement = 0;
  m_lastCoordinate = 0;
  m_anchor = 0;
  m_sinceAnchor = 0;
}

void CThumbWheelState::Press(int coordinate) {
  m_dragging = true;
  m_lastCoordinate = coordinate;
  m_anchor = coordinate;
  m_sinceAnchor = 0;
  m_offsetX = 0;
  m_offsetY = 0;
}

int CThumbWheelState::Move(int coordinate) {
  const int d = coordinate - m_lastCoordinate;
  m_sinceAnchor = coordinate - m_anchor;
  m_lastCoordinate = coordinate;
  if (d > 0) m_direction = kPositive;
  if (d < 0) m_direction = kNegative;
  // Pressed at 100, a move to 105 turns nothing and 106 turns one frame; a jump to 140 also turns
  // just one.
  if (m_sinceAnchor > kTurnPixels) {
    const int along = GetOffsetAlong();
    SetOffsetAlong(along >= 2 * kFrameStep ? 0 : along + kFrameStep);
    m_sinceAnchor = 0;
    m_anchor = coordinate;
  } else if (m_sinceAnchor < -kTurnPixels) {
    const int along = GetOffsetAlong();
    SetOffsetAlong(along <= 0 ? 2 * kFrameStep : along - kFrameStep);
    m_sinceAnchor = 0;
    m_anchor = coordinate;
  }
  m_lastMovement = d;
  return d;
}

void CThumbWheelState::Release() {
  if (m_orientation == 1) {
    m_offsetX = kIdleOffset;
    m_offsetY = 0;
  } else {
    m_offsetX = 0;
    m_offsetY = kIdleOffset;
  }
  m_direction = kNone;
  m_dragging = false;
}

void CThumbWheelState::SetOffsetAlong(int offset) {
  if (m_orientation == 1) {
    m_offsetX = offset;
  } else {
    m_offsetY = offset;
  }
}
