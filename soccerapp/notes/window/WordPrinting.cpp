// The notes' printout and printing: the layout shared with the editor, page breaks, header, rule, preview window.
#include "soccerapp/notes/window/WordPrinting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/utils.h>

#include "platform/page_printout.h"
#include "platform/text_layout_dc.h"
#include "soccerapp/notes/window/WordRtfHandler.h"

CWordPrintout::CWordPrintout(const wxString& title, const WORD_PAGE& page, int pixelsPerInch)
    : wxRichTextPrintout(title), m_page(page), m_nPixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

wxRect CWordPrintout::CalcTextRect() const {
  const auto px = [this](int twips) { return CTextRulerModel::PixelsFromTwips(twips, m_nPixelsPerInch); };
  // As wide as the editor's lines: the same conversion of the same width.
  return wxRect(px(m_page.left), px(m_page.top), px(std::max(m_page.TextWidth(), 1440 / 4)),
                px(std::max(m_page.height - m_page.top - m_page.bottom, 1440 / 4)));
}

void CWordPrintout::OnPreparePrinting() {
  m_parts.clear();
  wxRichTextBuffer* buffer = GetRichTextBuffer();
  if (buffer == nullptr) return;
  wxBusyCursor wait;
  // The editor's measuring context (CWordEditCtrl): the same widths of the
  // same text in the same fonts.
  TextLayoutDC dc;
  m_nMeasuringPixelsPerInch = dc.GetPPI().x > 0 ? dc.GetPPI().x : 96;
  buffer->SetScale(1.0);
  // No picture taller than a page's text.
  CWordRtfHandler::SetPageTextHeight(*buffer, std::max(m_page.height - m_page.top - m_page.bottom, 1440 / 4));
  wxRichTextDrawingContext context(buffer);
  buffer->Defragment(context);
  buffer->UpdateRanges();
  buffer->Invalidate(wxRICHTEXT_ALL);
  int bottomMargin = 0;
  wxRichTextObject::GetTotalMargin(dc, buffer, buffer->GetAttributes(), m_nMarginLeft, m_nMarginRight, m_nMarginTop,
                                   bottomMargin);
  const wxRect text = CalcTextRect();
  const wxRect space(text.x - m_nMarginLeft, text.y - m_nMarginTop, text.width + m_nMarginLeft + m_nMarginRight,
                     text.height + m_nMarginTop + bottomMargin);
  buffer->Layout(dc, context, space, space, wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
  buffer->Invalidate(wxRICHTEXT_NONE);

  // A page takes the lines that end above its bottom margin; a paragraph
  // that asks for a page break starts a page.
  PAGE_PART part;
  bool pageHasLines = false;
  for (wxRichTextObjectList::compatibility_iterator node = buffer->GetChildren().GetFirst(); node;
       node = node->GetNext()) {
    auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
    if (paragraph == nullptr || !paragraph->IsShown()) continue;
    const wxRichTextLineVector& lines = paragraph->GetLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const wxRichTextLine* line = lines[i];
      const int y = line->GetAbsolutePosition().y;
      const bool hardBreak = i == 0 && paragraph->GetAttributes().HasPageBreak();
      if (pageHasLines && (hardBreak || y - part.top + line->GetSize().y > text.GetBottom() + 1)) {
        m_parts.push_back(part);
        part.start = line->GetAbsoluteRange().GetStart();
        part.top = y - text.y;
      }
      part.end = line->GetAbsoluteRange().GetEnd();
      pageHasLines = true;
    }
  }
  part.end = std::max(part.end, buffer->GetOwnRange().GetEnd());
  m_parts.push_back(part);
}

void CWordPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = int(m_parts.size());
  *pageFrom = 1;
  *pageTo = int(m_parts.size());
}

double CWordPrintout::ScaleDC(wxDC& dc) {
  int ppiX = 0, ppiY = 0;
  GetPPIPrinter(&ppiX, &ppiY);
  int pageWidth = 0, pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  int width = 0, height = 0;
  dc.GetSize(&width, &height);
  // A preview draws the page smaller than the printer's.
  const double previewScale = pageWidth > 0 && width > 0 ? double(width) / pageWidth : 1.0;
  const double scale = (ppiX > 0 ? double(ppiX) : double(m_nPixelsPerInch)) / m_nPixelsPerInch * previewScale;
  dc.SetUserScale(scale, scale);
  // A printer's page may be its printable area, inside the paper: the
  // margins are measured from the paper's edges.
  const wxRect paper = GetPaperRectPixels();
  const wxPoint origin = PrintService::CalcPaperOrigin(dc);
  dc.SetDeviceOrigin(origin.x + int(std::lround(paper.x * previewScale)),
                     origin.y + int(std::lround(paper.y * previewScale)));
  return scale;
}

