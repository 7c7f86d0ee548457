// Wavefront OBJ objects and MTL materials, from small texts and from the OBJ models of Debian's assimp-testmodels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/readers/gr_load.h"
#include "graphics/gr_mesh.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/tests/reader_fixture.h"

using namespace reader_fixture;

namespace {

const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

// Writes the OBJ text (and the MTL text as "scene.mtl" beside it) and reads it.
GR_GEOMETRY_GL* ReadObj(SCENE& scene, const std::string& obj, const std::string& mtl = "") {
  if (!mtl.empty()) WriteScratch("scene.mtl", mtl);
  const std::string path = WriteScratch("scene.obj", obj);
  GR_READER reader;
  return reader.ReadWavefrontObject(&scene, path.c_str(), "");
}

const GR_MESH* MeshOf(GR_GEOMETRY_GL* node) { return dynamic_cast<const GR_MESH*>(node->GetObject()); }

}  // namespace

TEST(WavefrontObject, FacesAndTheirIndices) {
  READER_SCENE(scene);
  struct CASE {
    const char* what;
    std::string text;
    std::vector<FVECTOR3> corners;  // of the one polygon
    int normals;                    // per polygon
    int texCoords;
  } cases[] = {
      {"last line without a line end", kTriangle + "f 1 2 3", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 0},
      {"negative indices count back from the face",
       kTriangle + "v 5 5 5\nf -3 -2 -1\nv 9 9 9\n",
       {{1, 0, 0}, {0, 1, 0}, {5, 5, 5}},
       3,
       0},
      {"Windows line ends, upper-case keywords",
       "V 0 0 0\r\nV 1 0 0\r\nV 0 1 0\r\nF 3 2 1\r\n",
       {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}},
       3,
       0},
      {"texture coordinates",
       kTriangle + "vt 0 0\nvt 1 0\nvt 0 1\nf 1/1 2/2 3/3\n",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       3,
       3},
      {"all three", kTriangle + "vt 0 0\nvn 0 0 1\nfo 1/1/1 2/1/1 3/1/1\n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 3},
      // Corners that do not all carry a texture coordinate (a normal) use none.
      {"mixed texture coordinates", kTriangle + "vt 0 0\nf 1/1 2 3/1\n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 0},
      {"mixed normals", kTriangle + "vn 0 0 1\nf 1//1 2 3//1\n", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 3, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GR_GEOMETRY_GL* node = ReadObj(scene, c.text);
    ASSERT_NE(node, nullptr);
    const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].front, "Default Property");  // faces before any usemtl
    ASSERT_EQ(mesh[0].polygons.size(), 1u);
    const POLYGON_VALUES& face = mesh[0].polygons[0];
    ASSERT_EQ(face.corners.size(), c.corners.size());
    for (std::size_t k = 0; k < c.corners.size(); ++k) EXPECT_TRUE(Same(face.corners[k], c.corners[k])) << k;
    EXPECT_EQ(int(face.normals.size()), c.normals);
    EXPECT_EQ(int(face.texCoords.size() / 2), c.texCoords);
    EXPECT_EQ(face.orientation, 0);
  }
}

