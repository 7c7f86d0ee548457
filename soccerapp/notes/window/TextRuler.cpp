// The notes' ruler: drawing in system colours, masked marker bitmaps, drags, the tracking line over the editor.
#include "soccerapp/notes/window/TextRuler.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/dcmemory.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>

#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordView.h"

namespace {

// A marker bitmap from its picture: '#' the button-text colour, 'X' the
// button face, '.' transparent (alpha 0), so that only the marker's shape
// covers the ruler.
wxBitmap MakeMarker(std::initializer_list<const char*> rows) {
  const int height = int(rows.size());
  // The first row sets the width, so the rows must all be as long as it, since the loop below
  // reads this many characters from each. The list must hold at least one row.
  const int width = int(std::strlen(*rows.begin()));
  wxImage image(width, height);
  // SetAlpha needs an alpha channel to write into, so it is made before the loop.
  image.InitAlpha();
  const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x) {
      // A '.' pixel takes the face colour too, but its alpha of 0 keeps it from showing.
      const wxColour& colour = row[x] == '#' ? ink : face;
      image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
      image.SetAlpha(x, y, row[x] == '.' ? 0 : 255);
    }
    ++y;
  }
  return wxBitmap(image);
}

}  // namespace

CTextRuler::CTextRuler(wxWindow* parent, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxCLIP_SIBLINGS | wxFULL_REPAINT_ON_RESIZE) {
  // OnPaint fills the whole client area itself, so the system need not erase the background first,
  // which would flicker during a drag.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // As the view converts the page's width to its lines' width.
  m_nPixelsPerInch = CWordView::GetScreenPixelsPerInch();
  MakeMarkers();
  SetCursor(wxCursor(wxCURSOR_ARROW));
  // The frame's sizer gives the ruler no share of spare height, so this minimum is what keeps its
  // height.
  SetMinSize(DoGetBestSize());
  Bind(wxEVT_PAINT, &CTextRuler::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CTextRuler::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CTextRuler::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CTextRuler::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CTextRuler::OnCaptureLost, this);
  Bind(wxEVT_IDLE, &CTextRuler::OnIdle, this);
  // The marker bitmaps hold the colours they were made with and must be made again. OnPaint asks
  // for its own colours at each painting, so a Refresh is enough for the rest.
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
    event.Skip();
    MakeMarkers();
    Refresh();
  });
}

// Runs once in the constructor and again after a change of system colours. The triangles are 9
// pixels wide with the tip in the middle column, the fifth, so a change of shape must agree with
// the rectangle that CalcMarkerRect gives, where DrawMarker puts the bitmap.
void CTextRuler::MakeMarkers() {
  m_triangleUp = MakeMarker({
      "....#....",
      "...#X#...",
      "..#XXX#..",
      ".#XXXXX#.",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#########",
  });
  m_triangleDown = MakeMarker({
      "#########",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#XXXXXXX#",
      ".#XXXXX#.",
      "..#XXX#..",
      "...#X#...",
      "....#....",
  });
  m_block = MakeMarker({
      "#########",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#XXXXXXX#",
      "#########",
  });
  m_tab = MakeMarker({
      "##....",
      "##....",
      "##....",
      "##....",
      "######",
      "######",
  });
}

wxSize CTextRuler::DoGetBestSize() const {
  // The width is nominal, since the frame's sizer stretches the ruler across. The height is the
  // model's plus 4 pixels above and 6 below.
  return wxSize(100, CTextRulerModel::kRulerHeight + kTopBorder + kBottomBorder);
}

// Null when the parent is not the notes' frame or the frame has no word view, so callers check the
// result before using it.
CWordView* CTextRuler::FindView() const {
  auto* frame = dynamic_cast<CWordChildFrame*>(GetParent());
  return frame != nullptr ? frame->GetWordView() : nullptr;
}

