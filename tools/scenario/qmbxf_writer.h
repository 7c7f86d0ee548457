// QMBXF_OBJECT and its writer: a graphic object in the binary object format (".vof", tag QMBXF).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One material record: name (at most 59 characters), colours r, g, b, a.
struct QMBXF_MATERIAL {
  std::string name;
  std::array<float, 4> diffuse{};
  std::array<float, 4> ambient{};
  std::array<float, 4> specular{};
  float shininess = 0.0f;
};

// One polygon: 1-based indices into the object's vertices, and as many
// normal indices (when its surface has normal mode 1) and texture-coordinate
// indices (when its surface has a texture).
struct QMBXF_POLYGON {
  std::vector<std::int32_t> vertices;
  std::vector<std::int32_t> normals;
  std::vector<std::int32_t> texCoords;
};

// One surface: normal mode 0 (no normal indices) or 1, orientation 0 or 1,
// front material 1..M, back material 0 (none) or 1..M, texture 0 (none) or
// 1..X. No second texture-coordinate list is written.
struct QMBXF_SURFACE {
  std::int32_t normalMode = 0;
  std::int32_t orientation = 0;
  std::int32_t frontMaterial = 1;
  std::int32_t backMaterial = 0;
  std::int32_t texture = 0;
  std::vector<QMBXF_POLYGON> polygons;
};

// A whole object: vertices and normals (x, y, z), texture coordinates (u,
// v), materials, texture image names (at most 254 characters, relative to
// the object file's folder) and surfaces. Numbers go out little-endian,
// coordinates as doubles.
struct QMBXF_OBJECT {
  std::vector<QMBXF_MATERIAL> materials;
  std::vector<std::string> textures;
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::array<double, 3>> normals;
  std::vector<std::array<double, 2>> texCoords;
  std::vector<QMBXF_SURFACE> surfaces;
};

// The file's bytes: the 44-byte header (bytes 0..3 zero, the tag "QMBXF"
// zero-padded to 12 bytes, the seven counts), the 112-byte material
// records, the 315-byte texture records (first 60 bytes zero), vertices,
// normals, texture coordinates, the 28-byte surface records and the polygon
// lists. False, with error saying what is wrong, for an object the reader
// would refuse: no vertex, material or surface, a surface without polygons,
// a field or index out of its range, index lists of unequal length, a name
// too long.
bool CalcQmbxfBytes(const QMBXF_OBJECT& object, std::vector<std::uint8_t>* bytes, std::string* error);
