// Helpers of the golf program tests: the kit's scratch program folder and error-stack draining.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The error reporter of the documents under test: empties the error stack
// into codes; false (stop) when a fatal entry was among them.
inline bool ReportInto(std::vector<int>* codes) {
  bool goOn = true;
  for (const ERROR_ENTRY& e : DrainErrors()) {
    codes->push_back(e.code);
    if (e.level == 2) goOn = false;
  }
  return goOn;
}

// A program folder holding the delivered data: files/ copied (a test may
// change it), human/ and Texturas/ linked. For the object's life the user's
// data folder (XDG_DATA_HOME) is "userdata" inside it.
class PROGRAM_DATA {
 public:
  explicit PROGRAM_DATA(ScratchProgram& program) {
    namespace fs = std::filesystem;
    const fs::path source(ORVEX_SOURCE_DIR);
    fs::copy(source / "data/files", program.Path("files"), fs::copy_options::recursive);
    fs::create_directory_symlink(source / "data/human", program.Path("human"));
    fs::create_directory_symlink(source / "data/Texturas", program.Path("Texturas"));
    if (const char* old = std::getenv("XDG_DATA_HOME")) m_oldDataHome = old;
    setenv("XDG_DATA_HOME", program.Path("userdata").c_str(), 1);
  }
  ~PROGRAM_DATA() {
    if (m_oldDataHome) {
      setenv("XDG_DATA_HOME", m_oldDataHome->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }
  PROGRAM_DATA(const PROGRAM_DATA&) = delete;
  PROGRAM_DATA& operator=(const PROGRAM_DATA&) = delete;

 private:
  std::optional<std::string> m_oldDataHome;
};

}  // namespace golf_test
