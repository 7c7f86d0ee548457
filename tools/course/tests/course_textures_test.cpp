// Course textures: the files are the generator's bytes, load as textures, tile, and join as the course box.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/fvector3.h"
#include "graphics/api/gr.h"
#include "graphics/gr_ptr.h"
#include "graphics/scene.h"
#include "graphics/textura_image_gl.h"
#include "platform/testing/offscreen_gl.h"
#include "tools/course/course_textures.h"
#include "core/tests/core_test_support.h"

namespace {

std::string CommittedPath(const char* fileName) { return std::string(ORVEX_SOURCE_DIR) + "/data/Texturas/" + fileName; }

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TEST(CourseTextures, CommittedFilesAreWhatTheGeneratorWrites) {
  const std::filesystem::path folder = std::filesystem::path(ORVEX_SCRATCH_DIR) / "course_textures_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(WriteCourseTextures(folder.string(), &error)) << error;
  for (const COURSE_TEXTURE& texture : kCourseTextures) {
    SCOPED_TRACE(texture.fileName);
    const std::vector<std::uint8_t> written = ReadFileBytes<std::vector<std::uint8_t>>((folder / texture.fileName).string());
    const std::vector<std::uint8_t> committed = ReadFileBytes<std::vector<std::uint8_t>>(CommittedPath(texture.fileName));
    ASSERT_FALSE(committed.empty()) << "missing; regenerate with make_course_textures data/Texturas";
    EXPECT_TRUE(written == committed) << "differs; regenerate with make_course_textures data/Texturas";
  }
  std::filesystem::remove_all(folder);

  // A folder that does not exist is reported by the file's name.
  EXPECT_FALSE(WriteCourseTextures((folder / "absent").string(), &error));
  EXPECT_NE(error.find("course1_top.bmp"), std::string::npos) << error;
}

TEST(CourseTextures, EveryTextureIsAPowerOfTwoBitmapTheTextureReaderTakes) {
  for (const COURSE_TEXTURE& texture : kCourseTextures) {
    SCOPED_TRACE(texture.fileName);
    const std::string path = CommittedPath(texture.fileName);
    const std::vector<std::uint8_t> bytes = ReadFileBytes<std::vector<std::uint8_t>>(path);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 10), 54u);  // pixels right after the 40-byte header
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(int(U32At(bytes, 18)), texture.width);
    EXPECT_EQ(int(U32At(bytes, 22)), texture.height);
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(U32At(bytes, 30), 0u);
    EXPECT_EQ(bytes.size(), 54u + std::size_t(texture.width) * texture.height * 3);
    EXPECT_TRUE(IsPowerOfTwo(texture.width) && IsPowerOfTwo(texture.height));

    GR_PTR<TEXTURA_IMAGE> image(new TEXTURA_IMAGE_GL());
    ASSERT_TRUE(image->Load(path.c_str(), texture.fileName));
    ASSERT_EQ(image->GetLevelCount(), 1);
    EXPECT_EQ(image->GetLevel(0).width, texture.width);
    EXPECT_EQ(image->GetLevel(0).height, texture.height);
    EXPECT_EQ(image->GetLevel(0).pixels.size(), std::size_t(texture.width) * texture.height * 4);
  }
}

TEST(CourseTextures, FloorTileRepeatsWithoutASeam) {
  // The floor repeats the tile 500 times each way: its last column must go
  // on into its first as smoothly as any column into the next, and its last
  // row into its first likewise. Compared on 4 x 4 block means, so that the
  // pixel speckle does not hide a step of the smoother patterns.
  const COURSE_IMAGE tile = CalcCourseTexture(COURSE_FACE::kDown, 256, 256);
  constexpr int kBlocks = 64;
  std::vector<double> mean(kBlocks * kBlocks * 3, 0.0);
  for (int row = 0; row < 256; ++row) {
    for (int column = 0; column < 256; ++column) {
      for (int k = 0; k < 3; ++k) {
        mean[((row / 4) * kBlocks + column / 4) * 3 + k] += tile.bgr[(row * 256 + column) * 3 + k] / 16.0;
      }
    }
  }
  // Mean colour difference between block columns (or rows) a and b.
  auto step = [&](int a, int b, bool rows) {
    double sum = 0.0;
    for (int i = 0; i < kBlocks; ++i) {
      for (int k = 0; k < 3; ++k) {
        const int p = rows ? a * kBlocks + i : i * kBlocks + a;
        const int q = rows ? b * kBlocks + i : i * kBlocks + b;
        sum += std::fabs(mean[p * 3 + k] - mean[q * 3 + k]);
      }
    }
    return sum / (3.0 * kBlocks);
  };
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "rows" : "columns");
    double inside = 0.0;
    for (int a = 0; a + 1 < kBlocks; ++a) inside += step(a, a + 1, rows) / (kBlocks - 1);
    EXPECT_LT(step(kBlocks - 1, 0, rows), 1.5 * inside + 0.2);
  }
}

