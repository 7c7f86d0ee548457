// CTeevoDoc: the golf program's document: one swing opened from a capture or a TRC file.
#include "golfapp/program/TeevoDoc.h"

#include <cstdlib>
#include <fstream>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appkit/ErrorReporter.h"
#include "appkit/InfoDlg.h"
#include "appkit/KitEvents.h"
#include "appkit/LoadingDlg.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoView.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTeevoDoc, wxDocument);

namespace {

bool RunReporter() {
  return CErrorReporter(wxGetApp().GetProgramFolder().ToStdString(), wxGetApp().GetMainFrame()).Run();
}

}  // namespace

CTeevoDoc::~CTeevoDoc() {
  if (m_pLoadingDlg != nullptr) m_pLoadingDlg->Destroy();
  if (m_pNumericalValuesDlg != nullptr) m_pNumericalValuesDlg->Destroy();
  // The scene goes before the playback buffer its figure nodes point into.
  m_core.reset();
  CMainFrame* frame = wxGetApp().GetMainFrame();
  wxDocManager* manager = GetDocumentManager();
  if (frame == nullptr || manager == nullptr) return;
  int others = 0;
  for (wxDocument* doc : manager->GetDocumentsVector()) others += doc != this ? 1 : 0;
  if (others == 0 && !wxGetApp().IsShuttingDown()) {
    // The last document has gone: the empty desktop and the Welcome choices.
    frame->HideDocumentBars();
    wxCommandEvent open(wxEVT_MENU, ID_OPEN_SWING);
    wxQueueEvent(frame, open.Clone());
  }
}

SWING_DOCUMENT_HOOKS CTeevoDoc::MakeHooks() {
  SWING_DOCUMENT_HOOKS hooks;
  hooks.report = RunReporter;
  hooks.message = [](const char* text) { MessageSeam::ShowMessageBox(wxString::FromUTF8(text), wxString(), wxOK); };
  hooks.makeCurrent = [this] {
    switch (m_group->MakeFirstCurrent()) {
      case GlCurrent::Ready:
        return kContextReady;
      case GlCurrent::Refused:
        return kContextRefused;
      case GlCurrent::NoView:
      case GlCurrent::NotShown:
        break;
    }
    return kContextNone;
  };
  hooks.release = [] { GlViewCanvas::Release(); };
  hooks.contextRefused = [] {
    RunReporter();
    std::_Exit(1);
  };
  hooks.confirm = [this](int code) { return ConfirmErrorText(code); };
  hooks.createNumericalValues = [this] { return CreateNumericalValues(); };
  hooks.progress = [this](int bar, int percent) {
    if (m_pLoadingDlg == nullptr) return;
    int* value[] = {&m_pLoadingDlg->m_nKinematics, &m_pLoadingDlg->m_nGeometry, &m_pLoadingDlg->m_nBuilding};
    if (bar < 1 || bar > 3) return;
    *value[bar - 1] = percent;
    m_pLoadingDlg->UpdateProgress(true);
    m_pLoadingDlg->Repaint();
  };
  return hooks;
}

CTeevoView* CTeevoDoc::GetFirstGolfView() const { return dynamic_cast<CTeevoView*>(GetFirstView()); }

void CTeevoDoc::FailOpen() {
  if (m_pLoadingDlg != nullptr) {
    m_pLoadingDlg->Destroy();
    m_pLoadingDlg = nullptr;
  }
  // Nothing to ask about and nothing kept: the scene goes first.
  m_core.reset();
  m_group->CancelPendingWork();
  Modify(false);
}

