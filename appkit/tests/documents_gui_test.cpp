// The kit's document manager and document base over a fake document and a fake program.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/filehistory.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/toplevel.h>
#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitDocument.h"
#include "appkit/KitMainFrame.h"
#include "appkit/KitProgramValues.h"
#include "appkit/KitSceneView.h"
#include "appkit/KitTargets.h"
#include "appkit/KitWelcome.h"
#include "appkit/LoadingDlg.h"
#include "appkit/SaveAsDlg.h"
#include "core/error_exception.h"
#include "graphics/api/gr.h"
#include "graphics/camera.h"
#include "platform/file_names.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace {

// What the fake documents did, kept past their end.
struct FAKE_LOG {
  std::vector<int> steps;  // build steps run
  int discarded = 0;       // failed opens dropped
  int saved = 0;           // OnSaved calls
  bool failSaves = false;  // the writer refuses
  std::vector<wxString> written;
};
FAKE_LOG g_log;

// A document that opens a file holding "good"; "badstep" fails its second
// build step; any other word fails the load.
class FakeDocument : public CKitDocument {
 public:
  bool OnSaveDocument(const wxString& path) override {
    if (g_log.failSaves) return false;
    g_log.written.push_back(path);
    return true;
  }

 protected:
  bool LoadFile(const wxString& path) override {
    std::ifstream in(path.fn_str());
    in >> m_word;
    // The program's own words about the file: a refusal, or a warning the
    // open goes on after.
    if (m_word == "refused" || m_word == "warned") {
      MessageSeam::ShowMessageBox(m_word, wxString(), wxOK);
      return m_word == "warned";
    }
    return m_word == "good" || m_word == "badstep";
  }
  int GetBuildStepCount() const override { return 2; }
  bool RunBuildStep(int step) override {
    g_log.steps.push_back(step);
    return !(step == 1 && m_word == "badstep");
  }
  void DiscardOpen() override { ++g_log.discarded; }
  bool ShowFirstView() override { return true; }
  void OnSaved() override { ++g_log.saved; }

 private:
  std::string m_word;
  wxDECLARE_DYNAMIC_CLASS(FakeDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeDocument, CKitDocument);

class FakeDocView : public wxView {
 public:
  void OnDraw(wxDC*) override {}
  wxDECLARE_DYNAMIC_CLASS(FakeDocView);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeDocView, wxView);

// A document of another kind than the program's own (as the soccer
// program's notes are): a plain wxDocument that reads any file there is.
class FakeNote : public wxDocument {
 protected:
  bool DoOpenDocument(const wxString& path) override { return bool(std::ifstream(path.fn_str())); }
  wxDECLARE_DYNAMIC_CLASS(FakeNote);
};
wxIMPLEMENT_DYNAMIC_CLASS(FakeNote, wxDocument);

// A template of another kind that refuses its file before making a
// document, as the notes' refuses a file larger than the editor holds.
class RefusingTemplate : public wxDocTemplate {
 public:
  explicit RefusingTemplate(wxDocManager* manager)
      : wxDocTemplate(manager, "Big", "*.big", "", "big", "Big", "Big", CLASSINFO(FakeNote), CLASSINFO(FakeDocView),
                      wxTEMPLATE_INVISIBLE) {}
  wxDocument* CreateDocument(const wxString&, long) override { return nullptr; }
};

constexpr int kMostDocuments = 6;
constexpr const char* kFilter = "Fake Files (*.fk)|*.fk|All Files (*.*)|*";
constexpr int kOpenCommand = 33000;

class KitDocuments : public testing::Test {
 protected:
  void SetUp() override {
    g_log = FAKE_LOG();
    // File > Open makes the chosen file's folder the current one; the folder
    // goes with the case.
    m_cwd = wxGetCwd();
    m_main = new wxFrame(nullptr, wxID_ANY, "kit");
    m_main->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    CKitTargets::SetMainWindowFinder([this] { return m_main; });
    std::string pattern = (std::filesystem::temp_directory_path() / "kitdocXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    std::filesystem::create_directory(m_folder / "sub");
    m_manager = std::make_unique<CKitDocManager>(kMostDocuments, [this] { Report(); }, kFilter);
    m_manager->SetLastCloseCommand(kOpenCommand, [this] { return m_closing; });
    new wxDocTemplate(m_manager.get(), "Fake", "*.fk", "", "fk", "Fake", "Fake", CLASSINFO(FakeDocument),
                      CLASSINFO(FakeDocView));
  }
  void TearDown() override {
    m_closing = true;
    m_manager->CloseDocuments(true);
    m_manager.reset();
    CKitTargets::SetMainWindowFinder({});
    m_main->Destroy();
    guitest::ProcessEvents();
    wxSetWorkingDirectory(m_cwd);
    std::filesystem::remove_all(m_folder);
  }
  // Every code the program's reporter was run over, in order.
  void Report() {
    int level = 0;
    int code = 0;
    char text[1024] = {};
    while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text)) reported.push_back(code);
  }
  wxString Write(const std::string& name, const char* word) {
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path) << word << "\n";
    return wxString(path.string());
  }
  int Count() const { return int(m_manager->GetDocumentsVector().size()); }

  // The commands the main window got, once queued events have run.
  std::vector<int> Commands() {
    guitest::ProcessEvents();
    return commands;
  }

  std::filesystem::path m_folder;
  wxString m_cwd;
  std::unique_ptr<CKitDocManager> m_manager;
  wxFrame* m_main = nullptr;
  bool m_closing = false;
  std::vector<int> reported;
  std::vector<int> commands;
};

