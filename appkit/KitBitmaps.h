// CKitBitmaps: the kit's artwork by resource id, drawn in code.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// The kit's bitmaps, each at the size its control expects:
//   181, 182, 183, 184  message icons 35 x 35: warning, fatal error, question, information
//   205  play buttons 147 x 40: seven 21 x 20 images, normal above, pressed below
//   225, 226  right and left arrow caps 8 x 20; 227, 228 bottom and top caps 20 x 8
//   229  vertical thumb wheel 20 x 300: four frames of 20 x 75, stacked
//   231  horizontal thumb wheel 300 x 20: four frames of 75 x 20 side by side
// Backgrounds and bevels use light grey (192, 192, 192), grey (128, 128, 128)
// and white, which LoadMapped turns into the kit's 3D colours (CKitControl). A program
// registers its own artwork (its palettes, the Welcome dialog's pictures, its
// logo) under other ids before it is loaded (KitArtwork.h draws in code).
class CKitBitmaps {
 public:
  // The bitmap of id, or an invalid bitmap for an unknown id.
  static wxBitmap Load(int id);
  // Load, with light grey, grey and white mapped to the 3D face, shadow and
  // highlight colours.
  static wxBitmap LoadMapped(int id);
  static wxImage LoadImage(int id);
  static void Register(int id, const wxImage& image);
  static wxImage MapSystemColours(const wxImage& image);
};
