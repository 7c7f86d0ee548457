// The QMBXF binary graphic object file: records, ranges, bounds and what reaches the scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/gr_property_gl.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/tests/reader_fixture.h"

using namespace reader_fixture;

namespace {

// A triangle with one normal, three texture coordinates, one material and
// one texture, as the fields of the file; Bytes writes it little-endian.
struct VOF {
  // The rest of the array is zero and all 12 bytes are written, so a case can also overwrite the
  // terminator.
  char tag[12] = "QMBXF";
  std::int32_t vertexCount = 3, normalCount = 1, texCoordCount = 3, surfaceCount = 1, maxPolygons = 1,
               materialCount = 1, textureCount = 1;
  std::string material = "vof_red";
  std::string texture = "tex.bmp";
  std::vector<double> vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::vector<double> normals = {0, 0, 1};
  std::vector<double> texCoords = {0, 0, 1, 0, 0, 1};
  std::int32_t surface[7] = {1, 1, 0, 1, 0, 1, 0};  // polygons, normal mode, orientation, front, back, texture, second
  // Corner count 3, then vertex indexes 1 2 3, normal indexes 1 1 1 and texture coordinate indexes
  // 1 2 3; indexes count from 1.
  std::vector<std::int32_t> polygon = {3, 1, 2, 3, 1, 1, 1, 1, 2, 3};

  // Counts are written as they stand, not derived from the vectors, so a case can make a count
  // disagree with the data after it. One material record is written whatever materialCount says.
  std::string Bytes() const {
    std::string out(4, '\0');
    out.append(tag, 12);
    for (std::int32_t v :
         {vertexCount, normalCount, texCoordCount, surfaceCount, maxPolygons, materialCount, textureCount}) {
      Put(out, v);
    }
    std::string name = material;
    // A fixed field of 60 bytes: shorter names are padded with zeros, and a name of exactly 60
    // characters leaves no terminator.
    name.resize(60, '\0');
    out += name;
    // ReadsTheRecords checks the first four as the diffuse colour and the last as the shininess.
    const float colours[13] = {0.5f, 0.25f, 0.125f, 1, 0.1f, 0.1f, 0.1f, 1, 1, 1, 1, 1, 64};
    for (float c : colours) Put(out, c);
    // One texture record at most, even for a huge textureCount; with 0 the vertices follow the
    // material directly.
    if (textureCount > 0) {
      out.append(60, '\0');
      std::string image = texture;
      image.resize(255, '\0');
      out += image;
    }
    for (double v : vertices) Put(out, v);
    for (double v : normals) Put(out, v);
    for (double v : texCoords) Put(out, v);
    for (std::int32_t v : surface) Put(out, v);
    for (std::int32_t v : polygon) Put(out, v);
    return out;
  }
  template <class T>
  static void Put(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);  // the test machines are little-endian, as the file
    out.append(bytes, sizeof value);
  }
};

// Goes through a scratch file, so the whole path from opening the file to adding the node is
// exercised; environment 1 places the node in the scene's environment group instead of under the
// root.
GR_GEOMETRY_GL* ReadVof(SCENE& scene, const std::string& bytes, int environment = 0) {
  const std::string path = WriteScratch("object.vof", bytes);
  GR_READER reader;
  return reader.ReadBinaryObject(&scene, path.c_str(), "", environment);
}

}  // namespace

