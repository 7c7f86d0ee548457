// The soccer program's shell on a display, driven by command ids: Welcome, settings, help, bars, menus, icons, About.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "appkit/KitBitmaps.h"
#include "appkit/KitEvents.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitToolIcons.h"
#include "appkit/WelcomeDlg.h"
#include "appkit/tests/kit_view_test_support.h"
#include "platform/desktop_services.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/AboutDlg.h"
#include "soccerapp/program/MainFrame.h"
#include "soccerapp/program/SoccerBitmaps.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportApp.h"

namespace {

namespace fs = std::filesystem;

using kittest::CountKind;

CSportApp& App() { return wxGetApp(); }

// Sends a command to the main frame as its menus and bars do.
void RunCommand(int id) {
  wxCommandEvent command(wxEVT_MENU, id);
  App().GetMainFrame()->ProcessWindowEvent(command);
  // Handlers may post further events, so these are run before the caller checks the result.
  guitest::ProcessEvents();
}

// Asks the main frame through the update event a menu item or button would get. A handler that
// never calls Enable leaves GetSetEnabled false, and such a command counts as enabled, as it would
// in a menu.
bool IsCommandEnabled(int id) {
  wxUpdateUIEvent update(id);
  App().GetMainFrame()->ProcessWindowEvent(update);
  return update.GetSetEnabled() ? update.GetEnabled() : true;
}

// The keys of a section of the settings file, in the order the file holds them.
std::vector<std::string> KeysOfSection(const std::string& path, const std::string& section) {
  // A file that cannot be opened yields no lines, so the result is then an empty list.
  std::ifstream file(path);
  std::vector<std::string> keys;
  std::string line;
  bool inside = false;
  while (std::getline(file, line)) {
    if (!line.empty() && line.front() == '[') {
      // The header must match the whole line. Any other header ends the section, so a key of the
      // same name elsewhere in the file is not collected.
      inside = line == "[" + section + "]";
      continue;
    }
    // The key is what stands before the first equals sign: "TimeUnit=200" gives "TimeUnit". Lines
    // without the sign are passed over.
    if (inside && line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
  }
  return keys;
}

// Keeps the items (as command ids) of every pop-up menu offered while it
// lives; the handler it replaced answers.
class ScopedMenuRecorder {
 public:
  // The handler captures this, so the object must stay where it was built until its destructor
  // puts the old handler back. Recorders therefore have to end in the reverse order of their
  // making, as nested locals do.
  ScopedMenuRecorder() {
    m_previous = MessageSeam::SetHandler([this](const MessageRequest& r) {
      if (r.kind == "PopupMenu" && r.menu != nullptr) {
        std::vector<int> items;
        for (const wxMenuItem* item : r.menu->GetMenuItems()) {
          // A separator is kept as 0, so the grouping of a menu can be compared along with its
          // commands.
          items.push_back(item->IsSeparator() ? 0 : GetSoccerFrameTable().CommandOfMenuItem(item->GetId()));
        }
        m_menus.push_back(items);
      }
      // The request is passed on after recording, so the answer is the one that would have come
      // without this object.
      return m_previous(r);
    });
  }
  ~ScopedMenuRecorder() { MessageSeam::SetHandler(m_previous); }
  const std::vector<std::vector<int>>& Menus() const { return m_menus; }
  void Clear() { m_menus.clear(); }

 private:
  MessageSeam::Handler m_previous;
  std::vector<std::vector<int>> m_menus;
};

// Starts no program itself: each test calls StartProgram when its settings file and queued answers
// are ready. Members are destroyed in reverse order, so the message recorder goes before the
// settings file, and both still exist while TearDown closes the program.
class SoccerShell : public testing::Test {
 protected:
  // The settings of this case alone, from before SetUp to after TearDown.
  guitest::ScopedSettingsFile m_settingsFile;
  // A test may have closed the program already, so CloseProgram here can be the second call in a
  // row. The events it leaves are run while the recorder can still answer them.
  void TearDown() override {
    App().CloseProgram();
    guitest::ProcessEvents();
  }
  ScopedMessageRecorder m_recorder;
};

// Queues three answers for one start: two cancels, which must each bring Welcome back, then OK
// with choice 3, which must send wxID_EXIT to the main frame. Each showing is copied into a Seen,
// because the dialog itself is not there to be asked later.
TEST_F(SoccerShell, StartedWithoutAFileWelcomeComesBackUntilAChoiceIsMadeAndExitEndsTheProgram) {
  struct Seen {
    bool startup = false;
    bool exitShown = false;
    bool closeShown = true;
    wxString title;
    std::set<wxString> texts;
    std::vector<bool> pictures;  // the two choices and the logo are the program's own
  };
  std::vector<Seen> seen;
  auto look = [&seen](const MessageRequest& r) {
    auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog);
    // ASSERT in a lambda leaves only the lambda. A wrong dialog then adds no entry to seen, and
    // the check for three entries stops the test.
    ASSERT_NE(welcome, nullptr) << r.kind;
    Seen s;
    s.startup = welcome->IsStartup();
    s.title = welcome->GetTitle();
    s.exitShown = welcome->FindWindow(CWelcomeDlg::kExitId)->IsShown();
    s.closeShown = welcome->FindWindow(wxID_CANCEL)->IsShown();
    std::vector<wxWindow*> windows = {welcome};
    // Walks the whole window tree breadth first. The list grows while it is read, so the loop goes
    // by index and reads the size anew each time; a push_back may move the elements and would
    // invalidate iterators.
    for (size_t i = 0; i < windows.size(); ++i) {
      for (wxWindow* child : windows[i]->GetChildren()) windows.push_back(child);
      if (auto* text = dynamic_cast<wxStaticText*>(windows[i])) s.texts.insert(text->GetLabel());
      if (auto* box = dynamic_cast<wxStaticBox*>(windows[i])) s.texts.insert(box->GetLabel());
    }
    for (int id : {CWelcomeDlg::kDiskChoiceId, CWelcomeDlg::kModelChoiceId}) {
      auto* button = dynamic_cast<wxBitmapButton*>(welcome->FindWindow(id));
      // Only the size of the picture is compared with the program's bitmap, not its pixels.
      s.pictures.push_back(button != nullptr &&
                           button->GetBitmapLabel().GetSize() == CKitBitmaps::Load(id == 1212 ? 220 : 222).GetSize());
    }
    seen.push_back(s);
  };
  // Cancelled twice (Escape), then Exit Application.
  m_recorder.QueueAnswer(wxID_CANCEL, look);
  // The same look is queued again, so the second showing must match the first in title, texts,
  // buttons and pictures.
  m_recorder.QueueAnswer(wxID_CANCEL, look);
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    look(r);
    static_cast<CWelcomeDlg*>(r.dialog)->SetChoice(3);
  });
  ASSERT_TRUE(App().StartProgram(wxString(), true));
  // The main frame gets Exit; here it is only counted, not carried out.
  int exits = 0;
  // Handlers added with Bind are tried before the class's event table, and this one does not call
  // Skip, so the event ends here and the frame stays open for the checks below.
  App().GetMainFrame()->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++exits; }, wxID_EXIT);
  ASSERT_TRUE(guitest::WaitUntil([&] { return exits > 0; }));
  // The wait ends at the first Exit. Running the remaining events lets a second one arrive, which
  // the exact count below would catch.
  guitest::ProcessEvents();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(CountKind(m_recorder, "CWelcomeDlg"), 3);
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.startup);
    EXPECT_TRUE(s.exitShown);
    EXPECT_FALSE(s.closeShown);
    EXPECT_EQ(s.title, "Welcome to 3D Kestrom");
    for (const char* text : {"Open File", "- Click To open a file from the hard disk",
                             "- Click to open any of our model files.",
                             "You can open up to 6 documents at the same time", "Powered by"}) {
      EXPECT_EQ(s.texts.count(wxString::FromUTF8(text)), 1u) << text;
    }
    EXPECT_EQ(s.pictures, (std::vector<bool>{true, true}));
  }
  EXPECT_EQ(App().CountDocuments(), 0);
  // Without a document the frame shows the menu, the standard bar and the
  // status bar only.
  CMainFrame* frame = App().GetMainFrame();
  EXPECT_TRUE(frame->IsBarShown(ID_STANDARD_BAR));
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kStatusBarId));
  // The ids come from different enumerations, and a braced list in a range for needs a single
  // type, hence the casts to int.
  for (int id : {int(ID_MAIN_BAR), int(ID_CAMERA_BAR), int(ID_DRAW_BAR), int(ID_PLAYER_BAR), int(ID_VIEW_BAR),
                 int(CKitMainFrame::kPlayBarId), int(CKitMainFrame::kZoomBarId)}) {
    EXPECT_FALSE(frame->IsBarShown(id)) << id;
  }
  // Nothing to play, position or view without a document.
  for (int id : {int(ID_PLAY_FORWARDS), int(ID_PLAY_PAUSE), int(ID_STEP_BACK), int(ID_QUICK_FORWARD),
                 int(ID_CAMERA_VIEWS), int(ID_POSITIONS), int(ID_TRACE_POINTS_PALETTE), int(ID_ANALYSIS_VALUES),
                 32844, 32997, 33013}) {
    EXPECT_FALSE(IsCommandEnabled(id)) << id;
  }
  EXPECT_TRUE(IsCommandEnabled(ID_OPEN_SPORT_FILE));
}

