// The error-text file's fuzz entry point over the program's file and seeded mutations of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/fuzz_driver.h"

// appkit/core/fuzz/errortext_fuzz.cpp, its LLVMFuzzerTestOneInput renamed (appkit/core/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzErrorText(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, ErrorTextSurvivesMutatedFiles) {
  const fuzz_driver::ENTRY entry{"errortext",
                                 OrvexFuzzErrorText,
                                 {(std::string(ORVEX_SOURCE_DIR) + "/data/files/error/englishErrorFile.txt")},
                                 {"3001 Cannot \\n open %s %s\n  12 a b\nx y z\n-5 neg ative\n99999999999 big one\n"},
                                 300};
  fuzz_driver::RunEntry(entry, 20261217, std::filesystem::temp_directory_path().string());
}
