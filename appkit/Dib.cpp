// CDib: the application kit's bitmap: read from a BMP file, drawn stretched, written back.
#include "appkit/Dib.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "core/byte_reader.h"
#include "platform/message_seam.h"

namespace {

// Reads, draws and writes a bitmap whose pixels are held by a CDIB. Read empties the object, and
// ReadChecked then tests the whole file in memory before handing the bytes to the CDIB and filling
// the members. m_bHasImage is set only after the load has worked, and GetDimensions, Draw, Write
// and MakePalette look at it first. Write builds the headers anew from the held image instead of
// keeping the bytes that were read.
constexpr std::uint16_t kBmpMagic = 0x4D42;  // "BM" read little-endian
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint64_t kFileHeaderSize = 14;

}  // namespace

wxSize CDib::GetDimensions() const {
  // The flag decides, not the image's own size, because Empty leaves a 1 x 1 image behind.
  if (!m_bHasImage) return wxSize(0, 0);
  return wxSize(m_image.GetWidth(), m_image.GetHeight());
}

int CDib::ComputePaletteSize(int bitCount, std::uint32_t colorsUsed) {
  // The cap keeps a huge count positive as an int: 0xFFFFFFFF would otherwise become -1 and pass
  // the upper limit in ReadChecked.
  if (colorsUsed != 0) return static_cast<int>(std::min<std::uint32_t>(colorsUsed, 0x7FFFFFFF));
  switch (bitCount) {
    case 1:
      return 2;
    case 4:
      return 16;
    case 8:
      return 256;
    default:
      return 0;
  }
}

std::uint64_t CDib::ComputeImageSize(const DIB_HEADER& header) {
  if (header.sizeImage != 0) return header.sizeImage;
  const std::uint64_t width = header.width > 0 ? std::uint64_t(header.width) : 0;
  const std::uint64_t height = header.height > 0 ? std::uint64_t(header.height) : 0;
  // Rows are padded to whole 4-byte units. At 24 bits and width 5 a row has 120 bits, (120 + 31) /
  // 32 gives 4 units or 16 bytes, and 3 rows take 48.
  return (std::uint64_t(header.bitCount) * width + 31) / 32 * 4 * height;
}

bool CDib::Read(std::istream& in) {
  // The earlier image goes first, so a failed read cannot leave it in place.
  Empty();
  if (ReadChecked(in)) return true;
  Empty();
  MessageSeam::ShowMessageBox(kReadError, wxString(), wxOK);
  return false;
}

bool CDib::ReadChecked(std::istream& in) {
  std::vector<std::uint8_t> file;
  if (!CDIB::ReadFileBytes(in, file)) return false;
  BYTE_READER reader(file.data(), file.size());
  std::uint16_t magic = 0;
  std::uint16_t reserved = 0;
  std::uint32_t fileSize = 0;
  std::uint32_t pixelOffset = 0;
  // The two reserved fields are read only to step over them.
  if (!reader.ReadU16(magic) || !reader.ReadU32(fileSize) || !reader.ReadU16(reserved) ||
      !reader.ReadU16(reserved) || !reader.ReadU32(pixelOffset)) {
    return false;  // fewer than 14 bytes
  }
  if (magic != kBmpMagic) return false;
  DIB_HEADER header;
  if (!reader.ReadU32(header.size) || header.size != kInfoHeaderSize) return false;
  if (!reader.ReadI32(header.width) || !reader.ReadI32(header.height) ||
      !reader.ReadU16(header.planes) || !reader.ReadU16(header.bitCount) ||
      !reader.ReadU32(header.compression) || !reader.ReadU32(header.sizeImage) ||
      !reader.ReadI32(header.xPelsPerMeter) || !reader.ReadI32(header.yPelsPerMeter) ||
      !reader.ReadU32(header.clrUsed) || !reader.ReadU32(header.clrImportant)) {
    return false;
  }
  // A negative height marks a top-down BMP, which is refused here as well.
  if (header.width <= 0 || header.height <= 0) return false;
  const int entries = ComputePaletteSize(header.bitCount, header.clrUsed);
  if (entries > CDIB::kMaxColors) return false;
  // Three 4-byte colour masks follow the header in this compression.
  const std::uint64_t masks = header.compression == CDIB::DIB_BITFIELDS ? 12 : 0;
  // For 8 bits with clrUsed 0 this is 14 + 40 + 0 + 4 x 256 = 1078, the lowest pixel offset
  // accepted.
  const std::uint64_t tableEnd =
      kFileHeaderSize + kInfoHeaderSize + masks + 4 * std::uint64_t(entries);
  // The upper bound has to be tested before the next check, whose unsigned subtraction would wrap
  // for an offset past the end.
  if (pixelOffset < tableEnd || pixelOffset > file.size()) return false;
  const std::uint64_t imageSize = ComputeImageSize(header);
  if (imageSize > file.size() - pixelOffset) return false;
  // The size is kept in a 32-bit member, so a larger one would be cut short.
  if (imageSize > 0xFFFFFFFFu) return false;

  // The checked bytes go to the graphics library's reader for decoding.
  std::istringstream bytes(std::string(file.begin(), file.end()), std::ios::binary);
  if (!m_image.Load(bytes)) return false;
  m_nImageSize = static_cast<std::uint32_t>(imageSize);
  m_nColorEntries = entries;
  m_bHasImage = true;
  // Needs the entry count and the flag set above. Its answer is ignored because an image without a
  // colour table simply has no palette.
  MakePalette();
  return true;
}

