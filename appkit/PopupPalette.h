// CPopupPalette: a borderless modal palette of image buttons dropping down under a toolbar button.
#pragma once

#include <vector>

#include <wx/dialog.h>
#include <wx/timer.h>

#include "appkit/core/ButtonStripLayout.h"
#include "platform/pointer_grab.h"

class CImageListButtonStrip;

// The side of its toolbar button a palette opens on: the side that faces the
// middle of the screen.
enum POPUP_SIDE {
  kPopupBelow = 0,  // a column under the button
  kPopupAbove = 1,  // a column over it
  kPopupRight = 2,  // a row to its right
  kPopupLeft = 3,   // a row to its left
};

// The side for a bar (screen pixels) on a screen: a horizontal bar (wider
// than high) whose top lies in the upper half opens below, else above; a
// vertical bar whose left edge lies in the left half opens to the right,
// else to the left.
POPUP_SIDE CalcPopupSide(const wxRect& bar_S, const wxRect& screen_S);

// Where a palette of count buttons of buttonSize opens on side of the button
// button_S (screen pixels): a column for below and above, a row for right and
// left; it overlaps the button's edge by a pixel or two (below: x = left - 1,
// y = bottom - 2; above: y = top - height + 2; right: x = right - 1, y = top;
// left: x = left - width + 1), bottom and right counted past the button.
wxRect CalcPopupRect(POPUP_SIDE side, const wxRect& button_S, const wxSize& buttonSize, int count);

// Opened from a drop-down toolbar button while the mouse button is still
// held. Once on screen the palette takes the pointer, so that its strip sees
// every move and the release wherever they happen: the button under the
// mouse shows pressed, and the release ends the palette, queuing the command
// of the button under the mouse (if any) on the main window; a release
// beside the buttons chooses nothing. A release that came before the palette
// had the pointer (a quick click on the toolbar button) leaves it open: then
// a click on a button chooses, and a click beside the palette closes it.
// Where the system refuses the pointer (another program holds it), the
// palette asks again every moment and meanwhile follows the mouse itself:
// the held button's release over a button of the palette chooses it, a
// click on a button chooses, a press beside the palette closes it. Escape
// closes it with nothing chosen. However it ends, it gives the pointer back.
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
  // Opens on side of the anchor (a column below or above, a row right or left).
  void SetSide(POPUP_SIDE side);
  // Opens beside button_S on the side that faces the middle of the screen
  // holding bar_S (both screen pixels).
  void PlaceBeside(const wxRect& bar_S, const wxRect& button_S);

  // Runs the palette modally (through the message seam); wxID_OK when it
  // ended with a release, wxID_CANCEL when it was closed.
  int DoModal();
  // Whether the palette holds the pointer now.
  bool HasPointer() const;
  // What the last request for the pointer gave.
  POINTER_GRAB GetPointerGrab() const { return m_grab; }

  // The toolbar button beside which the palette opens, screen pixels.
  wxRect m_rcAnchor;
  int m_bVertical = 0;
  POPUP_SIDE m_nSide = kPopupRight;

  CImageListButtonStrip* GetStrip() const { return m_strip; }
  bool Show(bool show = true) override;

 private:
  // Takes its place beside the anchor at the size of its buttons.
  void Place();
  void OnInitDialog(wxInitDialogEvent& event);
  void OnStripReleased(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnGrabTimer(wxTimerEvent& event);
  // Without the pointer: what the mouse did since the last look.
  void FollowUnseenMouse();
  // Gives the pointer back and ends the modal run with code.
  void Finish(int code);

  // Created with the palette's window in OnInitDialog; until then configured
  // only. Owned by the palette (as its child once created).
  CImageListButtonStrip* m_strip;
  // While the palette runs: asks for the pointer until it has it (its
  // window waits to be mapped by the window manager, or another program
  // holds the pointer), and meanwhile follows the mouse.
  wxTimer m_grabTimer;
  POINTER_GRAB m_grab = POINTER_GRAB::kNotOnScreen;
  // The left button pressed on the toolbar is still held, its release unseen.
  bool m_bHeldFromBar = false;
  // The left button was down at the last look.
  bool m_bWasDown = false;
};
