// Printing of the notes: header, rule above the text, dotted margins in previews, over wxRichTextPrinting.
#pragma once

#include <wx/richtext/richtextprint.h>

#include "soccerapp/notes/WordFileRules.h"

// A page of the notes: wx lays the text out by the page and prints the
// header (from page 2 on); on every page after the first a rule runs from the
// left to the right margin one line height of the header font above the text,
// and previews show the margins as dotted lines.
class CWordPrintout : public wxRichTextPrintout {
 public:
  explicit CWordPrintout(const wxString& title) : wxRichTextPrintout(title) {}
  bool OnPrintPage(int page) override;
};

// The notes' printing: "Soccer Dravik: <title>" at the left and "-<page>-" at
// the right of the header in Courier New italic 10 points, not on page 1;
// margins from the view (twips); the program's printer (PrintService).
class CWordPrinting : public wxRichTextPrinting {
 public:
  CWordPrinting(const wxString& title, wxWindow* parent, const WORD_MARGINS& margins);

  // Prints the buffer (with the print dialog when prompt); false when
  // nothing was printed.
  bool PrintNotes(const wxRichTextBuffer& buffer, bool prompt);
  // Opens the preview of the buffer.
  bool PreviewNotes(const wxRichTextBuffer& buffer);

  static wxFont CalcHeaderFont();

 protected:
  wxRichTextPrintout* CreatePrintout() override;

 private:
  WORD_MARGINS m_margins;
};
