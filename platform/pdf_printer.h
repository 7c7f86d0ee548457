// PdfPrinter: prints a wxPrintout into a PDF file without a printer, as printing to a file does.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxPrintData;
class wxPrintout;

// The printout sees a printer of 72 dots an inch whose page is the print
// data's paper (its orientation applied): page size in pixels = paper size in
// points, the paper rectangle the whole page. Every page the printout has in
// its range is drawn on a PDF page of that size through wx's cairo graphics
// renderer, so text stays text and images are embedded. The file is written
// whole through a temporary file beside it and renamed into place: a failure
// leaves no file and an existing file unchanged.
class PdfPrinter {
 public:
  static constexpr int kDotsPerInch = 72;

  // True when data prints to a file (wxPRINT_MODE_FILE) whose name ends in
  // ".pdf" in any case.
  static bool PrintsToPdfFile(const wxPrintData& data);
  // The paper's width and height in millimetres, landscape swapped; A4 when
  // the data names no paper.
  static wxSize GetPaperSizeMM(const wxPrintData& data);
  // Prints printout into path on data's paper; false with *error set (a text
  // for the user) when nothing could be printed or the file not written.
  static bool Print(wxPrintout& printout, const wxPrintData& data, const wxString& path, wxString* error);
};
