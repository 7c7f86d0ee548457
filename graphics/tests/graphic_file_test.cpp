// Graphic file loading: one object in four formats, loading by extension, re-use, and writer-to-reader round trips.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "graphics/cdib.h"
#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/readers/gr_load.h"
#include "graphics/gr_mesh.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/readers/pravo_material_file.h"
#include "graphics/tests/reader_fixture.h"

using graphics_test::DataPath;

using namespace reader_fixture;

namespace {

// Sets the default material file for one test and puts the old one back.
class DEFAULT_MATERIAL_FILE {
 public:
  // The default is shared by all readers, so a test that changed it for good would affect later
  // ones. The initialiser saves the old path before the body replaces it.
  explicit DEFAULT_MATERIAL_FILE(const std::string& path) : m_old(GR_READER::GetDefaultMaterialFile()) {
    GR_READER::SetDefaultMaterialFile(path.c_str());
  }
  // Runs on each way out of the test, including an early return from a failed ASSERT.
  ~DEFAULT_MATERIAL_FILE() { GR_READER::SetDefaultMaterialFile(m_old); }

 private:
  STRING m_old;
};

// The object tools/make_reader_fixtures.py writes in every format.
const FVECTOR3 kVertices[6] = {{0, 0, 0},     {1.5f, 0, 0},      {1.5f, 1.25f, 0},
                               {0, 1.25f, 0}, {1.5f, 0, -0.75f}, {1.5f, 1.25f, -0.75f}};
// The last two vertices have u = 2, beyond the image's edge, so a reader that clamped coordinates
// to the range 0 to 1 would be noticed.
const float kUv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}};

// Builds the expected mesh by hand: one quad in the first surface and, in the second, a rectangle
// split into two triangles. The corner numbers count from 1, so {2, 5, 6} picks kVertices[1], [4]
// and [5].
std::vector<SURFACE_VALUES> TwoFaces() {
  const std::string texture = DataPath("rgb24_7x5.bmp");
  auto polygon = [](std::vector<int> corners, FVECTOR3 normal) {
    POLYGON_VALUES face;
    for (int v : corners) {
      face.corners.push_back(kVertices[v - 1]);
      face.normals.push_back(normal);
      // Two floats are added per corner, so the quad ends up with 8 texture values.
      face.texCoords.insert(face.texCoords.end(), {kUv[v - 1][0], kUv[v - 1][1]});
    }
    return face;
  };
  SURFACE_VALUES red{"fixture_red", "", texture, {polygon({1, 2, 3, 4}, {0, 0, -1})}};
  SURFACE_VALUES blue{"fixture_blue", "", texture, {polygon({2, 5, 6}, {-1, 0, 0}), polygon({2, 6, 3}, {-1, 0, 0})}};
  return {red, blue};
}

// Back material and texture name are left out of the comparison, because they depend on the
// format; callers check them where they matter. A failed ASSERT leaves only this helper, not the
// calling test.
void ExpectSameMesh(const std::vector<SURFACE_VALUES>& actual, const std::vector<SURFACE_VALUES>& expected,
                    bool compareTexCoords, float tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t s = 0; s < actual.size(); ++s) {
    SCOPED_TRACE("surface " + std::to_string(s));
    EXPECT_EQ(actual[s].front, expected[s].front);
    ASSERT_EQ(actual[s].polygons.size(), expected[s].polygons.size());
    for (std::size_t p = 0; p < actual[s].polygons.size(); ++p) {
      SCOPED_TRACE("polygon " + std::to_string(p));
      const POLYGON_VALUES& a = actual[s].polygons[p];
      const POLYGON_VALUES& e = expected[s].polygons[p];
      EXPECT_EQ(a.orientation, e.orientation);
      ASSERT_EQ(a.corners.size(), e.corners.size());
      ASSERT_EQ(a.normals.size(), e.normals.size());
      // The corner index is used for the normals too, so both meshes need one normal for each
      // corner.
      for (std::size_t k = 0; k < a.corners.size(); ++k) {
        EXPECT_TRUE(Same(a.corners[k], e.corners[k], tolerance)) << "corner " << k;
        EXPECT_TRUE(Same(a.normals[k], e.normals[k], tolerance)) << "normal " << k;
      }
      if (compareTexCoords) {
        // Texture coordinates are compared exactly, whatever the tolerance is.
        EXPECT_EQ(a.texCoords, e.texCoords);
      }
    }
  }
}

