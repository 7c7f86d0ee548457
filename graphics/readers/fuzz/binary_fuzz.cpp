// Fuzz entry point: the QMBXF binary object parser, then the mesh built from what it accepts.
#include <cstddef>
#include <cstdint>

#include "graphics/cgra_error_handle.h"
#include "graphics/readers/fuzz/fuzz_support.h"
#include "graphics/readers/gr_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const BINARY_OBJECT_DATA object = GR_READER::ParseBinaryObject(data, size, "fuzz.vof");
    fuzz_support::BuildWithPlainMaterials(object.mesh, object.materials.size());
  } catch (const CGraErrorHandle&) {
  }
  return 0;
}
