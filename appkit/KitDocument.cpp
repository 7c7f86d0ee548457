// CKitDocument: the base of the programs' documents: opening, the last close, Save and Save As, File Info.
#include "appkit/KitDocument.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/filename.h>

#include "appkit/InfoDlg.h"
#include "appkit/KitDocManager.h"
#include "appkit/core/KitDocumentCore.h"
#include "appkit/KitGlView.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitSceneView.h"
#include "appkit/KitTargets.h"
#include "appkit/LoadingDlg.h"
#include "appkit/SaveAsDlg.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "core/open_regular_file.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"

wxIMPLEMENT_ABSTRACT_CLASS(CKitDocument, wxDocument);

namespace {

constexpr const char* kAllFiles = "All Files (*.*)|*.*";

CKitMainFrame* MainFrame() { return dynamic_cast<CKitMainFrame*>(CKitTargets::GetMainWindow()); }

}  // namespace

CKitDocument::~CKitDocument() {
  CloseLoadingDlg();
  // The program's parts are gone by now.
  if (auto* manager = dynamic_cast<CKitDocManager*>(GetDocumentManager())) manager->OnDocumentGone(this);
}

CKitDocManager* CKitDocument::GetKitDocManager() const { return dynamic_cast<CKitDocManager*>(GetDocumentManager()); }

CKitMainFrame* CKitDocument::GetMainFrame() const {
  CKitDocManager* manager = GetKitDocManager();
  return manager != nullptr ? manager->GetMainFrame() : nullptr;
}

wxString CKitDocument::GetProgramFolder() const {
  CKitDocManager* manager = GetKitDocManager();
  return manager != nullptr ? manager->GetProgramFolder() : wxString();
}

CKitProgramValues& CKitDocument::GetProgramValues() const {
  static CKitProgramValues none;
  CKitDocManager* manager = GetKitDocManager();
  return manager != nullptr ? manager->GetProgramValues() : none;
}

CPlaybackBuffer* CKitDocument::GetPlayback() {
  const KIT_DOCUMENT_CORE* core = GetKitCore();
  return core != nullptr ? core->GetPlayback() : nullptr;
}

int CKitDocument::GetPlayMode() const {
  const KIT_DOCUMENT_CORE* core = GetKitCore();
  return core != nullptr ? core->GetState().playMode : 0;
}

void CKitDocument::SetPlayMode(int mode) {
  if (KIT_DOCUMENT_CORE* core = GetKitCore()) core->SetPlayMode(mode);
}

void CKitDocument::SetInteractionMode(int mode) {
  if (KIT_DOCUMENT_CORE* core = GetKitCore()) core->SetInteractionMode(mode);
}

void CKitDocument::SetCurrentFrame(int frame) {
  if (KIT_DOCUMENT_CORE* core = GetKitCore()) core->SetCurrentFrame(frame);
}

KitClock::Ms CKitDocument::GetPlayDelay() const {
  const KIT_DOCUMENT_CORE* core = GetKitCore();
  return KitClock::Ms(core != nullptr ? core->GetState().playDelayMs : 0);
}

void CKitDocument::Report() {
  if (auto* manager = dynamic_cast<CKitDocManager*>(GetDocumentManager())) manager->Report();
}

void CKitDocument::SetProgress(int bar, int percent) {
  if (m_pLoadingDlg == nullptr || bar < 1 || bar > 3) return;
  int* value[] = {&m_pLoadingDlg->m_nKinematics, &m_pLoadingDlg->m_nGeometry, &m_pLoadingDlg->m_nBuilding};
  *value[bar - 1] = percent;
  m_pLoadingDlg->UpdateProgress(true);
  m_pLoadingDlg->Repaint();
}

void CKitDocument::CloseLoadingDlg() {
  if (m_pLoadingDlg == nullptr) return;
  m_pLoadingDlg->Destroy();
  m_pLoadingDlg = nullptr;
}

void CKitDocument::FailOpen() {
  CloseLoadingDlg();
  // Nothing to ask about and nothing kept.
  DiscardOpen();
  Modify(false);
}

bool CKitDocument::ShowFirstView() { return ShowFirstViewAndWait(this); }

bool CKitDocument::OnCreate(const wxString& path, long flags) {
  if (flags & wxDOC_NEW) return wxDocument::OnCreate(path, flags);
  m_nViewFlags = flags;
  return true;
}

