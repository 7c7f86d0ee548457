// CDib: the application kit's bitmap: read from a BMP file, drawn stretched, written back.
#pragma once

#include <cstdint>
#include <iosfwd>

#include <wx/gdicmn.h>
#include <wx/palette.h>

#include "graphics/cdib.h"

class wxDC;

// A BMP image with a 40-byte information header, held through the graphics
// library's CDIB (which decodes every depth and compression); this class adds
// the rules of the program's own bitmaps: what it accepts, how it writes them
// back and how it draws them. The golf view keeps one as the image to print.
//
// Reading checks the whole file before it takes anything: the type "BM", an
// information header of exactly 40 bytes, positive dimensions, at most 256
// colour entries, a pixel offset at or after the headers and the colour
// table, and the image's bytes within the file. A failed read shows the
// message "Error de lectura" and leaves the object empty; a failed write
// shows "error de escritura".
class CDib {
 public:
  CDib() = default;
  ~CDib() { Empty(); }
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  bool IsEmpty() const { return !m_bHasImage; }
  // (width, height); (0, 0) when empty.
  wxSize GetDimensions() const;
  // Stretches the whole image to (x, y, cx, cy): enlarged nearest neighbour;
  // made smaller by the DC itself, which gets every pixel, so that a printer
  // or PDF page holds the image at its own resolution. False when empty.
  bool Draw(wxDC& dc, int x, int y, int cx, int cy) const;
  // Reads a BMP from the stream's position.
  bool Read(std::istream& in);
  // Writes the file header (type "BM", file size 0, pixel offset 54 + 4 x
  // colour entries), the information header, the colour table and the image.
  bool Write(std::ostream& out) const;

  // The colour entries for a depth: the header's colours-used when not 0,
  // else 2, 16 or 256 for 1, 4 and 8 bits, none above.
  static int ComputePaletteSize(int bitCount, std::uint32_t colorsUsed);
  // The header's image size, or, when that is 0, ceil(bits x width / 32) x 4 x height.
  static std::uint64_t ComputeImageSize(const DIB_HEADER& header);
  bool MakePalette();
  void Empty();

  std::uint32_t GetImageSize() const { return m_nImageSize; }
  int GetColorEntries() const { return m_nColorEntries; }
  const CDIB& GetImage() const { return m_image; }

  static constexpr const char* kReadError = "Error de lectura";
  static constexpr const char* kWriteError = "error de escritura";

 private:
  bool ReadChecked(std::istream& in);

  CDIB m_image;
  bool m_bHasImage = false;
  std::uint32_t m_nImageSize = 0;
  int m_nColorEntries = 0;
  wxPalette m_palette;
};
