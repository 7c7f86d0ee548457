// Platform layer without a display: data paths, settings files, the message seam, help pages.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include "platform/desktop_services.h"
#include "platform/file_names.h"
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

// The whole text of a file ("" when there is none).
std::string FileText(const wxString& path) {
  std::ifstream in(path.fn_str(), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names in a folder.
std::vector<std::string> FolderNames(const wxString& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.utf8_string())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<wxString> RecentFiles(const ProgramSettings& settings) {
  wxFileHistory history(ProgramSettings::kRecentFiles);
  settings.LoadRecentFiles(history);
  std::vector<wxString> files;
  for (size_t i = 0; i < history.GetCount(); ++i) files.push_back(history.GetHistoryFile(i));
  return files;
}

void SaveRecent(ProgramSettings& settings, const std::vector<const char*>& oldestFirst) {
  wxFileHistory history(ProgramSettings::kRecentFiles);
  settings.LoadRecentFiles(history);
  for (const char* file : oldestFirst) history.AddFileToHistory(file);
  settings.SaveRecentFiles(history);
}

// Two copies of a program on one file: each writes back only what it
// changed, into what the other left there.
TEST_F(Platform, TwoCopiesOnOneSettingsFileKeepEachOthersChanges) {
  const wxString path = m_dir + "/Velmar/3D Kestrom.conf";
  {
    ProgramSettings earlier("3D Kestrom", path);
    earlier.WriteInt("Settings", "MetricUnit", 197);
    earlier.WriteInt("Settings", "TraceMessage", 1);
    earlier.WriteString("Window Places", "AnalysisX", "40");
    SaveRecent(earlier, {"/k/old2.ksx", "/k/old1.ksx"});
    ASSERT_TRUE(earlier.Flush());
  }
  ProgramSettings first("3D Kestrom", path);
  ProgramSettings second("3D Kestrom", path);
  // The first moves a window and opens a file; it also writes back every
  // value of its own, changed or not, as a program does at exit.
  first.WriteInt("Window Places", "NumericalValuesX", 612);
  first.WriteInt("Window Places", "NumericalValuesY", 90);
  first.WriteInt("Settings", "MetricUnit", 197);
  first.WriteInt("Settings", "TraceMessage", 1);
  SaveRecent(first, {"/k/first.ksx"});
  // The second changes a unit and the hint, and opens another file.
  second.WriteInt("Settings", "MetricUnit", 201);
  second.WriteInt("Settings", "TraceMessage", 0);
  SaveRecent(second, {"/k/second.ksx"});
  // The second closes first; the first closes last.
  ASSERT_TRUE(second.Flush()) << second.GetWriteError();
  ASSERT_TRUE(first.Flush()) << first.GetWriteError();

  ProgramSettings after("3D Kestrom", path);
  EXPECT_EQ(after.ReadInt("Window Places", "NumericalValuesX", -1), 612);
  EXPECT_EQ(after.ReadInt("Window Places", "NumericalValuesY", -1), 90);
  EXPECT_EQ(after.ReadInt("Window Places", "AnalysisX", -1), 40);
  EXPECT_EQ(after.ReadInt("Settings", "MetricUnit", -1), 201);
  EXPECT_EQ(after.ReadInt("Settings", "TraceMessage", -1), 0);
  // Each copy's own files first, then those on disk, four at most.
  EXPECT_EQ(RecentFiles(after),
            (std::vector<wxString>{"/k/first.ksx", "/k/old1.ksx", "/k/old2.ksx", "/k/second.ksx"}));

  // A value both changed: the last to write wins. Nothing changed since: the
  // file is left as the other wrote it.
  second.WriteInt("Settings", "AngleUnit", 208);
  first.WriteInt("Settings", "AngleUnit", 207);
  ASSERT_TRUE(second.Flush());
  ASSERT_TRUE(first.Flush());
  const std::string written = FileText(path);
  ASSERT_TRUE(second.Flush());
  EXPECT_EQ(FileText(path), written);
  EXPECT_EQ(ProgramSettings("3D Kestrom", path).ReadInt("Settings", "AngleUnit", -1), 207);

  // A file one copy removed from its list stays away; the other's stay.
  {
    wxFileHistory history(ProgramSettings::kRecentFiles);
    first.LoadRecentFiles(history);
    history.RemoveFileFromHistory(1);  // "/k/old1.ksx"
    first.SaveRecentFiles(history);
  }
  ASSERT_TRUE(first.Flush());
  EXPECT_EQ(RecentFiles(ProgramSettings("3D Kestrom", path)),
            (std::vector<wxString>{"/k/first.ksx", "/k/old2.ksx", "/k/second.ksx"}));
}

// The file is replaced at once: a write that fails at any step, or a program
// that dies in the middle of one, leaves the old file as it was and no
// temporary file beside it; a failure says which file and why, and the
// change is written by the next Flush that succeeds.
TEST_F(Platform, ASettingsFileIsReplacedWholeOrNotAtAll) {
  const wxString path = m_dir + "/orvex.conf";
  {
    ProgramSettings settings("3D Orvex Basic", path);
    settings.WriteInt("Settings", "TraceMessage", 1);
    settings.WriteString("Settings", "CurrentDir", "/home/golfer/swings");
    ASSERT_TRUE(settings.Flush());
  }
  ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
  const std::string before = FileText(path);
  ASSERT_FALSE(before.empty());
  using STEP = ProgramSettings::WRITE_STEP;
  const struct {
    const char* what;
    STEP step;
    int error;
  } cases[] = {
      {"no temporary file can be made", STEP::kCreate, EACCES},
      {"the disk fills up in mid-write", STEP::kWritten, ENOSPC},
      {"the data cannot reach the disk", STEP::kSync, EIO},
      {"the rename is refused", STEP::kRename, EPERM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramSettings settings("3D Orvex Basic", path);
    settings.WriteInt("Settings", "TraceMessage", 0);
    ProgramSettings::SetWriteHookForTesting([&c](STEP step) { return step == c.step ? c.error : 0; });
    EXPECT_FALSE(settings.Flush());
    ProgramSettings::SetWriteHookForTesting(nullptr);
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(FolderNames(m_dir), std::vector<std::string>{"orvex.conf"});
    const wxString error = settings.GetWriteError();
    EXPECT_TRUE(error.Contains(path)) << error;
    EXPECT_TRUE(error.Contains(wxString::FromUTF8(std::strerror(c.error)))) << error;
    // Written when the disk lets it, keeping the file's permissions.
    EXPECT_TRUE(settings.Flush()) << settings.GetWriteError();
    EXPECT_TRUE(settings.GetWriteError().empty());
    EXPECT_EQ(ProgramSettings("3D Orvex Basic", path).ReadInt("Settings", "TraceMessage", -1), 0);
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Back as it was for the next case.
    settings.WriteInt("Settings", "TraceMessage", 1);
    ASSERT_TRUE(settings.Flush());
    ASSERT_EQ(FileText(path), before);
  }

  // A program that dies with half the text written.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ProgramSettings settings("3D Orvex Basic", path);
    settings.WriteString("Settings", "CurrentDir", "/home/golfer/elsewhere");
    ProgramSettings::SetWriteHookForTesting([](STEP step) {
      if (step == STEP::kWritten) _exit(7);
      return 0;
    });
    settings.Flush();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 7) << "the write did not die where it should";
  EXPECT_EQ(FileText(path), before);
  EXPECT_EQ(ProgramSettings("3D Orvex Basic", path).ReadString("Settings", "CurrentDir", ""), "/home/golfer/swings");

  // A folder where the file should be: it cannot be replaced, even by root.
  const wxString blocked = m_dir + "/blocked.conf";
  ASSERT_TRUE(wxFileName::Mkdir(blocked));
  ProgramSettings settings("3D Orvex Basic", blocked);
  settings.WriteInt("Settings", "TraceMessage", 0);
  EXPECT_FALSE(settings.Flush());
  EXPECT_TRUE(settings.GetWriteError().Contains(wxString::FromUTF8(std::strerror(EISDIR))))
      << settings.GetWriteError();
  EXPECT_TRUE(wxFileName::DirExists(blocked));
  ASSERT_TRUE(wxFileName::Rmdir(blocked));
  EXPECT_TRUE(settings.Flush()) << settings.GetWriteError();  // the way cleared: written
  EXPECT_EQ(ProgramSettings("3D Orvex Basic", blocked).ReadInt("Settings", "TraceMessage", -1), 0);
}

// The lines of a text, split at "\n" (a last line without one too).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The lines without those that start with prefix.
std::vector<std::string> Without(std::vector<std::string> lines, const std::string& prefix) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; }),
              lines.end());
  return lines;
}

