// QMBXF_OBJECT and its writer: a graphic object in the binary object format (".vof", tag QMBXF).
#include "tools/scenario/qmbxf_writer.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian output of the format's three number types.
class LE_WRITER {
 public:
  // Appends to the caller's vector without owning it, so the vector must outlive the writer.
  explicit LE_WRITER(std::vector<std::uint8_t>* out) : m_out(out) {}

  // The cast to unsigned is modulo 2^32, so a negative value keeps its two's complement bits: -1
  // goes out as FF FF FF FF.
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) {
    // Copying the bits with memcpy avoids reading a float through an integer pointer, which is
    // undefined. 1.0f has the bits 3F800000 and goes out as 00 00 80 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  void F64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting takes the low byte first whatever the byte order of the host.
    for (int k = 0; k < 8; ++k) m_out->push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
  }
  // The text, then zeros up to size bytes (the text is shorter than size).
  void Text(const std::string& text, std::size_t size) {
    m_out->insert(m_out->end(), text.begin(), text.end());
    // The subtraction is unsigned, so a text longer than size would wrap to a huge count; the name
    // limits in Check prevent that. "QMBXF" in 12 bytes gets 7 zeros.
    m_out->insert(m_out->end(), size - text.size(), 0);
  }
  void Zeros(std::size_t size) { m_out->insert(m_out->end(), size, 0); }

 private:
  void U32(std::uint32_t value) {
    for (int k = 0; k < 4; ++k) m_out->push_back(static_cast<std::uint8_t>(value >> (8 * k)));
  }

  std::vector<std::uint8_t>* m_out;
};

bool IndicesIn(const std::vector<std::int32_t>& indices, std::size_t count) {
  // The test for i >= 1 comes first, so a negative index is never cast to a huge unsigned one.
  // With a count of 4, indices 1 to 4 pass and 0 and 5 fail. An empty list passes, so callers
  // compare lengths themselves.
  return std::all_of(indices.begin(), indices.end(),
                     [count](std::int32_t i) { return i >= 1 && std::size_t(i) <= count; });
}

// What is wrong with the object, or empty.
std::string Check(const QMBXF_OBJECT& o) {
  if (o.vertices.empty()) return "no vertices";
  if (o.materials.empty()) return "no materials";
  if (o.surfaces.empty()) return "no surfaces";
  // The limit is one below the 60-byte field, which leaves at least one terminating zero; the
  // 255-byte texture name field follows the same rule.
  for (const QMBXF_MATERIAL& m : o.materials)
    if (m.name.size() >= 60) return "material name longer than 59 characters: " + m.name;
  for (const std::string& t : o.textures)
    if (t.size() >= 255) return "texture name longer than 254 characters: " + t;
  const std::size_t materials = o.materials.size();
  for (std::size_t s = 0; s < o.surfaces.size(); ++s) {
    const QMBXF_SURFACE& surface = o.surfaces[s];
    const std::string where = "surface " + std::to_string(s + 1) + ": ";
    if (surface.polygons.empty()) return where + "no polygons";
    if (surface.normalMode != 0 && surface.normalMode != 1) return where + "normal mode not 0 or 1";
    if (surface.normalMode == 1 && o.normals.empty()) return where + "normal indices without normals";
    if (surface.orientation != 0 && surface.orientation != 1) return where + "orientation not 0 or 1";
    if (surface.frontMaterial < 1 || std::size_t(surface.frontMaterial) > materials)
      return where + "front material out of range";
    if (surface.backMaterial < 0 || std::size_t(surface.backMaterial) > materials)
      return where + "back material out of range";
    if (surface.texture < 0 || std::size_t(surface.texture) > o.textures.size())
      return where + "texture out of range";
    if (surface.texture > 0 && o.texCoords.empty()) return where + "a texture without texture coordinates";
    for (const QMBXF_POLYGON& p : surface.polygons) {
      const std::size_t n = p.vertices.size();
      if (n == 0) return where + "a polygon without vertices";
      if (!IndicesIn(p.vertices, o.vertices.size())) return where + "vertex index out of range";
      // The lengths must agree because a polygon is written with its vertex count alone; a normal
      // or texture-coordinate list of another length would shift everything after it.
      if (surface.normalMode == 1 && (p.normals.size() != n || !IndicesIn(p.normals, o.normals.size())))
        return where + "normal indices missing or out of range";
      if (surface.texture > 0 && (p.texCoords.size() != n || !IndicesIn(p.texCoords, o.texCoords.size())))
        return where + "texture-coordinate indices missing or out of range";
    }
  }
  return {};
}

}  // namespace

