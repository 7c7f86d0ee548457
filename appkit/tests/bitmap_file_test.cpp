// WriteBitmapFile: file layout by header, captures, goldens, read back by both bitmap classes, failures.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/core/BitmapFile.h"
#include "appkit/Dib.h"
#include "core/tests/core_test_support.h"
#include "graphics/cdib.h"
#include "platform/message_seam.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Assembles four bytes lowest first, as BMP fields are stored: 36 00 00 00 (hex) gives 54. The
// caller must make sure that at + 4 lies within b, since nothing here checks it.
std::uint32_t GetU32(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  // The cast comes before the shift because a byte promotes to a signed int, where a value of 0x80
  // or more shifted by 24 would reach the sign bit.
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
  return v;
}

// The inverse of GetU32. It overwrites bytes that already exist, so a growing block must be
// resized first, as MakeInfo does for the masks.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

Bytes ReadBytes(const std::string& path) { return ReadFileBytes<Bytes>(path); }

// Creates only the common test folder, not a folder named inside `name`. The missing-folder
// failure case depends on that.
std::string Scratch(const std::string& name) {
  const fs::path dir = fs::path(ORVEX_SCRATCH_DIR) / "bitmap_file_test";
  fs::create_directories(dir);
  return (dir / name).string();
}

std::string Golden(const std::string& name) { return (std::string(ORVEX_SOURCE_DIR) + "/appkit/tests/data/") + name; }

// An information block: the 40-byte header, the masks for bit fields
// (red 0x7C00, green 0x03E0, blue 0x001F), then `entries` colour entries
// (entry i: blue i, green 2i, red 255 - i).
Bytes MakeInfo(int width, int height, int bitCount, std::uint32_t compression, std::uint32_t clrUsed,
               std::uint32_t sizeImage, int entries) {
  // Fields not set below stay zero, including the high bytes of the 16-bit planes and bit count
  // fields, so one byte is enough for each of those.
  Bytes info(40, 0);
  PutU32(info, 0, 40);
  PutU32(info, 4, std::uint32_t(width));
  PutU32(info, 8, std::uint32_t(height));
  info[12] = 1;
  info[14] = std::uint8_t(bitCount);
  PutU32(info, 16, compression);
  PutU32(info, 20, sizeImage);
  // Pixels per metre across and down: 3780 * 0.0254 is about 96 dots an inch.
  PutU32(info, 24, 3780);
  PutU32(info, 28, 3780);
  PutU32(info, 32, clrUsed);
  // The masks follow the header and precede the colour entries, making the block 52 bytes, while
  // its size field still says 40.
  if (compression == CDIB::DIB_BITFIELDS) {
    for (const std::uint32_t mask : {0x7C00u, 0x03E0u, 0x001Fu}) {
      const std::size_t at = info.size();
      info.resize(at + 4);
      PutU32(info, at, mask);
    }
  }
  // `entries` is independent of clrUsed, so a caller can build a table that disagrees with its
  // header. Green wraps at a byte: entry 200 stores 400 - 256 = 144.
  for (int i = 0; i < entries; ++i) {
    info.push_back(std::uint8_t(i));
    info.push_back(std::uint8_t(2 * i));
    info.push_back(std::uint8_t(255 - i));
    info.push_back(0);
  }
  return info;
}

// Plain rows of a width x height image, each byte numbered.
Bytes MakeRows(int width, int height, int bitCount) {
  // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits give (72 + 31) / 32 * 4 =
  // 12 bytes, 3 pixels of 1 bit give 4.
  const std::size_t stride = (std::size_t(bitCount) * width + 31) / 32 * 4;
  Bytes rows(stride * height);
  // The padding bytes are numbered too, so a comparison also notices padding that was dropped or
  // cleared. Since 7 is odd, no value repeats within 256 bytes.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::uint8_t(7 * i + 1);
  return rows;
}

// 3 x 2 run-length images, bottom row first, and the rows they decode to.
const Bytes kRle8 = {3, 5, 0, 0, 2, 7, 1, 9, 0, 1};
// The pair 3, 5 gives three fives, 0, 0 ends the row, 2, 7 and 1, 9 give 7 7 9, and 0, 1 ends the
// image. Each row is padded to 4 bytes.
const Bytes kRle8Rows = {5, 5, 5, 0, 7, 7, 9, 0};
const Bytes kRle4 = {3, 0x12, 0, 0, 3, 0x34, 0, 1};
// In 4-bit runs the two halves of the byte alternate: 3, 0x12 gives pixels 1, 2, 1, packed as 0x12
// 0x10.
const Bytes kRle4Rows = {0x12, 0x10, 0, 0, 0x34, 0x30, 0, 0};