TEST_F(KitDocuments, TheProgramsLimitRefusesTheNextFileBeforeAnyDocumentAndFailedOpensAreNotCounted) {
  // Six failed opens leave nothing behind and count for nothing.
  const wxString bad = Write("bad.fk", "bad");
  for (int i = 0; i < kMostDocuments; ++i) EXPECT_EQ(m_manager->OpenPath(bad), nullptr);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(reported.empty());
  for (int i = 0; i < kMostDocuments; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(m_manager->OpenPath(Write("f" + std::to_string(i) + ".fk", "good")), nullptr);
  }
  EXPECT_EQ(Count(), kMostDocuments);
  // The seventh: 5011, and no document was made for it.
  const wxString seventh = Write("seventh.fk", "good");
  EXPECT_EQ(m_manager->OpenPath(seventh), nullptr);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kTooManyDocuments});
  EXPECT_EQ(Count(), kMostDocuments);
  // Closing one lets it in.
  ASSERT_TRUE(m_manager->CloseDocument(m_manager->GetDocumentsVector().front()));
  EXPECT_EQ(Count(), kMostDocuments - 1);
  EXPECT_NE(m_manager->OpenPath(seventh), nullptr);
  EXPECT_EQ(Count(), kMostDocuments);
}

TEST_F(KitDocuments, TheSameFileTwiceWarnsAndGivesTheOpenDocument) {
  const wxString path = Write("one.fk", "good");
  wxDocument* first = m_manager->OpenPath(path);
  ASSERT_NE(first, nullptr);
  // Named another way: the same file by its real path.
  const wxString other = wxString((m_folder / "sub" / ".." / "one.fk").string());
  EXPECT_EQ(m_manager->OpenPath(other), first);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
  EXPECT_EQ(Count(), 1);
  // With the limit reached the warning still comes first.
  for (int i = 1; i < kMostDocuments; ++i) m_manager->OpenPath(Write("f" + std::to_string(i) + ".fk", "good"));
  reported.clear();
  EXPECT_EQ(m_manager->OpenPath(path), first);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
}

// The path chooses among the program's templates: a template of another
// kind takes its own file types, the program's own every other path. The
// other kind stays outside the limit and comes forward without the warning
// when open already; File New makes it.
TEST_F(KitDocuments, ThePathChoosesTheTemplateAndAnotherKindStaysOutsideTheLimit) {
  wxDocTemplate* own = m_manager->GetTemplatesVector().front();
  auto* notes = new wxDocTemplate(m_manager.get(), "Notes", "*.nt;*.txt", "", "nt", "Note", "Note",
                                  CLASSINFO(FakeNote), CLASSINFO(FakeDocView), wxTEMPLATE_INVISIBLE);
  struct CASE {
    const char* name;
    wxDocTemplate* chosen;
  };
  const CASE cases[] = {
      {"capture.fk", own}, {"first.nt", notes}, {"plain.txt", notes}, {"capture.c3d", own}, {"none", own},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const wxString path = Write(c.name, "good");
    EXPECT_EQ(m_manager->FindTemplateForPath(path), c.chosen);
    wxDocument* doc = m_manager->OpenPath(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetDocumentTemplate(), c.chosen);
  }
  EXPECT_EQ(m_manager->CountOwnDocuments(), 3);
  EXPECT_TRUE(reported.empty());
  // The program's own kind up to its limit: the other kind still opens.
  for (int i = 3; i < kMostDocuments; ++i) {
    ASSERT_NE(m_manager->OpenPath(Write("f" + std::to_string(i) + ".fk", "good")), nullptr);
  }
  EXPECT_EQ(m_manager->OpenPath(Write("seventh.fk", "good")), nullptr);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kTooManyDocuments});
  reported.clear();
  wxDocument* note = m_manager->OpenPath(Write("second.nt", "good"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetDocumentTemplate(), notes);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(m_manager->CountOwnDocuments(), kMostDocuments);
  // Open already: the other kind comes forward without a word, the own with 5031.
  EXPECT_EQ(m_manager->OpenPath(wxString((m_folder / "sub" / ".." / "second.nt").string())), note);
  EXPECT_TRUE(reported.empty());
  EXPECT_NE(m_manager->OpenPath(wxString((m_folder / "capture.fk").string())), nullptr);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
  // File New: an empty document of the other kind, the limit notwithstanding.
  reported.clear();
  wxDocument* made = m_manager->CreateDocument(wxString(), wxDOC_NEW);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetDocumentTemplate(), notes);
  EXPECT_TRUE(reported.empty());
}

TEST_F(KitDocuments, FileOpenOffersTheProgramsFilter) {
  ScopedMessageRecorder recorder;
  wxString filter;
  const wxString path = Write("chosen.fk", "good");
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    filter = dialog->GetWildcard();
    dialog->SetPath(path);
  });
  wxDocument* doc = m_manager->RunFileOpen();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(filter, kFilter);
  EXPECT_EQ(CKitDocManager::RealPath(doc->GetFilename()), CKitDocManager::RealPath(path));
}

// What the toolkit's log is given while it lives: a failed look at a folder
// would show the user an error box.
class ScopedLogRecord : public wxLog {
 public:
  ScopedLogRecord() : m_previous(wxLog::SetActiveTarget(this)) {}
  ~ScopedLogRecord() override { wxLog::SetActiveTarget(m_previous); }
  std::vector<std::string> lines;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text.utf8_string()); }

 private:
  wxLog* m_previous;
};

