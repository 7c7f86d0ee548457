// CTeevoApp: the golf program: settings, documents, the Welcome choices and idle-driven playback.
#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/docview.h>

#include "appkit/KitDocManager.h"
#include "appkit/PlaybackController.h"

class CMainFrame;
class CTeevoDoc;
class CTeevoView;
class ProgramSettings;
class wxTimer;

class CTeevoApp : public wxApp {
 public:
  static constexpr const char* kAppName = "3D Orvex Basic";
  static constexpr int kAlreadyOpen = CKitDocManager::kAlreadyOpen;
  static constexpr int kNoProgramFolder = 5008;
  static constexpr int kViewContextRefused = 5016;

  CTeevoApp();
  ~CTeevoApp() override;

  bool OnInit() override;
  int OnExit() override;

  // Start-up: settings, the document manager and template, the main frame
  // (shown maximised); then path is opened, or, when it is empty and welcome
  // is set, the Welcome choices run once the main loop runs.
  bool StartProgram(const wxString& path, bool welcome);
  // Writes the Settings values and the recent files.
  void SaveSettings();
  // Closes every document without asking, writes the settings and destroys
  // the main frame and the document manager: StartProgram may run again.
  void CloseProgram();

  // Every way of opening a file (CKitDocManager::OpenPath): a file already
  // open (the same real path) gives warning 5031 and activates its window; a
  // seventh is refused (5011) before its window is made.
  wxDocument* OpenDocumentFile(const wxString& path);
  // The kit's Welcome loop with the golf program's table (CKitWelcome): the
  // Welcome dialog until a choice is made (or, with documents open, until it
  // is closed).
  void OnWelcome();
  // The File Open dialog (Orvex, TRC and all files) in the current folder,
  // as the framework's Open command runs it.
  void RunFileOpen();

  CTeevoDoc* GetActiveDocument() const;
  CTeevoView* GetActiveView() const;
  // Sets the active document's play mode as the Play command id does; the
  // first frame it shows waits the document's play delay.
  void Play(int command);
  // The clock playback waits on (not owned; null: the steady clock).
  void SetPlayClock(KitClock* clock) { m_player.SetClock(clock); }

  CMainFrame* GetMainFrame() const { return m_mainFrame; }
  wxDocManager* GetDocManager() const { return m_docManager.get(); }
  ProgramSettings* GetSettings() const { return m_settings.get(); }
  const wxString& GetProgramFolder() const { return m_szProgramFolder; }
  int CountDocuments() const;

  int m_bTraceMessage = 1;
  int m_bPutterViewMessage = 1;
  wxString m_strCurrentDir;
  int m_nAnalysisResolution = 1;

 private:
  void OnIdleStep(wxIdleEvent& event);
  // Wakes the idle handler once wait is over.
  void WaitForNextFrame(KitClock::Ms wait);
  // Shows what a step of the active document did.
  void ShowStep(CTeevoDoc* doc, const PLAY_STEP& step);
  void OnPlayCommand(wxCommandEvent& event);
  void OnPlayUpdate(wxUpdateUIEvent& event);
  void OnAbout(wxCommandEvent& event);

  wxString m_szProgramFolder;
  std::unique_ptr<ProgramSettings> m_settings;
  std::unique_ptr<CKitDocManager> m_docManager;
  wxDocTemplate* m_pDocTemplate = nullptr;
  CMainFrame* m_mainFrame = nullptr;
  bool m_bShuttingDown = false;
  // Playback of the active document, and the timer that wakes the idle
  // handler when the wait between shown frames is over.
  CPlaybackController m_player;
  std::unique_ptr<wxTimer> m_playTimer;
};

wxDECLARE_APP(CTeevoApp);
