// Helpers of the golf program tests: the kit's scratch program folder and error-stack draining.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "appkit/tests/appkit_test_support.h"
#include "core/error_exception.h"
#include "core/tests/core_test_support.h"

namespace golf_test {

using appkit_test::ScratchProgram;

struct ERROR_ENTRY {
  int level;
  int code;
  std::string text;
};

// Empties the global error stack, newest entry first.
inline std::vector<ERROR_ENTRY> DrainErrors() {
  std::vector<ERROR_ENTRY> entries;
  int level = 0, code = 0;
  char text[kErrorTextSize] = {};
  while (ErrorStackCount() > 0 && ErrorStackPop(&level, &code, text) != 0) entries.push_back({level, code, text});
  return entries;
}

}  // namespace golf_test
