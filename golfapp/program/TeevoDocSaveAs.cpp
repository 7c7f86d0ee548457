// CTeevoDoc::SaveAs: the swing saved under a name chosen in the save file dialog.
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "platform/message_seam.h"

bool CTeevoDoc::SaveAs() {
  // The document's own files first (its default extension), then any file.
  wxString filter;
  wxString extension;
  if (wxDocTemplate* docTemplate = GetDocumentTemplate()) {
    filter = docTemplate->GetDescription() + "|" + docTemplate->GetFileFilter() + "|";
    extension = docTemplate->GetDefaultExtension();
  }
  filter += "All Files (*.*)|*";
  const wxFileName current(GetFilename());
  wxFileDialog dialog(wxGetApp().GetMainFrame(), "Save As", current.GetPath(), current.GetFullName(), filter,
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // Cancelled: nothing changes, the swing keeps its unsaved changes.
  wxString path = MessageSeam::RunFileDialog(dialog, "FileSave");
  if (path.empty()) return false;
  // A name typed without an extension gets the document's.
  if (!extension.empty() && !wxFileName(path).HasExt()) path += "." + extension;
  // A failed save keeps the old name (the save has reported why).
  if (!OnSaveDocument(path)) return false;
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(path);
  return true;
}