void ExpectFixtureMaterials(SCENE& scene) {
  GR_PROPERTY* red = scene.FindMaterial("fixture_red");
  // Asked for in capitals on purpose: material lookup ignores case.
  GR_PROPERTY* blue = scene.FindMaterial("FIXTURE_BLUE");
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  // The colours are multiples of 1/16 or 1/8, such as 0.875, which a float holds exactly, so
  // reading them from text loses nothing.
  ExpectSameColour(red->GetDiffuse(), {0.75f, 0.125f, 0.125f, 1}, "red diffuse");
  ExpectSameColour(red->GetAmbient(), {0.25f, 0.0625f, 0.0625f, 1}, "red ambient");
  ExpectSameColour(red->GetSpecular(), {0.5f, 0.5f, 0.5f, 1}, "red specular");
  EXPECT_FLOAT_EQ(red->GetShininess(), 32.0f);
  ExpectSameColour(blue->GetDiffuse(), {0.125f, 0.25f, 0.875f, 1}, "blue diffuse");
  ExpectSameColour(blue->GetAmbient(), {0.0625f, 0.125f, 0.25f, 1}, "blue ambient");
  ExpectSameColour(blue->GetSpecular(), {0.25f, 0.25f, 0.25f, 1}, "blue specular");
  EXPECT_FLOAT_EQ(blue->GetShininess(), 8.0f);
}

struct FORMAT_CASE {
  const char* file;
  // Passed to the loader as its last argument. Only the .prvT row names an image here, yet all
  // four formats must end up with the same texture.
  const char* textureImage;
  bool backIsFront;  // the PRAVO formats always give a back material
};

}  // namespace

TEST(GraphicFile, OneObjectInFourFormatsLoadsToTheSameMesh) {
  const DEFAULT_MATERIAL_FILE materials(DataPath("two_faces_materials.d"));
  const FORMAT_CASE cases[] = {
      {"two_faces.prv", "", true},
      {"two_faces.prvT", "rgb24_7x5.bmp", true},
      {"two_faces.obj", "", false},
      {"two_faces.vof", "", false},
  };
  for (const FORMAT_CASE& c : cases) {
    SCOPED_TRACE(c.file);
    // The scene is declared inside the loop, so each format starts with a new one and the node and
    // texture counts below are not carried over.
    READER_SCENE(scene);
    const std::string path = DataPath(c.file);
    GR_GEOMETRY* node =
        GrLoadGraphicFile(&scene, path.c_str(), DataPath("two_faces_materials.d").c_str(), "figure", c.textureImage);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->GetNameRef()->GetText(), "figure");
    EXPECT_EQ(scene.GetRoot()->FindChild("figure"), node);
    EXPECT_EQ(scene.GetQueuedNodeCount(), 1);
    GR_OBJECT* object = node->GetObject();
    EXPECT_STREQ(object->GetNameRef()->GetText(), path.c_str());  // objects are named by their file
    const std::vector<SURFACE_VALUES> mesh = Describe(object);
    // A tolerance of 0 is possible because the coordinates 1.5, 1.25 and 0.75 are exact in binary.
    ExpectSameMesh(mesh, TwoFaces(), true, 0.0f);
    for (const SURFACE_VALUES& surface : mesh) {
      // The only difference allowed between formats: a back material equal to the front one, or
      // none at all.
      EXPECT_EQ(surface.back, c.backIsFront ? surface.front : "");
      EXPECT_EQ(surface.texture, DataPath("rgb24_7x5.bmp"));
    }
    ExpectFixtureMaterials(scene);
    // One texture, shared by both surfaces, with the image's pixels.
    ASSERT_EQ(scene.GetTextures().GetSize(), 1);
    TEXTURA* texture = scene.GetTextures()[0];
    ASSERT_NE(texture->GetImage(), nullptr);
    EXPECT_TRUE(texture->GetImage()->HasImage());
    EXPECT_EQ(texture->GetRefCount(), 3);  // the scene and two surfaces
  }
}