bool CWordPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  wxRichTextBuffer* buffer = GetRichTextBuffer();
  if (dc == nullptr || buffer == nullptr || !HasPage(page)) return false;
  ScaleDC(*dc);
  // Each line as wide as it was measured, at any zoom of a preview.
  TextLayoutDC::UseLayoutMetrics(*dc);
  const wxRect text = CalcTextRect();
  const PAGE_PART& part = m_parts[std::size_t(page) - 1];
  // Sizes the text gives in tenths of a millimetre (indents, bullets) come
  // out in the pixels it was laid out in.
  const int ppi = dc->GetPPI().x > 0 ? dc->GetPPI().x : m_nMeasuringPixelsPerInch;
  buffer->SetScale(double(ppi) / m_nMeasuringPixelsPerInch);
  // The page's lines at its top margin; the lines of a paragraph that go on
  // another page are clipped (a paragraph draws all its lines). The room
  // above the first line (its capitals' marks) shows on the first page.
  const int above = page == 1 ? m_nMarginTop : 0;
  dc->SetLogicalOrigin(0, part.top);
  dc->SetClippingRegion(wxRect(0, text.y + part.top - above, text.GetRight() + 1 + m_nMarginRight,
                               text.height + above));
  wxRichTextDrawingContext context(buffer);
  const wxRect drawn(text.x - m_nMarginLeft, text.y + part.top, text.width + m_nMarginLeft + m_nMarginRight,
                     text.height);
  buffer->Draw(*dc, context, wxRichTextRange(part.start, part.end), wxRichTextSelection(), drawn, 0,
               wxRICHTEXT_DRAW_IGNORE_CACHE | wxRICHTEXT_DRAW_PRINT);
  dc->DestroyClippingRegion();
  dc->SetLogicalOrigin(0, 0);
  buffer->SetScale(1.0);

  if (IsPreview()) {
    dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    for (int x : {text.GetLeft(), text.GetRight() + 1}) dc->DrawLine(x, 0, x, 10000);
    for (int y : {text.GetTop(), text.GetBottom() + 1}) dc->DrawLine(0, y, 10000, y);
  }
  if (page > 1) DrawHeader(*dc, page);
  return true;
}

void CWordPrintout::DrawHeader(wxDC& dc, int page) {
  const wxRect text = CalcTextRect();
  dc.SetFont(CWordPrinting::CalcHeaderFont());
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  wxCoord width = 0, height = 0, descent = 0, leading = 0;
  dc.GetTextExtent("X", &width, &height, &descent, &leading);
  const int lineHeight = height + leading;
  const int y = text.y - int(2.2 * lineHeight);
  dc.DrawText("Soccer Dravik: " + GetTitle(), text.x, y);
  const wxString number = wxString::Format("-%d-", page);
  dc.DrawText(number, text.GetRight() + 1 - int(number.length()) * dc.GetCharWidth(), y);
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.DrawLine(text.x, text.y - lineHeight, text.GetRight() + 1, text.y - lineHeight);
}

CWordPrinting::CWordPrinting(const wxString& title, wxWindow* parent, const WORD_PAGE& page, int pixelsPerInch)
    : wxRichTextPrinting(title, parent), m_page(page), m_nPixelsPerInch(pixelsPerInch) {
  SetTitle(title);
  SetPrintData(PrintService::GetPrintData());
}

wxFont CWordPrinting::CalcHeaderFont() {
  return wxFontInfo(10).FaceName("Courier New").Family(wxFONTFAMILY_TELETYPE).Italic();
}

wxRichTextPrintout* CWordPrinting::CreatePrintout() { return new CWordPrintout(GetTitle(), m_page, m_nPixelsPerInch); }

wxRect CWordPrinting::CalcPreviewRect(const wxRect& parent, const wxRect& workArea) {
  wxRect rect = parent.IsEmpty() ? workArea : parent;
  rect.Deflate(rect.width / 16, rect.height / 16);
  rect.width = std::min(rect.width, workArea.width);
  rect.height = std::min(rect.height, workArea.height);
  rect.x = std::clamp(rect.x, workArea.x, workArea.GetRight() + 1 - rect.width);
  rect.y = std::clamp(rect.y, workArea.y, workArea.GetBottom() + 1 - rect.height);
  return rect;
}