// Whatever a settings file holds, every line the program can read is read,
// and a save that changes one value writes every other line back byte for
// byte; a line it cannot read is said once, naming the file and the line,
// and kept.
TEST_F(Platform, ASettingsFileKeepsEveryLineItDidNotChange) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<size_t> unread;  // line numbers
    int keep;                    // the value of Settings/Keep read (-1: none)
  } cases[] = {
      {"a recent file named in Latin-1, and the user's own values",
       "[Settings]\nMetricUnit=1\nPlayDelay=40\nMyKey=mine\n[Recent\\ File\\ List]\nfile1=/home/u/caf\xE9.ksx\n"
       "file2=/home/u/b.ksx\nfile3=\nfile4=\n",
       {}, -1},
      {"a Latin-1 line among the values", "[Settings]\nKeep=1\nName=caf\xE9\nPlayDelay=40\n", {}, 1},
      {"a line of random bytes", "[Settings]\nKeep=1\n\xE9\x01\xFF\x80\xC3(\x9F\nPlayDelay=40\n", {3}, 1},
      {"the issue's smallest file", "[Settings]\nKeep=1\n\xE9\n", {3}, 1},
      {"a truncated last line", "[Settings]\nKeep=1\nPlayDelay=40\n[Bar\\ St", {4}, 1},
      {"a truncated last entry", "[Settings]\nKeep=1\nPlayDelay=40\nMetr", {4}, 1},
      {"lines ending in CR LF, comments and blanks",
       "; mine\r\n[Settings]\r\nKeep = 1\r\n\r\n# later\r\nPlayDelay=40\r\n", {}, 1},
      {"an empty file", "", {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString path = m_dir + "/3D Kestrom.conf";
    {
      std::ofstream(path.fn_str(), std::ios::binary) << c.bytes;
    }
    {
      // Started, one value changed, the recent files given back as read: closed.
      ProgramSettings settings("3D Kestrom", path);
      EXPECT_EQ(settings.ReadInt("Settings", "Keep", -1), c.keep);
      if (c.bytes.find("PlayDelay=40") != std::string::npos) {
        EXPECT_EQ(settings.ReadInt("Settings", "PlayDelay", -1), 40);
      }
      const wxString problem = settings.GetReadProblem();
      if (c.unread.empty()) {
        EXPECT_TRUE(problem.empty()) << problem;
      } else {
        EXPECT_TRUE(problem.Contains(path)) << problem;
        EXPECT_TRUE(problem.Contains(wxString::Format("line %zu", c.unread[0]))) << problem;
        EXPECT_TRUE(problem.Contains("kept")) << problem;
      }
      settings.WriteInt("Settings", "MetricUnit", 201);
      wxFileHistory history(ProgramSettings::kRecentFiles);
      settings.LoadRecentFiles(history);
      settings.SaveRecentFiles(history);
      ASSERT_TRUE(settings.Flush()) << settings.GetWriteError();
    }
    const std::string after = FileText(path);
    std::vector<std::string> kept = Without(LinesOf(c.bytes), "MetricUnit=");
    if (c.bytes.find("[Settings]") == std::string::npos) kept.push_back("[Settings]");  // the value's new group
    EXPECT_EQ(Without(LinesOf(after), "MetricUnit="), kept);
    const std::vector<std::string> lines = LinesOf(after);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MetricUnit=201"), 1) << after;
    ProgramSettings again("3D Kestrom", path);
    EXPECT_EQ(again.ReadInt("Settings", "MetricUnit", -1), 201);
    EXPECT_EQ(again.ReadInt("Settings", "Keep", -1), c.keep);
    EXPECT_TRUE(again.GetReadProblem().empty() == c.unread.empty());
    EXPECT_EQ(FolderNames(m_dir), std::vector<std::string>{"3D Kestrom.conf"});
  }

  // The recent files as the file names them: the Latin-1 name is
  // read as such, and keeps its bytes when a newer file pushes it down.
  const wxString path = m_dir + "/3D Kestrom.conf";
  {
    std::ofstream(path.fn_str(), std::ios::binary)
        << "[Settings]\nMetricUnit=1\n[Recent\\ File\\ List]\nfile1=/home/u/caf\xE9.ksx\nfile2=/home/u/b.ksx\n";
  }
  {
    ProgramSettings settings("3D Kestrom", path);
    EXPECT_EQ(RecentFiles(settings), (std::vector<wxString>{wxString::FromUTF8("/home/u/caf\xC3\xA9.ksx"), "/home/u/b.ksx"}));
    SaveRecent(settings, {"/home/u/new.ksx"});
    ASSERT_TRUE(settings.Flush());
  }
  EXPECT_EQ(LinesOf(FileText(path)),
            (std::vector<std::string>{"[Settings]", "MetricUnit=1", "[Recent\\ File\\ List]", "file1=/home/u/new.ksx",
                                      "file2=/home/u/caf\xE9.ksx", "file3=/home/u/b.ksx", "file4="}));

  // A folder where the file should be: the program starts with its
  // defaults, cannot save, and leaves the folder and what it holds alone.
  const wxString folder = m_dir + "/folder.conf";
  ASSERT_TRUE(wxFileName::Mkdir(folder));
  {
    std::ofstream((folder + "/inside").fn_str(), std::ios::binary) << "[Settings]\nKeep=1\n";
  }
  ProgramSettings settings("3D Kestrom", folder);
  EXPECT_EQ(settings.ReadInt("Settings", "Keep", -1), -1);
  settings.WriteInt("Settings", "MetricUnit", 201);
  EXPECT_FALSE(settings.Flush());
  EXPECT_TRUE(settings.GetWriteError().Contains(folder)) << settings.GetWriteError();
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"inside"});
  EXPECT_EQ(FileText(folder + "/inside"), "[Settings]\nKeep=1\n");
  ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
}

