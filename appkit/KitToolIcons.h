// Toolbar symbols drawn in code: painters on a 16 x 16 design square, scaled to each bar's image size.
#pragma once

#include <functional>
#include <initializer_list>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>

class wxGraphicsContext;

// What a painter draws with: coordinates and widths are in units of a 16 x 16
// square (x to the right, y down); the square is scaled to the image's height
// and centred across its width. Shapes are anti-aliased; a colour of
// wxNullColour leaves out the fill or the outline.
class KIT_ICON_CANVAS {
 public:
  explicit KIT_ICON_CANVAS(wxGraphicsContext* gc) : m_gc(gc) {}

  void Line(const wxColour& ink, double width, double x0, double y0, double x1, double y1);
  void Polyline(const wxColour& ink, double width, std::initializer_list<wxPoint2DDouble> points);
  void Polygon(const wxColour& fill, const wxColour& edge, std::initializer_list<wxPoint2DDouble> points,
               double width = 0.8);
  void Rect(const wxColour& fill, const wxColour& edge, double x, double y, double w, double h, double width = 0.8);
  void Ellipse(const wxColour& fill, const wxColour& edge, double cx, double cy, double rx, double ry,
               double width = 0.8);
  // An open arc of the circle (cx, cy, r) from angle a0 to a1 (degrees,
  // clockwise on screen from the x axis).
  void Arc(const wxColour& ink, double width, double cx, double cy, double r, double a0, double a1);
  // A line with a filled head at (x1, y1).
  void Arrow(const wxColour& ink, double width, double x0, double y0, double x1, double y1, double head = 3.0);

  wxGraphicsContext* Gc() const { return m_gc; }

 private:
  wxGraphicsContext* m_gc;
};

using KIT_ICON_PAINTER = std::function<void(KIT_ICON_CANVAS&)>;

// The colours every symbol is drawn with, so that the bars look alike.
namespace kit_icon {
extern const wxColour kInk;
extern const wxColour kPaper;
extern const wxColour kBlue;
extern const wxColour kGreen;
extern const wxColour kRed;
extern const wxColour kYellow;
extern const wxColour kSkin;
extern const wxColour kShirt;
extern const wxColour kTrousers;
extern const wxColour kSteel;

// Symbols both programs use; a program binds them to its command ids.
void Open(KIT_ICON_CANVAS& c);
void Save(KIT_ICON_CANVAS& c);
void CopyImage(KIT_ICON_CANVAS& c);
void Print(KIT_ICON_CANVAS& c);
void Play(KIT_ICON_CANVAS& c);
void Pause(KIT_ICON_CANVAS& c);
void NewWindowAndTile(KIT_ICON_CANVAS& c);
void Freehand(KIT_ICON_CANVAS& c);
void StraightLine(KIT_ICON_CANVAS& c);
void EllipseTool(KIT_ICON_CANVAS& c);
void RectangleTool(KIT_ICON_CANVAS& c);
void DeleteLast(KIT_ICON_CANVAS& c);
void DeleteAll(KIT_ICON_CANVAS& c);
// A traced path with its point marked; the path crossed out.
void TracePoint(KIT_ICON_CANVAS& c);
void DeleteTraces(KIT_ICON_CANVAS& c);
// A small table of values under a header of the given colour.
void ValuesTable(KIT_ICON_CANVAS& c, const wxColour& header);
void ColourSwatch(KIT_ICON_CANVAS& c, const wxColour& colour);
void Wireframe(KIT_ICON_CANVAS& c);
void Shaded(KIT_ICON_CANVAS& c);
void Textured(KIT_ICON_CANVAS& c);
void Pan(KIT_ICON_CANVAS& c);
void Orbit(KIT_ICON_CANVAS& c);
}  // namespace kit_icon

// The symbols of a program's commands, by command id.
void RegisterToolIcon(int command, KIT_ICON_PAINTER painter);
bool HasToolIcon(int command);
// The symbol of command on a transparent background at size; an invalid
// bitmap when no painter is registered for it.
wxBitmap DrawToolIcon(int command, const wxSize& size);
