// Drawing in code of the bitmaps the kit and the programs register by resource id.
#include "appkit/KitArtwork.h"

namespace kitart {

// Paints small pictures into an off-screen 24-bit bitmap: a canvas starts out face grey, the
// helpers draw on its device context, and Finish returns the pixels as an image. The helpers leave
// their pen and brush set on the context, so code that draws on it directly must set its own.
const wxColour kFace(192, 192, 192);
const wxColour kShadow(128, 128, 128);
const wxColour kHighlight(255, 255, 255);
const wxColour kInk(0, 0, 0);

CCanvas::CCanvas(int width, int height) : m_bitmap(width, height, 24), m_dc(m_bitmap) {
  m_dc.SetBackground(wxBrush(kFace));
  m_dc.Clear();
}

wxImage CCanvas::Finish() {
  // The bitmap has to leave the device context before it is converted; nothing can be drawn on the
  // canvas after this.
  m_dc.SelectObject(wxNullBitmap);
  return m_bitmap.ConvertToImage();
}

void Fill(wxDC& dc, const wxColour& colour, int x, int y, int w, int h) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  dc.DrawRectangle(x, y, w, h);
}

void Line(wxDC& dc, const wxColour& colour, int width, int x0, int y0, int x1, int y1) {
  dc.SetPen(wxPen(colour, width));
  dc.DrawLine(x0, y0, x1, y1);
}

void Polygon(wxDC& dc, const wxColour& colour, std::vector<wxPoint> points, int dx, int dy) {
  dc.SetPen(wxPen(colour));
  dc.SetBrush(wxBrush(colour));
  dc.DrawPolygon(static_cast<int>(points.size()), points.data(), dx, dy);
}

void Disc(wxDC& dc, const wxColour& fill, const wxColour& edge, int cx, int cy, int r) {
  dc.SetPen(wxPen(edge));
  dc.SetBrush(wxBrush(fill));
  dc.DrawCircle(cx, cy, r);
}

void Bevel(wxDC& dc, int x, int y, int w, int h, bool pressed) {
  const wxColour& topLeft = pressed ? kShadow : kHighlight;
  const wxColour& bottomRight = pressed ? kHighlight : kShadow;
  Fill(dc, topLeft, x, y, w - 1, 1);
  Fill(dc, topLeft, x, y, 1, h - 1);
  Fill(dc, bottomRight, x + w - 1, y, 1, h);
  Fill(dc, bottomRight, x, y + h - 1, w, 1);
  // A raised face gets a second shadow line inside the first: for 21 x 20 at (0, 0), column 19 and
  // row 18 beside column 20 and row 19.
  if (!pressed) {
    Fill(dc, kShadow, x + w - 2, y + 1, 1, h - 2);
    Fill(dc, kShadow, x + 1, y + h - 2, w - 2, 1);
  }
}

}  // namespace kitart
