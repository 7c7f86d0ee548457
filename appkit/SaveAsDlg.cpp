// CSaveAsDlg: the Save As file dialog of a document, answerable through the message seam.
#include "appkit/SaveAsDlg.h"

#include <wx/filename.h>

#include "platform/file_names.h"
#include "platform/message_seam.h"

CSaveAsDlg::CSaveAsDlg(wxWindow* parent, const wxString& path, const wxString& filter)
    : wxFileDialog(parent, "Save As", wxFileName(path).GetPath(), FileNames::ProposedName(path), filter,
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT),
      m_strProposed(path) {}

int CSaveAsDlg::DoModal() {
  m_strChosen.clear();
  const int result = MessageSeam::RunModal(*this, kKind, GetMessage());
  // A real run leaves the path in the system's dialog.
  if (result == wxID_OK && m_strChosen.empty()) m_strChosen = MessageSeam::GetChosenPath(*this);
  if (result == wxID_OK) m_strChosen = FileNames::KeptPath(m_strChosen, m_strProposed);
  return result;
}