// A line of the settings file that cannot be read is said at the start and
// answered before Welcome opens, or before the kick named on the command
// line opens: while the message shows (its own loop runs the events queued
// meanwhile) no Welcome and no document is made.
TEST_F(SoccerShell, AStartUpMessageIsAnsweredBeforeWelcomeOrTheCommandLinesKickOpens) {
  // The rounds run without a kick first and with one second, each a complete start and close of
  // the program.
  const std::string sample = std::string(ORVEX_BINARY_DIR) + "/samples/sample1.ksx";
  for (const bool withKick : {false, true}) {
    SCOPED_TRACE(withKick ? "started with a kick" : "started without a file");
    // Opening the stream truncates the file, so each round starts from these three lines whatever
    // the previous close wrote. The last line has no equals sign and is the one the message is
    // about.
    std::ofstream(m_settingsFile.GetPath(), std::ios::binary) << "[Settings]\nMetricUnit=1\n\xE9\x01\xFF\n";
    m_recorder.Clear();
    // These start at -1, which no count can be. If the message never shows, the callback does not
    // run and the comparisons with 0 fail.
    int welcomesWhileShown = -1;
    int documentsWhileShown = -1;
    m_recorder.QueueAnswer(wxOK, [&](const MessageRequest&) {
      // A Welcome or a kick that the start had merely queued gets its chance to run here, under
      // the open message, and would show in the two counts taken next.
      for (int i = 0; i < 3; ++i) wxTheApp->ProcessPendingEvents();
      welcomesWhileShown = CountKind(m_recorder, "CWelcomeDlg");
      documentsWhileShown = App().CountDocuments();
    });
    // Answers Welcome in the round without a kick. In the round with one nothing asks for it, as
    // the request count below confirms.
    m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
      if (auto* welcome = dynamic_cast<CWelcomeDlg*>(r.dialog)) welcome->SetChoice(3);
    });
    // The second argument asks for Welcome, so it is the opposite of withKick.
    ASSERT_TRUE(App().StartProgram(withKick ? wxString::FromUTF8(sample) : wxString(), !withKick));
    if (withKick) {
      ASSERT_TRUE(guitest::WaitUntil([&] { return App().CountDocuments() == 1; }))
          << "the command line's kick did not open once the message was answered";
    } else {
      // Exit is only counted here, not carried out.
      int exits = 0;
      App().GetMainFrame()->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++exits; }, wxID_EXIT);
      ASSERT_TRUE(guitest::WaitUntil([&] { return exits > 0; })) << "Welcome was not answered";
    }
    const std::vector<MessageRequest>& requests = m_recorder.GetRequests();
    // This must be an ASSERT, since the entries are read by index below. One request is expected
    // with a kick, the message alone; two without, the message and then Welcome.
    ASSERT_EQ(requests.size(), withKick ? 1u : 2u);
    EXPECT_EQ(requests[0].kind, "MessageBox");
    EXPECT_TRUE(requests[0].text.Contains("holds a line")) << requests[0].text;
    EXPECT_EQ(welcomesWhileShown, 0) << "Welcome opened over the start-up message";
    EXPECT_EQ(documentsWhileShown, 0) << "the kick opened under the start-up message";
    if (!withKick) {
      EXPECT_EQ(requests[1].kind, "CWelcomeDlg");
    }
    // Closed inside the loop so that the next round is a new start which reads the settings file
    // again.
    App().CloseProgram();
    guitest::ProcessEvents();
  }
}

