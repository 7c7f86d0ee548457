// CKitApp: the main frame's life, the settings' common part and idle-driven playback of the active document.
#include "appkit/KitApp.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include "appkit/KitDocument.h"
#include "appkit/KitEvents.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitWelcome.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/toolkit_checks.h"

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

}  // namespace

CKitApp::CKitApp() = default;

CKitApp::~CKitApp() = default;

bool CKitApp::Initialize(int& argc, wxChar** argv) {
  const wxString program = argc > 0 ? wxFileName(argv[0]).GetFullName() : wxString();
  if (!ToolkitChecks::StartToolkit(program, [&] { return wxApp::Initialize(argc, argv); })) return false;
  FileNames::KeepBytes();
  // A scripted run waits for no one: a message or a dialog that comes
  // instead of the first picture (a file that did not open) is written on
  // standard error and ends the program at once, so that the script hears
  // that the picture will not come.
  if (const char* first = std::getenv("ORVEX_FIRST_IMAGE"); first != nullptr && *first != '\0') {
    MessageSeam::SetHandler([program](const MessageRequest& request) -> int {
      std::cerr << program << ": " << request.kind << " shown in a scripted run: " << request.text.utf8_string()
                << std::endl;
      std::_Exit(kScriptedRunAsked);
    });
  }
  return true;
}

std::vector<wxString> CKitApp::GetCommandLineFiles() const {
  std::vector<wxString> files;
  for (const std::string& file : m_commandLineFiles) {
    const wxString name = FileNames::FromBytes(file);
    if (FileNames::ToBytes(name) == file) {
      files.push_back(name);
      continue;
    }
    MessageSeam::ShowMessageBox(wxString::Format("The name %s given on the command line cannot be taken as a file's "
                                                 "name; it is left out.",
                                                 FileNames::Readable(FileNames::DecodeBytes(file))),
                                wxString(), wxOK | wxICON_ERROR);
  }
  return files;
}

int CKitApp::FindPlayMode(int command) {
  for (const auto& c : kPlayCommands)
    if (c.command == command) return c.mode;
  return kPlayPause;
}

void CKitApp::AttachMainFrame(CKitMainFrame* frame) {
  m_pMainFrame = frame;
  SetTopWindow(frame);
  // The recent files, once, on the File menu of the one menu bar (document
  // windows have none of their own).
  if (wxMenuBar* menus = frame->GetMenuBar()) m_docManager->LoadRecentFiles(*m_settings, menus->GetMenu(0));
  frame->SetDropTarget(new CKitFileDropTarget);
  // Lines of the settings file that could not be read are said once, when
  // the program has started; they stay in the file.
  ++m_nStart;
  m_startMessages.clear();
  m_afterStartMessages.clear();
  m_bShowingStartMessages = false;
  if (const wxString problem = m_settings->GetReadProblem(); !problem.empty()) {
    QueueStartMessage(problem, wxOK | wxICON_WARNING);
  }
  // A document that stays keeps the program as it was; Exit closes the
  // main window and the window goes: the program forgets it.
  m_docManager->WatchMainWindow(frame, m_bShuttingDown, [this] { m_pMainFrame = nullptr; });
  // What the documents reach through their manager: the program folder,
  // and the pacer lessons and other timed replays wait on with playback.
  m_docManager->SetProgramFolder(m_szProgramFolder);
  m_docManager->SetPlayer(&m_player);
  Bind(wxEVT_IDLE, &CKitApp::OnIdleStep, this);
  for (const auto& c : kPlayCommands) {
    frame->Bind(wxEVT_MENU, &CKitApp::OnPlayCommand, this, c.command);
    frame->Bind(wxEVT_UPDATE_UI, &CKitApp::OnPlayUpdate, this, c.command);
  }
}

int CKitApp::OnExit() {
  m_playTimer.reset();
  SaveSettings();
  m_docManager.reset();
  m_settings.reset();
  return wxApp::OnExit();
}

