// Fuzz entry point: the Wavefront OBJ parser (then the mesh built from it) and the MTL parser on the same bytes.
#include <cstddef>
#include <cstdint>

#include "graphics/cgra_error_handle.h"
#include "graphics/readers/fuzz/fuzz_support.h"
#include "graphics/readers/gr_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  STRING material("fuzz");
  try {
    GR_READER reader;
    auto in = fuzz_support::Stream(data, size);
    const WAVEFRONT_OBJECT_DATA object = reader.ParseWavefrontObject(in, "fuzz.obj", "");
    fuzz_support::BuildWithPlainMaterials(object.mesh, object.materials.size());
    if (!object.materials.empty()) material = object.materials[0].name;
  } catch (const CGraErrorHandle&) {
  }
  try {
    GR_READER reader;
    auto in = fuzz_support::Stream(data, size);
    reader.ParseWavefrontMaterial(in, material, "fuzz.mtl");
  } catch (const CGraErrorHandle&) {
  }
  return 0;
}
