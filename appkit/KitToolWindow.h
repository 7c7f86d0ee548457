// CKitToolWindow: a modeless tool window of a document that opens where the user last left it.
#pragma once

#include <wx/dialog.h>

#include "appkit/ToolWindowPlace.h"

// The base of the documents' modeless windows (the golf Numerical Values,
// the soccer Analysis and Advanced Graphs windows). It is made hidden over
// the main window, which keeps it above that window only; shown, it opens
// where the user last left it (beside the 3D view the first time) and it
// remembers where it was when it hides, by its own close or the program's.
class CKitToolWindow : public wxDialog {
 public:
  // placeKey names the window's place in the settings (see CToolWindowPlace).
  explicit CKitToolWindow(const wxString& placeKey) : m_place(this, placeKey) {}

  bool Show(bool show = true) override;
  CToolWindowPlace& GetPlace() { return m_place; }

 protected:
  // Creates the window, hidden, over parent with the title and style; false
  // when it cannot be created.
  bool CreateToolWindow(wxWindow* parent, const wxString& title, long style);
  // Escape closes the window as its close box does.
  void CloseOnEscape();

 private:
  CToolWindowPlace m_place;
};
