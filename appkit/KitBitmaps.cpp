// CKitBitmaps: the kit's artwork by resource id, drawn in code.
#include "appkit/KitBitmaps.h"

#include <cmath>
#include <map>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "appkit/KitArtwork.h"
#include "appkit/KitControl.h"

namespace {

using namespace kitart;

// Supplies pictures by number, either from images handed in at run time or painted on request with
// the kitart helpers. A request looks in the shared table first and falls back to the drawing
// code, which gives an invalid image for a number it does not know. A mapped load then swaps three
// exact colours for the control colours. The table is made on first use, and a program's image has
// to be in it before it is asked for.
std::map<int, wxImage>& Registered() {
  static std::map<int, wxImage> images;
  return images;
}

// ---- message icons, 35 x 35 ----

wxImage MessageIcon(int id) {
  CCanvas canvas(35, 35);
  wxDC& dc = canvas.Dc();
  switch (id) {
    case 181:  // warning: a yellow triangle with an exclamation mark
      // The black triangle goes first; the smaller yellow one over it leaves a black rim.
      Polygon(dc, kInk, {{17, 1}, {34, 32}, {0, 32}});
      Polygon(dc, wxColour(250, 210, 40), {{17, 4}, {31, 30}, {3, 30}});
      Fill(dc, kInk, 15, 11, 5, 11);
      Fill(dc, kInk, 15, 24, 5, 4);
      break;
    case 182:  // fatal error: a red disc with a white cross
      Disc(dc, wxColour(200, 30, 30), kInk, 17, 17, 16);
      Line(dc, *wxWHITE, 4, 10, 10, 24, 24);
      Line(dc, *wxWHITE, 4, 24, 10, 10, 24);
      break;
    case 183: {  // question: a blue disc with a question mark
      Disc(dc, wxColour(40, 80, 190), kInk, 17, 17, 16);
      dc.SetPen(wxPen(*wxWHITE, 3));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      // Angles run counterclockwise from three o'clock, so the arc goes from the bottom over the
      // right and top to the left, leaving the lower left quarter open. The transparent brush
      // keeps it unfilled.
      dc.DrawEllipticArc(11, 7, 12, 11, -90, 180);
      Line(dc, *wxWHITE, 3, 17, 18, 17, 22);
      Fill(dc, *wxWHITE, 15, 25, 4, 4);
      break;
    }
    default:  // 184 information: a blue disc with an i
      Disc(dc, wxColour(40, 80, 190), kInk, 17, 17, 16);
      Fill(dc, *wxWHITE, 15, 8, 5, 4);
      Fill(dc, *wxWHITE, 15, 14, 5, 13);
      break;
  }
  return canvas.Finish();
}

// ---- play buttons, 147 x 40 ----

void PlayGlyph(wxDC& dc, int button, int x, int y) {
  // Glyphs inside a 21 x 20 cell; (x, y) is the cell's top-left corner.
  auto right = [&](int left) { Polygon(dc, kInk, {{left, 5}, {left + 5, 10}, {left, 15}}, x, y); };
  // Takes the x of the arrow's flat side, which is on its right: leftward(13) has its tip at 8,
  // right(8) has its tip at 13.
  auto leftward = [&](int right) {
    Polygon(dc, kInk, {{right, 5}, {right - 5, 10}, {right, 15}}, x, y);
  };
  switch (button) {
    case 0:  // quick backward
      leftward(10);
      leftward(16);
      break;
    case 1:  // step back
      Fill(dc, kInk, x + 5, y + 5, 2, 11);
      leftward(13);
      break;
    case 2:  // backwards
      leftward(13);
      break;
    case 3:  // pause
      Fill(dc, kInk, x + 6, y + 5, 3, 11);
      Fill(dc, kInk, x + 12, y + 5, 3, 11);
      break;
    case 4:  // forwards
      right(8);
      break;
    case 5:  // step forward
      right(7);
      Fill(dc, kInk, x + 14, y + 5, 2, 11);
      break;
    default:  // quick forward
      right(5);
      right(11);
      break;
  }
}

wxImage PlayButtons() {
  CCanvas canvas(147, 40);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < 7; ++b) {
      const int x = b * 21;
      const int y = pressed * 20;
      Bevel(dc, x, y, 21, 20, pressed != 0);
      // A pressed glyph moves one pixel right and down with its face: pause (b = 3) is drawn from
      // (63, 0) normally and from (64, 21) pressed.
      PlayGlyph(dc, b, x + pressed, y + pressed);
    }
  }
  return canvas.Finish();
}

// ---- thumb wheel and its caps ----

