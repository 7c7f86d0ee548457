// CDIB: BMP files written by ImageMagick, our own writer's files, hostile headers, block operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/cdib.h"
#include "graphics/tests/graphics_test_support.h"
#include "core/tests/core_test_support.h"

using namespace graphics_test;

namespace {

using BYTES = std::vector<std::uint8_t>;

// The bytes go through an in-memory binary stream, so a test can load a damaged file without
// writing one to disk. The result is whatever CDIB's stream Load returns.
bool LoadBytes(CDIB& dib, const BYTES& bytes) {
  std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::binary);
  return dib.Load(in);
}

// Reads a little-endian value from the highest byte down: 36 04 00 00 (hex) gives 0x436, which is
// 1078. The cast to an unsigned byte keeps a char above 127 from sign-extending over the bytes
// already gathered. At least four bytes must exist from the given offset.
std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(bytes[at + i]);
  return v;
}

// Overwrites four bytes in place, lowest first, and does not grow the buffer, so the field must
// already lie inside it. The cases below use it to change one header field and leave the rest of
// the file as it was.
void PutU32(BYTES& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(v >> (8 * i));
}

// Keeps the first n bytes.
void Cut(BYTES& bytes, std::size_t n) {
  // A cut at or beyond the current size changes nothing, so this can shorten a file but not
  // lengthen it.
  if (n < bytes.size()) bytes.erase(bytes.begin() + std::ptrdiff_t(n), bytes.end());
}

// Two-byte fields need their own writer: four bytes written at the bit count (offset 28) would run
// over the compression field at 30.
void PutU16(BYTES& bytes, std::size_t at, std::uint16_t v) {
  bytes[at] = std::uint8_t(v);
  bytes[at + 1] = std::uint8_t(v >> 8);
}

// File and information header offsets of a BMP.
constexpr std::size_t kFileSize = 2, kPixelOffset = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22,
                      kBitCount = 28, kCompression = 30, kColorsUsed = 46;

// A BMP of 40-byte header, no colour table, the given masks (bit fields) or
// none, and the given pixel bytes.
BYTES MakeBmp(int width, int height, int bitCount, std::uint32_t compression, const std::vector<std::uint32_t>& masks,
              const BYTES& pixels) {
  // 54 is the 14-byte file header plus the 40-byte information header. Three masks make it 66.
  // Zero filling leaves the fields not set below, such as the colours used, at 0.
  BYTES b(54 + 4 * masks.size(), 0);
  b[0] = 'B';
  b[1] = 'M';
  // Must come before the pixels are appended, because the current size is then exactly where they
  // will start: 54 without masks, 66 with three.
  PutU32(b, kPixelOffset, std::uint32_t(b.size()));
  PutU32(b, kHeaderSize, 40);
  PutU32(b, kWidth, std::uint32_t(width));
  PutU32(b, kHeight, std::uint32_t(height));
  // Offset 26 holds the plane count, which the BMP format fixes at 1.
  PutU16(b, 26, 1);
  PutU16(b, kBitCount, std::uint16_t(bitCount));
  PutU32(b, kCompression, compression);
  for (std::size_t i = 0; i < masks.size(); ++i) PutU32(b, 54 + 4 * i, masks[i]);
  // The pixel bytes go in as given, so the caller has to supply rows already padded to a multiple
  // of 4 bytes.
  b.insert(b.end(), pixels.begin(), pixels.end());
  // Comes last, since the total is known only once the pixels are in.
  PutU32(b, kFileSize, std::uint32_t(b.size()));
  return b;
}

}  // namespace

