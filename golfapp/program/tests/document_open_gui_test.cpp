// Opening swings as a user does: the command line, File Open's dialog, the recent files; TRC files; saves that fail.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/modalhook.h>

#include "appkit/WelcomeDlg.h"
#include "appkit/tests/kit_view_test_support.h"
#include "bodymodel/animated_model.h"
#include "core/tests/core_test_support.h"
#include "core/tests/unprivileged_user.h"
#include "golfapp/program/MainFrame.h"
#include "appkit/SaveAsDlg.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "platform/file_names.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"
#include "tools/swing_capture.h"

namespace {

namespace fs = std::filesystem;

std::string Scratch(const std::string& name) { return std::string(std::getenv("ORVEX_TEST_SCRATCH")) + "/" + name; }

const std::string kTrcFolder = std::string(ORVEX_SOURCE_DIR) + "/bodymodel/tests/data/trc/";

// A 120-frame scripted swing, written once per run.
const std::string& SmallSwing() {
  static const std::string path = [] {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    const std::string p = Scratch("open_small.ovx");
    WriteSwingCapture(BuildSwingCapture(options), p.c_str());
    return p;
  }();
  return path;
}

std::string CopyOfSwing(const std::string& name) {
  const std::string path = Scratch(name);
  fs::copy_file(SmallSwing(), path, fs::copy_options::overwrite_existing);
  return path;
}

struct V {
  double x = 0.0, y = 0.0, z = 0.0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V Unit(V a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// The scripted swing as a golf TRC file: its golfer markers (marker set 11,
// y up) written as the dot-named markers the TRC import builds them from.
// Renamed markers are copied; the club, head, hip and shoulder markers are
// placed so that the import's rules give back club_down and the club's
// direction, the head's centre and axis, the hips and the shoulders.
const std::string& GolferTrc() {
  static const std::string path = [] {
    SWING_OPTIONS options;
    options.frames = 120;
    options.rate = 120;
    const SWING_CAPTURE swing = BuildSwingCapture(options);
    const int frames = options.frames;
    auto at = [&](const char* name, int f) {
      for (size_t r = 0; r < swing.markerNames.size(); ++r) {
        if (swing.markerNames[r] == name) return V{swing.x[r][size_t(f)], swing.y[r][size_t(f)], swing.z[r][size_t(f)]};
      }
      ADD_FAILURE() << "no marker " << name;
      return V{};
    };
    const std::pair<const char*, const char*> renamed[] = {
        {"R.Elbow", "right_elbow"}, {"L.Elbow", "left_elbow"},   {"Rear.Neck", "neck"},  {"V.Sacral", "back_hip"},
        {"R.Knee", "right_knee"},   {"R.Ankle", "right_ankle"}, {"R.Toe", "right_foot"}, {"L.Knee", "left_knee"},
        {"L.Ankle", "left_ankle"},  {"L.Toe", "left_foot"},     {"Top.Head", "top_head"}};
    std::vector<std::string> names;
    for (const auto& r : renamed) names.push_back(r.first);
    for (const char* n : {"ClubHandle", "ClubMid", "ClubEnd", "L.Head", "R.Head", "L.ASIS", "R.ASIS", "MidSpine",
                          "Sternum", "R.Shoulder", "L.Shoulder"}) {
      names.push_back(n);
    }
    std::ostringstream text;
    text << "PathFileType\t4\t(X/Y/Z)\tgolf.trc\nDataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits\n"
         << options.rate << "\t" << options.rate << "\t" << frames << "\t" << names.size() << "\tmm\nFrame#\tTime";
    for (const std::string& n : names) text << "\t" << n << "\t\t";
    text << "\n\t";
    for (size_t i = 1; i <= names.size(); ++i) text << "\tX" << i << "\tY" << i << "\tZ" << i;
    text << "\n\n";
    const V up{0, 1, 0};
    for (int f = 0; f < frames; ++f) {
      std::vector<V> m;
      for (const auto& r : renamed) m.push_back(at(r.second, f));
      // Club: direction a from club_top to club_down, b across it towards club_med.
      const V top = at("club_top", f), down = at("club_down", f), med = at("club_med", f);
      const V a = Unit(down - top);
      const V b = Unit((med - top) - Dot(med - top, a) * a);
      const V handle = down + 5.0 * a + 20.0 * b;
      m.push_back(handle);
      m.push_back(handle + 300.0 * a);
      m.push_back(handle + 360.0 * a - 40.0 * b);
      // Head: centre between front and back, ears across the front-to-back axis.
      const V front = at("front_head", f), back = at("back_head", f);
      const V centre = 0.5 * (front + back), u = Unit(back - front), w = Unit(Cross(u, up));
      m.push_back(centre + 75.0 * w);
      m.push_back(centre - 75.0 * w);
      // Hips and spine.
      const V rightHip = at("right_hip", f), leftHip = at("left_hip", f), sacral = at("back_hip", f),
              neck = at("neck", f);
      const V midSpine = 0.5 * (sacral + neck), spine = Unit(midSpine - sacral);
      const V hips = 0.5 * (rightHip + leftHip), across = Unit(leftHip - rightHip);
      m.push_back(hips + 50.0 * spine + 120.0 * across);
      m.push_back(hips + 50.0 * spine - 120.0 * across);
      m.push_back(midSpine);
      // Shoulders: their markers sit inward of the joints by the import's offset.
      const V sternum = neck - 120.0 * u;
      const V offset = 80.0 * (Unit(neck - sternum) + Unit(midSpine - neck));
      m.push_back(sternum);
      m.push_back(at("right_shoulder", f) - offset);
      m.push_back(at("left_shoulder", f) - offset);
      text << f + 1 << "\t" << double(f) / options.rate;
      for (const V& v : m) {
        char cell[128];
        std::snprintf(cell, sizeof cell, "\t%.6f\t%.6f\t%.6f", v.x, v.y, v.z);
        text << cell;
      }
      text << "\n";
    }
    const std::string p = Scratch("golf_swing.trc");
    std::ofstream(p, std::ios::binary) << text.str();
    return p;
  }();
  return path;
}

using kittest::ShownCodes;

std::vector<wxString> Kinds(const ScopedMessageRecorder& recorder) {
  std::vector<wxString> kinds;
  for (const MessageRequest& r : recorder.GetRequests()) kinds.push_back(r.kind);
  return kinds;
}

std::vector<wxString> MessageTexts(const ScopedMessageRecorder& recorder) {
  std::vector<wxString> texts;
  for (const MessageRequest& r : recorder.GetRequests()) {
    if (r.kind == "MessageBox") texts.push_back(r.text);
  }
  return texts;
}

// Every file dialog goes through the message seam, which the recorder
// answers: should a real one be about to show, it is cancelled instead (the
// test then fails on what did not open instead of waiting for a user).
class ScopedNoRealFileDialog : public wxModalDialogHook {
 public:
  ScopedNoRealFileDialog() { Register(); }
  ~ScopedNoRealFileDialog() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<wxFileDialog*>(dialog) == nullptr) return wxID_NONE;
    ADD_FAILURE() << "a real file dialog was about to show: " << dialog->GetTitle();
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// The program started by each case (own settings file), stopped after it.
class DocumentOpen : public testing::Test {
 protected:
  void SetUp() override {
    m_oldConfig = std::getenv("ORVEX_CONFIG");
    m_config = Scratch(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".conf");
    std::error_code ignored;
    fs::remove(m_config, ignored);
    setenv("ORVEX_CONFIG", m_config.c_str(), 1);
  }
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
    setenv("ORVEX_CONFIG", m_oldConfig.c_str(), 1);
  }
  static CTeevoApp& App() { return wxGetApp(); }

  void Start(const std::string& path = std::string(), bool welcome = false) {
    ASSERT_TRUE(App().StartProgram(wxString::FromUTF8(path), welcome));
    guitest::ProcessEvents();
  }
  CTeevoDoc* Open(const std::string& path) {
    auto* doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(wxString::FromUTF8(path)));
    guitest::ProcessEvents();
    return doc;
  }
  static void Command(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    App().GetMainFrame()->ProcessWindowEvent(command);
    guitest::ProcessEvents();
  }
  // Queues the answer of the next file dialog: path chosen with OK; the
  // dialog's list of file types is kept in wildcard.
  void AnswerFileDialog(const std::string& path, wxString* wildcard = nullptr) {
    m_recorder.QueueAnswer(wxID_OK, [path, wildcard](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr) << r.kind;
      if (wildcard != nullptr) *wildcard = dialog->GetWildcard();
      dialog->SetPath(wxString::FromUTF8(path));
    });
  }
  // File > Open as the framework's Open command gives it, path chosen in its dialog.
  CTeevoDoc* OpenThroughDialog(const std::string& path, wxString* wildcard = nullptr) {
    ScopedNoRealFileDialog guard;
    AnswerFileDialog(path, wildcard);
    Command(wxID_OPEN);
    return App().GetActiveDocument();
  }
  static size_t Pages() { return App().GetMainFrame()->GetNotebook()->GetPageCount(); }
  bool WelcomeShown() const {
    for (const MessageRequest& r : m_recorder.GetRequests()) {
      if (r.kind == "CWelcomeDlg") return true;
    }
    return false;
  }