// The folder a file was opened from, deleted since (a stick pulled out):
// the next File > Open starts in the nearest folder above it, and no error
// box says the current folder cannot be read.
TEST_F(KitDocuments, FileOpenAfterTheCurrentFolderHasGoneStartsAboveItAndSaysNothing) {
  ScopedMessageRecorder recorder;
  const wxString first = Write("sub/one.fk", "good");
  std::filesystem::create_directory(m_folder / "sub" / "deep");
  const wxString deep = Write("sub/deep/two.fk", "good");
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) { static_cast<wxFileDialog*>(r.dialog)->SetPath(deep); });
  ASSERT_NE(m_manager->RunFileOpen(), nullptr);
  std::filesystem::remove_all(m_folder / "sub" / "deep");
  wxString startedIn;
  ScopedLogRecord log;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = static_cast<wxFileDialog*>(r.dialog);
    startedIn = dialog->wxFileDialogBase::GetDirectory();
    dialog->SetPath(first);
  });
  EXPECT_NE(m_manager->RunFileOpen(), nullptr);
  EXPECT_EQ(CKitDocManager::RealPath(startedIn), CKitDocManager::RealPath(wxString((m_folder / "sub").string())));
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// A file whose name is not UTF-8 (Latin-1 bytes, in a folder named so too)
// opens through File Open as the chooser gives its name (its bytes through
// the toolkit's file-name converter, as the programs set it), keeps its
// bytes as its name and in the recent files, reads with a replacement mark
// for that byte, and is found open by another spelling of its path.
TEST_F(KitDocuments, AFileNamedInLatin1OpensThroughFileOpenAndIsFoundOpenByItsRealPath) {
  FileNames::KeepBytes();
  const std::string folder = (m_folder / "J\xFCrgen").string();
  std::filesystem::create_directory(folder);
  const std::string bytes = folder + "/caf\xE9.fk";
  {
    std::ofstream(bytes) << "good\n";
  }
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    dialog->SetPath(FileNames::FromBytes(bytes));
  });
  wxDocument* doc = m_manager->RunFileOpen();
  ASSERT_NE(doc, nullptr) << "the file chosen did not open";
  EXPECT_EQ(FileNames::ToBytes(doc->GetFilename()), bytes);
  // Shown as a user reads it: a mark for the byte that is not UTF-8.
  EXPECT_EQ(doc->GetUserReadableName(), wxString::FromUTF8("caf\xEF\xBF\xBD.fk"));
  const std::string real = std::filesystem::canonical(bytes).string();
  EXPECT_EQ(FileNames::ToBytes(m_manager->GetFileHistory()->GetHistoryFile(0)), real);
  EXPECT_EQ(FileNames::ToBytes(CKitDocManager::RealPath(FileNames::FromBytes(folder + "/../J\xFCrgen/caf\xE9.fk"))),
            real);
  EXPECT_EQ(m_manager->OpenPath(FileNames::FromBytes(folder + "/../J\xFCrgen/caf\xE9.fk")), doc);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
}

