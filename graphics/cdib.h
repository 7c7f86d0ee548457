// CDIB: a device-independent bitmap in memory, read from and written to BMP files.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

// The 40-byte information header of a DIB (the Windows BITMAPINFOHEADER), in
// file order. width and height are in pixels; rows are stored bottom-up.
struct DIB_HEADER {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 8;
  std::uint32_t compression = 0;  // DIB_RGB or DIB_BITFIELDS once loaded
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};

// One colour-table entry (the Windows RGBQUAD), blue first.
struct DIB_COLOR {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;
};

// A BMP image held as its information block (header and a 256-entry colour
// table, 1064 bytes on file) and its pixel rows: bottom row first, each row
// GetStorageWidth() bytes (padded to 4). Run-length encoded files are
// expanded at load, so the pixels in memory are always plain rows; for
// DIB_BITFIELDS images the first three colour entries hold the red, green and
// blue masks (little-endian), as they follow the header on file.
//
// Sizes read from a file are checked before anything is allocated: positive
// dimensions up to kMaxDimension, at most kMaxPixels pixels, the pixel offset
// inside the file and every pixel row present. A failed load or create
// (running out of memory included) leaves the image as it was.
class CDIB {
 public:
  static constexpr std::uint32_t DIB_RGB = 0;
  static constexpr std::uint32_t DIB_RLE8 = 1;
  static constexpr std::uint32_t DIB_RLE4 = 2;
  static constexpr std::uint32_t DIB_BITFIELDS = 3;
  static constexpr int kMaxColors = 256;
  static constexpr int kFileHeaderSize = 14;
  static constexpr int kInfoSize = 40 + 4 * kMaxColors;  // 1064
  static constexpr int kMaxDimension = 32768;
  static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

  // The whole of a BMP stream; false when it cannot be read or is longer than
  // the largest image allowed (with its headers and colour table) could be.
  static bool ReadFileBytes(std::istream& in, std::vector<std::uint8_t>& bytes);
  // Little-endian header fields, as BMP files store them.
  static void PutU16(std::ostream& out, std::uint16_t v);
  static void PutU32(std::ostream& out, std::uint32_t v);

  // A 16 x 16 8-bit image with a grey colour table.
  CDIB();
  CDIB(const CDIB&) = delete;
  CDIB& operator=(const CDIB&) = delete;

  // An 8-bit image of zeros with a grey table (entry i = i, i, i); the first
  // paletteCount entries then come from palette and colours-used becomes that
  // count. False for sizes outside 1..kMaxDimension or a count above 256.
  bool Create(int width, int height, const DIB_COLOR* palette = nullptr, int paletteCount = 0);

  // Reads a BMP from the stream's position (file header, a 40-byte or 12-byte
  // information header, colour table, pixels). False on any failure.
  bool Load(std::istream& in);
  // False when the path is empty or the file cannot be opened.
  bool Load(const char* path);
  // Writes the file header, the whole 1064-byte information block (pixel
  // offset 1078 whatever the depth) and the pixel rows. False when a write fails.
  bool Save(std::ostream& out) const;
  // Writes through a temporary file beside path, renamed over it on success,
  // so a failed save leaves an existing file as it was. Reports "Failed to
  // open file" or "Failed to save file" on the standard error stream.
  bool Save(const char* path) const;

  int GetWidth() const { return m_header.width; }
  // Bytes per pixel row: ((bits per pixel x width + 31) / 32) x 4.
  int GetStorageWidth() const;
  int GetHeight() const { return m_header.height; }
  int GetBitCount() const { return m_header.bitCount; }
  // Colour entries in use: colours-used when not 0, else 2, 16 or 256 by the
  // depth (0 above 8 bits); never more than the depth allows.
  int GetColorCount() const;
  const DIB_HEADER& GetHeader() const { return m_header; }
  const DIB_COLOR* GetColors() const { return m_colors; }
  std::uint8_t* GetBits() { return m_bits.data(); }
  const std::uint8_t* GetBits() const { return m_bits.data(); }

  // The byte holding pixel (x, y), y counted from the top row; nullptr outside
  // the image or for a depth other than 1, 4, 8, 16, 24 and 32.
  std::uint8_t* GetPixelAddress(int x, int y);
  const std::uint8_t* GetPixelAddress(int x, int y) const;

  // Maps the colour entries (4-bit and 8-bit images) or the pixels (24-bit) to
  // the nearest of count palette colours (1..256), then makes the palette the
  // colour table. False for other depths or counts.
  bool MapColorsToPalette(const DIB_COLOR* palette, int count);

  // Block operations between 8-bit images; coordinates from the top row.
  // Pixels equal to transparent are skipped (-1 copies all); pixels falling
  // outside either image are skipped.
  void CopyBits(CDIB* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                int transparent) const;
  // Nearest neighbour: destination (x + i, y + j) takes source
  // (sourceX + i * sourceWidth / width, sourceY + j * sourceHeight / height).
  void StretchBits(CDIB* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                   int sourceWidth, int sourceHeight, int transparent) const;
  void DoubleBits(CDIB* destination, int x, int y, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, int transparent) const;

  // width x height pixels as R, G, B, 255, bottom row first: what drawing the
  // image into a 32-bit DIB gives. False for an image of no pixels.
  bool CalcRgbaPixels(std::vector<std::uint8_t>& rgba) const;

 private:
  bool CreateNew(int width, int height, const DIB_COLOR* palette, int paletteCount);
  bool LoadFrom(std::istream& in);

  DIB_HEADER m_header;
  DIB_COLOR m_colors[kMaxColors];
  std::vector<std::uint8_t> m_bits;
};
