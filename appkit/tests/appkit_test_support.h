// Helpers of the kit's tests, also used by the programs' tests: a scratch program folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace appkit_test {

// A fresh folder tree unique to the running test (CTest runs the cases of one
// binary side by side): <root>/bin/ is the program folder, so the data paths
// "../files/..." land in <root>/files/.
class ScratchProgram {
 public:
  ScratchProgram() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    m_root = std::filesystem::path(ORVEX_SCRATCH_DIR) / "program_test" /
             (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "bin");
  }
  ~ScratchProgram() {
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  ScratchProgram(const ScratchProgram&) = delete;
  ScratchProgram& operator=(const ScratchProgram&) = delete;

  // The program folder, ending with '/'.
  std::string Folder() const { return (m_root / "bin").string() + "/"; }
  // A path below the root ("files/materials/SkinDB.txt").
  std::string Path(const std::string& relative) const { return (m_root / relative).string(); }
  // Writes text to a file below the root, making its folders.
  std::string Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = m_root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

 private:
  std::filesystem::path m_root;
};

}  // namespace appkit_test
