// CDropDownToolBar: a toolbar whose marked buttons send their command as soon as they are pressed.
#pragma once

#include <vector>

#include <wx/aui/auibar.h>

#include "appkit/KitEvents.h"

// A wxAuiToolBar for the main frame. A button whose flag is 1 sends its
// command (wxEVT_MENU with the tool's id) to the main window at once when the
// mouse is pressed on it, and shows no pressed state: the main frame opens a
// pop-up palette from it while the button is still held. Other buttons work
// as usual. Flags go by tool index, separators counted.
class CDropDownToolBar : public wxAuiToolBar {
 public:
  CDropDownToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE);

  // Keeps a copy of the flags (replacing earlier ones).
  void SetDropDownButtons(const int* flags, int count);
  bool IsDropDownButton(int index) const;
  // The id the bar was made with (its window id may differ, KitWindowId).
  int GetBarId() const { return m_nBarId; }
  // Takes away the tool tip shown for the button under the mouse (a palette
  // drops down over it); the next move over a button shows its tip again.
  void HideToolTip();
  // Highlights the button under the mouse, and no other. A drop-down
  // button's command runs a pop-up that takes the mouse away without the
  // bar seeing it leave: afterwards the bar looks again where the mouse is.
  void RefreshHover();

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);

  int m_nBarId;
  std::vector<int> m_flags;
  // The last press that sent a command: a second press of a double click on
  // the same button (GTK reports it as a press too) sends nothing.
  long m_lastPressTime = 0;
  wxPoint m_lastPressPoint;
  int m_lastPressTool = -1;
};
