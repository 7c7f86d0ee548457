// CTeevoDoc's Save and Save As: a swing is written under its path or a chosen one, and nothing changes on failure.
#include <wx/filename.h>

#include "bodymodel/animated_model.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/SaveAsDlg.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"

namespace {

constexpr int kNameSize = 256;
constexpr const char* kAllFiles = "All Files (*.*)|*.*";

}  // namespace

// All five names are read into local buffers before any is copied, and the chain of && stops at
// the first failure. The core's strings are therefore replaced together or left exactly as they
// were.
void CTeevoDoc::RefreshInfoStrings() {
  ANIMATED_MODEL* model = m_core ? m_core->GetBodyModel() : nullptr;
  if (model == nullptr) return;
  // Zero-filled and one character longer than the size given to the getters, so even a name of 256
  // characters still ends in a null.
  char names[5][kNameSize + 1] = {};
  const bool read = model->GetFigureSetName(names[0], kNameSize) && model->GetSubjectName(names[1], kNameSize) &&
                    model->GetClubName(names[2], kNameSize) > 0 && model->GetSkinName(names[3], kNameSize) &&
                    model->GetGender(names[4], kNameSize);
  if (!read) return;
  // Same order as the rows of names: entry 2 is the club in both.
  std::string* strings[] = {&m_core->m_strFigureSet, &m_core->m_strSubject, &m_core->m_strClub, &m_core->m_strSkin,
                            &m_core->m_strGender};
  for (int i = 0; i < 5; ++i) *strings[i] = names[i];
}

bool CTeevoDoc::Save() {
  if (AlreadySaved()) return true;
  // A document without a path, or one not yet saved under it, has to ask for a name first.
  if (GetFilename().empty() || !GetDocumentSaved()) return SaveAs();
  if (!OnSaveDocument(GetFilename())) return false;
  RefreshInfoStrings();
  Modify(false);
  return true;
}

bool CTeevoDoc::SaveAs() {
  wxString filter;
  wxString extension;
  if (wxDocTemplate* docTemplate = GetDocumentTemplate()) {
    filter = docTemplate->GetDescription() + "|" + docTemplate->GetFileFilter() + "|";
    extension = docTemplate->GetDefaultExtension();
  }
  filter += kAllFiles;
  CSaveAsDlg dialog(wxGetApp().GetMainFrame(), GetFilename(), filter);
  if (dialog.DoModal() != wxID_OK) return false;
  wxString path = dialog.GetChosenPath();
  if (path.empty()) return false;
  // The document's own filter chosen and no extension typed: the default one.
  if (!extension.empty() && dialog.GetFilterIndex() == 0 && wxFileName(path).GetExt().empty()) {
    // With a default extension of "ovx", "swing" becomes "swing.ovx"; under All Files (filter
    // index 1) the name stays as typed.
    path += "." + extension;
  }
  // The write comes before the title, path, history and info strings are touched, so a failed save
  // leaves them on the old file.
  if (!OnSaveDocument(path)) return false;
  SetTitle(wxFileName(path).GetFullName());
  SetFilename(path, true);
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(path);
  RefreshInfoStrings();
  Modify(false);
  return true;
}
