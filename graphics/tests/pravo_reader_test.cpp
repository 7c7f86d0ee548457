// PRAVO graphic objects, textured objects, material files and texture definition and mapping files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/tests/reader_fixture.h"

using graphics_test::DataPath;
using namespace reader_fixture;

namespace {

// A square of four vertices, one normal, one surface of one polygon with material m.
const std::string kSquare =
    "square\n"
    "4 1 1 1 1 0\n"
    "m\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
    "0 0 1\n"
    "1 1 0 1 1\n"
    "4\n1 1 2 1 3 1 4 1\n";

// Only the first match is replaced, so a pattern must be long enough to hit the intended spot
// first. A pattern that is not found fails the test at once. Otherwise the unchanged, valid text
// would go to the reader and the case would check something other than its title says.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each call overwrites the same object.prv in the test's folder and reads it with a fresh
// GR_READER, so nothing a failed read left in a reader can reach the next case. With the default
// arguments there is no material file, no node name and no covering image.
GR_GEOMETRY_GL* ReadPravo(SCENE& scene, const std::string& text, const std::string& materials = "",
                          const char* node = "") {
  const std::string path = WriteScratch("object.prv", text);
  GR_READER reader;
  return reader.ReadPravoObject(&scene, path.c_str(), materials.c_str(), node, "");
}

// The blocks depend on their order and content. In skin a DIFFUSE follows the COLOR to show that
// it is ignored, shirt mixes tabs, letter cases and a keyword that is too short, and the two bad
// blocks give a wrong number of values. The block cut has no closing parenthesis and must stay
// last, because its test needs the file to end inside it.
const char kMaterials[] =
    "# colours\n"
    "skin    (\n"
    "  COLOR 255 128 0\n"
    "  DIFFUSE 0 0 1\n"
    ")\n"
    "\n"
    "shirt (\n"
    "\tdiffuse 0.5 0.25 0.125\n"
    "\tSPECULARITY 0.1 0.2 0.3 0.4\n"
    "\tAMBI 0.9 0.9 0.9\n"
    "\tShininess 12\n"
    ")\n"
    "badshine (\n"
    "SHININESS 1 2\n"
    ")\n"
    "badcolour (\n"
    "COLOR 1 2\n"
    ")\n"
    "cut (\n"
    "DIFFUSE 1 1 1\n";

}  // namespace

