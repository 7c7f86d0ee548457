// CSaveAsDlg: the Save As file dialog of a document, answerable through the message seam.
#pragma once

#include <wx/filedlg.h>

// The system's save dialog (overwriting asked about) whose answer can also
// be given by a handler of the message seam: GTK's chooser keeps the path
// set on a dialog that was never shown to itself, so the chosen path is kept
// here. Run it with DoModal; after wxID_OK, GetChosenPath holds the path.
// A name that is not UTF-8 is proposed readably (a mark for each byte that
// is not) and saved by its own bytes when the user keeps it.
class CSaveAsDlg : public wxFileDialog {
 public:
  static constexpr const char* kKind = "CSaveAsDlg";

  CSaveAsDlg(wxWindow* parent, const wxString& path, const wxString& filter);

  int DoModal();
  const wxString& GetChosenPath() const { return m_strChosen; }
  // What a seam handler answers with OK.
  void SetChosenPath(const wxString& path) { m_strChosen = path; }

 private:
  wxString m_strChosen;
  wxString m_strProposed;
};
