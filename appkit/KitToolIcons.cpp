// Toolbar symbols drawn in code: painters on a 16 x 16 design square, scaled to each bar's image size.
#include "appkit/KitToolIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace kit_icon {
// The extern declarations in the header give these constants external linkage, which const alone
// would deny them. They are built at run time, so static initialisers in other files can't count
// on them being ready.
const wxColour kInk(38, 42, 52);
const wxColour kPaper(250, 250, 246);
const wxColour kBlue(40, 96, 190);
const wxColour kGreen(46, 140, 64);
const wxColour kRed(208, 44, 40);
const wxColour kYellow(240, 196, 30);
const wxColour kSkin(226, 178, 132);
const wxColour kShirt(36, 84, 168);
const wxColour kTrousers(70, 70, 84);
const wxColour kSteel(150, 156, 168);
}  // namespace kit_icon

namespace {

// Angles are given in degrees, but std::cos, std::sin and AddArc take radians: 90 becomes about
// 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The map is created on first use, so painters may be registered from static initialisers in other
// files.
std::map<int, KIT_ICON_PAINTER>& Painters() {
  static std::map<int, KIT_ICON_PAINTER> painters;
  return painters;
}

wxGraphicsPath MakePath(wxGraphicsContext* gc, std::initializer_list<wxPoint2DDouble> points, bool closed) {
  wxGraphicsPath path = gc->CreatePath();
  bool first = true;
  for (const wxPoint2DDouble& p : points) {
    if (first) {
      path.MoveToPoint(p);
    } else {
      path.AddLineToPoint(p);
    }
    first = false;
  }
  // Closing adds the edge from the last point back to the first and gives that corner a round join
  // like the others, instead of two loose line ends.
  if (closed) path.CloseSubpath();
  return path;
}

// Fills and outlines a path; an invalid colour leaves that part out.
void Paint(wxGraphicsContext* gc, const wxGraphicsPath& path, const wxColour& fill, const wxColour& edge,
           double width) {
  // The fill goes first because the stroke is centred on the path: its inner half lies over the
  // fill, and an outline of width 0.8 reaches 0.4 beyond the shape.
  if (fill.IsOk()) {
    gc->SetBrush(gc->CreateBrush(wxBrush(fill)));
    gc->FillPath(path);
  }
  if (edge.IsOk()) {
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(edge).Width(width).Join(wxJOIN_ROUND).Cap(wxCAP_ROUND)));
    gc->StrokePath(path);
  }
}

}  // namespace

void KIT_ICON_CANVAS::Line(const wxColour& ink, double width, double x0, double y0, double x1, double y1) {
  Paint(m_gc, MakePath(m_gc, {{x0, y0}, {x1, y1}}, false), wxNullColour, ink, width);
}

void KIT_ICON_CANVAS::Polyline(const wxColour& ink, double width, std::initializer_list<wxPoint2DDouble> points) {
  Paint(m_gc, MakePath(m_gc, points, false), wxNullColour, ink, width);
}

void KIT_ICON_CANVAS::Polygon(const wxColour& fill, const wxColour& edge,
                              std::initializer_list<wxPoint2DDouble> points, double width) {
  Paint(m_gc, MakePath(m_gc, points, true), fill, edge, width);
}

void KIT_ICON_CANVAS::Rect(const wxColour& fill, const wxColour& edge, double x, double y, double w, double h,
                           double width) {
  wxGraphicsPath path = m_gc->CreatePath();
  path.AddRectangle(x, y, w, h);
  Paint(m_gc, path, fill, edge, width);
}

void KIT_ICON_CANVAS::Ellipse(const wxColour& fill, const wxColour& edge, double cx, double cy, double rx, double ry,
                              double width) {
  wxGraphicsPath path = m_gc->CreatePath();
  // AddEllipse wants the bounding box, not centre and radii: centre (8, 8) with radii 6.5 and 4.8
  // becomes a box at (1.5, 3.2), 13 wide and 9.6 high.
  path.AddEllipse(cx - rx, cy - ry, 2 * rx, 2 * ry);
  Paint(m_gc, path, fill, edge, width);
}

void KIT_ICON_CANVAS::Arc(const wxColour& ink, double width, double cx, double cy, double r, double a0, double a1) {
  wxGraphicsPath path = m_gc->CreatePath();
  path.MoveToPoint(cx + r * std::cos(a0 * kDegree), cy + r * std::sin(a0 * kDegree));
  // The last argument picks the direction: a1 above a0 runs clockwise on screen, otherwise
  // anticlockwise. The path already stands at the arc's start, so no joining line is added.
  path.AddArc(cx, cy, r, a0 * kDegree, a1 * kDegree, a1 > a0);
  Paint(m_gc, path, wxNullColour, ink, width);
}