// Faces over 200 vertices, each corner with its texture coordinate and
// normal: a line of 200 corners (about 1,500 characters) and one of 600
// corners (more tokens than a line buffer's table holds), both read whole.
TEST(WavefrontObject, LongFaceLinesAreReadWhole) {
  READER_SCENE(scene);
  std::string points;
  for (int k = 0; k < 200; ++k) points += "v " + std::to_string(k) + " " + std::to_string(k % 7) + " 0\n";
  points += "vt 0 0\nvt 1 0\nvn 0 0 1\n";
  auto face = [](int corners) {
    std::string line = "f";
    for (int k = 1; k <= corners; ++k) line += " " + std::to_string(1 + (k - 1) % 200) + "/" + std::to_string(1 + k % 2) + "/1";
    return line + "\n";
  };
  ASSERT_GT(face(200).size(), 1400u);  // longer than a 1,023-character piece
  for (const int corners : {200, 600}) {
    SCOPED_TRACE(corners);
    GR_GEOMETRY_GL* node = ReadObj(scene, points + face(corners));
    ASSERT_NE(node, nullptr);
    const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
    ASSERT_EQ(mesh.size(), 1u);
    const POLYGON_VALUES& polygon = mesh[0].polygons[0];
    ASSERT_EQ(int(polygon.corners.size()), corners);
    EXPECT_EQ(int(polygon.normals.size()), corners);
    EXPECT_EQ(int(polygon.texCoords.size()), 2 * corners);
    for (int k = 0; k < corners; ++k)
      EXPECT_TRUE(Same(polygon.corners[size_t(k)], {float(k % 200), float(k % 200 % 7), 0})) << k;
    EXPECT_EQ(polygon.texCoords[size_t(2 * (corners - 1))], 0.0f);  // the last corner takes vt 1
  }
}

TEST(WavefrontObject, NormalsOfTheFileOrComputed) {
  READER_SCENE(scene);
  // Every face with normals: the file's normals stay.
  GR_GEOMETRY_GL* given = ReadObj(scene, kTriangle + "vn 0 0.6 0.8\nf 1//1 2//1 3//1\n");
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(MeshOf(given)->GetNormalCount(), 1);
  EXPECT_TRUE(Same(*given->GetObject()->GetSurface(0)->GetPolygon(0)->GetNormal(2), {0, 0.6f, 0.8f}));
  // One face without: the mesh computes all of them (the face's own normal, negated for flag 0).
  GR_GEOMETRY_GL* computed = ReadObj(scene, kTriangle + "vn 0 0.6 0.8\nf 1//1 2//1 3//1\nf 1 2 3\n");
  ASSERT_NE(computed, nullptr);
  EXPECT_TRUE(Same(*computed->GetObject()->GetSurface(0)->GetPolygon(0)->GetNormal(0), {0, 0, -1}, 1e-6f));
  // No vn at all.
  GR_GEOMETRY_GL* none = ReadObj(scene, kTriangle + "f 1 2 3\n");
  ASSERT_NE(none, nullptr);
  EXPECT_GT(MeshOf(none)->GetNormalCount(), 0);
}

TEST(WavefrontObject, BrokenStatementsFailWith2412) {
  READER_SCENE(scene);
  const std::string cases[] = {
      kTriangle + "f\n",  // a bare f: broken, not an empty end
      kTriangle + "f 1 2\n",
      kTriangle + "f 0 1 2\n",
      kTriangle + "f 1 2 4\n",
      kTriangle + "f -4 1 2\n",
      kTriangle + "f 1 2 x\n",
      kTriangle + "f 1/1 2/1 3/1\n",  // no vt
      kTriangle + "vt 0 0\nf 1/2 2/1 3/1\n",
      kTriangle + "vn 0 0 1\nf 1//2 2//1 3//1\n",
      kTriangle + "vn 0 0 1\nf 1/1/ 2//1 3//1\n",
      kTriangle + "vt 0 0\nf 3/1/ 2/1 1/1\n",
      kTriangle + "f 1 2 99999999999\n",
      "v 1 2\n",
      "vn 1 2\n",
      "vt 1\n",
      kTriangle + "mtllib\n",
      kTriangle + "usemtl\n",
      kTriangle + "usemap\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf([&] { ReadObj(scene, text); }), 2412);
  }
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
}