bool CDib::Write(std::ostream& out) const {
  if (!m_bHasImage) {
    MessageSeam::ShowMessageBox(kWriteError, wxString(), wxOK);
    return false;
  }
  const DIB_HEADER& header = m_image.GetHeader();
  const bool fields = header.compression == CDIB::DIB_BITFIELDS;
  // Counts the rows as held in memory, padding included, since they are written in one piece
  // below.
  const std::uint64_t pixelBytes =
      std::uint64_t(m_image.GetStorageWidth()) * std::uint64_t(m_image.GetHeight());
  const std::uint32_t offset =
      static_cast<std::uint32_t>(54 + (fields ? 12 : 0) + 4 * m_nColorEntries);
  CDIB::PutU16(out, kBmpMagic);
  CDIB::PutU32(out, 0);
  CDIB::PutU16(out, 0);
  CDIB::PutU16(out, 0);
  CDIB::PutU32(out, offset);
  CDIB::PutU32(out, kInfoHeaderSize);
  CDIB::PutU32(out, static_cast<std::uint32_t>(header.width));
  CDIB::PutU32(out, static_cast<std::uint32_t>(header.height));
  CDIB::PutU16(out, header.planes);
  CDIB::PutU16(out, header.bitCount);
  // Run-length images are held decoded: they are written as plain rows.
  CDIB::PutU32(out, header.compression);
  // A size given as 0 stays 0; otherwise the count of bytes really written replaces the one that
  // was read.
  CDIB::PutU32(out, header.sizeImage == 0 ? 0 : static_cast<std::uint32_t>(pixelBytes));
  CDIB::PutU32(out, static_cast<std::uint32_t>(header.xPelsPerMeter));
  CDIB::PutU32(out, static_cast<std::uint32_t>(header.yPelsPerMeter));
  CDIB::PutU32(out, header.clrUsed);
  CDIB::PutU32(out, header.clrImportant);
  const DIB_COLOR* colors = m_image.GetColors();
  // The masks go out as three leading entries, matching the 12 bytes counted in the offset.
  const int tableEntries = (fields ? 3 : 0) + m_nColorEntries;
  for (int i = 0; i < tableEntries && i < CDIB::kMaxColors; ++i) {
    const char entry[4] = {char(colors[i].blue), char(colors[i].green), char(colors[i].red),
                           char(colors[i].reserved)};
    out.write(entry, 4);
  }
  out.write(reinterpret_cast<const char*>(m_image.GetBits()),
            static_cast<std::streamsize>(pixelBytes));
  // Flushing first lets a failure on buffered bytes show in the stream's state before it is
  // tested.
  out.flush();
  if (!out) {
    MessageSeam::ShowMessageBox(kWriteError, wxString(), wxOK);
    return false;
  }
  return true;
}

bool CDib::Draw(wxDC& dc, int x, int y, int cx, int cy) const {
  if (!m_bHasImage) return false;
  // An empty rectangle counts as drawn; false is kept for an empty object.
  if (cx <= 0 || cy <= 0) return true;
  std::vector<std::uint8_t> rgba;
  if (!m_image.CalcRgbaPixels(rgba)) return true;
  const int width = m_image.GetWidth();
  const int height = m_image.GetHeight();
  wxImage image(width, height, false);
  unsigned char* out = image.GetData();
  for (int row = 0; row < height; ++row) {
    // The source rows run bottom to top and wxImage's top to bottom: with height 3, row 0 is taken
    // from source row 2.
    const std::uint8_t* in = rgba.data() + std::size_t(height - 1 - row) * width * 4;
    // Four bytes are read and three written for each pixel, so alpha is dropped.
    for (int col = 0; col < width; ++col, out += 3, in += 4) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
  // Both sides must be at least as large. A 100 x 50 image goes this way into 200 x 80, but not
  // into 200 x 40, where rows would be lost.
  if (cx >= width && cy >= height) {
    // Nearest neighbour, as a colour-on-colour stretch drops or repeats
    // pixels; enlarging repeats them and drops none.
    if (cx != width || cy != height) image.Rescale(cx, cy, wxIMAGE_QUALITY_NEAREST);
    dc.DrawBitmap(wxBitmap(image), x, y, false);
    return true;
  }
  // Smaller in logical units than in pixels: the whole image goes to the
  // device, which scales it into the rectangle, so that a printer or a PDF
  // page keeps every pixel of it (a rectangle in hundredths of an inch is
  // far coarser than the paper).
  wxBitmap bitmap(image);
  if (wxGraphicsContext* context = dc.GetGraphicsContext()) {
    context->DrawBitmap(bitmap, x, y, cx, cy);
    return true;
  }
  // For a DC without a graphics context, the blit does the scaling instead.
  wxMemoryDC source(bitmap);
  dc.StretchBlit(x, y, cx, cy, &source, 0, 0, width, height);
  return true;
}

bool CDib::MakePalette() {
  m_palette = wxPalette();
  // The cap matches the fixed arrays below, which would otherwise be overrun.
  const int entries = std::min(m_nColorEntries, CDIB::kMaxColors);
  if (!m_bHasImage || entries <= 0) return false;
  unsigned char red[CDIB::kMaxColors];
  unsigned char green[CDIB::kMaxColors];
  unsigned char blue[CDIB::kMaxColors];
  const DIB_COLOR* colors = m_image.GetColors();
  for (int i = 0; i < entries; ++i) {
    red[i] = colors[i].red;
    green[i] = colors[i].green;
    blue[i] = colors[i].blue;
  }
  return m_palette.Create(entries, red, green, blue);
}

void CDib::Empty() {
  // An object that holds no image, as after an earlier Empty, skips this.
  if (m_bHasImage) m_image.Create(1, 1);  // gives the pixel memory back
  m_bHasImage = false;
  m_nImageSize = 0;
  m_nColorEntries = 0;
  m_palette = wxPalette();
}