bool CKitDocument::OnOpenDocument(const wxString& path) {
  // The manager refuses a file past its limit before making a document; one
  // made another way is refused here, and counts for nothing.
  if (auto* manager = dynamic_cast<CKitDocManager*>(GetDocumentManager())) {
    if (manager->CountOwnDocuments() > manager->GetMostDocuments()) {
      ErrorStackPush(2, kTooManyDocuments, "");
      Report();
      FailOpen();
      return false;
    }
  }
  // Looked at without waiting: a named pipe or a device in the file's place
  // is refused at once, never read. A folder goes on to the program's own
  // reader, which says what it is.
  const REGULAR_FILE_OPEN opened = OpenRegularFileToRead(path.fn_str());
  if (opened.descriptor >= 0) ::close(opened.descriptor);
  if (opened.descriptor < 0 && !S_ISDIR(opened.mode)) {
    // The framework's words, then which file and why.
    const wxString why = !opened.notAFile.empty() ? wxString::FromUTF8(opened.notAFile)
                         : opened.error != 0      ? wxString::FromUTF8(std::strerror(opened.error))
                                                  : wxString("the file cannot be opened");
    MessageSeam::ShowMessageBox(wxString::Format("Failed to open document.\n\n%s: %s.", path, why), wxString(),
                                wxOK | wxICON_EXCLAMATION);
    FailOpen();
    return false;
  }
  m_pLoadingDlg = new CLoadingDlg;
  if (!m_pLoadingDlg->Create(CKitTargets::GetMainWindow())) {
    delete m_pLoadingDlg;
    m_pLoadingDlg = nullptr;
  } else {
    m_pLoadingDlg->UpdateProgress(true);
    m_pLoadingDlg->Repaint();
  }
  if (!LoadFile(path)) {
    FailOpen();
    return false;
  }
  // Read: the document's bars come (a file refused leaves the standard bar
  // alone under its message), before its window takes its place.
  if (CKitMainFrame* frame = MainFrame()) frame->ShowDocumentBars();
  // The file is read: now its window.
  if (GetViewsVector().empty()) {
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (docTemplate == nullptr || docTemplate->CreateView(this, m_nViewFlags) == nullptr) {
      FailOpen();
      return false;
    }
  }
  // GTK gives the view its context once its window is on screen.
  if (!ShowFirstView()) {
    ErrorStackPush(2, kViewContextRefused, "");
    Report();
    std::_Exit(1);
  }
  for (int step = 0; step < GetBuildStepCount(); ++step) {
    if (!RunBuildStep(step)) {
      FailOpen();
      return false;
    }
  }
  CloseLoadingDlg();
  SetFilename(path, true);
  Modify(false);
  m_savedYet = true;
  OnOpened();
  UpdateAllViews();
  return true;
}

bool CKitDocument::Save() {
  if (AlreadySaved()) return true;
  if (GetFilename().empty() || !GetDocumentSaved()) return SaveAs();
  if (!OnSaveDocument(GetFilename())) return false;
  OnSaved();
  Modify(false);
  return true;
}

bool CKitDocument::SaveAs() {
  wxString filter;
  wxString extension;
  if (wxDocTemplate* docTemplate = GetDocumentTemplate()) {
    filter = docTemplate->GetDescription() + "|" + docTemplate->GetFileFilter() + "|";
    extension = docTemplate->GetDefaultExtension();
  }
  filter += kAllFiles;
  CSaveAsDlg dialog(CKitTargets::GetMainWindow(), GetFilename(), filter);
  if (dialog.DoModal() != wxID_OK) return false;
  wxString path = dialog.GetChosenPath();
  if (path.empty()) return false;
  // The document's own filter chosen and no extension typed: the default one.
  if (!extension.empty() && dialog.GetFilterIndex() == 0 && wxFileName(path).GetExt().empty()) {
    path += "." + extension;
  }
  if (!OnSaveDocument(path)) return false;
  SetTitle(wxFileName(path).GetFullName());
  SetFilename(path, true);
  if (wxDocManager* manager = GetDocumentManager()) manager->AddFileToHistory(path);
  OnSaved();
  Modify(false);
  return true;
}

wxString CKitDocument::GetUserReadableName() const {
  return FileNames::Readable(wxDocument::GetUserReadableName());
}

bool CKitDocument::OnSaveModified() {
  if (!IsModified()) return true;
  const int answer = MessageSeam::ShowMessageBox(
      wxString::Format("Do you want to save changes to %s?", GetUserReadableName()), wxString(),
      wxYES_NO | wxCANCEL | wxICON_QUESTION);
  if (answer == wxCANCEL) return false;
  if (answer == wxYES) return Save();
  Modify(false);
  return true;
}

void CKitDocument::OnFileInfo() {
  ANIMATED_MODEL* model = GetBodyModel();
  if (model == nullptr) return;
  int length = 0;
  wxString old = " ";
  if (model->GetCommentLength(&length) && length >= 1) {
    std::string buffer(size_t(length) + 2, '\0');
    if (model->GetComment(buffer.data(), length + 2)) old = CInfoDlg::FromModelText(buffer.c_str());
  }
  CInfoDlg dialog(CKitTargets::GetMainWindow());
  dialog.SetBodyModel(model);
  if (INFO_ROW row = GetInfoRow(); row.label != nullptr) dialog.SetDetailRow(row.label, std::move(row.read));
  // Letter for letter: the capture keeps the notes as typed, so an edit of
  // the case alone is stored and asked about at close like any other.
  if (dialog.DoModal() == wxID_OK && dialog.GetNotes() != old) {
    model->SetComment(dialog.GetNotes().utf8_str());
    Modify(true);
  }
}

template <typename Action>
void CKitDocument::ForEachSceneView(Action action) {
  for (wxView* view : GetViewsVector()) {
    if (auto* sceneView = dynamic_cast<CKitSceneView*>(view)) action(*sceneView);
  }
}

void CKitDocument::InitialUpdateViews() {
  ForEachSceneView([](CKitSceneView& view) { view.InitialUpdate(); });
}

void CKitDocument::ClearViewCameras() {
  ForEachSceneView([](CKitSceneView& view) { view.ClearCamera(); });
}

void CKitDocument::ResetSceneViews() {
  ForEachSceneView([](CKitSceneView& view) { view.ResetView(); });
}

void CKitDocument::TakeDocumentCameras() {
  ForEachSceneView([](CKitSceneView& view) { view.TakeDocumentCamera(); });
}

void CKitDocument::OnChangedViewList() {
  if (wxView* view = GetFirstView()) view->OnChangeFilename();
  wxDocument::OnChangedViewList();
}