  ScopedMessageRecorder m_recorder;
  std::string m_config;
  std::string m_oldConfig;
};

TEST_F(DocumentOpen, AGolfTrcFileOpensFromTheCommandLineWhateverTheCaseOfItsExtension) {
  for (const char* name : {"golf_swing.trc", "GOLF_SWING.TRC"}) {
    SCOPED_TRACE(name);
    const std::string path = Scratch(name);
    if (path != GolferTrc()) fs::copy_file(GolferTrc(), path, fs::copy_options::overwrite_existing);
    m_recorder.Clear();
    Start(path, true);
    ASSERT_EQ(App().CountDocuments(), 1);
    CTeevoDoc* doc = App().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(path));
    int frames = 0;
    ASSERT_TRUE(doc->GetCore()->GetBodyModel()->GetNumFrames(&frames));
    EXPECT_EQ(frames, 120);
    guitest::WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(m_recorder.GetRequests().empty()) << m_recorder.GetRequests().front().kind << ": "
                                                  << m_recorder.GetRequests().front().text;
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

// Save As of a swing read from a TRC file proposes a swing file beside it,
// the TRC's name ending in ".ovx": taken as proposed, the swing is written
// there and the TRC file is left as it was.
TEST_F(DocumentOpen, SaveAsOfASwingFromTrcProposesASwingFileBesideIt) {
  const std::string folder = Scratch("trc save");
  fs::create_directories(folder);
  for (const char* name : {"golf_swing.trc", "Driver Range.TRC"}) {
    SCOPED_TRACE(name);
    const std::string trc = folder + "/" + name;
    fs::copy_file(GolferTrc(), trc, fs::copy_options::overwrite_existing);
    const std::string trcBytes = ReadFileBytes(trc);
    const std::string ovx = trc.substr(0, trc.size() - 3) + "ovx";
    Start();
    CTeevoDoc* doc = Open(trc);
    ASSERT_NE(doc, nullptr);
    for (const bool accept : {false, true}) {
      SCOPED_TRACE(accept ? "accepted" : "cancelled");
      wxString proposed;
      m_recorder.Clear();
      m_recorder.QueueAnswer(accept ? wxID_OK : wxID_CANCEL, [&](const MessageRequest& r) {
        auto* dialog = dynamic_cast<CSaveAsDlg*>(r.dialog);
        ASSERT_NE(dialog, nullptr) << r.kind;
        proposed = dialog->wxFileDialogBase::GetDirectory() + "/" + dialog->wxFileDialogBase::GetFilename();
        if (accept) dialog->SetChosenPath(proposed);
      });
      Command(wxID_SAVEAS);
      EXPECT_EQ(proposed, wxString::FromUTF8(ovx));
      EXPECT_EQ(MessageTexts(m_recorder), std::vector<wxString>());
      EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(accept ? ovx : trc));
      EXPECT_EQ(fs::exists(ovx), accept);
      EXPECT_EQ(ReadFileBytes(trc), trcBytes);
    }
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

TEST_F(DocumentOpen, AGaitTrcFileIsRefusedWithItsReasonAndWelcomeComesBack) {
  const std::string walk = kTrcFolder + "subject01_walk1.trc";
  Start(walk, true);
  ASSERT_TRUE(guitest::WaitUntil([this] { return WelcomeShown(); }));
  EXPECT_EQ(App().CountDocuments(), 0);
  EXPECT_EQ(Pages(), 0u);
  // The message first, naming the file and what it lacks; then Welcome.
  const std::vector<wxString> kinds = Kinds(m_recorder);
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds[0], "MessageBox");
  EXPECT_EQ(kinds[1], "CWelcomeDlg");
  const wxString text = m_recorder.GetRequests()[0].text;
  EXPECT_NE(text.Find("subject01_walk1.trc"), wxNOT_FOUND) << text;
  EXPECT_NE(text.Find("ClubHandle"), wxNOT_FOUND) << text;
  EXPECT_TRUE(ShownCodes(m_recorder).empty());

  // Through File Open with a swing open: the same message, the swing stays.
  CTeevoDoc* swing = Open(SmallSwing());
  ASSERT_NE(swing, nullptr);
  m_recorder.Clear();
  OpenThroughDialog(walk);
  EXPECT_EQ(App().CountDocuments(), 1);
  EXPECT_EQ(Pages(), 1u);
  EXPECT_EQ(App().GetActiveDocument(), swing);
  ASSERT_EQ(MessageTexts(m_recorder).size(), 1u);
  EXPECT_EQ(MessageTexts(m_recorder)[0], text);
  EXPECT_FALSE(WelcomeShown());
}

// A refused capture or TRC file, with a swing open: while the refusal is
// on screen no Loading box shows and the refused file has no tab.
TEST_F(DocumentOpen, WhileARefusalShowsThereIsNoLoadingBoxAndNoNewTab) {
  Start();
  ASSERT_NE(Open(SmallSwing()), nullptr);
  const std::string broken = Scratch("broken.ovx");
  std::ofstream(broken, std::ios::binary) << "not a swing";
  for (const std::string& path : {broken, kTrcFolder + "subject01_walk1.trc"}) {
    SCOPED_TRACE(path);
    m_recorder.Clear();
    size_t pages = 0;
    int loading = -1;
    m_recorder.QueueAnswer(wxOK, [&](const MessageRequest&) {
      pages = Pages();
      loading = kittest::ShownLoadingBoxes();
    });
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_FALSE(MessageTexts(m_recorder).empty());
    EXPECT_EQ(pages, 1u);
    EXPECT_EQ(loading, 0);
    EXPECT_EQ(Pages(), 1u);
    EXPECT_EQ(App().CountDocuments(), 1);
  }
}

// Started with a file it refuses (a broken capture, a TRC file without the
// golfer's markers): while the refusal shows, no document has opened, and
// the main window shows its standard bar alone, not the greyed main, play
// and zoom bars of a document.
TEST_F(DocumentOpen, ARefusalAtTheStartShowsOverTheStandardBarAlone) {
  const std::string broken = Scratch("broken_start.ovx");
  std::ofstream(broken, std::ios::binary) << "not a swing";
  for (const std::string& path : {broken, kTrcFolder + "subject01_walk1.trc"}) {
    SCOPED_TRACE(path);
    m_recorder.Clear();
    std::vector<std::string> shown;
    bool answered = false;
    m_recorder.QueueAnswer(wxOK, [&](const MessageRequest&) {
      answered = true;
      CMainFrame* frame = App().GetMainFrame();
      for (int id : {59392, 32939, CKitMainFrame::kPlayBarId, CKitMainFrame::kZoomBarId}) {
        if (frame->IsBarShown(id)) shown.push_back(std::to_string(id));
      }
    });
    Start(path, true);
    ASSERT_TRUE(answered);
    EXPECT_EQ(shown, std::vector<std::string>{"59392"});
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

TEST_F(DocumentOpen, FileOpenOffersSwingsTrcAndAllFilesAndOpensATrc) {
  Start();
  struct Route {
    const char* what;
    bool welcome;  // through Welcome's "Open" choice, else the Open command
  };
  for (const Route& route : {Route{"the Open command", false}, Route{"Welcome's open choice", true}}) {
    SCOPED_TRACE(route.what);
    m_recorder.Clear();
    wxString wildcard;
    ScopedNoRealFileDialog guard;
    if (route.welcome) {
      m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
        auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog);
        ASSERT_NE(welcome, nullptr);
        welcome->SetChoice(0);
      });
      AnswerFileDialog(GolferTrc(), &wildcard);
      App().OnWelcome();
      guitest::ProcessEvents();
    } else {
      OpenThroughDialog(GolferTrc(), &wildcard);
    }
    EXPECT_EQ(wildcard, "Orvex Files (*.ovx)|*.ovx|TRC Files (*.trc)|*.trc;*.TRC|All Files (*.*)|*");
    ASSERT_EQ(App().CountDocuments(), 1);
    EXPECT_EQ(App().GetActiveDocument()->GetFilename(), wxString::FromUTF8(GolferTrc()));
    ASSERT_TRUE(App().GetActiveDocument()->Close());
    App().GetActiveDocument()->DeleteAllViews();
    guitest::ProcessEvents();
  }
}