// The cases made with Replace start from the valid square, so what they change is the reason for
// the error. The six header numbers count vertices, normals, surfaces, polygons and materials, and
// the last one switches the texture files on. A surface line gives its polygon count, normal mode,
// orientation, front material and back material, with materials counted from 1.
TEST(PravoObject, BrokenFilesFailWith2411) {
  struct CASE {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"title without a line end", "square"},
      {"header of five tokens", Replace(kSquare, "4 1 1 1 1 0", "4 1 1 1 1")},
      {"header of seven tokens", Replace(kSquare, "4 1 1 1 1 0", "4 1 1 1 1 0 0")},
      {"negative vertex count", Replace(kSquare, "4 1 1 1 1 0", "-4 1 1 1 1 0")},
      {"negative material count", Replace(kSquare, "4 1 1 1 1 0", "4 1 1 1 -1 0")},
      {"vertex line of two tokens", Replace(kSquare, "1 0 0\n", "1 0\n")},
      {"empty vertex line", Replace(kSquare, "1 0 0\n", "\n")},
      {"material M + 1", Replace(kSquare, "1 1 0 1 1", "1 1 0 2 1")},
      {"material 0", Replace(kSquare, "1 1 0 1 1", "1 1 0 1 0")},
      {"normal mode 3", Replace(kSquare, "1 1 0 1 1", "1 3 0 1 1")},
      {"normal mode 0", Replace(kSquare, "1 1 0 1 1", "1 0 0 1 1")},
      {"normal mode 2", Replace(kSquare, "1 1 0 1 1", "1 2 0 1 1")},
      {"orientation 3", Replace(kSquare, "1 1 0 1 1", "1 1 3 1 1")},
      {"no polygons", Replace(kSquare, "1 1 0 1 1", "0 1 0 1 1")},
      {"corner count 0", Replace(kSquare, "4\n1 1", "0\n1 1")},
      {"corner count not a number", Replace(kSquare, "4\n1 1", "x\n1 1")},
      {"vertex index beyond the table", Replace(kSquare, "4 1\n", "5 1\n")},
      {"vertex index 0", Replace(kSquare, "1 1 2 1", "0 1 2 1")},
      {"negative vertex index", Replace(kSquare, "1 1 2 1", "-1 1 2 1")},
      {"normal index beyond the table", Replace(kSquare, "4 1\n", "4 2\n")},
      {"normal indices without normals", Replace(Replace(kSquare, "4 1 1 1 1 0", "4 0 1 1 1 0"), "0 0 1\n", "")},
      {"polygon section cut short", Replace(kSquare, "4 1\n", "4\n")},
      {"surface line without a line end", "t\n0 0 1 0 1 0\nm\n1 1 0 1 1"},
      // Counts far beyond the file: nothing is sized by them, the lines run out.
      {"huge vertex count", Replace(kSquare, "4 1 1 1 1 0", "2147483647 1 1 1 1 0")},
      {"huge polygon count", Replace(kSquare, "1 1 0 1 1", "2147483647 1 0 1 1")},
      {"huge corner count", Replace(kSquare, "4\n1 1", "2147483647\n1 1")},
  };
  // All cases share one scene on purpose: whatever a failed read leaves behind adds up and shows
  // in the checks after the loop.
  READER_SCENE(scene);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // ErrorOf gives 0 when nothing is thrown, so a broken file that loads without complaint is
    // reported as 0 against 2411.
    EXPECT_EQ(ErrorOf([&] { ReadPravo(scene, c.text); }), 2411);
  }
  // A read that fails partway must not leave a half-built node under the root.
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
  // The one material is the default that a new scene already holds.
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
}

TEST(PravoObject, ReadsCornersInTheOrderTheOrientationGives) {
  READER_SCENE(scene);
  struct CASE {
    const char* orientation;
    std::vector<int> corners;  // vertex of each corner
    // The orientation expected on the polygon itself. Only file value 1 sets it; value 2 is
    // expressed by reversing the corners instead, so its flag stays 0 like that of value 0.
    int flag;
  } cases[] = {{"0", {0, 1, 2, 3}, 0}, {"1", {0, 1, 2, 3}, 1}, {"2", {3, 2, 1, 0}, 0}};
  // The same four points as in kSquare, in file order. The file counts vertices from 1, so file
  // index 4 is vertices[3].
  const FVECTOR3 vertices[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.orientation);
    // Four normals, corner k taking normal k: the normals must follow the corners.
    std::string text = Replace(kSquare, "4 1 1 1 1 0", "4 4 1 1 1 0");
    // The x of each normal is its own number in the file, which lets the check below tell which
    // normal a corner received. The normals are not of unit length, so the check also needs the
    // reader to pass them on unscaled.
    text = Replace(text, "0 0 1\n", "1 0 0\n2 0 0\n3 0 0\n4 0 0\n");
    text = Replace(text, "1 1 0 1 1", std::string("1 1 ") + c.orientation + " 1 1");
    // The pairs are vertex index then normal index, here 1 1, 2 2, 3 3 and 4 4. The last pair is
    // itself split by a line end, so the reader has to collect entries until it has all four
    // corners, not expect one polygon per line.
    text = Replace(text, "1 1 2 1 3 1 4 1", "1 1\n2 2 3 3\n   4\n4");  // entries across lines
    GR_GEOMETRY_GL* node = ReadPravo(scene, text);
    ASSERT_NE(node, nullptr);
    const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].front, "Default Property");  // no material file
    EXPECT_EQ(mesh[0].back, "Default Property");
    const POLYGON_VALUES& face = mesh[0].polygons.at(0);
    EXPECT_EQ(face.orientation, c.flag);
    // The sizes are asserted, not just expected, because the loop below indexes both vectors up to
    // 3.
    ASSERT_EQ(face.corners.size(), 4u);
    ASSERT_EQ(face.normals.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(Same(face.corners[k], vertices[c.corners[k]])) << k;
      // For orientation 2, corner 0 is vertex 3 and must carry the fourth normal, whose x is 4. If
      // the reader reversed only the vertices, x would be 1 here.
      EXPECT_EQ(face.normals[k].x, float(c.corners[k] + 1)) << k;
    }
  }
}

