// Helpers of the soccer library tests: a scratch folder per test, files written and read whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bodymodel/animated_model.h"
#include "core/tests/core_test_support.h"

namespace soccer_test {

namespace fs = std::filesystem;

// A folder of the running test's own in the build tree, made empty.
inline fs::path ScratchFolder() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(ORVEX_SCRATCH_DIR) /
                          (std::string("soccermodels_") + test->test_suite_name() + "." + test->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The codes on a model's error stack, oldest first; the stack is left empty.
inline std::vector<int> ErrorCodes(ANIMATED_MODEL& model) {
  std::vector<int> codes;
  int level = 0, code = 0;
  char text[257];
  while (model.PopError(&level, &code, text)) codes.insert(codes.begin(), code);
  return codes;
}

}  // namespace soccer_test