// Each file is loaded into a new image and compared with a picture function that gives the colour
// at (x, y), y counted from the top. BottomUpRgba turns that into the order CalcRgbaPixels
// delivers, bottom row first.
TEST(CdibRead, FilesFromImageMagickGiveThePicture) {
  struct CASE {
    const char* file;
    int width;
    int height;
    int bitCount;
    std::function<RGBA(int, int)> picture;
  };
  const CASE cases[] = {
      {"rgb24_7x5.bmp", 7, 5, 24, Picture7x5},   // rows of 21 bytes padded to 24
      {"rgb24_5x3.bmp", 5, 3, 24, Picture5x3},   // rows of 15 bytes padded to 16
      {"pal8_7x5.bmp", 7, 5, 8, Picture7x5},     // 8-bit palette, rows padded to 8
      {"rle8_7x5.bmp", 7, 5, 8, Picture7x5},     // RLE8, expanded at load
      {"pal4_5x3.bmp", 5, 3, 4, Picture5x3},     // 4-bit palette
      {"core4_5x3.bmp", 5, 3, 4, Picture5x3},    // OS/2 12-byte header, 3-byte colours
      {"pal1_9x2.bmp", 9, 2, 1, Picture9x2},     // 1 bit, 9 pixels in 2 bytes of a 4-byte row
      {"grey4_5x3.bmp", 5, 3, 4, Grey5x3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.file);
    CDIB dib;
    ASSERT_TRUE(dib.Load(DataPath(c.file).c_str()));
    EXPECT_EQ(dib.GetWidth(), c.width);
    EXPECT_EQ(dib.GetHeight(), c.height);
    EXPECT_EQ(dib.GetBitCount(), c.bitCount);
    // This holds for the RLE8 file too: its runs are expanded at load, so the header must describe
    // plain rows afterwards.
    EXPECT_EQ(dib.GetHeader().compression, CDIB::DIB_RGB);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(dib.CalcRgbaPixels(rgba));
    // Comparing whole vectors checks the length as well, so row padding that leaked into the
    // result would fail here.
    EXPECT_EQ(rgba, BottomUpRgba(c.width, c.height, c.picture));
  }
}

TEST(CdibRead, BitFieldAndThirtyTwoBitPixels) {
  // 2 x 1 pixels: pure red and a mid grey-blue.
  const BYTES rgb565 = MakeBmp(2, 1, 16, CDIB::DIB_BITFIELDS, {0xF800, 0x07E0, 0x001F},
                               {0x00, 0xF8, 0x10, 0x84});  // 0xF800, 0x8410
  // Stored as blue, green, red and a spare byte, so 200, 100, 50, 9 has to come out as 50, 100,
  // 200 with alpha 255, not 9.
  const BYTES bgrx = MakeBmp(2, 1, 32, CDIB::DIB_RGB, {}, {0, 0, 255, 7, 200, 100, 50, 9});
  CDIB dib;
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(LoadBytes(dib, rgb565));
  ASSERT_TRUE(dib.CalcRgbaPixels(rgba));
  // 0x8410 splits into red 16 of 31, green 32 of 63 and blue 16 of 31. Widened to 8 bits these
  // become 132, 130 and 132, and a full 31 becomes 255.
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 132, 130, 132, 255}));
  // The same image object is loaded again, so the 32-bit picture has to replace the 16-bit one
  // together with its masks.
  ASSERT_TRUE(LoadBytes(dib, bgrx));
  ASSERT_TRUE(dib.CalcRgbaPixels(rgba));
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 50, 100, 200, 255}));  // x byte ignored
}

