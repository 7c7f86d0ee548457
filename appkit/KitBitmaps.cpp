// CKitBitmaps: the kit's artwork by resource id, drawn in code.
#include "appkit/KitBitmaps.h"

#include <cmath>
#include <map>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "appkit/KitControl.h"

namespace {

const wxColour kFace(192, 192, 192);
const wxColour kShadow(128, 128, 128);
const wxColour kHighlight(255, 255, 255);
const wxColour kInk(0, 0, 0);
const wxColour kGreen(40, 110, 50);
const wxColour kSkin(230, 190, 150);
const wxColour kShirt(30, 70, 160);
const wxColour kTrousers(60, 60, 70);
const wxColour kClub(90, 60, 30);

std::map<int, wxImage>& Registered() {
  static std::map<int, wxImage> images;
  return images;
}

// A canvas of the given size filled with the 3D face grey.
class Canvas {
 public:
  Canvas(int width, int height) : m_bitmap(width, height, 24), m_dc(m_bitmap) {
    m_dc.SetBackground(wxBrush(kFace));
    m_dc.Clear();
  }
  wxMemoryDC& Dc() { return m_dc; }
  wxImage Finish() {
    m_dc.SelectObject(wxNullBitmap);
    return m_bitmap.ConvertToImage();
  }

 private:
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

void Fill(wxDC& dc, const wxColour& colour, int x, int y, int w, int h) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(x, y, w, h);
}

void Line(wxDC& dc, const wxColour& colour, int width, int x0, int y0, int x1, int y1) {
  dc.SetPen(wxPen(colour, width));
  dc.DrawLine(x0, y0, x1, y1);
}

void Polygon(wxDC& dc, const wxColour& colour, std::vector<wxPoint> points, int dx = 0,
             int dy = 0) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawPolygon(static_cast<int>(points.size()), points.data(), dx, dy);
}

void Disc(wxDC& dc, const wxColour& fill, const wxColour& edge, int cx, int cy, int r) {
  dc.SetPen(wxPen(edge));
  dc.SetBrush(wxBrush(fill));
  dc.DrawCircle(cx, cy, r);
}

// A button face: raised (highlight top-left, shadow and black bottom-right)
// or pressed (shadow top-left, highlight bottom-right). Drawn with filled
// one-pixel rectangles: exact colours, which LoadMapped looks for.
void Bevel(wxDC& dc, int x, int y, int w, int h, bool pressed) {
  const wxColour& topLeft = pressed ? kShadow : kHighlight;
  const wxColour& bottomRight = pressed ? kHighlight : kShadow;
  Fill(dc, topLeft, x, y, w - 1, 1);
  Fill(dc, topLeft, x, y, 1, h - 1);
  Fill(dc, bottomRight, x + w - 1, y, 1, h);
  Fill(dc, bottomRight, x, y + h - 1, w, 1);
  if (!pressed) {
    Fill(dc, kShadow, x + w - 2, y + 1, 1, h - 2);
    Fill(dc, kShadow, x + 1, y + h - 2, w - 2, 1);
  }
}

// ---- message icons, 35 x 35 ----

wxImage MessageIcon(int id) {
  Canvas canvas(35, 35);
  wxDC& dc = canvas.Dc();
  switch (id) {
    case 181:  // warning: a yellow triangle with an exclamation mark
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
  Canvas canvas(147, 40);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < 7; ++b) {
      const int x = b * 21;
      const int y = pressed * 20;
      Bevel(dc, x, y, 21, 20, pressed != 0);
      PlayGlyph(dc, b, x + pressed, y + pressed);
    }
  }
  return canvas.Finish();
}

// ---- palettes, 472 x 54 ----

// A golfer as a stick figure: joints in a 59 x 54 cell.
struct Pose {
  wxPoint head, neck, hip, leftFoot, rightFoot, leftKnee, rightKnee, hands, clubHead;
};

