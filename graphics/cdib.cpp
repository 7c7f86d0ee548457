// CDIB: a device-independent bitmap in memory, read from and written to BMP files.
#include "graphics/cdib.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>
#include <string>

#include "core/byte_reader.h"
#include "core/replace_file.h"

namespace {

constexpr std::uint16_t kBmpMagic = 0x4D42;  // "BM" read little-endian
// Save writes the 14-byte file header, a 40-byte info header and 256 colours of 4 bytes whatever
// the depth, so the pixels start at one fixed offset.
constexpr std::uint32_t kPixelOffsetWritten = CDIB::kFileHeaderSize + CDIB::kInfoSize;  // 1078
// Largest stream a load reads: the biggest allowed image at 32 bits plus
// headers, with room for a generous colour table or trailing bytes.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t(CDIB::kMaxPixels) * 4 + (1u << 20);

// Bytes in one stored row, rounded up to a multiple of 4: 5 pixels of 24 bits are 120 bits, (120 +
// 31) / 32 = 4 words, so 16 bytes, the last one padding. The arithmetic is 64-bit so that bits
// times width cannot overflow an int.
std::uint64_t StorageWidth(std::uint64_t bitCount, std::uint64_t width) {
  return ((bitCount * width + 31) / 32) * 4;
}

// Palette size of an indexed depth: 2, 16 or 256 for 1, 4 or 8 bits. Deeper images give 0, which
// makes LoadFrom read no colour table for them and leaves the slots free for bit-field masks.
int MaxColorsForDepth(int bitCount) { return bitCount <= 8 ? 1 << bitCount : 0; }

// Run-length decoding into plain rows (bottom-up). Writes outside the image
// are dropped; the data ends at its end-of-bitmap mark or where it runs out.
class RLE_DECODER {
 public:
  // Keeps a reference to bits, which must already hold stride x height bytes: Put checks
  // coordinates against the image, not against the vector's size.
  RLE_DECODER(std::vector<std::uint8_t>& bits, int width, int height, std::uint64_t stride, int bitCount)
      : m_bits(bits), m_width(width), m_height(height), m_stride(stride), m_bitCount(bitCount) {}

  // Reads the stream as byte pairs. A non-zero first byte is a repeat count, and a zero makes the
  // second byte an escape code or a literal count. Pixels passed over by a delta or an early end
  // of line keep the value the caller filled in.
  void Decode(BYTE_READER& in) {
    // 64-bit positions, because runs and deltas may carry x far beyond the row; x goes back to 0
    // at an end-of-line code, not at the image's edge.
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::uint8_t count = 0;
    std::uint8_t value = 0;
    while (y < m_height && in.ReadU8(count) && in.ReadU8(value)) {
      if (count > 0) {  // encoded run
        for (int k = 0; k < count; ++k, ++x) {
          // A 4-bit run alternates the two nibbles of its value, high one first: count 5 with
          // value 0x3A gives 3, A, 3, A, 3.
          Put(x, y, m_bitCount == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0F));
        }
      } else if (value == 0) {  // end of line
        x = 0;
        ++y;
      } else if (value == 1) {  // end of bitmap
        return;
      } else if (value == 2) {  // delta
        std::uint8_t dx = 0;
        std::uint8_t dy = 0;
        if (!in.ReadU8(dx) || !in.ReadU8(dy)) return;
        x += dx;
        y += dy;
      } else {  // absolute run of value pixels, padded to a 16-bit boundary
        // Two 4-bit pixels share a byte, so 5 pixels take (5 + 1) / 2 = 3 bytes, followed by one
        // padding byte that is skipped below.
        const int bytes = m_bitCount == 8 ? value : (value + 1) / 2;
        const std::uint8_t* run = in.Take(bytes);
        // A literal run cut short by the end of the data is dropped whole, while everything
        // decoded before it stays in the image.
        if (run == nullptr) return;
        for (int k = 0; k < value; ++k, ++x) {
          const std::uint8_t byte = m_bitCount == 8 ? run[k] : run[k / 2];
          Put(x, y, m_bitCount == 8 ? byte : (k % 2 == 0 ? byte >> 4 : byte & 0x0F));
        }
        if (bytes % 2 == 1 && !in.Skip(1)) return;
      }
    }
  }