void KIT_ICON_CANVAS::Arrow(const wxColour& ink, double width, double x0, double y0, double x1, double y1,
                            double head) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::hypot(dx, dy);
  // A zero length has no direction and would divide by zero, so nothing is drawn, not even the
  // head. Written as a negation, the test also rejects NaN.
  if (!(length > 0.0)) return;
  const double ux = dx / length, uy = dy / length;
  // (ux, uy) is the unit direction and (bx, by) the middle of the head's base. From (8, 8) to (8,
  // 1) with head 3.2, the base is at (8, 4.2) and its corners at x 9.76 and 6.24, 1.76 to either
  // side.
  const double bx = x1 - ux * head, by = y1 - uy * head;
  // The shaft runs 0.3 into the head so that no gap shows, yet stops well short of the tip, where
  // its round end would blunt the point.
  Line(ink, width, x0, y0, bx + ux * 0.3, by + uy * 0.3);
  const double half = head * 0.55;
  Polygon(ink, ink, {{x1, y1}, {bx - uy * half, by + ux * half}, {bx + uy * half, by - ux * half}}, 0.3);
}

namespace kit_icon {

void Open(KIT_ICON_CANVAS& c) {
  // A folder, its flap opening towards the viewer.
  c.Polygon(wxColour(214, 170, 60), kInk, {{1, 3}, {6, 3}, {7.5, 4.5}, {14, 4.5}, {14, 13}, {1, 13}});
  c.Polygon(wxColour(246, 206, 96), kInk, {{3, 7}, {15.5, 7}, {14, 13}, {1, 13}});
}

void Save(KIT_ICON_CANVAS& c) {
  // A diskette: body, label and shutter.
  c.Polygon(kBlue, kInk, {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
  c.Rect(kPaper, wxNullColour, 4, 2, 8, 5);
  c.Rect(kSteel, kInk, 4.5, 9.5, 7, 5, 0.6);
  c.Rect(kInk, wxNullColour, 9, 10.5, 1.5, 3);
}

void CopyImage(KIT_ICON_CANVAS& c) {
  // Two pictures, one over the other.
  for (const double o : {0.0, 4.0}) {
    c.Rect(kPaper, kInk, 1.5 + o, 1.5 + o, 9, 9);
    c.Polygon(kGreen, wxNullColour, {{2 + o, 10 + o}, {5 + o, 6 + o}, {7.5 + o, 8.5 + o}, {10 + o, 10 + o}});
  }
  // Drawn after the loop, the sun appears only in the front picture, which spans 5.5 to 14.5 both
  // ways.
  c.Ellipse(kYellow, wxNullColour, 12.5, 8, 1.2, 1.2);
}

void Print(KIT_ICON_CANVAS& c) {
  // A printer with a sheet coming out.
  c.Rect(kPaper, kInk, 4, 1.5, 8, 5);
  c.Rect(kSteel, kInk, 1.5, 6, 13, 6);
  // Order makes the depth here: the body hides the foot of the first sheet, and this one covers
  // the body's lower edge.
  c.Rect(kPaper, kInk, 4, 10, 8, 5);
  c.Line(kInk, 0.7, 5.5, 12, 10.5, 12);
  c.Line(kInk, 0.7, 5.5, 13.5, 9, 13.5);
  c.Ellipse(kGreen, wxNullColour, 12.5, 8, 0.9, 0.9);
}

void Play(KIT_ICON_CANVAS& c) { c.Polygon(kGreen, kInk, {{4, 2}, {14, 8}, {4, 14}}); }

void Pause(KIT_ICON_CANVAS& c) {
  c.Rect(kBlue, kInk, 3.5, 2.5, 3.5, 11);
  c.Rect(kBlue, kInk, 9, 2.5, 3.5, 11);
}

void NewWindowAndTile(KIT_ICON_CANVAS& c) {
  // Two windows side by side, each with its title bar.
  for (const double x : {0.8, 8.4}) {
    c.Rect(kPaper, kInk, x, 2.5, 6.8, 11);
    // The inset of 0.4 is half the default outline width, so the title bar meets the frame's inner
    // edge without painting over it.
    c.Rect(kBlue, wxNullColour, x + 0.4, 2.9, 6, 2.2);
  }
  // The plus sign is centred on the right window: 8.4 + 6.8 / 2 = 11.8.
  c.Line(kGreen, 1.6, 11.8, 7.5, 11.8, 12);
  c.Line(kGreen, 1.6, 9.55, 9.75, 14.05, 9.75);
}

void Freehand(KIT_ICON_CANVAS& c) {
  // The canvas has no curve method, so this draws on the context itself. The scaling is set on the
  // context, so design units still apply.
  wxGraphicsContext* gc = c.Gc();
  wxGraphicsPath path = gc->CreatePath();
  path.MoveToPoint(1.5, 12);
  path.AddCurveToPoint(4, 2, 6, 14, 8.5, 7);
  path.AddCurveToPoint(10.5, 2, 12.5, 12, 14.5, 4);
  gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(kRed).Width(1.8).Cap(wxCAP_ROUND)));
  gc->StrokePath(path);
}

void StraightLine(KIT_ICON_CANVAS& c) {
  c.Line(kRed, 1.8, 2, 14, 14, 2);
  c.Ellipse(kInk, wxNullColour, 2, 14, 1.3, 1.3);
  c.Ellipse(kInk, wxNullColour, 14, 2, 1.3, 1.3);
}

void EllipseTool(KIT_ICON_CANVAS& c) { c.Ellipse(wxNullColour, kRed, 8, 8, 6.5, 4.8, 1.8); }

void RectangleTool(KIT_ICON_CANVAS& c) { c.Rect(wxNullColour, kRed, 2, 3.5, 12, 9, 1.8); }

void DeleteLast(KIT_ICON_CANVAS& c) {
  // The last stroke crossed out.
  c.Line(kSteel, 1.6, 1.5, 13, 9, 3);
  c.Line(kRed, 2.0, 8, 8, 14.5, 14.5);
  c.Line(kRed, 2.0, 14.5, 8, 8, 14.5);
}

void DeleteAll(KIT_ICON_CANVAS& c) {
  // A sheet of drawings crossed out.
  c.Rect(kPaper, kInk, 1.5, 1.5, 13, 13);
  c.Ellipse(wxNullColour, kSteel, 6, 6, 3, 2.5, 1.0);
  c.Line(kSteel, 1.0, 8, 12, 13, 9);
  c.Line(kRed, 2.2, 3, 3, 13, 13);
  c.Line(kRed, 2.2, 13, 3, 3, 13);
}

namespace {

// A traced path: points along a curve.
void Dots(KIT_ICON_CANVAS& c) {
  // TracePoint centres its marker on the last of these points, so the two must change together.
  const wxPoint2DDouble points[] = {{2, 13}, {3.5, 9.5}, {5.5, 6.5}, {8, 4.5}, {10.5, 3.8}, {13, 4.2}};
  for (const wxPoint2DDouble& p : points) c.Ellipse(kBlue, wxNullColour, p.m_x, p.m_y, 0.9, 0.9);
}

}  // namespace

void TracePoint(KIT_ICON_CANVAS& c) {
  Dots(c);
  // The cross hair's arms are 3.2 long except the right one, which stops at 16, the edge of the
  // square.
  c.Ellipse(kRed, kInk, 13, 4.2, 1.8, 1.8, 0.6);
  c.Line(kInk, 0.7, 13, 1, 13, 7.4);
  c.Line(kInk, 0.7, 9.8, 4.2, 16, 4.2);
}

void DeleteTraces(KIT_ICON_CANVAS& c) {
  Dots(c);
  c.Line(kRed, 1.8, 8, 8, 15, 15);
  c.Line(kRed, 1.8, 15, 8, 8, 15);
}

void ValuesTable(KIT_ICON_CANVAS& c, const wxColour& header) {
  c.Rect(kPaper, kInk, 1.5, 1.5, 13, 13);
  c.Rect(header, wxNullColour, 1.9, 1.9, 12.2, 2.6);
  for (const double y : {7.0, 10.0, 13.0}) c.Line(kSteel, 0.5, 2, y, 14, y);
  c.Line(kSteel, 0.5, 7, 4.5, 7, 14.5);
  // Each pair of dashes stands for a row's two values, 1.2 above the rule that ends the row.
  for (const double y : {5.8, 8.8, 11.8}) {
    c.Line(kInk, 1.0, 3, y, 6, y);
    c.Line(kInk, 1.0, 8.5, y, 13, y);
  }
}

void ColourSwatch(KIT_ICON_CANVAS& c, const wxColour& colour) {
  // A pencil over a patch of its colour.
  c.Rect(colour, kInk, 1.5, 9, 13, 5.5);
  c.Polygon(colour, kInk, {{9, 1.5}, {13.5, 6}, {7.5, 12}, {3, 12}, {3, 7.5}});
  c.Polygon(kInk, wxNullColour, {{3, 12}, {3, 9.8}, {5.2, 12}});
}

namespace {
// A cube in oblique view: front square and the two faces behind it.
void Cube(KIT_ICON_CANVAS& c, const wxColour& front, const wxColour& top, const wxColour& side, double width) {
  // The depth offset is (4, -4): the front corner (2, 5.5) goes back to (6, 1.5). All three faces
  // share the corner (10.5, 5.5), so moving one means moving the others.
  c.Polygon(top, kInk, {{2, 5.5}, {6, 1.5}, {14.5, 1.5}, {10.5, 5.5}}, width);
  c.Polygon(side, kInk, {{10.5, 5.5}, {14.5, 1.5}, {14.5, 10.5}, {10.5, 14.5}}, width);
  c.Rect(front, kInk, 2, 5.5, 8.5, 9, width);
}
}  // namespace

void Wireframe(KIT_ICON_CANVAS& c) {
  Cube(c, wxNullColour, wxNullColour, wxNullColour, 0.9);
  // With the faces unfilled, the three hidden edges can show. They meet at the far corner (6,
  // 10.5), which is (2, 14.5) moved by the cube's depth offset.
  c.Line(kInk, 0.6, 6, 1.5, 6, 10.5);
  c.Line(kInk, 0.6, 6, 10.5, 2, 14.5);
  c.Line(kInk, 0.6, 6, 10.5, 14.5, 10.5);
}

void Shaded(KIT_ICON_CANVAS& c) {
  Cube(c, wxColour(96, 140, 210), wxColour(170, 200, 240), wxColour(50, 84, 150), 0.8);
}

void Textured(KIT_ICON_CANVAS& c) {
  Cube(c, kPaper, wxColour(120, 190, 120), wxColour(40, 110, 50), 0.8);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The front face, 8.5 by 9, splits into cells of 2.833 by 3. Those with an even row + col
      // are green, five of nine, and the paper shows through the rest.
      if ((row + col) % 2 == 0) c.Rect(kGreen, wxNullColour, 2 + col * 2.833, 5.5 + row * 3, 2.833, 3);
    }
  }
  // The outer green cells have covered the inner half of the front outline, so it is drawn again.
  c.Rect(wxNullColour, kInk, 2, 5.5, 8.5, 9, 0.8);
}