TEST(BinaryObject, ReadsTheRecords) {
  READER_SCENE(scene);
  GR_GEOMETRY_GL* node = ReadVof(scene, VOF().Bytes());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 1);
  const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
  ASSERT_EQ(mesh.size(), 1u);
  EXPECT_EQ(mesh[0].front, "vof_red");
  // The record's back material index is 0, which is allowed and means none; a front index of 0 is
  // an error.
  EXPECT_EQ(mesh[0].back, "");
  EXPECT_EQ(mesh[0].texture, ScratchFile("tex.bmp"));
  const POLYGON_VALUES& face = mesh[0].polygons.at(0);
  // Corners count from 0 here, so at(1) is the file's vertex 2.
  EXPECT_TRUE(Same(face.corners.at(1), {1, 0, 0}));
  EXPECT_TRUE(Same(face.normals.at(2), {0, 0, 1}));
  EXPECT_EQ(face.texCoords, (std::vector<float>{0, 0, 1, 0, 0, 1}));
  // The file says "vof_red"; the lookup has to ignore case.
  GR_PROPERTY* red = scene.FindMaterial("VOF_RED");
  ASSERT_NE(red, nullptr);
  ExpectSameColour(red->GetDiffuse(), {0.5f, 0.25f, 0.125f, 1}, "diffuse");
  EXPECT_EQ(red->GetShininess(), 64.0f);
}

TEST(BinaryObject, VariantsThatRead) {
  READER_SCENE(scene);
  {
    SCOPED_TRACE("tag in lower case, orientation 1, the second list replacing the first");
    VOF vof;
    std::strcpy(vof.tag, "qmbxf");
    vof.surface[2] = 1;
    vof.surface[6] = 1;
    // Indexes 3, 3, 2 pick (0, 1), (0, 1), (1, 0), the values expected below; the first list, 1,
    // 2, 3, would give 0, 0, 1, 0, 0, 1.
    vof.polygon.insert(vof.polygon.end(), {3, 3, 2});
    GR_GEOMETRY_GL* node = ReadVof(scene, vof.Bytes());
    ASSERT_NE(node, nullptr);
    const POLYGON_VALUES face = Describe(node->GetObject())[0].polygons.at(0);
    EXPECT_EQ(face.orientation, 1);
    EXPECT_EQ(face.texCoords, (std::vector<float>{0, 1, 0, 1, 1, 0}));
  }
  {
    SCOPED_TRACE("no textures, no texture coordinates, no normals; the environment group");
    VOF vof;
    vof.textureCount = vof.texCoordCount = vof.normalCount = 0;
    vof.texCoords.clear();
    vof.normals.clear();
    vof.surface[1] = 0;
    vof.surface[5] = 0;
    // Leaves the corner count and three vertex indexes: with normal mode 0 and texture 0 the
    // record holds neither of the other lists.
    vof.polygon.resize(4);
    vof.material = "HELD";  // the scene holds it already: its colours stay
    GR_PROPERTY* held = new GR_PROPERTY_GL("held");
    held->SetShininess(3);
    ASSERT_EQ(scene.AddMaterial(held), 1);
    GR_GEOMETRY_GL* node = ReadVof(scene, vof.Bytes(), 1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(scene.GetEnvironment()->GetChildCount(), 1);
    const SURFACE_VALUES surface = Describe(node->GetObject())[0];
    EXPECT_EQ(surface.texture, "");
    EXPECT_EQ(surface.polygons.at(0).normals.size(), 3u);  // computed
    // Compares pointers: "HELD" in the file must resolve to the object already in the scene, whose
    // shininess stays 3 instead of becoming the file's 64.
    EXPECT_EQ(node->GetObject()->GetSurface(0)->GetFrontMaterial(), held);
    EXPECT_EQ(held->GetShininess(), 3.0f);
  }
  {
    SCOPED_TRACE("a name filling its field without a zero");
    VOF vof;
    vof.material = std::string(60, 'n');
    GR_GEOMETRY_GL* node = ReadVof(scene, vof.Bytes());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Describe(node->GetObject())[0].front, std::string(60, 'n'));
  }
}

