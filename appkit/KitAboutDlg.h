// CKitAboutDlg: a program's About box: its icon beside its name and version, and an OK button.
#pragma once

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/string.h>

// The icon is registered with the kit's bitmaps under iconId the first time
// (the static bitmap carries iconId as its window id). DoModal runs through
// the message seam as "CAboutDlg" with the text.
class CKitAboutDlg : public wxDialog {
 public:
  CKitAboutDlg(wxWindow* parent, const wxString& caption, const char* text, int iconId, const wxImage& icon);
  int DoModal();
  // The width the window needs for the window manager to write its whole
  // title beside the title bar's buttons.
  int CalcTitleWidth(const wxString& caption) const;

 private:
  const char* m_text;
};