// Swings named with bytes that are not UTF-8: File Open lists each under
// the swings' type (its chooser shows such a name with marks and
// " (invalid encoding)" after it, which "*.ovx" does not match) and offers
// All Files last.
TEST_F(DocumentOpen, FileOpenListsSwingsNamedInAnyBytesUnderTheirTypeAndOffersAllFiles) {
  const std::string folder = Scratch("open any bytes");
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> swings = {"caf\xE9.ovx", "caf\xE9 gr\xFCn.ovx", "a\xF4\x90\x80\x80.ovx", "plain.ovx"};
  for (const std::string& name : swings) fs::copy_file(SmallSwing(), folder + "/" + name);
  std::ofstream(folder + "/notes.txt") << "not a swing";
  Start();
  const wxString before = wxGetCwd();
  ASSERT_TRUE(wxSetWorkingDirectory(FileNames::FromBytes(folder)));
  std::vector<std::string> types, listed;
  m_recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr) << r.kind;
    types = guitest::ChooserTypes(*dialog);
    listed = guitest::ChooserFiles(*dialog, folder);
  });
  Command(wxID_OPEN);
  wxSetWorkingDirectory(before);
  EXPECT_EQ(Kinds(m_recorder), std::vector<wxString>{"FileOpen"});
  std::sort(swings.begin(), swings.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, swings) << "listed under " << (types.empty() ? "no type" : types.front());
  EXPECT_EQ(types, (std::vector<std::string>{"Orvex Files (*.ovx)", "TRC Files (*.trc)", "All Files (*.*)"}));
}