TEST_F(KitDocuments, AFailedOpenKeepsNothingAndTheLaterStepsDoNotRun) {
  ScopedMessageRecorder recorder;
  struct Case {
    const char* what;
    const char* word;  // null: no such file
    std::vector<int> steps;
    size_t messages;
  };
  const Case cases[] = {
      {"no such file", nullptr, {}, 1},
      {"a file the program cannot load", "bad", {}, 0},
      {"a build step fails", "badstep", {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_log = FAKE_LOG();
    recorder.Clear();
    const wxString path = c.word ? Write("f.fk", c.word) : wxString((m_folder / "none.fk").string());
    EXPECT_EQ(m_manager->OpenPath(path), nullptr);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(g_log.steps, c.steps);
    EXPECT_EQ(g_log.discarded, 1);
    EXPECT_EQ(recorder.GetRequests().size(), c.messages);
    if (c.messages == 1) {
      // The framework's words, then which file and why.
      EXPECT_EQ(recorder.GetRequests()[0].text, "Failed to open document.\n\n" + path + ": No such file or directory.");
    }
    EXPECT_EQ(m_manager->GetFileHistory()->GetCount(), 0u);
  }
  // A good one runs every step and is not modified.
  g_log = FAKE_LOG();
  wxDocument* doc = m_manager->OpenPath(Write("g.fk", "good"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(g_log.steps, (std::vector<int>{0, 1}));
  EXPECT_FALSE(doc->IsModified());
}

// A named pipe or a device in a capture's place is refused at once, never
// read: a pipe's open would wait for a writer, a device's read never end.
TEST_F(KitDocuments, APathThatIsNoFileIsRefusedAtOnceWithoutWaitingOnIt) {
  const std::string pipe = (m_folder / "pipe.fk").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = (m_folder / "zero.fk").string();
  ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
  const struct {
    std::string path;
    const char* why;
  } cases[] = {
      {pipe, "it is a named pipe (FIFO), not a file"},
      {device, "it is a device, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedMessageRecorder recorder;
    g_log = FAKE_LOG();
    bool freed = false;
    {
      guitest::ScopedPipeWatchdog watchdog(c.path, std::chrono::seconds(5));
      EXPECT_EQ(m_manager->OpenPath(wxString::FromUTF8(c.path)), nullptr);
      freed = watchdog.GetFreed();
    }
    EXPECT_FALSE(freed) << "the open waited on the named pipe until the watchdog opened its other end, 5 s later";
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(g_log.steps, std::vector<int>{});
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
              "Failed to open document.\n\n" + c.path + ": " + c.why + ".");
  }
}

// The Loading box belongs to the main window; while the program speaks
// about the file being read (a refusal, or a warning the open goes on
// after), that box is not on screen and the document has no window yet.
// A document made by File New has its window at once.
TEST_F(KitDocuments, MessagesDuringAnOpenShowNoLoadingBoxAndNoHalfMadeWindow) {
  ScopedMessageRecorder recorder;
  m_main->Show();
  struct SEEN {
    wxString text;
    int loadingShown = 0;
    int loadingOfTheMainWindow = 0;
    size_t views = 0;
  };
  std::vector<SEEN> seen;
  const auto look = [&](const MessageRequest& r) {
    SEEN now{r.text};
    for (wxWindow* window : wxTopLevelWindows) {
      auto* loading = dynamic_cast<CLoadingDlg*>(window);
      if (loading == nullptr || loading->IsBeingDeleted()) continue;
      now.loadingShown += loading->IsShown() ? 1 : 0;
      now.loadingOfTheMainWindow += loading->GetParent() == m_main ? 1 : 0;
    }
    for (wxDocument* doc : m_manager->GetDocumentsVector()) now.views += doc->GetViewsVector().size();
    seen.push_back(now);
  };
  struct Case {
    const char* word;
    bool opens;
  };
  for (const Case& c : {Case{"refused", false}, Case{"warned", true}}) {
    SCOPED_TRACE(c.word);
    guitest::ProcessEvents();  // the last case's box goes
    seen.clear();
    recorder.QueueAnswer(wxOK, look);
    wxDocument* doc = m_manager->OpenPath(Write(std::string(c.word) + ".fk", c.word));
    EXPECT_EQ(doc != nullptr, c.opens);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, c.word);
    EXPECT_EQ(seen[0].loadingShown, 0);
    EXPECT_EQ(seen[0].loadingOfTheMainWindow, 1);
    EXPECT_EQ(seen[0].views, 0u);
    if (doc != nullptr) {
      EXPECT_EQ(doc->GetViewsVector().size(), 1u);
    }
  }
  wxDocument* made = m_manager->CreateDocument(wxString(), wxDOC_NEW);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetViewsVector().size(), 1u);
}

TEST_F(KitDocuments, TheLastDocumentsEndSendsTheOpenCommandUnlessTheProgramCloses) {
  wxDocument* first = m_manager->OpenPath(Write("a.fk", "good"));
  wxDocument* second = m_manager->OpenPath(Write("b.fk", "good"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(m_manager->CloseDocument(first));
  EXPECT_TRUE(Commands().empty());
  ASSERT_TRUE(m_manager->CloseDocument(second));
  EXPECT_EQ(Commands(), std::vector<int>{kOpenCommand});
  // A failed open with nothing open brings the choices back too.
  commands.clear();
  EXPECT_EQ(m_manager->OpenPath(Write("bad.fk", "bad")), nullptr);
  EXPECT_EQ(Commands(), std::vector<int>{kOpenCommand});
  // Nor a file refused before any document was made for it: the choices
  // come back once, and not while another document stays open.
  new RefusingTemplate(m_manager.get());
  commands.clear();
  EXPECT_EQ(m_manager->OpenPath(Write("huge.big", "good")), nullptr);
  EXPECT_EQ(Commands(), std::vector<int>{kOpenCommand});
  commands.clear();
  wxDocument* kept = m_manager->OpenPath(Write("kept.fk", "good"));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(m_manager->OpenPath(Write("huge.big", "good")), nullptr);
  EXPECT_TRUE(Commands().empty());
  ASSERT_TRUE(m_manager->CloseDocument(kept));
  EXPECT_EQ(Commands(), std::vector<int>{kOpenCommand});
  // Not while the program closes.
  commands.clear();
  wxDocument* third = m_manager->OpenPath(Write("c.fk", "good"));
  ASSERT_NE(third, nullptr);
  m_closing = true;
  ASSERT_TRUE(m_manager->CloseDocument(third));
  EXPECT_TRUE(Commands().empty());
}

// A document reaches the program's services downward, through its manager:
// the main frame the manager watches (none once that frame has gone, while
// the document still stands), the program folder, and the values the program
// keeps, read and written in the program's own ints by their names.
TEST_F(KitDocuments, ADocumentReachesTheProgramsServicesThroughItsManager) {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{34001, "&Plain", "Plain", "Plain\nPlain"}};
    t.mainBar = {1001, "Main", {34001}, wxSize(32, 32), true};
    t.smallBars = {{1002, "File", {34001}, wxSize(16, 16)}};
    return t;
  }();
  auto* frame = new CKitMainFrame(m_manager.get(), "kit", table, nullptr);
  bool shuttingDown = false;
  bool forgotten = false;
  m_manager->WatchMainWindow(frame, shuttingDown, [&] { forgotten = true; });
  m_manager->SetProgramFolder("/opt/kit program");
  int hint = 1;
  int start = 0;
  m_manager->SetProgramValues(CKitProgramValues({{"HintMessage", &hint}, {"FrameInit", &start}}));
  auto* doc = dynamic_cast<CKitDocument*>(m_manager->OpenPath(Write("a.fk", "good")));
  ASSERT_NE(doc, nullptr);

  EXPECT_EQ(doc->GetMainFrame(), frame);
  EXPECT_EQ(doc->GetProgramFolder(), "/opt/kit program");
  CKitProgramValues& values = doc->GetProgramValues();
  values.Set("HintMessage", 0);
  values.Set("FrameInit", 40);
  EXPECT_EQ(hint, 0);
  EXPECT_EQ(start, 40);
  EXPECT_EQ(values.Get("FrameInit"), 40);
  // A name the program does not keep reads the fallback and stores nothing.
  EXPECT_EQ(values.Find("FrameStart"), nullptr);
  EXPECT_EQ(values.Get("FrameStart", 7), 7);
  values.Set("FrameStart", 9);
  EXPECT_EQ(start, 40);

  frame->Destroy();
  guitest::ProcessEvents();
  EXPECT_TRUE(forgotten);
  EXPECT_EQ(doc->GetMainFrame(), nullptr) << "the destroyed main frame";
  EXPECT_EQ(doc->GetProgramFolder(), "/opt/kit program");
}

// The main window's close (Exit) asks about each changed document in turn,
// two of them here, each case answering as listed, each question shown
// with its document in front. A Cancel stops the Exit
// at once: every document stays open and the questions after it are never
// asked. A No counts only once every question is answered: after a later
// Cancel the document answered No is still changed, and the next close asks
// about it again. Yes saves at once.
TEST_F(KitDocuments, ExitAsksEveryChangedDocumentInTurnAndACancelStopsItKeepingEveryChange) {
  struct Case {
    const char* name;
    std::vector<int> answers;  // to the questions in turn
    bool closes;               // the window and its documents go
    bool changedAfter[2];      // each document, after a cancelled Exit
    int saves;
  };
  const Case cases[] = {
      {"No, then Cancel", {wxNO, wxCANCEL}, false, {true, true}, 0},
      {"Cancel at the first", {wxCANCEL}, false, {true, true}, 0},
      {"Yes, then Cancel", {wxYES, wxCANCEL}, false, {false, true}, 1},
      {"No, then No", {wxNO, wxNO}, true, {false, false}, 0},
      {"Yes, then No", {wxYES, wxNO}, true, {false, false}, 1},
  };
  const wxString names[2] = {"exit-a.fk", "exit-b.fk"};
  auto question = [](const wxString& name) { return "Do you want to save changes to " + name.utf8_string() + "?"; };
  // The main window closed as the window manager closes it, the questions
  // answered as given (any further one gets OK, which is no Yes): the
  // questions asked. Each question is about the document in front when it
  // shows (the user sees what he answers about).
  auto close = [&](wxFrame* main, const std::vector<int>& answers) {
    ScopedMessageRecorder recorder;
    for (int answer : answers) {
      recorder.QueueAnswer(answer, [this](const MessageRequest& r) {
        const wxDocument* front = m_manager->GetCurrentDocument();
        EXPECT_TRUE(front != nullptr && r.text.Contains(" " + front->GetUserReadableName() + "?"))
            << "asked \"" << r.text << "\" with " << (front != nullptr ? front->GetUserReadableName() : "none")
            << " in front";
      });
    }
    main->Close(false);
    guitest::ProcessEvents();
    std::vector<std::string> asked;
    for (const MessageRequest& r : recorder.GetRequests()) asked.push_back(r.text.utf8_string());
    return asked;
  };
  bool shuttingDown = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.saved = 0;
    auto* main = new wxFrame(nullptr, wxID_ANY, "program");
    const wxWeakRef<wxFrame> alive(main);
    m_manager->WatchMainWindow(main, shuttingDown, [] {});
    wxDocument* docs[2] = {m_manager->OpenPath(Write(names[0].ToStdString(), "good")),
                           m_manager->OpenPath(Write(names[1].ToStdString(), "good"))};
    ASSERT_TRUE(docs[0] != nullptr && docs[1] != nullptr);
    for (wxDocument* doc : docs) doc->Modify(true);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.answers.size(); ++i) expected.push_back(question(names[i]));

    EXPECT_EQ(close(main, c.answers), expected);
    EXPECT_EQ(g_log.saved, c.saves);
    EXPECT_EQ(shuttingDown, c.closes);
    EXPECT_EQ(alive.get() == nullptr, c.closes) << (c.closes ? "the Exit was stopped" : "the program closed");
    if (!c.closes && alive.get() != nullptr) {
      ASSERT_EQ(Count(), 2) << "a document closed";
      std::vector<std::string> again;
      for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(docs[i]->IsModified(), c.changedAfter[i]) << names[i];
        if (c.changedAfter[i]) again.push_back(question(names[i]));
      }
      // The next Exit asks again about every change still there.
      EXPECT_EQ(close(main, {wxNO, wxNO}), again);
    }
    EXPECT_EQ(Count(), 0);
    if (alive.get() != nullptr) main->Destroy();
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}