// The course box as the golf document builds it, with S = 1: 10 wide in x
// and z around the origin, 2 high, the six pictures on its faces; drawn with
// the view's eye in the middle at the golfer's eye height.
class CourseBox : public testing::Test {
 protected:
  static constexpr int kSize = 192;

  void SetUp() override {
    m_gl = OffscreenGlContext::Create(kSize, kSize);
    if (!m_gl || !m_gl->MakeCurrent()) GTEST_SKIP() << "no offscreen OpenGL context";
    m_scene = GrCreateScene();
    ASSERT_NE(m_scene, nullptr);
    const float base[4] = {0.05f, 0.2f, 0.05f, 1.0f};
    const float side[4] = {0.05f, 0.1f, 0.05f, 1.0f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GrCreateMaterial(m_scene, base, base, black, "baseProperty");
    GrCreateMaterial(m_scene, side, side, black, "sideProperty");
    const FVECTOR3 origin(-5, 0, -5), a(0, 0, 10), b(10, 0, 0), c(0, 2, 0);
    const int counts[12] = {50, 50, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const int repeats[12] = {500, 500, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Ordered base XY, top XY, base XZ, top XZ, base YZ, top YZ.
    const char* files[6] = {"course1_down.bmp",  "course1_top.bmp",   "course1_left.bmp",
                            "course1_right.bmp", "course1_front.bmp", "course1_back.bmp"};
    STRING textures[6], materials[6];
    for (int k = 0; k < 6; ++k) {
      textures[k] = CommittedPath(files[k]).c_str();
      materials[k] = k == 0 ? "baseProperty" : "sideProperty";
    }
    ASSERT_NE(GrCreateTexturedCube(m_scene, &origin, &a, &b, &c, counts, repeats, textures, materials), nullptr);
    GrSetSceneMode(m_scene, 6);
  }

  void TearDown() override {
    if (m_gl && m_gl->MakeCurrent()) GrDeleteScene(m_scene);
  }

  // The picture seen from the middle towards (x, y, z), fov degrees wide.
  std::vector<std::uint8_t> Look(double x, double y, double z, double fov = 90.0) {
    glViewport(0, 0, kSize, kSize);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fov, 1.0, 0.05, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.0, 0.18, 0.0, x, y, z, 0.0, 1.0, 0.0);
    m_scene->Draw();
    return m_gl->ReadPixels();
  }

  static std::array<int, 3> At(const std::vector<std::uint8_t>& pixels, int x, int y) {
    const std::size_t i = (std::size_t(y) * kSize + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  std::unique_ptr<OffscreenGlContext> m_gl;
  SCENE* m_scene = nullptr;
};

TEST_F(CourseBox, EachWallStandsUprightWithSkyAboveAndGrassBelow) {
  const struct {
    const char* wall;
    double x, z;
  } kWalls[] = {{"left", -5, 0}, {"right", 5, 0}, {"front", 0, -5}, {"back", 0, 5}};
  for (const auto& wall : kWalls) {
    SCOPED_TRACE(wall.wall);
    const std::vector<std::uint8_t> pixels = Look(wall.x, 0.18, wall.z);
    const auto sky = At(pixels, kSize / 2, kSize - 4);
    const auto grass = At(pixels, kSize / 2, 3);
    EXPECT_GT(sky[2], sky[1]);  // blue over green above
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_GT(grass[1], grass[0]);  // green below
    EXPECT_GT(grass[1], grass[2]);
  }
  const auto zenith = At(Look(0.01, 5.0, 0.0), kSize / 2, kSize / 2);
  EXPECT_GT(zenith[2], zenith[0]);
}

TEST_F(CourseBox, WallsJoinAtTheCornersWithoutAStep) {
  // Looking closely at a corner (the tree line and the hills fill the
  // picture, a texel covers more than a pixel), the seam runs down the middle.
  // Columns five apart that straddle it may differ no more than columns five
  // apart elsewhere: trees and hills go on across the corner. (The column
  // next to the seam is left out: there the edge texels blend with the far
  // end of their own picture, as the faces repeat their textures.)
  for (const double x : {-5.0, 5.0}) {
    for (const double z : {-5.0, 5.0}) {
      SCOPED_TRACE(std::to_string(x) + " " + std::to_string(z));
      const std::vector<std::uint8_t> pixels = Look(x, 0.61, z, 10.0);
      auto step = [&](int column) {
        double sum = 0.0;
        for (int y = 0; y < kSize; ++y) {
          const auto left = At(pixels, column, y);
          const auto right = At(pixels, column + 5, y);
          for (int k = 0; k < 3; ++k) sum += std::abs(left[k] - right[k]);
        }
        return sum / (3.0 * kSize);
      };
      double elsewhere = 0.0;
      int count = 0;
      for (int column = 8; column + 5 < kSize - 8; ++column) {
        if (column + 5 < kSize / 2 - 1 || column > kSize / 2 + 1) elsewhere += step(column), ++count;
      }
      elsewhere /= count;
      EXPECT_LT(step(kSize / 2 - 3), 2.0 * elsewhere + 2.0) << "elsewhere " << elsewhere;
    }
  }
}

}  // namespace