// Every case makes one change to a copy of a good file and loads it over an image that already
// holds a picture. Refused files must leave that picture alone; accepted ones must still convert
// to RGBA.
TEST(CdibRead, HostileOrTruncatedFilesAreRefusedCleanly) {
  const BYTES rgb = ReadFileBytes<BYTES>(DataPath("rgb24_5x3.bmp"));  // 14 + 40 + 3 rows of 16
  const BYTES pal4 = ReadFileBytes<BYTES>(DataPath("pal4_5x3.bmp"));  // 14 + 40 + 16 colours + 3 rows of 4
  const BYTES rle = ReadFileBytes<BYTES>(DataPath("rle8_7x5.bmp"));   // 14 + 40 + 256 colours + runs
  // The offsets in the cases rest on these sizes: cutting to 101 drops exactly one pixel byte, and
  // cutting the 4-bit file to 60 stops 6 bytes into its colour table at 54.
  ASSERT_EQ(rgb.size(), 102u);
  ASSERT_EQ(pal4.size(), 130u);
  struct CASE {
    const char* what;
    // A reference to one of the vectors above, shared between cases. The loop copies it before
    // changing anything, so one case cannot affect the next.
    const BYTES& base;
    std::function<void(BYTES&)> change;
    bool loads;
  };
  // Some values sit just past what the file can supply. Width 6 needs rows of 18 bytes padded to
  // 20, so 60 bytes where the file has 48. Pixel offset 56 leaves 102 - 56 = 46 of those 48. The
  // largest int sizes would overflow 32-bit arithmetic as soon as width is multiplied by the pixel
  // size.
  const CASE cases[] = {
      {"empty file", rgb, [](BYTES& b) { b.clear(); }, false},
      {"not BM", rgb, [](BYTES& b) { b[0] = 'X'; }, false},
      {"file header cut", rgb, [](BYTES& b) { Cut(b, 13); }, false},
      {"information header cut", rgb, [](BYTES& b) { Cut(b, 40); }, false},
      {"last pixel byte missing", rgb, [](BYTES& b) { Cut(b, 101); }, false},
      {"108-byte header", rgb, [](BYTES& b) { PutU32(b, kHeaderSize, 108); }, false},
      {"124-byte header", rgb, [](BYTES& b) { PutU32(b, kHeaderSize, 124); }, false},
      {"0-byte header", rgb, [](BYTES& b) { PutU32(b, kHeaderSize, 0); }, false},
      {"zero width", rgb, [](BYTES& b) { PutU32(b, kWidth, 0); }, false},
      {"zero height", rgb, [](BYTES& b) { PutU32(b, kHeight, 0); }, false},
      {"negative width", rgb, [](BYTES& b) { PutU32(b, kWidth, std::uint32_t(-5)); }, false},
      {"negative height", rgb, [](BYTES& b) { PutU32(b, kHeight, std::uint32_t(-3)); }, false},
      {"width over the cap", rgb, [](BYTES& b) { PutU32(b, kWidth, 40000); }, false},
      {"pixel count over the cap", rgb, [](BYTES& b) { PutU32(b, kWidth, 30000), PutU32(b, kHeight, 30000); },
       false},
      {"largest int sizes", rgb, [](BYTES& b) { PutU32(b, kWidth, 0x7FFFFFFF), PutU32(b, kHeight, 0x7FFFFFFF); },
       false},
      {"width needing more rows than the file has", rgb, [](BYTES& b) { PutU32(b, kWidth, 6); }, false},
      {"7 bits per pixel", rgb, [](BYTES& b) { PutU16(b, kBitCount, 7); }, false},
      {"0 bits per pixel", rgb, [](BYTES& b) { PutU16(b, kBitCount, 0); }, false},
      {"JPEG inside", rgb, [](BYTES& b) { PutU32(b, kCompression, 4); }, false},
      {"RLE8 at 24 bits", rgb, [](BYTES& b) { PutU32(b, kCompression, CDIB::DIB_RLE8); }, false},
      {"bit fields at 24 bits", rgb, [](BYTES& b) { PutU32(b, kCompression, CDIB::DIB_BITFIELDS); }, false},
      {"pixel offset past the end", rgb, [](BYTES& b) { PutU32(b, kPixelOffset, 1000); }, false},
      {"pixel offset at 4 GiB", rgb, [](BYTES& b) { PutU32(b, kPixelOffset, 0xFFFFFFFF); }, false},
      {"pixel offset inside the headers", rgb, [](BYTES& b) { PutU32(b, kPixelOffset, 20); }, false},
      {"pixel offset leaving too few bytes", rgb, [](BYTES& b) { PutU32(b, kPixelOffset, 56); }, false},
      {"colour table cut", pal4, [](BYTES& b) { Cut(b, 60); }, false},
      // The file-size field is not trusted for anything.
      {"file size 0", rgb, [](BYTES& b) { PutU32(b, kFileSize, 0); }, true},
      {"file size 4 GiB", rgb, [](BYTES& b) { PutU32(b, kFileSize, 0xFFFFFFFF); }, true},
      {"colours used far beyond 4 bits", pal4, [](BYTES& b) { PutU32(b, kColorsUsed, 0xFFFFFFFF); }, true},
      // Run-length data that points outside the image is dropped, not written.
      {"RLE run past the row and the image", rle,
       [](BYTES& b) {
         // 1078 is 14 + 40 + 256 colours of 4 bytes, so the headers and table stay and the
         // original runs go.
         Cut(b, 1078);
         // Forty runs of 255 pixels with index 3 ask for 10200 pixels in an image of 35, and no
         // end mark follows.
         for (int i = 0; i < 40; ++i) b.insert(b.end(), {255, 3});
       },
       true},
      {"RLE delta far outside", rle, [](BYTES& b) { Cut(b, 1078), b.insert(b.end(), {0, 2, 250, 1, 2, 9, 0, 1}); },
       true},
      {"RLE absolute run cut short", rle, [](BYTES& b) { Cut(b, 1078), b.insert(b.end(), {0, 200, 1, 2, 3}); },
       true},
      {"RLE with no end mark", rle, [](BYTES& b) { Cut(b, b.size() - 2); }, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    BYTES bytes = c.base;
    c.change(bytes);
    CDIB dib;
    // The image starts as the 7 x 5 picture while the refused cases come from 5 x 3 files, so a
    // header taken over before the refusal would show in the width.
    ASSERT_TRUE(dib.Load(DataPath("rgb24_7x5.bmp").c_str()));
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(dib.CalcRgbaPixels(before));
    EXPECT_EQ(LoadBytes(dib, bytes), c.loads);
    if (!c.loads) {  // a failed load leaves the image as it was
      std::vector<std::uint8_t> after;
      ASSERT_TRUE(dib.CalcRgbaPixels(after));
      EXPECT_EQ(after, before);
      EXPECT_EQ(dib.GetWidth(), 7);
    } else {
      // What a damaged but accepted file looks like is not compared. It has to convert, and its
      // colour count must stay within the 256 entries an 8-bit index can reach.
      std::vector<std::uint8_t> rgba;
      EXPECT_TRUE(dib.CalcRgbaPixels(rgba));
      EXPECT_LE(dib.GetColorCount(), 256);
    }
  }
}

TEST(CdibWrite, OwnFilesReadBackWithKnownPixels) {
  // An 8-bit image: pixel (x, y) from the top holds index x + 5 y of a palette
  // of 15 different colours.
  DIB_COLOR palette[15];
  for (int i = 0; i < 15; ++i) {
    // The members are in the order blue, green, red, spare. Index 10 is blue 100, green 155, red
    // 170. The channels differ, so swapping two of them on the way through the file would be
    // noticed.
    palette[i] = DIB_COLOR{std::uint8_t(10 * i), std::uint8_t(255 - 10 * i), std::uint8_t(17 * i), 0};
  }
  CDIB dib;
  ASSERT_TRUE(dib.Create(5, 3, palette, 15));
  for (int y = 0; y < 3; ++y) {
    // At 8 bits a pixel is one byte, so the index can be written straight through the address.
    for (int x = 0; x < 5; ++x) *dib.GetPixelAddress(x, y) = std::uint8_t(x + 5 * y);
  }
  std::ostringstream out(std::ios::binary);
  ASSERT_TRUE(dib.Save(out));
  const std::string file = out.str();
  // 1078 is 14 + 40 + 256 * 4 and the rows add 24, giving 1102 bytes. The table has its full
  // length on disk although the colours-used field checked below still says 15.
  ASSERT_EQ(file.size(), 8u * 3u + 1078u);  // rows of 5 padded to 8, table always 256 entries
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(GetU32(file, kFileSize), 8u * 3u + 1078u);
  EXPECT_EQ(GetU32(file, kPixelOffset), 1078u);
  EXPECT_EQ(GetU32(file, kHeaderSize), 40u);
  EXPECT_EQ(GetU32(file, kColorsUsed), 15u);

  CDIB back;
  ASSERT_TRUE(LoadBytes(back, BYTES(file.begin(), file.end())));
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(back.CalcRgbaPixels(rgba));
  // The expected colours come from the palette, not from the image, so an error shared by Save and
  // Load would still show. The first pixel out is the bottom-left one, index 10: 170, 155, 100,
  // 255.
  EXPECT_EQ(rgba, BottomUpRgba(5, 3, [&](int x, int y) {
              const DIB_COLOR& c = palette[x + 5 * y];
              return RGBA{c.red, c.green, c.blue, 255};
            }));
}

TEST(CdibWrite, TwentyFourBitImageSurvivesAFileRoundTrip) {
  CDIB dib;
  ASSERT_TRUE(dib.Load(DataPath("rgb24_7x5.bmp").c_str()));
  const std::string path = ScratchPath("rgb24_7x5.bmp");
  ASSERT_TRUE(dib.Save(path.c_str()));
  const BYTES file = ReadFileBytes<BYTES>(path);
  // Rows of 21 bytes are padded to 24, so the file has 120 + 1078 = 1198 bytes. The pixels start
  // 1024 bytes later than in a 24-bit file without a table, and reading back depends on the pixel
  // offset field.
  EXPECT_EQ(file.size(), 24u * 5u + 1078u);  // a 1024-byte colour table even at 24 bits
  CDIB back;
  ASSERT_TRUE(back.Load(path.c_str()));
  EXPECT_EQ(back.GetBitCount(), 24);
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(back.CalcRgbaPixels(rgba));
  EXPECT_EQ(rgba, BottomUpRgba(7, 5, Picture7x5));
  std::remove(path.c_str());

  // Capturing starts directly before the failing save, so the text compared is the message of that
  // one call.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(dib.Save(ScratchPath("no/such/folder/x.bmp").c_str()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open file\n");
  EXPECT_FALSE(back.Load(""));
}

TEST(CdibBlocks, CopyStretchAndDoubleWithTransparency) {
  CDIB source;
  ASSERT_TRUE(source.Create(4, 2));
  for (int y = 0; y < 2; ++y) {
    // The top row holds 1 to 4 and the bottom row 5 to 8. No source pixel is 0, so a 0 in a
    // destination means that nothing was written there.
    for (int x = 0; x < 4; ++x) *source.GetPixelAddress(x, y) = std::uint8_t(1 + x + 4 * y);
  }
  auto at = [](CDIB& dib, int x, int y) { return int(*dib.GetPixelAddress(x, y)); };

  CDIB doubled;
  ASSERT_TRUE(doubled.Create(8, 4));
  source.StretchBits(&doubled, 0, 0, 8, 4, 0, 0, 4, 2, 3);  // twice the size: doubling, 3 transparent
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Each source pixel covers a 2 x 2 square: (5, 2) reads source (2, 1), which is 7. Source
      // (2, 0) is the transparent 3, so columns 4 and 5 of the first two rows stay 0.
      const int expected = 1 + x / 2 + 4 * (y / 2);
      EXPECT_EQ(at(doubled, x, y), expected == 3 ? 0 : expected) << x << "," << y;
    }
  }

  CDIB stretched;
  ASSERT_TRUE(stretched.Create(6, 3));
  // With -1 no index is transparent, and the 3 is copied as well. Columns 0 to 5 read source
  // columns 0, 0, 1, 2, 2, 3, and rows 0 to 2 read source rows 0, 0, 1.
  source.StretchBits(&stretched, 0, 0, 6, 3, 0, 0, 4, 2, -1);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(at(stretched, x, y), 1 + x * 4 / 6 + 4 * (y * 2 / 3)) << x << "," << y;
  }

  CDIB copied;
  ASSERT_TRUE(copied.Create(3, 3));
  source.CopyBits(&copied, -1, 1, 4, 2, 0, 0, -1);  // hangs off the left and bottom: clipped
  // The block starts at x = -1 and y = 1, so destination (x, y) takes source (x + 1, y - 1). Here
  // that is source (1, 0), which is 2, and (2, 2) takes source (3, 1), which is 8.
  EXPECT_EQ(at(copied, 0, 1), 2);
  EXPECT_EQ(at(copied, 2, 2), 8);
  EXPECT_EQ(at(copied, 0, 0), 0);
  // A position outside the image gives null instead of an address, one column past the right edge
  // as much as a negative row.
  EXPECT_EQ(copied.GetPixelAddress(3, 0), nullptr);
  EXPECT_EQ(copied.GetPixelAddress(0, -1), nullptr);
}

