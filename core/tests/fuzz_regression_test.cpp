// The model-definition reader's fuzz entry point over definition texts and seeded mutations of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/tests/fuzz_driver.h"
#include "core/tests/multibody_fixture.h"

// core/fuzz/modeldefinition_fuzz.cpp, its LLVMFuzzerTestOneInput renamed (core/fuzz/CMakeLists.txt).
extern "C" int OrvexFuzzModelDefinition(const std::uint8_t* data, std::size_t size);

TEST(FuzzRegression, ModelDefinitionReaderSurvivesMutatedTexts) {
  const fuzz_driver::ENTRY entry{"modeldefinition",
                                 OrvexFuzzModelDefinition,
                                 {},
                                 {multibody_test::ArmModelText(),
                                  // a joint hung under its own child
                                  multibody_test::ArmModelText().replace(
                                      multibody_test::ArmModelText().find("ForearmB WristB"), 15, "ForearmB ArmB")}};
  fuzz_driver::RunEntry(entry, 20261214, std::filesystem::temp_directory_path().string());
}