// 2412 names the file's line and what is wrong on it.
TEST(WavefrontObject, BrokenStatementsNameTheirLine) {
  READER_SCENE(scene);
  struct Case {
    std::string text;
    std::string where;
  };
  const Case cases[] = {
      {kTriangle + "f 1 2 4\n", "line 4: face corner 3 \"4\": no vertex 4 among the 3"},
      {kTriangle + "\n# a comment\nf 1 2\n", "line 6: a face needs at least 3 corners, found 2"},
      {kTriangle + "f 1 2 x\n", "line 4: face corner 3 \"x\": expected v, v/t, v/t/n or v//n"},
      {kTriangle + "vt 0 0\nf 1/2 2/1 3/1\n", "line 5: face corner 1 \"1/2\": no texture coordinate 2 among the 1"},
      {kTriangle + "f 1//1 2//1 3//1\n", "line 4: face corner 1 \"1//1\": no normal 1 among the 0"},
      {"v 1 2\n", "line 1: v needs three coordinates"},
      {kTriangle + "usemtl\n", "line 4: usemtl names no material"},
      {kTriangle + "mtllib\n", "line 4: mtllib names no library"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadObj(scene, c.text);
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2412);
      EXPECT_EQ(std::string(error.GetText()),
                "Sorvane Error (2412) \n WAVEFRONT Graphic Object File Error. \n Not WAVEFRONT file format. \n " +
                    reader_fixture::ScratchFile("scene.obj") + ", " + c.where);
    }
  }
}

// A box of 8 vertices and 6 faces with a material, and a comment of
// characters beyond one byte (one outside the 16-bit plane), in the
// encodings a Windows editor saves: each reads as the same box.
const std::u16string kBox =
    u"# bo\u00eete \u2603 \U0001D11E\r\n"
    u"mtllib box.mtl\r\n"
    u"v 0 0 0\r\nv 1 0 0\r\nv 1 1 0\r\nv 0 1 0\r\nv 0 0 1\r\nv 1 0 1\r\nv 1 1 1\r\nv 0 1 1\r\n"
    u"usemtl red\r\n"
    u"f 1 4 3 2\r\nf 5 6 7 8\r\nf 1 2 6 5\r\nf 2 3 7 6\r\nf 3 4 8 7\r\nf 4 1 5 8\r\n";
const std::u16string kBoxMaterial = u"newmtl red\r\nKd 1 0 0\r\n";

enum class ENCODING { kUtf8, kUtf8Mark, kUtf16Le, kUtf16Be };

std::string Encode(const std::u16string& text, ENCODING encoding) {
  std::string bytes;
  if (encoding == ENCODING::kUtf16Le || encoding == ENCODING::kUtf16Be) {
    const bool little = encoding == ENCODING::kUtf16Le;
    for (const char16_t unit : u"\uFEFF" + text) {
      const char low = char(unit & 0xFF), high = char(unit >> 8);
      bytes += little ? low : high;
      bytes += little ? high : low;
    }
    return bytes;
  }
  if (encoding == ENCODING::kUtf8Mark) bytes = "\xEF\xBB\xBF";
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      bytes += char(c);
    } else if (c < 0x800) {
      bytes += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      bytes += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      bytes += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                char(0x80 | (c & 0x3F))};
    }
  }
  return bytes;
}