// Save As of a swing named with bytes that are not UTF-8: its name is
// proposed as it reads (the chooser takes UTF-8 text; given the bytes, it
// says "Invalid file name" and the toolkit warns), and kept, the swing is
// saved under its own name, by its bytes.
TEST_F(DocumentOpen, SaveAsOfASwingNamedInAnyBytesSavesUnderTheNameKept) {
  for (const std::string name : {"caf\xE9 gr\xFCn.ovx", "a\xF4\x90\x80\x80.ovx"}) {
    SCOPED_TRACE(FileNames::Readable(FileNames::FromBytes(name)).utf8_string());
    const std::string folder = Scratch("save any bytes");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = folder + "/" + name;
    fs::copy_file(SmallSwing(), path);
    const auto old = fs::last_write_time(path) - std::chrono::hours(1);
    fs::last_write_time(path, old);
    Start();
    auto* doc = dynamic_cast<CTeevoDoc*>(App().OpenDocumentFile(FileNames::FromBytes(path)));
    guitest::ProcessEvents();
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    // The chooser takes the name it proposes as UTF-8 text: it shows what it
    // was given and answers, when the user keeps it, that text in the folder.
    wxString proposed;
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, [&proposed](const MessageRequest& r) {
      auto* dialog = dynamic_cast<CSaveAsDlg*>(r.dialog);
      ASSERT_NE(dialog, nullptr) << r.kind;
      proposed = dialog->wxFileDialogBase::GetFilename();
      dialog->SetChosenPath(dialog->wxFileDialogBase::GetDirectory() + "/" + proposed);
    });
    Command(wxID_SAVEAS);
    EXPECT_EQ(Kinds(m_recorder), std::vector<wxString>{CSaveAsDlg::kKind});
    EXPECT_EQ(proposed, FileNames::Readable(FileNames::FromBytes(name)));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FileNames::ToBytes(doc->GetFilename()), path);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{name}) << "the folder's files, by their bytes";
    EXPECT_GT(fs::last_write_time(path), old) << "not written";
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