TEST(GraphicFile, LoadsByExtensionAndRefusesOthers) {
  const DEFAULT_MATERIAL_FILE materials(DataPath("two_faces_materials.d"));
  READER_SCENE(scene);
  // The readers open only the file named; copies with other endings show
  // which loader the extension chose.
  std::string prv = ReadFileBytes(DataPath("two_faces.prv"));
  // If the fixture no longer held this header, find would return npos and replace would throw, so
  // the test stops instead of running with an unchanged copy.
  prv.replace(prv.find("6 2 2 3 2 1"), 11, "6 2 2 3 2 0");  // its texture files stay beside the fixture
  const std::string prvT = ReadFileBytes(DataPath("two_faces.prvT"));
  const std::string obj = ReadFileBytes(DataPath("two_faces.obj"));
  // An extension is matched by its beginning, so longer endings are accepted. "prvTx" begins with
  // both "prv" and "prvT" and has to be taken as the longer one.
  struct CASE {
    const char* name;
    const std::string* bytes;
  } cases[] = {{"a.prvTx", &prvT}, {"a.objects", &obj}, {"a.prv2", &prv}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteScratch(c.name, *c.bytes);
    EXPECT_NE(GrLoadGraphicFile(&scene, path.c_str(), DataPath("two_faces_materials.d").c_str(), "", ""), nullptr);
  }

  // Matching respects case. The extension is whatever follows the last dot, even one in a folder
  // name, so "dir.v1/figure" gives "v1/figure". An ending shorter than a known one, "pr", does not
  // match either.
  struct REFUSED {
    const char* path;
    const char* extension;
  } refused[] = {{"figure.PRV", "PRV"},
                 {"figure.Obj", "Obj"},
                 {"no_extension", ""},
                 {"dir.v1/figure", "v1/figure"},
                 {"figure.pr", "pr"}};
  for (const REFUSED& r : refused) {
    SCOPED_TRACE(r.path);
    try {
      GrLoadGraphicFile(&scene, r.path, "", "", "");
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      // These files are never created, yet the code is 2421 and not the 2402 of a missing file:
      // the extension is judged before the file is opened.
      EXPECT_EQ(error.GetCode(), 2421);
      if (*r.extension == '\0') continue;  // nothing to put in the message
      EXPECT_EQ(std::string(error.GetText()),
                std::string("Sorvane Error (2421) \n Reading Graphic File: \n Graphic Format not available \n ") +
                    r.extension);
    }
  }
}

TEST(GraphicFile, SecondLoadOfAPathSharesTheObject) {
  READER_SCENE(scene);
  // The fixture is copied first and the copy then changed and written over itself. The path stays
  // the same, which is what matters here, because objects are shared by path.
  const std::string path = WriteScratch("shared.prv", ReadFileBytes(DataPath("two_faces.prv")));
  // The texture files live beside the fixture only; this copy says it has none.
  std::string text = ReadFileBytes(path);
  text.replace(text.find("6 2 2 3 2 1"), 11, "6 2 2 3 2 0");
  WriteScratch("shared.prv", text);
  const std::string materials = DataPath("two_faces_materials.d");
  GR_GEOMETRY* first = GrLoadGraphicFile(&scene, path.c_str(), materials.c_str(), "first", "");
  ASSERT_NE(first, nullptr);
  // The file is not read again: removing it changes nothing.
  std::remove(path.c_str());
  // The second load has only the object already in the scene to work from. It makes a new node
  // under a new name and hangs the same object on it.
  GR_GEOMETRY* second = GrLoadGraphicFile(&scene, path.c_str(), materials.c_str(), "second", "");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->GetObject(), second->GetObject());
  // One reference for each of the two nodes.
  EXPECT_EQ(first->GetObject()->GetRefCount(), 2);
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 2);
  EXPECT_EQ(scene.GetMaterials().GetSize(), 3);  // the default material and the two of the file
}

