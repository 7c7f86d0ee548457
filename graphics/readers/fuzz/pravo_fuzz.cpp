// Fuzz entry point: the PRAVO object, textured object, material, texture definition and mapping parsers on the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/cgra_error_handle.h"
#include "graphics/readers/fuzz/fuzz_support.h"
#include "graphics/gr_mesh_data.h"
#include "graphics/readers/gr_reader.h"

namespace {

// Two surfaces of one triangle and one quad: what the mapping parser is checked against.
GR_PTR<GR_MESH_GL> SmallMesh(GR_PROPERTY* material) {
  // The triangle and the quad share the four corners of a unit square. BuildMesh gets no material
  // slots, only the fallback material.
  GR_MESH_DATA mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  mesh.surfaces.resize(2);
  mesh.surfaces[0].polygons.push_back({{0, 1, 2}, {}, {}});
  mesh.surfaces[1].polygons.push_back({{0, 1, 2, 3}, {}, {}});
  return BuildMesh(mesh, "fuzz", {}, material, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each parser gets its own try block and a fresh stream, so bytes refused or consumed by one
  // still reach the next from the start. Only CGraErrorHandle counts as a refusal; another
  // exception type leaves the function.
  for (const bool textured : {false, true}) {
    try {
      GR_READER reader;
      auto in = fuzz_support::Stream(data, size);
      const PRAVO_OBJECT_DATA object =
          textured ? reader.ParsePravoTexturedObject(in, "fuzz.prvT") : reader.ParsePravoObject(in, "fuzz.prv");
      fuzz_support::BuildWithPlainMaterials(object.mesh, object.materials.size());
    } catch (const CGraErrorHandle&) {
    }
  }
  try {
    GR_READER reader;
    auto in = fuzz_support::Stream(data, size);
    reader.ParsePravoMaterial(in, "skin");
  } catch (const CGraErrorHandle&) {
  }
  // Stays 0 when the definitions parser throws, so the mapping step below still runs.
  std::size_t definitions = 0;
  try {
    GR_READER reader;
    auto in = fuzz_support::Stream(data, size);
    definitions = reader.ParsePravoTextureDefinitions(in, "fuzz.txp").size();
  } catch (const CGraErrorHandle&) {
  }
  try {
    GR_READER reader;
    auto in = fuzz_support::Stream(data, size);
    const std::vector<PRAVO_TEXTURE_MAPPING> mapping = reader.ParsePravoTextureMapping(in, "fuzz.txd");
    // Declared before the mesh, so the mesh pointer is released first.
    GR_PROPERTY_GL material("fuzz");
    const GR_PTR<GR_MESH_GL> mesh = SmallMesh(&material);
    // Adding 2 keeps the count passed to the check at 2 or more: no definitions give 2, three give
    // 5. Mappings can therefore be checked even when the same bytes hold no valid definitions.
    GR_READER::CheckPravoTextureMapping(mapping, definitions + 2, mesh.Get(), "fuzz.txd");
  } catch (const CGraErrorHandle&) {
  }
  return 0;
}