struct HEADER_CASE {
  const char* name;
  int bitCount;
  std::uint32_t compression;
  std::uint32_t clrUsed;
  // Either 40, or 52 when the three masks follow the header.
  std::uint32_t headerSize;   // expected
  std::uint32_t entries;      // expected colour entries
  bool readable;              // a BMP the bitmap classes decode
};

// The colour table by compression: 0 none above 8 bits unless colours-used
// says, 1 and 2 the full table unless colours-used says, 3 colours-used only,
// others none.
const HEADER_CASE kHeaderCases[] = {
    {"rgb 1 bit", 1, 0, 0, 40, 2, true},
    {"rgb 4 bits", 4, 0, 0, 40, 16, true},
    {"rgb 8 bits", 8, 0, 0, 40, 256, true},
    {"rgb 8 bits, 5 used", 8, 0, 5, 40, 5, true},
    {"rgb 24 bits", 24, 0, 0, 40, 0, true},
    {"rgb 24 bits, 3 used", 24, 0, 3, 40, 3, true},
    {"rgb 32 bits", 32, 0, 0, 40, 0, true},
    {"rle8", 8, 1, 0, 40, 256, true},
    {"rle8, 4 used", 8, 1, 4, 40, 4, true},
    {"rle4", 4, 2, 0, 40, 16, true},
    {"rle4, 3 used", 4, 2, 3, 40, 3, true},
    {"bit fields 16", 16, 3, 0, 52, 0, true},
    {"bit fields 32, 2 used", 32, 3, 2, 52, 2, true},
    {"jpeg", 24, 4, 7, 40, 0, false},
};

// The result refers to a constant or a static object, so it stays valid after the call.
const Bytes& EncodedPixels(const HEADER_CASE& c) {
  static const Bytes none;
  if (c.compression == CDIB::DIB_RLE8) return kRle8;
  if (c.compression == CDIB::DIB_RLE4) return kRle4;
  return none;
}

TEST(WriteBitmapFile, LayoutFollowsHeaderSizeColourTableAndImageSize) {
  for (const HEADER_CASE& c : kHeaderCases) {
    SCOPED_TRACE(c.name);
    const bool rle = c.compression == CDIB::DIB_RLE8 || c.compression == CDIB::DIB_RLE4;
    const Bytes pixels = rle ? EncodedPixels(c) : MakeRows(3, 2, c.bitCount);
    // The image size is always given here, because a run-length image needs it. The entry count
    // comes from the expected column, so a clrUsed of 0 makes the writer work out the table length
    // itself.
    const Bytes info = MakeInfo(3, 2, c.bitCount, c.compression, c.clrUsed, std::uint32_t(pixels.size()),
                                int(c.entries));
    const std::string path = Scratch(std::string(c.name) + ".bmp");
    ASSERT_EQ(WriteBitmapFile(path.c_str(), info, pixels), 0);
    const Bytes file = ReadBytes(path);
    // The file header takes 14 bytes. For "bit fields 32, 2 used" the pixels start at 14 + 52 + 8
    // = 74, for "rgb 8 bits" at 14 + 40 + 1024 = 1078.
    const std::uint32_t offset = 14 + c.headerSize + 4 * c.entries;
    // This has to stop the test on a mismatch, since the reads and iterator ranges below rely on
    // the length.
    ASSERT_EQ(file.size(), offset + pixels.size());
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(GetU32(file, 2), file.size());
    EXPECT_EQ(GetU32(file, 6), 0u);  // both reserved words
    EXPECT_EQ(GetU32(file, 10), offset);
    EXPECT_EQ(Bytes(file.begin() + 14, file.begin() + offset), info);
    EXPECT_EQ(Bytes(file.begin() + offset, file.end()), pixels);
    // The jpeg case carries plain numbered bytes rather than a real JPEG stream, so only its
    // layout is tested.
    if (!c.readable) continue;

    // Both bitmap classes read it, to the same rows.
    const Bytes& rows = c.compression == CDIB::DIB_RLE8 ? kRle8Rows
                        : c.compression == CDIB::DIB_RLE4 ? kRle4Rows
                                                           : pixels;
    CDIB dib;
    ASSERT_TRUE(dib.Load(path.c_str()));
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);
    EXPECT_EQ(Bytes(dib.GetBits(), dib.GetBits() + rows.size()), rows);
    // Colours are compared only for indexed images. At higher depths the loop ends at once, even
    // when the file carries entries, as in "rgb 24 bits, 3 used".
    for (std::uint32_t i = 0; i < c.entries && c.bitCount <= 8; ++i) {
      EXPECT_EQ(dib.GetColors()[i].red, 255 - i);
      EXPECT_EQ(dib.GetColors()[i].green, std::uint8_t(2 * i));
    }
    // Must exist before the read, so that the check at the end of the pass can show that reading
    // raised no message.
    ScopedMessageRecorder noMessages;
    CDib kitDib;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(kitDib.Read(in));
    EXPECT_EQ(kitDib.GetDimensions(), wxSize(3, 2));
    EXPECT_EQ(kitDib.GetColorEntries(), int(c.entries));
    EXPECT_TRUE(noMessages.GetRequests().empty());
  }
}

