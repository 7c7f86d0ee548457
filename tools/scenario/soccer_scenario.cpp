// The soccer program's scenario: the ground and grid objects and the grass picture, made by program.
#include "tools/scenario/soccer_scenario.h"

#include <cstdint>
#include <vector>

#include "core/replace_file.h"
#include "tools/course/course_textures.h"

namespace {

// A matt material of one colour, lit and unlit alike.
QMBXF_MATERIAL FlatMaterial(const char* name, float red, float green, float blue) {
  QMBXF_MATERIAL material;
  material.name = name;
  material.diffuse = {red, green, blue, 1.0f};
  material.ambient = {red, green, blue, 1.0f};
  material.specular = {0.0f, 0.0f, 0.0f, 1.0f};
  material.shininess = 0.0f;
  return material;
}

}  // namespace

QMBXF_OBJECT CalcGroundObject() {
  QMBXF_OBJECT ground;
  ground.materials.push_back(FlatMaterial("sueloGrass", 0.25f, 0.52f, 0.20f));
  ground.textures.push_back("hierba.bmp");
  ground.vertices = {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 1.0, 0.0}};
  // One normal serves the whole flat square, so each corner below uses normal index 1.
  ground.normals = {{0.0, 0.0, 1.0}};
  ground.texCoords = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
  QMBXF_SURFACE surface;
  surface.normalMode = 1;
  surface.texture = 1;
  // The three lists are vertices, normals and texture coordinates. The corners run (0,0), (1,0),
  // (1,1), (0,1), a winding that agrees with the +z normal.
  surface.polygons.push_back({{1, 2, 3, 4}, {1, 1, 1, 1}, {1, 2, 3, 4}});
  ground.surfaces.push_back(surface);
  return ground;
}

QMBXF_OBJECT CalcGridObject() {
  QMBXF_OBJECT grid;
  grid.materials.push_back(FlatMaterial("gridLines", 0.85f, 0.85f, 0.85f));
  // 2 x 2500 / 250 gives 20 cells and 21 points a side, so 441 vertices and 400 quads. The spacing
  // must divide the full width, or the integer division leaves the grid short of its far edges.
  constexpr int kCells = 2 * kGridHalfWidth / kGridSpacing;
  constexpr int kPoints = kCells + 1;
  // Vertex (i, j) at x = -W + i s, y = -W + j s, number 1 + j (cells + 1) + i.
  for (int j = 0; j < kPoints; ++j)
    for (int i = 0; i < kPoints; ++i)
      grid.vertices.push_back({double(-kGridHalfWidth + i * kGridSpacing), double(-kGridHalfWidth + j * kGridSpacing), 0.0});
  grid.normals = {{0.0, 0.0, 1.0}};
  QMBXF_SURFACE surface;
  surface.normalMode = 1;
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      // This relies on x varying fastest in the vertex loop. For j = 1, i = 2 the corner is 1 + 21
      // + 2 = 24, and the quad is 24, 25, 46, 45.
      const std::int32_t corner = 1 + j * kPoints + i;
      // The empty texture-coordinate list is accepted because the surface keeps its default
      // texture of 0.
      surface.polygons.push_back({{corner, corner + 1, corner + 1 + kPoints, corner + kPoints}, {1, 1, 1, 1}, {}});
    }
  }
  grid.surfaces.push_back(surface);
  return grid;
}

bool WriteSoccerScenario(const std::string& folder, std::string* error) {
  struct FILE_BYTES {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<FILE_BYTES> files(3);
  files[0].name = "suelo.vof";
  files[1].name = "grid.vof";
  files[2].name = "hierba.bmp";
  std::string problem;
  // Both objects are turned into bytes before any file is written, so a refused object leaves the
  // folder untouched.
  if (!CalcQmbxfBytes(CalcGroundObject(), &files[0].bytes, &problem) ||
      !CalcQmbxfBytes(CalcGridObject(), &files[1].bytes, &problem)) {
    if (error != nullptr) *error = "scenario object refused: " + problem;
    return false;
  }
  files[2].bytes = CalcBitmapFileBytes(CalcPitchGrassTexture(kGrassSize, kGrassSize));
  // The order decides which file an error names: a missing folder is reported with suelo.vof.
  for (const FILE_BYTES& file : files) {
    const std::string path = folder + "/" + file.name;
    const REPLACE_RESULT result = WriteFileReplacing(path.c_str(), file.bytes.data(), file.bytes.size());
    if (result != REPLACE_RESULT::kDone) {
      if (error != nullptr) {
        *error = (result == REPLACE_RESULT::kCannotCreate ? "cannot create " : "cannot write all of ") + path;
      }
      return false;
    }
  }
  return true;
}