// What a program that started on a settings file it could not read told,
// and did, at two saves: run in a child process, which may act as the
// unprivileged user nobody (root reads every file), and is given up (killed)
// when it has not reported within kRunBound.
struct UNREADABLE_RUN {
  bool ran = false;
  bool gaveUp = false;         // no report within the bound
  std::string problem;         // the start's message
  bool saved[2] = {true, true};
  bool heldBack[2] = {false, false};
  std::string writeError;      // the last save's
};

constexpr int kRunBoundMs = 10000;

// beforeSaves runs in the child after the start, before the two saves (the
// file made readable meanwhile, say).
UNREADABLE_RUN RunOnUnreadableSettings(const wxString& path, bool asNobody,
                                       const std::function<void()>& beforeSaves = {}) {
  int pipeEnds[2];
  UNREADABLE_RUN run;
  if (pipe(pipeEnds) != 0) return run;
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    close(pipeEnds[0]);
    constexpr gid_t kNobody = 65534;
    if (asNobody && (setgroups(1, &kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    std::string report;
    {
      ProgramSettings settings("3D Kestrom", path);
      report += settings.GetReadProblem().utf8_string() + '\x1f';
      if (beforeSaves) beforeSaves();
      // What a program writes at exit: its values (defaults, since it read
      // none) and its recent files.
      settings.WriteInt("Settings", "MetricUnit", 197);
      SaveRecent(settings, {"/k/new.ksx"});
      for (int save = 0; save < 2; ++save) {
        report += settings.Flush() ? "1" : "0";
        report += settings.IsHeldBack() ? "1" : "0";
      }
      report += '\x1f' + settings.GetWriteError().utf8_string();
    }  // and once more as it goes
    const bool written = write(pipeEnds[1], report.data(), report.size()) == ssize_t(report.size());
    _exit(written ? 0 : 4);
  }
  close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  // The report, until the child ends its end of the pipe or the bound passes.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunBoundMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd end{pipeEnds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&end, 1, int(left.count())) == 0) {
      run.gaveUp = true;
      break;
    }
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    report.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  if (run.gaveUp) kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) != child || run.gaveUp || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  const size_t first = report.find('\x1f'), second = report.find('\x1f', first + 1);
  if (first == std::string::npos || second != first + 5) return run;
  run.ran = true;
  run.problem = report.substr(0, first);
  for (int save = 0; save < 2; ++save) {
    run.saved[save] = report[first + 1 + 2 * save] == '1';
    run.heldBack[save] = report[first + 2 + 2 * save] == '1';
  }
  run.writeError = report.substr(second + 1);
  return run;
}

