// CTeevoApp: the golf program: settings, documents, the Welcome choices and idle-driven playback.
#include "golfapp/program/TeevoApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <wx/aboutdlg.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/PlaybackBuffer.h"
#include "appkit/KitWelcome.h"
#include "core/error_exception.h"
#include "golfapp/PlayStep.h"
#include "golfapp/program/AboutDlg.h"
#include "golfapp/program/GolfBitmaps.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoDoc.h"
#include "appkit/KitDocManager.h"
#include "golfapp/program/TeevoView.h"
#include "platform/gl_view_canvas.h"
#include "platform/memory_policy.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "platform/program_settings.h"

wxIMPLEMENT_APP_NO_MAIN(CTeevoApp);

namespace {

constexpr const char* kSettings = "Settings";
// The golf program's Welcome loop: swings, TRC files, the model swing.
const KIT_PROGRAM_TABLE kProgram{
    "Orvex Files (*.ovx)|*.ovx|TRC Files (*.trc)|*.trc;*.TRC|All Files (*.*)|*",
    "..\\SwingFiles\\ModelSwings",
    "sample iron1.ovx",
    {"Welcome to 3D Orvex", "Open File Options", "You can open up to 6 documents at the same time",
     "- Open my swing already stored in the hard\n  disk.", "- Open a model Swing - Compare yours to it! -",
     kGolfMySwing, kGolfModelSwing, kGolfLogo}};

}  // namespace

CTeevoApp::CTeevoApp() { SetAppName(kAppName); }

CTeevoApp::~CTeevoApp() = default;

bool CTeevoApp::OnInit() {
  KeepFreedMemory();
  wxInitAllImageHandlers();
  const wxString path = argc > 1 ? argv[1] : wxString();
  return StartProgram(path, path.empty());
}

bool CTeevoApp::StartProgram(const wxString& path, bool welcome) {
  SetAppDisplayName(kAppName);
  m_bShuttingDown = false;
  m_settings = std::make_unique<ProgramSettings>(kAppName);
  m_bTraceMessage = m_settings->ReadInt(kSettings, "TraceMessage", 1);
  m_bPutterViewMessage = m_settings->ReadInt(kSettings, "PutterViewMessage", 1);
  m_strCurrentDir = m_settings->ReadString(kSettings, "CurrentDir", wxGetHomeDir());
  m_szProgramFolder = ProgramPaths::GetProgramFolder();
  if (!wxFileName::DirExists(ProgramPaths::MakeDataPath("../files"))) {
    // The data beside the program is missing: nothing could be shown.
    ErrorStackPush(2, kNoProgramFolder, "");
    CErrorReporter(m_szProgramFolder.ToStdString()).Run();
    return false;
  }

  // A view whose context is refused: error 5016, then the program ends.
  GlViewCanvas::SetFatalHandler([this] {
    ErrorStackPush(2, kViewContextRefused, "");
    CErrorReporter(m_szProgramFolder.ToStdString(), m_mainFrame).Run();
    std::_Exit(1);
  });
  m_docManager = std::make_unique<CKitDocManager>(
      CTeevoDoc::kMostDocuments, [this] { CErrorReporter(m_szProgramFolder.ToStdString(), m_mainFrame).Run(); },
      kProgram.openFilter);
  // The last document's end brings the Welcome choices back.
  m_docManager->SetLastCloseCommand(ID_OPEN_SWING, [this] { return m_bShuttingDown; });
  // The one template; it opens TRC files too (the document tells them by
  // their extension).
  m_pDocTemplate = new wxDocTemplate(m_docManager.get(), "Orvex Files (*.ovx)", "*.ovx", "", "ovx", "Orvex",
                                     "Orvex", CLASSINFO(CTeevoDoc), CLASSINFO(CTeevoView));
  RegisterGolfBitmaps();
  m_mainFrame = new CMainFrame(m_docManager.get(), m_settings.get());
  SetTopWindow(m_mainFrame);
  // The recent files, once, on the File menu of the one menu bar (document
  // windows have none of their own).
  if (wxMenuBar* menus = m_mainFrame->GetMenuBar()) m_docManager->LoadRecentFiles(*m_settings, menus->GetMenu(0));
  m_mainFrame->SetDropTarget(new CKitFileDropTarget);
  m_mainFrame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    m_bShuttingDown = true;
    event.Skip();
  });
  Bind(wxEVT_IDLE, &CTeevoApp::OnIdleStep, this);
  for (int id : {ID_PLAY_FORWARDS, ID_PLAY_PAUSE, ID_PLAY_BACKWARDS, ID_STEP_BACK, ID_STEP_FORWARD, ID_QUICK_FORWARD,
                 ID_QUICK_BACKWARD}) {
    m_mainFrame->Bind(wxEVT_MENU, &CTeevoApp::OnPlayCommand, this, id);
    m_mainFrame->Bind(wxEVT_UPDATE_UI, &CTeevoApp::OnPlayUpdate, this, id);
  }
  m_mainFrame->Bind(wxEVT_MENU, &CTeevoApp::OnAbout, this, wxID_ABOUT);
  m_mainFrame->Maximize();
  m_mainFrame->Show();

  if (!path.empty()) {
    // A file refused here leaves no document: its document's end brings
    // the Welcome choices back.
    OpenDocumentFile(path);
  } else if (welcome) {
    CallAfter([this] { OnWelcome(); });
  }
  return true;
}

