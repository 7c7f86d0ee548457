// CSportApp: the soccer program: settings, documents, the Welcome choices and idle-driven playback.
#include "soccerapp/program/SoccerReportTable.h"
#include "soccerapp/program/SportApp.h"

#include <cstdlib>
#include <string>

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/KitWelcome.h"
#include "appkit/PlayBar.h"
#include "appkit/PlaybackBuffer.h"
#include "core/error_exception.h"
#include "platform/gl_view_canvas.h"
#include "platform/memory_policy.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "platform/program_settings.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/AboutDlg.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/SoccerBitmaps.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportDoc.h"
#include "soccerapp/program/SportView.h"
#include "soccerapp/notes/window/WordTemplate.h"

wxIMPLEMENT_APP_NO_MAIN(CSportApp);

namespace {

// The soccer program's Welcome loop: kicks from the disk, the model kick.
const KIT_PROGRAM_TABLE kProgram{
    "Soccer Files (*.ksx)|*.ksx;*.KSX|Notes (*.rtf, *.txt)|*.rtf;*.RTF;*.txt;*.TXT",
    "..\\samples",
    "sample1.ksx",
    {"Welcome to 3D Kestrom", "Open File", "You can open up to 6 documents at the same time",
     "- Click To open a file from the hard disk", "- Click to open any of our model files.", kSoccerMyKick,
     kSoccerModelKick, kSoccerLogo}};

// The play commands and the play mode each chooses.
constexpr struct {
  int command;
  int mode;
} kPlayCommands[] = {
    {ID_PLAY_FORWARDS, kPlayForward},     {ID_PLAY_BACKWARDS, kPlayBackward},
    {ID_PLAY_PAUSE, kPlayPause},          {ID_STEP_FORWARD, kPlayStepForward},
    {ID_STEP_BACK, kPlayStepBackward},    {ID_QUICK_BACKWARD, kPlayQuickBackward},
    {ID_QUICK_FORWARD, kPlayQuickForward},
};

int FindPlayMode(int command) {
  for (const auto& c : kPlayCommands)
    if (c.command == command) return c.mode;
  return kPlayPause;
}

}  // namespace

CSportApp::CSportApp() { SetAppName(kAppName); }

CSportApp::~CSportApp() = default;

