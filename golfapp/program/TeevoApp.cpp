// CTeevoApp: the golf program: its settings, its template, the Welcome choices (the kit plays the documents).
#include "golfapp/program/TeevoApp.h"

#include <cstdlib>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>

#include "appkit/ErrorReporter.h"
#include "appkit/KitEvents.h"
#include "appkit/KitWelcome.h"
#include "core/error_exception.h"
#include "golfapp/program/AboutDlg.h"
#include "golfapp/program/GolfBitmaps.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoDoc.h"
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
  // The files named on the command line open in their order, each after
  // the start-up messages; without one, Welcome shows.
  const std::vector<wxString> files = GetCommandLineFiles();
  if (!StartProgram(files.empty() ? wxString() : files.front(), files.empty())) return false;
  for (size_t i = 1; i < files.size(); ++i) AfterStartMessages([this, path = files[i]] { OpenDocumentFile(path); });
  return true;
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
    CErrorReporter(m_szProgramFolder.ToStdString(), GetMainFrame()).Run();
    std::_Exit(1);
  });
  m_docManager = std::make_unique<CKitDocManager>(
      CTeevoDoc::kMostDocuments, [this] { CErrorReporter(m_szProgramFolder.ToStdString(), GetMainFrame()).Run(); },
      kProgram.openFilter);
  // The last document's end brings the Welcome choices back.
  m_docManager->SetLastCloseCommand(ID_OPEN_SWING, [this] { return m_bShuttingDown; });
  // What the documents and views reach through their manager.
  m_docManager->SetProgramValues(CKitProgramValues({{CTeevoDoc::kTraceMessage, &m_bTraceMessage},
                                                    {CTeevoDoc::kPutterViewMessage, &m_bPutterViewMessage}}));
  // The one template; it opens TRC files too (the document tells them by
  // their extension).
  m_pDocTemplate = new wxDocTemplate(m_docManager.get(), "Orvex Files (*.ovx)", "*.ovx", "", "ovx", "Orvex",
                                     "Orvex", CLASSINFO(CTeevoDoc), CLASSINFO(CTeevoView));
  RegisterGolfBitmaps();
  auto* frame = new CMainFrame(m_docManager.get(), m_settings.get());
  AttachMainFrame(frame);
  frame->Bind(wxEVT_MENU, &CTeevoApp::OnAbout, this, wxID_ABOUT);
  // Welcome never opens over a start-up message: it waits for the answer.
  frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { AfterStartMessages([this] { OnWelcome(); }); }, ID_OPEN_SWING);
  frame->ShowMaximised();

  // Both after the start-up messages have been answered.
  if (!path.empty()) {
    // A file refused here leaves no document: its document's end brings
    // the Welcome choices back.
    AfterStartMessages([this, path] { OpenDocumentFile(path); });
  } else if (welcome) {
    CallAfter([this] { AfterStartMessages([this] { OnWelcome(); }); });
  }
  return true;
}

void CTeevoApp::WriteSettings(ProgramSettings& settings) {
  settings.WriteInt(kSettings, "TraceMessage", m_bTraceMessage);
  settings.WriteInt(kSettings, "PutterViewMessage", m_bPutterViewMessage);
  settings.WriteString(kSettings, "CurrentDir", m_strCurrentDir);
}

void CTeevoApp::OnWelcome() {
  if (!m_docManager) return;
  CKitWelcome welcome(kProgram, *m_docManager);
  welcome.SetRememberedFolder(&m_strCurrentDir);
  welcome.SetClosingFlag(&m_bShuttingDown);
  welcome.Run(GetMainFrame());
}

CMainFrame* CTeevoApp::GetMainFrame() const { return static_cast<CMainFrame*>(GetKitMainFrame()); }

CTeevoDoc* CTeevoApp::GetActiveDocument() const {
  return GetMainFrame() != nullptr ? GetMainFrame()->GetActiveDocument() : nullptr;
}

CKitDocument* CTeevoApp::GetActivePlayDocument() const { return GetActiveDocument(); }

void CTeevoApp::OnAbout(wxCommandEvent&) {
  CAboutDlg dialog(GetMainFrame());
  dialog.DoModal();
}
