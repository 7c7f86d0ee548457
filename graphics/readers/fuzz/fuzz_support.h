// Helpers of the fuzz entry points: bytes as a stream, throw-away materials, the failures a reader may report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/gr_mesh_data.h"
#include "graphics/gr_property_gl.h"
#include "graphics/textura.h"

namespace fuzz_support {

inline std::istringstream Stream(const std::uint8_t* data, std::size_t size) {
  return std::istringstream(std::string(reinterpret_cast<const char*>(data), size));
}

// Builds the parsed mesh with one plain material per slot (no scene, no
// OpenGL: nothing is compiled), so that every index the parser let through
// is used to make the polygons and to compute normals.
inline void BuildWithPlainMaterials(const GR_MESH_DATA& mesh, std::size_t materialSlots) {
  std::vector<std::unique_ptr<GR_PROPERTY_GL>> owned;
  std::vector<GR_PROPERTY*> materials;
  for (std::size_t i = 0; i < materialSlots; ++i) {
    owned.push_back(std::make_unique<GR_PROPERTY_GL>("fuzz"));
    materials.push_back(owned.back().get());
  }
  GR_PROPERTY_GL fallback("fuzz default");
  const GR_PTR<GR_MESH_GL> built = BuildMesh(mesh, "fuzz", materials, &fallback, std::vector<TEXTURA*>());
  built->GetBoundingBox();
}

}  // namespace fuzz_support
