// The pictures of the Analysis pages, drawn in code: legs, knee, foot, target line and the posture seen from above.
#include "soccerapp/program/AnalysisPictures.h"

#include <algorithm>
#include <cmath>

#include <wx/dcmemory.h>
#include <wx/settings.h>

namespace {

// Points in a 100 x 100 box scaled into the picture.
struct CANVAS {
  wxDC& dc;
  double sx;
  double sy;
  wxPoint P(double x, double y) const { return wxPoint(int(std::lround(x * sx)), int(std::lround(y * sy))); }
  int L(double d) const { return std::max(1, int(std::lround(d * std::min(sx, sy)))); }
  void Line(double x0, double y0, double x1, double y1) const { dc.DrawLine(P(x0, y0), P(x1, y1)); }
  void Joint(double x, double y, double r) const { dc.DrawCircle(P(x, y), L(r)); }
  // An arc about (cx, cy) of radius r from angle a0 to a1 (degrees,
  // counter-clockwise from the x axis as seen).
  void Arc(double cx, double cy, double r, double a0, double a1) const {
    const wxPoint topLeft = P(cx - r, cy - r);
    const wxPoint bottomRight = P(cx + r, cy + r);
    dc.DrawEllipticArc(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, a0, a1);
  }
  void Arrow(double x0, double y0, double x1, double y1) const {
    Line(x0, y0, x1, y1);
    const double a = std::atan2(y1 - y0, x1 - x0);
    for (double side : {-0.5, 0.5}) Line(x1, y1, x1 - 8 * std::cos(a + side), y1 - 8 * std::sin(a + side));
  }
};

void DrawLeg(const CANVAS& c, double hx, double hy, double kx, double ky, double ax, double ay, double toeX,
             double toeY) {
  c.Line(hx, hy, kx, ky);
  c.Line(kx, ky, ax, ay);
  c.Line(ax, ay, toeX, toeY);
  c.Joint(hx, hy, 3);
  c.Joint(kx, ky, 3);
}

void Draw(ANALYSIS_PICTURE picture, const CANVAS& c, const wxPen& body, const wxPen& mark) {
  c.dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (picture) {
    case ANALYSIS_PICTURE::kFlexion:
      c.dc.SetPen(body);
      DrawLeg(c, 40, 15, 40, 52, 40, 88, 55, 90);  // standing leg
      DrawLeg(c, 40, 15, 68, 40, 90, 62, 95, 52);  // kicking leg swung forward
      c.dc.SetPen(mark);
      c.Arc(40, 15, 22, -90, -40);
      break;
    case ANALYSIS_PICTURE::kRotation:
      c.dc.SetPen(body);
      c.dc.DrawEllipse(c.P(40, 25), wxSize(c.L(20), c.L(55)));  // the foot from above
      c.Joint(50, 70, 6);
      c.dc.SetPen(mark);
      c.Line(50, 10, 50, 92);
      c.Arc(50, 52, 30, 60, 120);
      c.Arrow(35, 26, 28, 32);
      break;
    case ANALYSIS_PICTURE::kFootVelocity:
      c.dc.SetPen(body);
      DrawLeg(c, 30, 10, 35, 45, 30, 78, 52, 82);
      c.dc.SetPen(mark);
      c.Arrow(58, 78, 92, 72);
      c.Arrow(58, 88, 86, 86);
      break;
    case ANALYSIS_PICTURE::kKnee:
      c.dc.SetPen(body);
      DrawLeg(c, 25, 15, 55, 50, 30, 85, 45, 90);
      c.dc.SetPen(mark);
      c.Arc(55, 50, 18, 125, 230);
      break;
    case ANALYSIS_PICTURE::kShootingLegAngle:
      c.dc.SetPen(body);
      DrawLeg(c, 50, 12, 45, 50, 45, 88, 60, 90);  // resting leg
      DrawLeg(c, 50, 12, 75, 45, 85, 80, 95, 78);  // shooting leg
      c.dc.SetPen(mark);
      c.Arc(50, 12, 30, -98, -55);
      break;
    case ANALYSIS_PICTURE::kTargetLine: {
      c.dc.SetPen(body);
      c.dc.DrawEllipse(c.P(20, 40), wxSize(c.L(50), c.L(18)));  // the foot beside the ball
      c.Joint(85, 49, 7);
      wxPen dashed = mark;
      dashed.SetStyle(wxPENSTYLE_SHORT_DASH);
      c.dc.SetPen(dashed);
      c.Line(5, 80, 98, 80);  // the target line
      c.dc.SetPen(mark);
      c.Line(20, 80, 70, 49);
      c.Arc(20, 80, 28, 0, 32);
      break;
    }
    case ANALYSIS_PICTURE::kPosture:
      c.dc.SetPen(body);
      c.dc.DrawCircle(c.P(50, 50), c.L(9));  // the head from above
      c.Line(15, 40, 85, 60);                // shoulders
      c.Line(25, 70, 75, 78);                // hips
      c.dc.SetPen(mark);
      c.Arc(50, 50, 40, 100, 160);
      c.Arc(50, 74, 34, -20, -70);
      break;
  }
}

}  // namespace

wxBitmap MakeAnalysisPicture(ANALYSIS_PICTURE picture, const wxSize& size) {
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  const CANVAS canvas{dc, size.x / 100.0, size.y / 100.0};
  const wxPen body(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT), canvas.L(3));
  const wxPen mark(wxColour(200, 30, 30), canvas.L(2));
  Draw(picture, canvas, body, mark);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