TEST(GraphicFile, FailedLoadLeavesTheSceneAsItWas) {
  READER_SCENE(scene);
  const std::string materials = DataPath("two_faces_materials.d");
  std::string text = ReadFileBytes(DataPath("two_faces.prv"));
  text.replace(text.find("6 2 2 3 2 1"), 11, "6 2 2 3 2 0");
  // The materials are read, the vertices are; the last polygon names a vertex that is not there.
  std::string broken = text;
  // rfind changes the last match, so that everything before it is read successfully and the
  // failure comes as late as possible. Vertex 9 does not exist among the six.
  broken.replace(broken.rfind("3   2"), 5, "9   2");
  const std::string path = WriteScratch("broken.prv", broken);
  EXPECT_EQ(ErrorOf([&] { GrLoadGraphicFile(&scene, path.c_str(), materials.c_str(), "", ""); }), 2411);
  // Both materials had been read when the error came, so a count of 1 shows that the loader took
  // them out again, and the queue check below shows the same for queued work.
  EXPECT_EQ(scene.GetMaterials().GetSize(), 1);
  EXPECT_EQ(scene.GetTextures().GetSize(), 0);
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 0);
  EXPECT_EQ(scene.GetQueuedMaterialCount(), 1);  // the default material only

  // A node name in use: 2431 naming it, and no second node.
  const std::string good = WriteScratch("good.prv", text);
  ASSERT_NE(GrLoadGraphicFile(&scene, good.c_str(), materials.c_str(), "taken", ""), nullptr);
  // A different path with the same text, so the load cannot reuse the object of good.prv, and the
  // name clash is the only thing that can stop it.
  const std::string other = WriteScratch("other.prv", text);
  try {
    GrLoadGraphicFile(&scene, other.c_str(), materials.c_str(), "taken", "");
    ADD_FAILURE() << "no error";
  } catch (const CGraErrorHandle& error) {
    EXPECT_EQ(error.GetCode(), 2431);
    EXPECT_EQ(std::string(error.GetText()),
              "Sorvane Error (2431) \n Create Entity. \n Entity name already in use. \n taken");
  }
  EXPECT_EQ(scene.GetRoot()->GetChildCount(), 1);
}

TEST(GraphicFile, MissingFilesNameThePathGiven) {
  READER_SCENE(scene);
  // One path for each reader. The first contains backslashes, which must appear unchanged in the
  // message even though the loader also accepts them as separators.
  const char* paths[] = {"..\\files\\absent.prv", "absent.prvT", "absent.obj", "absent.vof"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    try {
      GrLoadGraphicFile(&scene, path, "", "", "");
      ADD_FAILURE() << "no error";
    } catch (const CGraErrorHandle& error) {
      EXPECT_EQ(error.GetCode(), 2402);
      EXPECT_EQ(std::string(error.GetText()),
                std::string("Sorvane Error (2402) \n Reading Graphic File. \n File not found \n ") + path);
    }
  }
}

TEST(GraphicFile, BackslashPathsFindTheirFiles) {
  READER_SCENE(scene);
  std::string path = DataPath("two_faces.obj");
  for (char& c : path) {
    // Every separator is turned round, so neither the file nor the image beside it can be found
    // unless the reader converts the path before opening it.
    if (c == '/') c = '\\';
  }
  GR_GEOMETRY* node = GrLoadGraphicFile(&scene, path.c_str(), "", "", "");
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->GetObject()->GetNameRef()->GetText(), path.c_str());  // the name is the path as given
  ASSERT_EQ(scene.GetTextures().GetSize(), 1);
  EXPECT_TRUE(scene.GetTextures()[0]->GetImage()->HasImage());
}