TEST(CdibPalette, MapsEntriesAndTrueColourPixelsToTheNearestColour) {
  const DIB_COLOR blackWhite[2] = {DIB_COLOR{0, 0, 0, 0}, DIB_COLOR{255, 255, 255, 0}};
  CDIB grey;
  ASSERT_TRUE(grey.Create(4, 1));  // grey table: entry i is (i, i, i)
  // 100 is nearer to black (100 away in each channel, against 155 to white) and 200 nearer to
  // white (55 against 200). The expected result is therefore two black pixels, then two white.
  const std::uint8_t values[4] = {0, 100, 200, 255};
  for (int x = 0; x < 4; ++x) *grey.GetPixelAddress(x, 0) = values[x];
  ASSERT_TRUE(grey.MapColorsToPalette(blackWhite, 2));
  EXPECT_EQ(grey.GetColorCount(), 2);
  std::vector<std::uint8_t> rgba;
  ASSERT_TRUE(grey.CalcRgbaPixels(rgba));
  EXPECT_EQ(rgba, (std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255}));

  CDIB rgb;
  ASSERT_TRUE(rgb.Load(DataPath("rgb24_5x3.bmp").c_str()));
  const DIB_COLOR redBlue[2] = {DIB_COLOR{0, 0, 255, 0}, DIB_COLOR{255, 0, 0, 0}};  // blue first in memory
  ASSERT_TRUE(rgb.MapColorsToPalette(redBlue, 2));
  ASSERT_TRUE(rgb.CalcRgbaPixels(rgba));
  for (std::size_t p = 0; p < rgba.size(); p += 4) {
    // After mapping, a pixel must be exactly one of the two palette colours; a blend or a leftover
    // true colour fails.
    const bool red = rgba[p] == 255 && rgba[p + 1] == 0 && rgba[p + 2] == 0;
    const bool blue = rgba[p] == 0 && rgba[p + 1] == 0 && rgba[p + 2] == 255;
    EXPECT_TRUE(red || blue) << p / 4;
  }
  // From blue the channels differ by 0, 240 and 35, from red by 255, 240 and 220, so blue wins
  // whatever the exact distance formula.
  EXPECT_EQ(rgba[0], 0);  // bottom-left pixel (60 * 0, 240, 220): nearer blue

  CDIB mono;
  ASSERT_TRUE(mono.Load(DataPath("pal1_9x2.bmp").c_str()));
  EXPECT_FALSE(mono.MapColorsToPalette(blackWhite, 2));  // 1 bit: refused
  // The same image was mapped successfully above, so the empty palette alone is the cause of this
  // refusal.
  EXPECT_FALSE(grey.MapColorsToPalette(blackWhite, 0));
}
