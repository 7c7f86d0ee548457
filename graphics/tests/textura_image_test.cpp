// TEXTURA_IMAGE file reading: TIFF variants against BMP of the same picture, refused files, sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/gr_ptr.h"
#include "graphics/textura_image_gl.h"
#include "graphics/tests/graphics_test_support.h"

using namespace graphics_test;

namespace {

// Hands back the image even when reading failed, so that a caller can still ask it for its error
// code and whether it has pixels. The flag is written only if the caller passed one.
GR_PTR<TEXTURA_IMAGE> ReadImage(const std::string& path, bool* read = nullptr) {
  GR_PTR<TEXTURA_IMAGE> image(new TEXTURA_IMAGE_GL());
  const bool ok = image->ReadFile(path.c_str());
  if (read) *read = ok;
  return image;
}

// Binary mode keeps the bytes as they are on platforms that translate line ends; an empty vector
// leaves a file of length zero.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A little-endian TIFF of one RGB strip with the given size fields (the strip
// itself holds 3 pixels whatever the fields say).
std::vector<std::uint8_t> MakeTiff(std::uint32_t width, std::uint32_t height) {
  // The TIFF header: "II" for little-endian, the magic number 42, and 8 as the offset of the
  // directory, which follows at once.
  std::vector<std::uint8_t> b = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto u16 = [&](std::uint16_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  };
  // The strip starts after the header (8), the entry count (2), nine entries of 12 bytes (108) and
  // the offset of the next directory (4), which makes 122. Adding an entry means changing the 9
  // here and in the count written below.
  const std::uint32_t stripAt = 8 + 2 + 9 * 12 + 4;
  struct ENTRY {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  };
  // TIFF wants the entries in ascending tag order. They describe uncompressed 8-bit RGB in a
  // single strip of 9 bytes.
  const ENTRY entries[] = {{256, 4, 1, width},  {257, 4, 1, height}, {258, 3, 1, 8},
                           {259, 3, 1, 1},      {262, 3, 1, 2},      {273, 4, 1, stripAt},
                           {277, 3, 1, 3},      {278, 4, 1, height}, {279, 4, 1, 9}};
  u16(9);
  for (const ENTRY& e : entries) {
    u16(e.tag), u16(e.type), u32(e.count);
    // Type 3 is a 16-bit value; it fills the first half of the 4-byte field and needs two bytes of
    // padding, or all later entries would shift.
    if (e.type == 3) {
      u16(std::uint16_t(e.value)), u16(0);
    } else {
      u32(e.value);
    }
  }
  // A next-directory offset of 0 ends the chain: the file holds one image.
  u32(0);
  for (int i = 0; i < 9; ++i) b.push_back(std::uint8_t(20 * i));
  return b;
}

}  // namespace

TEST(TexturaImageRead, TiffVariantsGiveTheSamePixelsAsTheBmp) {
  struct CASE {
    const char* tiff;
    const char* bmp;
  };
  const CASE cases[] = {
      {"rgb_7x5.tif", "rgb24_7x5.bmp"},      // plain strips
      {"rgb_lzw_7x5.tif", "rgb24_7x5.bmp"},  // LZW
      {"rgb_tiled_7x5.tif", "rgb24_7x5.bmp"},  // 16 x 16 tiles, deflate
      {"pal_7x5.tif", "pal8_7x5.bmp"},       // palette
      {"grey_5x3.tif", "grey4_5x3.bmp"},     // min-is-black grey
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.tiff);
    bool tiffRead = false;
    bool bmpRead = false;
    const GR_PTR<TEXTURA_IMAGE> tiff = ReadImage(DataPath(c.tiff), &tiffRead);
    const GR_PTR<TEXTURA_IMAGE> bmp = ReadImage(DataPath(c.bmp), &bmpRead);
    // Reading has to stop the test on failure, because GetLevel(0) below needs a level to exist.
    ASSERT_TRUE(tiffRead);
    ASSERT_TRUE(bmpRead);
    ASSERT_EQ(tiff->GetLevelCount(), 1);
    const TEXTURA_LEVEL& t = tiff->GetLevel(0);
    const TEXTURA_LEVEL& b = bmp->GetLevel(0);
    EXPECT_EQ(t.width, b.width);
    EXPECT_EQ(t.height, b.height);
    // Compares whole buffers, so row order, channel order and alpha must agree too, whatever the
    // compression, tiling or palette of the TIFF.
    EXPECT_EQ(t.pixels, b.pixels);
    EXPECT_EQ(tiff->GetFormat(), TEXTURA_IMAGE::kFormatRgba);
    EXPECT_EQ(tiff->GetReadError(), 0);
  }
  // And the BMP is the picture itself, bottom row first, alpha 255.
  const GR_PTR<TEXTURA_IMAGE> bmp = ReadImage(DataPath("rgb24_7x5.bmp"));
  // The loop only shows that the two readers agree. Comparing the BMP with the computed picture
  // rules out that both are wrong in the same way.
  EXPECT_EQ(bmp->GetLevel(0).pixels, BottomUpRgba(7, 5, Picture7x5));
}