TEST(WavefrontObject, TextEncodingsByTheirByteOrderMark) {
  const struct {
    const char* what;
    ENCODING object, material;
  } cases[] = {{"UTF-8", ENCODING::kUtf8, ENCODING::kUtf8},
               {"UTF-8 with its mark", ENCODING::kUtf8Mark, ENCODING::kUtf8Mark},
               {"UTF-16LE", ENCODING::kUtf16Le, ENCODING::kUtf16Le},
               {"UTF-16BE", ENCODING::kUtf16Be, ENCODING::kUtf16Be},
               {"UTF-16LE object, UTF-8 library", ENCODING::kUtf16Le, ENCODING::kUtf8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    READER_SCENE(scene);
    WriteScratch("box.mtl", Encode(kBoxMaterial, c.material));
    GR_READER reader;
    GR_GEOMETRY_GL* node =
        reader.ReadWavefrontObject(&scene, WriteScratch("box.obj", Encode(kBox, c.object)).c_str(), "");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(MeshOf(node)->GetVertexCount(), 8);
    const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
    ASSERT_EQ(mesh.size(), 1u);
    EXPECT_EQ(mesh[0].front, "red");
    EXPECT_EQ(mesh[0].polygons.size(), 6u);
    ExpectSameColour(scene.FindMaterial("red")->GetDiffuse(), {1, 0, 0, 1}, "from the library");
    EXPECT_TRUE(reader.GetWarnings().empty());
  }
  // The same box from a stream.
  std::istringstream in(Encode(kBox, ENCODING::kUtf16Be));
  GR_READER reader;
  const WAVEFRONT_OBJECT_DATA data = reader.ParseWavefrontObject(in, "box.obj", "");
  EXPECT_EQ(data.mesh.vertices.size(), 8u);
  ASSERT_EQ(data.mesh.surfaces.size(), 1u);
  EXPECT_EQ(data.mesh.surfaces[0].polygons.size(), 6u);
}

// Bytes that are not text of one of those encodings are refused, naming
// the encoding and the byte offset; nothing is added to the scene.
TEST(WavefrontObject, BrokenTextEncodingsAreRefused) {
  const std::string le = Encode(kBox, ENCODING::kUtf16Le);
  std::string loneHigh = Encode(u"v 0 0 0\n", ENCODING::kUtf16Be);
  loneHigh += {'\xD8', '\x00', '\x00', 'v'};  // a high surrogate followed by no low one
  std::string loneLow = Encode(u"v 0 0 0\n", ENCODING::kUtf16Le);
  loneLow += {'\x00', '\xDC'};
  const struct {
    const char* what;
    std::string bytes;
    std::string why;
  } cases[] = {
      {"odd length", le.substr(0, le.size() - 1),
       "UTF-16LE text of an odd number of bytes (" + std::to_string(le.size() - 1) + ")"},
      {"high surrogate alone", loneHigh, "UTF-16BE text with a high surrogate alone at byte offset 18"},
      {"low surrogate alone", loneLow, "UTF-16LE text with a low surrogate alone at byte offset 18"},
      {"UTF-16 without its mark", Encode(kBox, ENCODING::kUtf16Le).substr(2),
       "a NUL byte at byte offset 1: not text of one byte per character (UTF-16 without its byte-order mark?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    READER_SCENE(scene);
    WriteScratch("box.mtl", Encode(kBoxMaterial, ENCODING::kUtf8));
    try {
      GR_READER reader;
      reader.ReadWavefrontObject(&scene, WriteScratch("box.obj", c.bytes).c_str(), "");
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2412);
      EXPECT_EQ(std::string(error.GetText()),
                "Sorvane Error (2412) \n WAVEFRONT Graphic Object File Error. \n Not WAVEFRONT file format. \n " +
                    ScratchFile("box.obj") + ": " + c.why);
    }
    EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
    EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
  }
  // A library in broken UTF-16: 2417, as any broken library.
  READER_SCENE(scene);
  WriteScratch("box.mtl", Encode(kBoxMaterial, ENCODING::kUtf16Le) + "x");
  GR_READER reader;
  EXPECT_EQ(ErrorOf([&] { reader.ReadWavefrontObject(&scene, WriteScratch("box.obj", le).c_str(), ""); }), 2417);
}

TEST(WavefrontObject, SurfacesFollowUsemtl) {
  READER_SCENE(scene);
  const std::string mtl =
      "newmtl other\nKd 1 0 0\n"
      "newmtl Glass\nKd 0.1 0.2 0.3\nd 0.5\nKa 0.4 0.5 0.6\nKs 1 1 1\nNs 200\nillum 2\nmap_d x.bmp\n"
      "newmtl front\nd 0.25\nKd 1 1 1\nmap_Kd front.bmp\nrefl 1\n"
      "newmtl back\nmap_Kd back.bmp\n";
  const std::string obj = kTriangle +
                          "f 1 2 3\n"
                          "mtllib scene.mtl\n"
                          "usemtl unused\n"
                          "usemtl glass\n"
                          "f 3 2 1\n"
                          "usemtl FRONT\n"
                          "f 1 2 3\n"
                          "usemtl back\n"
                          "f 1 2 3\n"
                          "usemtl absent\n"
                          "f 1 2 3\n"
                          "usemtl Glass\n"
                          "f 2 3 1\n";
  GR_GEOMETRY_GL* node = ReadObj(scene, obj, mtl);
  ASSERT_NE(node, nullptr);
  const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
  ASSERT_EQ(mesh.size(), 6u);  // "unused" has no face and no surface
  const char* fronts[] = {"Default Property", "glass", "FRONT", "back", "absent", "glass"};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(mesh[s].front, fronts[s]) << s;

  GR_PROPERTY* glass = scene.FindMaterial("glass");
  ASSERT_NE(glass, nullptr);
  ExpectSameColour(glass->GetDiffuse(), {0.1f, 0.2f, 0.3f, 0.5f}, "diffuse");  // d after Kd
  ExpectSameColour(glass->GetAmbient(), {0.4f, 0.5f, 0.6f, 0.5f}, "ambient");  // d before Ka
  EXPECT_EQ(glass->GetShininess(), 128.0f);
  ExpectSameColour(scene.FindMaterial("front")->GetDiffuse(), {1, 1, 1, 0.25f}, "front diffuse");
  // Missing from the library: the default colours under the name asked for.
  GR_PROPERTY* absent = scene.FindMaterial("absent");
  ASSERT_NE(absent, nullptr);
  ExpectSameColour(absent->GetDiffuse(), {1, 1, 1, 1}, "absent diffuse");
  EXPECT_NE(scene.FindMaterial("unused"), nullptr);  // read all the same

  // map_Kd: a texture of the OBJ file's folder; refl 1 makes it a sphere map.
  const std::string front = reader_fixture::ScratchFile("front.bmp");
  const std::string back = reader_fixture::ScratchFile("back.bmp");
  EXPECT_EQ(mesh[2].texture, front);
  EXPECT_EQ(mesh[3].texture, back);
  TEXTURA* frontTexture = scene.FindTexture(front.c_str());
  ASSERT_NE(frontTexture, nullptr);
  EXPECT_EQ(frontTexture->GetGenModeS(), 3);
  EXPECT_EQ(frontTexture->GetGenStateT(), 1);
  EXPECT_EQ(frontTexture->GetEnvMode(), 1);
  EXPECT_EQ(scene.FindTexture(back.c_str())->GetGenStateS(), 0);
  EXPECT_EQ(scene.FindTexture(back.c_str())->GetEnvMode(), 1);
  // The second usemtl of glass found the material made by the first: no texture map read.
  EXPECT_EQ(mesh[5].texture, "");
}

TEST(WavefrontObject, MaterialsInTheSceneAreNotReadAgain) {
  READER_SCENE(scene);
  GR_READER first;
  STRING map;
  int reflection = 7;
  const std::string library = WriteScratch("scene.mtl", "newmtl wood\nKd 0.5 0.4 0.3\nmap_Kd wood.bmp\nrefl 0\n");
  GR_PROPERTY* wood = first.ReadWavefrontMaterial(&scene, "WOOD", library.c_str(), map, reflection);
  ASSERT_NE(wood, nullptr);
  EXPECT_STREQ(wood->GetName().GetText(), "WOOD");
  EXPECT_STREQ(map.GetText(), "wood.bmp");
  EXPECT_EQ(reflection, 0);
  // Found in the scene: the library is not opened and the outputs stay.
  STRING again;
  int untouched = 7;
  GR_READER second;
  EXPECT_EQ(second.ReadWavefrontMaterial(&scene, "wood", "no_such_library.mtl", again, untouched), wood);
  EXPECT_EQ(again.GetLength(), 0);
  EXPECT_EQ(untouched, 7);
}

TEST(WavefrontObject, MaterialLibraryFailures) {
  READER_SCENE(scene);
  // A library named but missing: the geometry loads, its materials take the
  // default colours under their names, and a warning names the library.
  const std::string missing = kTriangle + "mtllib nowhere.mtl\nusemtl a\nf 1 2 3\nusemtl b\nf 3 2 1\n";
  {
    READER_SCENE(fresh);
    GR_READER reader;
    GR_GEOMETRY_GL* node = nullptr;
    EXPECT_EQ(ErrorOf([&] { node = reader.ReadWavefrontObject(&fresh, WriteScratch("scene.obj", missing).c_str(), ""); }),
              0);
    ASSERT_NE(node, nullptr);
    const std::vector<SURFACE_VALUES> mesh = Describe(node->GetObject());
    ASSERT_EQ(mesh.size(), 2u);
    EXPECT_EQ(mesh[0].front, "a");
    ExpectSameColour(fresh.FindMaterial("a")->GetDiffuse(), {1, 1, 1, 1}, "default diffuse");
    ASSERT_EQ(reader.GetWarnings().size(), 1u);  // once for the library, not once a material
    EXPECT_EQ(reader.GetWarnings()[0], reader_fixture::ScratchFile("scene.obj") + ": material library \"" +
                                           reader_fixture::ScratchFile("nowhere.mtl") +
                                           "\" cannot be read; its materials get the default colours");
  }
  // Reading one material from a missing library stays an error: 2404 with its path.
  {
    STRING map;
    int reflection = 0;
    GR_READER reader;
    try {
      reader.ReadWavefrontMaterial(&scene, "a", ScratchFile("nowhere.mtl").c_str(), map, reflection);
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2404);
      EXPECT_EQ(std::string(error.GetText()),
                "Sorvane Error (2404) \n Reading Material File Error. \n File not found. \n " +
                    reader_fixture::ScratchFile("nowhere.mtl"));
    }
  }
  // Several libraries on one mtllib: each is tried in order, the first that
  // holds the material gives it.
  {
    READER_SCENE(fresh);
    WriteScratch("first.mtl", "newmtl a\nKd 1 0 0\n");
    WriteScratch("second.mtl", "newmtl a\nKd 0 1 0\nnewmtl b\nKd 0 0 1\n");
    GR_READER reader;
    const std::string obj =
        kTriangle + "mtllib nowhere.mtl first.mtl second.mtl\nusemtl a\nf 1 2 3\nusemtl b\nf 3 2 1\n";
    ASSERT_NE(reader.ReadWavefrontObject(&fresh, WriteScratch("scene.obj", obj).c_str(), ""), nullptr);
    ExpectSameColour(fresh.FindMaterial("a")->GetDiffuse(), {1, 0, 0, 1}, "a from the first library");
    ExpectSameColour(fresh.FindMaterial("b")->GetDiffuse(), {0, 0, 1, 1}, "b from the second");
    EXPECT_EQ(reader.GetWarnings().size(), 1u);
  }
  // Too few values inside the block asked for: 2417 with the library path;
  // the same statement in another block is never looked at.
  const std::string obj = kTriangle + "mtllib scene.mtl\nusemtl a\nf 1 2 3\n";
  EXPECT_EQ(ErrorOf([&] { ReadObj(scene, obj, "newmtl b\nKd 1 1\nnewmtl a\nKd 1 1 1\n"); }), 0);
  for (const char* statement : {"Kd 1 1", "Ka 1", "Ks", "Ns", "d", "map_Kd", "refl"}) {
    SCOPED_TRACE(statement);
    READER_SCENE(fresh);
    EXPECT_EQ(ErrorOf([&] { ReadObj(fresh, obj, std::string("newmtl a\n") + statement + "\n"); }), 2417);
    EXPECT_EQ(fresh.GetMaterials().GetSize(), 1);
  }
  // usemtl with no mtllib before it: no library to read, the default colours.
  READER_SCENE(plain);
  GR_GEOMETRY_GL* node = ReadObj(plain, kTriangle + "usemtl Default\nf 1 2 3\n");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(Describe(node->GetObject())[0].front, "Default");
}

