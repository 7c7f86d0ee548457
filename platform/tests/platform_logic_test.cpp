// Platform layer without a display: data paths, settings files, the message seam, help pages.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include "platform/desktop_services.h"
#include "platform/message_seam.h"
#include "platform/program_paths.h"
#include "platform/program_settings.h"
#include "platform/toolkit_checks.h"

namespace {

class Platform : public testing::Test {
 protected:
  static void SetUpTestSuite() { s_init = new wxInitializer; }
  static void TearDownTestSuite() {
    delete s_init;
    s_init = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_init->IsOk());
    m_dir = wxFileName::CreateTempFileName("orvex-platform");
    wxRemoveFile(m_dir);
    ASSERT_TRUE(wxFileName::Mkdir(m_dir));
  }
  void TearDown() override { wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE); }

  wxString m_dir;

 private:
  static wxInitializer* s_init;
};

wxInitializer* Platform::s_init = nullptr;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const wxString& value) : m_name(name) {
    m_had = wxGetEnv(name, &m_old);
    wxSetEnv(name, value);
  }
  ~ScopedEnv() {
    if (m_had) {
      wxSetEnv(m_name, m_old);
    } else {
      wxUnsetEnv(m_name);
    }
  }

 private:
  const char* m_name;
  wxString m_old;
  bool m_had = false;
};

TEST_F(Platform, DataPathsMapBackslashesAndClimbOutOfTheProgramFolder) {
  struct Case {
    const char* folder;
    const char* relative;
    const char* expected;
  };
  const Case cases[] = {
      {"/opt/orvex/bin/", "..\\files\\materials\\materials.d", "/opt/orvex/files/materials/materials.d"},
      {"/opt/orvex/bin", "..\\help\\ContentHelp.htm", "/opt/orvex/help/ContentHelp.htm"},
      {"/opt/orvex/bin/", "../SwingFiles/ModelSwings/sample iron1.ovx",
       "/opt/orvex/SwingFiles/ModelSwings/sample iron1.ovx"},
      {"/opt/orvex/bin/", "logos", "/opt/orvex/bin/logos"},
      {"/opt/orvex/bin/", ".\\x\\.\\y", "/opt/orvex/bin/x/y"},
      {"/opt/orvex/bin/", "/etc/absolute", "/etc/absolute"},
      {"/", "..\\..\\x", "/x"},
      {"rel/bin/", "..\\..\\..\\x", "../x"},
      {"/a//b/", "c/", "/a/b/c/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.relative);
    EXPECT_EQ(ProgramPaths::Join(c.folder, c.relative), c.expected);
  }
}

TEST_F(Platform, ProgramFolderIsTheExecutablesOrTheDataRootsBin) {
  {
    ScopedEnv root("ORVEX_DATA_ROOT", "/srv/orvex-data/");
    EXPECT_EQ(ProgramPaths::GetProgramFolder(), "/srv/orvex-data/bin/");
    EXPECT_EQ(ProgramPaths::MakeDataPath("..\\files\\error\\englishErrorFile.txt"),
              "/srv/orvex-data/files/error/englishErrorFile.txt");
  }
  wxUnsetEnv("ORVEX_DATA_ROOT");
  const wxString folder = ProgramPaths::GetProgramFolder();
  EXPECT_TRUE(folder.EndsWith("/"));
  EXPECT_TRUE(wxFileName::FileExists(folder + "platform_tests")) << folder;
}

TEST_F(Platform, SettingsRoundTripThroughTheirFile) {
  const wxString path = m_dir + "/sub/orvex.conf";
  {
    ProgramSettings settings("3D Orvex Basic", path);
    EXPECT_EQ(settings.ReadInt("Settings", "TraceMessage", 1), 1);  // first start: defaults
    EXPECT_EQ(settings.ReadString("Settings", "CurrentDir", "C:\\\\"), "C:\\\\");
    settings.WriteInt("Settings", "TraceMessage", 0);
    settings.WriteString("Settings", "CurrentDir", "/home/golfer/swings");
    settings.WriteBarState("Bar State", "layout2|name=PlayBar;state=1|");
    wxFileHistory history(ProgramSettings::kRecentFiles);
    for (const char* file : {"/a/1.ovx", "/a/2.ovx", "/a/3.ovx", "/a/4.ovx", "/a/5.ovx"}) {
      history.AddFileToHistory(file);
    }
    settings.SaveRecentFiles(history);
    ASSERT_TRUE(settings.Flush());
  }
  ASSERT_TRUE(wxFileName::FileExists(path));
  ProgramSettings again("3D Orvex Basic", path);
  EXPECT_EQ(again.ReadInt("Settings", "TraceMessage", 1), 0);
  EXPECT_EQ(again.ReadString("Settings", "CurrentDir", ""), "/home/golfer/swings");
  EXPECT_EQ(again.ReadBarState("Bar State"), "layout2|name=PlayBar;state=1|");
  wxFileHistory history(ProgramSettings::kRecentFiles);
  again.LoadRecentFiles(history);
  ASSERT_EQ(history.GetCount(), 4u);  // four kept, newest first
  EXPECT_EQ(history.GetHistoryFile(0), "/a/5.ovx");
  EXPECT_EQ(history.GetHistoryFile(3), "/a/2.ovx");
}

TEST_F(Platform, SettingsFileComesFromTheOverrideElseTheVendorFolder) {
  {
    ScopedEnv config("ORVEX_CONFIG", m_dir + "/override.conf");
    EXPECT_EQ(ProgramSettings::FindPath("3D Kestrom"), m_dir + "/override.conf");
    ProgramSettings settings("3D Kestrom");
    settings.WriteInt("Settings", "MetricUnit", 201);
  }
  EXPECT_TRUE(wxFileName::FileExists(m_dir + "/override.conf"));
  wxUnsetEnv("ORVEX_CONFIG");
  ScopedEnv xdg("XDG_CONFIG_HOME", m_dir + "/xdg");
  EXPECT_EQ(ProgramSettings::FindPath("3D Kestrom"), m_dir + "/xdg/Velmar/3D Kestrom.conf");
}

TEST_F(Platform, MessageBoxesGoToTheInstalledRecorder) {
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxCANCEL);
  EXPECT_EQ(MessageSeam::ShowMessageBox("Not valid file format", "3D Orvex Basic", wxOK | wxCANCEL),
            wxCANCEL);
  EXPECT_EQ(MessageSeam::ShowMessageBox("Sorry, unable to save TRC format", "3D Orvex Basic"), wxOK);
  ASSERT_EQ(recorder.GetRequests().size(), 2u);
  EXPECT_EQ(recorder.GetRequests()[0].text, "Not valid file format");
  EXPECT_EQ(recorder.GetRequests()[0].kind, "MessageBox");
  EXPECT_EQ(recorder.GetRequests()[1].style, wxOK);
  {
    ScopedMessageRecorder inner;  // nests, and hands back on leaving
    MessageSeam::ShowMessageBox("inner", "t");
    EXPECT_EQ(inner.GetRequests().size(), 1u);
  }
  MessageSeam::ShowMessageBox("outer again", "t");
  EXPECT_EQ(recorder.GetRequests().size(), 3u);
}