void Pan(KIT_ICON_CANVAS& c) {
  // Arrows to the four sides.
  c.Arrow(kInk, 1.3, 8, 8, 8, 1, 3.2);
  c.Arrow(kInk, 1.3, 8, 8, 8, 15, 3.2);
  c.Arrow(kInk, 1.3, 8, 8, 1, 8, 3.2);
  c.Arrow(kInk, 1.3, 8, 8, 15, 8, 3.2);
  // The hub comes last to hide the place where the four shafts meet.
  c.Ellipse(kBlue, kInk, 8, 8, 1.8, 1.8, 0.6);
}

void Orbit(KIT_ICON_CANVAS& c) {
  // A circling arrow around a ball.
  c.Ellipse(kBlue, kInk, 8, 8, 2.6, 2.6, 0.6);
  // The sweep is 270 degrees, from the left over the top and right to the bottom. The end is 470
  // rather than 110 because a smaller a1 would make Arc run the other way.
  c.Arc(kInk, 1.4, 8, 8, 6, 200, 470);
  const double a = 470 * kDegree;
  const double x = 8 + 6 * std::cos(a), y = 8 + 6 * std::sin(a);
  // The head follows the arc's end, about (5.95, 13.64), but its corner offsets are fixed. Another
  // end angle would move the head without turning it.
  c.Polygon(kInk, kInk, {{x - 3.2, y - 1.4}, {x + 0.6, y - 2.6}, {x - 0.6, y + 1.4}}, 0.3);
}

}  // namespace kit_icon

