// The soccer scenario: the committed files are the generator's bytes, read back as objects, stand where
// the program's transforms put them, and draw as a wireframe grid and a textured grass ground.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/str.h"
#include "core/tests/core_test_support.h"
#include "graphics/api/gr.h"
#include "graphics/gr_geometry.h"
#include "graphics/gr_mesh.h"
#include "graphics/gr_surface.h"
#include "graphics/scene.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/course/course_textures.h"
#include "tools/scenario/qmbxf_writer.h"
#include "tools/scenario/soccer_scenario.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCommitted = fs::path(ORVEX_SOURCE_DIR) / "data" / "files" / "soccer" / "escenarios";
constexpr float kHalfPi = float(std::numbers::pi / 2.0);

TEST(SoccerScenario, CommittedFilesAreWhatTheGeneratorWrites) {
  const fs::path folder = fs::path(ORVEX_SCRATCH_DIR) / "soccer_scenario_test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string error;
  ASSERT_TRUE(WriteSoccerScenario(folder.string(), &error)) << error;
  for (const char* name : {"suelo.vof", "grid.vof", "hierba.bmp"}) {
    SCOPED_TRACE(name);
    const auto written = ReadFileBytes<std::vector<std::uint8_t>>((folder / name).string());
    const auto committed = ReadFileBytes<std::vector<std::uint8_t>>((kCommitted / name).string());
    ASSERT_FALSE(committed.empty()) << "missing; regenerate with make_soccer_scenario data/files/soccer/escenarios";
    EXPECT_TRUE(written == committed) << "differs; regenerate with make_soccer_scenario data/files/soccer/escenarios";
  }
  fs::remove_all(folder);

  // A folder that does not exist is reported by the file's name.
  EXPECT_FALSE(WriteSoccerScenario((folder / "absent").string(), &error));
  EXPECT_NE(error.find("suelo.vof"), std::string::npos) << error;
}

TEST(QmbxfWriter, ObjectsTheReaderWouldRefuseAreNotWritten) {
  struct CASE {
    const char* what;
    void (*spoil)(QMBXF_OBJECT&);
  };
  const CASE cases[] = {
      {"no vertices", [](QMBXF_OBJECT& o) { o.vertices.clear(); }},
      {"no materials", [](QMBXF_OBJECT& o) { o.materials.clear(); }},
      {"no surfaces", [](QMBXF_OBJECT& o) { o.surfaces.clear(); }},
      {"no polygons", [](QMBXF_OBJECT& o) { o.surfaces[0].polygons.clear(); }},
      {"front material out of range", [](QMBXF_OBJECT& o) { o.surfaces[0].frontMaterial = 2; }},
      {"back material out of range", [](QMBXF_OBJECT& o) { o.surfaces[0].backMaterial = -1; }},
      {"texture out of range", [](QMBXF_OBJECT& o) { o.surfaces[0].texture = 2; }},
      {"vertex index out of range", [](QMBXF_OBJECT& o) { o.surfaces[0].polygons[0].vertices[3] = 5; }},
      {"normal indices missing", [](QMBXF_OBJECT& o) { o.surfaces[0].polygons[0].normals.pop_back(); }},
      {"texture-coordinate indices", [](QMBXF_OBJECT& o) { o.surfaces[0].polygons[0].texCoords[0] = 0; }},
      {"orientation not 0 or 1", [](QMBXF_OBJECT& o) { o.surfaces[0].orientation = 2; }},
      {"material name longer", [](QMBXF_OBJECT& o) { o.materials[0].name.assign(60, 'm'); }},
  };
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(CalcQmbxfBytes(CalcGroundObject(), &bytes, &error)) << error;
  // Header, one material, one texture, 4 vertices, 1 normal, 4 texture
  // coordinates, one surface, one polygon of 4 with three index lists.
  EXPECT_EQ(bytes.size(), std::size_t(44 + 112 + 315 + 4 * 24 + 24 + 4 * 16 + 28 + 4 + 3 * 16));
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    QMBXF_OBJECT object = CalcGroundObject();
    c.spoil(object);
    error.clear();
    EXPECT_FALSE(CalcQmbxfBytes(object, &bytes, &error));
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
}