TEST_F(KitDocuments, AFailedSaveKeepsTheFlagThePathAndTheRecentFiles) {
  ScopedMessageRecorder recorder;
  const wxString path = Write("swing.fk", "good");
  wxDocument* doc = m_manager->OpenPath(path);
  ASSERT_NE(doc, nullptr);
  const wxString chosen = wxString((m_folder / "other.fk").string());
  auto answerSaveAs = [&] {
    recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
      ASSERT_EQ(r.kind, CSaveAsDlg::kKind);
      dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(chosen);
    });
  };
  struct Case {
    const char* what;
    bool saveAs;
    bool fail;
  };
  for (const Case& c : {Case{"Save", false, true}, Case{"Save As", true, true}, Case{"Save As", true, false}}) {
    SCOPED_TRACE(std::string(c.what) + (c.fail ? ", refused" : ", written"));
    g_log.failSaves = c.fail;
    g_log.saved = 0;
    doc->Modify(true);
    const wxString before = doc->GetFilename();
    const wxString topBefore = m_manager->GetFileHistory()->GetHistoryFile(0);
    if (c.saveAs) answerSaveAs();
    EXPECT_EQ(c.saveAs ? doc->SaveAs() : doc->Save(), !c.fail);
    EXPECT_EQ(doc->IsModified(), c.fail);
    EXPECT_EQ(g_log.saved, c.fail ? 0 : 1);
    if (c.fail) {
      EXPECT_EQ(doc->GetFilename(), before);
      EXPECT_EQ(m_manager->GetFileHistory()->GetHistoryFile(0), topBefore);
    } else {
      EXPECT_EQ(doc->GetFilename(), chosen);
      EXPECT_EQ(m_manager->GetFileHistory()->GetHistoryFile(0), CKitDocManager::RealPath(chosen));
    }
  }
}

