// CKitApp: what both programs' application objects share: the main frame, the documents, the settings and idle-driven playback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/docview.h>

#include "appkit/KitDocManager.h"
#include "appkit/core/CommandLine.h"
#include "appkit/core/PlaybackController.h"

class CKitDocument;
class CKitMainFrame;
class ProgramSettings;
class wxTimer;

// The base of a program's application object. It keeps what outlives a
// document: the main frame, the document manager with the program's
// template, the program folder and the settings; it plays the active
// document from the idle loop (the play commands, the wait of the play delay
// on a clock and a timer that wakes the loop when it is over), and closes
// the program. The program makes these at its start and keeps its own
// tables and values (Welcome, error reports, Settings).
class CKitApp : public wxApp {
 public:
  CKitApp();
  ~CKitApp() override;

  // The toolkit's start: without a display, one line on standard error
  // names it and the program ends (ToolkitChecks::StartToolkit).
  // Once it has started, file names are taken as the bytes they are
  // (FileNames::KeepBytes). In a scripted run (ORVEX_FIRST_IMAGE), a
  // message box or a dialog that would wait for an answer ends the
  // program with kScriptedRunAsked, its text on standard error.
  static constexpr int kScriptedRunAsked = 3;
  bool Initialize(int& argc, wxChar** argv) override;
  int OnExit() override;

  // Writes the program's Settings values and the recent files.
  void SaveSettings();
  // Closes every document without asking, writes the settings and destroys
  // the main frame and the document manager: the program may start again.
  void CloseProgram();

  // The files the command line named, as their bytes (the program's main
  // gives them; the toolkit never sees them), and as names once the
  // toolkit has started. A name that would not lead back to its bytes is
  // never dropped unsaid: a message names it (and the program goes on
  // without it).
  void SetCommandLineFiles(std::vector<std::string> files) { m_commandLineFiles = std::move(files); }
  std::vector<wxString> GetCommandLineFiles() const;

  // Every way of opening a file (CKitDocManager::OpenPath).
  wxDocument* OpenDocumentFile(const wxString& path);
  // The File Open dialog, as the framework's Open command runs it.
  void RunFileOpen();

  // A message of the start (a line of the settings file that cannot be
  // read, or another the program finds while it starts): once the program
  // has started, every message queued is shown in turn over the main
  // window, and answered before anything that waits for them
  // (AfterStartMessages) runs.
  void QueueStartMessage(const wxString& text, long style);
  // Runs task once every start-up message has been answered: at once when
  // none waits, else after the last one (the Welcome, a file named on the
  // command line), in the order asked.
  void AfterStartMessages(std::function<void()> task);
  int CountDocuments() const;

  // A play command (ID_PLAY_FORWARDS .. ID_QUICK_BACKWARD) for the active
  // document: its play mode; playing sets the normal interaction mode, and
  // the first frame shown waits the document's play delay. A rewind at a
  // range end leaves the document on the buffer's frame.
  void Play(int command);
  // One step of the active document by its play mode, shown at once and
  // without waiting: 0 without a main frame, an active document or its
  // playback buffer, else 1.
  int PlayStep();
  // The clock playback and lessons wait on (not owned; null: the steady clock).
  void SetPlayClock(KitClock* clock) { m_player.SetClock(clock); }
  KitClock& GetPlayClock() const { return m_player.GetClock(); }
  // The play mode a play command chooses; any other id chooses Pause.
  static int FindPlayMode(int command);

  CKitMainFrame* GetKitMainFrame() const { return m_pMainFrame; }
  wxDocManager* GetDocManager() const { return m_docManager.get(); }
  ProgramSettings* GetSettings() const { return m_settings.get(); }
  const wxString& GetProgramFolder() const { return m_szProgramFolder; }

 protected:
  // The active document as the program finds it (null: none, or a window of
  // another kind in front).
  virtual CKitDocument* GetActivePlayDocument() const = 0;
  // The program's own Settings values.
  virtual void WriteSettings(ProgramSettings& /*settings*/) {}

  // The start's common part once the program made its main frame: the top
  // window, the recent files on its first menu, files dropped on it, the
  // watch that forgets it when it goes, idle playback and the play commands.
  // The program binds its own commands, then shows it.
  void AttachMainFrame(CKitMainFrame* frame);

  wxString m_szProgramFolder;
  std::unique_ptr<ProgramSettings> m_settings;
  std::unique_ptr<CKitDocManager> m_docManager;
  wxDocTemplate* m_pDocTemplate = nullptr;
  bool m_bShuttingDown = false;

 private:
  void ShowStartMessages(int start);
  void OnIdleStep(wxIdleEvent& event);
  // Wakes the idle handler once wait is over.
  void WaitForNextFrame(KitClock::Ms wait);
  // Shows what a step of the active document did.
  void ShowStep(CKitDocument& doc, const PLAY_STEP& step);
  void OnPlayCommand(wxCommandEvent& event);
  void OnPlayUpdate(wxUpdateUIEvent& event);

  CKitMainFrame* m_pMainFrame = nullptr;
  std::vector<std::string> m_commandLineFiles;
  // The start-up messages not yet shown, and what waits for their answers;
  // m_nStart counts the program's starts, so that a start's messages never
  // show after the program it belonged to has closed.
  struct START_MESSAGE {
    wxString text;
    long style;
  };
  std::vector<START_MESSAGE> m_startMessages;
  std::vector<std::function<void()>> m_afterStartMessages;
  bool m_bShowingStartMessages = false;
  int m_nStart = 0;
  // Playback of the active document, and the timer that wakes the idle
  // handler when the wait between shown frames is over.
  CPlaybackController m_player;
  std::unique_ptr<wxTimer> m_playTimer;
};

// A program's main: reads the command line (the usage asked for is printed
// and an unknown option ends the program with it, before any window), makes
// the application with makeApp, hands it the files named and runs the
// toolkit, which is given the program's name alone: the files' names are the
// program's, as their bytes, and none of them is the toolkit's option.
int KitRunProgram(const KIT_USAGE& usage, int argc, char** argv, const std::function<CKitApp*()>& makeApp);
