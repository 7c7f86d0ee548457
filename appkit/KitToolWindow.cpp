// CKitToolWindow: a modeless tool window of a document that opens where the user last left it.
#include "appkit/KitToolWindow.h"

bool CKitToolWindow::CreateToolWindow(wxWindow* parent, const wxString& title, long style) {
  if (!wxDialog::Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style)) return false;
#ifdef __WXGTK__
  // Shown and hidden at once: wx otherwise holds the first show back until
  // the window manager has told the size of its frame, and a hide that came
  // in between is undone when that show arrives.
  m_deferShow = false;
#endif
  return true;
}

void CKitToolWindow::CloseOnEscape() {
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      Close();
      return;
    }
    event.Skip();
  });
}

bool CKitToolWindow::Show(bool show) {
  if (show) {
    m_place.BeforeShow();
  } else {
    m_place.BeforeHide();
  }
  return wxDialog::Show(show);
}
