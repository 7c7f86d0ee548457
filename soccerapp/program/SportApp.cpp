// CSportApp: the soccer program: its settings and units, its templates, the Welcome choices (the kit plays the documents).
#include "soccerapp/program/SoccerReportTable.h"
#include "soccerapp/program/SportApp.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/KitWelcome.h"
#include "core/error_exception.h"
#include "platform/file_names.h"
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
    "Soccer Files (*.ksx)|*.ksx;*.KSX|Notes (*.rtf, *.txt)|*.rtf;*.RTF;*.txt;*.TXT|All Files (*.*)|*",
    "..\\samples",
    "sample1.ksx",
    {"Welcome to 3D Kestrom", "Open File", "You can open up to 6 documents at the same time",
     "- Click To open a file from the hard disk", "- Click to open any of our model files.", kSoccerMyKick,
     kSoccerModelKick, kSoccerLogo}};

}  // namespace

CSportApp::CSportApp() { SetAppName(kAppName); }

CSportApp::~CSportApp() = default;

bool CSportApp::OnInit() {
  KeepFreedMemory();
  wxInitAllImageHandlers();
  return StartWithFiles(GetCommandLineFiles());
}

bool CSportApp::StartWithFiles(const std::vector<wxString>& files) {
  // The files named on the command line open in their order, each after
  // the start-up messages; without one, Welcome shows.
  if (!StartProgram(files.empty() ? wxString() : files.front(), files.empty())) return false;
  for (size_t i = 1; i < files.size(); ++i) AfterStartMessages([this, path = files[i]] { OpenDocumentFile(path); });
  return true;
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
  // What the documents and views reach through their manager.
  m_docManager->SetProgramValues(CKitProgramValues({{CSportDoc::kTraceMessage, &m_nTraceMessage},
                                                    {CSportDoc::kToolViewMessage, &m_nPutterViewMessage},
                                                    {CSportDoc::kFrameInit, &m_nFrameInit},
                                                    {CSportDoc::kAnalysisResolution, &m_nAnalysisResolution},
                                                    {CSportDoc::kMetricUnit, &m_nMetricUnit},
                                                    {CSportDoc::kVelocityUnit, &m_nVelocityUnit},
                                                    {CSportDoc::kAngleUnit, &m_nAngleUnit},
                                                    {CSportDoc::kAngVelocityUnit, &m_nAngVelocityUnit}}));
  m_pDocTemplate = new wxDocTemplate(m_docManager.get(), "Soccer Files (*.ksx)", "*.ksx", "", "ksx", "Soccer",
                                     "Soccer", CLASSINFO(CSportDoc), CLASSINFO(CSportView));
  // The notes' template after the kick's, invisible: the framework's File
  // Open never chooses it; the manager's open path gives it notes (".rtf",
  // ".txt" or RTF content), outside the limit of kicks, and File New makes
  // notes (a kick needs its capture).
  AddWordTemplate(*m_docManager);
  RegisterSoccerBitmaps();
  auto* frame = new CMainFrame(m_docManager.get(), m_settings.get());
  AttachMainFrame(frame);
  frame->Bind(wxEVT_MENU, &CSportApp::OnAbout, this, wxID_ABOUT);
  // Welcome never opens over a start-up message: it waits for the answer.
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { AfterStartMessages([this] { OnOpenSportFile(); }); }, ID_OPEN_SPORT_FILE);
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSummary(); }, ID_SUMMARY);
  BindSettingsCommands();
  frame->ShowMaximised();

  // Both after the start-up messages have been answered.
  if (!path.empty()) {
    // A file refused here leaves no document: its document's end brings
    // the Welcome choices back.
    AfterStartMessages([this, path] { OpenDocumentFile(path); });
  } else if (welcome) {
    CallAfter([this] { AfterStartMessages([this] { OnOpenSportFile(); }); });
  }
  return true;
}

void CSportApp::WriteSettings(ProgramSettings& settings) {
  settings.WriteInt(kSettings, "TraceMessage", m_nTraceMessage);
  settings.WriteInt(kSettings, "PutterViewMessage", m_nPutterViewMessage);
  settings.WriteInt(kSettings, "MetricUnit", m_nMetricUnit);
  settings.WriteInt(kSettings, "TimeUnit", m_nTimeUnit);
  settings.WriteInt(kSettings, "VelocityUnit", m_nVelocityUnit);
  settings.WriteInt(kSettings, "AngleUnit", m_nAngleUnit);
  settings.WriteInt(kSettings, "AngVelocityUnit", m_nAngVelocityUnit);
  settings.WriteInt(kSettings, "FrameInit", m_nFrameInit);
}

void CSportApp::OnOpenSportFile() {
  if (!m_docManager) return;
  CKitWelcome welcome(kProgram, *m_docManager);
  welcome.SetClosingFlag(&m_bShuttingDown);
  welcome.Run(GetMainFrame());
}

void CSportApp::ReportErrors() {
  int level = 0, code = 0;
  char text[257] = {};
  while (ErrorStackPop(&level, &code, text) != 0) {
    const std::string argument(text);
    const CSportErrorHandle error(code, argument.c_str(), int(argument.size()));
    MessageSeam::ShowMessageBox(FileNames::ReadableBytes(error.GetText()), wxString(), wxOK, GetMainFrame());
  }
}

CMainFrame* CSportApp::GetMainFrame() const { return static_cast<CMainFrame*>(GetKitMainFrame()); }

CSportDoc* CSportApp::GetActiveDocument() const {
  return GetMainFrame() != nullptr ? GetMainFrame()->GetActiveSportDocument() : nullptr;
}

CKitDocument* CSportApp::GetActivePlayDocument() const { return GetActiveDocument(); }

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

void CSportApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(GetMainFrame());
  dialog.DoModal();
}
