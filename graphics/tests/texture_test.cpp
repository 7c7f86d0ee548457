// TEXTURA_GL: built texture objects, textured drawing, parameters and images that failed to load.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "graphics/cdib.h"
#include "graphics/gr_ptr.h"
#include "graphics/textura_gl.h"
#include "graphics/textura_image_gl.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/testing/offscreen_gl.h"

using namespace graphics_test;

namespace {

// A 4 x 2 BMP of eight colours; texel (x, y), y from the top, is Texel(x, y).
RGBA Texel(int x, int y) {
  // Numbers the texels 0 to 7 row by row. The factor 30 keeps red at 210 or less and green at 45
  // or more, so both fit a byte and each texel has its own colour. Texel (1, 1) is number 5: red
  // 150, green 105, blue 200.
  const int i = x + 4 * y;
  return {std::uint8_t(30 * i), std::uint8_t(255 - 30 * i), std::uint8_t(i % 2 ? 200 : 40), 255};
}

// Writes the eight texels as a palette bitmap and returns its path; the caller removes the file.
// The checks are EXPECT because googletest's ASSERT macros cannot be used in a function that
// returns a value.
std::string WriteTexelBmp() {
  DIB_COLOR palette[8];
  for (int i = 0; i < 8; ++i) {
    const RGBA c = Texel(i % 4, i / 4);
    // Palette entries are stored blue first, so the channels are swapped here.
    palette[i] = DIB_COLOR{c[2], c[1], c[0], 0};
  }
  CDIB dib;
  EXPECT_TRUE(dib.Create(4, 2, palette, 8));
  for (int y = 0; y < 2; ++y) {
    // Each pixel holds its own number as palette index, the inverse of i % 4 and i / 4 above.
    for (int x = 0; x < 4; ++x) *dib.GetPixelAddress(x, y) = std::uint8_t(x + 4 * y);
  }
  const std::string path = ScratchPath("texels_4x2.bmp");
  EXPECT_TRUE(dib.Save(path.c_str()));
  return path;
}

// Texture coordinates equal positions, so the image fills the unit square once. t = 0 lies at the
// bottom, which shows the image upright because its rows are stored bottom first.
void DrawUnitQuad() {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(1, 0);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(0, 1);
  glEnd();
}

class TextureTest : public testing::Test {
 protected:
  // The context has to come first, as the calls after it need one that is current. If it cannot be
  // made, the fatal check keeps the test body from running.
  void SetUp() override {
    m_gl = OffscreenGlContext::Create(40, 20);
    ASSERT_TRUE(m_gl);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The unit square fills the 40 x 20 window, which gives each of the 4 x 2 texels a block of 10
    // x 10 pixels.
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_path = WriteTexelBmp();
  }
  void TearDown() override { std::remove(m_path.c_str()); }

  // Each texel covers 10 x 10 pixels; rows of the image run from the top.
  void ExpectTexelsShown() {
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Samples the middle of each block, away from its edges. Window rows count from the bottom
        // and image rows from the top: y = 0 reads row 14, y = 1 row 4.
        const auto p = m_gl->Pixel(10 * x + 5, 19 - (10 * y + 5));
        const RGBA want = Texel(x, y);
        EXPECT_EQ(p[0], want[0]) << x << "," << y;
        EXPECT_EQ(p[1], want[1]) << x << "," << y;
        EXPECT_EQ(p[2], want[2]) << x << "," << y;
      }
    }
  }

  // A fixture member, so it outlives the textures local to a test body, whose texture objects are
  // deleted while the context still exists.
  std::unique_ptr<OffscreenGlContext> m_gl;
  std::string m_path;
};

}  // namespace

