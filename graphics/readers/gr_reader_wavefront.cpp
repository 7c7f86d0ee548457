// GR_READER: Wavefront OBJ objects and the materials of their MTL libraries.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>
#include <optional>
#include <string>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_property.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/textura.h"

using gr_reader_p::SameWord;
using gr_reader_p::ScanFloat;
using gr_reader_p::ScanInt;

namespace {

[[noreturn]] void Fail(int code, const STRING& fileName) {
  throw CGraErrorHandle(code, fileName.GetText(), fileName.GetLength());
}

// The file's bytes as text (a UTF-16 file by its byte-order mark), or the
// failure code with the file name and why the bytes are not text.
std::string DecodeOrFail(std::string bytes, int code, const STRING& fileName) {
  if (const std::optional<std::string> why = gr_reader_p::DecodeTextBytes(bytes)) {
    const std::string text = std::string(fileName.GetText()) + ": " + *why;
    throw CGraErrorHandle(code, text.c_str(), int(text.size()));
  }
  return bytes;
}

// A decimal integer at p (sign allowed), p moved past it; false when there is none or it does not fit.
bool TakeInt(const char*& p, int& value) {
  char* end = nullptr;
  const long long parsed = std::strtoll(p, &end, 10);
  if (end == p || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = int(parsed);
  p = end;
  return true;
}

bool TakeChar(const char*& p, char c) {
  if (*p != c) return false;
  ++p;
  return true;
}

int CountSlashes(const char* token) {
  int count = 0;
  for (; *token != '\0'; ++token) count += *token == '/';
  return count;
}

// One face entry: "v", "v/t", "v/t/n" or "v//n" (checked in the order
// "//", two slashes, one slash, none). Whatever follows the last number is
// ignored, as a scanf would.
struct FACE_ENTRY {
  int index[3] = {0, 0, 0};  // vertex, texture, normal; 0 when absent
  bool hasTexture = false;
  bool hasNormal = false;
};

bool ParseFaceEntry(const char* token, FACE_ENTRY& entry) {
  const char* p = token;
  if (std::strstr(token, "//") != nullptr) {
    entry.hasNormal = true;
    return TakeInt(p, entry.index[0]) && TakeChar(p, '/') && TakeChar(p, '/') && TakeInt(p, entry.index[2]);
  }
  const int slashes = CountSlashes(token);
  if (!TakeInt(p, entry.index[0])) return false;
  if (slashes == 0) return true;
  entry.hasTexture = true;
  if (!TakeChar(p, '/') || !TakeInt(p, entry.index[1])) return false;
  if (slashes == 1) return true;
  entry.hasNormal = true;
  return TakeChar(p, '/') && TakeInt(p, entry.index[2]);
}

// 1-based indices count from the first element of the whole file; negative
// ones back from the last element met before the face line. 0 and indices
// beyond the table name nothing.
bool ResolveIndex(int value, int seen, std::size_t total, int& index) {
  std::int64_t resolved = 0;
  if (value > 0) {
    resolved = std::int64_t(value) - 1;
  } else if (value < 0) {
    resolved = std::int64_t(seen) + value;
  } else {
    return false;
  }
  if (resolved < 0 || resolved >= std::int64_t(total)) return false;
  index = int(resolved);
  return true;
}

}  // namespace

void GR_READER::ReadFaceEntries(WAVEFRONT_OBJECT_DATA& data, const int seen[3], GR_MESH_DATA_POLYGON& polygon) {
  const GR_MESH_DATA& mesh = data.mesh;
  const int corners = m_tokenCount - 1;
  std::vector<int> texCoords, normals;
  for (int k = 1; k <= corners; ++k) {
    FACE_ENTRY entry;
    const std::string corner = "face corner " + std::to_string(k) + " \"" + GetToken(k) + "\"";
    if (!ParseFaceEntry(GetToken(k), entry)) FailWavefront(corner + ": expected v, v/t, v/t/n or v//n");
    int vertex = 0, texCoord = 0, normal = 0;
    if (!ResolveIndex(entry.index[0], seen[0], mesh.vertices.size(), vertex))
      FailWavefront(corner + ": no vertex " + std::to_string(entry.index[0]) + " among the " +
                    std::to_string(mesh.vertices.size()));
    polygon.vertex.push_back(vertex);
    if (entry.hasTexture) {
      if (!ResolveIndex(entry.index[1], seen[2], mesh.texCoords.size() / 2, texCoord))
        FailWavefront(corner + ": no texture coordinate " + std::to_string(entry.index[1]) + " among the " +
                      std::to_string(mesh.texCoords.size() / 2));
      texCoords.push_back(texCoord);
    }
    if (entry.hasNormal) {
      if (!ResolveIndex(entry.index[2], seen[1], mesh.normals.size(), normal))
        FailWavefront(corner + ": no normal " + std::to_string(entry.index[2]) + " among the " +
                      std::to_string(mesh.normals.size()));
      normals.push_back(normal);
    }
  }
  // A face whose corners do not all carry normals (texture coordinates) uses
  // none: the polygon's lists hold one entry per corner or none at all.
  if (int(normals.size()) == corners) {
    polygon.normal = std::move(normals);
  } else {
    data.mesh.computeNormals = true;
  }
  if (int(texCoords.size()) == corners) polygon.texCoord = std::move(texCoords);
}

// Two passes: the first gathers every v, vn and vt; the second follows the
// statements, counting the points met so far for negative indices.
WAVEFRONT_OBJECT_DATA GR_READER::ParseWavefrontText(const STRING& directory) {
  WAVEFRONT_OBJECT_DATA data;
  GR_MESH_DATA& mesh = data.mesh;
  // Every line is kept whole, the last one too when no newline ends it.
  while (NextWholeLine(m_text)) {
    if (m_tokenCount == 0) continue;
    const char* keyword = GetToken(0);
    if (SameWord(keyword, "v") || SameWord(keyword, "vn")) {
      if (m_tokenCount < 4) FailWavefront(std::string(keyword) + " needs three coordinates");
      FVECTOR3 point;
      ScanFloat(GetToken(1), point.x);
      ScanFloat(GetToken(2), point.y);
      ScanFloat(GetToken(3), point.z);
      (keyword[1] == '\0' ? mesh.vertices : mesh.normals).push_back(point);
    } else if (SameWord(keyword, "vt")) {
      if (m_tokenCount < 3) FailWavefront("vt needs two coordinates");
      float uv[2] = {0.0f, 0.0f};
      ScanFloat(GetToken(1), uv[0]);
      ScanFloat(GetToken(2), uv[1]);
      mesh.texCoords.insert(mesh.texCoords.end(), uv, uv + 2);
    }
  }

  m_text.Rewind();
  int seen[3] = {0, 0, 0};  // v, vn, vt
  std::vector<STRING> libraries;
  GR_MESH_DATA_SURFACE current;  // slot -1: the scene's default material
  auto closeSurface = [&] {
    if (!current.polygons.empty()) mesh.surfaces.push_back(std::move(current));
    current = GR_MESH_DATA_SURFACE();
  };
  while (NextWholeLine(m_text)) {
    if (m_tokenCount == 0) continue;
    const char* keyword = GetToken(0);
    if (SameWord(keyword, "v")) {
      ++seen[0];
    } else if (SameWord(keyword, "vn")) {
      ++seen[1];
    } else if (SameWord(keyword, "vt")) {
      ++seen[2];
    } else if (SameWord(keyword, "mtllib")) {
      // Several libraries may be named: each is tried in order.
      if (m_tokenCount < 2) FailWavefront("mtllib names no library");
      libraries.clear();
      for (int k = 1; k < m_tokenCount; ++k) libraries.push_back(directory + GetToken(k));
    } else if (SameWord(keyword, "usemap")) {
      if (m_tokenCount < 2) FailWavefront("usemap names no map");
    } else if (SameWord(keyword, "usemtl")) {
      if (m_tokenCount < 2) FailWavefront("usemtl names no material");
      closeSurface();
      data.materials.push_back({STRING(GetToken(1)), libraries});
      current.frontMaterial = int(data.materials.size()) - 1;
      current.texture = current.frontMaterial;  // the material's texture map, if it has one
    } else if (SameWord(keyword, "f") || SameWord(keyword, "fo")) {
      // A face needs three entries; a bare "f" is as broken as one of two.
      if (m_tokenCount < 4)
        FailWavefront("a face needs at least 3 corners, found " + std::to_string(m_tokenCount - 1));
      GR_MESH_DATA_POLYGON polygon;
      ReadFaceEntries(data, seen, polygon);
      current.polygons.push_back(std::move(polygon));
    }
  }
  closeSurface();
  return data;
}

// Statements before the requested block are skipped; the next newmtl after
// it ends the reading.
WAVEFRONT_MATERIAL_DATA GR_READER::ParseWavefrontMaterialText(const STRING& name, const STRING& libraryPath) {
  WAVEFRONT_MATERIAL_DATA data;
  GR_MATERIAL_VALUES& values = data.values;
  float alpha = 1.0f;
  auto require = [&](int tokens) {
    if (m_tokenCount < tokens) Fail(2417, libraryPath);
  };
  auto readColour = [&](float rgba[4]) {
    require(4);
    rgba[0] = rgba[1] = rgba[2] = 0.0f;
    for (int i = 0; i < 3; ++i) ScanFloat(GetToken(i + 1), rgba[i]);
    rgba[3] = alpha;
  };
  while (NextWholeLine(m_materialText)) {
    if (m_tokenCount == 0) continue;
    const char* keyword = GetToken(0);
    if (SameWord(keyword, "newmtl")) {
      if (data.found) break;
      data.found = m_tokenCount >= 2 && SameWord(GetToken(1), name.GetText());
      continue;
    }
    if (!data.found) continue;
    if (SameWord(keyword, "Ka")) {
      readColour(values.ambient);
    } else if (SameWord(keyword, "Kd")) {
      readColour(values.diffuse);
    } else if (SameWord(keyword, "Ks")) {
      readColour(values.specular);
    } else if (SameWord(keyword, "Ns")) {
      require(2);
      ScanFloat(GetToken(1), values.shininess);
      if (values.shininess > 128.0f) values.shininess = 128.0f;
    } else if (SameWord(keyword, "d")) {
      require(2);
      ScanFloat(GetToken(1), alpha);
      values.diffuse[3] = values.ambient[3] = values.specular[3] = alpha;
    } else if (SameWord(keyword, "map_Kd")) {
      require(2);
      data.textureMap = GetToken(1);
    } else if (SameWord(keyword, "refl")) {
      require(2);
      ScanInt(GetToken(1), data.reflection);
    }
  }
  return data;
}

WAVEFRONT_OBJECT_DATA GR_READER::ParseWavefrontObject(std::istream& in, const STRING& fileName,
                                                      const STRING& directory) {
  WAVEFRONT_OBJECT_DATA data;
  Guarded([&] {
    m_fileName = fileName;
    m_text.SetText(DecodeOrFail(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                                2412, fileName));
    data = ParseWavefrontText(directory);
  });
  return data;
}

WAVEFRONT_MATERIAL_DATA GR_READER::ParseWavefrontMaterial(std::istream& in, const STRING& name,
                                                          const STRING& libraryPath) {
  WAVEFRONT_MATERIAL_DATA data;
  Guarded([&] {
    m_materialText.SetText(DecodeOrFail(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), 2417, libraryPath));
    data = ParseWavefrontMaterialText(name, libraryPath);
  });
  return data;
}