TEST(GraphicFile, GeometryWrittenByAMeshReadsBack) {
  READER_SCENE(scene);
  const std::string materials = DataPath("two_faces_materials.d");
  GR_GEOMETRY* node = GrLoadGraphicFile(&scene, DataPath("two_faces.vof").c_str(), "", "", "");
  ASSERT_NE(node, nullptr);
  // Scale by a third: coordinates that text keeps to 6 significant digits only.
  node->GetObject()->Scale(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
  const std::string path = ScratchFile("written.prv");
  const std::string again = ScratchFile("written_again.prv");
  ASSERT_TRUE(node->GetObject()->SaveGeometry(path.c_str()));
  // Saving twice must give the same bytes: a save may not change the object it writes.
  ASSERT_TRUE(node->GetObject()->SaveGeometry(again.c_str()));
  EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(again));
  // rfind with position 0 tests only whether the text begins with the string. The final 0 of the
  // header says that no texture data follows, so texture coordinates are left out of the
  // comparison below.
  EXPECT_EQ(ReadFileBytes(path).rfind("### " + DataPath("two_faces.vof") + ".obj ###\n6 2 2 3 2 0\n", 0), 0u);

  // Read into a scene that holds the materials: they are found again by name.
  READER_SCENE(other);
  // The materials have to be on disk before the object is read, because the geometry file refers
  // to them by name only.
  ASSERT_TRUE(WritePravoMaterialFile(ScratchFile("written.d").c_str(), scene.GetMaterials()));
  GR_READER reader;
  GR_GEOMETRY* copy = reader.ReadPravoObject(&other, path.c_str(), ScratchFile("written.d").c_str(), "", "");
  ASSERT_NE(copy, nullptr);
  std::vector<SURFACE_VALUES> expected = Describe(node->GetObject());
  ExpectSameMesh(Describe(copy->GetObject()), expected, false, 1e-6f);
  // The source mesh need not have a back material, but this format gives one equal to the front
  // when read.
  for (const SURFACE_VALUES& surface : Describe(copy->GetObject())) EXPECT_EQ(surface.back, surface.front);
  ExpectFixtureMaterials(other);
}

// Every save of the library goes through a temporary file and a rename: over
// a write-protected file (mode 0444) in a writable folder each is refused, as
// in a read-only folder, and the file keeps its bytes (root included: the
// mode bits decide).
TEST(GraphicFile, SavesOverWriteProtectedFilesAreRefused) {
  READER_SCENE(scene);
  GR_GEOMETRY* node = GrLoadGraphicFile(&scene, DataPath("two_faces.vof").c_str(), "", "", "");
  ASSERT_NE(node, nullptr);
  CDIB dib;
  ASSERT_TRUE(dib.Load(DataPath("rgb24_7x5.bmp").c_str()));
  // Pairs a file name with a way to save to it, so that three unrelated writers go through the
  // same steps. The lambdas capture node, scene and dib by reference and must not outlive them.
  struct SAVE {
    const char* file;
    std::function<bool(const std::string&)> save;
  };
  const SAVE saves[] = {
      {"locked.prv", [&](const std::string& path) { return node->GetObject()->SaveGeometry(path.c_str()); }},
      {"locked.d", [&](const std::string& path) { return WritePravoMaterialFile(path.c_str(), scene.GetMaterials()); }},
      {"locked.bmp", [&](const std::string& path) { return dib.Save(path.c_str()); }},
  };
  for (const SAVE& s : saves) {
    SCOPED_TRACE(s.file);
    const std::string path = WriteScratch(s.file, "old contents");
    // Shows that the save works on this path at all, so that the refusal below can only come from
    // the file's mode. It also replaces the contents, which are then written again.
    ASSERT_TRUE(s.save(path));  // writable: replaced
    WriteScratch(s.file, "old contents");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    testing::internal::CaptureStderr();
    // A rename depends on the folder's permissions and would replace a read-only file without
    // complaint, so the writer has to look at the file's mode itself to refuse.
    EXPECT_FALSE(s.save(path));
    testing::internal::GetCapturedStderr();
    // Makes the file writable again, so that a later run can write its scratch copy over it.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(ReadFileBytes(path), "old contents");
  }
}