int CTeevoApp::OnExit() {
  m_playTimer.reset();
  SaveSettings();
  m_docManager.reset();
  m_settings.reset();
  return wxApp::OnExit();
}

void CTeevoApp::SaveSettings() {
  if (!m_settings) return;
  m_settings->WriteInt(kSettings, "TraceMessage", m_bTraceMessage);
  m_settings->WriteInt(kSettings, "PutterViewMessage", m_bPutterViewMessage);
  m_settings->WriteString(kSettings, "CurrentDir", m_strCurrentDir);
  if (m_docManager) m_settings->SaveRecentFiles(*m_docManager->GetFileHistory());
  m_settings->Flush();
}

void CTeevoApp::CloseProgram() {
  m_bShuttingDown = true;
  if (m_docManager) m_docManager->CloseDocuments(true);
  SaveSettings();
  if (m_mainFrame != nullptr) {
    m_mainFrame->Destroy();
    m_mainFrame = nullptr;
    SetTopWindow(nullptr);
  }
  // Windows go when events are next processed; the manager after them.
  Yield(true);
  ProcessPendingEvents();
  DeletePendingObjects();
  m_docManager.reset();
  m_settings.reset();
  Unbind(wxEVT_IDLE, &CTeevoApp::OnIdleStep, this);
  m_bShuttingDown = false;
}

int CTeevoApp::CountDocuments() const {
  return m_docManager ? int(m_docManager->GetDocumentsVector().size()) : 0;
}

wxDocument* CTeevoApp::OpenDocumentFile(const wxString& path) {
  if (!m_docManager || path.empty()) return nullptr;
  return m_docManager->OpenPath(path);
}

void CTeevoApp::RunFileOpen() {
  if (m_docManager) m_docManager->RunFileOpen();
}

void CTeevoApp::OnWelcome() {
  if (!m_docManager) return;
  CKitWelcome welcome(kProgram, *m_docManager);
  welcome.SetRememberedFolder(&m_strCurrentDir);
  welcome.SetClosingFlag(&m_bShuttingDown);
  welcome.Run(m_mainFrame);
}

CTeevoView* CTeevoApp::GetActiveView() const {
  return m_mainFrame != nullptr ? m_mainFrame->GetActiveGolfView() : nullptr;
}

CTeevoDoc* CTeevoApp::GetActiveDocument() const {
  return m_mainFrame != nullptr ? m_mainFrame->GetActiveDocument() : nullptr;
}

void CTeevoApp::PlayStep() {
  CTeevoDoc* doc = GetActiveDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || core->GetPlayback() == nullptr || m_mainFrame == nullptr) return;
  const PLAY_STEP step = ::PlayStep(core->m_nPlayMode, *core->GetPlayback());
  if (!step.moved) return;
  doc->SetCurrentFrame(step.frame);
  if (step.singleStep) core->m_nPlayMode = kPlayPause;
  m_mainFrame->NotifyFrame(step.frame);
  if (step.postPause) wxQueueEvent(m_mainFrame, new wxCommandEvent(wxEVT_MENU, ID_PLAY_PAUSE));
  doc->UpdateAllViews();
}

