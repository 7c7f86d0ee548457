// CXYWaveCtrl: the XY plot control: curves over a shared x axis with grid, legend and cursor; print, copy and preferences.
#include "soccerapp/plots/window/XYWaveCtrl.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/settings.h>

#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/plots/window/PlotPainter.h"
#include "soccerapp/plots/window/PlotPreferencesDlg.h"

// Shows one set of curves on screen and sends the same drawing to the printer and the clipboard.
// The setters forward to m_data; those that repaint go through Redraw, which leads to OnPaint and
// PaintTo. SetXData and SetCurveData never repaint, so a caller ends a load with Redraw or a
// setter that does. PaintTo keeps a bitmap of all but the cursor, so a cursor move costs one copy
// and the cursor layer. Print wraps the data in a CPlotPrintout, and CopyToClipboard sends what
// MakeClipboardData builds.
const char* const CXYWaveCtrl::kPrintDocumentName = "Soccer Dravik Figure";

namespace {

// One page: the plot in monochrome on 150 x 100 mm (or the printable width
// or height when smaller), centred on the printable area, in printer pixels.
class CPlotPrintout : public wxPrintout {
 public:
  // Keeps a reference, not a copy, so the data must outlive the printout.
  explicit CPlotPrintout(const CXYWaveData& data) : wxPrintout(CXYWaveCtrl::kPrintDocumentName), m_data(data) {}

  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    // Returning false makes wxWidgets end the print job.
    if (dc == nullptr || page != 1) return false;
    int ppiX = 0;
    int ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // A printer that reports no resolution is taken as 72 ppi. At 300 ppi this is about 11.81
    // pixels per mm, so 150 mm is about 1772 pixels.
    const double ppmX = (ppiX > 0 ? ppiX : 72) / 25.4;
    const double ppmY = (ppiY > 0 ? ppiY : 72) / 25.4;
    int resX = 0;
    int resY = 0;
    GetPageSizePixels(&resX, &resY);
    // One logical unit must be one printer pixel, because DrawPlot does its own scaling.
    dc->SetUserScale(1.0, 1.0);
    // At the paper's corner: GTK shifts a landscape page off it.
    const wxPoint origin = PrintService::CalcPaperOrigin(*dc);
    dc->SetDeviceOrigin(origin.x, origin.y);
    // Width and height are limited separately, so a small page can change the plot's proportions.
    const int w = std::min(PlotMm(kPlotCopyWidthMm, ppmX), resX);
    const int h = std::min(PlotMm(kPlotCopyHeightMm, ppmY), resY);
    const wxRect area((resX - w) / 2, (resY - h) / 2, w, h);
    DrawPlotInArea(*dc, m_data, area, ppmX, ppmY, true);
    return true;
  }
  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
  }

 private:
  const CXYWaveData& m_data;
};

}  // namespace

CXYWaveCtrl::CXYWaveCtrl() {
  Bind(wxEVT_PAINT, &CXYWaveCtrl::OnPaint, this);
  // Buttons and moves are taken and do nothing: only the owner moves the cursor.
  const auto ignore = [](wxMouseEvent&) {};
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
    Bind(type, ignore);
}

int CXYWaveCtrl::SetSize(int curveCount, int sampleCount, bool redraw) {
  const int result = m_data.SetSize(curveCount, sampleCount);
  // A refused size leaves the screen as it is.
  if (result == kPlotOk && redraw) Redraw();
  return result;
}

int CXYWaveCtrl::SetXData(const double* x) { return m_data.SetXData(x); }

int CXYWaveCtrl::SetCurveData(int index, const double* y, const std::string& name, bool visible) {
  return m_data.SetCurveData(index, y, name, visible);
}

int CXYWaveCtrl::ShowCurveByName(const std::string& name, bool visible) {
  m_data.ShowCurveByName(name, visible);
  Redraw();
  return 0;
}

int CXYWaveCtrl::SetCursorAtX(double x, bool redraw) {
  m_data.SetCursorAtX(x);
  if (redraw) Redraw();
  return 0;
}

void CXYWaveCtrl::ScaleY(double factor) {
  m_data.ScaleY(factor);
  Redraw();
}

void CXYWaveCtrl::Redraw() {
  // Without a window there is nothing to paint, so data can be set before the control is created.
  if (GetHandle() == nullptr) return;
  // No erase is needed, since PaintTo covers the whole client area; erasing first would flicker.
  Refresh(false);
  Update();
}

void CXYWaveCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintTo(dc, GetClientSize());
}

