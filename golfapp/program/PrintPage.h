// The printed page of a view: the captured image fitted under a header, the golfer and course below it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class CDib;
class wxDC;

struct PRINT_PAGE_TEXT {
  wxString title;   // "3D Orvex Basic: " + the document's title
  wxString golfer;  // the body model's subject name
  wxString course;  // the body model's place name
};

// Sizes in hundredths of an inch, y downward from the paper's top-left
// corner. The image area leaves half an inch at the sides and an inch at top
// and bottom: (50, 100) to (W - 50, H - 100). The image takes one hundredth
// of an inch a pixel; a wider or taller one is fitted into the area keeping
// its aspect (integer arithmetic). The page gets the whole image: the device
// scales it into that rectangle, so no pixel is dropped before it.
wxRect CalcPrintImageArea(const wxSize& page);
wxRect CalcPrintImageRect(const wxSize& page, const wxSize& image);

// Draws the page: the image, then with a 12-point italic monospace font the
// title at the area's left and "Page 1" at its right one and a half lines
// above the image, a rule half a line above it, and "Golfer Name: ..." and
// "Golf Course: ..." two and three lines below it.
void DrawPrintPage(wxDC& dc, const wxSize& page, const CDib& dib, const PRINT_PAGE_TEXT& text);
