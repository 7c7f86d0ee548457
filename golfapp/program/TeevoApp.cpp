// CTeevoApp: the golf program: settings, documents, the Welcome choices and idle-driven playback.
#include "golfapp/program/TeevoApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <wx/aboutdlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/PlayBar.h"
#include "appkit/PlaybackBuffer.h"
#include "appkit/KitWelcome.h"
#include "appkit/PlaybackController.h"
#include "core/error_exception.h"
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
  // Every level in the severity dialog; a fatal entry stops the caller.
  CErrorReporter::SetProgramTable(ERROR_REPORT_TABLE::Severity(2));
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
  // What the documents and views reach through their manager.
  m_docManager->SetProgramFolder(m_szProgramFolder);
  m_docManager->SetProgramValues(CKitProgramValues({{CTeevoDoc::kTraceMessage, &m_bTraceMessage},
                                                    {CTeevoDoc::kPutterViewMessage, &m_bPutterViewMessage}}));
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
  // A document that stays keeps the program as it was; Exit closes the
  // main window and the window goes: the program forgets it.
  m_docManager->WatchMainWindow(m_mainFrame, m_bShuttingDown, [this] { m_mainFrame = nullptr; });
  Bind(wxEVT_IDLE, &CTeevoApp::OnIdleStep, this);
  for (int id : {ID_PLAY_FORWARDS, ID_PLAY_PAUSE, ID_PLAY_BACKWARDS, ID_STEP_BACK, ID_STEP_FORWARD, ID_QUICK_FORWARD,
                 ID_QUICK_BACKWARD}) {
    m_mainFrame->Bind(wxEVT_MENU, &CTeevoApp::OnPlayCommand, this, id);
    m_mainFrame->Bind(wxEVT_UPDATE_UI, &CTeevoApp::OnPlayUpdate, this, id);
  }
  m_mainFrame->Bind(wxEVT_MENU, &CTeevoApp::OnAbout, this, wxID_ABOUT);
  m_mainFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnWelcome(); }, ID_OPEN_SWING);
  m_mainFrame->ShowMaximised();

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

void CTeevoApp::ShowStep(CTeevoDoc* doc, const PLAY_STEP& step) {
  if (!step.moved || m_mainFrame == nullptr) return;
  doc->SetCurrentFrame(step.frame);
  m_mainFrame->NotifyFrame(step.frame);
  if (step.postPause) wxQueueEvent(m_mainFrame, new wxCommandEvent(wxEVT_MENU, ID_PLAY_PAUSE));
  doc->UpdateAllViews();
}

void CTeevoApp::OnIdleStep(wxIdleEvent& event) {
  event.Skip();
  CTeevoDoc* doc = GetActiveDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || core->GetPlayback() == nullptr || m_mainFrame == nullptr) return;
  // Minimised, nobody sees the swing: playback waits where it is, and the
  // main window wakes it when it comes back.
  if (m_mainFrame->IsIconized()) return;
  // A paused program sleeps: idle time is asked for only while it plays,
  // and not while the play delay runs: the timer wakes the loop when it is
  // over, and input goes on meanwhile.
  int mode = core->GetState().playMode;
  const CPlaybackController::IDLE idle = m_player.Idle(mode, *core->GetPlayback(), core->GetState().playDelayMs);
  core->SetPlayMode(mode);
  ShowStep(doc, idle.step);
  if (idle.wait.count() > 0) WaitForNextFrame(idle.wait);
  if (idle.more) event.RequestMore();
}

void CTeevoApp::WaitForNextFrame(KitClock::Ms wait) {
  if (!m_playTimer) {
    // The end of the wait wakes the idle handler, which shows the frame.
    m_playTimer = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); }, m_playTimer->GetId());
  }
  // A wake-up too early only sets the timer again.
  m_playTimer->StartOnce(int(std::min<long long>(wait.count(), 1 << 30)));
}

namespace {

// The play commands and the play mode each chooses.
constexpr struct {
  int command;
  int mode;
} kPlayCommands[] = {
    {ID_PLAY_FORWARDS, kPlayForward},     {ID_PLAY_PAUSE, kPlayPause},
    {ID_PLAY_BACKWARDS, kPlayBackward},   {ID_STEP_FORWARD, kPlayStepForward},
    {ID_STEP_BACK, kPlayStepBackward},    {ID_QUICK_BACKWARD, kPlayQuickBackward},
    {ID_QUICK_FORWARD, kPlayQuickForward},
};

int FindPlayMode(int command) {
  for (const auto& c : kPlayCommands)
    if (c.command == command) return c.mode;
  return kPlayPause;
}

}  // namespace

void CTeevoApp::Play(int command) {
  CTeevoDoc* doc = GetActiveDocument();
  SWING_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || m_mainFrame == nullptr) return;
  const int mode = m_player.Command(FindPlayMode(command), core->GetPlayback(), core->GetState().playDelayMs);
  core->SetPlayMode(mode);
  if (mode != kPlayPause) core->SetInteractionMode(3);
  if (mode == kPlayPause && m_playTimer) m_playTimer->Stop();
  m_mainFrame->NotifyPlayCommand(CPlayBar::PlayModeCommand(CPlaybackController::CalcShownMode(mode)));
  // Idle events come again only after another event: wake the loop.
  wxWakeUpIdle();
}

void CTeevoApp::OnPlayCommand(wxCommandEvent& event) { Play(event.GetId()); }

void CTeevoApp::OnPlayUpdate(wxUpdateUIEvent& event) {
  CTeevoDoc* doc = GetActiveDocument();
  event.Enable(doc != nullptr && doc->GetCore() != nullptr);
  if (doc == nullptr || doc->GetCore() == nullptr) return;
  event.Check(doc->GetCore()->GetState().playMode == FindPlayMode(event.GetId()));
}

void CTeevoApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(m_mainFrame);
  dialog.DoModal();
}
