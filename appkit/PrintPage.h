// The printed page of a view: the captured image fitted under a header, the subject and the place below it.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class CDib;
class wxDC;

// The page's texts as each program words them; each format takes its one
// value. Golf: "3D Orvex Basic: ", "Page %d", "Golfer Name: %s",
// "Golf Course: %s".
struct KIT_PRINT_PAGE_TABLE {
  const char* titlePrefix;    // before the document's title
  const char* pageFormat;     // the page number
  const char* subjectFormat;  // the body model's subject name
  const char* placeFormat;    // the body model's place (capture site, course) name
};

// The four lines of one page, as drawn.
struct PRINT_PAGE_TEXT {
  wxString title;    // the prefix and the document's title
  wxString page;     // "Page 1"
  wxString subject;  // "Golfer Name: ..."
  wxString place;    // "Golf Course: ..."
};

PRINT_PAGE_TEXT MakePrintPageText(const KIT_PRINT_PAGE_TABLE& table, const wxString& documentTitle,
                                  const wxString& subject, const wxString& place);

// Sizes in hundredths of an inch, y downward from the paper's top-left
// corner. The image area leaves half an inch at the sides and an inch at top
// and bottom: (50, 100) to (W - 50, H - 100). The image takes one hundredth
// of an inch a pixel; a wider or taller one is fitted into the area keeping
// its aspect (integer arithmetic). The page gets the whole image: the device
// scales it into that rectangle, so no pixel is dropped before it.
wxRect CalcPrintImageArea(const wxSize& page);
wxRect CalcPrintImageRect(const wxSize& page, const wxSize& image);

// Draws the page: the image, then with a 12-point italic monospace font the
// title at the area's left and the page text at its right one and a half
// lines above the image, a rule half a line above it, and the subject and
// place lines two and three lines below it.
void DrawPrintPage(wxDC& dc, const wxSize& page, const CDib& dib, const PRINT_PAGE_TEXT& text);
