// Drawing in code of the bitmaps the kit and the programs register by resource id.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace kitart {

// The colours CKitBitmaps::LoadMapped turns into the 3D face, shadow and
// highlight; and black.
extern const wxColour kFace;
extern const wxColour kShadow;
extern const wxColour kHighlight;
extern const wxColour kInk;

// A 24-bit canvas of the given size filled with the face grey.
class CCanvas {
 public:
  CCanvas(int width, int height);
  wxMemoryDC& Dc() { return m_dc; }
  wxImage Finish();

 private:
  wxBitmap m_bitmap;
  wxMemoryDC m_dc;
};

void Fill(wxDC& dc, const wxColour& colour, int x, int y, int w, int h);
void Line(wxDC& dc, const wxColour& colour, int width, int x0, int y0, int x1, int y1);
// A filled polygon, moved by (dx, dy).
void Polygon(wxDC& dc, const wxColour& colour, std::vector<wxPoint> points, int dx = 0, int dy = 0);
void Disc(wxDC& dc, const wxColour& fill, const wxColour& edge, int cx, int cy, int r);
// A button face: raised (highlight top-left, shadow and black bottom-right)
// or pressed (shadow top-left, highlight bottom-right). Drawn with filled
// one-pixel rectangles: exact colours, which LoadMapped looks for.
void Bevel(wxDC& dc, int x, int y, int w, int h, bool pressed);

}  // namespace kitart