 private:
  void Put(std::int64_t x, std::int64_t y, int index) {
    if (x < 0 || x >= m_width || y < 0 || y >= m_height) return;
    const std::uint64_t row = std::uint64_t(y) * m_stride;
    if (m_bitCount == 8) {
      m_bits[row + std::uint64_t(x)] = static_cast<std::uint8_t>(index);
    } else {
      // Two pixels share this byte, the even x in the high nibble. The other nibble is masked and
      // kept, so pixels can be written in any order.
      std::uint8_t& byte = m_bits[row + std::uint64_t(x) / 2];
      byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (index << 4))
                        : static_cast<std::uint8_t>((byte & 0xF0) | index);
    }
  }

  std::vector<std::uint8_t>& m_bits;
  int m_width;
  int m_height;
  std::uint64_t m_stride;
  int m_bitCount;
};

// One colour channel of a bit-field pixel, widened to 8 bits.
struct CHANNEL {
  // Splits a mask into a shift and the channel's largest value: 0x7C00 gives shift 10 and maximum
  // 31.
  explicit CHANNEL(std::uint32_t mask) : m_mask(mask) {
    m_shift = mask == 0 ? 0 : std::countr_zero(mask);
    m_max = mask == 0 ? 0 : mask >> m_shift;
  }
  // Scales the field to 0-255 with rounding. With a maximum of 31, a field of 16 gives (16 * 255 +
  // 15) / 31 = 132, and 31 gives 255. The product is 64-bit because a mask may span all 32 bits.
  std::uint8_t Get(std::uint32_t pixel) const {
    // An empty mask yields 0 here, before the division by its maximum.
    if (m_max == 0) return 0;
    const std::uint64_t value = (pixel & m_mask) >> m_shift;
    return static_cast<std::uint8_t>((value * 255 + m_max / 2) / m_max);
  }
  std::uint32_t m_mask;
  int m_shift;
  std::uint64_t m_max;
};

// Rebuilds a bit-field mask from the colour slot in which LoadFrom stored it, lowest byte in blue:
// 0xF800 is held as blue 0x00, green 0xF8 and comes back as 0xF800.
std::uint32_t MaskAt(const DIB_COLOR* colors, int i) {
  const DIB_COLOR& c = colors[i];
  return std::uint32_t(c.blue) | std::uint32_t(c.green) << 8 | std::uint32_t(c.red) << 16 |
         std::uint32_t(c.reserved) << 24;
}

// Smallest squared distance in red, green and blue; on a tie the lower index wins, because the
// comparison is strict. The caller passes a count of at least 1, since 0 would also answer index
// 0.
int NearestColor(const DIB_COLOR* palette, int count, int red, int green, int blue) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < count; ++i) {
    const long dr = palette[i].red - red;
    const long dg = palette[i].green - green;
    const long db = palette[i].blue - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}


}  // namespace

// Collects the stream in chunks, so its length need not be known beforehand. False means a read
// error or a stream over the size limit; an empty stream gives true and no bytes, and LoadFrom
// then fails on the magic number.
bool CDIB::ReadFileBytes(std::istream& in, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  char chunk[65536];
  while (in) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and sets the fail state, yet its bytes still count;
    // gcount tells how many there are.
    const std::streamsize got = in.gcount();
    if (got <= 0) break;
    if (bytes.size() + std::uint64_t(got) > kMaxFileBytes) return false;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // Reaching the end sets eof and fail, which is the normal way out, so bad alone is reported as
  // an error.
  return !in.bad();
}

// Written byte by byte, low byte first, so the file does not depend on the machine's byte order.
void CDIB::PutU16(std::ostream& out, std::uint16_t v) {
  const char b[2] = {char(v & 0xFF), char(v >> 8)};
  out.write(b, 2);
}

void CDIB::PutU32(std::ostream& out, std::uint32_t v) {
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
  out.write(b, 4);
}

CDIB::CDIB() { Create(16, 16); }

