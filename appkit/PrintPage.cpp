// The printed page of a view: the captured image fitted under a header, the subject and the place below it.
#include "appkit/PrintPage.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/pen.h>

#include "appkit/Dib.h"

namespace {

// Builds the texts of one printed page and draws it, in the paper units of the page size it is
// given. MakePrintPageText fills the table's formats; DrawPrintPage then gets the image area from
// the margins, fits the image into it from the top-left corner and hangs the text lines on the
// area's top and the fitted image's height.
constexpr int kSideMargin = 50;
constexpr int kTopMargin = 100;
constexpr int kPointSize = 12;

wxFont MakePrintFont() {
  wxFontInfo info(kPointSize);
  info.Family(wxFONTFAMILY_TELETYPE).Italic();
  // The face is asked for only where it is installed; elsewhere the teletype family picks the
  // font.
  if (wxFontEnumerator::IsValidFacename("Courier New")) info.FaceName("Courier New");
  return wxFont(info);
}

}  // namespace

PRINT_PAGE_TEXT MakePrintPageText(const KIT_PRINT_PAGE_TABLE& table, const wxString& documentTitle,
                                  const wxString& subject, const wxString& place) {
  PRINT_PAGE_TEXT text;
  text.title = wxString::FromUTF8(table.titlePrefix) + documentTitle;
  text.page = wxString::Format(wxString::FromUTF8(table.pageFormat), 1);
  text.subject = wxString::Format(wxString::FromUTF8(table.subjectFormat), subject);
  text.place = wxString::Format(wxString::FromUTF8(table.placeFormat), place);
  return text;
}

wxRect CalcPrintImageArea(const wxSize& page) {
  // The two-point wxRect counts both corners as inside, hence the - 1: a page 850 wide gives
  // columns 50 to 799, a width of 750.
  return wxRect(wxPoint(kSideMargin, kTopMargin), wxPoint(page.x - kSideMargin - 1, page.y - kTopMargin - 1));
}

wxRect CalcPrintImageRect(const wxSize& page, const wxSize& image) {
  const wxRect area = CalcPrintImageArea(page);
  long w = image.x, h = image.y;
  const long a = area.width, b = area.height;
  // Width first, then height on the result, so an image too large both ways still fits. In an area
  // of 750 x 900, 1500 x 3000 becomes 750 x 1500 and then 450 x 900. A smaller image keeps its
  // size.
  if (w > a && w > 0) {
    h = a * h / w;
    w = a;
  }
  if (h > b && h > 0) {
    w = b * w / h;
    h = b;
  }
  return wxRect(area.x, area.y, int(w), int(h));
}

void DrawPrintPage(wxDC& dc, const wxSize& page, const CDib& dib, const PRINT_PAGE_TEXT& text) {
  const wxRect area = CalcPrintImageArea(page);
  const wxRect image = CalcPrintImageRect(page, dib.GetDimensions());
  dib.Draw(dc, image.x, image.y, image.width, image.height);

  const wxFont previous = dc.GetFont();
  dc.SetFont(MakePrintFont());
  const wxFontMetrics metrics = dc.GetFontMetrics();
  const int line = metrics.height + metrics.externalLeading;
  const int charWidth = metrics.averageWidth;
  const wxString& pageText = text.page;
  const int left = area.GetLeft();
  const int right = area.GetRight() + 1;
  const int top = area.GetTop();
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text.title, left, top - line * 3 / 2);
  // Set flush right by estimate: the character count times the average width, which suits a
  // monospace font.
  dc.DrawText(pageText, right - int(pageText.length()) * charWidth, top - line * 3 / 2);
  // The rule stops on the area's last column: drawn to the margin's edge,
  // the pen's cap marked the margin.
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(left, top - line / 2, area.GetRight(), top - line / 2);
  // Measured from the fitted image's height, not the area's, so the lines move up under a short
  // image.
  dc.DrawText(text.subject, left, top + image.height + 2 * line);
  dc.DrawText(text.place, left, top + image.height + 3 * line);
  if (previous.IsOk()) dc.SetFont(previous);
}