// Loads each picture by its id and checks its exact size, then counts its colours to tell a drawn
// picture from a blank panel.
TEST_F(SoccerShell, TheWelcomeArtworkIsTheProgramsOwn) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  struct Case {
    int id;
    wxSize size;
  };
  for (const Case& c : {Case{kSoccerMyKick, {120, 80}}, Case{kSoccerModelKick, {120, 80}}, Case{kSoccerLogo, {72, 28}},
                        Case{kSoccerCameraViewsBitmap, {590, 54}}, Case{kSoccerPositionsBitmap, {354, 54}},
                        Case{kSoccerTraceBitmap, {236, 54}}}) {
    SCOPED_TRACE(c.id);
    const wxImage image = CKitBitmaps::LoadImage(c.id);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetSize(), c.size);
    // Drawn: more than the face grey and its bevels.
    std::set<unsigned> colours;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        // Packs a pixel into one number so that the set counts distinct colours: red 1, green 2,
        // blue 3 gives 65536 + 512 + 3 = 66051.
        colours.insert(unsigned(image.GetRed(x, y)) << 16 | unsigned(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y));
      }
    }
    EXPECT_GT(colours.size(), 6u);
  }
}

// Runs the program twice on settings files of known content: first on one with four values, to see
// what is read and what defaults fill the gaps, then on none at all, to see what the exit writes
// and in which order.
TEST_F(SoccerShell, TheEightSettingsAreReadAtStartAndWrittenAtExitInTheirOrderWithTheLastRangeStart) {
  const std::string config = ProgramSettings::FindPath(CSportApp::kAppName).utf8_string();
  std::error_code ignored;
  // The overload with an error code does not throw, so a failed removal does not end the test with
  // an exception.
  fs::remove(config, ignored);
  {
    // A file of an earlier run: every value but FrameInit is read.
    ProgramSettings earlier(CSportApp::kAppName);
    earlier.WriteInt("Settings", "FrameInit", 42);
    earlier.WriteInt("Settings", "MetricUnit", 212);
    earlier.WriteInt("Settings", "AngleUnit", 208);
    earlier.WriteInt("Settings", "TraceMessage", 0);
    // The values have to be on disk before StartProgram reads the file, and the enclosing block
    // ends this object before the program starts.
    earlier.Flush();
  }
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  // The file says 42, yet the program starts at 0: FrameInit is written for others to read but not
  // taken back.
  EXPECT_EQ(App().m_nFrameInit, 0);
  EXPECT_EQ(App().m_nMetricUnit, 212);
  EXPECT_EQ(App().m_nAngleUnit, 208);
  EXPECT_EQ(App().m_nTraceMessage, 0);
  // From here on the values are absent from the file, so these are the defaults.
  EXPECT_EQ(App().m_nPutterViewMessage, 1);
  EXPECT_EQ(App().m_nTimeUnit, 200);
  EXPECT_EQ(App().m_nVelocityUnit, 202);
  EXPECT_EQ(App().m_nAngVelocityUnit, 209);
  EXPECT_EQ(App().m_nAnalysisResolution, 1);
  App().CloseProgram();

  // A fresh file: the values go in the order of the exit.
  fs::remove(config, ignored);
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  App().m_nVelocityUnit = 203;
  App().GetMainFrame()->SetPlayRange(12, 80);
  // The second range replaces the first, so 9 and not 12 must be in the file after the close.
  App().GetMainFrame()->SetPlayRange(9, 80);
  App().CloseProgram();
  // Whole lists are compared, so a missing key, an extra one or a changed order fails. The
  // analysis resolution checked above is not among the keys written.
  EXPECT_EQ(KeysOfSection(config, "Settings"),
            (std::vector<std::string>{"TraceMessage", "PutterViewMessage", "MetricUnit", "TimeUnit", "VelocityUnit",
                                      "AngleUnit", "AngVelocityUnit", "FrameInit"}));
  ProgramSettings after(CSportApp::kAppName);
  // The fallback of -1 differs from the expected values, so a key that is missing cannot pass.
  EXPECT_EQ(after.ReadInt("Settings", "FrameInit", -1), 9);
  EXPECT_EQ(after.ReadInt("Settings", "VelocityUnit", -1), 203);
  EXPECT_EQ(after.ReadInt("Settings", "TimeUnit", -1), 200);
  ASSERT_TRUE(App().StartProgram(wxString(), false));
}