// The scenario as the soccer document builds it, in an offscreen context.
class Scenario : public testing::Test {
 protected:
  static constexpr int kSize = 200;

  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kSize, kSize);
    if (!m_gl || !m_gl->MakeCurrent()) GTEST_SKIP() << "no offscreen OpenGL context";
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
  }
  void TearDown() override {
    if (m_gl && m_gl->MakeCurrent()) GrDeleteScene(m_scene);
  }

  static STRING Path(const char* name) { return STRING((kCommitted / name).string().c_str()); }

  // The grid: scale 1.5, a quarter turn back about x, no move, scale 1.2.
  GR_GEOMETRY* LoadGrid() {
    GR_GEOMETRY* grid = GrLoadBinaryObject(m_scene, Path("grid.vof"), "escenaGrid", 0);
    if (grid == nullptr) return nullptr;
    GrScaleObject(m_scene, grid, 1.5f, 1.5f, 1.5f);
    GrRotateObject(m_scene, grid, -kHalfPi, 0.0f, 0.0f);
    GrTranslateObject(m_scene, grid, 0.0f, 0.0f, 0.0f);
    GrScaleObject(m_scene, grid, 1.2f, 1.2f, 1.2f);
    return grid;
  }
  // The ground: grass 6 x 6 times, scale 9000, a quarter turn back about x,
  // moved by (-4500, 0, 4500).
  GR_GEOMETRY* LoadGround() {
    GR_GEOMETRY* ground = GrLoadBinaryObject(m_scene, Path("suelo.vof"), "campoTenis", 0);
    if (ground == nullptr) return nullptr;
    EXPECT_NE(GrLoadTexture(m_scene, Path("hierba.bmp")), nullptr);
    EXPECT_EQ(GrApplyTexture(m_scene, ground, Path("hierba.bmp"), 6.0f, 6.0f, -1, -1), 1);
    GrScaleObject(m_scene, ground, 9000.0f, 9000.0f, 9000.0f);
    GrRotateObject(m_scene, ground, -kHalfPi, 0.0f, 0.0f);
    GrTranslateObject(m_scene, ground, -4500.0f, 0.0f, 4500.0f);
    return ground;
  }

  // The scene from 10 m above, looking down -y with -z up the picture, an
  // orthographic view of 10 x 10 m; the pixels after clearing to magenta.
  std::vector<std::uint8_t> LookDown() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5000.0, 5000.0, -5000.0, 5000.0, 1000.0, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);  // -y into the screen, -z up
    glTranslatef(0.0f, -10000.0f, 0.0f);
    m_scene->Draw();
    return m_gl->ReadPixels();
  }
  static bool IsBackground(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::size_t i = (std::size_t(y) * kSize + std::size_t(x)) * 4;
    return pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255;
  }

  // Mesh vertices and normals of a node's object.
  static const GR_MESH* Mesh(GR_GEOMETRY* node) { return dynamic_cast<const GR_MESH*>(node->GetObject()); }

  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
};

TEST_F(Scenario, GroundIsANineMetreSquareAtHeightZeroFacingUp) {
  GR_GEOMETRY* ground = LoadGround();
  ASSERT_NE(ground, nullptr);
  const GR_MESH* mesh = Mesh(ground);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetVertexCount(), 4);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < 4; ++i) {
    const FVECTOR3& v = mesh->GetVertices()[i];
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
  }
  EXPECT_NEAR(minX, -4500.0f, 1e-2f);
  EXPECT_NEAR(maxX, 4500.0f, 1e-2f);
  EXPECT_NEAR(minZ, -4500.0f, 1e-2f);
  EXPECT_NEAR(maxZ, 4500.0f, 1e-2f);
  ASSERT_GE(mesh->GetNormalCount(), 1);
  for (int i = 0; i < mesh->GetNormalCount(); ++i) {
    const FVECTOR3& n = mesh->GetNormals()[i];
    EXPECT_NEAR(n.x, 0.0f, 1e-5f);
    EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-5f);
  }
  // The winding agrees with the normal: counter-clockwise seen from above.
  const FVECTOR3* v = mesh->GetVertices();
  const double ax = v[1].x - v[0].x, az = v[1].z - v[0].z, bx = v[2].x - v[0].x, bz = v[2].z - v[0].z;
  EXPECT_GT(az * bx - ax * bz, 0.0);  // y of (v1 - v0) x (v2 - v0)
  ASSERT_EQ(mesh->GetSurfaceCount(), 1);
  EXPECT_NE(const_cast<GR_MESH*>(mesh)->GetSurface(0)->GetTexture(), nullptr);

  // Textured, the ground fills the view's middle with green grass.
  GrSetNodeRenderMode(m_scene, ground, 6);
  const std::vector<std::uint8_t> pixels = LookDown();
  for (const int at : {kSize / 4, kSize / 2, 3 * kSize / 4}) {
    const std::size_t i = (std::size_t(at) * kSize + std::size_t(at)) * 4;
    EXPECT_GT(pixels[i + 1], pixels[i]) << at;
    EXPECT_GT(pixels[i + 1], pixels[i + 2]) << at;
  }
  // Outside the ground (4.5 m) the background shows.
  EXPECT_TRUE(IsBackground(pixels, 2, kSize / 2));
  EXPECT_FALSE(IsBackground(pixels, 12, kSize / 2));
}