// One frame of the wheel: a barrel shaded darker to its ends, with ridges
// that move by a third of their spacing from frame to frame.
void WheelFrame(wxDC& dc, int frame, bool horizontal, int x, int y) {
  const int length = 75;
  const int depth = 20;
  for (int i = 0; i < length; ++i) {
    // Half a sine wave sampled at pixel centres: grey is 98 at both ends (i = 0 and 74) and 224 in
    // the middle (i = 37).
    const double t = std::sin(3.14159265358979 * (i + 0.5) / length);
    const int grey = static_cast<int>(96 + 128 * t);
    const wxColour shade(grey, grey, grey);
    if (horizontal) {
      Fill(dc, shade, x + i, y + 1, 1, depth - 2);
    } else {
      Fill(dc, shade, x + 1, y + i, depth - 2, 1);
    }
  }
  const int phase = (frame % 3) * 2;
  // Ridges start at 3, 5 and 7 for frames 0, 1 and 2. The bound keeps the highlight at r + 1
  // inside the outline: the last r possible is 72, and the outline is at 74.
  for (int r = 3 + phase; r < length - 2; r += 6) {
    if (horizontal) {
      Fill(dc, kShadow, x + r, y + 3, 1, depth - 6);
      Fill(dc, kHighlight, x + r + 1, y + 3, 1, depth - 6);
    } else {
      Fill(dc, kShadow, x + 3, y + r, depth - 6, 1);
      Fill(dc, kHighlight, x + 3, y + r + 1, depth - 6, 1);
    }
  }
  // The outline comes last, over the ends of the shading, with no brush so that the barrel stays
  // visible.
  dc.SetPen(wxPen(kInk));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(x, y, horizontal ? length : depth, horizontal ? depth : length);
}

wxImage Wheel(bool horizontal) {
  CCanvas canvas(horizontal ? 300 : 20, horizontal ? 20 : 300);
  for (int f = 0; f < 4; ++f) {
    WheelFrame(canvas.Dc(), f, horizontal, horizontal ? f * 75 : 0, horizontal ? 0 : f * 75);
  }
  return canvas.Finish();
}

wxImage Cap(int id) {
  const bool across = id == 225 || id == 226;  // 8 x 20
  CCanvas canvas(across ? 8 : 20, across ? 20 : 8);
  wxDC& dc = canvas.Dc();
  switch (id) {
    case 225:  // right
      Polygon(dc, kInk, {{1, 5}, {6, 10}, {1, 15}});
      break;
    case 226:  // left
      Polygon(dc, kInk, {{6, 5}, {1, 10}, {6, 15}});
      break;
    case 227:  // bottom
      Polygon(dc, kInk, {{5, 1}, {10, 6}, {15, 1}});
      break;
    default:  // 228 top
      Polygon(dc, kInk, {{5, 6}, {10, 1}, {15, 6}});
      break;
  }
  return canvas.Finish();
}

wxImage Draw(int id) {
  switch (id) {
    case 181:
    case 182:
    case 183:
    case 184:
      return MessageIcon(id);
    case 205:
      return PlayButtons();
    case 225:
    case 226:
    case 227:
    case 228:
      return Cap(id);
    case 229:
      return Wheel(false);
    case 231:
      return Wheel(true);
    default:
      // An invalid image marks an unknown id; Load and LoadMapped test for it before converting.
      return wxImage();
  }
}

}  // namespace

wxImage CKitBitmaps::LoadImage(int id) {
  const auto found = Registered().find(id);
  // A registered image wins over a built-in drawing of the same id. The copy matters because
  // wxImage shares its pixels between plain copies, and a caller writing to them would change the
  // table. Drawn images are not kept, so each load paints them anew.
  if (found != Registered().end()) return found->second.Copy();
  return Draw(id);
}

wxBitmap CKitBitmaps::Load(int id) {
  const wxImage image = LoadImage(id);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap CKitBitmaps::LoadMapped(int id) {
  const wxImage image = LoadImage(id);
  return image.IsOk() ? wxBitmap(MapSystemColours(image)) : wxBitmap();
}

// Registering an id again replaces its image; the copy detaches the table from later changes to
// the caller's pixels.
void CKitBitmaps::Register(int id, const wxImage& image) { Registered()[id] = image.Copy(); }

wxImage CKitBitmaps::MapSystemColours(const wxImage& image) {
  // Needs a valid image, since the loop writes straight into its pixel data; working on a copy
  // leaves the argument unchanged.
  wxImage out = image.Copy();
  const wxColour face = CKitControl::Face();
  const wxColour shadow = CKitControl::Shadow();
  const wxColour highlight = CKitControl::Highlight();
  unsigned char* p = out.GetData();
  const long count = static_cast<long>(out.GetWidth()) * out.GetHeight();
  for (long i = 0; i < count; ++i, p += 3) {
    // The target is chosen from the original pixel and written once, so a face colour that happens
    // to be (128, 128, 128) is not mapped again to the shadow. Only exact matches change: (191,
    // 192, 192) stays as it is.
    const wxColour* to = nullptr;
    if (p[0] == 192 && p[1] == 192 && p[2] == 192) to = &face;
    if (p[0] == 128 && p[1] == 128 && p[2] == 128) to = &shadow;
    if (p[0] == 255 && p[1] == 255 && p[2] == 255) to = &highlight;
    if (to) {
      p[0] = to->Red();
      p[1] = to->Green();
      p[2] = to->Blue();
    }
  }
  return out;
}
