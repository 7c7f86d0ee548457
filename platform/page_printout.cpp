// PagePrintout: one printed page drawn in hundredths of an inch, with print and preview helpers.
#include "platform/page_printout.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <utility>

#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

#include "platform/message_seam.h"
#include "platform/pdf_printer.h"

namespace {

// Built on first use and kept for the whole run. Print clears and fills this one string and
// GetFailureText hands out a reference to it, so the text a caller reads changes with the next
// Print.
wxString& FailureText() {
  static wxString text;
  return text;
}

}  // namespace

PagePrintout::PagePrintout(const wxString& title, DrawPage draw)
    : wxPrintout(title), m_draw(std::move(draw)) {}

// Multiplies before dividing, so only the final fraction is lost: A4, 210 x 297 mm, gives 210000 /
// 254 = 826 and 297000 / 254 = 1169.
wxSize PagePrintout::CalcPageHundredths(const wxSize& paperMM) {
  return wxSize(paperMM.x * 1000 / 254, paperMM.y * 1000 / 254);
}

bool PagePrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || page != 1) return false;
  int widthMM = 0, heightMM = 0;
  GetPageSizeMM(&widthMM, &heightMM);
  const wxSize page100 = CalcPageHundredths(wxSize(widthMM, heightMM));
  if (page100.x <= 0 || page100.y <= 0) return false;
  // Sets both the scale and the device origin, so it has to come before the origin is read and
  // corrected below.
  FitThisSizeToPaper(page100);
  // At the paper's corner: GTK shifts a landscape page off it.
  const wxPoint origin = dc->GetDeviceOrigin() + PrintService::CalcPaperOrigin(*dc);
  dc->SetDeviceOrigin(origin.x, origin.y);
  if (m_draw) m_draw(*dc, page100);
  return true;
}

void PagePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

wxPrintData& PrintService::GetPrintData() {
  static wxPrintData data;
  return data;
}

const wxString& PrintService::GetFailureText() { return FailureText(); }

PrintResult PrintService::Print(wxWindow* parent, wxPrintout& printout, bool prompt) {
  // Only the PDF branch writes a text, so without this a later failure through wxPrinter would
  // show an earlier one's reason.
  FailureText().clear();
  if (!prompt && PdfPrinter::PrintsToPdfFile(GetPrintData())) {
    const wxPrintData& data = GetPrintData();
    return PdfPrinter::Print(printout, data, data.GetFilename(), &FailureText()) ? PrintResult::Printed
                                                                                  : PrintResult::Failed;
  }
  wxPrintDialogData dialogData(GetPrintData());
  wxPrinter printer(&dialogData);
  if (printer.Print(parent, &printout, prompt)) {
    // The dialog worked on a copy of the print data; its choices are kept only after a successful
    // print.
    GetPrintData() = printer.GetPrintDialogData().GetPrintData();
    return PrintResult::Printed;
  }
  switch (wxPrinter::GetLastError()) {
    case wxPRINTER_CANCELLED:
      return PrintResult::Cancelled;
    case wxPRINTER_ERROR:
      // A printout that has no DC at this point is taken to mean that no printer could be opened.
      return printout.GetDC() ? PrintResult::Failed : PrintResult::NoPrinter;
    case wxPRINTER_NO_ERROR:
      break;
  }
  return PrintResult::Failed;
}

wxFrame* PrintService::ShowPreview(wxFrame* parent, PagePrintout* preview, PagePrintout* print,
                                   const wxString& title, std::function<void()> onClosed) {
  wxPrintDialogData dialogData(GetPrintData());
  auto* printPreview = new wxPrintPreview(preview, print, &dialogData);
  if (!printPreview->IsOk()) {
    delete printPreview;  // deletes both printouts
    return nullptr;
  }
  auto* frame = new wxPreviewFrame(printPreview, parent, title);
  // This handler runs ahead of the frame's own close handler, and Skip passes the event on to it;
  // without that the preview would not close. The frame therefore still exists while onClosed
  // runs.
  frame->Bind(wxEVT_CLOSE_WINDOW, [onClosed = std::move(onClosed)](wxCloseEvent& event) {
    event.Skip();
    if (onClosed) onClosed();
  });
  // Creates the canvas and the control bar, so it must precede Show and the GetCanvas call below.
  frame->Initialize();
  // Over the main window, nearly as large, and with the keyboard (Escape
  // closes it, the arrows page): the window manager would put a window it
  // is given no place for in the screen's corner.
  if (parent != nullptr && parent->IsShownOnScreen()) {
    const wxRect over = parent->GetScreenRect();
    // Deflate takes the margin off each side: over a 1600 x 960 window, 100 and 60 go from each
    // edge, leaving 1400 x 840 centred on it.
    frame->SetSize(over.Deflate(over.width / 16, over.height / 16));
  }
  frame->Show();
  frame->Raise();
  if (wxWindow* canvas = printPreview->GetCanvas()) canvas->SetFocus();
  return frame;
}

void PrintService::GiveKeyboardBack(wxWindow* window) {
  if (window == nullptr) return;
  const wxWeakRef<wxWindow> back(window);
  // Deferred to the event loop because a closing preview is still there during its close event.
  // The weak reference turns null if the window is destroyed in between.
  window->CallAfter([back] {
    wxWindow* target = back.get();
    if (target == nullptr || target->IsBeingDeleted()) return;
    if (wxWindow* top = wxGetTopLevelParent(target)) top->Raise();
    target->SetFocus();
  });
}

wxPoint PrintService::CalcPaperOrigin(const wxDC& dc) {
  // The contexts drawn through wx's graphics (memory, PDF file) have their
  // device space on the paper already.
  if (dc.GetGraphicsContext() != nullptr) return wxPoint();
  auto* cr = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
  if (cr == nullptr) return wxPoint();
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // Only a plain scale and shift is understood.
  if (matrix.xy != 0 || matrix.yx != 0 || matrix.xx <= 0 || matrix.yy <= 0) return wxPoint();
  double x = 0, y = 0;
  // Maps the user origin to the printed page, which yields the context's shift. Dividing by the
  // scale and negating gives the offset that cancels it: scale 2 and shift 50 give -25, and -25 *
  // 2 + 50 = 0.
  cairo_user_to_device(cr, &x, &y);
  return wxPoint(int(std::lround(-x / matrix.xx)), int(std::lround(-y / matrix.yy)));
}

bool PrintService::PageSetup(wxWindow* parent) {
  // The dialog edits this copy, so cancelling leaves the program's print data as it was.
  wxPageSetupDialogData data(GetPrintData());
  std::unique_ptr<wxPageSetupDialogBase> dialog(wxPrintFactory::GetFactory()->CreatePageSetupDialog(parent, &data));
  if (!dialog) return false;
  if (MessageSeam::RunModal(*dialog, "PageSetup", wxString()) != wxID_OK) return false;
  GetPrintData() = dialog->GetPageSetupDialogData().GetPrintData();
  return true;
}