// A settings file that is there but cannot be read (its user may not read
// it, a folder stands in its place, the disk fails, it never ends) is never
// written over: the program starts on its defaults, says once at start which
// file cannot be read and why, and every save leaves the file as it was,
// bytes and mode, without saying it again. One that becomes readable before
// the saves is not written over either (the program never knew what it
// holds): the saves say so. A file that never ends (/dev/zero) is read no
// further than a bound and said within the run's bound.
TEST_F(Platform, ASettingsFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string userText =
      "[Settings]\nMetricUnit=1\nPlayDelay=40\nMyKey=mine\n[Recent\\ File\\ List]\nfile1=/home/u/old.ksx\n";
  // The user's own folder and files, each at mode 000.
  const wxString own = m_dir + "/own";
  ASSERT_TRUE(wxFileName::Mkdir(own));
  ASSERT_EQ(chown(own.fn_str(), 65534, 65534), 0);
  const wxString locked = own + "/3D Kestrom.conf";
  const wxString unlocked = own + "/unlocked.conf";
  for (const wxString& file : {locked, unlocked}) {
    {
      std::ofstream(file.fn_str(), std::ios::binary) << userText;
    }
    ASSERT_EQ(chown(file.fn_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(file.fn_str(), 0), 0);
  }
  const wxString folder = m_dir + "/folder.conf";
  ASSERT_TRUE(wxFileName::Mkdir(folder));
  {
    std::ofstream((folder + "/inside").fn_str(), std::ios::binary) << userText;
  }
  const std::string unlockedPath = unlocked.utf8_string();
  // A pipe whose writer has written, and has not finished: this test holds
  // its writing end open through the run.
  const wxString pipePath = m_dir + "/pipe.conf";
  ASSERT_EQ(mkfifo(pipePath.fn_str(), 0600), 0);
  const int writer = open(pipePath.fn_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, userText.data(), userText.size()), ssize_t(userText.size()));
  const struct {
    const char* what;
    wxString path;
    bool asNobody;
    wxString why;  // in the start's message
    std::function<void()> beforeSaves;
    bool heldBack;  // the saves leave it alone without saying it again
  } cases[] = {
      {"its user may not read it", locked, true, wxString::FromUTF8(std::strerror(EACCES)), {}, true},
      {"a folder in its place", folder, false, wxString::FromUTF8(std::strerror(EISDIR)), {}, true},
      {"the disk cannot read it", "/proc/self/mem", false, wxString::FromUTF8(std::strerror(EIO)), {}, true},
      {"it never ends", "/dev/zero", false, "more than 16 MB", {}, true},
      {"a pipe whose writer has not finished", pipePath, false, "it is a pipe", {}, true},
      {"its user may not read it at start, but may at the saves", unlocked, true,
       wxString::FromUTF8(std::strerror(EACCES)), [&] { chmod(unlockedPath.c_str(), 0600); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UNREADABLE_RUN run = RunOnUnreadableSettings(c.path, c.asNobody, c.beforeSaves);
    ASSERT_FALSE(run.gaveUp) << "the start and two saves on " << c.path << " did not end within " << kRunBoundMs
                             << " ms";
    ASSERT_TRUE(run.ran);
    const wxString problem = wxString::FromUTF8(run.problem);
    EXPECT_TRUE(problem.Contains(c.path)) << problem;
    EXPECT_TRUE(problem.Contains(c.why)) << problem;
    for (int save = 0; save < 2; ++save) {
      EXPECT_FALSE(run.saved[save]) << "save " << save;
      EXPECT_EQ(run.heldBack[save], c.heldBack) << "save " << save << ": " << run.writeError;
    }
    EXPECT_TRUE(wxString::FromUTF8(run.writeError).Contains(c.path)) << run.writeError;
  }
  close(writer);
  struct stat info;
  ASSERT_EQ(lstat(pipePath.fn_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
  ASSERT_EQ(stat(locked.fn_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0u);
  EXPECT_EQ(FileText(locked), userText);
  EXPECT_EQ(FileText(unlocked), userText);
  EXPECT_EQ(FolderNames(own), (std::vector<std::string>{"3D Kestrom.conf", "unlocked.conf"}));
  EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"inside"});
  EXPECT_EQ(FileText(folder + "/inside"), userText);
}

// A pipe in the settings file's place is read without waiting for a writer
// (as empty) and stays a pipe: a save leaves it alone and says why.
TEST_F(Platform, ASettingsPathThatIsNotARegularFileIsNeverReplaced) {
  const wxString pipePath = m_dir + "/3D Kestrom.conf";
  ASSERT_EQ(mkfifo(pipePath.fn_str(), 0600), 0);
  const UNREADABLE_RUN run = RunOnUnreadableSettings(pipePath, false);
  ASSERT_FALSE(run.gaveUp) << "the start and two saves on a pipe did not end within " << kRunBoundMs << " ms";
  ASSERT_TRUE(run.ran);
  EXPECT_EQ(run.problem, "");
  for (int save = 0; save < 2; ++save) EXPECT_FALSE(run.saved[save]) << "save " << save;
  EXPECT_TRUE(wxString::FromUTF8(run.writeError).Contains(pipePath)) << run.writeError;
  struct stat info;
  ASSERT_EQ(lstat(pipePath.fn_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
  EXPECT_EQ(FolderNames(m_dir), std::vector<std::string>{"3D Kestrom.conf"});
}

// The bytes this process has read so far, as the kernel counts them.
size_t BytesReadByThisProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  size_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// A settings file that never ends (/dev/zero) is read no further than the
// bound the start's message names: what the process reads is counted.
TEST_F(Platform, AFileThatNeverEndsIsReadNoFurtherThanTheBound) {
  const size_t before = BytesReadByThisProcess();
  ASSERT_GT(before, 0u) << "/proc/self/io counts no reads";
  ProgramSettings settings("3D Kestrom", "/dev/zero");
  const size_t read = BytesReadByThisProcess() - before;
  EXPECT_TRUE(settings.GetReadProblem().Contains(wxString::Format("more than %zu MB", ProgramSettings::kMostBytes >> 20)))
      << settings.GetReadProblem();
  // The bound and one read past it, with room for the little else read meanwhile.
  EXPECT_LE(read, ProgramSettings::kMostBytes + (size_t(1) << 20)) << "bytes read";
}

// A settings file the program read whole is written back only within the
// bound it reads, so that the next start reads it: a file of exactly the
// bound, of real lines, is left as it was when a save would make it longer
// (the save says why), and still reads at the next start; one a little
// shorter takes the value.
TEST_F(Platform, ASettingsFileIsWrittenOnlyWithinTheBoundItIsReadTo) {
  const wxString path = m_dir + "/3D Kestrom.conf";
  // Long lines of the user's own: few of them to read.
  const std::string value(4000, 'v');
  const std::string line = "UserValue=" + value + "\n";
  const std::string metric = "MetricUnit=201\n";
  const struct {
    const char* what;
    size_t size;  // the file's bytes
    bool saved;
  } cases[] = {
      {"exactly the bound", ProgramSettings::kMostBytes, false},
      {"room left for the value", ProgramSettings::kMostBytes - metric.size(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = "[Settings]\n";
    while (bytes.size() + line.size() <= c.size) bytes += line;
    // The last line fills the file to its size exactly.
    bytes += "Last=" + std::string(c.size - bytes.size() - 6, 'x') + "\n";
    ASSERT_EQ(bytes.size(), c.size);
    {
      std::ofstream(path.fn_str(), std::ios::binary) << bytes;
    }
    {
      ProgramSettings settings("3D Kestrom", path);
      ASSERT_EQ(settings.GetReadProblem(), "");
      EXPECT_EQ(settings.ReadString("Settings", "UserValue", ""), value);
      settings.WriteInt("Settings", "MetricUnit", 201);
      EXPECT_EQ(settings.Flush(), c.saved);
      if (!c.saved) {
        EXPECT_TRUE(settings.GetWriteError().Contains(path)) << settings.GetWriteError();
        EXPECT_TRUE(settings.GetWriteError().Contains("more than 16 MB")) << settings.GetWriteError();
        EXPECT_FALSE(settings.IsHeldBack()) << "the user hears why";
      }
    }  // and once more as it goes
    const std::string after = FileText(path);
    EXPECT_LE(after.size(), ProgramSettings::kMostBytes);
    if (!c.saved) {
      EXPECT_TRUE(after == bytes) << "the file changed";
    }
    ProgramSettings next("3D Kestrom", path);
    EXPECT_EQ(next.GetReadProblem(), "") << "the next start";
    EXPECT_EQ(next.ReadInt("Settings", "MetricUnit", -1), c.saved ? 201 : -1);
  }
}

// Names read as strict UTF-8: every byte that is not part of a well-formed
// sequence stands for itself, so every name comes back as its bytes, and
// reads with a replacement mark for each such byte, never a character that
// has no UTF-8 form (which the toolkit cannot show).
TEST_F(Platform, FileNamesKeepTheirBytesAndReadWithAMarkForEachByteThatIsNotUtf8) {
  // As the toolkit's start leaves names: its own converter for UTF-8.
  static wxConvBrokenFileNames toolkits("UTF-8");
  wxMBConv* const before = wxConvFileName;
  wxConvFileName = &toolkits;
  FileNames::KeepBytes();
  const wxString mark(wxUniChar(0xFFFD));
  const struct {
    const char* what;
    std::string bytes;
    wxString readable;
  } cases[] = {
      {"UTF-8", "J\xC3\xBCrgen/caf\xC3\xA9 \xF0\x9F\x98\x80.ksx",
       wxString::FromUTF8("J\xC3\xBCrgen/caf\xC3\xA9 \xF0\x9F\x98\x80.ksx")},
      {"Latin-1", "J\xFCrgen/caf\xE9.ksx", "J" + mark + "rgen/caf" + mark + ".ksx"},
      {"past U+10FFFF", "\xF4\x90\x80\x80.rtf", mark + mark + mark + mark + ".rtf"},
      {"a surrogate", "a\xED\xA0\x80", "a" + mark + mark + mark},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF", mark + mark + mark + mark + mark},
      {"the old 5-byte form", "\xF8\x88\x80\x80\x80", mark + mark + mark + mark + mark},
      // Lead bytes of the old 4-byte forms past U+10FFFF, each with three
      // bytes that would follow a lead: none is a character.
      {"lead byte F5", "k\xF5\x80\x80\x80.ksx", "k" + mark + mark + mark + mark + ".ksx"},
      {"lead byte F6", "\xF6\x90\xBF\xBF", mark + mark + mark + mark},
      {"lead byte F7", "a\xF7\xBF\xBF\xBF b", "a" + mark + mark + mark + mark + " b"},
      {"the old 6-byte form", "\xFE\xBF\xBF\xBF\xBF\xBF\xBF", mark + mark + mark + mark + mark + mark + mark},
      {"a sequence cut short", "caf\xC3", "caf" + mark},
      {"the UTF-8 of a character that stands for a byte", "\xF4\x80\x83\xA9", mark + mark + mark + mark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString name = FileNames::FromBytes(c.bytes);
    EXPECT_EQ(FileNames::ToBytes(name), c.bytes);
    EXPECT_EQ(FileNames::Readable(name), c.readable);
    // Every character of the name has a UTF-8 form.
    EXPECT_EQ(wxString::FromUTF8(name.utf8_string()), name);
  }
  wxConvFileName = before;
}

// A message naming a name far longer than a line (100,000 bytes given on
// the command line), a path of long words or a name made of short words
// with spaces, breaks it and cuts it in its middle: a few lines, none wider
// than the rule, the name's start and end around an ellipsis; and the name
// is measured a few times, not once a character.
TEST_F(Platform, AMessageCutsANameFarLongerThanALineInItsMiddle) {
  wxString words;
  while (words.length() < 100000) words += "kick of the day ";
  const struct {
    const char* what;
    wxString name;
    wxString start;  // of the text shown, its lines joined
    wxString end;
    // What a line break stands for; "": a long word is broken anywhere, so
    // the text is compared without its spaces.
    const char* breakShown;
  } cases[] = {
      {"a path of two long words", "/tmp/" + wxString('a', 50000) + "/" + wxString('b', 49990) + "/end.ksx",
       "Thefile'/tmp/aaaa", "bbbb/end.ksx'doesn'texistandcouldn'tbeopened.", ""},
      {"a name made of words", "/tmp/" + words + "end.ksx", "The file '/tmp/kick of the day kick",
       "the day end.ksx' doesn't exist and couldn't be opened.", " "},
  };
  constexpr int kRule = 800;  // 80 characters of 10 pixels
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const wxString text = "The file '" + c.name + "' doesn't exist and couldn't be opened.";
    int measured = 0;
    const wxString shown = MessageSeam::WrapText(text, kRule, [&measured](const wxString& line) {
      ++measured;
      return int(line.length()) * 10;
    });
    const wxArrayString lines = wxSplit(shown, '\n', '\0');
    EXPECT_LE(lines.size(), size_t(MessageSeam::kMostWordLines + 3)) << shown.Left(400);
    for (const wxString& line : lines) EXPECT_LE(int(line.length()) * 10, kRule) << line.Left(100);
    wxString joined = shown;
    joined.Replace("\n", c.breakShown);
    if (*c.breakShown == '\0') joined.Replace(" ", "");
    EXPECT_TRUE(joined.StartsWith(c.start)) << shown.Left(100);
    EXPECT_TRUE(shown.Contains(wxString(wxUniChar(0x2026)))) << shown.Left(400);
    EXPECT_TRUE(joined.EndsWith(c.end)) << shown.Right(200);
    EXPECT_LT(measured, 2000) << "measures of the text";
  }
}

// A settings file that is a symbolic link (to a file in a folder of the
// user's own, by an absolute or a relative path, or through a second link)
// stays a link: two saves reach the file it leads to, each written there
// whole, through a temporary file in that folder.
TEST_F(Platform, ASettingsFileBehindALinkStaysALink) {
  const struct {
    const char* what;
    const char* link;    // what the link in "config/" holds
    const char* second;  // a second link in "mine/" to the file, or null
  } cases[] = {
      {"an absolute link", "ABS", nullptr},
      {"a relative link", "../mine/kestrom.conf", nullptr},
      {"a link to a link", "../mine/via.conf", "kestrom.conf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path root = std::filesystem::path(m_dir.utf8_string()) / "links";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "mine");
    const std::filesystem::path target = root / "mine/kestrom.conf";
    {
      std::ofstream(target, std::ios::binary) << "[Settings]\nPlayDelay=40\n";
    }
    if (c.second != nullptr) std::filesystem::create_symlink(c.second, root / "mine/via.conf");
    const std::filesystem::path link = root / "config/3D Kestrom.conf";
    std::filesystem::create_symlink(std::string(c.link) == "ABS" ? target.string() : std::string(c.link), link);
    const wxString path = wxString::FromUTF8(link.string());
    {
      ProgramSettings settings("3D Kestrom", path);
      EXPECT_EQ(settings.ReadInt("Settings", "PlayDelay", -1), 40);
      settings.WriteInt("Settings", "MetricUnit", 201);
      ASSERT_TRUE(settings.Flush()) << settings.GetWriteError();
    }
    {
      ProgramSettings settings("3D Kestrom", path);
      settings.WriteInt("Settings", "AngleUnit", 208);
      ASSERT_TRUE(settings.Flush()) << settings.GetWriteError();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileText(wxString::FromUTF8(target.string())), "[Settings]\nPlayDelay=40\nMetricUnit=201\nAngleUnit=208\n");
    EXPECT_EQ(FolderNames(wxString::FromUTF8((root / "config").string())), std::vector<std::string>{"3D Kestrom.conf"});
    std::vector<std::string> mine = {"kestrom.conf"};
    if (c.second != nullptr) mine.push_back("via.conf");
    EXPECT_EQ(FolderNames(wxString::FromUTF8((root / "mine").string())), mine);
  }
  // A link whose file is not there yet: the file is made where it leads.
  const std::filesystem::path root = std::filesystem::path(m_dir.utf8_string()) / "links";
  std::filesystem::remove(root / "mine/kestrom.conf");
  ProgramSettings settings("3D Kestrom", wxString::FromUTF8((root / "config/3D Kestrom.conf").string()));
  settings.WriteInt("Settings", "MetricUnit", 201);
  ASSERT_TRUE(settings.Flush()) << settings.GetWriteError();
  EXPECT_TRUE(std::filesystem::is_symlink(root / "config/3D Kestrom.conf"));
  EXPECT_TRUE(std::filesystem::is_symlink(root / "mine/via.conf"));
  EXPECT_EQ(FileText(wxString::FromUTF8((root / "mine/kestrom.conf").string())), "[Settings]\nMetricUnit=201\n");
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

// A file manager's "Open with" on several files starts one program with all
// of them (a list, "%F"), not one program for each file ("%f").
TEST(DesktopEntries, OpenWithPassesEveryChosenFileToOneProgram) {
  for (const char* name : {"orvexapp.desktop", "kestromapp.desktop"}) {
    SCOPED_TRACE(name);
    std::ifstream entry(std::filesystem::path(orvex_test_paths::SourceDir()) / "platform" / "desktop" / name);
    ASSERT_TRUE(entry.is_open());
    std::string line;
    std::string exec;
    while (std::getline(entry, line)) {
      if (line.rfind("Exec=", 0) == 0) exec = line;
    }
    EXPECT_NE(exec.find(" %F"), std::string::npos) << exec;
    EXPECT_EQ(exec.find("%f"), std::string::npos) << exec;
  }
}

}  // namespace
