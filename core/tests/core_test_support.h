// Small helpers shared by the tests of the biomechanics classes and the modules above them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "core/error_exception.h"

// The code of the ERROR_EXCEPTION the action throws, 0 when it throws none.
template <class Action>
int ErrorCode(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const ERROR_EXCEPTION& e) {
    return e.code;
  }
  return 0;
}

// A whole file's bytes (as a string, or any container of chars or bytes); empty
// when the file cannot be read.
template <class Bytes = std::string>
Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Bytes(bytes.begin(), bytes.end());
}

// An empty folder for the running test, "<build>/tmp/<prefix><suite>.<test>"
// (cases run in parallel never share one), removed with its contents when the
// object goes. Construct it inside a test or a fixture.
class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix = "") {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::path(ORVEX_SCRATCH_DIR) /
             (prefix + test->test_suite_name() + "." + test->name());
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // Writes text (bytes as given) to a file in the folder; returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = m_path / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

 private:
  std::filesystem::path m_path;
};