void DrawGolfer(wxDC& dc, const Pose& p, int dx, int dy) {
  auto at = [&](const wxPoint& q) { return wxPoint(q.x + dx, q.y + dy); };
  auto limb = [&](const wxColour& c, const wxPoint& a, const wxPoint& b, int width) {
    Line(dc, c, width, at(a).x, at(a).y, at(b).x, at(b).y);
  };
  limb(kClub, p.hands, p.clubHead, 2);
  limb(kTrousers, p.hip, p.leftKnee, 3);
  limb(kTrousers, p.leftKnee, p.leftFoot, 3);
  limb(kTrousers, p.hip, p.rightKnee, 3);
  limb(kTrousers, p.rightKnee, p.rightFoot, 3);
  limb(kShirt, p.neck, p.hip, 4);
  limb(kShirt, p.neck, p.hands, 3);
  Disc(dc, kSkin, kInk, at(p.head).x, at(p.head).y, 4);
}

void Ground(wxDC& dc, int x, int y) { Fill(dc, kGreen, x + 3, y + 46, 53, 4); }

void CameraView(wxDC& dc, int view, int x, int y) {
  Ground(dc, x, y);
  switch (view) {
    case 0:  // down the line: the golfer from behind, the target line away
      DrawGolfer(dc, {{24, 12}, {26, 17}, {22, 30}, {20, 46}, {28, 46}, {19, 38}, {27, 38},
                      {34, 30}, {44, 46}}, x, y);
      Line(dc, *wxWHITE, 1, x + 30, y + 47, x + 56, y + 41);
      break;
    case 1:  // face on
      DrawGolfer(dc, {{29, 11}, {29, 16}, {29, 30}, {22, 46}, {36, 46}, {24, 38}, {34, 38},
                      {30, 32}, {32, 46}}, x, y);
      break;
    case 2: {  // overhead: shoulders, head and club from above
      dc.SetPen(wxPen(kShirt, 3));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawEllipse(x + 16, y + 20, 27, 12);
      Disc(dc, kSkin, kInk, x + 29, y + 26, 5);
      Line(dc, kClub, 2, x + 29, y + 34, x + 33, y + 47);
      Disc(dc, *wxWHITE, kInk, x + 37, y + 47, 2);
      break;
    }
    default:  // from the target: face on, mirrored, with the flag behind
      Line(dc, kInk, 1, x + 50, y + 8, x + 50, y + 46);
      Polygon(dc, wxColour(220, 40, 40), {{50, 8}, {57, 11}, {50, 14}}, x, y);
      DrawGolfer(dc, {{29, 11}, {29, 16}, {29, 30}, {22, 46}, {36, 46}, {24, 38}, {34, 38},
                      {28, 32}, {26, 46}}, x, y);
      break;
  }
}

void SwingPosition(wxDC& dc, int position, int x, int y) {
  Ground(dc, x, y);
  Disc(dc, *wxWHITE, kInk, x + 34, y + 45, 2);  // the ball
  switch (position) {
    case 0:  // start: the club behind the ball
      DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                      {30, 32}, {32, 45}}, x, y);
      break;
    case 1:  // top of the backswing: the club over the shoulders
      DrawGolfer(dc, {{28, 12}, {28, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                      {20, 10}, {40, 6}}, x, y);
      break;
    case 2:  // impact
      DrawGolfer(dc, {{27, 12}, {28, 17}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {35, 38},
                      {32, 32}, {34, 45}}, x, y);
      break;
    default:  // end: the finish, club behind the head
      DrawGolfer(dc, {{31, 11}, {31, 16}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {34, 38},
                      {38, 10}, {18, 8}}, x, y);
      break;
  }
}

