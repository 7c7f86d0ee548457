// NURBS patch and sector files: parsing, the surfaces they make, and the files they refuse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/gr_geometry_gl.h"
#include "graphics/gr_group.h"
#include "graphics/readers/gr_load.h"
#include "graphics/gr_nurbs_surface.h"
#include "graphics/readers/gr_reader.h"
#include "graphics/readers/nurbs_patch.h"
#include "graphics/readers/sector.h"
#include "graphics/tests/reader_fixture.h"

using namespace reader_fixture;

namespace {

// A bicubic 4 x 4 patch over the unit square, knots clamped.
std::string Patch(const std::string& ordersLine) {
  std::string text = "a flat patch\nnurbs_green\n" + ordersLine +
                     "\n8 8\n0 0 0 0 1 1 1 1\n0 0 0 0\n1 1 1 1   trailing words\n4 4 2 3\nx y z\n";
  const std::size_t word = ordersLine.find_first_not_of("0123456789 ");
  const bool rational = word != std::string::npos && (ordersLine[word] == 'R' || ordersLine[word] == 'r');
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      text += std::to_string(i) + " " + std::to_string(j) + " 0" + (rational ? " 1" : "") + (j == 3 ? "\n" : "   ");
    }
  }
  return text;
}

const char kMaterials[] = "nurbs_green (\nDIFFUSE 0 1 0\n)\nsector_blue (\nDIFFUSE 0 0 1\n)\n";

GR_NURBS_SURFACE* SurfaceOf(GR_GEOMETRY* node) {
  return dynamic_cast<GR_NURBS_SURFACE*>(node->GetObject()->GetSurface(0));
}

// Sets the default material file for one test and puts the old one back.
class DEFAULT_MATERIAL_FILE {
 public:
  explicit DEFAULT_MATERIAL_FILE(const std::string& path) : m_old(GR_READER::GetDefaultMaterialFile()) {
    GR_READER::SetDefaultMaterialFile(path.c_str());
  }
  ~DEFAULT_MATERIAL_FILE() { GR_READER::SetDefaultMaterialFile(m_old); }

 private:
  STRING m_old;
};

}  // namespace

