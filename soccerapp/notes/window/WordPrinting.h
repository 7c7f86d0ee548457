// Printing of the notes: the text laid out as the editor lays it out, page breaks, header, rule, dotted margins in previews.
#pragma once

#include <vector>

#include <wx/richtext/richtextprint.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "soccerapp/notes/WordRulerModel.h"

class wxFrame;

// The notes' printed pages. The text is laid out as the editor lays it out
// (measured in a memory context of the screen, unscaled, its lines as wide
// as the page less its margins at the screen's pixels per inch), so that
// its lines break where the editor's do, and the pages where the preview's
// and the printer's do: the page breaks do not depend on the device. Each
// page is then drawn on the device scaled from screen pixels to the paper.
// From page 2 on the header: "Soccer Dravik: <title>" at the left margin and
// "-<page>-" at the right, in Courier New italic 10 points, 2.2 line heights
// above the text, and a rule from the left to the right margin one line
// height above it; previews show the margins as dotted lines.
class CWordPrintout : public wxRichTextPrintout {
 public:
  // page: the paper and its margins, in twips; pixelsPerInch: the screen's,
  // at which the editor converts the page's width to its lines' width.
  CWordPrintout(const wxString& title, const WORD_PAGE& page, int pixelsPerInch);

  // A page's part of the text: its first and last character positions and
  // how far down the laid-out text its first line is (in screen pixels).
  struct PAGE_PART {
    long start = 0;
    long end = 0;
    int top = 0;
    bool operator==(const PAGE_PART&) const = default;
  };
  const std::vector<PAGE_PART>& GetPageParts() const { return m_parts; }

  // The text's rectangle on the page in screen pixels (the units the text is
  // laid out and the page drawn in).
  wxRect CalcTextRect() const;

  void OnPreparePrinting() override;
  bool HasPage(int page) override { return page >= 1 && page <= int(m_parts.size()); }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

 private:
  // Scales dc so that one unit is a screen pixel on the paper, from the
  // paper's top-left corner (a printer's page may start inside it); the scale.
  double ScaleDC(wxDC& dc);
  void DrawHeader(wxDC& dc, int page);

  WORD_PAGE m_page;
  int m_nPixelsPerInch;
  // The pixels per inch of the context the text was measured in.
  int m_nMeasuringPixelsPerInch = 96;
  // The buffer's margins around the text (padding, border), in pixels.
  int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0;
  std::vector<PAGE_PART> m_parts;
};

// The notes' printing over the program's printer (PrintService): the page
// and margins of the view (twips), the header in Courier New italic 10 points.
// The preview window opens over the parent, inside the screen's work area.
class CWordPrinting : public wxRichTextPrinting {
 public:
  CWordPrinting(const wxString& title, wxWindow* parent, const WORD_PAGE& page, int pixelsPerInch);

  // Prints the buffer (with the print dialog when prompt); false when
  // nothing was printed.
  bool PrintNotes(const wxRichTextBuffer& buffer, bool prompt);
  // Opens the preview of the buffer.
  bool PreviewNotes(const wxRichTextBuffer& buffer);
  // The preview window last opened (null once it is closed).
  wxFrame* GetPreviewFrame() const;

  static wxFont CalcHeaderFont();
  // Where a preview window goes: over the parent's rectangle less a
  // sixteenth of it on each side, moved and shrunk into the work area.
  static wxRect CalcPreviewRect(const wxRect& parent, const wxRect& workArea);

 protected:
  wxRichTextPrintout* CreatePrintout() override;
  bool DoPreview(wxRichTextPrintout* preview, wxRichTextPrintout* print) override;

 private:
  WORD_PAGE m_page;
  int m_nPixelsPerInch;
  wxWindowRef m_previewFrame;
};
