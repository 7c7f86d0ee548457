// CTextRuler: the notes' ruler: page, margins, indents and tab stops of the selection in inches, dragged with the mouse.
#pragma once

#include <optional>

#include <wx/bitmap.h>
#include <wx/overlay.h>
#include <wx/window.h>

#include "soccerapp/notes/WordRulerModel.h"
#include "soccerapp/notes/window/WordView.h"

class CWordView;

// Drawn with wxDC over CTextRulerModel (which holds the rules): the page
// strip, ticks every eighth of an inch, inch numbers, the tab stops and the
// default tab marks, the indent markers (masked bitmaps). On idle (outside a
// drag) it follows the frame's view: its page, margins and the selected
// paragraph (as the view keeps it: read from the text only after the caret,
// the selection or the text changed). A drag shows a dotted line across the
// editor (wxOverlay) and on release applies the indents and tabs to the
// selected paragraphs.
class CTextRuler : public wxWindow {
 public:
  static constexpr int kTopBorder = 4;
  static constexpr int kBottomBorder = 6;

  CTextRuler(wxWindow* parent, int id);

  const CTextRulerModel& GetModel() const { return m_model; }
  int GetPixelsPerInch() const { return m_nPixelsPerInch; }
  // The x of the text's left edge in the ruler's client area.
  int GetLeftBorder() const { return m_nLeftBorder; }
  // The client point of a position in twips on the ruler (y: a ruler pixel row).
  wxPoint ClientPointOf(int twips, int row) const;
  // Follows the view now (what idle does).
  void SyncWithView();
  CWordView* FindView() const;

  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnIdle(wxIdleEvent& event);
  // What the ruler was last brought up to date for.
  std::optional<CWordView::BARS_STAMP> m_updated;
  wxPoint RulerPoint(const wxPoint& client) const;
  void DrawTrackingLine();
  void EraseTrackingLine();
  void DrawMarker(wxDC& dc, int marker);
  void MakeMarkers();

  CTextRulerModel m_model;
  int m_nPixelsPerInch = 96;
  int m_nLeftBorder = 0;
  int m_nScroll = 0;
  wxOverlay m_overlay;
  wxBitmap m_triangleUp, m_triangleDown, m_block, m_tab;
};