TEST_F(Scenario, GridSpansNineMetresAndDrawsAsLines) {
  GR_GEOMETRY* grid = LoadGrid();
  ASSERT_NE(grid, nullptr);
  const GR_MESH* mesh = Mesh(grid);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->GetVertexCount(), 21 * 21);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (int i = 0; i < mesh->GetVertexCount(); ++i) {
    const FVECTOR3& v = mesh->GetVertices()[i];
    EXPECT_NEAR(v.y, 0.0f, 1e-3f);
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
  }
  EXPECT_NEAR(minX, -4500.0f, 1e-2f);
  EXPECT_NEAR(maxX, 4500.0f, 1e-2f);
  EXPECT_NEAR(minZ, -4500.0f, 1e-2f);
  EXPECT_NEAR(maxZ, 4500.0f, 1e-2f);
  EXPECT_NEAR(mesh->GetVertices()[1].x - mesh->GetVertices()[0].x, 450.0f, 1e-2f);

  // As wireframe: a row between two lines crosses 21 lines and stays
  // mostly background.
  ASSERT_EQ(GrSetNodeRenderMode(m_scene, grid, 3), 1);
  std::vector<std::uint8_t> pixels = LookDown();
  const int row = kSize / 2 + 5;  // 0.45 m are 9 pixels: between two lines
  int runs = 0, drawn = 0;
  for (int x = 0; x < kSize; ++x) {
    const bool line = !IsBackground(pixels, x, row);
    drawn += line;
    if (line && (x == 0 || IsBackground(pixels, x - 1, row))) ++runs;
  }
  EXPECT_EQ(runs, 21);
  EXPECT_LT(drawn, kSize / 4);
  // Filled, the same row is covered from one edge of the grid to the other.
  ASSERT_EQ(GrSetNodeRenderMode(m_scene, grid, 5), 1);
  pixels = LookDown();
  drawn = 0;
  for (int x = 0; x < kSize; ++x) drawn += !IsBackground(pixels, x, row);
  EXPECT_GT(drawn, kSize * 8 / 10);
}

TEST(SoccerScenario, GrassTileIsEvenGreenAndRepeatsWithoutASeam) {
  const COURSE_IMAGE tile = CalcPitchGrassTexture(kGrassSize, kGrassSize);
  ASSERT_EQ(tile.bgr.size(), std::size_t(kGrassSize) * kGrassSize * 3);
  // Mean and spread per channel (b, g, r).
  double mean[3] = {}, square[3] = {};
  const double n = double(kGrassSize) * kGrassSize;
  for (std::size_t i = 0; i < tile.bgr.size(); ++i) {
    mean[i % 3] += tile.bgr[i] / n;
    square[i % 3] += double(tile.bgr[i]) * tile.bgr[i] / n;
  }
  EXPECT_GT(mean[1], mean[2] + 30.0);  // green over red
  EXPECT_GT(mean[1], mean[0] + 30.0);  // and over blue
  for (int k = 0; k < 3; ++k) {
    const double spread = std::sqrt(square[k] - mean[k] * mean[k]);
    EXPECT_LT(spread, 0.06 * mean[k] + 1.0) << k;  // low contrast
    EXPECT_GT(spread, 0.5) << k;                   // not flat
  }
  // Across the wrap, columns (and rows) differ no more than inside.
  auto step = [&](int a, int b, bool rows) {
    double sum = 0.0;
    for (int i = 0; i < kGrassSize; ++i) {
      const int p = rows ? a * kGrassSize + i : i * kGrassSize + a;
      const int q = rows ? b * kGrassSize + i : i * kGrassSize + b;
      for (int k = 0; k < 3; ++k) sum += std::fabs(double(tile.bgr[std::size_t(p) * 3 + k]) - tile.bgr[std::size_t(q) * 3 + k]);
    }
    return sum / (3.0 * kGrassSize);
  };
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "rows" : "columns");
    double inside = 0.0;
    for (int a = 0; a + 1 < kGrassSize; ++a) inside += step(a, a + 1, rows) / (kGrassSize - 1);
    EXPECT_LT(step(kGrassSize - 1, 0, rows), 1.5 * inside + 0.2);
  }
}

}  // namespace