bool CSportApp::OnInit() {
  KeepFreedMemory();
  wxInitAllImageHandlers();
  // The one argument is a file to open; anything else ends the start.
  wxCmdLineParser parser(argc, argv);
  parser.AddParam("file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
  if (parser.Parse(false) != 0) return false;
  const wxString path = parser.GetParamCount() > 0 ? parser.GetParam(0) : wxString();
  return StartProgram(path, path.empty());
}

bool CSportApp::StartProgram(const wxString& path, bool welcome) {
  SetAppDisplayName(kAppName);
  // Body-model entries: the soccer reporter's icons; level 0 stops.
  CErrorReporter::SetProgramTable(SoccerReportTable());
  m_bShuttingDown = false;
  m_settings = std::make_unique<ProgramSettings>(kAppName);
  m_nFrameInit = 0;
  m_nTraceMessage = m_settings->ReadInt(kSettings, "TraceMessage", 1);
  m_nPutterViewMessage = m_settings->ReadInt(kSettings, "PutterViewMessage", 1);
  m_nMetricUnit = m_settings->ReadInt(kSettings, "MetricUnit", 197);
  m_nTimeUnit = m_settings->ReadInt(kSettings, "TimeUnit", 200);
  m_nVelocityUnit = m_settings->ReadInt(kSettings, "VelocityUnit", 202);
  m_nAngVelocityUnit = m_settings->ReadInt(kSettings, "AngVelocityUnit", 209);
  m_nAngleUnit = m_settings->ReadInt(kSettings, "AngleUnit", 207);
  m_szProgramFolder = ProgramPaths::GetProgramFolder();
  if (m_szProgramFolder.empty() || !wxFileName::DirExists(ProgramPaths::MakeDataPath("../files"))) {
    // The program's folder or the data beside it cannot be found.
    MessageSeam::ShowMessageBox(wxString::FromUTF8(SportErrorText(kNoProgramPath)), wxString(), wxOK);
    m_settings.reset();
    return false;
  }

  // A view whose context is refused: error 5016, then the program ends.
  GlViewCanvas::SetFatalHandler([this] {
    ErrorStackPush(0, kViewContextRefused, "");
    ReportErrors();
    std::_Exit(1);
  });
  m_docManager = std::make_unique<CKitDocManager>(kMostDocuments, [this] { ReportErrors(); }, kProgram.openFilter);
  // The last document's end brings the Welcome choices back.
  m_docManager->SetLastCloseCommand(ID_OPEN_SPORT_FILE, [this] { return m_bShuttingDown; });
  m_pDocTemplate = new wxDocTemplate(m_docManager.get(), "Soccer Files (*.ksx)", "*.ksx", "", "ksx", "Soccer",
                                     "Soccer", CLASSINFO(CSportDoc), CLASSINFO(CSportView));
  // The notes' template after the kick's, invisible: the framework's File
  // Open never chooses it; notes (".rtf", ".txt" or RTF content) reach it
  // through the open path, and File New makes notes (a kick needs its
  // capture).
  AddWordTemplate(*m_docManager);
  m_docManager->SetOtherRoute([](const wxString& file) { return IsWordPath(file); },
                              [this](const wxString& file) { return OpenWordDocument(*m_docManager, file); });
  m_docManager->SetNewRoute([this] { return NewWordDocument(*m_docManager); });
  RegisterSoccerBitmaps();
  m_mainFrame = new CMainFrame(m_docManager.get(), m_settings.get());
  SetTopWindow(m_mainFrame);
  // The recent files, once, on the File menu of the one menu bar.
  if (wxMenuBar* menus = m_mainFrame->GetMenuBar()) m_docManager->LoadRecentFiles(*m_settings, menus->GetMenu(0));
  m_mainFrame->SetDropTarget(new CKitFileDropTarget);
  // A document that stays keeps the program as it was; Exit closes the
  // main window and the window goes: the program forgets it.
  m_docManager->WatchMainWindow(m_mainFrame, m_bShuttingDown, [this] { m_mainFrame = nullptr; });
  Bind(wxEVT_IDLE, &CSportApp::OnIdleStep, this);
  for (const auto& c : kPlayCommands) {
    m_mainFrame->Bind(wxEVT_MENU, &CSportApp::OnPlayCommand, this, c.command);
    m_mainFrame->Bind(wxEVT_UPDATE_UI, &CSportApp::OnPlayUpdate, this, c.command);
  }
  m_mainFrame->Bind(wxEVT_MENU, &CSportApp::OnAbout, this, wxID_ABOUT);
  m_mainFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnOpenSportFile(); }, ID_OPEN_SPORT_FILE);
  m_mainFrame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSummary(); }, ID_SUMMARY);
  BindSettingsCommands();
  m_mainFrame->ShowMaximised();

  if (!path.empty()) {
    // A file refused here leaves no document: its document's end brings
    // the Welcome choices back.
    OpenDocumentFile(path);
  } else if (welcome) {
    CallAfter([this] { OnOpenSportFile(); });
  }
  return true;
}

int CSportApp::OnExit() {
  SaveSettings();
  m_docManager.reset();
  m_settings.reset();
  return wxApp::OnExit();
}

void CSportApp::SaveSettings() {
  if (!m_settings) return;
  m_settings->WriteInt(kSettings, "TraceMessage", m_nTraceMessage);
  m_settings->WriteInt(kSettings, "PutterViewMessage", m_nPutterViewMessage);
  m_settings->WriteInt(kSettings, "MetricUnit", m_nMetricUnit);
  m_settings->WriteInt(kSettings, "TimeUnit", m_nTimeUnit);
  m_settings->WriteInt(kSettings, "VelocityUnit", m_nVelocityUnit);
  m_settings->WriteInt(kSettings, "AngleUnit", m_nAngleUnit);
  m_settings->WriteInt(kSettings, "AngVelocityUnit", m_nAngVelocityUnit);
  m_settings->WriteInt(kSettings, "FrameInit", m_nFrameInit);
  if (m_docManager) m_settings->SaveRecentFiles(*m_docManager->GetFileHistory());
  m_settings->Flush();
}

void CSportApp::CloseProgram() {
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
  m_pDocTemplate = nullptr;
  m_settings.reset();
  Unbind(wxEVT_IDLE, &CSportApp::OnIdleStep, this);
  m_bShuttingDown = false;
}

int CSportApp::CountDocuments() const {
  return m_docManager ? int(m_docManager->GetDocumentsVector().size()) : 0;
}

wxDocument* CSportApp::OpenDocumentFile(const wxString& path) {
  if (!m_docManager || path.empty()) return nullptr;
  return m_docManager->OpenPath(path);
}

void CSportApp::RunFileOpen() {
  if (m_docManager) m_docManager->RunFileOpen();
}

void CSportApp::OnOpenSportFile() {
  if (!m_docManager) return;
  CKitWelcome welcome(kProgram, *m_docManager);
  welcome.SetClosingFlag(&m_bShuttingDown);
  welcome.Run(m_mainFrame);
}