// With the text's left edge at 10 and the editor scrolled by 30, a position 96 pixels into the
// text lands at client x 10 - 30 + 96 = 76.
wxPoint CTextRuler::ClientPointOf(int twips, int row) const {
  return wxPoint(m_nLeftBorder - m_nScroll + CTextRulerModel::PixelsFromTwips(twips, m_nPixelsPerInch),
                 kTopBorder + row);
}

// The inverse of ClientPointOf, but the result stays in pixels: client x 76 with border 10 and
// scroll 30 gives 76 + 30 - 10 = 96. The model's drag methods take these pixels together with the
// pixels per inch.
wxPoint CTextRuler::RulerPoint(const wxPoint& client) const {
  return wxPoint(client.x + m_nScroll - m_nLeftBorder, client.y - kTopBorder);
}

void CTextRuler::OnIdle(wxIdleEvent& event) {
  event.Skip();
  // Nothing the ruler shows has changed: its places are not looked up again
  // (the editor's and the ruler's places on the screen are each a round trip
  // to the X server).
  if (CWordView* view = FindView(); view != nullptr && view->GetControl() != nullptr) {
    const CWordView::BARS_STAMP stamp = view->CalcBarsStamp();
    if (m_updated == stamp && m_model.GetDragged() == kRulerNone) return;
    m_updated = stamp;
  }
  SyncWithView();
}

void CTextRuler::SyncWithView() {
  // During a drag the model holds indents and tabs that the text does not have yet. Loading the
  // paragraph now would throw the dragged position away.
  if (m_model.GetDragged() != kRulerNone) return;
  CWordView* view = FindView();
  if (view == nullptr || view->GetControl() == nullptr) return;
  bool changed = m_model.SetPage(view->GetPage());
  // The paragraph is compared before and after loading, so that a caret move between paragraphs of
  // the same format causes no repaint.
  const WORD_PARA_FORMAT before = m_model.CalcParagraph();
  m_model.SetFromParagraph(view->GetSelectionState().paragraph);
  changed = changed || !(m_model.CalcParagraph() == before);
  wxRichTextCtrl* control = view->GetControl();
  // The text's left edge: where the paragraphs' boxes start (the buffer's margin).
  int margin = control->GetBuffer().GetLeftMargin();
  if (wxRichTextObjectList::compatibility_iterator first = control->GetBuffer().GetChildren().GetFirst())
    margin = std::max(margin, first->GetData()->GetPosition().x);
  // Going through screen coordinates takes in the editor's offset from the ruler: an editor at
  // 105, a ruler at 100 and a margin of 5 give 105 - 100 + 5 = 10.
  const int textLeft = control->GetScreenPosition().x - GetScreenPosition().x + margin;
  int unitX = 0, unitY = 0;
  control->GetScrollPixelsPerUnit(&unitX, &unitY);
  // The view start counts scroll units, not pixels: 3 units of 10 pixels make a scroll of 30.
  const int scroll = control->GetViewStart().x * unitX;
  if (textLeft != m_nLeftBorder || scroll != m_nScroll) {
    m_nLeftBorder = textLeft;
    m_nScroll = scroll;
    changed = true;
  }
  if (changed) Refresh();
}

// The rectangle is in ruler pixels, so this relies on the device origin that OnPaint sets before
// calling it.
void CTextRuler::DrawMarker(wxDC& dc, int marker) {
  int x = 0, y = 0, width = 0, height = 0;
  m_model.CalcMarkerRect(marker, m_nPixelsPerInch, &x, &y, &width, &height);
  switch (marker) {
    case kRulerLeftIndent:
      dc.DrawBitmap(m_triangleUp, x, y, true);
      // The left indent's marker is two bitmaps, the block set directly under the triangle.
      dc.DrawBitmap(m_block, x, y + CTextRulerModel::kTriangleHeight, true);
      break;
    case kRulerFirstLine:
      dc.DrawBitmap(m_triangleDown, x, y, true);
      break;
    case kRulerRightIndent:
      dc.DrawBitmap(m_triangleUp, x, y, true);
      break;
    // Tab stops arrive here as kRulerFirstTab plus their index, so any marker that is not an
    // indent is drawn as a tab.
    default:
      dc.DrawBitmap(m_tab, x, y, true);
      break;
  }
}

