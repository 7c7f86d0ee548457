// CSportDoc: the soccer program's document: one kick opened from a ".ksx" capture.
#include "soccerapp/program/SoccerReportTable.h"
#include "soccerapp/program/SportDoc.h"

#include <algorithm>
#include <vector>

#include <wx/log.h>

#include "appkit/ConfirmDlg.h"
#include "appkit/Dib.h"
#include "appkit/ErrorReporter.h"
#include "appkit/core/ErrorText.h"
#include "appkit/HintDlg.h"
#include "appkit/KitGlView.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitProgramValues.h"
#include "appkit/KitTargets.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/SaveFailure.h"
#include "bodymodel/animated_model.h"
#include "core/str.h"
#include "platform/file_names.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/SportDocDialogs.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSportDoc, CKitDocument);

namespace {

// The key-frame question as the program words it (the error-text file's
// line for 6003 speaks of a golf swing's top and impact).
constexpr const char* kKeyFrameQuestionText =
    "Biomechanical Warning (6003) \n Do you want to display your swing without swing phases?\n";

CKitMainFrame* KitFrame() { return dynamic_cast<CKitMainFrame*>(CKitTargets::GetMainWindow()); }

void NotifyBars(int message, int value) {
  if (CKitMainFrame* frame = KitFrame()) frame->NotifyBars(message, value);
}

}  // namespace

CSportDoc::CSportDoc() { BindCommands(); }

CSportDoc::~CSportDoc() {
  DestroyAnalysisDialogs();
  // The Motion Manager lets go of the buffer before it goes; the scene goes
  // before the playback buffer its figure nodes point into; the kit's part
  // (the last close) follows.
  if (m_core) ReleaseMotionManager(m_core->GetPlayback());
  m_core.reset();
  m_group->CancelPendingWork();
}

bool CSportDoc::OnNewDocument() { return wxDocument::OnNewDocument(); }

SOCCER_DOCUMENT_HOOKS CSportDoc::MakeHooks() {
  SOCCER_DOCUMENT_HOOKS hooks;
  hooks.report = [this](ANIMATED_MODEL& model) {
    return CErrorReporter(GetProgramFolder().ToStdString(), CKitTargets::GetMainWindow(), SoccerReportTable(), &model)
        .Run();
  };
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
  // Error 5016 and the end of the program, as a view's refused context.
  hooks.contextRefused = [] { CKitGlView::FatalGLError(); };
  hooks.progress = [this](int bar, int percent) { SetProgress(bar, percent); };
  hooks.confirm = [this](int code) { return ConfirmErrorText(code); };
  hooks.createAnalysisDialogs = [this] { CreateAnalysisDialogs(); };
  hooks.applyUnits = [this] { ApplyApplicationUnits(); };
  hooks.updateViews = [this] { UpdateAllViews(); };
  hooks.stateChanged = [this](unsigned changed) { FollowCoreState(changed); };
  hooks.resetViews = [this] { ResetSceneViews(); };
  hooks.getStartFrame = [this] { return GetProgramValues().Get(kFrameInit); };
  return hooks;
}

void CSportDoc::FollowCoreState(unsigned changed) {
  const CPlaybackBuffer* buffer = m_core->GetPlayback();
  // The main frame's bars and Motion Manager, in the order things changed.
  if (changed & kSoccerPaused) NotifyBars(CKitMainFrame::kBarPlayCommand, SOCCER_DOCUMENT::kPauseCommand);
  if ((changed & kSoccerFrameShown) && buffer != nullptr) {
    NotifyBars(CKitMainFrame::kBarFrame, buffer->GetCurrentFrame());
  }
  if (changed & kSoccerContinuous) {
    NotifyBars(CKitMainFrame::kBarContinuous, buffer != nullptr && buffer->IsContinuous() ? 1 : 0);
  }
  if (changed & kSoccerPlayedRange) NotifyBars(CKitMainFrame::kBarPlayRange, 0);
  // The quick step shows only in the Motion Manager, which reads it when it
  // opens (a reset closes it).
  if (changed & kSoccerFrameChanged) FollowFrame(m_core->GetState().currentFrame);
  if (changed & kSoccerDisplayReset) {
    HideAnalysisDialogs();
    CloseMotionManager();
  }
}

void CSportDoc::AskHint(const char* setting, const char* text) {
  if (GetProgramValues().Get(setting, 1) != 1) return;
  CHintDlg hint(CKitTargets::GetMainWindow());
  hint.SetText(wxString::FromUTF8(text));
  const bool dontShow = hint.DoModal() == wxID_OK && hint.GetDontDisplayAgain() == 1;
  GetProgramValues().Set(setting, dontShow ? 0 : 1);
}

void CSportDoc::ToggleToolView() {
  if (!m_core->m_bToolViewOn) AskHint(kToolViewMessage, SOCCER_DOCUMENT::kToolViewHint);
  m_core->ToggleToolView(true);
}

void CSportDoc::ToggleTracePoints() {
  m_core->ToggleTracePoints(false);
  if (m_core->GetState().interactionMode == 2) AskHint(kTraceMessage, SOCCER_DOCUMENT::kTracePointHint);
  UpdateAllViews();
}

void CSportDoc::ManagePaths() {
  std::vector<std::string> chosen;
  if (AskPathManager(SOCCER_DOCUMENT::GetSelectablePathNames(), m_core->GetPathNames(), &chosen)) {
    m_core->ChoosePaths(chosen);
  } else {
    UpdateAllViews();
  }
}

