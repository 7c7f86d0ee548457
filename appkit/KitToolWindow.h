// CKitToolWindow: a modeless tool window of a document that opens where the user last left it.
#pragma once

#include <wx/dialog.h>

#include "appkit/ToolWindowPlace.h"

class CKitDocument;
class CKitSceneView;

// The base of the documents' modeless windows (the golf Numerical Values,
// the soccer Analysis and Advanced Graphs windows). It is made hidden over
// the main window, which keeps it above that window only; shown, it opens
// where the user last left it (clear of the figure and the bars the first
// time) and it remembers where it was when it hides, by its own close or the
// program's. Escape closes it.
class CKitToolWindow : public wxDialog {
 public:
  // placeKey names the window's place in the settings (see CToolWindowPlace).
  explicit CKitToolWindow(const wxString& placeKey) : m_place(this, placeKey) {}

  bool Show(bool show = true) override;
  // Enabled again (a modal window that disabled every other one gone), the
  // window is drawn again whole: some window managers leave its controls
  // drawn greyed until then.
  bool Enable(bool enable = true) override;
  CToolWindowPlace& GetPlace() { return m_place; }
  // The window belongs to doc: its place is kept in the settings of doc's
  // main window, and it first opens clear of the figure in doc's 3D view
  // (the active view when it is doc's, else doc's first) and of the main
  // window's bars.
  void PlaceFor(CKitDocument* doc);

 protected:
  // Creates the window, hidden, over parent with the title and style; false
  // when it cannot be created. Escape closes it as its close box does,
  // whenever it is the active window, however it became so (a click on a
  // label that takes no keyboard focus included).
  bool CreateToolWindow(wxWindow* parent, const wxString& title, long style);

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnActivate(wxActivateEvent& event);

  CToolWindowPlace m_place;
};
