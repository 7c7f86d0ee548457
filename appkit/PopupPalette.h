// CPopupPalette: a borderless modal palette of image buttons dropping down under a toolbar button.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "appkit/ButtonStripLayout.h"

class CImageListButtonStrip;

// Opened from a drop-down toolbar button while the mouse button is still
// held: the strip captures the mouse, the button under it shows pressed, and
// the release ends the palette, queuing the command of the button under the
// mouse (if any) on the main window. Where the press-and-release cannot reach
// the palette (the release is lost to another window) it stays open and a
// click on a button chooses; a click beside the buttons, or Escape, closes it
// with nothing chosen.
class CPopupPalette : public wxDialog {
 public:
  static constexpr int kStripId = 1208;

  explicit CPopupPalette(wxWindow* parent);
  ~CPopupPalette() override;

  void SetButtons(int count, const STRIP_BUTTON* entries);
  // Loads the strip's images at once (after SetButtons).
  bool SetBitmap(int id);
  // 1: a column that opens below the anchor; 0: a row to the right of it.
  void SetVertical(bool vertical);
  // Kept but unused: position and size come from the anchor and the images.
  void SetPlacement(int x, int y, int width, int height);

  // Runs the palette modally (through the message seam); wxID_OK when it
  // ended with a release, wxID_CANCEL when it was closed.
  int DoModal();

  // The toolbar button under which the palette opens, screen pixels.
  wxRect m_rcAnchor;
  int m_bVertical = 0;

  CImageListButtonStrip* GetStrip() const { return m_strip; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnStripReleased(wxCommandEvent& event);

  // Created with the palette's window in OnInitDialog; until then configured
  // only. Owned by the palette (as its child once created).
  CImageListButtonStrip* m_strip;
  wxRect m_placement;
};