// A header of zeros is a valid object, not an error: the node is still made, named and hung in the
// scene, just without surfaces.
TEST(PravoObject, EmptyObjectAndComputedNormals) {
  READER_SCENE(scene);
  GR_GEOMETRY_GL* empty = ReadPravo(scene, "nothing\n0 0 0 0 0 0\n", "", "empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetObject()->GetSurfaceCount(), 0);
  // Finding the very node that was returned shows that the reader itself put it under the root
  // with the name passed in.
  EXPECT_EQ(scene.GetRoot()->FindChild("empty"), empty);

  // Vertices and no normals, no polygons: the mesh computes (no) normals and loads.
  GR_GEOMETRY_GL* points = ReadPravo(scene, "points\n2 0 0 0 0 0\n0 0 0\n1 1 1\n");
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->GetObject()->GetVertexCount(), 2);
}

TEST(PravoObject, MaterialsComeFromTheMaterialFile) {
  READER_SCENE(scene);
  const std::string materials = WriteScratch("materials.d", kMaterials);
  // The fifth header number has to rise to 3 together with the three material lines put in below,
  // or the lines after them would be read as something else.
  std::string text = Replace(kSquare, "4 1 1 1 1 0", "4 1 1 1 3 0");
  text = Replace(text, "m\n", "SHIRT\nabsent\nskin\n");
  // Front material 1 is SHIRT and back material 2 is absent. Number 3, skin, is left without a
  // surface to use it.
  text = Replace(text, "1 1 0 1 1", "1 1 0 1 2");
  GR_GEOMETRY_GL* node = ReadPravo(scene, text, materials);
  ASSERT_NE(node, nullptr);
  const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
  // The file spells the block "shirt", so the lookup ignores case while the new material keeps the
  // object's spelling.
  EXPECT_EQ(mesh[0].front, "SHIRT");            // named as the object asks
  EXPECT_EQ(mesh[0].back, "Default Property");  // missing from the file: no error
  // All three lines were looked up: the third one too, though no surface uses it.
  EXPECT_EQ(scene.GetMaterials().GetSize(), 3);
  EXPECT_NE(scene.FindMaterial("skin"), nullptr);
}

TEST(PravoMaterial, StatementsOfABlock) {
  READER_SCENE(scene);
  const std::string path = WriteScratch("materials.d", kMaterials);
  GR_READER reader;
  // COLOR is complete: the DIFFUSE after it is not read.
  GR_PROPERTY* skin = reader.ReadPravoMaterial(&scene, "Skin", path.c_str());
  ASSERT_NE(skin, nullptr);
  EXPECT_STREQ(skin->GetName().GetText(), "Skin");
  // COLOR takes components from 0 to 255, so 128 becomes about 0.502. It sets both diffuse and
  // ambient, and the alpha is 1. Had the DIFFUSE 0 0 1 after it been read, the result would be
  // blue.
  ExpectSameColour(skin->GetDiffuse(), {1.0f, float(128.0 * (1.0 / 255.0)), 0.0f, 1.0f}, "diffuse");
  ExpectSameColour(skin->GetAmbient(), {1.0f, float(128.0 * (1.0 / 255.0)), 0.0f, 1.0f}, "ambient");
  // The block gives no specular colour or shininess, so this check and the next one fix the values
  // a material has when no statement sets them.
  ExpectSameColour(skin->GetSpecular(), {0.3f, 0.3f, 0.3f, 1.0f}, "specular");
  EXPECT_EQ(skin->GetShininess(), 1.0f);
  EXPECT_EQ(scene.GetQueuedMaterialCount(), 2);

  // Keywords by their first six letters, any case; three values give alpha 1;
  // AMBI (four letters) is not AMBIENT.
  GR_PROPERTY* shirt = reader.ReadPravoMaterial(&scene, "shirt", path.c_str());
  ExpectSameColour(shirt->GetDiffuse(), {0.5f, 0.25f, 0.125f, 1.0f}, "diffuse");
  ExpectSameColour(shirt->GetSpecular(), {0.1f, 0.2f, 0.3f, 0.4f}, "specular");
  // The file asks for 0.9 under AMBI, so 0.2 shows that the unknown keyword was passed over
  // without an error and ambient kept its initial value.
  ExpectSameColour(shirt->GetAmbient(), {0.2f, 0.2f, 0.2f, 1.0f}, "ambient");
  EXPECT_EQ(shirt->GetShininess(), 12.0f);

  // A second request is the scene's material: the file is not opened again.
  std::remove(path.c_str());
  // With the file gone, a lookup on disk would give the default material. Getting skin back shows
  // that the scene was asked first, and that it matches names without regard to case, since the
  // material was stored as "Skin".
  EXPECT_EQ(reader.ReadPravoMaterial(&scene, "SKIN", path.c_str()), skin);
}