bool CalcQmbxfBytes(const QMBXF_OBJECT& object, std::vector<std::uint8_t>* bytes, std::string* error) {
  // Checking comes before the clear below, so a refused object leaves the caller's bytes as they
  // were.
  const std::string problem = Check(object);
  if (!problem.empty()) {
    if (error != nullptr) *error = problem;
    return false;
  }
  // The header takes the largest polygon count of a single surface, not the total: surfaces of 3
  // and 5 polygons give 5.
  std::size_t maxPolygons = 0;
  for (const QMBXF_SURFACE& s : object.surfaces) maxPolygons = std::max(maxPolygons, s.polygons.size());

  bytes->clear();
  LE_WRITER out(bytes);
  // The header is 4 + 12 + 7 x 4 = 44 bytes, and the order of the seven counts is part of the
  // format.
  out.Zeros(4);
  out.Text("QMBXF", 12);
  out.I32(std::int32_t(object.vertices.size()));
  out.I32(std::int32_t(object.normals.size()));
  out.I32(std::int32_t(object.texCoords.size()));
  out.I32(std::int32_t(object.surfaces.size()));
  out.I32(std::int32_t(maxPolygons));
  out.I32(std::int32_t(object.materials.size()));
  out.I32(std::int32_t(object.textures.size()));
  for (const QMBXF_MATERIAL& m : object.materials) {
    out.Text(m.name, 60);
    // The colour order is fixed: 60 + 3 x 16 + 4 for the shininess makes the 112-byte record.
    for (const auto* colour : {&m.diffuse, &m.ambient, &m.specular})
      for (const float c : *colour) out.F32(c);
    out.F32(m.shininess);
  }
  for (const std::string& t : object.textures) {
    out.Zeros(60);
    out.Text(t, 255);
  }
  for (const auto& v : object.vertices)
    for (const double c : v) out.F64(c);
  for (const auto& n : object.normals)
    for (const double c : n) out.F64(c);
  for (const auto& t : object.texCoords)
    for (const double c : t) out.F64(c);
  for (const QMBXF_SURFACE& s : object.surfaces) {
    out.I32(std::int32_t(s.polygons.size()));
    out.I32(s.normalMode);
    out.I32(s.orientation);
    out.I32(s.frontMaterial);
    out.I32(s.backMaterial);
    out.I32(s.texture);
    out.I32(0);  // no second texture-coordinate list
  }
  // Polygon lists follow only after all the surface records, in the same surface order, so the
  // polygon counts in those records tell where each surface's list ends.
  for (const QMBXF_SURFACE& s : object.surfaces) {
    for (const QMBXF_POLYGON& p : s.polygons) {
      out.I32(std::int32_t(p.vertices.size()));
      for (const std::int32_t i : p.vertices) out.I32(i);
      // The conditions match the mode and texture fields in the surface record, which tell which
      // lists are present. Normals filled in for a mode 0 surface are neither checked nor written.
      if (s.normalMode == 1)
        for (const std::int32_t i : p.normals) out.I32(i);
      if (s.texture > 0)
        for (const std::int32_t i : p.texCoords) out.I32(i);
    }
  }
  return true;
}
