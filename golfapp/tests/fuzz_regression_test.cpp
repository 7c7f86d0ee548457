// The customisation database's and the scene definition reader's fuzz entry points over the program's files and
// seeded mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/fuzz_driver.h"

// golfapp/fuzz/*_fuzz.cpp, each LLVMFuzzerTestOneInput renamed (golfapp/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzCustomizationDb(const std::uint8_t* data, std::size_t size);
extern "C" int OrvexFuzzSceneDefinition(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, CustomizationDbAndSceneDefinitionsSurviveMutatedFiles) {
  const std::string files = std::string(ORVEX_SOURCE_DIR) + "/data/files/";
  // The four database files in one input, separated by zero bytes.
  std::string database;
  for (const char* name : {"TexturesDB.txt", "ConfigDB.txt", "SkinDB.txt", "ClubDB.txt"})
    database += ReadFileBytes(files + "materials/" + name) + std::string(1, '\0');
  const fuzz_driver::ENTRY entries[] = {
      {"customizationdb", OrvexFuzzCustomizationDb, {}, {database}, 400},
      {"scenedefinition",
       OrvexFuzzSceneDefinition,
       {files + "definition/iron.def", files + "definition/man.def"},
       {"## a cube\nOBJECT ../human/cube.obj cube 3\nSCALE 1 CLUBLENGTH 2\nROTATE 0 1.5 0\nTRANSLATE 1 2 3\n"
        "object ..\\human\\cube.obj other 5\r\n"},
       300},
  };
  fuzz_driver::RunEntries(entries, 20261218, std::filesystem::temp_directory_path().string());
}