// Registering a command again replaces its painter. The painter must not be empty, since
// DrawToolIcon calls it without a check.
void RegisterToolIcon(int command, KIT_ICON_PAINTER painter) { Painters()[command] = std::move(painter); }

bool HasToolIcon(int command) { return Painters().count(command) != 0; }

wxBitmap DrawToolIcon(int command, const wxSize& size) {
  const auto found = Painters().find(command);
  if (found == Painters().end() || size.x <= 0 || size.y <= 0) return wxBitmap();
  wxImage image(size.x, size.y);
  image.InitAlpha();
  // InitAlpha leaves a fresh image opaque, so the alpha is cleared to make whatever the painter
  // leaves untouched transparent. The size_t casts keep the product out of int arithmetic.
  std::fill(image.GetAlpha(), image.GetAlpha() + size_t(size.x) * size_t(size.y), static_cast<unsigned char>(0));
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromImage(image));
    if (!gc) return wxBitmap();
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // The smaller side sets the scale, so the square fits whole and keeps its shape. At 24 x 20
    // the scale is 1.25 and the square is shifted 2 pixels right and none down.
    const double scale = std::min(size.x, size.y) / 16.0;
    // The shift is in pixels, so it must come before Scale, which would multiply it.
    gc->Translate((size.x - 16.0 * scale) / 2.0, (size.y - 16.0 * scale) / 2.0);
    gc->Scale(scale, scale);
    KIT_ICON_CANVAS canvas(gc.get());
    // The canvas only borrows the context, which is destroyed at the end of this block, so a
    // painter must not keep either.
    found->second(canvas);
  }  // the context writes the image back when it goes
  return wxBitmap(image);
}
