// CTeevoApp: the golf program: its settings, its template, the Welcome choices (the kit plays the documents).
#pragma once

#include "appkit/KitApp.h"

class CMainFrame;
class CTeevoDoc;

class CTeevoApp : public CKitApp {
 public:
  static constexpr const char* kAppName = "3D Orvex Basic";
  static constexpr int kAlreadyOpen = CKitDocManager::kAlreadyOpen;
  static constexpr int kNoProgramFolder = 5008;
  static constexpr int kViewContextRefused = 5016;

  CTeevoApp();
  ~CTeevoApp() override;

  bool OnInit() override;

  // Start-up: settings, the document manager and template, the main frame
  // (shown maximised); then path is opened, or, when it is empty and welcome
  // is set, the Welcome choices run once the main loop runs. Opening a file
  // (OpenDocumentFile): a file already open (the same real path) gives
  // warning 5031 and activates its window; a seventh is refused (5011)
  // before its window is made; File Open (RunFileOpen) offers Orvex, TRC
  // and all files in the current folder.
  bool StartProgram(const wxString& path, bool welcome);
  // The kit's Welcome loop with the golf program's table (CKitWelcome): the
  // Welcome dialog until a choice is made (or, with documents open, until it
  // is closed).
  void OnWelcome();

  CTeevoDoc* GetActiveDocument() const;
  CMainFrame* GetMainFrame() const;

  int m_bTraceMessage = 1;
  int m_bPutterViewMessage = 1;
  wxString m_strCurrentDir;
  int m_nAnalysisResolution = 1;

 protected:
  CKitDocument* GetActivePlayDocument() const override;
  // TraceMessage, PutterViewMessage, CurrentDir.
  void WriteSettings(ProgramSettings& settings) override;

 private:
  void OnAbout(wxCommandEvent& event);
};

wxDECLARE_APP(CTeevoApp);