TEST(TexturaImageRead, UnreadableFilesFailWithoutEndingTheProgram) {
  const std::string garbage = ScratchPath("garbage.tif");
  WriteFile(garbage, {'h', 'e', 'l', 'l', 'o'});
  std::vector<std::uint8_t> cut = ReadBytes(DataPath("rgb_lzw_7x5.tif"));
  // Keeps the first half of the file, so the signature is intact and the failure comes from the
  // missing remainder.
  cut.erase(cut.begin() + std::ptrdiff_t(cut.size() / 2), cut.end());
  const std::string truncated = ScratchPath("truncated.tif");
  WriteFile(truncated, cut);
  const std::string huge = ScratchPath("huge.tif");
  // 200000 x 200000 pixels would be 160 GB as RGBA, and the pixel count does not fit in 32 bits,
  // while the file itself holds only 9 bytes of pixels.
  WriteFile(huge, MakeTiff(200000, 200000));
  const std::string empty = ScratchPath("empty.tif");
  WriteFile(empty, {});
  const std::string small = ScratchPath("small.tif");
  // The counterpart of the huge file: since this one reads, the other is refused for its size
  // fields and not for its layout.
  WriteFile(small, MakeTiff(3, 1));  // the same hand-made layout, sane sizes: readable

  struct CASE {
    std::string path;
    bool reads;
  };
  const CASE cases[] = {
      {DataPath("missing.tif"), false},
      {garbage, false},
      {truncated, false},
      {huge, false},
      {empty, false},
      {DataPath("missing.bmp"), false},
      {DataPath("rgb24_7x5.BMP"), false},  // the ending is compared case-sensitively
      {DataPath("picture.jpg"), false},
      {DataPath("rgb24_7x5"), false},
      {small, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.path);
    bool read = true;
    // Failed reads report on stderr. The capture is opened and closed within each pass, as
    // googletest allows only one at a time.
    testing::internal::CaptureStderr();
    const GR_PTR<TEXTURA_IMAGE> image = ReadImage(c.path, &read);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.reads);
    EXPECT_EQ(image->HasImage(), c.reads);
    // The different failures share one code, whether the file is missing, damaged, too large or
    // has an ending that is not accepted.
    EXPECT_EQ(image->GetReadError(), c.reads ? 0 : 2403);
    if (c.path == DataPath("missing.tif")) {
      EXPECT_NE(messages.find("Problem showing " + c.path + "\n"), std::string::npos) << messages;
    }
  }
  // The checks in the loop are non-fatal, so this cleanup is reached even when a case fails.
  for (const std::string& path : {garbage, truncated, huge, empty, small}) std::remove(path.c_str());
}

TEST(TexturaImageRead, LoadReplacesTheLevelsAndTheName) {
  GR_PTR<TEXTURA_IMAGE> image(new TEXTURA_IMAGE_GL());
  const std::string first = image->GetName().GetText();
  GR_PTR<TEXTURA_IMAGE> other(new TEXTURA_IMAGE_GL());
  int number = 0;
  ASSERT_EQ(std::sscanf(first.c_str(), "TEXTURA %d", &number), 1);
  // Unnamed images are numbered from a running counter: after "TEXTURA 4" comes "TEXTURA 5". Only
  // the step is checked, since the starting value depends on earlier tests.
  EXPECT_EQ(std::string(other->GetName().GetText()), "TEXTURA " + std::to_string(number + 1));

  ASSERT_TRUE(image->Load(DataPath("rgb24_5x3.bmp").c_str(), "court"));
  ASSERT_TRUE(image->ReadFile(DataPath("rgb24_7x5.bmp").c_str()));  // appends a level
  // ReadFile adds to the levels present, whereas Load starts afresh: the count goes 1, 2, and back
  // to 1 after the next Load.
  EXPECT_EQ(image->GetLevelCount(), 2);
  ASSERT_TRUE(image->Load(DataPath("grey_5x3.tif").c_str(), "grey"));
  EXPECT_EQ(image->GetLevelCount(), 1);
  EXPECT_STREQ(image->GetName().GetText(), "grey");
  EXPECT_FALSE(image->Load(DataPath("missing.tif").c_str(), "gone"));
  // A failed Load does not keep the former picture: the old level is gone and none has replaced
  // it.
  EXPECT_EQ(image->GetLevelCount(), 0);
}

TEST(TexturaImageSize, PowersOfTwoAndTheDriverCap) {
  // Powers of two stay as they are and other sizes go up, but the result is at least 2, so both 0
  // and 1 give 2.
  const int next[][2] = {{1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {9, 16}, {480, 512}, {640, 1024}, {0, 2}};
  for (const auto& c : next) EXPECT_EQ(TEXTURA_IMAGE::NextPowerOfTwo(c[0]), c[1]) << c[0];
  struct CASE {
    int size, maxTexture, scaled;
  };
  // The driver's limit is not applied as a plain clamp: with 4096, 640 gives 1024 and 480 gives
  // 512, but with 1024 both give 256.
  const CASE scaled[] = {{640, 4096, 1024}, {480, 4096, 512}, {640, 1024, 256}, {480, 1024, 256}, {2, 4096, 2}};
  for (const CASE& c : scaled) {
    EXPECT_EQ(TEXTURA_IMAGE_GL::CalcScaledSize(c.size, c.maxTexture), c.scaled) << c.size << " " << c.maxTexture;
  }
}
