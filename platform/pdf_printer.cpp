// PdfPrinter: prints a wxPrintout into a PDF file without a printer, as printing to a file does.
#include "platform/pdf_printer.h"

#include <unistd.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/cmndata.h>
#include <wx/dcgraph.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/paper.h>
#include <wx/print.h>

namespace {

constexpr double kMillimetresPerInch = 25.4;
const wxSize kA4(210, 297);

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// A printer's DC over a cairo context: it knows its page's size in pixels
// and millimetres and its resolution, as printouts ask a printer DC.
class PdfPageDCImpl : public wxGCDCImpl {
 public:
  PdfPageDCImpl(wxDC* owner, wxGraphicsContext* context, const wxSize& pixels, const wxSize& mm)
      : wxGCDCImpl(owner, context), m_pixels(pixels), m_mm(mm) {}
  wxSize GetPPI() const override { return wxSize(PdfPrinter::kDotsPerInch, PdfPrinter::kDotsPerInch); }
  void DoGetSize(int* width, int* height) const override {
    if (width != nullptr) *width = m_pixels.x;
    if (height != nullptr) *height = m_pixels.y;
  }
  void DoGetSizeMM(int* width, int* height) const override {
    if (width != nullptr) *width = m_mm.x;
    if (height != nullptr) *height = m_mm.y;
  }

 private:
  wxSize m_pixels;
  wxSize m_mm;
};

class PdfPageDC : public wxDC {
 public:
  PdfPageDC(wxGraphicsContext* context, const wxSize& pixels, const wxSize& mm)
      : wxDC(new PdfPageDCImpl(this, context, pixels, mm)) {}
};

// Runs the printout's pages on dc, as a printer runs them. false when the
// printout has no page or refuses one.
bool PrintPages(wxPrintout& printout, wxDC& dc, cairo_t* cr) {
  printout.SetDC(&dc);
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  fromPage = std::max(fromPage, minPage);
  toPage = std::min(toPage, maxPage);
  bool ok = maxPage > 0 && fromPage <= toPage;
  int printed = 0;
  if (ok) {
    printout.OnBeginPrinting();
    ok = printout.OnBeginDocument(fromPage, toPage);
    for (int page = fromPage; ok && page <= toPage && printout.HasPage(page); ++page) {
      cairo_save(cr);
      dc.StartPage();
      ok = printout.OnPrintPage(page);
      dc.EndPage();
      cairo_restore(cr);
      cairo_show_page(cr);
      ++printed;
    }
    printout.OnEndDocument();
    printout.OnEndPrinting();
  }
  printout.SetDC(nullptr);
  return ok && printed > 0;
}

// Writes bytes to a new file beside path and renames it into place; on any
// failure the new file goes and whatever was at path stays.
bool WriteWhole(const wxString& path, const std::string& bytes) {
  wxLogNull quiet;  // the caller reports the failure
  // A name of this process's own beside path, created only when not there,
  // with the permissions any new file gets.
  wxFile file;
  wxString temp;
  for (int attempt = 0; attempt < 100 && !file.IsOpened(); ++attempt) {
    temp = wxString::Format("%s.%ld-%d~", path, long(getpid()), attempt);
    if (file.Create(temp, false, wxS_DEFAULT)) break;
  }
  if (!file.IsOpened()) return false;
  bool ok = file.Write(bytes.data(), bytes.size()) == bytes.size();
  ok = file.Flush() && ok;
  ok = file.Close() && ok;
  ok = ok && std::rename(temp.fn_str(), path.fn_str()) == 0;
  if (!ok) wxRemoveFile(temp);
  return ok;
}

// The paper in tenths of a millimetre (as the paper database keeps it),
// landscape swapped.
wxSize PaperTenthsMM(const wxPrintData& data) {
  wxSize size = data.GetPaperSize() * 10;
  if (data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase != nullptr) {
    const wxSize known = wxThePrintPaperDatabase->GetSize(data.GetPaperId());
    if (known.x > 0 && known.y > 0) size = known;
  }
  if (size.x <= 0 || size.y <= 0) size = kA4 * 10;
  if (data.GetOrientation() == wxLANDSCAPE) std::swap(size.x, size.y);
  return size;
}

}  // namespace

bool PdfPrinter::PrintsToPdfFile(const wxPrintData& data) {
  return data.GetPrintMode() == wxPRINT_MODE_FILE && data.GetFilename().Right(4).Lower() == ".pdf";
}

wxSize PdfPrinter::GetPaperSizeMM(const wxPrintData& data) {
  const wxSize tenths = PaperTenthsMM(data);
  return wxSize((tenths.x + 5) / 10, (tenths.y + 5) / 10);
}

bool PdfPrinter::Print(wxPrintout& printout, const wxPrintData& data, const wxString& path, wxString* error) {
  const auto fail = [error](const wxString& text) {
    if (error != nullptr) *error = text;
    return false;
  };
  const wxSize tenths = PaperTenthsMM(data);
  const wxSize mm = GetPaperSizeMM(data);
  const double widthPoints = tenths.x * kDotsPerInch / (10 * kMillimetresPerInch);
  const double heightPoints = tenths.y * kDotsPerInch / (10 * kMillimetresPerInch);
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (renderer == nullptr) return fail("No PDF drawing is available.");

  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, widthPoints, heightPoints));
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return fail("Unable to start the PDF document.");

  const wxSize pixels(int(std::lround(widthPoints)), int(std::lround(heightPoints)));
  printout.SetPPIScreen(wxGetDisplayPPI());
  printout.SetPPIPrinter(kDotsPerInch, kDotsPerInch);
  printout.SetPageSizeMM(mm.x, mm.y);
  printout.SetPageSizePixels(pixels.x, pixels.y);
  printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), pixels));
  bool printed = false;
  {
    // The DC owns the graphics context, which holds its own reference to cr.
    PdfPageDC dc(renderer->CreateContextFromNativeContext(cr.get()), pixels, mm);
    printed = dc.IsOk() && PrintPages(printout, dc, cr.get());
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  if (!printed) return fail("The page could not be printed.");
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return fail("Unable to make the PDF document.");
  if (!WriteWhole(path, bytes)) return fail(wxString::Format("Unable to write the file %s.", path));
  return true;
}
