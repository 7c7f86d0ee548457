// Printing a printout through GTK's own printer context into a PDF file, without the print dialog or a printer.
#pragma once

#include <string>

#include <wx/cmndata.h>
#include <wx/gdicmn.h>

class wxPrintout;

namespace printtest {

// Runs printout's first page on the toolkit's printer context (wxPrinterDC
// over the GtkPrintContext of a print operation exporting to path), set up
// as wx's GTK printer sets a printout up: the page is the paper, in the
// context's pixels. The operation exports (no printer list is asked for).
// shift_pt moves the context's origin off the paper's corner by that many
// points before wx takes it, as GTK leaves a landscape page's context when
// the paper's default margins differ side to side. False with the reason in
// *error.
bool PrintOnGtkPage(wxPrintout& printout, wxPrintOrientation orientation, const wxRealPoint& shift_pt,
                    const std::string& path, std::string* error);

}  // namespace printtest
