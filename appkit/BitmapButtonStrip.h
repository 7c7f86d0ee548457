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
// back. Each button follows its command's update rule on the main window,
// as a toolbar's button does: a button whose command is not offered (no
// document to play in front), or every button while the strip takes no
// input, shows greyed and does not press. The buttons and the bitmap id must
// be set before Create.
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

  // Whether the button at index takes a press now (its command offered,
  // the strip taking input); a greyed button does not.
  bool IsButtonEnabled(int index) const;
  // Asks the buttons' update rules on the main window.
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

  int HitTest(const wxPoint& point) const;
  bool IsOverButton(int index, const wxPoint& point) const;
  void Redraw();
  void Draw(wxDC& dc);

  int GetButtonCount() const { return static_cast<int>(m_entries.size()); }
  const STRIP_BUTTON& GetButton(int index) const { return m_entries[index]; }
  int GetSelected() const { return m_nSelected; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  int GetButtonHeight() const { return m_nButtonHeight; }

 protected:
  // Greyed or not with its parent (the bar taking input or not).
  void DoEnable(bool enable) override;

 private:
  CButtonStripLayout GetLayout() const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  wxBitmap m_strip;
  // m_strip as a disabled button looks (made when first needed).
  wxBitmap m_greyed;
  std::vector<STRIP_BUTTON> m_entries;
  // Whether each button's command is offered (the last update rules' answer).
  std::vector<bool> m_offered;
  int m_nButtonWidth = 0;
  int m_nButtonHeight = 0;
  bool m_bPressed = false;
  int m_nSelected = -1;
  int m_nPrevSelected = -1;
  int m_nBitmapId = 0;
};