TEST(PravoMaterial, WhatGivesTheDefaultMaterialAndWhatFails) {
  READER_SCENE(scene);
  const std::string path = WriteScratch("materials.d", kMaterials);
  // Slot 0 of a new scene is its default material. It is taken before any read so that the results
  // below can be compared by pointer.
  GR_PROPERTY* fallback = scene.GetMaterials()[0];
  GR_READER reader;
  // An unknown name, a file that cannot be opened and an unfinished block all end in the default
  // material without an exception. Only a complete statement with a wrong number of values throws,
  // as the loop below checks.
  EXPECT_EQ(reader.ReadPravoMaterial(&scene, "absent", path.c_str()), fallback);
  EXPECT_EQ(reader.ReadPravoMaterial(&scene, "skin", "no_such_materials.d"), fallback);
  EXPECT_EQ(reader.ReadPravoMaterial(&scene, "cut", path.c_str()), fallback);  // the file ends in the block
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
  for (const char* name : {"badshine", "badcolour"}) {
    SCOPED_TRACE(name);
    try {
      reader.ReadPravoMaterial(&scene, name, path.c_str());
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2416);
      // The last line of the message is the name of the material, not the path of the file.
      EXPECT_EQ(
          std::string(error.GetText()),
          std::string("Sorvane Error (2416) \n PRAVO Material File Error. \n Not PRAVO Material File format. \n ") +
              name);
    }
  }
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);

  // The last block may end without a line end; a Windows file reads the same.
  const std::string last = WriteScratch("last.d", "x (\r\nDIFFUSE 0 1 0\r\n)");
  GR_PROPERTY* x = reader.ReadPravoMaterial(&scene, "x", last.c_str());
  // A failed lookup gives the default material and not null, so this is the comparison that shows
  // the block was really read.
  ASSERT_NE(x, fallback);
  ExpectSameColour(x->GetDiffuse(), {0, 1, 0, 1}, "diffuse");
}