// The recent files written at the end and read at the next start come back
// as they were left: the newest first.
TEST_F(KitDocuments, RecentFilesComeBackNewestFirstAfterARestart) {
  std::vector<wxString> newestFirst;
  for (const char* name : {"r1.fk", "r2.fk", "r3.fk"}) {
    const wxString path = Write(name, "good");
    ASSERT_NE(m_manager->OpenPath(path), nullptr);
    newestFirst.insert(newestFirst.begin(), CKitDocManager::RealPath(path));
  }
  auto listed = [](CKitDocManager& manager) {
    std::vector<wxString> files;
    for (size_t i = 0; i < manager.GetFileHistory()->GetCount(); ++i) {
      files.push_back(manager.GetFileHistory()->GetHistoryFile(i));
    }
    return files;
  };
  ASSERT_EQ(listed(*m_manager), newestFirst);
  const wxString config((m_folder / "fake.conf").string());
  {
    ProgramSettings settings("Fake", config);
    settings.SaveRecentFiles(*m_manager->GetFileHistory());
  }
  // The program ends and starts again.
  m_closing = true;
  m_manager->CloseDocuments(true);
  m_manager.reset();
  m_manager = std::make_unique<CKitDocManager>(kMostDocuments, [this] { Report(); }, kFilter);
  wxMenu menu;
  m_manager->LoadRecentFiles(ProgramSettings("Fake", config), &menu);
  EXPECT_EQ(listed(*m_manager), newestFirst);
}

// A path of folders named by folder, each once with a number, to at least
// length characters, then the file's own folder and name.
wxString LongPath(const wxString& start, const wxString& folder, size_t length, const wxString& own,
                  const wxString& name) {
  wxString path = start;
  for (int i = 1; path.length() < length; ++i) path += "/" + folder + wxString::Format(" %d", i);
  return path + "/" + own + "/" + name;
}

