// CKitBitmaps: the kit's artwork by resource id, drawn in code.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

// The kit's bitmaps, each at the size its control expects:
//   181, 182, 183, 184  message icons 35 x 35: warning, fatal error, question, information
//   205  play buttons 147 x 40: seven 21 x 20 images, normal above, pressed below
//   207  camera views 472 x 54: eight 59 x 54 images (Down The Line, Face On,
//        Overhead, From The Target), the four normal looks, then the pressed ones
//   209  swing positions 472 x 54 (Start, Top, Impact, End), laid out as 207
//   220, 236  the Welcome dialog's choices (my swing from the disk, a model swing)
//   225, 226  right and left arrow caps 8 x 20; 227, 228 bottom and top caps 20 x 8
//   229  vertical thumb wheel 20 x 300: four frames of 20 x 75, stacked
//   231  horizontal thumb wheel 300 x 20: four frames of 75 x 20 side by side
//   279  the project's logo for "Powered by"
// Backgrounds and bevels use light grey (192, 192, 192), grey (128, 128, 128)
// and white, which LoadMapped turns into the kit's 3D colours (CKitControl). A program
// may register bitmaps of its own under other ids.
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
