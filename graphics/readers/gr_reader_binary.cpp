// GR_READER: the binary graphic object file ("vof", tag QMBXF), read field by field in little-endian order.
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "core/byte_reader.h"
#include "graphics/cgra_error_handle.h"
#include "graphics/readers/gr_reader.h"

namespace {

// Record sizes in bytes.
constexpr std::uint64_t kHeaderSize = 44;
// A name of 60 bytes, three colours of four floats (48) and the shininess (4).
constexpr std::uint64_t kMaterialSize = 112;
// 60 bytes that the parser skips and an image name of 255.
constexpr std::uint64_t kTextureSize = 315;
// Three doubles; normals have the same size.
constexpr std::uint64_t kVertexSize = 24;
// Two doubles, one coordinate pair.
constexpr std::uint64_t kTexCoordSize = 16;
// Seven 32-bit integers, the fields of SURFACE_RECORD.
constexpr std::uint64_t kSurfaceSize = 28;

// The file's reader: every shortfall is the format error with the file name.
class RECORDS {
 public:
  RECORDS(const std::uint8_t* data, std::size_t size, const STRING& fileName)
      : m_reader(data, size), m_fileName(fileName) {}

  [[noreturn]] void Fail() const { throw CGraErrorHandle(2413, m_fileName.GetText(), m_fileName.GetLength()); }
  void Require(bool condition) const {
    if (!condition) Fail();
  }
  // count records of size bytes must all be there before anything is sized by count.
  void RequireRecords(std::int64_t count, std::uint64_t size) const {
    // The sign is tested first, since a negative count would turn into a huge unsigned one. The
    // product cannot overflow: a 32-bit count times a record size of a few hundred bytes fits
    // easily in 64 bits.
    Require(count >= 0 && m_reader.HasLeft(std::uint64_t(count) * size));
  }
  std::size_t GetLeft() const { return m_reader.GetLeft(); }

  void Skip(std::uint64_t count) { Require(m_reader.Skip(count)); }
  std::int32_t Int() {
    std::int32_t value = 0;
    Require(m_reader.ReadI32(value));
    return value;
  }
  float Float() {
    std::uint32_t bits = 0;
    Require(m_reader.ReadU32(bits));
    return std::bit_cast<float>(bits);
  }
  // A double, kept as float.
  float Double() {
    std::uint32_t low = 0, high = 0;
    Require(m_reader.ReadU32(low) && m_reader.ReadU32(high));
    // The low word comes first in the file: 1.0 is stored as low 0 and high 0x3FF00000.
    return gr_reader_p::ToFloat(std::bit_cast<double>(std::uint64_t(high) << 32 | low));
  }
  // A fixed field of size bytes holding a zero-terminated name: the text up
  // to its zero, or the whole field when no zero ends it inside the field.
  STRING Name(std::uint64_t size) {
    const std::uint8_t* field = m_reader.Take(size);
    Require(field != nullptr);
    const void* zero = std::memchr(field, 0, std::size_t(size));
    const std::size_t length = zero != nullptr ? std::size_t(static_cast<const std::uint8_t*>(zero) - field) : size;
    // Copied into a string first to gain a closing zero, which a completely filled field lacks. A
    // 12-byte field with "QMBXF" and zeros after it gives length 5.
    return STRING(std::string(reinterpret_cast<const char*>(field), length).c_str());
  }
  // A 1-based index into a table of count entries, made 0-based.
  int Index(std::int64_t count) {
    // Widened before the subtraction, so the smallest 32-bit value cannot overflow. With a count
    // of 8, the file's 1 becomes 0 and 8 becomes 7, while 0 and 9 are refused; with a count of 0
    // every index is.
    const std::int64_t index = std::int64_t(Int()) - 1;
    Require(index >= 0 && index < count);
    return int(index);
  }

 private:
  BYTE_READER m_reader;
  // A reference, so the name must outlive this object.
  const STRING& m_fileName;
};

// The fields stand in file order, which the reading below depends on. The last four are 1-based,
// and 0 means none for back, texture and second.
struct SURFACE_RECORD {
  std::int32_t polygons, normalMode, orientation, front, back, texture, second;
};

}  // namespace

