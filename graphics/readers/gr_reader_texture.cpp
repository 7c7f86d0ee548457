// GR_READER: PRAVO texture definition ("txp") and texture mapping ("txd") files applied to an object.
#include <algorithm>
#include <cstdint>
#include <istream>
#include <string>

#include "graphics/cgra_error_handle.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_object.h"
#include "graphics/gr_polygon.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/gr_surface.h"
#include "graphics/textura.h"

using gr_reader_p::SameWord;
using gr_reader_p::ScanFloat;
using gr_reader_p::ScanInt;

namespace {

// Reads the two files that put textures on an object and applies them: definitions with filter,
// environment and coordinate generation settings, and a mapping that ties images to surfaces and
// polygons. Both are parsed from the shared m_text with m_fileName for errors, so one must be
// finished before the next is loaded. ApplyPravoTexture parses both, has CheckPravoTextureMapping
// test the indices and corner counts, and then changes textures and polygons without testing
// again. Malformed input goes to Fail, which throws with the file's name. Committing is left to
// the caller of ApplyPravoTexture.
[[noreturn]] void Fail(int code, const STRING& fileName) {
  throw CGraErrorHandle(code, fileName.GetText(), fileName.GetLength());
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// D, then D definitions: a leading integer and statement lines up to RMAP.
std::vector<PRAVO_TEXTURE_DEFINITION> GR_READER::ParseDefinitionText() {
  std::vector<PRAVO_TEXTURE_DEFINITION> definitions;
  int count = 0;
  if (!m_text.ExtractInt(count) || count < 0) Fail(2414, m_fileName);
  for (int d = 0; d < count; ++d) {
    int leading = 0;
    if (!m_text.ExtractInt(leading)) Fail(2414, m_fileName);
    PRAVO_TEXTURE_DEFINITION definition;
    for (;;) {
      ReadLine(2414);  // a file that ends before RMAP fails here
      // ExtractInt stops right behind the digits, so the first line read here is the rest of the
      // leading integer's line, which is often empty.
      if (m_tokenCount == 0) continue;
      const char* keyword = GetToken(0);
      // ScanInt leaves its target alone when a token is no number, so such a token counts as 0 and
      // passes the range tests below.
      int value[4] = {0, 0, 0, 0};
      if (SameWord(keyword, "TEXDEF")) {
        if (m_tokenCount != 5) Fail(2414, m_fileName);
        for (int i = 0; i < 4; ++i) ScanInt(GetToken(i + 1), value[i]);
        if (!InRange(value[0], 0, 5) || !InRange(value[1], 0, 1) || !InRange(value[2], 0, 1)) Fail(2414, m_fileName);
        definition.hasTexDef = true;
        definition.minFilter = value[0];
        definition.magFilter = value[1];
        definition.wrap = value[2];
      } else if (SameWord(keyword, "TEVDEF")) {
        if (m_tokenCount != 5) Fail(2414, m_fileName);
        ScanInt(GetToken(1), value[0]);
        // This test also keeps the index into kEnvMode within its three elements.
        if (!InRange(value[0], 0, 2)) Fail(2414, m_fileName);
        // The file counts 0 modulate, 1 blend, 2 decal; the texture 0 decal,
        // 1 modulate, 2 blend.
        static constexpr int kEnvMode[3] = {1, 2, 0};
        definition.hasTevDef = true;
        definition.envMode = kEnvMode[value[0]];
        for (int i = 0; i < 3; ++i) ScanFloat(GetToken(i + 2), definition.envColor[i]);
      } else if (SameWord(keyword, "TEXAUTOGEN")) {
        // The keyword, three switches, four numbers for the S plane (tokens 4 to 7) and four for
        // the T plane (8 to 11).
        if (m_tokenCount != 12) Fail(2414, m_fileName);
        for (int i = 0; i < 3; ++i) ScanInt(GetToken(i + 1), value[i]);
        if (!InRange(value[0], 0, 1) || !InRange(value[1], 0, 1) || !InRange(value[2], 0, 1)) Fail(2414, m_fileName);
        definition.hasAutoGen = true;
        definition.genStateS = value[0];
        definition.genStateT = value[1];
        definition.genMode = value[2];
        for (int i = 0; i < 4; ++i) ScanFloat(GetToken(i + 4), definition.planeS[i]);
        for (int i = 0; i < 4; ++i) ScanFloat(GetToken(i + 8), definition.planeT[i]);
      } else if (SameWord(keyword, "RMAP")) {
        if (m_tokenCount != 2) Fail(2414, m_fileName);
        // Leaves the endless loop and so ends this definition; the next ExtractInt continues on
        // the following line. The second token must be there, but its value is not looked at.
        break;
      } else {
        // An unknown statement is an error here, whereas ParsePravoMaterialText passes over it.
        Fail(2414, m_fileName);
      }
    }
    // A block holding nothing but RMAP still takes its place in the list, because mapping entries
    // find their definition by position.
    definitions.push_back(definition);
  }
  return definitions;
}

// E, then up to E entries: a header line of three tokens (image, polygon
// count, surface), the polygon records as free-form numbers, the rest of that
// line and one more line. Missing entries at the end are no error.
std::vector<PRAVO_TEXTURE_MAPPING> GR_READER::ParseMappingText() {
  std::vector<PRAVO_TEXTURE_MAPPING> mapping;
  int count = 0;
  if (!m_text.ExtractInt(count) || count < 0) Fail(2414, m_fileName);
  for (int e = 0; e < count; ++e) {
    bool header = false;
    // The first line read is what is left of the count's line. Lines that do not have exactly
    // three tokens are passed over until a header turns up.
    while (NextLenientLine(m_text)) {
      if (m_tokenCount == 3) {
        header = true;
        break;
      }
    }
    if (!header) break;
    PRAVO_TEXTURE_MAPPING entry;
    entry.image = GetToken(0);
    int polygons = 0;
    ScanInt(GetToken(1), polygons);
    ScanInt(GetToken(2), entry.surface);
    if (polygons < 0) Fail(2414, m_fileName);
    // A polygon record has at least two numbers, counted as two bytes each. A claimed 1000000
    // polygons with 40 bytes left reserves 40 / 4 + 1 = 11 places instead of a million.
    entry.polygons.reserve(std::min(std::size_t(polygons), m_text.GetBytesLeft() / 4 + 1));
    for (int q = 0; q < polygons; ++q) {
      PRAVO_TEXTURE_MAPPING::POLYGON polygon;
      int pairs = 0;
      if (!m_text.ExtractInt(polygon.number) || !m_text.ExtractInt(pairs) || pairs < 0) Fail(2414, m_fileName);
      // Every number takes two bytes at least: a count beyond what is left
      // cannot be there and must not size the array.
      if (std::uint64_t(pairs) * 4 > std::uint64_t(m_text.GetBytesLeft()) + 1) Fail(2414, m_fileName);
      // Two floats per pair in one flat array, the form SetTexCoords is given later: 4 pairs make
      // 8 values.
      polygon.pairs.resize(std::size_t(pairs) * 2);
      for (float& value : polygon.pairs) {
        if (!m_text.ExtractFloat(value)) Fail(2414, m_fileName);
      }
      entry.polygons.push_back(std::move(polygon));
    }
    // SkipLine does nothing at the end of the text, so the last entry may lack its extra line.
    m_text.SkipLine();
    m_text.SkipLine();
    mapping.push_back(std::move(entry));
  }
  return mapping;
}

std::vector<PRAVO_TEXTURE_DEFINITION> GR_READER::ParsePravoTextureDefinitions(std::istream& in,
                                                                              const STRING& fileName) {
  std::vector<PRAVO_TEXTURE_DEFINITION> definitions;
  Guarded([&] {
    // Must come before the parse, which reads m_text and names m_fileName in its errors.
    SetText(in, fileName);
    definitions = ParseDefinitionText();
  });
  return definitions;
}

std::vector<PRAVO_TEXTURE_MAPPING> GR_READER::ParsePravoTextureMapping(std::istream& in, const STRING& fileName) {
  std::vector<PRAVO_TEXTURE_MAPPING> mapping;
  Guarded([&] {
    SetText(in, fileName);
    // Surface and polygon numbers are not compared with an object here; CheckPravoTextureMapping
    // does that once there is one.
    mapping = ParseMappingText();
  });
  return mapping;
}

void GR_READER::CheckPravoTextureMapping(const std::vector<PRAVO_TEXTURE_MAPPING>& mapping, std::size_t definitionCount,
                                         GR_OBJECT* object, const STRING& fileName) {
  // Entry i takes definition i.
  if (mapping.size() > definitionCount) Fail(2414, fileName);
  // A null object counts as having no surfaces, so the first entry fails before object is
  // dereferenced; an empty mapping passes.
  const int surfaceCount = object != nullptr ? object->GetSurfaceCount() : 0;
  for (const PRAVO_TEXTURE_MAPPING& entry : mapping) {
    if (entry.surface < 0 || entry.surface >= surfaceCount) Fail(2414, fileName);
    // Polygon numbers count over the whole object, surface after surface.
    std::int64_t first = 0;
    for (int s = 0; s < entry.surface; ++s) first += object->GetSurface(s)->GetPolygonCount();
    GR_SURFACE* surface = object->GetSurface(entry.surface);
    for (const PRAVO_TEXTURE_MAPPING::POLYGON& polygon : entry.polygons) {
      // With surfaces of 10 and 5 polygons, surface 1 owns the numbers 11 to 15, and number 12
      // gives 12 - 1 - 10 = 1. A number of an earlier surface gives a negative index. The 64-bit
      // arithmetic keeps the smallest int from overflowing when 1 is taken off.
      const std::int64_t index = std::int64_t(polygon.number) - 1 - first;
      if (index < 0 || index >= surface->GetPolygonCount()) Fail(2414, fileName);
      // One pair per corner: the polygon draws a pair at every corner.
      if (std::int64_t(polygon.pairs.size() / 2) != surface->GetPolygon(int(index))->GetCornerCount()) {
        Fail(2414, fileName);
      }
    }
  }
}

// Both files are read and checked before the first texture is fetched or changed, so a malformed
// file stops the work before the object is touched.
void GR_READER::ApplyPravoTexture(SCENE* scene, const STRING& definitionPath, GR_GEOMETRY* node) {
  std::string contents;
  if (!gr_reader_p::ReadWholeFile(definitionPath, contents)) Fail(2403, definitionPath);
  m_text.SetText(std::move(contents));
  // Set before each parse so that an error names the file it was found in.
  m_fileName = definitionPath;
  const std::vector<PRAVO_TEXTURE_DEFINITION> definitions = ParseDefinitionText();

  // The last three characters are replaced, so the path must end in a three-letter extension:
  // "part.txp" leads to "part.txd".
  STRING mappingPath = definitionPath.Left(definitionPath.GetLength() - 3);
  mappingPath += "txd";
  // contents was moved from above; ReadWholeFile assigns it anew, so it can be used again.
  if (!gr_reader_p::ReadWholeFile(mappingPath, contents)) Fail(2403, mappingPath);
  m_text.SetText(std::move(contents));
  m_fileName = mappingPath;
  const std::vector<PRAVO_TEXTURE_MAPPING> mapping = ParseMappingText();
  m_text.Close();

  GR_OBJECT* object = node != nullptr ? node->GetObject() : nullptr;
  // The loop below indexes definitions, surfaces and polygons directly and relies on this call
  // having passed. m_fileName still holds the mapping path, so a failure names that file.
  CheckPravoTextureMapping(mapping, definitions.size(), object, m_fileName);
  const STRING directory = gr_reader_p::DirectoryOf(definitionPath);
  for (std::size_t i = 0; i < mapping.size(); ++i) {
    const PRAVO_TEXTURE_MAPPING& entry = mapping[i];
    const PRAVO_TEXTURE_DEFINITION& definition = definitions[i];
    TEXTURA* texture = ObtainTextureImage(scene, directory + entry.image);
    // The three flags keep a statement missing from the definition from overwriting what the
    // texture already has.
    if (definition.hasTexDef) {
      texture->SetMinFilter(definition.minFilter);
      texture->SetMagFilter(definition.magFilter);
      texture->SetWrapS(definition.wrap);
      texture->SetWrapT(definition.wrap);
      // Filters 2 to 5 also switch on the image's mipmap setting, if the texture has an image.
      if (definition.minFilter >= 2 && texture->GetImage() != nullptr) texture->GetImage()->SetMipmap(1);
    }
    if (definition.hasTevDef) {
      texture->SetEnvMode(definition.envMode);
      texture->SetEnvColor(definition.envColor[0], definition.envColor[1], definition.envColor[2]);
    }
    if (definition.hasAutoGen) {
      texture->SetGenStateS(definition.genStateS);
      texture->SetGenStateT(definition.genStateT);
      // One mode serves both directions, while the states and planes are kept apart for S and T.
      texture->SetGenModeS(definition.genMode);
      texture->SetGenModeT(definition.genMode);
      texture->SetGenPlaneS(definition.planeS);
      texture->SetGenPlaneT(definition.planeT);
    }
    GR_SURFACE* surface = object->GetSurface(entry.surface);
    surface->SetTexture(texture);
    // The same offset as in CheckPravoTextureMapping; if the numbering changes, both places must
    // change together.
    std::int64_t first = 0;
    for (int s = 0; s < entry.surface; ++s) first += object->GetSurface(s)->GetPolygonCount();
    for (const PRAVO_TEXTURE_MAPPING::POLYGON& polygon : entry.polygons) {
      GR_POLYGON* target = surface->GetPolygon(int(std::int64_t(polygon.number) - 1 - first));
      // The first argument counts pairs, not floats: 8 values are passed as 4.
      target->SetTexCoords(int(polygon.pairs.size() / 2), polygon.pairs.data());
    }
  }
}

void GR_READER::ReadPravoTexture(SCENE* scene, const STRING& /*name*/, const STRING& definitionPath,
                                 GR_GEOMETRY* node) {
  Guarded([&] {
    // ApplyPravoTexture does not commit, so ReadPravoObject can run it inside its own Guarded
    // block and commit mesh and textures together; here the Commit has to follow.
    ApplyPravoTexture(scene, definitionPath, node);
    Commit(scene, false);
  });
}