TEST_F(Platform, HelpPagesReportMissingFilesAndGoToTheBrowser) {
  wxString opened;
  const auto previous = DesktopServices::SetLauncher([&opened](const wxString& url) {
    opened = url;
    return true;
  });
  EXPECT_EQ(DesktopServices::OpenHelpPage(m_dir + "/missing/ContentHelp.htm"),
            OpenPageResult::NotFound);
  EXPECT_TRUE(opened.empty());
  const wxString page = m_dir + "/ContentHelp.htm";
  FILE* f = std::fopen(page.utf8_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("<html></html>", f);
  std::fclose(f);
  EXPECT_EQ(DesktopServices::OpenHelpPage(m_dir + "/bin/..\\ContentHelp.htm"), OpenPageResult::Opened);
  EXPECT_TRUE(opened.StartsWith("file://")) << opened;
  EXPECT_TRUE(opened.EndsWith("/ContentHelp.htm")) << opened;
  DesktopServices::SetLauncher([](const wxString&) { return false; });
  EXPECT_EQ(DesktopServices::OpenHelpPage(page), OpenPageResult::Failed);
  DesktopServices::SetLauncher(previous);
}

// A check that fails inside the toolkit (an invalid date asked for its
// year) is logged with its place and message, and the program goes on.
TEST_F(Platform, FailedToolkitChecksGoToTheLogAndTheProgramGoesOn) {
  const wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
  ToolkitChecks::LogFailures();
  testing::internal::CaptureStderr();
  const int year = wxDateTime().GetYear();
  const std::string log = testing::internal::GetCapturedStderr();
  wxSetAssertHandler(previous);
  (void)year;
  EXPECT_NE(log.find("toolkit check failed at "), std::string::npos) << log;
  EXPECT_NE(log.find("datetime"), std::string::npos) << log;  // the file
  EXPECT_NE(log.find("GetTm"), std::string::npos) << log;     // the function
  EXPECT_NE(log.find("invalid wxDateTime"), std::string::npos) << log;
  EXPECT_EQ(ToolkitChecks::FormatFailure("a.cpp", 12, "F", "x > 0", "").ToStdString(),
            "toolkit check failed at a.cpp:12 F: x > 0");
}

}  // namespace
