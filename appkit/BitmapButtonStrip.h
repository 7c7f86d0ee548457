// CBitmapButtonStrip: a row of radio-like image buttons cut from one bitmap (the play buttons).
#pragma once

#include <vector>

#include <wx/bitmap.h>

#include "appkit/core/ButtonStripLayout.h"
#include "appkit/KitControl.h"

// The bitmap (a kit bitmap id, CKitBitmaps) holds one image per button side
// by side, normal looks in its upper half and pressed looks in the lower
// half. One button is the selected one and stays shown pressed. Pressing a
// button shows it pressed while the mouse is over it; releasing over it
// queues its command (wxEVT_MENU, event object the strip) on the main window
// and keeps it selected; releasing elsewhere brings the previous selection
// back. The buttons and the bitmap id must be set before Create.
class CBitmapButtonStrip : public CKitControl {
 public:
  CBitmapButtonStrip() = default;
  ~CBitmapButtonStrip() override;

  // False when the bitmap cannot be loaded (or the window not created).
  bool Create(const wxRect& rect, wxWindow* parent, int id);
  // Copies the entries; false (and count 0) when count is negative.
  bool SetButtons(int count, const STRIP_BUTTON* entries);
  void SetBitmapID(int id) { m_nBitmapId = id; }
  // The first button with entry.id gets entry.state and becomes the selected
  // one; the one selected before gets state 0. Nothing for an unknown id.
  void SetButtonState(const STRIP_BUTTON& entry);

  int HitTest(const wxPoint& point) const;
  bool IsOverButton(int index, const wxPoint& point) const;
  void Redraw();
  void Draw(wxDC& dc);

  int GetButtonCount() const { return static_cast<int>(m_entries.size()); }
  const STRIP_BUTTON& GetButton(int index) const { return m_entries[index]; }
  int GetSelected() const { return m_nSelected; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  int GetButtonHeight() const { return m_nButtonHeight; }

 private:
  CButtonStripLayout GetLayout() const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxBitmap m_strip;
  std::vector<STRIP_BUTTON> m_entries;
  int m_nButtonWidth = 0;
  int m_nButtonHeight = 0;
  bool m_bPressed = false;
  int m_nSelected = -1;
  int m_nPrevSelected = -1;
  int m_nBitmapId = 0;
};