GR_PROPERTY* GR_READER::ObtainWavefrontMaterial(SCENE* scene, const STRING& name, const std::vector<STRING>& libraries,
                                                bool warnMissing, STRING& textureMap, int& reflection) {
  if (GR_PROPERTY* material = FindMaterial(scene, name.GetText())) return material;
  WAVEFRONT_MATERIAL_DATA data;
  // Without any mtllib before the usemtl there is no library to read: the
  // material is one the libraries lack. The first library holding it wins.
  for (const STRING& library : libraries) {
    std::string contents;
    if (!gr_reader_p::ReadWholeFile(library, contents)) {
      if (!warnMissing) Fail(2404, library);
      const std::string what = std::string(m_fileName.GetText()) + ": material library \"" + library.GetText() +
                               "\" cannot be read; its materials get the default colours";
      if (std::find(m_warnings.begin(), m_warnings.end(), what) == m_warnings.end()) Warn(what);
      continue;
    }
    m_materialText.SetText(DecodeOrFail(std::move(contents), 2417, library));
    data = ParseWavefrontMaterialText(name, library);
    m_materialText.Close();
    if (data.found) break;
  }
  if (data.found) {
    textureMap = data.textureMap;
    reflection = data.reflection;
    return AddPendingMaterial(name, data.values);
  }
  // Not in the library: the default material's colours under the name asked for.
  GR_PROPERTY* fallback = DefaultMaterial(scene);
  if (fallback == nullptr) return nullptr;
  GR_MATERIAL_VALUES values;
  for (int i = 0; i < 4; ++i) {
    values.diffuse[i] = fallback->GetDiffuse()[i];
    values.ambient[i] = fallback->GetAmbient()[i];
    values.specular[i] = fallback->GetSpecular()[i];
  }
  values.shininess = fallback->GetShininess();
  return AddPendingMaterial(name, values);
}