void CXYWaveCtrl::PaintTo(wxDC& dc, const wxSize& client) {
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  if (!m_data.HasData() || client.x < 1 || client.y < 1) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(0, 0, client.x, client.y);
    // The kept picture is dropped too, so the next paint with data starts from a new one.
    m_base = wxBitmap();
    return;
  }
  const wxRealPoint ppm = GetPixelsPerMm(dc);
  // Both layers share this layout; with different ones the cursor would not line up with the
  // curves.
  const PLOT_LAYOUT layout = FitPlotLayout(dc, m_data, PLOT_RECT{0, 0, client.x, client.y}, ppm.x, ppm.y);
  const bool withCursor = m_data.GetCursorIndex() >= 0;
  // The cursor's presence is part of the check, its position is not: going from no cursor to
  // sample 3 remakes the picture, moving from 3 to 4 does not.
  if (!m_base.IsOk() || m_baseRevision != m_data.GetRevision() || m_baseSize != client ||
      m_basePpi != dc.GetPPI() || m_baseWithCursor != withCursor) {
    m_base = wxBitmap(client.x, client.y, 24);
    // This DC must be gone before the bitmap is drawn below, as a bitmap should not be used while
    // selected into another DC; the end of the block sees to that.
    wxMemoryDC memory(m_base);
    const PLOT_RECT& p = layout.plot;
    memory.SetPen(*wxTRANSPARENT_PEN);
    memory.SetBrush(wxBrush(face));
    // The margins around the plot rectangle; the plot covers the rest.
    memory.DrawRectangle(0, 0, client.x, p.top);
    // In a 400 x 300 client with the plot's right at 380 and bottom at 260, this strip is 40
    // pixels high and the right one 20 wide.
    memory.DrawRectangle(0, p.bottom, client.x, client.y - p.bottom);
    memory.DrawRectangle(0, p.top, p.left, p.Height());
    memory.DrawRectangle(p.right, p.top, client.x - p.right, p.Height());
    memory.SetBrush(*wxTRANSPARENT_BRUSH);
    DrawPlot(memory, m_data, layout, ppm.x, ppm.y, false, kPlotLayerBase);
    m_baseRevision = m_data.GetRevision();
    m_baseSize = client;
    m_basePpi = dc.GetPPI();
    m_baseWithCursor = withCursor;
  }
  dc.DrawBitmap(m_base, 0, 0);
  DrawPlot(dc, m_data, layout, ppm.x, ppm.y, false, kPlotLayerCursor);
}

int CXYWaveCtrl::EditPreferences() {
  CPlotPreferencesDlg dialog(this);
  dialog.SetColors(m_data.GetBackColour(), m_data.GetGridColour(), m_data.GetCursorColour());
  std::vector<std::string> names;
  for (int i = 0; i < m_data.GetCurveCount(); ++i) names.push_back(m_data.GetName(i));
  dialog.SetCurves(m_data.GetCurveCount(), names, m_data.GetPens());
  // Leaves before anything is read back, so the plot keeps its colours and pens.
  if (dialog.DoModal() != wxID_OK) return 1;
  if (dialog.GetCurveCount() < 1) return 0;  // nothing could change
  PLOT_RGB back = 0;
  PLOT_RGB grid = 0;
  PLOT_RGB cursor = 0;
  dialog.GetColors(&back, &grid, &cursor);
  m_data.SetColours(back, grid, cursor);
  m_data.SetPens(dialog.GetPens());
  Redraw();
  return 0;
}

int CXYWaveCtrl::Print(bool prompt) {
  CPlotPrintout printout(m_data);
  const PrintResult result = PrintService::Print(this, printout, prompt);
  if (result == PrintResult::Cancelled) return 1;
  // Only a cancel answers 1. A missing printer or a failed job is reported in a message and still
  // answers 0; a failure without a text stays silent.
  if (result == PrintResult::NoPrinter) {
    MessageSeam::ShowMessageBox(SportErrorText(kSportNoPrinter), wxString(), wxOK | wxICON_EXCLAMATION, this);
  } else if (result == PrintResult::Failed && !PrintService::GetFailureText().empty()) {
    MessageSeam::ShowMessageBox(PrintService::GetFailureText(), wxString(), wxOK | wxICON_ERROR, this);
  }
  return 0;
}

wxDataObjectComposite* CXYWaveCtrl::MakeClipboardData() const {
  if (!m_data.HasData()) return nullptr;
  auto* composite = new wxDataObjectComposite;
  // The SVG goes through a private temporary file: wxSVGFileDC writes files only.
  const wxString path = wxFileName::CreateTempFileName("kestrom-plot");
  if (!path.empty()) {
    if (WritePlotSvg(m_data, path)) {
      wxFFile file(path, "rb");
      wxString text;
      if (file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) {
        // The length is counted in UTF-8 bytes, without a terminating null.
        const wxScopedCharBuffer bytes = text.utf8_str();
        auto* svg = new wxCustomDataObject(wxDataFormat("image/svg+xml"));
        svg->SetData(bytes.length(), bytes.data());
        composite->Add(svg);
      }
    }
    // Creating the name also creates the file, so it is removed even when writing the SVG failed.
    wxRemoveFile(path);
  }
  const wxImage image = MakePlotImage(m_data);
  // The bitmap is marked as the preferred format; the composite owns every object added to it.
  if (image.IsOk()) composite->Add(new wxBitmapDataObject(wxBitmap(image)), true);
  return composite;
}

int CXYWaveCtrl::CopyToClipboard() {
  // Built before the clipboard is opened, so that the clipboard is held only for the handover.
  wxDataObjectComposite* data = MakeClipboardData();
  if (data == nullptr) return 0;
  wxClipboardLocker lock;
  if (!lock) {
    // The clipboard has not taken the object yet, so it is still ours to delete.
    delete data;
    return 0;
  }
  if (!wxTheClipboard->SetData(data)) return 0;  // the clipboard deleted it
  // Asks the clipboard to keep the data after the program ends.
  wxTheClipboard->Flush();
  return 0;
}
