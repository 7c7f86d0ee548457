// Printing a printout through GTK's own printer context into a PDF file, without the print dialog or a printer.
#include "platform/tests/gtk_print_page.h"

#include <dlfcn.h>

#include <wx/dcprint.h>
#include <wx/gtk/print.h>
#include <wx/print.h>

namespace printtest {

namespace {

// GTK and GLib are loaded by wx and looked up, not linked.
template <typename T>
T Find(const char* name, std::string* missing) {
  void* symbol = dlsym(RTLD_DEFAULT, name);
  // Keeps the first name not found, so the caller can make all its lookups and test once.
  if (symbol == nullptr && missing->empty()) *missing = name;
  return reinterpret_cast<T>(symbol);
}

// GtkPrintOperationAction and GtkPageOrientation values.
constexpr int kActionExport = 3;
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

// Reaches DrawPage through the signal's data pointer. It lives on PrintOnGtkPage's stack, so the
// operation must finish drawing before that returns; printed carries the outcome back.
struct JOB {
  wxPrintout* printout;
  wxPrintOrientation orientation;
  wxRealPoint shift_pt;
  void (*translate)(void*, double, double);
  void* (*cairoOf)(void*);
  bool printed = false;
};

// Handler of "draw-page", so its parameters must match what GTK passes. GTK counts pages from 0
// and the printout from 1: page 0 here is page 1 below.
void DrawPage(void* /*operation*/, GtkPrintContext* context, int page, void* data) {
  auto* job = static_cast<JOB*>(data);
  if (page != 0) return;
  // Must come before the wxPrinterDC is made, so that wx meets a context whose origin is already
  // moved.
  job->translate(job->cairoOf(context), job->shift_pt.x, job->shift_pt.y);
  wxPrintData printData;
  printData.SetPaperId(wxPAPER_A4);
  printData.SetOrientation(job->orientation);
  // The DC draws on the context found in its print data, so this has to be set before the DC is
  // built.
  static_cast<wxGtkPrintNativeData*>(printData.GetNativeData())->SetPrintContext(context);
  wxPrinterDC dc(printData);
  // As wx's GTK printer prepares a printout: the page is the paper.
  wxPrintout& printout = *job->printout;
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(dc.GetResolution(), dc.GetResolution());
  const wxSize pixels = dc.GetSize();
  const wxSize mm = dc.GetSizeMM();
  printout.SetPageSizePixels(pixels.x, pixels.y);
  printout.SetPaperRectPixels(wxRect(wxPoint(), pixels));
  printout.SetPageSizeMM(mm.x, mm.y);
  printout.SetDC(&dc);
  printout.OnPreparePrinting();
  printout.OnBeginPrinting();
  // When the printout refuses to begin, no page is drawn and printed stays false, but
  // OnEndPrinting still runs to match OnBeginPrinting.
  if (printout.OnBeginDocument(1, 1)) {
    dc.StartPage();
    job->printed = printout.OnPrintPage(1);
    dc.EndPage();
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  // The DC is local and the printout outlives it, so the pointer is taken back before the DC goes.
  printout.SetDC(nullptr);
}

}  // namespace

bool PrintOnGtkPage(wxPrintout& printout, wxPrintOrientation orientation, const wxRealPoint& shift_pt,
                    const std::string& path, std::string* error) {
  std::string missing;
  const auto newOperation = Find<void* (*)()>("gtk_print_operation_new", &missing);
  const auto newSetup = Find<void* (*)()>("gtk_page_setup_new", &missing);
  const auto newPaper = Find<void* (*)(const char*)>("gtk_paper_size_new", &missing);
  const auto freePaper = Find<void (*)(void*)>("gtk_paper_size_free", &missing);
  const auto setPaper = Find<void (*)(void*, void*)>("gtk_page_setup_set_paper_size_and_default_margins", &missing);
  const auto setOrientation = Find<void (*)(void*, int)>("gtk_page_setup_set_orientation", &missing);
  const auto setDefaultSetup = Find<void (*)(void*, void*)>("gtk_print_operation_set_default_page_setup", &missing);
  const auto setPages = Find<void (*)(void*, int)>("gtk_print_operation_set_n_pages", &missing);
  const auto setExport = Find<void (*)(void*, const char*)>("gtk_print_operation_set_export_filename", &missing);
  const auto connect = Find<unsigned long (*)(void*, const char*, void*, void*, void*, int)>("g_signal_connect_data",
                                                                                            &missing);
  const auto run = Find<int (*)(void*, int, void*, void**)>("gtk_print_operation_run", &missing);
  const auto unref = Find<void (*)(void*)>("g_object_unref", &missing);
  const auto freeError = Find<void (*)(void*)>("g_error_free", &missing);
  JOB job{&printout, orientation, shift_pt, Find<void (*)(void*, double, double)>("cairo_translate", &missing),
          Find<void* (*)(void*)>("gtk_print_context_get_cairo_context", &missing)};
  // Nothing looked up may be called before this test, as any of the pointers could be null.
  if (!missing.empty()) {
    *error = missing + " is not loaded";
    return false;
  }
  void* setup = newSetup();
  void* paper = newPaper("iso_a4");
  setPaper(setup, paper);
  // The page setup keeps its own copy of the paper size, so this one can go at once.
  freePaper(paper);
  setOrientation(setup, orientation == wxLANDSCAPE ? kLandscape : kPortrait);
  void* operation = newOperation();
  setDefaultSetup(operation, setup);
  setPages(operation, 1);
  setExport(operation, path.c_str());
  connect(operation, "draw-page", reinterpret_cast<void*>(&DrawPage), &job, nullptr, 0);
  void* failure = nullptr;
  // Export writes the file without a dialog, and run returns after DrawPage has been called, so
  // job is filled in by then.
  const int result = run(operation, kActionExport, nullptr, &failure);
  // Gives up the references made by the two "new" calls; all ways out below come after this, so
  // none has to release them.
  unref(operation);
  unref(setup);
  if (failure != nullptr) freeError(failure);
  // GTK_PRINT_OPERATION_RESULT_APPLY is 1.
  if (result != 1 || failure != nullptr) {
    *error = "the print operation did not export the page";
    return false;
  }
  // GTK can export successfully although the printout drew nothing, for example when
  // OnBeginDocument returned false, so this is tested apart from the result.
  if (!job.printed) {
    *error = "the printout printed no page";
    return false;
  }
  return true;
}

}  // namespace printtest