// A capture cut short whose name is not UTF-8: its message names it with a
// mark for the byte, never an empty box.
TEST_F(DocumentOpen, ACutCaptureNamedInLatin1IsNamedReadablyInItsMessage) {
  Start();
  const std::string path = Scratch("k\xE9.ovx");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << ReadFileBytes(SmallSwing()).substr(0, 1000);
  m_recorder.Clear();
  EXPECT_EQ(App().OpenDocumentFile(FileNames::FromBytes(path)), nullptr);
  guitest::ProcessEvents();
  const std::vector<wxString> texts = MessageTexts(m_recorder);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].StartsWith("Not valid file format\n")) << texts[0];
  EXPECT_NE(texts[0].Find(wxString::FromUTF8("/k\xEF\xBF\xBD.ovx is cut short at byte 1000 of ")), wxNOT_FOUND)
      << texts[0];
  EXPECT_EQ(App().CountDocuments(), 0);
}

// A path to the same file through a linked folder.
std::string OtherSpelling(const std::string& path) {
  const fs::path file = fs::canonical(path);
  const fs::path link = fs::path(Scratch("linked_folder"));
  std::error_code ignored;
  if (!fs::is_symlink(link)) {
    fs::remove_all(link, ignored);
    fs::create_directory_symlink(file.parent_path(), link);
  }
  return (link / "." / file.filename()).string();
}