TEST(WriteBitmapFile, UncompressedImageOfSizeZeroTakesItsRows) {
  // (120 + 31) / 32 * 4 = 16, so three rows make the 48 bytes expected below.
  const Bytes pixels = MakeRows(5, 3, 24);  // rows of 16 bytes
  const Bytes info = MakeInfo(5, 3, 24, CDIB::DIB_RGB, 0, 0, 0);
  const std::optional<Bytes> file = EncodeBitmapFile(info, pixels);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(), 54u + 48u);
  // A run-length image cannot be sized without its image size.
  EXPECT_FALSE(EncodeBitmapFile(MakeInfo(3, 2, 8, CDIB::DIB_RLE8, 0, 0, 256), kRle8));
}

// A view's capture: 24 bits, rows padded to 4 bytes, no colour table, pixels
// at 54, 75 dots an inch both ways.
TEST(WriteBitmapFile, CapturesOfOddWidthsPadTheirRows) {
  struct CAPTURE_CASE {
    int width, height;
    std::uint32_t rowBytes;
  };
  // The padding differs by case: 903 bytes grow to 904, 9 to 12 and 6 to 8, while 12 needs none.
  for (const CAPTURE_CASE& c : {CAPTURE_CASE{301, 7, 904}, CAPTURE_CASE{3, 2, 12}, CAPTURE_CASE{2, 2, 8},
                                CAPTURE_CASE{4, 1, 12}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const Bytes info = MakeCaptureBitmapInfo(c.width, c.height);
    ASSERT_EQ(info.size(), 40u);
    EXPECT_EQ(GetU32(info, 20), c.rowBytes * c.height);
    // Starts zeroed, and the loops fill only the pixels, so the padding stays zero.
    Bytes pixels(c.rowBytes * c.height);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        std::uint8_t* p = &pixels[y * c.rowBytes + 3 * x];
        p[0] = std::uint8_t(x);       // blue
        p[1] = std::uint8_t(y * 40);  // green
        p[2] = std::uint8_t(255 - x); // red
      }
    }
    // Every case reuses this file. The 3x2 capture of 78 bytes replaces the 301x7 one of 6382, so
    // the size check would also show leftover bytes.
    const std::string path = Scratch("capture.bmp");
    ASSERT_EQ(WriteBitmapFile(path.c_str(), info, pixels), 0);
    const Bytes file = ReadBytes(path);
    ASSERT_EQ(file.size(), 54 + c.rowBytes * c.height);
    EXPECT_EQ(GetU32(file, 2), file.size());
    EXPECT_EQ(GetU32(file, 10), 54u);
    EXPECT_EQ(GetU32(file, 14), 40u);
    EXPECT_EQ(GetU32(file, 18), std::uint32_t(c.width));
    EXPECT_EQ(GetU32(file, 22), std::uint32_t(c.height));
    // One 32-bit read covers two 16-bit fields: planes in the low half, bit count in the high
    // half.
    EXPECT_EQ(GetU32(file, 26), 1u | 24u << 16);  // planes, bits
    EXPECT_EQ(GetU32(file, 30), 0u);              // no compression
    EXPECT_EQ(GetU32(file, 38), 2952u);
    EXPECT_EQ(GetU32(file, 42), 2952u);
    EXPECT_EQ(GetU32(file, 46), 0u);  // no colours used
    EXPECT_EQ(GetU32(file, 50), 0u);

    CDIB dib;
    ASSERT_TRUE(dib.Load(path.c_str()));
    EXPECT_EQ(Bytes(dib.GetBits(), dib.GetBits() + pixels.size()), pixels);
    CDib kitDib;
    // Built from an iterator range, the string keeps zero bytes, and the reader is tried on a
    // memory stream instead of a file.
    std::istringstream in(std::string(file.begin(), file.end()));
    ASSERT_TRUE(kitDib.Read(in));
    EXPECT_EQ(kitDib.GetDimensions(), wxSize(c.width, c.height));
    EXPECT_EQ(kitDib.GetColorEntries(), 0);
  }
}

