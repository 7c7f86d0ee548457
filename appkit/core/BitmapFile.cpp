// WriteBitmapFile: the programs' BMP writer, from an information header with its colour table and a pixel block.
#include "appkit/core/BitmapFile.h"

#include <cstring>

#include "core/replace_file.h"
#include "graphics/cdib.h"

namespace {

// Turns an information header, its colour table and a pixel block into a BMP file. WriteBitmapFile
// calls EncodeBitmapFile, which parses the header, gets sizes and offsets from
// CalcBitmapFileLayout and checks both input blocks against them before copying.
// MakeCaptureBitmapInfo builds a header that can serve as the info block. Numbers are read and
// written byte by byte, low byte first, so the host's byte order and alignment do not matter.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaskBytes = 12;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::int32_t kCapturePelsPerMeter = 2952;

std::uint32_t GetU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t GetU16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = std::uint8_t(v);
  p[1] = std::uint8_t(v >> 8);
}

// Reads 40 bytes from p without a length check, so the caller must have tested the size.
DIB_HEADER ParseHeader(const std::uint8_t* p) {
  DIB_HEADER h;
  h.size = GetU32(p);
  h.width = std::int32_t(GetU32(p + 4));
  h.height = std::int32_t(GetU32(p + 8));
  h.planes = GetU16(p + 12);
  h.bitCount = GetU16(p + 14);
  h.compression = GetU32(p + 16);
  h.sizeImage = GetU32(p + 20);
  h.xPelsPerMeter = std::int32_t(GetU32(p + 24));
  h.yPelsPerMeter = std::int32_t(GetU32(p + 28));
  h.clrUsed = GetU32(p + 32);
  h.clrImportant = GetU32(p + 36);
  return h;
}

}  // namespace

std::optional<BITMAP_FILE_LAYOUT> CalcBitmapFileLayout(const DIB_HEADER& header) {
  // Tested before the shift below: bitCount can hold up to 65535, and shifting a 64-bit value by
  // 64 or more is undefined.
  if (header.bitCount > 32) return std::nullopt;
  const std::uint64_t fullTable = std::uint64_t(1) << header.bitCount;
  const std::uint64_t used = header.clrUsed;
  BITMAP_FILE_LAYOUT layout;
  switch (header.compression) {
    case CDIB::DIB_RGB:
      // With used 0, 24 bits give no table and 8 bits give 256 entries; with used 16, either gives
      // 16.
      layout.colorEntries = header.bitCount > 8 && used == 0 ? 0 : (used != 0 ? used : fullTable);
      break;
    case CDIB::DIB_RLE8:
    case CDIB::DIB_RLE4:
      layout.colorEntries = used != 0 ? used : fullTable;
      break;
    case CDIB::DIB_BITFIELDS:
      // The masks count as header and not as colour entries, so with no colours the pixels start
      // at 14 + 52 = 66.
      layout.headerSize = kInfoHeaderSize + kMaskBytes;
      layout.colorEntries = used;
      break;
    default:
      break;
  }
  layout.imageSize = header.sizeImage;
  if (layout.imageSize == 0) {
    if (header.compression != CDIB::DIB_RGB && header.compression != CDIB::DIB_BITFIELDS) return std::nullopt;
    // Widened before the sign is changed, because the negative of the lowest 32-bit value does not
    // fit in 32 bits.
    const std::uint64_t width = std::uint64_t(header.width < 0 ? -std::int64_t(header.width) : header.width);
    const std::uint64_t height = std::uint64_t(header.height < 0 ? -std::int64_t(header.height) : header.height);
    // Rows are rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, 16 bytes.
    layout.imageSize = (header.bitCount * width + 31) / 32 * 4 * height;
  }
  layout.pixelOffset = kFileHeaderSize + layout.headerSize + 4 * layout.colorEntries;
  layout.fileSize = layout.pixelOffset + layout.imageSize;
  return layout;
}

std::vector<std::uint8_t> MakeCaptureBitmapInfo(int width, int height) {
  std::vector<std::uint8_t> info(kInfoHeaderSize, 0);
  // Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 5 gives 15 + 3 =
  // 18, then 16.
  const std::uint32_t rowBytes = (3 * std::uint32_t(width) + 3) & ~3u;
  PutU32(&info[0], kInfoHeaderSize);
  PutU32(&info[4], std::uint32_t(width));
  PutU32(&info[8], std::uint32_t(height));
  PutU16(&info[12], 1);
  PutU16(&info[14], 24);
  PutU32(&info[16], CDIB::DIB_RGB);
  PutU32(&info[20], rowBytes * std::uint32_t(height));
  PutU32(&info[24], kCapturePelsPerMeter);
  PutU32(&info[28], kCapturePelsPerMeter);
  return info;
}

std::optional<std::vector<std::uint8_t>> EncodeBitmapFile(std::span<const std::uint8_t> info,
                                                          std::span<const std::uint8_t> pixels) {
  if (info.size() < kInfoHeaderSize || GetU32(info.data()) != kInfoHeaderSize) return std::nullopt;
  const std::optional<BITMAP_FILE_LAYOUT> layout = CalcBitmapFileLayout(ParseHeader(info.data()));
  // The file header stores the size in 32 bits, so a larger file could not be described.
  if (!layout || layout->fileSize > 0xFFFFFFFFu) return std::nullopt;
  // Header, masks and colour table lie in info as one run. With 256 colours the pixel offset is 14
  // + 40 + 1024 = 1078, so info must hold 1064 bytes.
  const std::uint64_t infoBytes = layout->pixelOffset - kFileHeaderSize;
  if (info.size() < infoBytes || pixels.size() < layout->imageSize) return std::nullopt;
  // The vector starts zeroed, so bytes 6 to 9, which nothing below sets, stay 0.
  std::vector<std::uint8_t> file(layout->fileSize);
  file[0] = 'B';
  file[1] = 'M';
  PutU32(&file[2], std::uint32_t(layout->fileSize));
  PutU32(&file[10], std::uint32_t(layout->pixelOffset));
  std::memcpy(&file[kFileHeaderSize], info.data(), infoBytes);
  // With no pixels the offset equals the file's size, and indexing there would be out of range.
  if (layout->imageSize != 0) std::memcpy(&file[layout->pixelOffset], pixels.data(), layout->imageSize);
  return file;
}

int WriteBitmapFile(const char* path, std::span<const std::uint8_t> info, std::span<const std::uint8_t> pixels) {
  if (path == nullptr || *path == '\0') return -1;
  // Encoded in full before the path is touched, so a refused header leaves an existing file alone.
  const std::optional<std::vector<std::uint8_t>> file = EncodeBitmapFile(info, pixels);
  if (!file) return -1;
  return WriteFileReplacing(path, file->data(), file->size()) == REPLACE_RESULT::kDone ? 0 : -1;
}