bool CWordPrinting::DoPreview(wxRichTextPrintout* preview, wxRichTextPrintout* print) {
  wxPrintDialogData data(*GetPrintData());
  auto* printPreview = new wxPrintPreview(preview, print, &data);
  if (!printPreview->IsOk()) {
    delete printPreview;  // deletes both printouts
    return false;
  }
  wxWindow* parent = GetParentWindow();
  wxWindow* top = parent != nullptr ? wxGetTopLevelParent(parent) : nullptr;
  const int display = top != nullptr ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
  const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const wxRect rect = CalcPreviewRect(top != nullptr ? top->GetScreenRect() : wxRect(), workArea);
  // Made at its place and size: the window manager is given the place once.
  auto* frame = new wxPreviewFrame(printPreview, parent, GetTitle() + " Preview", rect.GetPosition(), rect.GetSize());
  frame->Initialize();
  // Where the toolkit does not yet know the borders of such a window (the
  // first one after a maximised main window, under openbox) it shows the
  // window only once the window manager has told them, and gives it sizes
  // far below its own on the way (2 x 1, then 665 x 43). Laid out there,
  // inside GTK's allocation, the bar would squeeze its buttons below their
  // least height (GTK complains of each) and the page would have no height
  // (cairo complains of it): the window keeps its parts where they are
  // until it has room for the bar and some of the page again, and so does
  // the bar for its buttons.
  if (wxPreviewControlBar* bar = frame->GetControlBar()) {
    const auto leastOf = [bar] { return bar->GetSizer() != nullptr ? bar->GetSizer()->GetMinSize() : wxSize(); };
    frame->Bind(wxEVT_SIZE, [frame, leastOf](wxSizeEvent& event) {
      const wxSize client = frame->GetClientSize();
      if (client.x >= leastOf().x && client.y > leastOf().y) event.Skip();
    });
    bar->Bind(wxEVT_SIZE, [leastOf](wxSizeEvent& event) {
      if (event.GetSize().x >= leastOf().x && event.GetSize().y >= leastOf().y) event.Skip();
    });
  }
  // The page is drawn when the window is idle, and its number then shown in
  // the status bar, which repaints that field. Before the window has room
  // the bar is a few pixels high and the field has no size (pixman
  // complains of the repaint): the page waits until the field has room.
  wxStatusBar* status = frame->GetStatusBar();
  if (wxPreviewCanvas* canvas = printPreview->GetCanvas(); status != nullptr && canvas != nullptr) {
    canvas->Bind(wxEVT_IDLE, [status](wxIdleEvent& event) {
      wxRect field;
      if (status->GetFieldRect(0, field) && field.width > 0 && field.height > 0) event.Skip();
    });
  }
  // Openbox frames the window where it chooses (the screen's top-left
  // corner over a maximised main window), not where it was asked: the
  // window's first place once framed is mended to the one asked for, with
  // the size asked for (GTK may then be passing through the small ones).
  auto placed = std::make_shared<bool>(false);
  frame->Bind(wxEVT_MOVE, [frame, placed, rect](wxMoveEvent& event) {
    event.Skip();
    if (*placed || !frame->IsShownOnScreen()) return;
    *placed = true;
    if (event.GetPosition() != rect.GetPosition()) frame->CallAfter([frame, rect] { frame->SetSize(rect); });
  });
  frame->SetSize(rect);
  frame->Show();
  // The keyboard is the page's from the start: Escape closes the window (as
  // its Close button does), the arrows turn the pages.
  if (wxPreviewCanvas* canvas = printPreview->GetCanvas()) canvas->SetFocus();
  m_previewFrame = frame;
  return true;
}

wxFrame* CWordPrinting::GetPreviewFrame() const { return wxDynamicCast(m_previewFrame.get(), wxFrame); }

bool CWordPrinting::PrintNotes(const wxRichTextBuffer& buffer, bool prompt) {
  SetRichTextBufferPrinting(new wxRichTextBuffer(buffer));
  std::unique_ptr<wxRichTextPrintout> printout(CreatePrintout());
  printout->SetRichTextBuffer(GetRichTextBufferPrinting());
  return PrintService::Print(GetParentWindow(), *printout, prompt) == PrintResult::Printed;
}

bool CWordPrinting::PreviewNotes(const wxRichTextBuffer& buffer) {
  SetPrintData(PrintService::GetPrintData());
  return PreviewBuffer(buffer);
}