// Row stride in bytes for the current depth. A negative width counts as 0 rather than turning into
// a huge unsigned number.
int CDIB::GetStorageWidth() const {
  return static_cast<int>(StorageWidth(m_header.bitCount, std::uint64_t(std::max(m_header.width, 0))));
}

// Usable palette entries, where clrUsed 0 stands for the full palette of the depth. At 8 bits a
// clrUsed of 300 gives 256, at 4 bits 0 gives 16, and at 24 bits the answer is 0. Capping at 256
// comes before the cast, so a large stored value cannot turn negative.
int CDIB::GetColorCount() const {
  const int maxColors = MaxColorsForDepth(m_header.bitCount);
  const int used = m_header.clrUsed != 0 ? static_cast<int>(std::min<std::uint32_t>(m_header.clrUsed, 256))
                                         : maxColors;
  return std::min(used, maxColors);
}

bool CDIB::Create(int width, int height, const DIB_COLOR* palette, int paletteCount) {
  try {
    return CreateNew(width, height, palette, paletteCount);
  } catch (const std::bad_alloc&) {
    return false;  // the image stays as it was
  }
}

// Makes an 8-bit image with every pixel at index 0. All checks and the pixel allocation come
// before the first member is changed, which is what lets Create promise an unchanged image on
// failure.
bool CDIB::CreateNew(int width, int height, const DIB_COLOR* palette, int paletteCount) {
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
  if (std::int64_t(width) * height > kMaxPixels) return false;
  if (paletteCount < 0 || paletteCount > kMaxColors || (paletteCount > 0 && palette == nullptr)) return false;
  // The 8-bit stride, equal to what GetStorageWidth computes afterwards: width 5 gives 8.
  const std::uint64_t rowBytes = (std::uint64_t(width) + 3) & ~std::uint64_t(3);
  std::vector<std::uint8_t> bits(rowBytes * std::uint64_t(height), 0);

  DIB_HEADER header;
  header.width = width;
  header.height = height;
  header.bitCount = 8;
  m_header = header;
  // Start from a grey ramp, so entries past paletteCount stay grey. The palette must not lie
  // inside m_colors, since the ramp is written before it is read.
  for (int i = 0; i < kMaxColors; ++i) {
    const auto grey = static_cast<std::uint8_t>(i);
    m_colors[i] = DIB_COLOR{grey, grey, grey, 0};
  }
  for (int i = 0; i < paletteCount; ++i) m_colors[i] = palette[i];
  if (paletteCount > 0) m_header.clrUsed = static_cast<std::uint32_t>(paletteCount);
  m_bits.swap(bits);
  return true;
}

bool CDIB::Load(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  return Load(in);
}

bool CDIB::Load(std::istream& in) {
  try {
    return LoadFrom(in);
  } catch (const std::bad_alloc&) {
    return false;  // the image stays as it was
  }
}