TEST_F(TextureTest, TexturedQuadShowsTheImage) {
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL(m_path.c_str(), "texels"));
  EXPECT_STREQ(texture->GetName().GetText(), m_path.c_str());
  ASSERT_TRUE(texture->GetImage()->HasImage());
  // Filter 0 is GL_NEAREST. A blending filter would mix neighbouring texels, and the exact colour
  // comparisons would fail.
  texture->SetMagFilter(0);
  texture->SetMinFilter(0);
  texture->Build();
  ASSERT_NE(texture->GetTextureObject(), 0u);
  // 4 and 2 are powers of two already, so the pixels reach OpenGL unscaled and can be compared
  // byte for byte.
  EXPECT_FALSE(texture->GetImage()->NeedsScaling());

  // The texture object holds the image and the parameters.
  glBindTexture(GL_TEXTURE_2D, texture->GetTextureObject());
  std::vector<std::uint8_t> stored(4 * 2 * 4);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
  EXPECT_EQ(stored, BottomUpRgba(4, 2, Texel));
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(filter, GL_NEAREST);
  // Unbound again, so the drawing below works only if Enable binds the texture itself.
  glBindTexture(GL_TEXTURE_2D, 0);

  glColor3f(0, 0, 1);  // GL_REPLACE: the colour plays no part
  texture->Enable();
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  DrawUnitQuad();
  texture->Disable();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  ExpectTexelsShown();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, TextureWithoutPixelsIsNeverBuiltNorShown) {
  GR_PTR<TEXTURA_GL> good(new TEXTURA_GL(m_path.c_str(), "texels"));
  good->SetMagFilter(0);
  good->SetMinFilter(0);
  // No Build was called: Enable has to build the object on first use for the texels to appear.
  good->Enable();  // leaves its pixels in the texture bound now
  DrawUnitQuad();
  good->Disable();
  ExpectTexelsShown();

  // Keeps the loader's message about the missing file out of the test output.
  testing::internal::CaptureStderr();
  GR_PTR<TEXTURA_GL> broken(new TEXTURA_GL(DataPath("missing.tif").c_str(), "missing"));
  testing::internal::GetCapturedStderr();
  // The image object exists even though loading failed, so the error code can be read from it;
  // only its pixels are missing.
  ASSERT_NE(broken->GetImage(), nullptr);
  EXPECT_FALSE(broken->GetImage()->HasImage());
  EXPECT_EQ(broken->GetImage()->GetReadError(), 2403);
  broken->Build();
  EXPECT_EQ(broken->GetTextureObject(), 0u);

  glEnable(GL_TEXTURE_2D);  // as the textured draw mode leaves it
  glColor3f(1, 1, 1);
  // With nothing to bind, Enable must switch texturing off. Left on, the quad would be drawn with
  // whatever texture is bound at that moment.
  broken->Enable();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  DrawUnitQuad();
  broken->Disable();
  // At these two points the good texture showed (120, 135, 40) and (90, 165, 200), so a white
  // pixel cannot be left over from the first quad.
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{35, 15}}) {
    const auto p = m_gl->Pixel(x, y);
    EXPECT_EQ(p[0], 255);  // plain white: not the other texture's texels
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, ParametersSentOnlyWithinTheirTables) {
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL(m_path.c_str(), "texels"));
  texture->SetWrapS(0);
  texture->SetWrapT(7);       // not a wrap: OpenGL's default stays
  texture->SetMinFilter(9);   // not a filter: likewise
  texture->SetMagFilter(0);
  // The parameters belong to the texture object, so they are set before Build and read back while
  // that object is bound.
  texture->Build();
  glBindTexture(GL_TEXTURE_2D, texture->GetTextureObject());
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
  EXPECT_EQ(value, GL_CLAMP);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
  EXPECT_EQ(value, GL_REPEAT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
  EXPECT_EQ(value, GL_NEAREST_MIPMAP_LINEAR);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
  EXPECT_EQ(value, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  // The environment colour goes with mode 2 (GL_BLEND) only.
  const GLfloat preset[4] = {0.25f, 0.25f, 0.25f, 0.25f};
  struct CASE {
    int mode;
    GLint glMode;
    float red;
  };
  const CASE cases[] = {{3, GL_REPLACE, 0.25f}, {1, GL_MODULATE, 0.25f}, {0, GL_DECAL, 0.25f}, {2, GL_BLEND, 0.2f}};
  texture->SetEnvColor(0.2f, 0.6f, 0.8f);
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mode);
    // Puts a known colour in place before each Enable, so the result shows whether this mode sent
    // its own: red stays 0.25 if it did not and becomes 0.2 if it did.
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, preset);
    texture->SetEnvMode(c.mode);
    texture->Enable();
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, c.glMode);
    GLfloat colour[4];
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], c.red);
    texture->Disable();
  }

  // Sphere mapping switches generation on for s and t, and Disable off again.
  texture->SetSphereMapping();
  texture->Enable();
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &value);
  EXPECT_EQ(value, GL_SPHERE_MAP);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
  // The last case left mode 2, GL_BLEND, so GL_MODULATE here shows that SetSphereMapping changes
  // the environment mode as well.
  EXPECT_EQ(value, GL_MODULATE);
  texture->Disable();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));

  // Object-linear generation with the object plane (state 2).
  const float plane[4] = {0.5f, 0, 0, 0.25f};
  texture->SetGenStateS(2);
  texture->SetGenModeS(1);
  texture->SetGenPlaneS(plane);
  // Sphere mapping had turned generation on for both coordinates; state 0 takes t out again while
  // s goes on with its plane.
  texture->SetGenStateT(0);
  texture->Enable();
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLfloat sent[4];
  // OpenGL stores an object plane as it was given, unlike an eye plane, which is transformed by
  // the modelview matrix, so the values can be compared directly.
  glGetTexGenfv(GL_S, GL_OBJECT_PLANE, sent);
  EXPECT_FLOAT_EQ(sent[0], 0.5f);
  EXPECT_FLOAT_EQ(sent[3], 0.25f);
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &value);
  EXPECT_EQ(value, GL_OBJECT_LINEAR);
  texture->Disable();
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, ScalingRebuildingAndMipmaps) {
  GR_PTR<TEXTURA_GL> texture(new TEXTURA_GL(DataPath("rgb24_7x5.bmp").c_str(), "court"));
  texture->Build();
  // Build scales the image's own level, not a temporary copy: 7 and 5 both go up to 8, giving 8 *
  // 8 * 4 = 256 bytes.
  const TEXTURA_LEVEL& level = texture->GetImage()->GetLevel(0);
  EXPECT_EQ(level.width, 8);  // 7 x 5 to the next powers of two
  EXPECT_EQ(level.height, 8);
  EXPECT_EQ(level.pixels.size(), 8u * 8u * 4u);
  const GLuint first = texture->GetTextureObject();
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_FALSE(texture->NeedsRebuild());

  texture->SetRebuild();
  texture->Build();  // the old object is deleted before a new one is made
  const GLuint second = texture->GetTextureObject();
  EXPECT_TRUE(glIsTexture(second));
  // OpenGL may hand out the freed name again. So either the names are equal, or the first one must
  // no longer denote a texture.
  EXPECT_TRUE(second == first || !glIsTexture(first));
  texture.Reset();  // the last reference: the object goes with the texture
  EXPECT_FALSE(glIsTexture(second));

  GR_PTR<TEXTURA_GL> tiny(new TEXTURA_GL(m_path.c_str(), "texels"));
  // Mipmapping is requested before Build, which is when the levels are sent.
  tiny->GetImage()->SetMipmap(1);
  tiny->SetMinFilter(5);
  tiny->Build();
  glBindTexture(GL_TEXTURE_2D, tiny->GetTextureObject());
  GLint width = 0;
  // Level 2 is the last of the chain for a 4 x 2 image. A level that was not defined would report
  // width 0.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width);
  EXPECT_EQ(width, 1);  // 4 x 2, 2 x 1, 1 x 1
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Runs without an OpenGL context: naming, loading and reference counting need none, and neither
// texture is ever built.
TEST(Textura, NamesAndSharedImages) {
  GR_PTR<TEXTURA_GL> a(new TEXTURA_GL());
  GR_PTR<TEXTURA_GL> b(new TEXTURA_GL());
  int first = 0;
  int second = 0;
  ASSERT_EQ(std::sscanf(a->GetName().GetText(), "TEXTURA_%d", &first), 1);
  ASSERT_EQ(std::sscanf(b->GetName().GetText(), "TEXTURA_%d", &second), 1);
  // Textures are numbered in their own form, with an underscore where images have a space; two
  // made in a row differ by one.
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(a->GetEnvMode(), 3);
  EXPECT_EQ(a->GetImage(), nullptr);

  EXPECT_TRUE(a->Load(DataPath("grey_5x3.tif").c_str(), "grey"));
  // The texture takes the file's path as its name, while the second argument names the image
  // inside it.
  EXPECT_STREQ(a->GetName().GetText(), DataPath("grey_5x3.tif").c_str());
  EXPECT_STREQ(a->GetImage()->GetName().GetText(), "grey");
  GR_PTR<TEXTURA_IMAGE> shared(a->GetImage());
  // One reference is the texture's and one the local pointer's, so the image outlives the texture
  // and can still be read after the Reset.
  EXPECT_EQ(shared->GetRefCount(), 2);
  a.Reset();  // the texture goes, the image stays with its other holder
  EXPECT_EQ(shared->GetRefCount(), 1);
  EXPECT_EQ(shared->GetLevel(0).width, 5);
}
