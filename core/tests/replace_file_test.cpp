// Tests of WriteFileReplacing: a save replaces the file whole or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/replace_file.h"
#include "core/tests/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;

class ReplaceFile : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("orvex_replace_" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    fs::permissions(m_dir, fs::perms::owner_all);
    fs::remove_all(m_dir);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  int Entries() const { return int(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

  fs::path m_dir;
};

// The mode bits decide, so that the refusal holds when the tests run as root
// (whom access() lets write anything).
TEST_F(ReplaceFile, WriteProtectedFileIsRefusedAndKept) {
  struct Case {
    mode_t mode;
    bool replaced;
  };
  const Case cases[] = {{0444, false}, {0400, false}, {0555, false}, {0000, false}, {0644, true}, {0600, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << c.mode);
    const fs::path file = m_dir / "swing.ovx";
    fs::remove(file);
    Write(file, "old contents");
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const std::string bytes = "new";
    const REPLACE_RESULT result = WriteFileReplacing(file.c_str(), bytes.data(), bytes.size());
    EXPECT_EQ(result, c.replaced ? REPLACE_RESULT::kDone : REPLACE_RESULT::kCannotCreate);
    chmod(file.c_str(), 0600);
    EXPECT_EQ(Read(file), c.replaced ? "new" : "old contents");
    EXPECT_EQ(Entries(), 1);  // no temporary file left behind
  }
}

TEST_F(ReplaceFile, WriteProtectedTargetOfALinkIsRefused) {
  Write(m_dir / "target.ovx", "old contents");
  ASSERT_EQ(chmod((m_dir / "target.ovx").c_str(), 0444), 0);
  fs::create_symlink(m_dir / "target.ovx", m_dir / "link.ovx");
  EXPECT_EQ(WriteFileReplacing((m_dir / "link.ovx").c_str(), "new", 3), REPLACE_RESULT::kCannotCreate);
  EXPECT_EQ(Read(m_dir / "target.ovx"), "old contents");
  EXPECT_TRUE(fs::is_symlink(m_dir / "link.ovx"));
}

// Root writes into any folder: the refusals a user meets are checked as the
// unprivileged user nobody.
TEST_F(ReplaceFile, ReadOnlyFolderGivesTheSameRefusal) {
  Write(m_dir / "swing.ovx", "old contents");
  // Readable and searchable by every user: read-only, not closed.
  ASSERT_EQ(chmod(m_dir.c_str(), 0555), 0);
  REPLACE_RESULT result = REPLACE_RESULT::kDone;
  {
    const ScopedUnprivileged user;
    result = WriteFileReplacing((m_dir / "swing.ovx").c_str(), "new", 3);
  }
  EXPECT_EQ(result, REPLACE_RESULT::kCannotCreate);
  EXPECT_EQ(Read(m_dir / "swing.ovx"), "old contents");
}

// What a failed save records, as the save's message shows it; a success
// records nothing, and taking the failure forgets it.
TEST_F(ReplaceFile, AFailureKeepsItsReasonUntilTaken) {
  Write(m_dir / "protected.ovx", "old contents");
  ASSERT_EQ(chmod((m_dir / "protected.ovx").c_str(), 0444), 0);
  Write(m_dir / "a_file", "x");
  struct Case {
    const char* what;
    fs::path target;
    REPLACE_RESULT result;
    const char* reason;
  };
  const Case cases[] = {
      {"no such folder", m_dir / "missing" / "swing.ovx", REPLACE_RESULT::kCannotCreate, "The folder does not exist."},
      {"a file for a folder", m_dir / "a_file" / "swing.ovx", REPLACE_RESULT::kCannotCreate,
       "The folder does not exist."},
      {"write-protected", m_dir / "protected.ovx", REPLACE_RESULT::kCannotCreate, "The file is write-protected."},
      {"a folder of that name", m_dir, REPLACE_RESULT::kCannotCreate, "A folder of that name is in the way."},
      {"written", m_dir / "fine.ovx", REPLACE_RESULT::kDone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TakeReplaceFailure();
    EXPECT_EQ(WriteFileReplacing(c.target.c_str(), "new", 3), c.result);
    errno = 0;  // what the callers do meanwhile does not matter
    EXPECT_EQ(DescribeReplaceFailure(TakeReplaceFailure()), c.reason);
    EXPECT_EQ(DescribeReplaceFailure(TakeReplaceFailure()), "");
  }
  // A later success forgets an earlier failure.
  EXPECT_EQ(WriteFileReplacing((m_dir / "missing" / "x").c_str(), "new", 3), REPLACE_RESULT::kCannotCreate);
  EXPECT_EQ(WriteFileReplacing((m_dir / "fine.ovx").c_str(), "new", 3), REPLACE_RESULT::kDone);
  EXPECT_EQ(TakeReplaceFailure().error, 0);
}

// A write that stops half-way (here at the process's file-size limit, as it
// would on a full disk) keeps the write's own error and the old file.
TEST_F(ReplaceFile, AWriteThatStopsKeepsItsReasonAndTheOldFile) {
  Write(m_dir / "swing.ovx", "old contents");
  const std::string bytes(4096, 'x');
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  TakeReplaceFailure();
  const REPLACE_RESULT result = WriteFileReplacing((m_dir / "swing.ovx").c_str(), bytes.data(), bytes.size());
  const REPLACE_FAILURE failure = TakeReplaceFailure();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, REPLACE_RESULT::kShortWrite);
  EXPECT_EQ(failure.error, EFBIG);
  EXPECT_EQ(DescribeReplaceFailure(failure), "The file is too large for the disk.");
  EXPECT_EQ(Read(m_dir / "swing.ovx"), "old contents");
  EXPECT_EQ(Entries(), 1);
}

// What a user who may not write is told, whoever runs the tests: a
// read-only folder, and a write-protected file in a folder the user may
// write (refused by its mode bits, without an errno).
TEST_F(ReplaceFile, AnUnprivilegedUserIsToldWhatRefusedTheFile) {
  const fs::path readOnly = m_dir / "read_only";
  const fs::path open = m_dir / "open";
  fs::create_directories(readOnly);
  fs::create_directories(open);
  Write(open / "protected.ovx", "old contents");
  ASSERT_EQ(chmod((open / "protected.ovx").c_str(), 0444), 0);
  ASSERT_EQ(chmod(readOnly.c_str(), 0555), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  struct Case {
    const char* what;
    fs::path target;
    const char* reason;
  };
  const Case cases[] = {
      {"read-only folder", readOnly / "swing.ovx", "The folder is read-only."},
      {"write-protected file", open / "protected.ovx", "The file is write-protected."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    REPLACE_RESULT result = REPLACE_RESULT::kDone;
    REPLACE_FAILURE failure;
    {
      const ScopedUnprivileged user;
      result = WriteFileReplacing(c.target.c_str(), "new", 3);
      failure = TakeReplaceFailure();
    }
    EXPECT_EQ(result, REPLACE_RESULT::kCannotCreate);
    EXPECT_EQ(DescribeReplaceFailure(failure), c.reason);
  }
  EXPECT_FALSE(fs::exists(readOnly / "swing.ovx"));
  EXPECT_EQ(Read(open / "protected.ovx"), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(open), fs::directory_iterator()), 1);
  chmod(readOnly.c_str(), 0755);
}

// The words for each system error a save can meet; others in the system's
// own words.
TEST(ReplaceFailureText, EachErrorInAUsersWords) {
  struct Case {
    int error;
    bool writeProtected;
    std::string text;
  };
  const Case cases[] = {
      {0, false, ""},
      {0, true, "The file is write-protected."},
      {EACCES, true, "The file is write-protected."},
      {EACCES, false, "The folder is read-only."},
      {EPERM, false, "The folder is read-only."},
      {EROFS, false, "The disk is read-only."},
      {ENOSPC, false, "The disk is full."},
      {EDQUOT, false, "The disk is full."},
      {ENOENT, false, "The folder does not exist."},
      {ENOTDIR, false, "The folder does not exist."},
      {EISDIR, false, "A folder of that name is in the way."},
      {ENAMETOOLONG, false, "The name is too long."},
      {EFBIG, false, "The file is too large for the disk."},
      {EIO, false, "The disk could not be written."},
      {EMFILE, false, "Too many open files."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(DescribeReplaceFailure(REPLACE_FAILURE{c.error, c.writeProtected}), c.text);
  }
}

}  // namespace