// Checks the contents page against the files of its folder in both directions, then runs the help
// command under four conditions and compares the message with the error text for the expected
// code.
TEST_F(SoccerShell, HelpOpensTheContentsOrSaysWhyNotInTheProgramsWords) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  // Help opens the soccer contents: every soccer topic of the help, and no
  // golf topic above them.
  const std::string folder = (App().GetProgramFolder() + "../help/soccer/").utf8_string();
  std::ifstream file(folder + "Contents.htm");
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration. An unreadable page gives an empty text, and then the files of the folder are
  // reported as not listed.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::set<std::string> topics;
  const std::string link = "href=\"";
  for (size_t at = text.find(link); at != std::string::npos; at = text.find(link, at + 1)) {
    const size_t from = at + link.size();
    // Takes what lies between the quotes. For href="Kick.htm" found at 0, from is 6 and the
    // closing quote is at 14, so the topic is the 8 characters Kick.htm.
    const std::string topic = text.substr(from, text.find('"', from) - from);
    // Links that climb out of the soccer folder are not soccer topics and are not checked.
    if (topic.rfind("../", 0) == 0) continue;
    topics.insert(topic);
    EXPECT_TRUE(fs::exists(folder + topic)) << topic;
  }
  // The reverse direction: whatever lies in the folder besides the contents page must be linked
  // from it, so a new topic file needs its link too.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "Contents.htm") continue;
    EXPECT_EQ(topics.count(name), 1u) << "not in the soccer contents: " << name;
  }
  EXPECT_EQ(text.find("golf"), std::string::npos);

  struct Case {
    const char* what;
    const char* launcher;  // "opens", "fails", "none" (no browser at all), "missing" (no help file)
    int code;              // 0: no message
  };
  const Case cases[] = {
      {"a browser shows the page", "opens", 0},
      {"the browser fails", "fails", kSportHelpFailed},
      {"no browser on the system", "none", kSportNoBrowser},
      {"the help file is missing", "missing", kSportHelpNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As a string it compares by content, and the launcher below can keep its own copy.
    const std::string how = c.launcher;
    wxString opened;
    DesktopServices::Launcher previous;
    if (how == "opens" || how == "fails") {
      // The launcher stands in for the browser: it notes the address and reports success or
      // failure. It refers to the local variable opened, so the previous one has to be put back
      // before this pass of the loop ends.
      previous = DesktopServices::SetLauncher([&opened, how](const wxString& url) {
        opened = url;
        return how == "opens";
      });
    }
    wxString path, browser, root;
    // Remembers whether BROWSER existed at all, so that a variable that was unset is not brought
    // back as an empty one.
    const bool hadBrowser = wxGetEnv("BROWSER", &browser);
    wxGetEnv("PATH", &path);
    wxGetEnv("ORVEX_DATA_ROOT", &root);
    // No launcher is replaced in this case. The normal search runs and finds neither a BROWSER
    // variable nor programs on the path.
    if (how == "none") {
      wxUnsetEnv("BROWSER");
      wxSetEnv("PATH", "/nonexistent");
    }
    if (how == "missing") wxSetEnv("ORVEX_DATA_ROOT", wxString(std::getenv("ORVEX_TEST_SCRATCH")));
    m_recorder.Clear();
    RunCommand(ID_HELP_CONTENTS);
    // The environment belongs to the whole process, so it is restored right after the command and
    // before the ASSERT below, which could leave the test early.
    wxSetEnv("PATH", path);
    wxSetEnv("ORVEX_DATA_ROOT", root);
    if (hadBrowser) wxSetEnv("BROWSER", browser);
    if (how == "opens" || how == "fails") DesktopServices::SetLauncher(previous);

    if (c.code == 0) {
      EXPECT_TRUE(m_recorder.GetRequests().empty());
      EXPECT_TRUE(opened.EndsWith("/help/soccer/Contents.htm")) << opened;
    } else {
      ASSERT_EQ(m_recorder.GetRequests().size(), 1u);
      const MessageRequest& shown = m_recorder.GetRequests().front();
      EXPECT_EQ(shown.kind, "MessageBox");
      EXPECT_EQ(shown.text.utf8_string(), SportErrorText(c.code));
      EXPECT_TRUE(shown.style & wxICON_EXCLAMATION);
    }
  }
}