// Parses into local variables and touches the members in the last few lines alone, so a refusal or
// an exception on the way keeps the old image.
bool CDIB::LoadFrom(std::istream& in) {
  std::vector<std::uint8_t> file;
  if (!ReadFileBytes(in, file)) return false;
  BYTE_READER reader(file.data(), file.size());

  std::uint16_t magic = 0;
  std::uint32_t fileSize = 0;
  std::uint16_t reserved = 0;
  std::uint32_t pixelOffset = 0;
  if (!reader.ReadU16(magic) || magic != kBmpMagic) return false;
  // The declared file size is read to move past it and is not compared with the real one; the
  // limits below use the bytes actually received.
  if (!reader.ReadU32(fileSize) || !reader.ReadU16(reserved) || !reader.ReadU16(reserved) ||
      !reader.ReadU32(pixelOffset)) {
    return false;
  }

  DIB_HEADER header;
  std::uint32_t headerSize = 0;
  if (!reader.ReadU32(headerSize)) return false;
  bool core = false;
  if (headerSize == 40) {
    if (!reader.ReadI32(header.width) || !reader.ReadI32(header.height) || !reader.ReadU16(header.planes) ||
        !reader.ReadU16(header.bitCount) || !reader.ReadU32(header.compression) ||
        !reader.ReadU32(header.sizeImage) || !reader.ReadI32(header.xPelsPerMeter) ||
        !reader.ReadI32(header.yPelsPerMeter) || !reader.ReadU32(header.clrUsed) ||
        !reader.ReadU32(header.clrImportant)) {
      return false;
    }
  } else if (headerSize == 12) {  // OS/2 core header: 16-bit sizes, 3-byte colours
    core = true;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    if (!reader.ReadU16(width) || !reader.ReadU16(height) || !reader.ReadU16(header.planes) ||
        !reader.ReadU16(header.bitCount)) {
      return false;
    }
    header.width = width;
    header.height = height;
  } else {
    return false;
  }
  // Both header kinds are kept as the 40-byte form, the one Save writes.
  header.size = 40;

  // Everything below is checked before a byte is allocated for the image.
  if (header.width <= 0 || header.height <= 0) return false;
  if (header.width > kMaxDimension || header.height > kMaxDimension) return false;
  // Multiplied in 64 bits, so the product is exact before it is compared with the limit.
  if (std::int64_t(header.width) * header.height > kMaxPixels) return false;
  const int bitCount = header.bitCount;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    return false;
  }
  const std::uint32_t compression = header.compression;
  const bool rle = compression == DIB_RLE8 || compression == DIB_RLE4;
  if (compression == DIB_RLE8 && bitCount != 8) return false;
  if (compression == DIB_RLE4 && bitCount != 4) return false;
  if (compression == DIB_BITFIELDS && bitCount != 16 && bitCount != 32) return false;
  // Codes above bit fields are refused, so past this point the pixels are plain rows, run-length
  // data or bit-field pixels.
  if (compression > DIB_BITFIELDS) return false;

  // Zeroed first, so palette entries the file does not supply are black.
  DIB_COLOR colors[kMaxColors] = {};
  // The three masks directly follow the header and go into the first colour slots, from which
  // CalcRgbaPixels takes them and Save writes them back in the same place. The palette loop below
  // cannot overwrite them, as these depths have no palette.
  if (compression == DIB_BITFIELDS) {
    for (int i = 0; i < 3; ++i) {
      std::uint32_t mask = 0;
      if (!reader.ReadU32(mask)) return false;
      colors[i] = DIB_COLOR{std::uint8_t(mask), std::uint8_t(mask >> 8), std::uint8_t(mask >> 16),
                            std::uint8_t(mask >> 24)};
    }
  }
  const int maxColors = MaxColorsForDepth(bitCount);
  std::uint64_t colorCount = core || header.clrUsed == 0 ? std::uint64_t(maxColors) : header.clrUsed;
  // A count above the depth's palette is cut: 200 colours declared for a 4-bit image read 16, and
  // the seek to pixelOffset skips the rest.
  colorCount = std::min<std::uint64_t>(colorCount, std::uint64_t(maxColors));
  for (std::uint64_t i = 0; i < colorCount; ++i) {
    DIB_COLOR& c = colors[i];
    if (!reader.ReadU8(c.blue) || !reader.ReadU8(c.green) || !reader.ReadU8(c.red)) return false;
    if (!core && !reader.ReadU8(c.reserved)) return false;
  }
  // Stores the count really read. It becomes 0, meaning the full palette, for a core header, and
  // also 0 for depths without a palette.
  header.clrUsed = header.clrUsed != 0 && !core ? static_cast<std::uint32_t>(colorCount) : 0;

  // The offset may not point into the headers nor past the end of the data.
  if (pixelOffset < std::uint64_t(kFileHeaderSize) + headerSize || pixelOffset > file.size()) return false;
  const std::uint64_t stride = StorageWidth(std::uint64_t(bitCount), std::uint64_t(header.width));
  const std::uint64_t pixelBytes = stride * std::uint64_t(header.height);
  if (!reader.Seek(pixelOffset)) return false;
  std::vector<std::uint8_t> bits;
  if (rle) {
    // Zero filled because run-length data may skip pixels; those end up as index 0.
    bits.assign(pixelBytes, 0);
    std::uint64_t encoded = reader.GetLeft();
    // A declared size keeps trailing bytes out of the decoder; when it is 0, the data runs to the
    // end of the file.
    if (header.sizeImage != 0) encoded = std::min<std::uint64_t>(encoded, header.sizeImage);
    BYTE_READER runs(file.data() + pixelOffset, static_cast<std::size_t>(encoded));
    RLE_DECODER(bits, header.width, header.height, stride, bitCount).Decode(runs);
    // The rows are now plain, and the header must say so, or a later Save would label them as
    // run-length data.
    header.compression = DIB_RGB;
    header.sizeImage = 0;
  } else {
    const std::uint8_t* rows = reader.Take(pixelBytes);
    if (rows == nullptr) return false;  // fewer bytes than stride x height
    bits.assign(rows, rows + pixelBytes);
  }

  // Nothing from here on can throw, so header, colours and pixels change together.
  m_header = header;
  std::memcpy(m_colors, colors, sizeof m_colors);
  m_bits.swap(bits);
  return true;
}

