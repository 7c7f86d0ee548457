// GR_READER: the PRAVO graphic object file ("prv") and the PRAVO textured object file ("prvT").
#include <algorithm>
#include <cstdint>
#include <istream>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/gr_representation.h"
#include "graphics/gr_surface.h"
#include "graphics/textura.h"

using gr_reader_p::ScanDouble;
using gr_reader_p::ScanInt;

namespace {

[[noreturn]] void Fail(int code, const STRING& fileName) {
  throw CGraErrorHandle(code, fileName.GetText(), fileName.GetLength());
}

// Room to reserve for count items of at least minBytes bytes each in what is left of a file.
std::size_t Bounded(std::int64_t count, std::size_t bytesLeft, std::size_t minBytes) {
  if (count <= 0) return 0;
  return std::min(std::size_t(count), bytesLeft / minBytes + 1);
}

}  // namespace

// Title, header, material, vertex, normal and surface lines, then the
// polygon section as free-form numbers. The textured form has six tokens per
// material line and x y z u v per vertex.
PRAVO_OBJECT_DATA GR_READER::ParsePravoText(bool textured, int errorCode) {
  PRAVO_OBJECT_DATA data;
  GR_MESH_DATA& mesh = data.mesh;
  if (!NextStrictLine(m_text)) Fail(errorCode, m_fileName);  // the title must exist and end
  ReadTokens(6, errorCode);
  int header[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) ScanInt(GetToken(i), header[i]);
  const int vertexCount = header[0];
  const int normalCount = header[1];
  const int surfaceCount = header[2];
  const int materialCount = header[4];
  if (vertexCount < 0 || surfaceCount < 0 || materialCount < 0) Fail(errorCode, m_fileName);
  data.textureFlag = textured ? 0 : header[5];

  // The counts come from the file: every item is a line that must be there,
  // so the tables grow as lines are read instead of being sized up front.
  for (int i = 0; i < materialCount; ++i) {
    ReadTokens(textured ? 6 : 1, errorCode);
    data.materials.emplace_back(GetToken(0));
  }
  for (int i = 0; i < vertexCount; ++i) {
    ReadTokens(textured ? 5 : 3, errorCode);
    FVECTOR3 vertex;
    ScanDouble(GetToken(0), vertex.x);
    ScanDouble(GetToken(1), vertex.y);
    ScanDouble(GetToken(2), vertex.z);
    mesh.vertices.push_back(vertex);
    if (textured) {
      float uv[2] = {0.0f, 0.0f};
      ScanDouble(GetToken(3), uv[0]);
      ScanDouble(GetToken(4), uv[1]);
      mesh.texCoords.insert(mesh.texCoords.end(), uv, uv + 2);
    }
  }
  for (int i = 0; i < normalCount; ++i) {
    ReadTokens(3, errorCode);
    FVECTOR3 normal;
    ScanDouble(GetToken(0), normal.x);
    ScanDouble(GetToken(1), normal.y);
    ScanDouble(GetToken(2), normal.z);
    mesh.normals.push_back(normal);
  }

  std::vector<int> polygonCounts, normalModes;
  for (int i = 0; i < surfaceCount; ++i) {
    ReadTokens(5, errorCode);
    int field[5] = {0, 0, 0, 0, 0};
    for (int k = 0; k < 5; ++k) ScanInt(GetToken(k), field[k]);
    const int polygons = field[0], normalMode = field[1], orientation = field[2];
    const int front = field[3], back = field[4];
    if (polygons <= 0 || normalMode < 0 || normalMode > 2 || orientation < 0 || orientation > 2 || front < 1 ||
        front > materialCount || back < 1 || back > materialCount) {
      Fail(errorCode, m_fileName);
    }
    GR_MESH_DATA_SURFACE surface;
    surface.frontMaterial = front - 1;
    surface.backMaterial = back - 1;
    surface.order = orientation;
    mesh.surfaces.push_back(std::move(surface));
    polygonCounts.push_back(polygons);
    normalModes.push_back(normalMode);
  }

  const std::int64_t vertexTotal = std::int64_t(mesh.vertices.size());
  const std::int64_t normalTotal = std::int64_t(mesh.normals.size());
  for (std::size_t s = 0; s < mesh.surfaces.size(); ++s) {
    GR_MESH_DATA_SURFACE& surface = mesh.surfaces[s];
    // Normal mode 1 is the only one whose polygons can be read; a surface of
    // mode 0 or 2 fails at its first vertex entry.
    const int normalMode = normalModes[s];
    surface.polygons.reserve(Bounded(polygonCounts[s], m_text.GetBytesLeft(), 2));
    for (int p = 0; p < polygonCounts[s]; ++p) {
      int corners = 0;
      if (!m_text.ExtractInt(corners) || corners <= 0) Fail(errorCode, m_fileName);
      GR_MESH_DATA_POLYGON polygon;
      polygon.vertex.reserve(Bounded(corners, m_text.GetBytesLeft(), 4));
      polygon.normal.reserve(polygon.vertex.capacity());
      for (int k = 0; k < corners; ++k) {
        int vertex = 0, normal = 0;
        if (!m_text.ExtractInt(vertex)) Fail(errorCode, m_fileName);
        if (normalMode != 1 || !m_text.ExtractInt(normal)) Fail(errorCode, m_fileName);
        // 1-based indices into the tables read above; anything else would
        // leave the polygon pointing outside the mesh's arrays.
        const std::int64_t v = std::int64_t(vertex) - 1, n = std::int64_t(normal) - 1;
        if (v < 0 || v >= vertexTotal || n < 0 || n >= normalTotal) Fail(errorCode, m_fileName);
        polygon.vertex.push_back(int(v));
        polygon.normal.push_back(int(n));
      }
      if (textured) polygon.texCoord = polygon.vertex;  // each corner takes its vertex's u, v
      surface.polygons.push_back(std::move(polygon));
    }
  }
  return data;
}