GR_PROPERTY* GR_READER::ReadWavefrontMaterial(SCENE* scene, const STRING& name, const STRING& libraryPath,
                                              STRING& textureMap, int& reflection) {
  GR_PROPERTY* result = nullptr;
  Guarded([&] {
    std::vector<STRING> libraries;
    if (libraryPath.GetLength() > 0) libraries.push_back(libraryPath);
    result = ObtainWavefrontMaterial(scene, name, libraries, false, textureMap, reflection);
    Commit(scene, false);
  });
  return result;
}

GR_GEOMETRY_GL* GR_READER::ReadWavefrontObject(SCENE* scene, const STRING& path, const STRING& nodeName) {
  GR_GEOMETRY_GL* result = nullptr;
  Guarded([&] {
    const STRING directory = gr_reader_p::DirectoryOf(path);
    std::string contents;
    if (!gr_reader_p::ReadWholeFile(path, contents)) Fail(2402, path);
    m_fileName = path;
    m_text.SetText(DecodeOrFail(std::move(contents), 2412, path));
    const WAVEFRONT_OBJECT_DATA data = ParseWavefrontText(directory);
    m_text.Close();
    CheckNodeName(scene, nodeName);

    // Every usemtl in file order, faces or not: its material and its texture map.
    std::vector<GR_PROPERTY*> materials;
    std::vector<TEXTURA*> textures;
    for (const WAVEFRONT_MATERIAL_SLOT& slot : data.materials) {
      STRING textureMap;
      int reflection = 0;
      materials.push_back(ObtainWavefrontMaterial(scene, slot.name, slot.libraries, true, textureMap, reflection));
      TEXTURA* texture = nullptr;
      if (textureMap.GetLength() > 0) {
        texture = ObtainTextureImage(scene, directory + textureMap);
        if (reflection == 1) {
          texture->SetSphereMapping();
        } else {
          texture->SetEnvMode(1);  // modulate
        }
      }
      textures.push_back(texture);
    }
    m_entity = BuildMesh(data.mesh, path, materials, DefaultMaterial(scene), textures);
    MakeGeometryNode(scene, nodeName);
    result = Commit(scene, false);
  });
  return result;
}