void CKitApp::SaveSettings() {
  if (!m_settings) return;
  WriteSettings(*m_settings);
  if (m_docManager) m_settings->SaveRecentFiles(*m_docManager->GetFileHistory());
  // A file that cannot be written keeps what it held; the user hears why
  // (once: a file that could not be read was said at start).
  if (!m_settings->Flush() && !m_settings->IsHeldBack()) {
    MessageSeam::ShowMessageBox(m_settings->GetWriteError(), wxString(), wxOK | wxICON_ERROR);
  }
}

void CKitApp::QueueStartMessage(const wxString& text, long style) {
  // The first one waiting sets the showing going, once events run.
  if (m_startMessages.empty() && !m_bShowingStartMessages) {
    const int start = m_nStart;
    CallAfter([this, start] { ShowStartMessages(start); });
  }
  m_startMessages.push_back({text, style});
}

void CKitApp::AfterStartMessages(std::function<void()> task) {
  if (m_startMessages.empty() && !m_bShowingStartMessages) {
    task();
    return;
  }
  m_afterStartMessages.push_back(std::move(task));
}

void CKitApp::ShowStartMessages(int start) {
  if (start != m_nStart || m_bShowingStartMessages) return;
  // A message's own loop runs the events queued meanwhile: whatever waits
  // for the answers stays queued until the last one is answered.
  m_bShowingStartMessages = true;
  while (!m_startMessages.empty() && start == m_nStart) {
    const START_MESSAGE message = m_startMessages.front();
    m_startMessages.erase(m_startMessages.begin());
    MessageSeam::ShowMessageBox(message.text, wxString(), message.style, m_pMainFrame);
  }
  if (start != m_nStart) return;
  m_bShowingStartMessages = false;
  std::vector<std::function<void()>> tasks;
  tasks.swap(m_afterStartMessages);
  for (const std::function<void()>& task : tasks) task();
}

void CKitApp::CloseProgram() {
  m_bShuttingDown = true;
  // A start's messages not yet shown, and what waited for them, go with it.
  ++m_nStart;
  m_startMessages.clear();
  m_afterStartMessages.clear();
  m_bShowingStartMessages = false;
  if (m_docManager) m_docManager->CloseDocuments(true);
  SaveSettings();
  if (m_pMainFrame != nullptr) {
    m_pMainFrame->Destroy();
    m_pMainFrame = nullptr;
    SetTopWindow(nullptr);
  }
  // Windows go when events are next processed; the manager after them.
  Yield(true);
  ProcessPendingEvents();
  DeletePendingObjects();
  if (m_playTimer) m_playTimer->Stop();
  m_docManager.reset();
  m_pDocTemplate = nullptr;
  m_settings.reset();
  Unbind(wxEVT_IDLE, &CKitApp::OnIdleStep, this);
  m_bShuttingDown = false;
}

int CKitApp::CountDocuments() const {
  return m_docManager ? int(m_docManager->GetDocumentsVector().size()) : 0;
}

wxDocument* CKitApp::OpenDocumentFile(const wxString& path) {
  if (!m_docManager || path.empty()) return nullptr;
  return m_docManager->OpenPath(path);
}

void CKitApp::RunFileOpen() {
  if (m_docManager) m_docManager->RunFileOpen();
}

void CKitApp::ShowStep(CKitDocument& doc, const PLAY_STEP& step) {
  if (!step.moved || m_pMainFrame == nullptr) return;
  doc.SetCurrentFrame(step.frame);
  m_pMainFrame->NotifyFrame(step.frame);
  if (step.postPause) wxQueueEvent(m_pMainFrame, new wxCommandEvent(wxEVT_MENU, ID_PLAY_PAUSE));
  doc.UpdateAllViews();
}