// Writes the headers, all 256 colour slots and the rows as they are stored. It fails before
// writing anything if the header calls for more pixel bytes than are held.
bool CDIB::Save(std::ostream& out) const {
  const std::uint64_t pixelBytes = std::uint64_t(GetStorageWidth()) * std::uint64_t(GetHeight());
  if (pixelBytes > m_bits.size()) return false;
  PutU16(out, kBmpMagic);
  // Whole file size: a 16 x 16 image at 8 bits has 256 + 1078 = 1334 bytes.
  PutU32(out, static_cast<std::uint32_t>(pixelBytes + kPixelOffsetWritten));
  PutU16(out, 0);
  PutU16(out, 0);
  PutU32(out, kPixelOffsetWritten);
  PutU32(out, 40);
  PutU32(out, static_cast<std::uint32_t>(m_header.width));
  PutU32(out, static_cast<std::uint32_t>(m_header.height));
  PutU16(out, m_header.planes);
  PutU16(out, m_header.bitCount);
  PutU32(out, m_header.compression);
  PutU32(out, m_header.sizeImage);
  PutU32(out, static_cast<std::uint32_t>(m_header.xPelsPerMeter));
  PutU32(out, static_cast<std::uint32_t>(m_header.yPelsPerMeter));
  PutU32(out, m_header.clrUsed);
  PutU32(out, m_header.clrImportant);
  for (const DIB_COLOR& c : m_colors) {
    const char entry[4] = {char(c.blue), char(c.green), char(c.red), char(c.reserved)};
    out.write(entry, 4);
  }
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(m_bits.data()), static_cast<std::streamsize>(pixelBytes));
  // Flushed before the state is tested, so that an error in delivering buffered bytes shows in the
  // result.
  out.flush();
  return bool(out);
}

bool CDIB::Save(const char* path) const {
  if (path == nullptr || *path == '\0') return false;
  // The image is built in memory first, so a failure in the stream version is reported before
  // anything is done with path.
  std::ostringstream image(std::ios::binary);
  if (!Save(image)) {
    std::fputs("Failed to save file\n", stderr);
    return false;
  }
  const std::string bytes = image.str();
  switch (WriteFileReplacing(path, bytes.data(), bytes.size())) {
    case REPLACE_RESULT::kDone: return true;
    case REPLACE_RESULT::kCannotCreate: std::fputs("Failed to open file\n", stderr); return false;
    case REPLACE_RESULT::kShortWrite: break;
  }
  std::fputs("Failed to save file\n", stderr);
  return false;
}

// Takes y from the top and answers null outside the image, which the copy functions use as their
// clipping. At 1 and 4 bits the address is that of a byte shared by neighbouring pixels, and the
// caller picks out the bits. In an 8-bit image 5 wide and 3 high, (2, 0) is at row 2 * stride 8 +
// 2 = 18.
const std::uint8_t* CDIB::GetPixelAddress(int x, int y) const {
  if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return nullptr;
  std::uint64_t column = 0;
  switch (m_header.bitCount) {
    case 1: column = std::uint64_t(x) / 8; break;
    case 4: column = std::uint64_t(x) / 2; break;
    case 8: column = std::uint64_t(x); break;
    case 16: column = std::uint64_t(x) * 2; break;
    case 24: column = std::uint64_t(x) * 3; break;
    case 32: column = std::uint64_t(x) * 4; break;
    default: return nullptr;
  }
  const std::uint64_t row = std::uint64_t(GetHeight() - 1 - y);  // rows are stored bottom-up
  const std::uint64_t at = row * std::uint64_t(GetStorageWidth()) + column;
  // Checked against the buffer as well, since the header's dimensions and the pixel vector are
  // separate members.
  return at < m_bits.size() ? m_bits.data() + at : nullptr;
}