void CTextRuler::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
  const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
  const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  dc.SetBackground(wxBrush(face));
  dc.Clear();
  const wxSize size = GetClientSize();
  const int ppi = m_nPixelsPerInch;
  const auto px = [ppi](int twips) { return CTextRulerModel::PixelsFromTwips(twips, ppi); };
  const WORD_PAGE& page = m_model.GetPage();
  const WORD_RULER_UNIT& unit = m_model.GetUnit();
  const int textWidth = page.TextWidth();
  const int end = page.RulerEnd();
  // From here on x 0 is the text's left edge and y 0 the strip's top row, so positions from the
  // model are drawn without further shifting.
  dc.SetDeviceOrigin(m_nLeftBorder - m_nScroll, kTopBorder);
  // The client area's left edge in the shifted coordinates. With border 10 and scroll 30 the
  // origin is at -20, so left is 20 and the bands still start at client x 0.
  const int left = -(m_nLeftBorder - m_nScroll);
  // Bands under the strip, across the whole bar.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(left, 17, size.x, 2);
  dc.SetBrush(wxBrush(window));
  dc.DrawRectangle(left, 21, size.x, 5);
  dc.SetPen(wxPen(shadow));
  dc.DrawLine(left, 19, left + size.x, 19);
  dc.SetPen(wxPen(frame));
  dc.DrawLine(left, 20, left + size.x, 20);
  // The page strip: the text area inside its frame, then the right margin.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(window));
  dc.DrawRectangle(0, 0, px(textWidth), 16);
  dc.SetBrush(wxBrush(face));
  dc.DrawRectangle(px(textWidth), 0, px(end) - px(textWidth), 16);
  dc.SetPen(wxPen(shadow));
  dc.DrawLine(-1, 0, px(end), 0);
  dc.SetPen(wxPen(highlight));
  dc.DrawLine(-1, 15, px(end), 15);
  dc.SetPen(wxPen(frame));
  dc.DrawLine(-1, 1, -1, 15);
  // Ticks and inch numbers.
  dc.SetPen(wxPen(text));
  for (int position = unit.smallDivision; position < end; position += unit.smallDivision) {
    // Whole divisions get a number below instead of a tick, and the text's right edge gets
    // neither.
    if (position % unit.largeDivision == 0 || position == textWidth) continue;
    const int length = position % unit.mediumDivision == 0 ? 5 : 2;
    // Ticks are centred about row 8: a length of 5 covers rows 6 to 10, a length of 2 rows 7 and
    // 8, as DrawLine leaves out its end point.
    dc.DrawLine(px(position), 8 - length / 2, px(position), 8 - length / 2 + length);
  }
  wxFont numbers = GetFont();
  numbers.SetPixelSize(wxSize(0, 8));
  dc.SetFont(numbers);
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Unlike the ticks, the numbers include a position that falls exactly on the ruler's end.
  for (int position = unit.largeDivision; position <= end; position += unit.largeDivision) {
    if (position == textWidth) continue;
    const wxString label = wxString::Format("%d", position / unit.twipsPerUnit);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(label, &w, &h);
    dc.DrawText(label, px(position) - w / 2, 8 - h / 2);
  }
  // Tab stops, default tab marks, the indent markers.
  for (int i = 0; i < CTextRulerModel::kTabMarkers; ++i)
    if (m_model.IsTabInUse(i)) DrawMarker(dc, kRulerFirstTab + i);
  dc.SetPen(wxPen(shadow));
  for (int mark : m_model.CalcDefaultTabMarks()) dc.DrawLine(px(mark), 16, px(mark), 18);
  // The indent markers come last, so they stay visible over a tab stop or tick at the same place.
  for (int marker : {int(kRulerLeftIndent), int(kRulerFirstLine), int(kRulerRightIndent)}) DrawMarker(dc, marker);
}

