// CThumbWheel: a horizontal or vertical thumb wheel that reports mouse movement while dragged.
#pragma once

#include <wx/bitmap.h>

#include "appkit/KitControl.h"
#include "appkit/core/ThumbWheelState.h"

// Shows one 75-pixel frame of its wheel bitmap (kit bitmaps 231 horizontal,
// 229 vertical) and, while dragged, an arrow cap on the side it turns to.
// Every mouse move while dragged sends EVT_KIT_WHEEL_MOVED (id = the wheel's
// id, int = the movement in pixels) to the parent at once; the owner may also
// read GetLastMovement().
class CThumbWheel : public CKitControl {
 public:
  CThumbWheel() = default;
  ~CThumbWheel() override;

  // Fails when a bitmap cannot be loaded.
  bool Create(const wxRect& rect, wxWindow* parent, int id);
  // 1 horizontal, 0 vertical.
  void SetOrientation(int orientation) { m_state.SetOrientation(orientation); }
  // True when all six bitmaps loaded.
  bool LoadBitmaps();
  void Redraw();
  void Draw(wxDC& dc);

  int GetLastMovement() const { return m_state.GetLastMovement(); }
  const CThumbWheelState& GetState() const { return m_state; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  int Along(const wxMouseEvent& event) const;

  wxBitmap m_vertical;
  wxBitmap m_horizontal;
  wxBitmap m_capRight;
  wxBitmap m_capBottom;
  wxBitmap m_capLeft;
  wxBitmap m_capTop;
  CThumbWheelState m_state;
};
