// PagePrintout: one printed page drawn in hundredths of an inch, with print and preview helpers.
#pragma once

#include <functional>

#include <wx/print.h>

class wxFrame;
class wxWindow;

// A one-page printout. Before the page is drawn the DC is set up so that one
// logical unit is a hundredth of an inch on the paper, x to the right and y
// downward from the paper's top-left corner: the page is W x H units with
// W = paper width in mm x 1000 / 254 and H likewise (integer division). The
// same drawing code serves printing and preview.
class PagePrintout : public wxPrintout {
 public:
  using DrawPage = std::function<void(wxDC& dc, const wxSize& pageHundredths)>;

  PagePrintout(const wxString& title, DrawPage draw);

  // The page size in hundredths of an inch from the paper size in mm.
  static wxSize CalcPageHundredths(const wxSize& paperMM);

  bool OnPrintPage(int page) override;
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

 private:
  DrawPage m_draw;
};

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

class PrintService {
 public:
  // The program's printer and paper choice, which printing and previews use
  // and the print dialog updates (a print mode of wxPRINT_MODE_FILE with a
  // file name prints to that file).
  static wxPrintData& GetPrintData();
  // Prints through the print dialog (prompt) or straight to the default
  // printer. Without the dialog, print data that prints to a file named
  // "*.pdf" writes that file itself (no printer needed, see PdfPrinter).
  static PrintResult Print(wxWindow* parent, wxPrintout& printout, bool prompt);
  // Why the last Print answered Failed, when it knows (else empty).
  static const wxString& GetFailureText();
  // Opens a preview window for the page (the preview owns both printouts; the
  // second one is what its Print button prints). onClosed runs when the
  // preview window closes. Null when no preview can be made (no printer).
  static wxFrame* ShowPreview(wxFrame* parent, PagePrintout* preview, PagePrintout* print,
                              const wxString& title, std::function<void()> onClosed);
  // After a preview window closes: window's top-level window comes to the
  // front with window focused, once the preview has gone (the window
  // manager alone would leave the keyboard with no window, or another).
  // Nothing when window is gone by then.
  static void GiveKeyboardBack(wxWindow* window);
  // Where the paper's top-left corner lies in dc's device units. The
  // toolkit's printer contexts put their origin there, except that GTK's
  // landscape pages are shifted by the difference between the paper's
  // default margins (by 22.3 points across an A4 page): the shift is read
  // from the cairo context, whose device space is the printed page. (0, 0)
  // for every other context.
  static wxPoint CalcPaperOrigin(const wxDC& dc);
  // Print Setup: the page set-up dialog (through the message seam, kind
  // "PageSetup") over the program's print data. OK keeps the paper,
  // orientation and printer chosen for the prints and previews that follow;
  // true then.
  static bool PageSetup(wxWindow* parent);
};