TEST(NurbsPatchFile, OrdersLineDecidesRationalPoints) {
  struct CASE {
    const char* orders;
    int stride;
  } cases[] = {{"4 4", 3}, {"4 4 Rational", 4}, {"4 4 rat", 4}, {"4 4 Quadric", 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.orders);
    NURBS_PATCH patch;
    ASSERT_TRUE(NURBS_PATCH::Parse(Patch(c.orders), "patch.nurb", patch));
    EXPECT_EQ(patch.rational, c.stride == 4);
    EXPECT_EQ(patch.points.size(), std::size_t(16 * c.stride));
    EXPECT_STREQ(patch.material.GetText(), "nurbs_green");
    EXPECT_EQ(patch.uOrder, 4);
    EXPECT_EQ(patch.uKnots, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(patch.vKnots, patch.uKnots);
    EXPECT_EQ(patch.sRepeat, 2.0f);
    EXPECT_EQ(patch.tRepeat, 3.0f);
    // Row 2, column 1: x = 2, y = 1.
    EXPECT_EQ(patch.points[std::size_t((2 * 4 + 1) * c.stride)], 2.0f);
    EXPECT_EQ(patch.points[std::size_t((2 * 4 + 1) * c.stride + 1)], 1.0f);
  }
}

TEST(NurbsPatchFile, TextureCoordinatesSpanTheRepeats) {
  NURBS_PATCH patch;
  ASSERT_TRUE(NURBS_PATCH::Parse(Patch("4 4"), "patch.nurb", patch));
  const std::vector<float> pairs = patch.CalcTexCoords();
  ASSERT_EQ(pairs.size(), 32u);
  // Row i, column j: s = 2 i / 3, t = 3 j / 3.
  EXPECT_FLOAT_EQ(pairs[2 * (3 * 4 + 0)], 2.0f);
  EXPECT_FLOAT_EQ(pairs[2 * (1 * 4 + 2) + 1], 2.0f);
  // A single row: no division by zero.
  patch.rows = 1;
  EXPECT_EQ(patch.CalcTexCoords()[0], 0.0f);
}

TEST(NurbsPatchFile, BrokenPatchesFailWith2401) {
  const std::string good = Patch("4 4");
  const std::string cases[] = {
      "title\n\n",                                                         // nothing after the material line
      "title\nm\n4\n",                                                     // one order
      "title\nm\n4 4\n8 x\n",                                              // no second knot count
      "title\nm\n4 4\n0 8\n",                                              // no knots
      "title\nm\n4 4\n2147483647 8\n0 0\n",                                // knots the file cannot hold
      good.substr(0, good.size() - 10),                                    // points cut short
      good.substr(0, good.find("4 4 2 3")) + "0 4\nx y z\n",               // no rows
      good.substr(0, good.find("4 4 2 3")) + "60000 60000\nx y z\n1 2\n",  // a grid beyond the file
      good.substr(0, good.find("4 4 2 3")) + "2147483647 2147483647\nx y z\n1 2\n",  // a product beyond 64 bits
      good.substr(0, good.find("4 4 2 3")) + "1 2147483647\nx y z\n1 2\n",           // one count beyond the file
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    NURBS_PATCH patch;
    EXPECT_EQ(ErrorOf([&] { NURBS_PATCH::Parse(text, "patch.nurb", patch); }), 2401);
  }
  NURBS_PATCH patch;
  // The program ends on these (the loader's business).
  EXPECT_FALSE(NURBS_PATCH::Parse("only a title\n", "patch.nurb", patch));
  EXPECT_FALSE(NURBS_PATCH::Parse("only a title", "patch.nurb", patch));
}

TEST(NurbsPatchFile, LoadsAsOneNurbsSurface) {
  READER_SCENE(scene);
  const DEFAULT_MATERIAL_FILE materials(WriteScratch("materials.d", kMaterials));
  const std::string path = WriteScratch("patch.nurbs", Patch("4 4 R"));
  // "nurbs" begins with "nurb": a NURBS patch file.
  GR_GEOMETRY* node = GrLoadGraphicFile(&scene, path.c_str(), "", "patch", "absent.bmp");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(scene.GetRoot()->FindChild("patch"), node);
  EXPECT_EQ(scene.GetQueuedNodeCount(), 1);
  GR_NURBS_SURFACE* surface = SurfaceOf(node);
  ASSERT_NE(surface, nullptr);
  EXPECT_STREQ(surface->GetFrontMaterial()->GetName().GetText(), "nurbs_green");
  EXPECT_EQ(surface->GetStride(), 4);
  EXPECT_EQ(surface->GetNonRational(), 0);
  EXPECT_EQ(surface->GetUCount(), 4);
  EXPECT_EQ(surface->GetUOrder(), 4);
  EXPECT_TRUE(surface->HasValidKnots());
  // The image does not load: no texture, the coordinates all the same.
  EXPECT_EQ(surface->GetTexture(), nullptr);
  ASSERT_NE(surface->GetTexCoords(), nullptr);
  EXPECT_FLOAT_EQ(surface->GetTexCoords()[2 * 15], 2.0f);
}

TEST(SectorFile, SectionsBecomeQuarterArcs) {
  const std::string text =
      "a bent tube\nsector_blue\n1 1 2\n4 sections\nP V W\n"
      "0 0 0  1 0 0  0 1 0\n"
      "0 0 1  1 0 0  0 1 0\n"
      "0 0 2  2 0 0  0 0 1\n"
      "0 0 3  1 0 0  1 0 0\n";
  SECTOR sector;
  ASSERT_TRUE(SECTOR::Parse(text, "tube.sec", sector));
  EXPECT_STREQ(sector.material.GetText(), "sector_blue");
  EXPECT_EQ(sector.sFactor, 2);
  EXPECT_EQ(sector.tFactor, 1);
  ASSERT_EQ(sector.sections.size(), 4u);
  EXPECT_EQ(sector.GetSectionOrder(), 3);
  EXPECT_EQ(sector.CalcSectionKnots(), (std::vector<float>{0, 0, 0, 1, 2, 2, 2}));
  const std::vector<float> points = sector.CalcControlPoints();
  ASSERT_EQ(points.size(), 4u * 12u);
  const float quarter[12] = {1, 0, 0, 1, 0.70710678f, 0.70710678f, 0, 0.70710678f, 0, 1, 0, 1};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(points[std::size_t(k)], quarter[k], 1e-6f) << k;
  // Arms that run together: the straight limit, weight 0, never NaN.
  for (int k = 0; k < 12; ++k) EXPECT_FALSE(std::isnan(points[std::size_t(36 + k)])) << k;
  EXPECT_EQ(points[36 + 7], 0.0f);

  sector.sections.resize(2);
  EXPECT_EQ(sector.GetSectionOrder(), 2);
  EXPECT_EQ(sector.CalcSectionKnots(), (std::vector<float>{0, 0, 1, 1}));
}

TEST(SectorFile, LoadsAsOneNurbsSurface) {
  READER_SCENE(scene);
  const DEFAULT_MATERIAL_FILE materials(WriteScratch("materials.d", kMaterials));
  const std::string path =
      WriteScratch("tube.sec", "tube\nsector_blue\n1 2\n2\n\n0 0 0 1 0 0 0 1 0\n0 0 5 1 0 0 0 1 0\n");
  WriteScratch("skin.bmp", ReadFileBytes(graphics_test::DataPath("rgb24_5x3.bmp")));
  GR_GEOMETRY* node = GrLoadGraphicFile(&scene, path.c_str(), "", "", "skin.bmp");
  ASSERT_NE(node, nullptr);
  GR_NURBS_SURFACE* surface = SurfaceOf(node);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->GetUCount(), 2);
  EXPECT_EQ(surface->GetVCount(), 3);
  EXPECT_EQ(surface->GetUOrder(), 2);
  EXPECT_EQ(surface->GetVOrder(), 3);
  EXPECT_TRUE(surface->HasValidKnots());
  // Second arm scaled by 2: the arc ends at P + 2 W.
  EXPECT_FLOAT_EQ(surface->GetControlPoints()[9], 2.0f);
  TEXTURA* texture = surface->GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetEnvMode(), 0);
  // s = i x 4 / (n - 1); t = 0, 0.5, 1.
  const float expected[12] = {0, 0, 0, 0.5f, 0, 1, 4, 0, 4, 0.5f, 4, 1};
  for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(surface->GetTexCoords()[k], expected[k]) << k;
}

