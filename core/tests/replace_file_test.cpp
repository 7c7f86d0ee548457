// Tests of WriteFileReplacing: a save replaces the file whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/replace_file.h"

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

TEST_F(ReplaceFile, ReadOnlyFolderGivesTheSameRefusal) {
  Write(m_dir / "swing.ovx", "old contents");
  fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (geteuid() == 0) GTEST_SKIP() << "root creates files in a read-only folder";
  EXPECT_EQ(WriteFileReplacing((m_dir / "swing.ovx").c_str(), "new", 3), REPLACE_RESULT::kCannotCreate);
  EXPECT_EQ(Read(m_dir / "swing.ovx"), "old contents");
}

}  // namespace
