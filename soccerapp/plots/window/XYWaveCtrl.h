// CXYWaveCtrl: the XY plot control: curves over a shared x axis with grid, legend and cursor; print, copy and preferences.
#pragma once

#include <string>

#include <wx/bitmap.h>

#include "appkit/KitControl.h"
#include "soccerapp/plots/XYWaveData.h"

class wxDC;
class wxDataObjectComposite;

// Made through CKitControl::CreateControl over a rectangle of its owner;
// then SetSize, SetXData, SetCurveData per curve, the rest at will. Values
// and their meaning are CXYWaveData's; this window paints them (buffered,
// no erase), prints them on one page and copies them.
class CXYWaveCtrl : public CKitControl {
 public:
  CXYWaveCtrl();

  // Replaces all data (see CXYWaveData::SetSize); repaints when redraw.
  int SetSize(int curveCount, int sampleCount, bool redraw);
  int SetXData(const double* x);
  int SetCurveData(int index, const double* y, const std::string& name, bool visible);
  // Shows or hides the first curve of that name, then repaints.
  int ShowCurveByName(const std::string& name, bool visible);
  int SetCursorAtX(double x, bool redraw);
  // Every value times factor (a unit change), then repaints.
  void ScaleY(double factor);
  // The Plot Preferences dialog; 0 on OK (colours and pens taken), 1 otherwise.
  int EditPreferences();
  // One page, monochrome, through the print dialog (prompt) or straight to
  // the program's printer choice: 0 when confirmed, 1 when cancelled.
  int Print(bool prompt = true);
  // The plot as SVG ("image/svg+xml") and PNG on the clipboard; nothing without data.
  int CopyToClipboard();
  // Paints at once.
  void Redraw();

  const CXYWaveData& GetData() const { return m_data; }
  CXYWaveData& GetData() { return m_data; }
  // Paints the client area as the screen shows it (tests and benchmarks
  // draw into a bitmap through this): the base from its kept picture, made
  // again when data, colours, size or resolution changed, then the cursor.
  void PaintTo(wxDC& dc, const wxSize& client);
  // The clipboard's data object of the plot; null without data. The caller owns it.
  wxDataObjectComposite* MakeClipboardData() const;

  // The print job's name.
  static const char* const kPrintDocumentName;

 private:
  void OnPaint(wxPaintEvent& event);

  CXYWaveData m_data;
  // The plot without its cursor as last painted, and what it was painted
  // from: a cursor move repaints from it, drawing only the cursor layer.
  wxBitmap m_base;
  unsigned m_baseRevision = 0;
  wxSize m_baseSize;
  wxSize m_basePpi;
  bool m_baseWithCursor = false;
};