TEST(GraphicFile, MaterialsWrittenReadBackTheSame) {
  READER_SCENE(scene);
  GR_READER loader;
  GR_PROPERTY* odd = loader.ReadPravoMaterial(&scene, "fixture_red", DataPath("two_faces_materials.d").c_str());
  ASSERT_NE(odd, nullptr);
  // Values chosen to show the six-digit text form: 1/3 becomes 0.333333, 0.123456789 becomes
  // 0.123457 and 1e-7 becomes 1e-07. The shininess 97.53125 lies exactly between two six-digit
  // values and is written as 97.5312.
  odd->SetDiffuse(1.0f / 3.0f, 0.123456789f, 1e-7f, 0.5f);
  odd->SetShininess(97.53125f);
  const std::string path = ScratchFile("materials.d");
  ASSERT_TRUE(scene.SaveMaterials(path.c_str()));
  const std::string blocks =
      "Default Property    (\n\t SHININESS \t1\n\t DIFFUSE   \t1 \t 1 \t 1 \t 1\n"
      "\t AMBIENT   \t0.2 \t 0.2 \t 0.2 \t 1\n\t SPECULAR  \t0 \t 0 \t 0 \t 0\n) \n\n"
      "fixture_red    (\n\t SHININESS \t97.5312\n\t DIFFUSE   \t0.333333 \t 0.123457 \t 1e-07 \t 0.5\n";
  // Only the start of the file is compared, up to the diffuse line of the second material. The
  // reading loop below checks the remaining values.
  EXPECT_EQ(ReadFileBytes(path).substr(0, blocks.size()), blocks);

  READER_SCENE(other);
  for (int i = 0; i < scene.GetMaterials().GetSize(); ++i) {
    const GR_PROPERTY* original = scene.GetMaterials()[i];
    SCOPED_TRACE(original->GetName().GetText());
    STRING name = original->GetName();
    if (i == 0) name = "default property";  // the other scene has its own "Default Property"
    GR_READER reader;
    GR_PROPERTY* read = reader.ReadPravoMaterial(&other, name, path.c_str());
    ASSERT_NE(read, nullptr);
    // The margin shrinks with the value: 0.123456789 may be off by about 6e-7 and is off by 2e-7.
    // A component that is 0 has a margin of 0 and must come back exactly.
    for (int k = 0; k < 4; ++k) {
      // 6 significant digits: half a unit of the sixth digit, relative.
      EXPECT_NEAR(read->GetDiffuse()[k], original->GetDiffuse()[k], 5e-6f * std::abs(original->GetDiffuse()[k]));
      EXPECT_NEAR(read->GetAmbient()[k], original->GetAmbient()[k], 5e-6f * std::abs(original->GetAmbient()[k]));
      EXPECT_NEAR(read->GetSpecular()[k], original->GetSpecular()[k], 5e-6f * std::abs(original->GetSpecular()[k]));
    }
    // 97.5312 differs from 97.53125 by 0.00005, within a margin of about 0.0005.
    EXPECT_NEAR(read->GetShininess(), original->GetShininess(), 5e-6f * original->GetShininess());
  }

  // A file that cannot be written says so and leaves the old one alone.
  EXPECT_FALSE(WritePravoMaterialFile(ScratchFile("no_such_folder/materials.d").c_str(), scene.GetMaterials()));
  // The file written earlier serves as the reference: its bytes must be the same after the refused
  // saves that follow.
  const std::string before = ReadFileBytes(path);
  EXPECT_FALSE(WritePravoMaterialFile("", scene.GetMaterials()));
  EXPECT_FALSE(scene.SaveMaterials(ScratchFile("no_such_folder/materials.d").c_str()));
  EXPECT_FALSE(scene.SaveMaterials(""));
  EXPECT_EQ(ReadFileBytes(path), before);
}