TEST(BinaryObject, BrokenFilesFailWith2413) {
  struct CASE {
    const char* what;
    // The lambdas below capture nothing, so they convert to plain function pointers; each gets a
    // fresh VOF and spoils one thing in it.
    void (*change)(VOF&);
  } cases[] = {
      {"wrong tag", [](VOF& v) { std::strcpy(v.tag, "QMBXG"); }},
      {"tag without its zero", [](VOF& v) { std::memcpy(v.tag, "QMBXFQMBXFQM", 12); }},
      {"no vertices", [](VOF& v) { v.vertexCount = 0; }},
      {"no surfaces", [](VOF& v) { v.surfaceCount = 0; }},
      {"no polygons allowed", [](VOF& v) { v.maxPolygons = 0; }},
      {"no materials", [](VOF& v) { v.materialCount = 0; }},
      {"vertex count beyond the file", [](VOF& v) { v.vertexCount = 0x7fffffff; }},
      {"material count beyond the file", [](VOF& v) { v.materialCount = 1000; }},
      {"texture count beyond the file", [](VOF& v) { v.textureCount = 0x40000000; }},
      {"more polygons than the maximum", [](VOF& v) { v.surface[0] = 2; }},
      {"normal mode 2", [](VOF& v) { v.surface[1] = 2; }},
      {"orientation 2", [](VOF& v) { v.surface[2] = 2; }},
      {"front material 0", [](VOF& v) { v.surface[3] = 0; }},
      {"front material M + 1", [](VOF& v) { v.surface[3] = 2; }},
      {"back material M + 1", [](VOF& v) { v.surface[4] = 2; }},
      {"texture X + 1", [](VOF& v) { v.surface[5] = 2; }},
      {"negative second list", [](VOF& v) { v.surface[6] = -1; }},
      {"corner count 0", [](VOF& v) { v.polygon[0] = 0; }},
      {"negative corner count", [](VOF& v) { v.polygon[0] = -3; }},
      {"corner count beyond the file", [](VOF& v) { v.polygon[0] = 0x7fffffff; }},
      {"vertex index 0", [](VOF& v) { v.polygon[1] = 0; }},
      {"vertex index V + 1", [](VOF& v) { v.polygon[3] = 4; }},
      {"normal index N + 1", [](VOF& v) { v.polygon[4] = 2; }},
      {"texture index T + 1", [](VOF& v) { v.polygon[9] = 4; }},
      {"texture list without coordinates",
       [](VOF& v) {
         // The coordinates go together with their count, so the surface record still starts where
         // the reader expects it and the polygon's texture list is what fails.
         v.texCoordCount = 0;
         v.texCoords.clear();
       }},
  };
  READER_SCENE(scene);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    VOF vof;
    c.change(vof);
    EXPECT_EQ(ErrorOf([&] { ReadVof(scene, vof.Bytes()); }), 2413);
  }
  // Cut anywhere, the file fails the same way.
  const std::string whole = VOF().Bytes();
  // Stops one byte short of the whole file, which would parse; size 0 is the empty file.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_EQ(ErrorOf([&] {
                // Parses straight from memory with the cut length, so no scratch file is needed
                // for each size.
                GR_READER::ParseBinaryObject(reinterpret_cast<const std::uint8_t*>(whole.data()), size, "cut.vof");
              }),
              2413);
  }
  // A failed read must leave the scene untouched, even where valid material and texture records
  // come before the fault, as in the polygon cases.
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
  EXPECT_EQ(scene.GetTextures().GetSize(), 0);
}

TEST(BinaryObject, MessagesNameTheFile) {
  READER_SCENE(scene);
  VOF vof;
  vof.vertexCount = 0;
  const std::string path = WriteScratch("named.vof", vof.Bytes());
  try {
    GR_READER reader;
    reader.ReadBinaryObject(&scene, path.c_str(), "", 0);
    // Without this, a reader that threw nothing would let the test pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const CGraErrorHandle& error) {
    // The whole text is compared, spaces and line breaks included, and it ends with the path
    // exactly as it was passed in.
    EXPECT_EQ(std::string(error.GetText()),
              "Sorvane Error (2413) \n Velmar Binary Graphic Object File Error. \n Not Velmar Binary file format. \n " +
                  path);
  }
}
