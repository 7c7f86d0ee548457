// WriteBitmapFile: the programs' BMP writer, from an information header with its colour table and a pixel block.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct DIB_HEADER;

// Where the parts of a BMP file written from one information header go, in
// bytes. The header is 40 bytes, 52 with the three colour masks of
// compression 3 (bit fields). The colour table (4 bytes an entry: blue,
// green, red, reserved) has
//   compression 0: none above 8 bits with colours-used 0, else colours-used
//                  entries (2 to the bit count when colours-used is 0);
//   compressions 1, 2: colours-used entries (2 to the bit count when 0);
//   compression 3: colours-used entries (none when 0);
//   any other: none.
// The pixels take the header's image size; when that is 0 an uncompressed
// image (0 or 3) takes its rows, ((bits x width + 31) / 32) x 4 x |height|.
struct BITMAP_FILE_LAYOUT {
  std::uint32_t headerSize = 40;
  std::uint64_t colorEntries = 0;
  std::uint64_t imageSize = 0;
  std::uint64_t pixelOffset = 0;  // 14 + header + colour table
  std::uint64_t fileSize = 0;     // pixel offset + image size
};

// The layout of the file for that header; nothing for a compressed image of
// image size 0 or a bit count above 32.
std::optional<BITMAP_FILE_LAYOUT> CalcBitmapFileLayout(const DIB_HEADER& header);

// The information header of a view's capture: 40 bytes; width x height,
// 1 plane, 24 bits, no compression, image size = rows padded to 4 bytes x
// height, 2952 pixels a metre (75 dots an inch) both ways, no colours.
std::vector<std::uint8_t> MakeCaptureBitmapInfo(int width, int height);

// The bytes of a BMP file: the 14-byte file header ("BM", file size, pixel
// offset; little-endian), the information header (with the masks when
// compressed as bit fields) and the colour table copied from info, then the
// image size's bytes of pixels. Nothing when info does not start with a
// 40-byte header, when info or pixels are shorter than the header says, or
// when the file would pass 4 GiB.
std::optional<std::vector<std::uint8_t>> EncodeBitmapFile(std::span<const std::uint8_t> info,
                                                          std::span<const std::uint8_t> pixels);

// Writes EncodeBitmapFile's bytes to path through a temporary file beside it,
// renamed over path only once every byte is written: 0 on success, -1 when
// the header cannot be written or the file cannot be created or written (an
// existing file then keeps its bytes and no temporary file is left).
int WriteBitmapFile(const char* path, std::span<const std::uint8_t> info, std::span<const std::uint8_t> pixels);
