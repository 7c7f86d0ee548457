// The notes' printout and printing: header data, the rule, the preview's dotted margins.
#include "soccerapp/notes/window/WordPrinting.h"

#include <memory>

#include <wx/dc.h>

#include "platform/page_printout.h"
#include "soccerapp/notes/WordRulerModel.h"

bool CWordPrintout::OnPrintPage(int page) {
  if (!wxRichTextPrintout::OnPrintPage(page)) return false;
  wxDC* dc = GetDC();
  if (dc == nullptr) return true;
  wxRect textRect, headerRect, footerRect;
  CalculateScaling(dc, textRect, headerRect, footerRect);
  if (IsPreview()) {
    dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    for (int x : {textRect.GetLeft(), textRect.GetRight()}) dc->DrawLine(x, 0, x, 10000);
    for (int y : {textRect.GetTop(), textRect.GetBottom()}) dc->DrawLine(0, y, 10000, y);
  }
  if (page > 1) {
    dc->SetFont(GetHeaderFooterData().GetFont());
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    dc->GetTextExtent("X", &width, &height, &descent, &leading);
    const int lineHeight = height + leading;
    dc->SetPen(wxPen(*wxBLACK, 1));
    const int y = textRect.GetTop() - lineHeight;
    dc->DrawLine(textRect.GetLeft(), y, textRect.GetRight(), y);
  }
  return true;
}

CWordPrinting::CWordPrinting(const wxString& title, wxWindow* parent, const WORD_MARGINS& margins)
    : wxRichTextPrinting(title, parent), m_margins(margins) {
  SetTitle(title);
  SetHeaderText("Soccer Dravik: @TITLE@", wxRICHTEXT_PAGE_ALL, wxRICHTEXT_PAGE_LEFT);
  SetHeaderText("-@PAGENUM@-", wxRICHTEXT_PAGE_ALL, wxRICHTEXT_PAGE_RIGHT);
  SetShowOnFirstPage(false);
  SetHeaderFooterFont(CalcHeaderFont());
  SetPrintData(PrintService::GetPrintData());
}

wxFont CWordPrinting::CalcHeaderFont() {
  return wxFontInfo(10).FaceName("Courier New").Family(wxFONTFAMILY_TELETYPE).Italic();
}

wxRichTextPrintout* CWordPrinting::CreatePrintout() {
  auto* printout = new CWordPrintout(GetTitle());
  printout->SetHeaderFooterData(GetHeaderFooterData());
  printout->SetMargins(WordTenthsFromTwips(m_margins.top), WordTenthsFromTwips(m_margins.bottom),
                       WordTenthsFromTwips(m_margins.left), WordTenthsFromTwips(m_margins.right));
  return printout;
}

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