void CTextRuler::OnLeftDown(wxMouseEvent& event) {
  // The model is brought up to date first, so that the click is tested against the markers of the
  // present selection and scroll position.
  SyncWithView();
  const wxPoint point = RulerPoint(event.GetPosition());
  if (!m_model.BeginDrag(point.x, point.y, m_nPixelsPerInch)) return;
  // With the mouse captured, moves and the release still arrive when the pointer leaves this
  // narrow bar.
  if (!HasCapture()) CaptureMouse();
  SetFocus();
  DrawTrackingLine();
  Refresh();
  // Paints at once instead of waiting for the event queue, so that the marker keeps up with the
  // pointer and the line in the editor.
  Update();
}

void CTextRuler::OnMotion(wxMouseEvent& event) {
  if (!HasCapture() || m_model.GetDragged() == kRulerNone) return;
  const wxPoint point = RulerPoint(event.GetPosition());
  if (m_model.DragTo(point.x, point.y, m_nPixelsPerInch)) {
    DrawTrackingLine();
    Refresh();
    Update();
  }
}

void CTextRuler::OnLeftUp(wxMouseEvent& event) {
  if (m_model.GetDragged() == kRulerNone) return;
  const wxPoint point = RulerPoint(event.GetPosition());
  // The drag is ended before the format is applied, and the format is kept in a local so that
  // later changes to the model cannot alter it.
  const WORD_PARA_FORMAT format = m_model.EndDrag(point.x, point.y, m_nPixelsPerInch);
  EraseTrackingLine();
  if (HasCapture()) ReleaseMouse();
  if (CWordView* view = FindView()) {
    view->ApplyParagraph(format);
    // Gives back the keyboard focus that OnLeftDown took.
    if (view->GetControl() != nullptr) view->GetControl()->SetFocus();
  }
  Refresh();
}

void CTextRuler::OnCaptureLost(wxMouseCaptureLostEvent&) {
  if (m_model.GetDragged() == kRulerNone) return;
  // A point far outside the ruler ends the drag, and the returned format is dropped, so the text
  // keeps its indents and tabs. The capture is already gone and is not released here.
  m_model.EndDrag(-100000, -100000, m_nPixelsPerInch);
  EraseTrackingLine();
  // Puts the markers back where the selected paragraph has them, or at a default paragraph's
  // places when there is no view.
  m_model.SetFromParagraph(FindView() != nullptr ? FindView()->GetSelectionParagraph() : WORD_PARA_FORMAT{});
  Refresh();
}

void CTextRuler::DrawTrackingLine() {
  CWordView* view = FindView();
  if (view == nullptr || view->GetControl() == nullptr) return;
  wxWindow* editor = view->GetControl();
  // From the ruler's client x to the editor's: 76 in a ruler at screen x 100 is 71 in an editor at
  // 105.
  const int x = ClientPointOf(m_model.GetTrackPosition(), 0).x + GetScreenPosition().x - editor->GetScreenPosition().x;
  wxClientDC dc(editor);
  wxDCOverlay overlay(m_overlay, &dc);
  // Puts back the editor's picture under the previous line before the new one is drawn, so that a
  // drag leaves no trail.
  overlay.Clear();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT), 1, wxPENSTYLE_DOT));
  dc.DrawLine(x, 0, x, editor->GetClientSize().y);
}

void CTextRuler::EraseTrackingLine() {
  CWordView* view = FindView();
  if (view != nullptr && view->GetControl() != nullptr) {
    wxClientDC dc(view->GetControl());
    wxDCOverlay overlay(m_overlay, &dc);
    overlay.Clear();
  }
  // The overlay's saved picture is dropped only after the block above has destroyed the DC objects
  // using it. The next drag then saves the editor afresh instead of restoring an old picture.
  m_overlay.Reset();
  if (view != nullptr && view->GetControl() != nullptr) view->GetControl()->Refresh();
}