bool CTeevoDoc::OnOpenDocument(const wxString& path) {
  if (!std::ifstream(path.fn_str(), std::ios::binary)) {
    MessageSeam::ShowMessageBox("Failed to open document.", wxString(), wxOK | wxICON_EXCLAMATION);
    FailOpen();
    return false;
  }
  m_pLoadingDlg = new CLoadingDlg;
  if (!m_pLoadingDlg->Create()) {
    delete m_pLoadingDlg;
    m_pLoadingDlg = nullptr;
  } else {
    m_pLoadingDlg->UpdateProgress(true);
    m_pLoadingDlg->Repaint();
  }
  if (CMainFrame* frame = wxGetApp().GetMainFrame()) frame->ShowDocumentBars();

  m_core = std::make_unique<SWING_DOCUMENT>(wxGetApp().GetProgramFolder().ToStdString(), MakeHooks());
  if (m_core->LoadMotion(path.utf8_str()) != 1) {
    FailOpen();
    return false;
  }
  // GTK gives the view its context once its window is on screen.
  if (!ShowFirstViewAndWait(this)) {
    ErrorStackPush(2, kDocContextRefused, "");
    RunReporter();
    std::_Exit(1);
  }
  if (m_core->CreateScenes() != 1) {
    FailOpen();
    return false;
  }
  if (m_core->BuildChain() != 1) {
    FailOpen();
    return false;
  }
  TakeKeyFrames();
  // The views' cameras are fitted to the scene: built first.
  for (wxView* view : GetViewsVector()) {
    if (auto* golfView = dynamic_cast<CTeevoView*>(view)) golfView->InitialUpdate();
  }
  if (m_pLoadingDlg != nullptr) {
    m_pLoadingDlg->Destroy();
    m_pLoadingDlg = nullptr;
  }
  SetFilename(path, true);
  Modify(m_core->m_bModified);
  m_savedYet = true;
  if (CMainFrame* frame = wxGetApp().GetMainFrame()) frame->SyncPlayBar();
  UpdateAllViews();
  return true;
}

bool CTeevoDoc::OnSaveDocument(const wxString& path) {
  if (!m_core) return false;
  if (m_core->Save(path.utf8_str()) != 1) {
    // A TRC path has been refused with its own message; any other failure
    // is said here with the system's reason, when it is known.
    if (wxFileName(path).GetExt().CmpNoCase("trc") != 0) {
      wxString text = "Unable to save " + path;
      if (!m_core->GetSaveFailure().empty()) text += "\n" + wxString::FromUTF8(m_core->GetSaveFailure());
      MessageSeam::ShowMessageBox(text, wxString(), wxOK | wxICON_EXCLAMATION);
    }
    return false;
  }
  SetFilename(path, true);
  Modify(false);
  m_savedYet = true;
  return true;
}

bool CTeevoDoc::OnSaveModified() {
  if (!IsModified()) return true;
  const int answer = MessageSeam::ShowMessageBox(
      wxString::Format("Do you want to save changes to %s?", GetUserReadableName()), wxString(),
      wxYES_NO | wxCANCEL | wxICON_QUESTION);
  if (answer == wxCANCEL) return false;
  if (answer == wxYES) return Save();
  Modify(false);
  return true;
}

bool CTeevoDoc::OnCloseDocument() {
  if (m_core) m_core->DeleteScene();
  for (wxView* view : GetViewsVector()) {
    if (auto* golfView = dynamic_cast<CTeevoView*>(view)) golfView->ClearCamera();
  }
  return wxDocument::OnCloseDocument();
}

void CTeevoDoc::SetCurrentFrame(int frame) {
  if (m_core) {
    m_core->SetCurrentFrame(frame);
    m_core->GetOverlays().UpdateWeightArrows();
  }
  if (m_pNumericalValuesDlg != nullptr && m_pNumericalValuesDlg->IsShown()) {
    m_pNumericalValuesDlg->SetFrame(frame);
    m_pNumericalValuesDlg->Refresh();
  }
}

void CTeevoDoc::OnFileInfo() {
  if (!m_core || m_core->GetBodyModel() == nullptr) return;
  ANIMATED_MODEL* model = m_core->GetBodyModel();
  int length = 0;
  wxString old = " ";
  if (model->GetCommentLength(&length) && length >= 1) {
    std::string buffer(size_t(length) + 2, '\0');
    if (model->GetComment(buffer.data(), length + 2)) old = CInfoDlg::FromModelText(buffer.c_str());
  }
  CInfoDlg dialog(wxGetApp().GetMainFrame());
  dialog.SetBodyModel(model);
  // Letter for letter: the capture keeps the notes as typed, so an edit of
  // the case alone is stored and asked about at close like any other.
  if (dialog.DoModal() == wxID_OK && dialog.GetNotes() != old) {
    model->SetComment(dialog.GetNotes().utf8_str());
    Modify(true);
  }
}
