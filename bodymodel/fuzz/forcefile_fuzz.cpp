// Fuzz entry point: the force-platform file reader, then every analysis sample of the table it accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bodymodel/force_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  FORCE_TABLE table;
  std::string error;
  if (!ReadForceFile(in, "fuzz.txt", table, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (table.rowCount < 2 || table.values.size() != std::size_t(table.rowCount) * FORCE_TABLE::kColumnCount)
    std::abort();
  const double dt = table.GetSampleInterval();
  for (int f = 0; f < 200; ++f) {
    double wrench[6];
    double load = 0.0;
    table.GetForcePlatformSample(f, dt * 3.7, dt * 0.5, wrench, load);
  }
  return 0;
}