bool CSportDoc::ConfirmErrorText(int code) {
  STRING text;
  if (code == SOCCER_DOCUMENT::kKeyFrameQuestion) {
    text = STRING(kKeyFrameQuestionText);
  } else if (!CErrorMessage(GetProgramFolder().utf8_str(), code).GetText(text)) {
    text = STRING(wxString::Format("%d\nError code not found", code).utf8_str());
  }
  CConfirmDlg dialog(CKitTargets::GetMainWindow());
  dialog.SetText(wxString::FromUTF8(text.GetText()));
  return dialog.DoModal() == wxID_OK;
}

bool CSportDoc::LoadFile(const wxString& path) {
  m_core = std::make_unique<SOCCER_DOCUMENT>(GetProgramFolder().ToStdString(), MakeHooks());
  m_core->SetAnalysisResolution(GetProgramValues().Get(kAnalysisResolution, 1));
  if (m_core->LoadCapture(path.fn_str()) != 1) return false;
  // The start of the played range the user last chose is the program's,
  // for the next capture opened and the next reset.
  m_core->GetPlayback()->SetStartFrameHook([this](int frame) { GetProgramValues().Set(kFrameInit, frame); });
  // A blob that does not hold together gives no lessons.
  const std::vector<unsigned char>& blob = m_core->GetLessonBlob();
  m_lessons.Clear();
  if (!blob.empty()) m_lessons.LoadBlob(blob.data(), blob.size());
  return true;
}

int CSportDoc::GetBuildStepCount() const { return SOCCER_DOCUMENT::kBuildStepCount - 1; }

bool CSportDoc::RunBuildStep(int step) {
  // Step 0 here is the core's second (the capture was its first).
  const int coreStep = step + SOCCER_DOCUMENT::kStepCreateScene;
  if (m_core->RunBuildStep(coreStep) != 1) return false;
  switch (coreStep) {
    case SOCCER_DOCUMENT::kStepLogo:
      // A logo that cannot be read does not stop the open; the kit's
      // bitmap read error says so.
      if (m_core->IsLogoExtracted()) {
        if (!m_core->HasLogo()) MessageSeam::ShowMessageBox(CDib::kReadError, wxString(), wxOK);
        LoadLogo(wxString::FromUTF8(m_core->GetLogoPath()));
      }
      break;
    case SOCCER_DOCUMENT::kStepFinish:
      // The views' cameras are fitted to the scene: built by now.
      InitialUpdateViews();
      break;
    default:
      break;
  }
  return true;
}

void CSportDoc::DiscardOpen() {
  DestroyAnalysisDialogs();
  // The scene goes first (the core's own order).
  if (m_core) ReleaseMotionManager(m_core->GetPlayback());
  m_core.reset();
  m_group->CancelPendingWork();
  m_logo = wxImage();
}

void CSportDoc::OnOpened() {
  Modify(m_core->m_bModified);
  if (CKitMainFrame* frame = GetMainFrame()) frame->RefreshBarsForDocument();
}

void CSportDoc::OnSaved() {
  if (m_core) m_core->TakeInfoTexts();
}

ANIMATED_MODEL* CSportDoc::GetBodyModel() const { return m_core ? m_core->GetBodyModel() : nullptr; }

bool CSportDoc::OnSaveDocument(const wxString& path) {
  if (!m_core) return false;
  if (m_core->Save(path.fn_str()) == 1) return true;
  ReportSaveFailure(path, m_core->GetSaveFailure());
  return false;
}

bool CSportDoc::OnCloseDocument() {
  if (m_core) m_core->DeleteScene();
  ClearViewCameras();
  return wxDocument::OnCloseDocument();
}

KIT_DOCUMENT_CORE* CSportDoc::GetKitCore() const { return m_core.get(); }

int CSportDoc::GetCurrentFrame() const { return m_core ? m_core->GetState().currentFrame : 0; }

int CSportDoc::GetInteractionMode() const { return m_core ? m_core->GetState().interactionMode : 3; }

void CSportDoc::OnFramePicked(int frame) {
  if (m_core) m_core->SetInteractionMode(3);
  SetCurrentFrame(frame);
}

int CSportDoc::GetKeyFrame() const { return m_core ? m_core->m_nKeyFrame : 0; }

void CSportDoc::ApplyApplicationUnits() {
  const CKitProgramValues& values = GetProgramValues();
  SetVelocityUnit(values.Get(kVelocityUnit));
  SetLengthUnit(values.Get(kMetricUnit));
  SetAngleUnit(values.Get(kAngleUnit));
  SetAngularVelocityUnit(values.Get(kAngVelocityUnit));
}

bool CSportDoc::LoadLogo(const wxString& path) {
  wxImage image;
  {
    wxLogNull quiet;  // a picture that cannot be read is said by the answer
    if (!image.LoadFile(path) || !image.IsOk()) return false;
  }
  // The top-left 182 x 67 pixels; white beyond a smaller picture (clear).
  wxImage logo(kLogoWidth, kLogoHeight);
  logo.SetRGB(wxRect(0, 0, kLogoWidth, kLogoHeight), 255, 255, 255);
  logo.Paste(image, 0, 0);
  m_logo = logo;
  return true;
}

bool CSportDoc::IsLessonMode() const { return m_core && m_core->m_bLessonMode; }

void CSportDoc::SetLessonMode(bool on) {
  if (m_core) m_core->m_bLessonMode = on;
}

bool CSportDoc::IsToolViewOn() const { return m_core && m_core->m_bToolViewOn; }

void CSportDoc::PickTracePoint(int index) {
  if (!m_core || index < 0 || index >= int(m_core->GetTracePoints().size())) return;
  m_core->GetTracePoints()[size_t(index)].selected = 1;
  if (m_core->GetState().interactionMode == 2) m_core->AddTracePath(index);
  UpdateAllViews();
}

