// CTeevoDoc: the golf program's document: one swing opened from a capture or a TRC file.
#include "golfapp/program/TeevoDoc.h"

#include <cstdlib>
#include <string>

#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/SaveFailure.h"
#include "bodymodel/animated_model.h"
#include "core/error_exception.h"
#include "appkit/KitMainFrame.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "platform/file_names.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTeevoDoc, CKitDocument);

namespace {

bool RunReporter(const CKitDocument& doc) {
  return CErrorReporter(doc.GetProgramFolder().ToStdString(), doc.GetMainFrame()).Run();
}

}  // namespace

CTeevoDoc::~CTeevoDoc() {
  if (m_pNumericalValuesDlg != nullptr) m_pNumericalValuesDlg->Destroy();
  // The scene goes before the playback buffer its figure nodes point into;
  // the kit's part (the last close) follows.
  m_core.reset();
}

SWING_DOCUMENT_HOOKS CTeevoDoc::MakeHooks() {
  SWING_DOCUMENT_HOOKS hooks;
  hooks.report = [this] { return RunReporter(*this); };
  // The text may name the file by its bytes, which need not be UTF-8.
  hooks.message = [](const char* text) {
    MessageSeam::ShowMessageBox(FileNames::ReadableBytes(text), wxString(), wxOK);
  };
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
  hooks.contextRefused = [this] {
    RunReporter(*this);
    std::_Exit(1);
  };
  hooks.confirm = [this](int code) { return ConfirmErrorText(code); };
  hooks.createNumericalValues = [this] { return CreateNumericalValues(); };
  hooks.progress = [this](int bar, int percent) { SetProgress(bar, percent); };
  return hooks;
}

void CTeevoDoc::DiscardOpen() {
  // The scene goes first.
  m_core.reset();
  m_group->CancelPendingWork();
}

bool CTeevoDoc::LoadFile(const wxString& path) {
  m_core = std::make_unique<SWING_DOCUMENT>(GetProgramFolder().ToStdString(), MakeHooks());
  return m_core->LoadMotion(path.fn_str()) == 1;
}

bool CTeevoDoc::RunBuildStep(int step) {
  switch (step) {
    case 0:
      return m_core->CreateScenes() == 1;
    case 1:
      return m_core->BuildChain() == 1;
    case 2:
      TakeKeyFrames();
      // The views' cameras are fitted to the scene: built first.
      InitialUpdateViews();
      return true;
    default:
      return false;
  }
}

void CTeevoDoc::OnOpened() {
  Modify(m_core->m_bModified);
  if (CKitMainFrame* frame = GetMainFrame()) frame->SyncPlayBar();
}

ANIMATED_MODEL* CTeevoDoc::GetBodyModel() const { return m_core ? m_core->GetBodyModel() : nullptr; }

CKitDocument::INFO_ROW CTeevoDoc::GetInfoRow() const {
  ANIMATED_MODEL* model = GetBodyModel();
  if (model == nullptr) return {};
  return {"Club:", [model](char* text, int size) { return model->GetClubName(text, size) > 0; }};
}

bool CTeevoDoc::OnSaveDocument(const wxString& path) {
  if (!m_core) return false;
  if (m_core->Save(path.fn_str()) != 1) {
    // A TRC path has been refused with its own message; any other failure
    // is said here with the system's reason, when it is known.
    if (wxFileName(path).GetExt().CmpNoCase("trc") != 0) ReportSaveFailure(path, m_core->GetSaveFailure());
    return false;
  }
  SetFilename(path, true);
  Modify(false);
  m_savedYet = true;
  return true;
}

bool CTeevoDoc::SaveAs() {
  const wxString path = GetFilename();
  wxFileName proposed(path);
  if (proposed.GetExt().CmpNoCase("trc") != 0) return CKitDocument::SaveAs();
  proposed.SetExt("ovx");
  // Proposed through the document's path, which the dialog starts from; the
  // TRC path comes back unless a save took the new one.
  SetFilename(proposed.GetFullPath(), false);
  const bool saved = CKitDocument::SaveAs();
  if (!saved) SetFilename(path, false);
  return saved;
}

bool CTeevoDoc::OnCloseDocument() {
  if (m_core) m_core->DeleteScene();
  ClearViewCameras();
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

void CTeevoDoc::OnFramePicked(int frame) {
  if (m_core) m_core->SetInteractionMode(3);
  SetCurrentFrame(frame);
}

namespace {

constexpr int kNameSize = 256;

}  // namespace

void CTeevoDoc::RefreshInfoStrings() {
  ANIMATED_MODEL* model = m_core ? m_core->GetBodyModel() : nullptr;
  if (model == nullptr) return;
  char names[5][kNameSize + 1] = {};
  const bool read = model->GetFigureSetName(names[0], kNameSize) && model->GetSubjectName(names[1], kNameSize) &&
                    model->GetClubName(names[2], kNameSize) > 0 && model->GetSkinName(names[3], kNameSize) &&
                    model->GetGender(names[4], kNameSize);
  if (!read) return;
  std::string* strings[] = {&m_core->m_strFigureSet, &m_core->m_strSubject, &m_core->m_strClub, &m_core->m_strSkin,
                            &m_core->m_strGender};
  for (int i = 0; i < 5; ++i) *strings[i] = names[i];
}