TEST_F(SoccerShell, AboutShowsTheProgramsIconNameAndVersion) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  // An ASSERT that fails in the callback leaves only the callback, and a dialog that never opens
  // does not run it. In both cases this stays false and the last check fails.
  bool checked = false;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& r) {
    ASSERT_NE(r.dialog, nullptr) << r.kind;
    EXPECT_EQ(r.dialog->GetTitle(), "About 3D Kestrom");
    auto* icon = dynamic_cast<wxStaticBitmap*>(r.dialog->FindWindow(CAboutDlg::kIconId));
    ASSERT_NE(icon, nullptr);
    const wxImage seen = icon->GetBitmap().ConvertToImage();
    const wxImage expected = CAboutDlg::MakeProgramIcon();
    ASSERT_EQ(seen.GetSize(), wxSize(32, 32));
    int same = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // Adds 1 for each pixel that agrees. Where the expected icon is transparent only the
        // transparency counts, since the colour beneath is not visible; elsewhere the pixel must
        // be opaque and equal in red, green and blue.
        same += expected.IsTransparent(x, y) ? seen.IsTransparent(x, y)
                                              : !seen.IsTransparent(x, y) && seen.GetRed(x, y) == expected.GetRed(x, y) &&
                                                    seen.GetGreen(x, y) == expected.GetGreen(x, y) &&
                                                    seen.GetBlue(x, y) == expected.GetBlue(x, y);
      }
    }
    EXPECT_EQ(same, 32 * 32);
    bool text = false;
    for (wxWindow* child : r.dialog->GetChildren()) {
      if (auto* label = dynamic_cast<wxStaticText*>(child)) text = text || label->GetLabel() == "3D Kestrom 2.3";
    }
    EXPECT_TRUE(text);
    EXPECT_NE(dynamic_cast<wxButton*>(r.dialog->FindWindow(wxID_OK)), nullptr);
    checked = true;
  });
  RunCommand(wxID_ABOUT);
  EXPECT_TRUE(checked);
}