std::uint8_t* CDIB::GetPixelAddress(int x, int y) {
  return const_cast<std::uint8_t*>(static_cast<const CDIB*>(this)->GetPixelAddress(x, y));
}

// Indexed pixels are translated through a table built once from the old palette; 24-bit pixels are
// each matched and replaced by the chosen colour, keeping their depth. Other depths are refused
// with nothing changed.
bool CDIB::MapColorsToPalette(const DIB_COLOR* palette, int count) {
  if (palette == nullptr || count <= 0 || count > kMaxColors) return false;
  const int bitCount = m_header.bitCount;
  if (bitCount != 4 && bitCount != 8 && bitCount != 24) return false;

  // Must be built while m_colors still holds the old palette, which is replaced after the pixel
  // loop.
  std::uint8_t map[kMaxColors];
  for (int i = 0; i < kMaxColors; ++i) {
    map[i] = static_cast<std::uint8_t>(NearestColor(palette, count, m_colors[i].red, m_colors[i].green,
                                                    m_colors[i].blue));
  }
  for (int y = 0; y < GetHeight(); ++y) {
    for (int x = 0; x < GetWidth(); ++x) {
      std::uint8_t* p = GetPixelAddress(x, y);
      if (bitCount == 8) {
        *p = map[*p];
      } else if (bitCount == 4) {
        // Both pixels of the byte are translated at the even x; doing it again at the odd x would
        // map them twice.
        if (x % 2 == 0) *p = static_cast<std::uint8_t>(map[*p >> 4] << 4 | map[*p & 0x0F]);
      } else {
        // 24-bit pixels are stored blue, green, red, hence the reversed indices.
        const DIB_COLOR& c = palette[NearestColor(palette, count, p[2], p[1], p[0])];
        p[0] = c.blue;
        p[1] = c.green;
        p[2] = c.red;
      }
    }
  }
  // Slots past count become black, so no old colours linger.
  for (int i = 0; i < kMaxColors; ++i) m_colors[i] = i < count ? palette[i] : DIB_COLOR{};
  m_header.clrUsed = static_cast<std::uint32_t>(count);
  return true;
}

// Copies palette indices without translating them, so both images should share a palette for the
// colours to match. Pixels outside either image are skipped one by one, and transparent is a
// source index to leave out; a value outside 0-255, such as -1, copies every index.
void CDIB::CopyBits(CDIB* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                    int transparent) const {
  if (destination == nullptr || GetBitCount() != 8 || destination->GetBitCount() != 8) return;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* from = GetPixelAddress(sourceX + i, sourceY + j);
      std::uint8_t* to = destination->GetPixelAddress(x + i, y + j);
      if (from == nullptr || to == nullptr || *from == transparent) continue;
      *to = *from;
    }
  }
}

void CDIB::StretchBits(CDIB* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                       int sourceWidth, int sourceHeight, int transparent) const {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  // Exact doubling goes to DoubleBits, which picks the same source pixels but looks each one up
  // once for its four copies.
  if (std::int64_t(width) == 2 * std::int64_t(sourceWidth) &&
      std::int64_t(height) == 2 * std::int64_t(sourceHeight)) {
    DoubleBits(destination, x, y, sourceX, sourceY, sourceWidth, sourceHeight, transparent);
    return;
  }
  if (destination == nullptr || GetBitCount() != 8 || destination->GetBitCount() != 8) return;
  for (int j = 0; j < height; ++j) {
    // Nearest lower source row, in 64-bit arithmetic: 3 rows stretched to 5 are taken as 0, 0, 1,
    // 1, 2. As j stays below height, the result stays below sourceHeight.
    const auto fromY = static_cast<int>(std::int64_t(j) * sourceHeight / height);
    for (int i = 0; i < width; ++i) {
      const auto fromX = static_cast<int>(std::int64_t(i) * sourceWidth / width);
      const std::uint8_t* from = GetPixelAddress(sourceX + fromX, sourceY + fromY);
      std::uint8_t* to = destination->GetPixelAddress(x + i, y + j);
      if (from == nullptr || to == nullptr || *from == transparent) continue;
      *to = *from;
    }
  }
}