namespace {

// Two surfaces: surface 0 one square, surface 1 two triangles of the same square.
const std::string kTextured =
    "textured\n"
    "4 1 2 3 1 1\n"
    "m\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
    "0 0 1\n"
    "1 1 0 1 1\n"
    "2 1 0 1 1\n"
    "4 1 1 2 1 3 1 4 1\n"
    "3 1 1 2 1 3 1\n"
    "3 1 1 3 1 4 1\n";

// The first line counts the definitions. Each definition opens with a line holding an integer,
// goes on with optional statements and is closed by RMAP; blank lines between are allowed. The
// second definition is RMAP alone, to show what a texture keeps when nothing is set.
const std::string kDefinitions =
    "2\n"
    "1\n"
    "TEXDEF 3 1 0 0\n"
    "\n"
    "TEVDEF 0 0.2 0.3 0.4\n"
    "TEXAUTOGEN 1 0 1 1 2 3 4 5 6 7 8\n"
    "RMAP 0\n"
    "2\n"
    "RMAP 0\n";

// The first line counts the entries. An entry's header is the image, its number of polygons and
// the surface, counted from 0. Each record below it gives a polygon number, counted from 1 over
// the whole object, then the number of coordinate pairs and the pairs themselves.
const std::string kMapping =
    "2\n"
    "image_a.bmp 1 0\n"
    "1 4 0 0 1 0 1 1 0 1\n"
    "\n"
    "image_b.bmp 2 1\n"
    "2 3 0 0 .5 0 .5 .5\n"
    "3 3 0 0 .5 .5 0 .5\n";

// Writes the object with its definition and mapping files and reads it.
GR_GEOMETRY_GL* ReadTextured(SCENE& scene, const std::string& definitions, const std::string& mapping) {
  // The reader derives these two names from that of object.prv, so both files must lie beside it
  // before ReadPravo starts reading.
  WriteScratch("object.txp", definitions);
  WriteScratch("object.txd", mapping);
  return ReadPravo(scene, kTextured);
}

}  // namespace

