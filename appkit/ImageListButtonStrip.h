// CImageListButtonStrip: a row or column of momentary image buttons (the pop-up palette's buttons).
#pragma once

#include <memory>
#include <vector>

#include <wx/imaglist.h>

#include "appkit/core/ButtonStripLayout.h"
#include "appkit/KitControl.h"

// The bitmap holds 2 x count images side by side: the normal looks, then the
// pressed looks. With the left button held (whether or not the press began
// here) the button under the mouse shows pressed. Every release queues the
// command of the button under the mouse, if any, on the main window, and
// passes the release on to the parent (EVT_KIT_STRIP_RELEASED).
class CImageListButtonStrip : public CKitControl {
 public:
  CImageListButtonStrip() = default;
  ~CImageListButtonStrip() override;

  bool Create(const wxRect& rect, wxWindow* parent, int id);
  // Copies the entries; false (and count 0) when count is negative.
  bool SetButtons(int count, const STRIP_BUTTON* entries);
  // Loads the images at once; call after SetButtons (the image width depends
  // on the count). False when the bitmap cannot be loaded.
  bool SetBitmap(int id);
  void SetVertical(bool vertical) { m_bVertical = vertical; }
  // Frees the entries and the images and resets the fields.
  void FreeButtons();

  // With the left button held at point (client pixels): the button under it
  // shows pressed, the others not.
  void ShowPressedUnder(const wxPoint& point);
  // The left button released at point: the command of the button under it,
  // if any, is queued on the main window, and the parent hears of the
  // release. The strip's own release does this; its owner does it for a
  // release the strip could not see.
  void ReleaseAt(const wxPoint& point);

  int HitTest(const wxPoint& point) const;
  bool IsOverButton(int index, const wxPoint& point) const;
  void Redraw();
  void Draw(wxDC& dc);

  int GetButtonCount() const { return static_cast<int>(m_entries.size()); }
  const STRIP_BUTTON& GetButton(int index) const { return m_entries[index]; }
  int GetButtonWidth() const { return m_nButtonWidth; }
  int GetButtonHeight() const { return m_nButtonHeight; }
  bool IsVertical() const { return m_bVertical; }

 private:
  CButtonStripLayout GetLayout() const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);

  std::unique_ptr<wxImageList> m_images;
  std::vector<STRIP_BUTTON> m_entries;
  int m_nButtonWidth = 0;
  int m_nButtonHeight = 0;
  bool m_bPressed = false;
  int m_nSelected = -1;
  int m_nBitmapId = 0;
  bool m_bVertical = false;
};