void CTeevoApp::OnIdleStep(wxIdleEvent& event) {
  event.Skip();
  CTeevoDoc* doc = GetActiveDocument();
  if (doc == nullptr || doc->GetCore() == nullptr) return;
  // A paused program sleeps: idle time is asked for only while it plays or
  // a single step is due, and not while the play delay runs: the timer
  // wakes the loop when it is over, and input goes on meanwhile.
  if (doc->GetCore()->m_nPlayMode == kPlayPause || WaitForNextFrame()) return;
  PlayStep();
  const SWING_DOCUMENT* core = doc->GetCore();
  if (core == nullptr || !IsPlaying(core->m_nPlayMode)) return;
  m_pacer.StartWait(core->m_nPlayDelay);
  if (!WaitForNextFrame()) event.RequestMore();
}

bool CTeevoApp::WaitForNextFrame() {
  const KitClock::Ms left = m_pacer.CalcTimeLeft();
  if (left.count() <= 0) return false;
  if (!m_playTimer) {
    // The end of the wait wakes the idle handler, which shows the frame.
    m_playTimer = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); }, m_playTimer->GetId());
  }
  // A wake-up too early only sets the timer again.
  m_playTimer->StartOnce(int(std::min<long long>(left.count(), 1 << 30)));
  return true;
}

void CTeevoApp::Play(int command) {
  CTeevoDoc* doc = GetActiveDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || m_mainFrame == nullptr) return;
  CPlaybackBuffer* buffer = core->GetPlayback();
  int mode = kPlayPause;
  int shown = command;
  switch (command) {
    case ID_PLAY_FORWARDS:
    case ID_QUICK_FORWARD:
      mode = command == ID_PLAY_FORWARDS ? kPlayForward : kPlayQuickForward;
      if (buffer != nullptr && !buffer->IsContinuous() && buffer->GetCurrentFrame() + 1 >= buffer->GetEndFrame()) {
        core->m_nCurrentFrame = buffer->GetStartFrame() - 1;
        buffer->GoToFrame(buffer->GetStartFrame());
      }
      break;
    case ID_PLAY_BACKWARDS:
    case ID_QUICK_BACKWARD:
      mode = command == ID_PLAY_BACKWARDS ? kPlayBackward : kPlayQuickBackward;
      if (buffer != nullptr && !buffer->IsContinuous() && buffer->GetCurrentFrame() - 1 <= buffer->GetStartFrame()) {
        core->m_nCurrentFrame = buffer->GetEndFrame() - 1;
        buffer->GoToFrame(buffer->GetEndFrame());
      }
      break;
    case ID_STEP_FORWARD:
      mode = kPlayStepForward;
      shown = ID_PLAY_PAUSE;
      break;
    case ID_STEP_BACK:
      mode = kPlayStepBackward;
      shown = ID_PLAY_PAUSE;
      break;
    default:
      break;
  }
  core->m_nPlayMode = mode;
  if (mode != kPlayPause) core->m_nInteractionMode = 3;
  // The first frame shown waits the delay too; a Pause ends the wait.
  m_pacer.StartWait(mode != kPlayPause ? core->m_nPlayDelay : 0);
  if (mode == kPlayPause && m_playTimer) m_playTimer->Stop();
  m_mainFrame->NotifyPlayCommand(shown);
  // Idle events come again only after another event: wake the loop.
  wxWakeUpIdle();
}

void CTeevoApp::OnPlayCommand(wxCommandEvent& event) { Play(event.GetId()); }

void CTeevoApp::OnPlayUpdate(wxUpdateUIEvent& event) {
  CTeevoDoc* doc = GetActiveDocument();
  event.Enable(doc != nullptr && doc->GetCore() != nullptr);
  if (doc == nullptr || doc->GetCore() == nullptr) return;
  int mode = kPlayPause;
  switch (event.GetId()) {
    case ID_PLAY_FORWARDS: mode = kPlayForward; break;
    case ID_PLAY_BACKWARDS: mode = kPlayBackward; break;
    case ID_STEP_FORWARD: mode = kPlayStepForward; break;
    case ID_STEP_BACK: mode = kPlayStepBackward; break;
    case ID_QUICK_BACKWARD: mode = kPlayQuickBackward; break;
    case ID_QUICK_FORWARD: mode = kPlayQuickForward; break;
    default: break;
  }
  event.Check(doc->GetCore()->m_nPlayMode == mode);
}

void CTeevoApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(m_mainFrame);
  dialog.DoModal();
}