wxImage Palette(int id) {
  Canvas canvas(472, 54);
  wxDC& dc = canvas.Dc();
  for (int pressed = 0; pressed < 2; ++pressed) {
    for (int b = 0; b < 4; ++b) {
      const int x = (pressed * 4 + b) * 59;
      Bevel(dc, x, 0, 59, 54, pressed != 0);
      if (id == 207) {
        CameraView(dc, b, x + pressed, pressed);
      } else {
        SwingPosition(dc, b, x + pressed, pressed);
      }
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
  for (int r = 3 + phase; r < length - 2; r += 6) {
    if (horizontal) {
      Fill(dc, kShadow, x + r, y + 3, 1, depth - 6);
      Fill(dc, kHighlight, x + r + 1, y + 3, 1, depth - 6);
    } else {
      Fill(dc, kShadow, x + 3, y + r, depth - 6, 1);
      Fill(dc, kHighlight, x + 3, y + r + 1, depth - 6, 1);
    }
  }
  dc.SetPen(wxPen(kInk));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(x, y, horizontal ? length : depth, horizontal ? depth : length);
}

wxImage Wheel(bool horizontal) {
  Canvas canvas(horizontal ? 300 : 20, horizontal ? 20 : 300);
  for (int f = 0; f < 4; ++f) {
    WheelFrame(canvas.Dc(), f, horizontal, horizontal ? f * 75 : 0, horizontal ? 0 : f * 75);
  }
  return canvas.Finish();
}

wxImage Cap(int id) {
  const bool across = id == 225 || id == 226;  // 8 x 20
  Canvas canvas(across ? 8 : 20, across ? 20 : 8);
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

// ---- Welcome dialog ----

wxImage WelcomeChoice(int id) {
  Canvas canvas(120, 80);
  wxDC& dc = canvas.Dc();
  Bevel(dc, 0, 0, 120, 80, false);
  Fill(dc, wxColour(210, 230, 210), 3, 3, 114, 74);
  Fill(dc, kGreen, 3, 66, 114, 11);
  if (id == 220) {
    // my swing from the disk: a drive beside one golfer
    Fill(dc, wxColour(70, 70, 80), 12, 38, 44, 22);
    Fill(dc, wxColour(120, 200, 120), 46, 52, 6, 3);
    Line(dc, kShadow, 1, 16, 44, 40, 44);
    DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                    {20, 10}, {40, 6}}, 52, 16);
  } else {
    // a model swing beside yours
    DrawGolfer(dc, {{29, 12}, {29, 17}, {29, 30}, {23, 46}, {35, 46}, {25, 38}, {33, 38},
                    {20, 10}, {40, 6}}, 2, 16);
    DrawGolfer(dc, {{27, 12}, {28, 17}, {30, 30}, {24, 46}, {36, 46}, {26, 38}, {35, 38},
                    {32, 32}, {34, 45}}, 56, 16);
    Line(dc, wxColour(220, 40, 40), 2, 60, 14, 60, 60);
  }
  return canvas.Finish();
}

// The project's logo: a swing arc over a ball, on the face colour.
wxImage Logo() {
  Canvas canvas(72, 28);
  wxDC& dc = canvas.Dc();
  dc.SetPen(wxPen(kGreen, 3));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawEllipticArc(4, 3, 64, 40, 20, 160);
  Polygon(dc, kGreen, {{58, 4}, {66, 9}, {59, 12}});
  Disc(dc, *wxWHITE, kInk, 36, 21, 5);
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
    case 207:
    case 209:
      return Palette(id);
    case 220:
    case 236:
      return WelcomeChoice(id);
    case 225:
    case 226:
    case 227:
    case 228:
      return Cap(id);
    case 229:
      return Wheel(false);
    case 231:
      return Wheel(true);
    case 279:
      return Logo();
    default:
      return wxImage();
  }
}

}  // namespace

wxImage CKitBitmaps::LoadImage(int id) {
  const auto found = Registered().find(id);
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

void CKitBitmaps::Register(int id, const wxImage& image) { Registered()[id] = image.Copy(); }

wxImage CKitBitmaps::MapSystemColours(const wxImage& image) {
  wxImage out = image.Copy();
  const wxColour face = CKitControl::Face();
  const wxColour shadow = CKitControl::Shadow();
  const wxColour highlight = CKitControl::Highlight();
  unsigned char* p = out.GetData();
  const long count = static_cast<long>(out.GetWidth()) * out.GetHeight();
  for (long i = 0; i < count; ++i, p += 3) {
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