// The goldens were written by this writer and decoded once with Pillow
// (appkit/tests/data/README.md): a capture, an 8-bit image with a short
// colour table, a run-length image and a bit-field image.
TEST(WriteBitmapFile, GoldenFilesByteForByte) {
  Bytes capturePixels(2 * 12, 0);
  const std::uint8_t bgr[6][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 0, 0}, {128, 128, 128}, {255, 255, 255}};
  for (int i = 0; i < 6; ++i) {
    // Pixel 4 is in the second stored row, second column, so it starts at 12 + 3 = 15. Bytes 9 to
    // 11 of each row remain zero.
    for (int k = 0; k < 3; ++k) capturePixels[(i / 3) * 12 + 3 * (i % 3) + k] = bgr[i][k];
  }
  Bytes indexedRows = {0, 1, 2, 0, 3, 4, 0, 0};
  // Little-endian 16-bit pixels: 0x7C00 red, 0x03E0 green, 0x001F blue, then a padding pixel; next
  // 0x7FFF white, 0x0000 black, 0x4210 grey and padding.
  Bytes fieldRows = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0, 0xFF, 0x7F, 0x00, 0x00, 0x10, 0x42, 0, 0};
  struct GOLDEN {
    const char* file;
    Bytes info;
    Bytes pixels;
  };
  const GOLDEN goldens[] = {
      {"capture_3x2.bmp", MakeCaptureBitmapInfo(3, 2), capturePixels},
      {"indexed8_3x2.bmp", MakeInfo(3, 2, 8, CDIB::DIB_RGB, 5, 8, 5), indexedRows},
      {"rle8_3x2.bmp", MakeInfo(3, 2, 8, CDIB::DIB_RLE8, 16, std::uint32_t(kRle8.size()), 16), kRle8},
      {"bitfields16_3x2.bmp", MakeInfo(3, 2, 16, CDIB::DIB_BITFIELDS, 0, 16, 0), fieldRows},
  };
  // When set, the files go to that folder, which must already exist, instead of the scratch
  // folder. They are still compared with the goldens in the source tree.
  const char* regenerate = std::getenv("ORVEX_BITMAP_GOLDENS_OUT");
  for (const GOLDEN& g : goldens) {
    SCOPED_TRACE(g.file);
    const std::string path = regenerate != nullptr ? std::string(regenerate) + "/" + g.file : Scratch(g.file);
    ASSERT_EQ(WriteBitmapFile(path.c_str(), g.info, g.pixels), 0);
    EXPECT_EQ(ReadBytes(path), ReadBytes(Golden(g.file)));
  }
}

TEST(WriteBitmapFile, FailuresWriteNothingAndKeepTheOldFile) {
  const Bytes info = MakeCaptureBitmapInfo(3, 2);
  // Two rows of 12 bytes, exactly the image size in `info`, so the 23-byte case below is short by
  // one.
  const Bytes pixels(24, 9);
  const std::string path = Scratch("kept.bmp");
  {
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the first write is tried.
    std::ofstream(path, std::ios::binary) << "old contents";
  }
  Bytes longerHeader = info;
  // Changes only the size field; the block itself remains 40 bytes long.
  PutU32(longerHeader, 0, 108);
  struct FAILURE {
    const char* name;
    std::string path;
    Bytes info;
    Bytes pixels;
  };
  // Each case breaks one thing. The colour table case has clrUsed 0 at 8 bits, which calls for 256
  // entries, but gets 255.
  const FAILURE failures[] = {
      {"pixels short of the image size", path, info, Bytes(23, 9)},
      {"header cut short", path, Bytes(info.begin(), info.begin() + 39), pixels},
      {"colour table missing", path, MakeInfo(3, 2, 8, CDIB::DIB_RGB, 0, 8, 255), Bytes(8, 0)},
      {"header not of 40 bytes", path, longerHeader, pixels},
      {"no such folder", Scratch("missing_folder/new.bmp"), info, pixels},
      {"empty path", "", info, pixels},
  };
  for (const FAILURE& f : failures) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(WriteBitmapFile(f.path.c_str(), f.info, f.pixels), -1);
    // Checked after every case, so the failure that damaged the file is the one named in the
    // trace.
    EXPECT_EQ(ReadBytes(path), Bytes({'o', 'l', 'd', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't', 's'}));
  }
  // The writer must not create a folder on its way to failing.
  EXPECT_FALSE(fs::exists(Scratch("missing_folder")));
}

}  // namespace