// The page setup is answered with Cancel, so the test shows that the command is live and reaches
// the dialog, once, with no kick open.
TEST_F(SoccerShell, PrintSetupRunsThePageSetupWithoutADocument) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  EXPECT_TRUE(IsCommandEnabled(wxID_PRINT_SETUP));
  m_recorder.QueueAnswer(wxID_CANCEL);
  RunCommand(wxID_PRINT_SETUP);
  EXPECT_EQ(CountKind(m_recorder, "PageSetup"), 1);
}

TEST_F(SoccerShell, WithoutASoccerViewTheBarsContextMenuDoesNotShow) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  // Set up over the fixture's recorder, whose handler it passes requests to, and gone before it.
  ScopedMenuRecorder menus;
  CMainFrame* frame = App().GetMainFrame();
  frame->ShowBarMenu(wxGetMousePosition());
  // Switches the desktop so that the menu is tried in both; the second switch goes back to the one
  // the program started with.
  RunCommand(ID_ADVANCED_DESKTOP);
  frame->ShowBarMenu(wxGetMousePosition());
  RunCommand(ID_ADVANCED_DESKTOP);
  EXPECT_TRUE(menus.Menus().empty());
}

// Pixels that the symbol covers (alpha above a half) and that read on the
// bar's light grey.
int InkedPixels(const wxImage& image) {
  int inked = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      // An image without an alpha channel counts no pixels at all, so its result is 0.
      if (!image.HasAlpha() || image.GetAlpha(x, y) < 128) continue;
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      const int spread = std::max({r, g, b}) - std::min({r, g, b});
      // A pixel reads if it is dark (sum below 510) or colourful. Grey 100,100,100 sums to 300 and
      // counts; grey 180,180,180 sums to 540 with no spread and does not; yellow 250,250,100 sums
      // to 600 but has a spread of 150, so it counts.
      inked += (r + g + b < 3 * 170 || spread > 60) ? 1 : 0;
    }
  }
  return inked;
}

