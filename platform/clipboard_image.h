// ClipboardImage: images of the views on the clipboard, and the pixel layout they come in.
#pragma once

#include <cstdint>

#include <wx/image.h>

// The views capture their picture as OpenGL gives it: rows bottom-up, three
// bytes a pixel in blue, green, red order, each row padded to rowBytes. These
// helpers turn that into a wxImage (top row first, RGB) and put images on the
// clipboard as bitmaps (wxBitmapDataObject), which other programs read as
// image/png or image/bmp.
class ClipboardImage {
 public:
  // An invalid image for sizes below 1 or a row shorter than 3 x width.
  static wxImage FromBottomUpBgr(int width, int height, const std::uint8_t* pixels, int rowBytes);
  // False when the clipboard cannot be opened or refuses the data.
  static bool Copy(const wxImage& image);
  // The bitmap on the clipboard, or an invalid image when there is none.
  static wxImage Paste();
};
