// The golfer model's capture and TRC fuzz entry points over fixtures and seeded mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/fuzz_driver.h"

// golfmodels/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (golfmodels/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzGolferCapture(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzTrc(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, GolferCaptureAndTrcImportSurviveMutatedFixtures) {
  const std::string swings = std::string(ORVEX_SOURCE_DIR) + "/tools/tests/data/";
  const std::string trc = std::string(ORVEX_SOURCE_DIR) + "/bodymodel/tests/data/trc/";
  // A whole swing reconstructs in each run: few mutations of it.
  const fuzz_driver::ENTRY entries[] = {
      {"golfercapture", OrvexFuzzGolferCapture, {swings + "swing_model64_right_raw.ovx"}, {}, 12},
      {"trc",
       OrvexFuzzTrc,
       {trc + "leg39_swing_short.trc", trc + "arm26_elbow_flex.trc"},
       {"PathFileType\t4\t(X/Y/Z)\tx.trc\nDataRate\tNumFrames\tNumMarkers\tUnits\n100.0\t\t2.0\t\t1\t\tm\n"
        "Frame#\tTime\tR.Knee\t\t\n\t\tX1\tY1\tZ1\n\n1\t0\t0.1\t0.2\t0.3\n2\t0.01\t\t0.2\t0.3\n"},
       400},
  };
  fuzz_driver::RunEntries(entries, 20261216, std::filesystem::temp_directory_path().string());
}