void CSportApp::ReportErrors() {
  int level = 0, code = 0;
  char text[257] = {};
  while (ErrorStackPop(&level, &code, text) != 0) {
    const std::string argument(text);
    const CSportErrorHandle error(code, argument.c_str(), int(argument.size()));
    MessageSeam::ShowMessageBox(wxString::FromUTF8(error.GetText()), wxString(), wxOK, m_mainFrame);
  }
}

CSportView* CSportApp::GetActiveView() const {
  return m_mainFrame != nullptr ? m_mainFrame->GetActiveSportView() : nullptr;
}

CSportDoc* CSportApp::GetActiveDocument() const {
  return m_mainFrame != nullptr ? m_mainFrame->GetActiveSportDocument() : nullptr;
}

void CSportApp::ApplyUnitsToDocuments() {
  if (!m_docManager || m_pDocTemplate == nullptr) return;
  for (wxDocument* each : m_docManager->GetDocumentsVector()) {
    auto* doc = dynamic_cast<CSportDoc*>(each);
    if (doc == nullptr || doc->GetDocumentTemplate() != m_pDocTemplate) continue;
    doc->SetAngularVelocityUnit(m_nAngVelocityUnit);
    doc->SetAngleUnit(m_nAngleUnit);
    doc->SetVelocityUnit(m_nVelocityUnit);
    doc->SetLengthUnit(m_nMetricUnit);
  }
}

void CSportApp::ShowStep(CSportDoc* doc, const PLAY_STEP& step) {
  if (!step.moved || m_mainFrame == nullptr) return;
  doc->SetCurrentFrame(step.frame);
  m_mainFrame->NotifyFrame(step.frame);
  if (step.postPause) wxQueueEvent(m_mainFrame, new wxCommandEvent(wxEVT_MENU, ID_PLAY_PAUSE));
  doc->UpdateAllViews();
}

void CSportApp::OnIdleStep(wxIdleEvent& event) {
  event.Skip();
  CSportDoc* doc = GetActiveDocument();
  SOCCER_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || core->GetPlayback() == nullptr || m_mainFrame == nullptr) return;
  // A lesson plays the document through its own steps (PlayStep).
  if (core->m_bLessonMode) return;
  // Minimised, nobody sees the kick: playback waits where it is, and the
  // main window wakes it when it comes back.
  if (m_mainFrame->IsIconized()) return;
  // A paused program sleeps: idle time is asked for only while it plays.
  const CPlaybackController::IDLE idle = m_player.Idle(core->m_nPlayMode, *core->GetPlayback(), 0);
  ShowStep(doc, idle.step);
  if (idle.more) event.RequestMore();
}

int CSportApp::PlayStep() {
  CSportDoc* doc = GetActiveDocument();
  SOCCER_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (m_mainFrame == nullptr || core == nullptr || core->GetPlayback() == nullptr) return 0;
  const KitClock::Ms wait(core->m_bLessonMode ? core->m_nLessonDelay : 0);
  const PLAY_STEP step = m_player.SleepAndStep(core->m_nPlayMode, *core->GetPlayback(), wait);
  ShowStep(doc, step);
  return 1;
}

void CSportApp::Play(int command) {
  CSportDoc* doc = GetActiveDocument();
  SOCCER_DOCUMENT* core = doc != nullptr ? doc->GetCore() : nullptr;
  if (core == nullptr || m_mainFrame == nullptr) return;
  CPlaybackBuffer* buffer = core->GetPlayback();
  const int before = buffer != nullptr ? buffer->GetCurrentFrame() : 0;
  const int mode = m_player.Command(FindPlayMode(command), buffer, 0);
  core->m_nPlayMode = mode;
  if (mode != kPlayPause) core->m_nInteractionMode = 3;
  // A rewind at a range end: the document stands where the buffer went.
  if (buffer != nullptr && buffer->GetCurrentFrame() != before) doc->SetCurrentFrame(buffer->GetCurrentFrame());
  m_mainFrame->NotifyPlayCommand(CPlayBar::PlayModeCommand(CPlaybackController::CalcShownMode(mode)));
  // Idle events come again only after another event: wake the loop.
  wxWakeUpIdle();
}

void CSportApp::OnPlayCommand(wxCommandEvent& event) { Play(event.GetId()); }

void CSportApp::OnPlayUpdate(wxUpdateUIEvent& event) {
  CSportDoc* doc = GetActiveDocument();
  event.Enable(doc != nullptr && doc->GetCore() != nullptr);
  if (doc == nullptr || doc->GetCore() == nullptr) return;
  event.Check(doc->GetCore()->m_nPlayMode == FindPlayMode(event.GetId()));
}

void CSportApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(m_mainFrame);
  dialog.DoModal();
}