TEST_F(DocumentOpen, TheSameFileThroughFileOpenBringsItsDocumentForward) {
  Start();
  const std::string a = CopyOfSwing("open_a.ovx");
  const std::string b = CopyOfSwing("open_b.ovx");
  CTeevoDoc* docA = OpenThroughDialog(a);
  ASSERT_NE(docA, nullptr);
  CTeevoDoc* docB = OpenThroughDialog(b);
  ASSERT_NE(docB, nullptr);
  ASSERT_NE(docA, docB);
  ASSERT_EQ(App().GetActiveDocument(), docB);
  for (const std::string& again : {a, OtherSpelling(a)}) {
    SCOPED_TRACE(again);
    m_recorder.Clear();
    EXPECT_EQ(OpenThroughDialog(again), docA);
    EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoApp::kAlreadyOpen}));
    EXPECT_EQ(App().CountDocuments(), 2);
    EXPECT_EQ(Pages(), 2u);
    EXPECT_EQ(App().GetMainFrame()->GetNotebook()->GetSelection(),
              App().GetMainFrame()->GetNotebook()->GetPageIndex(docA->GetFirstView()->GetFrame()));
    // B in front again for the next case.
    docB->GetFirstView()->Activate(true);
    static_cast<wxAuiMDIChildFrame*>(docB->GetFirstView()->GetFrame())->Activate();
    guitest::ProcessEvents();
    ASSERT_EQ(App().GetActiveDocument(), docB);
  }
}

TEST_F(DocumentOpen, WithSixOpenAnOpenFileIsBroughtForwardAndASeventhIsRefusedBeforeItsWindow) {
  Start();
  std::vector<CTeevoDoc*> docs;
  for (int i = 0; i < CTeevoDoc::kMostDocuments; ++i) {
    docs.push_back(Open(CopyOfSwing("six" + std::to_string(i) + ".ovx")));
    ASSERT_NE(docs.back(), nullptr) << i;
  }
  ASSERT_EQ(Pages(), 6u);

  // One of the six again, spelled otherwise: the warning, that one in front,
  // no seventh window.
  m_recorder.Clear();
  EXPECT_EQ(OpenThroughDialog(OtherSpelling(Scratch("six2.ovx"))), docs[2]);
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoApp::kAlreadyOpen}));
  EXPECT_EQ(App().CountDocuments(), 6);
  EXPECT_EQ(Pages(), 6u);

  // A seventh: refused while six windows show, none made and taken down.
  const std::string seventh = CopyOfSwing("six6.ovx");
  m_recorder.Clear();
  size_t pagesWhileRefused = 0;
  bool viewMade = false;
  ScopedNoRealFileDialog guard;
  AnswerFileDialog(seventh);
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest&) {
    pagesWhileRefused = Pages();
    for (wxDocument* doc : App().GetDocManager()->GetDocumentsVector()) viewMade |= doc->GetFilename() == seventh;
  });
  Command(wxID_OPEN);
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CTeevoDoc::kTooManyDocuments}));
  EXPECT_EQ(pagesWhileRefused, 6u);
  EXPECT_FALSE(viewMade);
  EXPECT_EQ(App().CountDocuments(), 6);
  EXPECT_EQ(Pages(), 6u);
  EXPECT_EQ(Kinds(m_recorder), (std::vector<wxString>{"FileOpen", "CSeverityDlg"}));
}

// The File menu's recent-file entries as shown ("1 s3.ovx"), in order; and
// how many items follow Exit.
struct RECENT_MENU {
  std::vector<wxString> entries;
  int itemsAfterExit = 0;
};
RECENT_MENU ReadRecentMenu() {
  RECENT_MENU read;
  wxMenuBar* bar = wxGetApp().GetMainFrame()->GetMenuBar();
  if (bar == nullptr) return read;
  bool afterExit = false;
  for (const wxMenuItem* item : bar->GetMenu(0)->GetMenuItems()) {
    if (afterExit) ++read.itemsAfterExit;
    afterExit |= item->GetId() == wxID_EXIT;
    if (item->GetId() >= wxID_FILE1 && item->GetId() <= wxID_FILE9) read.entries.push_back(item->GetItemLabelText());
  }
  return read;
}

// n entries in a block of their own: a separator and the entries.
void ExpectRecentMenu(const std::vector<wxString>& entries) {
  const RECENT_MENU menu = ReadRecentMenu();
  EXPECT_EQ(menu.entries, entries);
  EXPECT_EQ(menu.itemsAfterExit, int(entries.size()) + (entries.empty() ? 0 : 1));
}

// The recent-file slots written in the settings file.
int RecentSlotsInSettings(const std::string& config) {
  std::ifstream in(config);
  std::string line;
  int slots = 0;
  while (std::getline(in, line)) slots += line.rfind("file", 0) == 0 ? 1 : 0;
  return slots;
}