// Goes through the bytes once, front to back: header, materials, textures, vertices, normals,
// texture coordinates, surface records, then the polygons of all surfaces. Each count is checked
// against the bytes left before a table is sized by it, so a damaged count gives 2413 and not a
// huge allocation. Bytes after the last polygon are not looked at. The result keeps no pointer
// into the input.
BINARY_OBJECT_DATA GR_READER::ParseBinaryObject(const std::uint8_t* bytes, std::size_t size, const STRING& fileName) {
  BINARY_OBJECT_DATA data;
  GR_MESH_DATA& mesh = data.mesh;
  RECORDS file(bytes, size, fileName);
  try {
    // The 44 bytes are the 4 skipped, the tag of 12 and seven counts of 4.
    file.RequireRecords(1, kHeaderSize);
    file.Skip(4);
    const STRING tag = file.Name(12);
    const std::int32_t vertexCount = file.Int();
    const std::int32_t normalCount = file.Int();
    const std::int32_t texCoordCount = file.Int();
    const std::int32_t surfaceCount = file.Int();
    const std::int32_t maxPolygons = file.Int();
    const std::int32_t materialCount = file.Int();
    const std::int32_t textureCount = file.Int();
    // The normal, texture coordinate and texture counts are not tested here: for these, zero or
    // less means that the table is absent.
    file.Require(gr_reader_p::SameWord(tag.GetText(), "QMBXF") && vertexCount > 0 && surfaceCount > 0 &&
                 maxPolygons > 0 && materialCount > 0);

    file.RequireRecords(materialCount, kMaterialSize);
    data.materials.resize(std::size_t(materialCount));
    for (BINARY_MATERIAL& material : data.materials) {
      material.name = file.Name(60);
      for (float& value : material.values.diffuse) value = file.Float();
      for (float& value : material.values.ambient) value = file.Float();
      for (float& value : material.values.specular) value = file.Float();
      material.values.shininess = file.Float();
    }
    if (textureCount > 0) {
      file.RequireRecords(textureCount, kTextureSize);
      for (std::int32_t i = 0; i < textureCount; ++i) {
        file.Skip(60);
        data.textures.push_back(file.Name(255));
      }
    }
    file.RequireRecords(vertexCount, kVertexSize);
    mesh.vertices.resize(std::size_t(vertexCount));
    for (FVECTOR3& vertex : mesh.vertices) {
      vertex.x = file.Double();
      vertex.y = file.Double();
      vertex.z = file.Double();
    }
    if (normalCount > 0) {
      file.RequireRecords(normalCount, kVertexSize);
      mesh.normals.resize(std::size_t(normalCount));
      for (FVECTOR3& normal : mesh.normals) {
        normal.x = file.Double();
        normal.y = file.Double();
        normal.z = file.Double();
      }
    }
    if (texCoordCount > 0) {
      file.RequireRecords(texCoordCount, kTexCoordSize);
      // Two floats per pair, so 4 pairs give 8 values.
      mesh.texCoords.resize(std::size_t(texCoordCount) * 2);
      for (float& value : mesh.texCoords) value = file.Double();
    }

    file.RequireRecords(surfaceCount, kSurfaceSize);
    // The records of all surfaces come before the first polygon, so they are kept here for the
    // second loop.
    std::vector<SURFACE_RECORD> records(static_cast<std::size_t>(surfaceCount));
    // A negative count becomes 0, so that a surface without a texture still passes the range test
    // below.
    const std::int32_t textures = textureCount > 0 ? textureCount : 0;
    for (SURFACE_RECORD& r : records) {
      // A braced list is evaluated from left to right, which keeps the seven reads in file order;
      // arguments of an ordinary function call would not promise that.
      r = {file.Int(), file.Int(), file.Int(), file.Int(), file.Int(), file.Int(), file.Int()};
      // A front material of 0 would name no material at all.
      file.Require(r.polygons >= 1 && r.polygons <= maxPolygons && (r.normalMode == 0 || r.normalMode == 1) &&
                   (r.orientation == 0 || r.orientation == 1) && r.front >= 1 && r.front <= materialCount &&
                   r.back >= 0 && r.back <= materialCount && r.texture >= 0 && r.texture <= textures && r.second >= 0 &&
                   r.second <= textures);
    }

    const std::int64_t vertices = std::int64_t(mesh.vertices.size());
    const std::int64_t normals = std::int64_t(mesh.normals.size());
    // Counted in pairs, because the file's indices number pairs and not single floats.
    const std::int64_t texCoords = std::int64_t(mesh.texCoords.size() / 2);
    mesh.surfaces.resize(records.size());
    for (std::size_t s = 0; s < records.size(); ++s) {
      const SURFACE_RECORD& r = records[s];
      GR_MESH_DATA_SURFACE& surface = mesh.surfaces[s];
      surface.frontMaterial = r.front - 1;
      // A back material of 0 becomes slot -1, none; the front slot cannot be negative after the
      // test above.
      surface.backMaterial = r.back - 1;
      surface.texture = r.texture - 1;
      surface.order = r.orientation;
      // Each corner has one 4-byte index in every list present, and a true comparison adds 1. With
      // normals and one texture there are 3 lists, so a triangle needs 3 * 4 * 3 = 36 bytes.
      const std::uint64_t lists = 1 + (r.normalMode == 1) + (r.texture > 0) + (r.second > 0);
      file.RequireRecords(r.polygons, 4);  // each polygon holds its count at least
      surface.polygons.resize(std::size_t(r.polygons));
      for (GR_MESH_DATA_POLYGON& polygon : surface.polygons) {
        const std::int32_t corners = file.Int();
        file.Require(corners > 0);
        file.RequireRecords(corners, 4 * lists);
        polygon.vertex.resize(std::size_t(corners));
        for (int& index : polygon.vertex) index = file.Index(vertices);
        if (r.normalMode == 1) {
          polygon.normal.resize(std::size_t(corners));
          for (int& index : polygon.normal) index = file.Index(normals);
        }
        // Read even when a second list follows, since the reader must move past it to reach that
        // one.
        if (r.texture > 0) {
          polygon.texCoord.resize(std::size_t(corners));
          for (int& index : polygon.texCoord) index = file.Index(texCoords);
        }
        if (r.second > 0) {
          // The second list replaces the first.
          polygon.texCoord.resize(std::size_t(corners));
          for (int& index : polygon.texCoord) index = file.Index(texCoords);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    // Translated here as well as in Guarded, because this static function can be called without a
    // reader.
    throw CGraErrorHandle(9999, nullptr, 0);
  }
  return data;
}

GR_GEOMETRY_GL* GR_READER::ReadBinaryObject(SCENE* scene, const STRING& path, const STRING& nodeName, int environment) {
  GR_GEOMETRY_GL* result = nullptr;
  Guarded([&] {
    std::string contents;
    if (!gr_reader_p::ReadWholeFile(path, contents)) throw CGraErrorHandle(2402, path.GetText(), path.GetLength());
    m_fileName = path;
    // Parsing ends before the scene is consulted, so a broken file fails with nothing made.
    const BINARY_OBJECT_DATA data =
        ParseBinaryObject(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size(), path);
    contents.clear();
    // MakeGeometryNode checks again, but testing now refuses a name in use before any image is
    // loaded.
    CheckNodeName(scene, nodeName);

    std::vector<GR_PROPERTY*> materials;
    for (const BINARY_MATERIAL& record : data.materials) {
      // A material the scene holds already keeps its own colours.
      GR_PROPERTY* material = FindMaterial(scene, record.name.GetText());
      // One entry per record, even for a repeated name, keeps the slot numbers of the surfaces
      // valid. Of two new records with the same name, the first one's colours are used.
      materials.push_back(material != nullptr ? material : AddPendingMaterial(record.name, record.values));
    }
    const STRING directory = gr_reader_p::DirectoryOf(path);
    std::vector<TEXTURA*> textures;
    // Textures likewise get one entry per record, so a repeated image shares one texture without
    // shifting the slots.
    for (const STRING& image : data.textures) textures.push_back(ObtainTextureImage(scene, directory + image));
    m_entity = BuildMesh(data.mesh, path, materials, DefaultMaterial(scene), textures);
    MakeGeometryNode(scene, nodeName);
    // The materials and textures above become the scene's only here, so an error in building the
    // mesh or the node leaves none of them behind.
    result = Commit(scene, environment != 0);
  });
  return result;
}