TEST_F(SoccerShell, EveryButtonOfEveryBarHasItsOwnSymbol) {
  const KIT_FRAME_TABLE& table = GetSoccerFrameTable();
  // A copy, so that the main bar can be put in front without changing the program's table.
  std::vector<KIT_TOOLBAR> bars = table.smallBars;
  bars.insert(bars.begin(), table.mainBar);
  for (const KIT_TOOLBAR& bar : bars) {
    SCOPED_TRACE(bar.caption);
    std::vector<std::pair<int, wxImage>> drawn;
    for (const int id : bar.buttons) {
      // An entry of 0 has no command and therefore no symbol to draw.
      if (id == 0) continue;
      const KIT_COMMAND* command = table.Find(id);
      ASSERT_NE(command, nullptr) << id;
      EXPECT_TRUE(HasToolIcon(id)) << id << " " << command->label;
      const wxImage image = MakeToolBitmap(*command, bar.imageSize, false).ConvertToImage();
      EXPECT_EQ(image.GetSize(), bar.imageSize) << id;
      // The least amount of ink goes by the height alone, so a wider button needs no more: at a
      // height of 24 it must exceed 24 * 24 / 12 = 48 pixels.
      EXPECT_GT(InkedPixels(image), bar.imageSize.y * bar.imageSize.y / 12) << id << " " << command->label;
      drawn.emplace_back(id, image);
    }
    // No two buttons of a bar look alike (the same command twice excepted).
    for (size_t i = 0; i < drawn.size(); ++i) {
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        // GetData holds three bytes a pixel, red, green and blue, without the alpha, so two
        // symbols that differ in transparency alone count as the same. For 24 by 24 pixels 1728
        // bytes are compared.
        const bool same = std::equal(drawn[i].second.GetData(),
                                     drawn[i].second.GetData() + 3 * bar.imageSize.x * bar.imageSize.y,
                                     drawn[j].second.GetData());
        EXPECT_FALSE(same) << drawn[i].first << " and " << drawn[j].first;
      }
    }
  }
}

}  // namespace

namespace {

// The commands of a menu's items (0 for a separator).
std::vector<int> ItemsOf(const wxMenu* menu) {
  std::vector<int> items;
  // A missing menu gives an empty list, so a comparison with the expected items fails instead of
  // crashing.
  if (menu == nullptr) return items;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    items.push_back(item->IsSeparator() ? 0 : GetSoccerFrameTable().CommandOfMenuItem(item->GetId()));
  }
  return items;
}

// The same command switches to the advanced desktop and back, and the menu is read anew after each
// switch. Order and separators are compared too, so a bar added to a desktop has to be added to
// its list here.
TEST_F(SoccerShell, TheToolbarsMenuOffersTheBarsOfTheDesktopShown) {
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  CMainFrame* frame = App().GetMainFrame();
  const std::vector<int> basic = {ID_MAIN_BAR, CKitMainFrame::kStatusBarId, 0, CKitMainFrame::kPlayBarId, ID_ZOOM_BAR};
  const std::vector<int> advanced = {ID_STANDARD_BAR, CKitMainFrame::kStatusBarId, 0, ID_CAMERA_BAR, ID_DRAW_BAR, 0,
                                     ID_PLAYER_BAR, ID_VIEW_BAR, 0, CKitMainFrame::kPlayBarId, ID_ZOOM_BAR};
  EXPECT_EQ(ItemsOf(frame->GetToolbarsMenu()), basic);
  RunCommand(ID_ADVANCED_DESKTOP);
  EXPECT_FALSE(frame->IsBasicDesktop());
  EXPECT_EQ(ItemsOf(frame->GetToolbarsMenu()), advanced);
  RunCommand(ID_ADVANCED_DESKTOP);
  EXPECT_TRUE(frame->IsBasicDesktop());
  EXPECT_EQ(ItemsOf(frame->GetToolbarsMenu()), basic);
  // Its items toggle their bars: the zoom bar's own toggle too.
  RunCommand(ID_ZOOM_BAR);
  EXPECT_TRUE(frame->IsBarShown(CKitMainFrame::kZoomBarId));
  RunCommand(ID_ZOOM_BAR);
  EXPECT_FALSE(frame->IsBarShown(CKitMainFrame::kZoomBarId));
}

}  // namespace