TEST_F(DocumentOpen, OneRecentListOnTheFileMenuAcrossRestarts) {
  Start();
  std::vector<std::string> files;
  for (int i = 1; i <= 5; ++i) files.push_back(CopyOfSwing("s" + std::to_string(i) + ".ovx"));
  for (int i = 0; i < 3; ++i) ASSERT_NE(Open(files[size_t(i)]), nullptr);
  ExpectRecentMenu({"1 s3.ovx", "2 s2.ovx", "3 s1.ovx"});
  auto restart = [this] {
    App().CloseProgram();
    guitest::ProcessEvents();
    EXPECT_EQ(RecentSlotsInSettings(m_config), ProgramSettings::kRecentFiles);
    Start();
  };

  restart();
  {
    SCOPED_TRACE("restarted, no document");
    ExpectRecentMenu({"1 s3.ovx", "2 s2.ovx", "3 s1.ovx"});
  }
  // The oldest, opened again under another name, moves to the top, once.
  ASSERT_NE(Open(OtherSpelling(files[0])), nullptr);
  {
    SCOPED_TRACE("a document open");
    ExpectRecentMenu({"1 s1.ovx", "2 s3.ovx", "3 s2.ovx"});
  }

  restart();
  {
    SCOPED_TRACE("restarted again");
    ExpectRecentMenu({"1 s1.ovx", "2 s3.ovx", "3 s2.ovx"});
  }
  ASSERT_NE(Open(files[3]), nullptr);
  ASSERT_NE(Open(files[4]), nullptr);
  {
    SCOPED_TRACE("a fourth and a fifth");
    ExpectRecentMenu({"1 s5.ovx", "2 s4.ovx", "3 s1.ovx", "4 s3.ovx"});
  }

  restart();
  SCOPED_TRACE("restarted with four");
  ExpectRecentMenu({"1 s5.ovx", "2 s4.ovx", "3 s1.ovx", "4 s3.ovx"});
  wxFileHistory& history = *App().GetDocManager()->GetFileHistory();
  ASSERT_EQ(history.GetCount(), 4u);
  const int order[] = {4, 3, 0, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(history.GetHistoryFile(i), wxString(fs::canonical(files[size_t(order[i])]).string())) << i;
  }
}

// A settings file as the program once wrote it: nine slots, one file under
// two names. Four entries come back, each file once, the newest first.
TEST_F(DocumentOpen, AnOldNineSlotRecentListComesBackAsFourFilesEachOnce) {
  std::vector<std::string> files;
  for (int i = 1; i <= 6; ++i) files.push_back(CopyOfSwing("old" + std::to_string(i) + ".ovx"));
  {
    std::ofstream config(m_config);
    config << "[Recent File List]\n"
           << "file1=" << files[0] << "\nfile2=" << OtherSpelling(files[0]) << "\n";
    for (int i = 1; i < 6; ++i) config << "file" << i + 2 << "=" << files[size_t(i)] << "\n";
    config << "file8=\nfile9=\n";
  }
  Start();
  ExpectRecentMenu({"1 old1.ovx", "2 old2.ovx", "3 old3.ovx"});
  wxFileHistory& history = *App().GetDocManager()->GetFileHistory();
  ASSERT_EQ(history.GetCount(), 3u);
  EXPECT_EQ(history.GetHistoryFile(0), wxString(fs::canonical(files[0]).string()));
  App().CloseProgram();
  EXPECT_EQ(RecentSlotsInSettings(m_config), ProgramSettings::kRecentFiles);
}

TEST_F(DocumentOpen, ARecentFileThatIsGoneIsDroppedWhenPickedAndAFailedOpenChangesNothing) {
  Start();
  const std::string kept = CopyOfSwing("r1.ovx");
  const std::string gone = CopyOfSwing("r2.ovx");
  const std::string broken = CopyOfSwing("r3.ovx");
  for (const std::string& path : {kept, gone, broken}) {
    CTeevoDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Close());
    doc->DeleteAllViews();
    guitest::ProcessEvents();
  }
  ExpectRecentMenu({"1 r3.ovx", "2 r2.ovx", "3 r1.ovx"});
  fs::remove(gone);
  // Broken: a swing file cut short.
  const std::string whole = ReadFileBytes(broken);
  std::ofstream(broken, std::ios::binary | std::ios::trunc) << whole.substr(0, 1000);

  // The broken one: the loader's message, naming the file and what is
  // wrong; the list as it was.
  m_recorder.Clear();
  Command(wxID_FILE1);
  EXPECT_EQ(MessageTexts(m_recorder),
            (std::vector<wxString>{wxString::FromUTF8("Not valid file format\n" + fs::canonical(broken).string() +
                                                      " is cut short at byte 1000 of " +
                                                      std::to_string(whole.size()) +
                                                      ": the rest of the capture is missing.")}));
  EXPECT_EQ(App().CountDocuments(), 0);
  ExpectRecentMenu({"1 r3.ovx", "2 r2.ovx", "3 r1.ovx"});

  // The one that is gone: said, and taken off the list.
  m_recorder.Clear();
  Command(wxID_FILE2);
  ASSERT_EQ(MessageTexts(m_recorder).size(), 1u);
  EXPECT_NE(MessageTexts(m_recorder)[0].Find("r2.ovx"), wxNOT_FOUND);
  EXPECT_EQ(App().CountDocuments(), 0);
  ExpectRecentMenu({"1 r3.ovx", "2 r1.ovx"});
}