// The pieces of a label between its ellipses.
std::vector<wxString> Pieces(const wxString& label) {
  std::vector<wxString> pieces(1);
  for (const wxUniChar c : label) {
    if (c == CKitDocManager::kEllipsis) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

// A recent file's label on the File menu: short enough to read, the file's
// name and its folder in it whole wherever they fit, shortened in the
// middle between whole characters (never between the bytes of one, never
// before an accent that belongs to the letter before it) and, where the
// path is shortened, between whole folders.
TEST(KitRecentFiles, ALongPathIsShortenedInTheMiddleKeepingTheNameAndItsFolder) {
  const wxString accents = wxString::FromUTF8("e\xCC\x81");  // e and a combining acute accent
  const wxString newest = "/home/coach/newest.ovx";
  const struct {
    const char* what;
    wxString path;
    wxString start, end;  // the label starts and ends with them
    bool atSeparators;  // each cut lies between folders
  } cases[] = {
      {"300 characters of folders", LongPath("/home/coach", "a_rather_long_folder_name", 300, "Swings 2026", "sample iron1.ovx"),
       "/home/" + wxString(CKitDocManager::kEllipsis) + "/", "/Swings 2026/sample iron1.ovx", true},
      {"folders named in several scripts",
       LongPath(wxString::FromUTF8("/home/J\xC3\xBCrgen"), wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xC3\xBC\xE2\x9B\xB3"), 300,
                wxString::FromUTF8("Schl\xC3\xA4ge \xE2\x9B\xB3 \xF0\x9F\x8F\x8C"), wxString::FromUTF8("fr\xC3\xBCh \xE6\x97\xA5.ovx")),
       "/home/" + wxString(CKitDocManager::kEllipsis) + "/", wxString::FromUTF8("/Schl\xC3\xA4ge \xE2\x9B\xB3 \xF0\x9F\x8F\x8C/fr\xC3\xBCh \xE6\x97\xA5.ovx"), true},
      {"one folder of 200 accented letters", "/home/coach/" + [&] {
         wxString long_;
         for (int i = 0; i < 100; ++i) long_ += accents + wxString::FromUTF8("\xC3\xA0");
         return long_;
       }() + "/swing.ovx",
       wxString(CKitDocManager::kEllipsis) + "/", "/swing.ovx", false},
      {"a file name of 250 characters", "/home/coach/Swings/" + wxString('x', 120) + wxString::FromUTF8("\xE2\x9B\xB3") +
                                           wxString('y', 125) + ".ovx",
       wxString(CKitDocManager::kEllipsis) + "/Swings/x", "y.ovx", false},
      {"a short path", "/srv/swings/a.ovx", "/srv/swings/a.ovx", "/srv/swings/a.ovx", true},
      {"beside the newest", "/home/coach/" + wxString('n', 100) + ".ovx", "nnn", "n.ovx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString label = CKitDocManager::CalcRecentFileLabel(c.path, newest);
    SCOPED_TRACE(label.utf8_string());
    EXPECT_LE(label.length(), CKitDocManager::kRecentLabelChars);
    // A name cut in its middle keeps as much of itself as the room takes
    // (an accent stays with its letter).
    if (!c.atSeparators && c.path.length() > CKitDocManager::kRecentLabelChars) {
      EXPECT_GE(label.length() + 2, CKitDocManager::kRecentLabelChars);
    }
    EXPECT_TRUE(label.StartsWith(c.start));
    EXPECT_TRUE(label.EndsWith(c.end));
    const std::vector<wxString> pieces = Pieces(label);
    size_t from = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Each piece is the path's own text, in order: the start, the end and
      // what lies between.
      const size_t at = c.path.find(pieces[i], from);
      ASSERT_NE(at, wxString::npos) << "piece " << i << " \"" << pieces[i].utf8_string() << "\" is not the path's";
      from = at + pieces[i].length();
      if (i > 0) {
        ASSERT_FALSE(pieces[i].empty());
        EXPECT_FALSE(pieces[i].StartsWith(wxString::FromUTF8("\xCC\x81"))) << "an accent parted from its letter";
      }
      if (c.atSeparators && pieces.size() > 1) {
        if (i + 1 < pieces.size()) {
          EXPECT_TRUE(pieces[i].empty() || pieces[i].EndsWith("/")) << "cut inside a folder's name";
        }
        if (i > 0) {
          EXPECT_TRUE(pieces[i].StartsWith("/")) << "cut inside a folder's name";
        }
      }
    }
  }
}

// On the File menu: the entry of a 300-character path reads as its file's
// name and folder, the menu no wider than a readable line; the others keep
// their names.
TEST_F(KitDocuments, ARecentFileOfALongPathShowsItsNameAndFolderOnTheMenu) {
  wxMenu menu;
  m_manager->FileHistoryUseMenu(&menu);
  const wxString deep = LongPath(wxString(m_folder.string()), "a_rather_long_folder_name", 300, "Swings 2026", "iron1.fk");
  const wxString near = Write("near.fk", "good");
  m_manager->AddFileToHistory(deep);
  m_manager->AddFileToHistory(near);
  m_manager->FileHistoryAddFilesToMenu();
  ASSERT_EQ(m_manager->GetHistoryFilesCount(), 2u);
  const wxString first = menu.GetLabelText(wxID_FILE1), second = menu.GetLabelText(wxID_FILE2);
  EXPECT_EQ(first, "1 near.fk");
  EXPECT_TRUE(second.StartsWith("2 " + wxString(m_folder.string()).Left(5))) << second;
  EXPECT_TRUE(second.EndsWith("/Swings 2026/iron1.fk")) << second;
  EXPECT_LE(wxClientDC(m_main).GetTextExtent(second).x, 600) << second;
  m_manager->FileHistoryRemoveMenu(&menu);
}

// A program's Welcome loop: its table, its sample under the data root.
const KIT_PROGRAM_TABLE kFakeProgram{kFilter,
                                     "..\\Samples",
                                     "model one.fk",
                                     {"Welcome to Fake", "Open Things", "Up to 6 things", "- from the disk",
                                      "- a model thing", 0, 0, 0}};

class KitWelcomeLoop : public KitDocuments {
 protected:
  void SetUp() override {
    KitDocuments::SetUp();
    wxGetEnv("ORVEX_DATA_ROOT", &m_oldRoot);
    wxSetEnv("ORVEX_DATA_ROOT", wxString(m_folder.string()));
    std::filesystem::create_directory(m_folder / "Samples");
    Write("Samples/model one.fk", "good");
  }
  void TearDown() override {
    if (m_oldRoot.empty()) {
      wxUnsetEnv("ORVEX_DATA_ROOT");
    } else {
      wxSetEnv("ORVEX_DATA_ROOT", m_oldRoot);
    }
    KitDocuments::TearDown();
  }
  // Answers the next Welcome dialog with answer and, when OK, choice.
  void AnswerWelcome(int answer, int choice = 0) {
    m_recorder.QueueAnswer(answer, [this, choice](const MessageRequest& r) {
      auto* dialog = dynamic_cast<CWelcomeDlg*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      startupForms.push_back(dialog->IsStartup());
      dialog->SetChoice(choice);
    });
  }
  ScopedMessageRecorder m_recorder;
  std::vector<bool> startupForms;
  wxString m_oldRoot;
};

TEST_F(KitWelcomeLoop, WithNothingOpenItComesBackUntilAChoiceAndTheModelChoiceOpensTheSample) {
  CKitWelcome welcome(kFakeProgram, *m_manager);
  AnswerWelcome(wxID_CANCEL);
  AnswerWelcome(wxID_CANCEL);
  AnswerWelcome(wxID_OK, 2);
  welcome.Run(m_main);
  EXPECT_EQ(startupForms, (std::vector<bool>{true, true, true}));
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(CKitDocManager::RealPath(m_manager->GetDocumentsVector().front()->GetFilename()),
            CKitDocManager::RealPath(wxString((m_folder / "Samples" / "model one.fk").string())));
  EXPECT_EQ(CKitDocManager::RealPath(wxGetCwd()), CKitDocManager::RealPath(wxString((m_folder / "Samples").string())));
  // With a document open it is the ordinary form, and Cancel ends it.
  startupForms.clear();
  AnswerWelcome(wxID_CANCEL);
  welcome.Run(m_main);
  EXPECT_EQ(startupForms, std::vector<bool>{false});
  // The sample again: warned, and no second document.
  AnswerWelcome(wxID_OK, 2);
  welcome.Run(m_main);
  EXPECT_EQ(reported, std::vector<int>{CKitDocManager::kAlreadyOpen});
  EXPECT_EQ(Count(), 1);
}

TEST_F(KitWelcomeLoop, ExitMarksTheProgramClosingAndSendsExit) {
  bool closing = false;
  CKitWelcome welcome(kFakeProgram, *m_manager);
  welcome.SetClosingFlag(&closing);
  AnswerWelcome(wxID_OK, 3);
  welcome.Run(m_main);
  EXPECT_TRUE(closing);
  EXPECT_EQ(Commands(), std::vector<int>{wxID_EXIT});
  EXPECT_EQ(Count(), 0);
}

TEST_F(KitWelcomeLoop, TheDiskChoiceStartsInTheRememberedFolderAndKeepsTheOneChosen) {
  std::filesystem::create_directory(m_folder / "last");
  const wxString chosen = Write("sub/mine.fk", "good");
  wxString remembered = wxString((m_folder / "last").string());
  CKitWelcome welcome(kFakeProgram, *m_manager);
  welcome.SetRememberedFolder(&remembered);
  wxString startedIn;
  AnswerWelcome(wxID_OK, 1);
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    startedIn = dialog->GetDirectory();
    dialog->SetPath(chosen);
  });
  welcome.Run(m_main);
  EXPECT_EQ(CKitDocManager::RealPath(startedIn), CKitDocManager::RealPath(wxString((m_folder / "last").string())));
  EXPECT_EQ(CKitDocManager::RealPath(remembered), CKitDocManager::RealPath(wxString((m_folder / "sub").string())));
  EXPECT_EQ(Count(), 1);
}

