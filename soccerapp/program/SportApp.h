// CSportApp: the soccer program: its settings and units, its templates, the Welcome choices (the kit plays the documents).
#pragma once

#include <wx/docview.h>

#include "appkit/KitApp.h"

class CMainFrame;
class CSportDoc;

// The application object "3D Kestrom". It keeps what outlives a document:
// the eight values of section "Settings" (the hint switches, the five
// display units, the start of the played range), the analysis resolution of
// the next capture opened, the program folder; it makes the document manager,
// the ".ksx" template and the main frame and runs the Welcome choices; the
// kit plays the active soccer document from the idle loop.
class CSportApp : public CKitApp {
 public:
  static constexpr const char* kAppName = "3D Kestrom";
  static constexpr const char* kSettings = "Settings";
  static constexpr int kMostDocuments = 6;
  static constexpr int kAlreadyOpen = CKitDocManager::kAlreadyOpen;
  static constexpr int kTooManyDocuments = CKitDocManager::kTooManyDocuments;
  static constexpr int kNoProgramPath = 5009;
  static constexpr int kViewContextRefused = 5016;
  static constexpr int kNextOpen = 5024;

  CSportApp();
  ~CSportApp() override;

  bool OnInit() override;

  // Start-up: settings (read in the order TraceMessage, PutterViewMessage,
  // MetricUnit, TimeUnit, VelocityUnit, AngVelocityUnit, AngleUnit; the start
  // frame is 0, not read), the document manager and template, the main frame
  // (shown maximised); then path is opened, or, when it is empty and welcome
  // is set, the Welcome choices run once the main loop runs. False when the
  // program's data cannot be found (5009).
  // Opening a file (OpenDocumentFile): notes (".rtf", ".txt") open in the
  // notes editor, an open one coming to the front; of the others, a file
  // already open (the same real path) gives 5031 and activates its window,
  // a seventh is refused (5011) before its window is made. File Open
  // (RunFileOpen) offers kicks, "*.ksx", then notes, "*.rtf" and "*.txt",
  // then all files, in the current folder; from notes in front it starts on
  // the notes.
  bool StartProgram(const wxString& path, bool welcome);
  // Start-up with the files named on the command line: the first opened
  // by the start, the others after it in their order; none: Welcome.
  bool StartWithFiles(const std::vector<wxString>& files);
  // The Welcome flow (command 33000): the Welcome dialog until a choice is
  // made (or, with a document open, until it is closed).
  void OnOpenSportFile();

  // The document of the main frame's active view when that view is a soccer
  // view (a rich-text view never counts).
  CSportDoc* GetActiveDocument() const;

  // Hands the angular velocity, angle, velocity and length units (in this
  // order) to every soccer document; the time unit reaches none.
  void ApplyUnitsToDocuments();
  // Command 33028: the Summary dialog over every document of the soccer
  // template, in the template's order, run modally (SportAppSummary.cpp).
  void OnSummary();
  // File > Analysis Resolution (32927): the resolution of the next capture
  // opened; with a soccer document active, 5024 says so. Offered unless the
  // active soccer document plays a lesson. Analysis > Analysis Options
  // (33046): the five display units, handed to every soccer document.
  // (SportAppSettingsCommands.cpp)
  void OnAnalysisResolution();
  void OnAnalysisOptions();
  // Shows every entry of the global error stack, newest first, with the text
  // of the application's table (the entry's text in place of its "%s") in a
  // plain message box.
  void ReportErrors();

  CMainFrame* GetMainFrame() const;
  wxDocTemplate* GetSportTemplate() const { return m_pDocTemplate; }

  // The values of section "Settings" (unit ids of the display units).
  int m_nTraceMessage = 1;
  int m_nPutterViewMessage = 1;
  int m_nTimeUnit = 200;
  int m_nMetricUnit = 197;
  int m_nVelocityUnit = 202;
  int m_nAngVelocityUnit = 209;
  int m_nAngleUnit = 207;
  // First frame of the most recently set played range; 0 at start-up.
  int m_nFrameInit = 0;
  // Resampling factor (1..5) of the next capture opened; never saved.
  int m_nAnalysisResolution = 1;

 protected:
  CKitDocument* GetActivePlayDocument() const override;
  // The eight Settings values in the order TraceMessage, PutterViewMessage,
  // MetricUnit, TimeUnit, VelocityUnit, AngleUnit, AngVelocityUnit,
  // FrameInit (the kit adds the recent files).
  void WriteSettings(ProgramSettings& settings) override;

 private:
  void OnAbout(wxCommandEvent& event);
  void BindSettingsCommands();
};

wxDECLARE_APP(CSportApp);