PRAVO_OBJECT_DATA GR_READER::ParsePravoObject(std::istream& in, const STRING& fileName) {
  PRAVO_OBJECT_DATA data;
  Guarded([&] {
    SetText(in, fileName);
    data = ParsePravoText(false, 2411);
  });
  return data;
}

PRAVO_OBJECT_DATA GR_READER::ParsePravoTexturedObject(std::istream& in, const STRING& fileName) {
  PRAVO_OBJECT_DATA data;
  Guarded([&] {
    SetText(in, fileName);
    data = ParsePravoText(true, 2415);
  });
  return data;
}

GR_GEOMETRY_GL* GR_READER::ReadPravoObject(SCENE* scene, const STRING& path, const STRING& materialFile,
                                           const STRING& nodeName, const STRING& textureImage) {
  GR_GEOMETRY_GL* result = nullptr;
  Guarded([&] {
    if (!OpenText(path)) Fail(2402, path);
    const PRAVO_OBJECT_DATA data = ParsePravoText(false, 2411);
    m_text.Close();
    CheckNodeName(scene, nodeName);

    const STRING file = materialFile.GetLength() > 0 ? materialFile : GetDefaultMaterialFile();
    std::vector<GR_PROPERTY*> materials;
    for (const STRING& name : data.materials) materials.push_back(ObtainPravoMaterial(scene, name, file));
    m_entity = BuildMesh(data.mesh, path, materials, DefaultMaterial(scene), {});
    GR_GEOMETRY_GL* node = MakeGeometryNode(scene, nodeName);

    if (data.textureFlag > 0) {
      // The definition file is the object file with "txp" for its last three characters.
      STRING definition = path.Left(path.GetLength() - 3);
      definition += "txp";
      ApplyPravoTexture(scene, definition, node);
    }
    if (textureImage.GetLength() > 0) {
      // One image over the whole object: planes fitted to the node's box,
      // repeated 5 times along each of the box's two longest sides.
      TEXTURA* texture = ObtainTextureImage(scene, gr_reader_p::DirectoryOf(path) + textureImage);
      float sPlane[4], tPlane[4];
      node->GetRepresentation()->ComputeTexturePlanes(sPlane, tPlane, 5.0f, 5.0f, -1, -1);
      GR_OBJECT* object = node->GetObject();
      for (int i = 0; i < object->GetSurfaceCount(); ++i) {
        GR_SURFACE* surface = object->GetSurface(i);
        surface->GenerateTexCoords(sPlane, tPlane);
        surface->SetTexture(texture);
      }
    }
    result = Commit(scene, false);
  });
  return result;
}

GR_GEOMETRY_GL* GR_READER::ReadPravoTexturedObject(SCENE* scene, const STRING& path, const STRING& nodeName,
                                                   const STRING& textureImage) {
  GR_GEOMETRY_GL* result = nullptr;
  Guarded([&] {
    // Without an image name there is nothing to cover the object with.
    TEXTURA* texture = textureImage.GetLength() > 0
                           ? ObtainTextureImage(scene, gr_reader_p::DirectoryOf(path) + textureImage)
                           : nullptr;
    if (!OpenText(path)) Fail(2402, path);
    const PRAVO_OBJECT_DATA data = ParsePravoText(true, 2415);
    m_text.Close();
    CheckNodeName(scene, nodeName);

    const STRING file = GetDefaultMaterialFile();
    std::vector<GR_PROPERTY*> materials;
    for (const STRING& name : data.materials) materials.push_back(ObtainPravoMaterial(scene, name, file));
    m_entity = BuildMesh(data.mesh, path, materials, DefaultMaterial(scene), {});
    GR_GEOMETRY_GL* node = MakeGeometryNode(scene, nodeName);
    if (texture != nullptr) {
      texture->SetEnvMode(0);  // decal
      GR_OBJECT* object = node->GetObject();
      for (int i = 0; i < object->GetSurfaceCount(); ++i) object->GetSurface(i)->SetTexture(texture);
    }
    result = Commit(scene, false);
  });
  return result;
}