TEST(PravoTexture, DefinitionsAndMappingReachTheSurfaces) {
  READER_SCENE(scene);
  GR_GEOMETRY_GL* node = ReadTextured(scene, kDefinitions, kMapping);
  ASSERT_NE(node, nullptr);
  GR_OBJECT* object = node->GetObject();
  TEXTURA* a = object->GetSurface(0)->GetTexture();
  TEXTURA* b = object->GetSurface(1)->GetTexture();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The mapping file gives a bare image name, and the texture carries it joined to the folder of
  // the object file.
  EXPECT_EQ(std::string(a->GetName().GetText()), reader_fixture::ScratchFile("image_a.bmp"));
  EXPECT_EQ(scene.GetTextures().GetSize(), 2);
  // TEXDEF 3 1 0 0: nearest-mipmap-linear, linear, clamp, a mipmapped image.
  EXPECT_EQ(a->GetMinFilter(), 3);
  EXPECT_EQ(a->GetMagFilter(), 1);
  EXPECT_EQ(a->GetWrapS(), 0);
  EXPECT_EQ(a->GetWrapT(), 0);
  EXPECT_EQ(a->GetImage()->GetMipmap(), 1);
  // TEVDEF 0 0.2 0.3 0.4: modulate with that colour, alpha 1.
  EXPECT_EQ(a->GetEnvMode(), 1);
  ExpectSameColour(a->GetEnvColor(), {0.2f, 0.3f, 0.4f, 1.0f}, "environment");
  // The first two numbers of TEXAUTOGEN switch generation on for s and off for t, and the third is
  // the mode. The other eight are the s plane and then the t plane, which is stored even though t
  // is off.
  EXPECT_EQ(a->GetGenStateS(), 1);
  EXPECT_EQ(a->GetGenStateT(), 0);
  EXPECT_EQ(a->GetGenModeS(), 1);
  ExpectSameColour(a->GetGenPlaneS(), {1, 2, 3, 4}, "s plane");
  ExpectSameColour(a->GetGenPlaneT(), {5, 6, 7, 8}, "t plane");
  // A definition that is RMAP alone leaves the texture's own values.
  EXPECT_EQ(b->GetMinFilter(), 1);
  EXPECT_EQ(b->GetEnvMode(), 3);

  // Polygon numbers count over the object: 2 and 3 are surface 1's polygons 0 and 1.
  const std::vector<SURFACE_VALUES> mesh = Describe(object);
  // Describe lists the coordinates as s and t in turn, so the four corners of the square give
  // eight numbers.
  EXPECT_EQ(mesh[0].polygons[0].texCoords, (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(mesh[1].polygons[0].texCoords, (std::vector<float>{0, 0, .5f, 0, .5f, .5f}));
  EXPECT_EQ(mesh[1].polygons[1].texCoords, (std::vector<float>{0, 0, .5f, .5f, 0, .5f}));
}

TEST(PravoTexture, MappingEntriesFoundByTheirHeaderLine) {
  READER_SCENE(scene);
  // No line between the entries: the line after the first entry's records
  // (the second header) is skipped; the next three-token line is taken.
  const std::string mapping =
      "3\n"
      "image_a.bmp 1 0\n"
      "1 4 0 0 1 0 1 1 0 1\n"
      "image_b.bmp 2 1\n"
      "a line of many tokens\n"
      "image_c.bmp 1 1\n"
      "2 3 1 1 1 1 1 1\n";
  GR_GEOMETRY_GL* node = ReadTextured(scene, kDefinitions, mapping);
  ASSERT_NE(node, nullptr);
  TEXTURA* b = node->GetObject()->GetSurface(1)->GetTexture();
  ASSERT_NE(b, nullptr);
  // The header of image_b has three tokens but is the line given up after the first entry, and the
  // next line has five tokens. The header of image_c is therefore the first one to qualify, and
  // surface 1 gets that image.
  EXPECT_EQ(std::string(b->GetName().GetText()), reader_fixture::ScratchFile("image_c.bmp"));
  // Three entries announced, two there: the reading ends quietly.
  EXPECT_EQ(scene.GetTextures().GetSize(), 2);
}

// Each case breaks one of the two files and leaves the other as it should be. Both kinds of error
// share code 2414, so the title of the case is what tells them apart.
TEST(PravoTexture, BrokenDefinitionsAndMappingsFailWith2414) {
  struct CASE {
    const char* what;
    std::string definitions;
    std::string mapping;
  } cases[] = {
      {"unknown statement", Replace(kDefinitions, "TEXDEF 3 1 0 0", "TEXTURE 3 1 0 0"), kMapping},
      {"TEXDEF of four tokens", Replace(kDefinitions, "TEXDEF 3 1 0 0", "TEXDEF 3 1 0"), kMapping},
      {"TEXDEF filter out of range", Replace(kDefinitions, "TEXDEF 3 1 0 0", "TEXDEF 6 1 0 0"), kMapping},
      {"TEVDEF mode out of range", Replace(kDefinitions, "TEVDEF 0", "TEVDEF 3"), kMapping},
      {"TEXAUTOGEN of eleven tokens", Replace(kDefinitions, " 8\n", "\n"), kMapping},
      {"RMAP alone", Replace(kDefinitions, "RMAP 0\n2", "RMAP\n2"), kMapping},
      {"file ending before RMAP", "1\n1\nTEXDEF 1 1 1 1\n", kMapping},
      {"last RMAP without a line end", "1\n1\nRMAP 0", kMapping},
      {"no definition count", "x\n", kMapping},
      {"no leading integer", "1\nTEXDEF 1 1 1 1\nRMAP 0\n", kMapping},
      {"more entries than definitions", "1\n1\nRMAP 0\n", kMapping},
      {"surface beyond the object", kDefinitions, Replace(kMapping, "image_b.bmp 2 1", "image_b.bmp 2 2")},
      {"polygon of another surface", kDefinitions, Replace(kMapping, "2 3 0 0", "1 3 0 0")},
      {"polygon number 0", kDefinitions, Replace(kMapping, "2 3 0 0", "0 3 0 0")},
      {"fewer pairs than corners", kDefinitions, Replace(kMapping, "1 4 0 0 1 0 1 1 0 1", "1 3 0 0 1 0 1 1")},
      {"more pairs than corners", kDefinitions, Replace(kMapping, "2 3 0 0 .5 0 .5 .5", "2 4 0 0 .5 0 .5 .5 1 1")},
      {"pairs cut short", kDefinitions, "1\nimage_a.bmp 1 0\n1 4 0 0 1 0 1"},
      {"huge pair count", kDefinitions, Replace(kMapping, "1 4 0 0", "1 2147483647 0 0")},
      {"negative polygon count", kDefinitions, Replace(kMapping, "image_a.bmp 1 0", "image_a.bmp -1 0")},
  };
  READER_SCENE(scene);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf([&] { ReadTextured(scene, c.definitions, c.mapping); }), 2414);
  }
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
  // Several cases fail only in the second entry, after the one for image_a has been read. The
  // empty list shows that textures from earlier entries do not stay in the scene when the read
  // fails.
  EXPECT_EQ(scene.GetTextures().GetSize(), 0);
}