// Save As into a place that cannot take the file: the reason in words, the
// swing still modified under its old name, the old file as it was.
TEST_F(DocumentOpen, AFailedSaveSaysWhyAndChangesNothing) {
  Start();
  const std::string original = CopyOfSwing("save_me.ovx");
  CTeevoDoc* doc = Open(original);
  ASSERT_NE(doc, nullptr);
  const std::string before = ReadFileBytes(original);
  const std::string aFile = Scratch("a_file");
  std::ofstream(aFile) << "x";
  const std::string protectedFile = CopyOfSwing("protected.ovx");
  ASSERT_EQ(chmod(protectedFile.c_str(), 0444), 0);
  const std::string protectedBytes = ReadFileBytes(protectedFile);
  struct Case {
    const char* what;
    std::string target;
    const char* reason;
  };
  const Case cases[] = {
      {"no such folder", Scratch("no_such_folder/swing.ovx"), "The folder does not exist."},
      {"a file where the folder should be", aFile + "/swing.ovx", "The folder does not exist."},
      {"a write-protected file", protectedFile, "The file is write-protected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc->Modify(true);
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, [&c](const MessageRequest& r) {
      ASSERT_EQ(r.kind, CSaveAsDlg::kKind);
      dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(wxString::FromUTF8(c.target));
    });
    Command(wxID_SAVEAS);
    EXPECT_EQ(MessageTexts(m_recorder),
              (std::vector<wxString>{wxString::FromUTF8("Unable to save " + c.target + "\n" + c.reason)}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(original));
    EXPECT_EQ(ReadFileBytes(original), before);
  }
  EXPECT_EQ(ReadFileBytes(protectedFile), protectedBytes);
  chmod(protectedFile.c_str(), 0644);
}

// Exit with a swing whose changes are not to be lost: Cancel keeps the
// program as it was, so closing the swing afterwards brings the Welcome
// choices back.
TEST_F(DocumentOpen, AnExitThatIsCancelledLeavesTheProgramAsItWas) {
  Start();
  CTeevoDoc* doc = Open(CopyOfSwing("exit_cancelled.ovx"));
  ASSERT_NE(doc, nullptr);
  doc->Modify(true);
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxCANCEL);
  Command(wxID_EXIT);
  ASSERT_NE(App().GetMainFrame(), nullptr);
  EXPECT_FALSE(App().GetMainFrame()->IsBeingDeleted());
  EXPECT_EQ(App().CountDocuments(), 1);
  EXPECT_FALSE(WelcomeShown());
  m_recorder.QueueAnswer(wxNO);
  Command(wxID_CLOSE);
  EXPECT_EQ(App().CountDocuments(), 0);
  EXPECT_TRUE(guitest::WaitUntil([this] { return WelcomeShown(); }));
}

// The superuser writes into any folder: the save runs as the unprivileged
// user nobody, who meets the refusal any user meets.
TEST_F(DocumentOpen, ASaveIntoAReadOnlyFolderSaysSo) {
  Start();
  CTeevoDoc* doc = Open(CopyOfSwing("read_only_source.ovx"));
  ASSERT_NE(doc, nullptr);
  const std::string folder = Scratch("read_only_folder");
  fs::create_directories(folder);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const std::string target = folder + "/swing.ovx";
  doc->Modify(true);
  m_recorder.QueueAnswer(wxID_OK, [&target](const MessageRequest& r) {
    dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(wxString::FromUTF8(target));
  });
  {
    const ScopedUnprivileged user;
    Command(wxID_SAVEAS);
  }
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(MessageTexts(m_recorder),
            (std::vector<wxString>{wxString::FromUTF8("Unable to save " + target + "\nThe folder is read-only.")}));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(fs::exists(target));
}

}  // namespace