TEST(WavefrontObject, AssimpTestModels) {
  std::string folder;
  for (const char* candidate : {"/usr/share/assimp/models", "/usr/share/assimp-testmodels/models"}) {
    struct stat info;
    if (stat((std::string(candidate) + "/OBJ").c_str(), &info) == 0) folder = candidate;
  }
  if (folder.empty()) GTEST_SKIP() << "assimp-testmodels is not installed (tools/install-deps.sh installs it)";
  struct CASE {
    const char* file;
    int error;  // 0: loads
    int vertices;
    int polygons;
  } cases[] = {
      {"OBJ/WusonOBJ.obj", 0, 2117, 3732},
      {"OBJ/box.obj", 0, 8, 6},  // usemtl without mtllib
      {"OBJ/box_mat_with_spaces.obj", 0, 8, 6},
      {"OBJ/box_without_lineending.obj", 0, 8, 6},  // the last face has no line end
      {"OBJ/concave_polygon.obj", 0, 64, 1},
      {"OBJ/cube_usemtl.obj", 0, 8, 12},
      {"OBJ/cube_with_vertexcolors.obj", 0, 8, 12},
      {"OBJ/cube_with_vertexcolors_uni.obj", 0, 8, 12},
      {"OBJ/multiple_spaces.obj", 0, 4, 1},
      {"OBJ/number_formats.obj", 0, 15, 1},
      {"OBJ/point_cloud.obj", 0, 3, 0},
      {"OBJ/regr01.obj", 0, 2108, 2710},
      {"OBJ/regr_3429812.obj", 0, 4, 3},  // the last face has no line end
      {"OBJ/space_in_material_name.obj", 0, 64, 1},
      {"OBJ/spider.obj", 0, 762, 1368},  // map_Kd .\SpiderTex.jpg: a texture without pixels
      {"OBJ/testline.obj", 0, 8, 0},
      {"OBJ/testmixed.obj", 0, 8, 6},  // lines and points are not faces
      {"OBJ/testpoints.obj", 0, 8, 0},
      {"invalid/empty.obj", 0, 0, 0},
      {"OBJ/box_UTF16BE.obj", 0, 8, 6},  // read as UTF-16 by its byte-order mark
      // A face line of 1874 characters, read whole.
      {"OBJ/box_longline.obj", 0, 8, 6},
      // Names cube_mtllib_after_g.mat, which is not there: default materials.
      {"OBJ/cube_mtllib_after_g.obj", 0, 8, 12},
      {"OBJ/empty_mat.obj", 2412, 0, 0},            // "usemtl" without a name
      {"invalid/malformed.obj", 2412, 0, 0},        // vertex 12 of 8
      {"invalid/malformed2.obj", 2412, 0, 0},       // a bare f
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.file);
    READER_SCENE(scene);
    const std::string path = folder + "/" + c.file;
    GR_GEOMETRY* node = nullptr;
    EXPECT_EQ(ErrorOf([&] { node = GrLoadGraphicFile(&scene, path.c_str(), "", "", ""); }), c.error);
    if (c.error != 0) {
      EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
      continue;
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetObject()->GetVertexCount(), c.vertices);
    int polygons = 0;
    for (int s = 0; s < node->GetObject()->GetSurfaceCount(); ++s) {
      polygons += node->GetObject()->GetSurface(s)->GetPolygonCount();
    }
    EXPECT_EQ(polygons, c.polygons);
  }
}