TEST(SectorFile, BrokenSectorsFailWith2401) {
  const std::string cases[] = {
      "t\nm\n",                               // no scales
      "t\nm\n1\n",                            // one scale
      "t\nm\n1 1\nx\n",                       // no count
      "t\nm\n1 1\n3\n\n0 0 0 1 0 0 0 1 0\n",  // sections missing
      "t\nm\n1 1\n2147483647\n\n0\n",         // more sections than the file holds
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    SECTOR sector;
    EXPECT_EQ(ErrorOf([&] { SECTOR::Parse(text, "broken.sec", sector); }), 2401);
  }
}

TEST(NurbsFiles, UnreadableFilesThrowWithoutEndingTheProgram) {
  // The loaders refuse before they touch the scene; the library never exits.
  struct Case { std::string path; int code; };
  const Case cases[] = {
      {ScratchFile("absent.nurb"), 2402},
      {WriteScratch("title.sec", "a title and nothing more\n"), 2401},
      {WriteScratch("one.sec", "t\nm\n1 1\n1\n\n0 0 0 1 0 0 0 1 0\n"), 2401},
  };
  EXPECT_EQ(ErrorOf([&] { GrLoadNurbsFile(nullptr, cases[0].path.c_str(), "", ""); }), cases[0].code);
  EXPECT_EQ(ErrorOf([&] { SECTOR::Load(nullptr, cases[0].path.c_str(), "", ""); }), cases[0].code);
  for (const Case& c : {cases[1], cases[2]}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ErrorOf([&] { SECTOR::Load(nullptr, c.path.c_str(), "", ""); }), c.code);
  }
}