void CKitApp::OnIdleStep(wxIdleEvent& event) {
  event.Skip();
  CKitDocument* doc = GetActivePlayDocument();
  if (doc == nullptr || doc->GetPlayback() == nullptr || m_pMainFrame == nullptr) return;
  // A lesson steps the document through its own records.
  if (doc->IsSteppedElsewhere()) return;
  // Minimised, nobody sees the document: playback waits where it is, and
  // the main window wakes it when it comes back.
  if (m_pMainFrame->IsIconized()) return;
  // A paused program sleeps: idle time is asked for only while it plays,
  // and not while the play delay runs: the timer wakes the loop when it is
  // over, and input goes on meanwhile.
  int mode = doc->GetPlayMode();
  const CPlaybackController::IDLE idle = m_player.Idle(mode, *doc->GetPlayback(), doc->GetPlayDelay());
  doc->SetPlayMode(mode);
  ShowStep(*doc, idle.step);
  if (idle.wait.count() > 0) WaitForNextFrame(idle.wait);
  if (idle.more) event.RequestMore();
}

void CKitApp::WaitForNextFrame(KitClock::Ms wait) {
  if (!m_playTimer) {
    // The end of the wait wakes the idle handler, which shows the frame.
    m_playTimer = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); }, m_playTimer->GetId());
  }
  // A wake-up too early only sets the timer again.
  m_playTimer->StartOnce(int(std::min<long long>(wait.count(), 1 << 30)));
}

int CKitApp::PlayStep() {
  CKitDocument* doc = GetActivePlayDocument();
  if (m_pMainFrame == nullptr || doc == nullptr || doc->GetPlayback() == nullptr) return 0;
  int mode = doc->GetPlayMode();
  const PLAY_STEP step = ::PlayStep(mode, *doc->GetPlayback());
  if (step.singleStep) mode = kPlayPause;
  doc->SetPlayMode(mode);
  ShowStep(*doc, step);
  return 1;
}

void CKitApp::Play(int command) {
  CKitDocument* doc = GetActivePlayDocument();
  if (doc == nullptr || m_pMainFrame == nullptr) return;
  CPlaybackBuffer* buffer = doc->GetPlayback();
  const int before = buffer != nullptr ? buffer->GetCurrentFrame() : 0;
  const int mode = m_player.Command(FindPlayMode(command), buffer, doc->GetPlayDelay());
  doc->SetPlayMode(mode);
  if (mode != kPlayPause) doc->SetInteractionMode(3);
  if (mode == kPlayPause && m_playTimer) m_playTimer->Stop();
  // A rewind at a range end: the document stands where the buffer went.
  if (buffer != nullptr && buffer->GetCurrentFrame() != before) doc->SetCurrentFrame(buffer->GetCurrentFrame());
  m_pMainFrame->NotifyPlayCommand(CPlayBar::PlayModeCommand(CPlaybackController::CalcShownMode(mode)));
  // Idle events come again only after another event: wake the loop.
  wxWakeUpIdle();
}

void CKitApp::OnPlayCommand(wxCommandEvent& event) { Play(event.GetId()); }

void CKitApp::OnPlayUpdate(wxUpdateUIEvent& event) {
  CKitDocument* doc = GetActivePlayDocument();
  // A document without its playback buffer has nothing to play.
  const bool ready = doc != nullptr && doc->GetPlayback() != nullptr;
  event.Enable(ready);
  if (ready) event.Check(doc->GetPlayMode() == FindPlayMode(event.GetId()));
}

int KitRunProgram(const KIT_USAGE& usage, int argc, char** argv, const std::function<CKitApp*()>& makeApp) {
  const KIT_COMMAND_LINE line = KitReadCommandLine(argc, argv);
  if (line.usage) {
    std::cout << KitUsageText(usage);
    return 0;
  }
  if (!line.unknownOption.empty()) {
    std::cerr << KitUnknownOptionText(usage, line.unknownOption);
    return 2;
  }
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  CKitApp* app = makeApp();
  app->SetCommandLineFiles(line.files);
  wxApp::SetInstance(app);
  std::string name = usage.program;
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name.data(), nullptr};
  return wxEntry(toolkitArgc, toolkitArgv);
}