TEST(PravoTexture, MissingFilesFailWith2403NamingThem) {
  READER_SCENE(scene);
  // The scratch folder outlives a run, so both files are removed first. Without that, the files of
  // an earlier run would let the read succeed.
  const std::string definitions = reader_fixture::ScratchFile("object.txp");
  const std::string mapping = reader_fixture::ScratchFile("object.txd");
  std::remove(definitions.c_str());
  std::remove(mapping.c_str());
  const std::string path = WriteScratch("object.prv", kTextured);
  // The order matters. In the first pass neither file exists and the definitions are reported, so
  // they are looked for before the mapping.
  for (const std::string& missing : {definitions, mapping}) {
    SCOPED_TRACE(missing);
    try {
      GR_READER reader;
      reader.ReadPravoObject(&scene, path.c_str(), "", "", "");
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2403);
      EXPECT_NE(std::string(error.GetText()).find(missing), std::string::npos) << error.GetText();
    }
    // Once the definitions exist, the second pass gets beyond them and fails on the mapping file.
    WriteScratch("object.txp", kDefinitions);
  }
}

TEST(PravoTexture, ObjectsNamingOneImageShareItsTexture) {
  READER_SCENE(scene);
  const std::string image = DataPath("rgb24_7x5.bmp");
  // Two separate readers are used, so the texture can only be shared through the scene they both
  // load into.
  GR_READER first, second;
  GR_GEOMETRY_GL* a = first.ReadPravoObject(&scene, DataPath("two_faces.prv").c_str(),
                                            DataPath("two_faces_materials.d").c_str(), "a", "rgb24_7x5.bmp");
  GR_GEOMETRY_GL* b = second.ReadPravoTexturedObject(&scene, DataPath("two_faces.prvT").c_str(), "b", "rgb24_7x5.bmp");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(scene.GetTextures().GetSize(), 1);
  TEXTURA* texture = scene.GetTextures()[0];
  EXPECT_EQ(std::string(texture->GetName().GetText()), image);
  // Each object has two surfaces, so the count is 1 + 2 * 2 = 5.
  EXPECT_EQ(texture->GetRefCount(), 5);  // the scene's and one per surface of the two objects
  // The texture is shared, so the mode set by the object read last holds for the first object too.
  EXPECT_EQ(texture->GetEnvMode(), 0);   // the textured object puts it on as a decal
  // The image given to a PRAVO object covers it through generated coordinates.
  EXPECT_EQ(a->GetObject()->GetSurface(0)->GetPolygon(0)->GetTexCoordCount(), 4);
}

TEST(PravoTexturedObject, BrokenFilesFailWith2415) {
  // The patterns below copy the exact spacing of this data file. Realigning its columns makes
  // Replace report a missing pattern.
  const std::string good = ReadFileBytes(DataPath("two_faces.prvT"));
  struct CASE {
    const char* what;
    std::string text;
  } cases[] = {
      {"vertex line of four tokens", Replace(good, "1.5    0    0    1    0", "1.5    0    0    1")},
      {"material line of one token", Replace(good, "fixture_red 0 0 0 0 0", "fixture_red")},
      {"normal mode 0", Replace(good, "1  1    0 1 1", "1  0    0 1 1")},
      {"vertex index beyond the table", Replace(good, "4   1", "7   1")},
      {"header of five tokens", Replace(good, "6 2 2 3 2 0", "6 2 2 3 2")},
      {"title only", "title"},
  };
  READER_SCENE(scene);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteScratch("object.prvT", c.text);
    GR_READER reader;
    EXPECT_EQ(ErrorOf([&] { reader.ReadPravoTexturedObject(&scene, path.c_str(), "", ""); }), 2415);
  }
  // As with plain objects, a failed read must leave no node behind.
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
}