void CDIB::DoubleBits(CDIB* destination, int x, int y, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight, int transparent) const {
  if (destination == nullptr || GetBitCount() != 8 || destination->GetBitCount() != 8) return;
  for (int j = 0; j < sourceHeight; ++j) {
    for (int i = 0; i < sourceWidth; ++i) {
      const std::uint8_t* from = GetPixelAddress(sourceX + i, sourceY + j);
      if (from == nullptr || *from == transparent) continue;
      // k runs over the 2 x 2 block, its low bit choosing the column and its high bit the row:
      // source offset (3, 1) fills (6, 2), (7, 2), (6, 3) and (7, 3) from x, y. Each target is
      // tested separately, so a block on the edge is drawn in part.
      for (int k = 0; k < 4; ++k) {
        std::uint8_t* to = destination->GetPixelAddress(x + 2 * i + k % 2, y + 2 * j + k / 2);
        if (to != nullptr) *to = *from;
      }
    }
  }
}

// Fills rgba with 4 bytes per pixel and no row padding, in stored order, so the bottom row comes
// first. Running out of memory throws from here, unlike in Create and Load.
bool CDIB::CalcRgbaPixels(std::vector<std::uint8_t>& rgba) const {
  const int width = GetWidth();
  const int height = GetHeight();
  if (width <= 0 || height <= 0) return false;
  const std::uint64_t stride = std::uint64_t(GetStorageWidth());
  // The loops below read through raw row pointers without further checks, so the buffer must cover
  // every row.
  if (stride * std::uint64_t(height) > m_bits.size()) return false;
  const int bitCount = GetBitCount();
  const bool fields = m_header.compression == DIB_BITFIELDS;
  // Without bit fields, 16-bit pixels are read as 5 bits per channel and 32-bit ones as 8 bits per
  // channel. For other depths these channels are built but not used.
  const CHANNEL red(fields ? MaskAt(m_colors, 0) : bitCount == 16 ? 0x7C00u : 0x00FF0000u);
  const CHANNEL green(fields ? MaskAt(m_colors, 1) : bitCount == 16 ? 0x03E0u : 0x0000FF00u);
  const CHANNEL blue(fields ? MaskAt(m_colors, 2) : bitCount == 16 ? 0x001Fu : 0x000000FFu);

  rgba.assign(std::uint64_t(width) * std::uint64_t(height) * 4, 0);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = m_bits.data() + std::uint64_t(y) * stride;
    for (int x = 0; x < width; ++x, out += 4) {
      // Stays -1 for direct-colour depths, which write their output in the switch; indexed depths
      // set it and share the palette lookup after it.
      int index = -1;
      switch (bitCount) {
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
        case 4: index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F; break;
        case 8: index = row[x]; break;
        case 16:
        case 32: {
          const std::uint8_t* p = row + std::uint64_t(x) * (bitCount / 8);
          std::uint32_t pixel = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
          if (bitCount == 32) pixel |= std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
          out[0] = red.Get(pixel);
          out[1] = green.Get(pixel);
          out[2] = blue.Get(pixel);
          break;
        }
        case 24: {
          const std::uint8_t* p = row + std::uint64_t(x) * 3;
          out[0] = p[2];
          out[1] = p[1];
          out[2] = p[0];
          break;
        }
        default: return false;
      }
      if (index >= 0) {
        out[0] = m_colors[index].red;
        out[1] = m_colors[index].green;
        out[2] = m_colors[index].blue;
      }
      // Every pixel is opaque; the fourth byte of a 32-bit pixel is not taken as alpha.
      out[3] = 255;
    }
  }
  return true;
}
