// The capture and force-platform readers' fuzz entry points over fixtures and seeded mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/fuzz_driver.h"

// bodymodel/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (bodymodel/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzCapture(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzForceFile(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, CaptureAndForceReadersSurviveMutatedFixtures) {
  const std::string swings = std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/";
  const fuzz_driver::ENTRY entries[] = {
      // Mutations of a whole swing are slow: few of them, on the smallest captures.
      {"capture", OrvexFuzzCapture, {swings + "swing_model11_right.ovx", swings + "swing_model41_right.ovx"}, {}, 150},
      {"forcefile",
       OrvexFuzzForceFile,
       {},
       {"Platform export\nRows;3;samples\nTime;Fx;Fy;Fz;Mx;My;Mz\n(s);(N)\n"
        "0;1;2;3;4;5;6;0;0;0;0;0;\n0.001;1;2;3;4;5;6;0;0;0;0;0;\n0.002;1;2;3;4;5;6;0;0;0;0;0\n",
        "x\n;2\n\n\r\n1e3;0;0;0;0;0;0;0;0;0;0;0;\r\n2e3;0;0;-1e-9;0;0;0;0;0;0;0;0;junk\r\n"}},
  };
  fuzz_driver::RunEntries(entries, 20261215, std::filesystem::temp_directory_path().string());
}