// The remembered folder of the user's swings has gone (on a stick that is
// not in): the chooser starts in the nearest folder above it, without an
// error box, and the folder is kept unless a file is chosen elsewhere.
TEST_F(KitWelcomeLoop, TheDiskChoiceStartsAboveARememberedFolderThatHasGone) {
  const wxString chosen = Write("sub/mine.fk", "good");
  const wxString gone = wxString((m_folder / "stick" / "swings").string());
  struct Case {
    const char* what;
    int answer;
    wxString rememberedAfter;
  };
  const Case cases[] = {
      {"cancelled", wxID_CANCEL, gone},
      {"a swing chosen", wxID_OK, wxString((m_folder / "sub").string())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxString remembered = gone;
    CKitWelcome welcome(kFakeProgram, *m_manager);
    welcome.SetRememberedFolder(&remembered);
    wxString startedIn;
    ScopedLogRecord log;
    AnswerWelcome(wxID_OK, 1);
    m_recorder.QueueAnswer(c.answer, [&](const MessageRequest& r) {
      auto* dialog = static_cast<wxFileDialog*>(r.dialog);
      startedIn = dialog->wxFileDialogBase::GetDirectory();
      dialog->SetPath(chosen);
    });
    welcome.Run(m_main);
    EXPECT_EQ(CKitDocManager::RealPath(startedIn), CKitDocManager::RealPath(wxString(m_folder.string())));
    EXPECT_EQ(CKitDocManager::RealPath(remembered), CKitDocManager::RealPath(c.rememberedAfter));
    EXPECT_EQ(log.lines, std::vector<std::string>{});
  }
}

// A document with a scene and two scene views of it, made without windows:
// what the document asks of its views reaches every one of them.
const std::vector<KIT_BODY_PART_GROUP> kNoGroups;
const KIT_SCENE_VIEW_TABLE kSceneTable = {
    .pan = 90, .rotate = 91, .freehand = 92, .line = 93, .circle = 94, .rectangle = 95, .deleteLast = 96,
    .deleteAll = 97, .colorDialog = 98, .redColor = 99, .yellowColor = 100, .veryThin = 110, .background = 120,
    .wireframe = 101, .normal = 102, .texture = 103, .defaultMode = 104, .partInvisible = 105,
    .partWireframe = 106, .partNormal = 107, .partTexture = 108, .backRed = 0.0f, .backGreen = 0.0f,
    .backBlue = 0.5f, .heightFactor = 3.0f, .sideFactor = 5.0f, .distanceFactor = 15.0f,
    .bodyPartGroups = &kNoGroups, .printPage = {"Test: ", "Page %d", "Subject: %s", "Place: %s"},
};

class SceneDocument : public FakeDocument {
 public:
  SCENE* scene = GrCreateScene();
  ~SceneDocument() override { GrDeleteScene(scene); }
};

class CountingSceneView : public CKitSceneView {
 public:
  CountingSceneView() : CKitSceneView(kSceneTable) {}
  SCENE* GetScene() const override { return dynamic_cast<SceneDocument*>(GetDocument())->scene; }
  void ResetView() override {
    ++resets;
    CKitSceneView::ResetView();
  }
  void TakeDocumentCamera() override { ++documentCameras; }

  int resets = 0;
  int documentCameras = 0;

 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override { return nullptr; }
  ANIMATED_MODEL* GetBodyModel() const override { return nullptr; }
  int GetRenderMode() const override { return 5; }
  void StoreRenderMode(int) override {}
  int GetInteractionMode() const override { return 3; }
  void SetCameraConstraint() override {}
  bool ReportErrors() override { return true; }
};

TEST(KitDocumentViews, EachCallReachesEveryOneOfTheDocumentsSceneViews) {
  // The document goes with its last view (wx's own rule).
  auto* doc = new SceneDocument;
  ASSERT_NE(doc->scene, nullptr);
  // A plain view among them is passed over.
  auto* plain = new FakeDocView;
  plain->SetDocument(doc);
  CountingSceneView* views[] = {new CountingSceneView, new CountingSceneView};
  for (CountingSceneView* view : views) view->SetDocument(doc);
  const float line[] = {1.0f, 1.0f, 20.0f, 20.0f};
  const float window[] = {100.0f, 100.0f};

  doc->InitialUpdateViews();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("view " + std::to_string(i));
    EXPECT_NE(views[i]->GetCamera(), nullptr) << "no camera after the build";
    EXPECT_NE(views[i]->GetSketchScene(), nullptr) << "no sketch layer after the build";
    EXPECT_NE(views[i]->AddSketchEntity("DRA_LINE", 2, line, window, nullptr, 1.0f), nullptr);
  }

  // Each camera moved overhead; the reset brings back the first standard view.
  std::vector<FVECTOR3> firstEyes;
  for (CountingSceneView* view : views) {
    if (view->GetCamera() == nullptr) continue;
    firstEyes.push_back(view->GetCamera()->GetEye());
    GrSetStandardView(doc->scene, view->GetCamera(), 1);
    ASSERT_GT((view->GetCamera()->GetEye() - firstEyes.back()).Length(), 0.01f) << "overhead is where it started";
  }

  doc->ResetSceneViews();
  doc->TakeDocumentCameras();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("view " + std::to_string(i));
    EXPECT_EQ(views[i]->resets, 1);
    EXPECT_EQ(views[i]->GetLastSketch(), nullptr) << "the sketch outlived the reset";
    if (views[i]->GetCamera() != nullptr && size_t(i) < firstEyes.size()) {
      EXPECT_LT((views[i]->GetCamera()->GetEye() - firstEyes[size_t(i)]).Length(), 1e-4f) << "the camera stayed overhead";
    }
    EXPECT_EQ(views[i]->documentCameras, 1);
  }

  // The scene goes, and the cameras with it (the scene deletes them).
  doc->ClearViewCameras();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(views[i]->GetCamera(), nullptr) << "view " << i;
  for (CountingSceneView* view : views) delete view;
  delete plain;
}

}  // namespace
