// The notes' editor: its clipboard, layouts at the page's wrap width, caret and selection bar.
#include "soccerapp/notes/window/WordEditCtrl.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/settings.h>
#include <wx/time.h>

#include "platform/clipboard_changes.h"
#include "platform/message_seam.h"
#include "platform/scroll_bars.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/window/WordDropTarget.h"
#include "soccerapp/notes/window/WordPasteBudget.h"
#include "soccerapp/notes/window/WordRtfHandler.h"

const wxDataFormat& WordRtfFormat() {
  static const wxDataFormat format("text/rtf");
  return format;
}

CWordEditCtrl::CWordEditCtrl(wxWindow* parent)
    : wxRichTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     wxRE_MULTILINE | wxWANTS_CHARS | wxBORDER_NONE | wxHSCROLL) {
  // The view lays a large text out itself (its first page first); wx's
  // delayed layout on resizing would lay all of it out once more.
  SetDelayedLayoutThreshold(std::numeric_limits<long>::max());
  // Bars beside the text: bars over it would draw the lines beside them
  // again at every step of their fading, after every key.
  PutScrollBarsBeside(*this);
  // Files dropped on the page open, as they do on the rest of the main
  // window (wx's own target takes its text format only, and the drop
  // stops here).
  SetDropTarget(
      new CWordDropTarget(this, [this](wxDragResult kind, wxDataObject* data) { return Drop(kind, data); }));
  // Before wx's own paint handler, which would lay a changed text out with
  // the window's context.
  Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    if (GetBuffer().IsDirty() && !IsFrozen()) LayoutContent();
    // A paint draws the caret lit, and may change what lies under it.
    ForgetCaretPatches();
    event.Skip();
  });
  m_caretTimer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { BlinkCaret(); }, m_caretTimer.GetId());
  // Another program may have put something on the clipboard meanwhile.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    ForgetCanPaste();
    event.Skip();
  });
  // Lines are broken at the wrap width, not the window's: a new size keeps
  // the text's layout and the scroll bars follow (wx's own handler would
  // lay all of it out again at the next paint).
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    if (GetBuffer().IsDirty() || GetFullLayoutRequired() || CalcLayoutSpace().width != m_laidOutWidth) {
      event.Skip();
      return;
    }
    m_setupScrollbarsCountInOnSize = m_setupScrollbarsCount;
    if (!IsFrozen()) SetupScrollbars();
  });
  // A picture wx's own calls put in (a pasted bitmap, a dropped picture)
  // becomes one of the notes': in its proportions within the page's text
  // width, on screen and on paper, and saved at its own size.
  Bind(wxEVT_RICHTEXT_CONTENT_INSERTED, [this](wxRichTextEvent& event) {
    event.Skip();
    if (CWordRtfHandler::AdoptPictures(GetBuffer(), event.GetRange()) == 0) return;
    if (!IsFrozen()) LayoutContent();
    Refresh();
  });
  // A press in the selection bar left of the text selects the line beside
  // it, a double click there its paragraph; a third click of a double
  // click in the text selects the paragraph. A press (and the drag it
  // starts) beside the page is taken where the line beside it ends.
  const auto beside = [this](wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_MOTION) {
      const bool inBar = !event.LeftIsDown() && IsInSelectionBar(event.GetPosition());
      ShowBarCursor(inBar);
      // wx's own would put the text's cursor back.
      if (inBar) return;
    } else if (SelectFromClick(event)) {
      return;
    }
    event.Skip();
    if (event.GetEventType() != wxEVT_MOTION || event.LeftIsDown()) TakeBesideThePage(event);
  };
  Bind(wxEVT_LEFT_DOWN, beside);
  Bind(wxEVT_LEFT_DCLICK, beside);
  Bind(wxEVT_MOTION, beside);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    event.Skip();
    ShowBarCursor(false);
  });
  // A key that edits is kept within what the editor holds, and typing
  // undone a run at a time (WordEditBudget.h); a click ends the run.
  m_budget = std::make_unique<CWordEditBudget>(*this, [this] { return m_plainText && m_plainText(); });
  const auto key = [this](wxKeyEvent& event) {
    const bool edits = m_budget->RunKey(event, [this, &event] {
      // wx's own handling paints the change at once: not before it is
      // known to be kept.
      m_holdingUpdates = true;
      OnChar(event);
      m_holdingUpdates = false;
    });
    if (!edits) event.Skip();
    if (m_updateHeld) {
      m_updateHeld = false;
      Update();
    }
  };
  Bind(wxEVT_KEY_DOWN, key);
  Bind(wxEVT_CHAR, key);
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    m_budget->EndTypingRun();
    event.Skip();
  });
}

bool CWordEditCtrl::IsInSelectionBar(const wxPoint& client) {
  wxRichTextBuffer& buffer = GetBuffer();
  if (buffer.IsDirty() || IsFrozen() || buffer.GetChildCount() == 0) return false;
  const wxPoint at = GetUnscaledPoint(GetLogicalPoint(client));
  const wxRichTextObject* first = buffer.GetChildren().GetFirst()->GetData();
  return at.x >= 0 && at.x < first->GetPosition().x && at.y >= 0;
}

bool CWordEditCtrl::KeyboardNavigate(int keyCode, int flags) {
  const bool moved = wxRichTextCtrl::KeyboardNavigate(keyCode, flags);
  if ((keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME) && (flags & wxRICHTEXT_CTRL_DOWN) != 0 &&
      GetCaretPosition() == -1)
    ScrollIntoView(-1, keyCode);
  return moved;
}

bool CWordEditCtrl::Drop(wxDragResult kind, wxDataObject* data) {
  SetPreDrag(false);
  if ((kind != wxDragCopy && kind != wxDragMove) || !GetSelection().IsValid()) return true;
  wxRichTextParagraphLayoutBox* from = GetSelection().GetContainer();
  wxRichTextParagraphLayoutBox* into = GetFocusObject();
  const std::unique_ptr<wxRichTextBuffer> dropped(static_cast<wxRichTextBufferDataObject*>(data)->GetRichTextBuffer());
  if (!dropped || from == nullptr || into == nullptr) return true;
  const long position = GetCaretPosition();
  const wxRichTextRange selected = GetInternalSelectionRange();
  // Moved onto itself: nothing to do.
  if (kind == wxDragMove && from == into && selected.Contains(position)) return true;
  const WORD_CONTENT held = CalcWordContent(GetBuffer(), position + 1);
  WORD_CONTENT added = CalcWordContent(*dropped);
  if (kind == wxDragMove && from == into) {
    const WORD_CONTENT paragraph = added;
    added = WORD_CONTENT{};
    added.paragraphRuns = paragraph.paragraphRuns;
    added.paragraphBytes = paragraph.paragraphBytes;
  }
  WORD_CONTENT after = AddWordContent(held, added);
  after.passed = FindLimitPassedByEdit(held, after);
  if (after.passed != WORD_LIMIT::kNone) {
    MessageSeam::ShowMessageBox(wxString::FromUTF8(WordEditRefusalText("drop this", after)), wxEmptyString,
                                wxOK | wxICON_EXCLAMATION);
    return false;
  }
  // Moved forward, the text goes in first, then leaves its place; moved
  // back, the other way round.
  const bool deleteAfter = kind == wxDragMove && position > selected.GetEnd();
  if (kind == wxDragMove && !deleteAfter) from->DeleteRangeWithUndo(selected, this, &GetBuffer());
  into->InsertParagraphsWithUndo(&GetBuffer(), position + 1, *dropped, this, 0);
  ShowPosition(position + dropped->GetOwnRange().GetEnd());
  if (deleteAfter) from->DeleteRangeWithUndo(selected, this, &GetBuffer());
  SelectNone();
  Refresh();
  return true;
}

void CWordEditCtrl::Update() {
  if (m_holdingUpdates) {
    m_updateHeld = true;
    return;
  }
  wxRichTextCtrl::Update();
}

void CWordEditCtrl::Undo() {
  m_budget->EndTypingRun();
  wxRichTextCtrl::Undo();
  Refresh();
}

void CWordEditCtrl::Redo() {
  m_budget->EndTypingRun();
  wxRichTextCtrl::Redo();
  Refresh();
}

bool CWordEditCtrl::LayoutContent(bool onlyVisibleRect) {
  if (!GetBuffer().IsDirty() && !onlyVisibleRect) return true;
  wxRect space = CalcLayoutSpace();
  int flags = wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT;
  if (onlyVisibleRect) {
    flags |= wxRICHTEXT_LAYOUT_SPECIFIED_RECT;
    space.SetPosition(GetUnscaledPoint(GetLogicalPoint(wxPoint(0, 0))));
  }
  RunLayout(space, flags, true);
  if (!IsFrozen() && !onlyVisibleRect) SetupScrollbars();
  return true;
}

void CWordEditCtrl::LayoutMade(const wxRichTextRange& range, bool scrollbars) {
  GetBuffer().Invalidate(range);
  RunLayout(CalcLayoutSpace(), wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT, false);
  if (scrollbars && !IsFrozen()) SetupScrollbars();
}

void CWordEditCtrl::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                   const wxRect& rect, const wxRect& parentRect, int flags) {
  wxRect space(rect);
  space.width = CalcLayoutSpace().width;
  // Measured as the editor's own layouts measure, not in the window's
  // context.
  wxDC& measuring = MeasuringDC();
  measuring.SetFont(dc.GetFont());
  double scaleX = 1.0, scaleY = 1.0;
  dc.GetUserScale(&scaleX, &scaleY);
  measuring.SetUserScale(scaleX, scaleY);
  wxRichTextCtrl::DoLayoutBuffer(buffer, measuring, context, space,
                                 wxRect(parentRect.GetPosition(), space.GetSize()), flags);
  measuring.SetUserScale(1.0, 1.0);
  ++m_layoutStamp;
  if (!(flags & wxRICHTEXT_LAYOUT_SPECIFIED_RECT)) m_laidOutWidth = space.width;
}

void CWordEditCtrl::SetupScrollbars(bool atTop, bool /*fromOnPaint*/) {
  if (IsFrozen()) return;
  if (GetBuffer().IsEmpty() || !GetVerticalScrollbarEnabled()) {
    SetScrollbars(0, 0, 0, 0, 0, 0);
    return;
  }
  constexpr int kPixelsPerUnit = 5;
  const wxSize client = GetClientSize();
  const int height = int(0.5 + GetScale() * (GetBuffer().GetCachedSize().y + GetBuffer().GetTopMargin()));
  const int width = int(0.5 + GetScale() * CalcLayoutSpace().width);
  const int unitsY = (height + kPixelsPerUnit / 2) / kPixelsPerUnit;
  const int unitsX = width > client.x ? (width + kPixelsPerUnit - 1) / kPixelsPerUnit : 0;
  int startX = 0, startY = 0;
  if (!atTop) GetViewStart(&startX, &startY);
  const int maxX = (std::max(unitsX * kPixelsPerUnit - client.x, 0) + kPixelsPerUnit - 1) / kPixelsPerUnit;
  const int maxY = (std::max(unitsY * kPixelsPerUnit - client.y, 0) + kPixelsPerUnit / 2) / kPixelsPerUnit;
  const int newX = unitsX > 0 ? std::min(maxX, startX) : 0;
  const int newY = std::min(maxY, startY);
  int oldUnitX = 0, oldUnitY = 0;
  GetScrollPixelsPerUnit(&oldUnitX, &oldUnitY);
  int oldWidth = 0, oldHeight = 0;
  GetVirtualSize(&oldWidth, &oldHeight);
  const int oldUnitsX = oldUnitX > 0 ? oldWidth / oldUnitX : 0;
  const int oldUnitsY = oldUnitY > 0 ? oldHeight / oldUnitY : 0;
  const int newUnitX = unitsX > 0 ? kPixelsPerUnit : 0;
  if (oldUnitX == newUnitX && oldUnitY == kPixelsPerUnit && oldUnitsX == unitsX && oldUnitsY == unitsY &&
      startX == newX && startY == newY)
    return;
  ++m_setupScrollbarsCount;
  SetScrollbars(newUnitX, kPixelsPerUnit, unitsX, unitsY, newX, newY);
}

bool CWordEditCtrl::ScrollIntoView(long position, int keyCode) {
  bool scrolled = wxRichTextCtrl::ScrollIntoView(position, keyCode);
  SetupScrollbars();
  int unitX = 0, unitY = 0;
  GetScrollPixelsPerUnit(&unitX, &unitY);
  // wx's own keeps the buffer's margin above a line it brings in from
  // above, not the room above the first line (the marks of its capitals):
  // the first line shows whole, the view at the text's top.
  if (GetViewStart().y > 0 && IsOnFirstLine(position)) {
    Scroll(-1, 0);
    PositionCaret();
    scrolled = true;
  }
  wxRect caret;
  if (unitX <= 0 || !GetCaretPositionForIndex(position, caret, GetFocusObject())) return scrolled;
  caret = GetScaledRect(caret);
  int startX = 0, startY = 0;
  GetViewStart(&startX, &startY);
  const int client = GetClientSize().x;
  const int left = startX * unitX;
  // A caret past either edge goes a quarter of the window inside it.
  int wanted = left;
  if (caret.x < left)
    wanted = caret.x - client / 4;
  else if (caret.GetRight() >= left + client)
    wanted = caret.GetRight() + 1 - client + client / 4;
  wanted = std::max(wanted, 0) / unitX;
  if (wanted != startX) {
    Scroll(wanted, -1);
    // The caret may have been placed for the view before.
    PositionCaret();
    scrolled = true;
  }
  return scrolled;
}

void CWordEditCtrl::PositionCaret(wxRichTextParagraphLayoutBox* container) {
  if (m_caretPlaced && CalcCaretStamp(container) == m_caretStamp) return;
  wxRichTextCtrl::PositionCaret(container);
  m_caretStamp = CalcCaretStamp(container);
  m_caretPlaced = GetCaret() != nullptr && !GetBuffer().IsDirty();
  ++m_caretPlacings;
}

void CWordEditCtrl::PaintBackground(wxDC& dc) {
  // The text is drawn with the glyph widths its layout measured.
  TextLayoutDC::UseLayoutMetrics(dc);
  const wxRect box = GetUpdateRegion().GetBox();
  if (box.IsEmpty()) {
    wxRichTextCtrl::PaintBackground(dc);
    return;
  }
  wxColour colour = GetBackgroundColour();
  if (!colour.IsOk()) colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  wxRect area = wxRect(box).Inflate(2);
  CalcUnscrolledPosition(area.x, area.y, &area.x, &area.y);
  dc.DrawRectangle(area);
}

void CWordEditCtrl::SetCaretBlink(int periodMs) {
  if (periodMs <= 0) {
    m_caretTimer.Stop();
    if (m_caretDark) ShowCaretPatch(false);
    return;
  }
  if (!m_caretTimer.IsRunning() || m_caretTimer.GetInterval() != periodMs) m_caretTimer.Start(periodMs);
}

void CWordEditCtrl::BlinkCaret() {
  ++m_caretBlinks;
  ShowCaretPatch(!m_caretDark);
}

void CWordEditCtrl::Refresh(bool eraseBackground, const wxRect* rect) {
  ForgetCaretPatches();
  const bool valid = rect == nullptr || (rect->width >= 0 && rect->height >= 0 &&
                                         std::int64_t(rect->x) + rect->width <= std::numeric_limits<int>::max() &&
                                         std::int64_t(rect->y) + rect->height <= std::numeric_limits<int>::max());
  wxRichTextCtrl::Refresh(eraseBackground, valid ? rect : nullptr);
}

void CWordEditCtrl::TakeBesideThePage(wxMouseEvent& event) {
  wxRichTextBuffer& buffer = GetBuffer();
  if (buffer.IsDirty() || IsFrozen() || buffer.GetChildCount() == 0) return;
  const wxRect page = buffer.GetRect();
  wxPoint at = GetUnscaledPoint(GetLogicalPoint(event.GetPosition()));
  const wxRichTextObjectList::compatibility_iterator lastNode = buffer.GetChildren().GetLast();
  const auto* last = dynamic_cast<wxRichTextParagraph*>(lastNode->GetData());
  if (last == nullptr || last->GetLines().empty()) return;
  const wxRichTextLine* lastLine = last->GetLines().back();
  const int lastBottom = last->GetPosition().y + lastLine->GetPosition().y + lastLine->GetSize().y - 1;
  const bool below = at.y > lastBottom;
  if (!below && at.x <= page.GetRight()) return;
  at.x = page.GetRight();
  if (below) at.y = lastBottom;
  const wxPoint client = GetPhysicalPoint(GetScaledPoint(at));
  event.m_x = client.x;
  event.m_y = client.y;
}

wxDC& CWordEditCtrl::MeasuringDC() {
  if (!m_measuring) m_measuring = std::make_unique<TextLayoutDC>();
  return *m_measuring;
}

void CWordEditCtrl::Copy() {
  if (!HasSelection()) return;
  wxRichTextBuffer selected;
  selected.SetBasicStyle(GetBuffer().GetBasicStyle());
  GetFocusObject()->CopyFragment(GetInternalSelectionRange(), selected);
  // RTF and plain text: wx's own format is written as XML, which the
  // editor has no handler for, so a paste could not read it back.
  auto* data = new wxDataObjectComposite;
  const std::string rtf = CWordRtfHandler::CalcRtf(selected);
  auto* rtfData = new wxCustomDataObject(WordRtfFormat());
  rtfData->SetData(rtf.size(), rtf.data());
  data->Add(rtfData, true);
  data->Add(new wxTextDataObject(GetStringSelection()));
  ForgetCanPaste();
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
  } else {
    delete data;
  }
}

void CWordEditCtrl::Cut() {
  if (!CanCut()) return;
  RunEdit("cut this", [this] {
    Copy();
    DeleteSelection();
  });
}

bool CWordEditCtrl::PasteAs(int format) {
  if (format == 0 && wxTheClipboard->IsSupported(wxDataFormat(wxRichTextBufferDataObject::GetRichTextBufferFormatId()))) {
    if (!RefuseOwnPaste()) wxRichTextCtrl::Paste();
    return true;
  }
  if ((format == 0 || format == -1) && PasteRtf()) return true;
  if (format == wxDF_BITMAP || format == wxDF_TEXT || format == 0) {
    if (format != 0 && !wxTheClipboard->IsSupported(wxDataFormat(wxDataFormatId(format)))) return false;
    if (format != wxDF_BITMAP) {
      const wxString text = ClipboardText();
      if (!text.empty() && RefuseTextPaste(*this, text)) return true;
    }
    wxRichTextCtrl::Paste();
    return true;
  }
  return false;
}

wxString CWordEditCtrl::ClipboardText() {
  wxString text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT))
      if (wxTheClipboard->GetData(data)) text = data.GetText();
    wxTheClipboard->Close();
  }
  return text;
}

bool CWordEditCtrl::CanPaste() const {
  const long changes = ClipboardChangeCount();
  if (m_pasteKnown && (changes >= 0 ? changes == m_pasteChanges : m_pasteWatch.Time() < kPasteAnswerMs))
    return m_canPaste;
  m_canPaste = wxRichTextCtrl::CanPaste() || (IsEditable() && wxTheClipboard->IsSupported(WordRtfFormat()));
  m_pasteKnown = true;
  m_pasteChanges = changes;
  m_pasteWatch.Start();
  ++m_clipboardAsks;
  return m_canPaste;
}

bool CWordEditCtrl::PasteRtf() {
  if (!IsEditable() || !wxTheClipboard->Open()) return false;
  wxCustomDataObject rtfData(WordRtfFormat());
  const bool got = wxTheClipboard->IsSupported(WordRtfFormat()) && wxTheClipboard->GetData(rtfData);
  wxTheClipboard->Close();
  if (!got) return false;
  const std::string bytes(static_cast<const char*>(rtfData.GetData()), rtfData.GetSize());
  if (RefuseRtfPaste(*this, bytes)) return true;
  wxRichTextBuffer pasted;
  pasted.SetBasicStyle(GetBuffer().GetBasicStyle());
  wxString error;
  if (!CWordRtfHandler::ReadInto(bytes, pasted, error)) return false;
  if (HasSelection()) DeleteSelection();
  GetBuffer().InsertParagraphsWithUndo(GetInsertionPoint(), pasted, this, 0);
  return true;
}

bool CWordEditCtrl::RefuseOwnPaste() {
  if (!wxTheClipboard->Open()) return false;
  wxRichTextBufferDataObject data;
  const bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  // The data object hands its buffer over.
  const std::unique_ptr<wxRichTextBuffer> pasted(got ? data.GetRichTextBuffer() : nullptr);
  return pasted != nullptr && RefuseBufferPaste(*this, *pasted);
}

void CWordEditCtrl::RunLayout(wxRect space, int flags, bool whole) {
  ++m_layouts;
  if (space.width == 0) space.width = 10;
  if (space.height == 0) space.height = 10;
  wxDC& dc = MeasuringDC();
  dc.SetFont(GetFont());
  dc.SetUserScale(GetScale(), GetScale());
  CWordRtfHandler::SetPageTextHeight(GetBuffer(), m_pageTextHeight);
  wxRichTextDrawingContext context(&GetBuffer());
  // A whole layout first merges the text objects that edits left apart:
  // after an edit, in the paragraphs it changed (the others were merged
  // before; merging all of a long text cost more than the key itself),
  // and sets every object's place in the text.
  if (whole) {
    const wxRichTextRange changed = GetBuffer().GetInvalidRange(true);
    if (changed == wxRICHTEXT_ALL)
      GetBuffer().Defragment(context);
    else if (changed != wxRICHTEXT_NONE)
      GetBuffer().Defragment(context, changed);
    GetBuffer().UpdateRanges();
  }
  GetBuffer().Layout(dc, context, space, space, flags);
  ++m_layoutStamp;
  GetBuffer().Invalidate(wxRICHTEXT_NONE);
  if (!(flags & wxRICHTEXT_LAYOUT_SPECIFIED_RECT)) m_laidOutWidth = space.width;
  dc.SetUserScale(1.0, 1.0);
}

wxRect CWordEditCtrl::CalcLayoutSpace() {
  wxRect space(GetUnscaledSize(GetClientSize()));
  if (m_wrapWidth > 0) {
    int left = 0, right = 0, top = 0, bottom = 0;
    wxRichTextObject::GetTotalMargin(MeasuringDC(), &GetBuffer(), GetBuffer().GetAttributes(), left, right, top,
                                     bottom);
    space.width = m_wrapWidth + left + right;
  }
  return space;
}

void CWordEditCtrl::ForgetCaretPatches() {
  m_caretDark = false;
  m_caretUnder.Reset();
  m_caretLit.Reset();
}

void CWordEditCtrl::ShowCaretPatch(bool dark) {
  const wxCaret* caret = GetCaret();
  if (caret == nullptr || !caret->IsVisible() || IsFrozen() || GetBuffer().IsDirty() || FindFocus() != this ||
      !IsShownOnScreen()) {
    m_caretDark = false;
    return;
  }
  const wxRect rect(caret->GetPosition(), caret->GetSize());
  if (!m_caretUnder.IsMade() || !m_caretLit.IsMade() || m_caretUnder.GetRect() != rect) {
    ++m_caretPatches;
    if (!m_caretUnder.Render(*this, rect, [this, &rect](wxDC& dc) { DrawCaretPlace(dc, rect, false); }) ||
        !m_caretLit.Render(*this, rect, [this, &rect](wxDC& dc) { DrawCaretPlace(dc, rect, true); })) {
      ForgetCaretPatches();
      return;
    }
  }
  if ((dark ? m_caretUnder : m_caretLit).PutOn(*this)) m_caretDark = dark;
}

void CWordEditCtrl::DrawCaretPlace(wxDC& dc, const wxRect& rect, bool lit) {
  PrepareDC(dc);
  TextLayoutDC::UseLayoutMetrics(dc);
  dc.SetFont(GetFont());
  wxColour colour = GetBackgroundColour();
  if (!colour.IsOk()) colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(*wxTRANSPARENT_PEN);
  wxRect area = wxRect(rect).Inflate(2);
  CalcUnscrolledPosition(area.x, area.y, &area.x, &area.y);
  dc.DrawRectangle(area);
  const wxRect space(GetUnscaledSize(GetClientSize()));
  wxRect clip(space);
  wxRichTextBuffer& buffer = GetBuffer();
  clip.x += buffer.GetLeftMargin();
  clip.y += buffer.GetTopMargin();
  clip.width -= buffer.GetLeftMargin() + buffer.GetRightMargin();
  clip.height -= buffer.GetTopMargin() + buffer.GetBottomMargin();
  clip = GetScaledRect(clip);
  clip.SetPosition(GetLogicalPoint(clip.GetPosition()));
  // The patch is no larger than rect: the margins clip only a caret
  // reaching into them (and then the lit caret too, as a context made on
  // a patch cannot drop its clipping again).
  const wxRect logical(GetLogicalPoint(rect.GetPosition()), rect.GetSize());
  const bool clipped = !clip.Contains(logical);
  if (clipped) dc.SetClippingRegion(clip);
  const int flags = (GetExtraStyle() & wxRICHTEXT_EX_NO_GUIDELINES) == 0 ? wxRICHTEXT_DRAW_GUIDELINES : 0;
  dc.SetUserScale(GetScale(), GetScale());
  const wxRect drawing(GetUnscaledPoint(GetLogicalPoint(rect.GetPosition())), GetUnscaledSize(rect.GetSize()));
  wxRichTextDrawingContext context(&buffer);
  buffer.Draw(dc, context, buffer.GetOwnRange(), GetSelection(), drawing, 0, flags);
  if (lit) {
    const wxColour ink = GetBasicStyle().HasTextColour() ? GetBasicStyle().GetTextColour() : *wxBLACK;
    // Filled, as wx draws the caret of an editor with the keyboard (its
    // outline and its inside), on whole pixels.
    dc.SetBrush(wxBrush(ink));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(logical.x, logical.y, rect.width, rect.height);
  }
  dc.SetUserScale(1.0, 1.0);
}

CWordEditCtrl::CARET_STAMP CWordEditCtrl::CalcCaretStamp(wxRichTextParagraphLayoutBox* container) const {
  CARET_STAMP stamp;
  stamp.caret = GetCaretPosition();
  stamp.atLineStart = GetCaretAtLineStart();
  stamp.container = container != nullptr ? container : GetFocusObject();
  stamp.layouts = m_layoutStamp;
  stamp.last = GetBuffer().GetOwnRange().GetEnd();
  if (const wxCommandProcessor* commands = GetCommandProcessor()) {
    stamp.command = commands->GetCurrentCommand();
    stamp.commands = commands->GetCommands().GetCount();
  }
  GetViewStart(&stamp.viewStart.x, &stamp.viewStart.y);
  stamp.client = GetClientSize();
  if (const wxCaret* caret = GetCaret()) {
    stamp.caretAt = caret->GetPosition();
    stamp.caretSize = caret->GetSize();
  }
  return stamp;
}

bool CWordEditCtrl::IsOnFirstLine(long position) const {
  const wxRichTextObjectList::compatibility_iterator first = GetBuffer().GetChildren().GetFirst();
  const auto* paragraph = first ? dynamic_cast<wxRichTextParagraph*>(first->GetData()) : nullptr;
  if (paragraph == nullptr || paragraph->GetLines().empty()) return false;
  return GetVisibleLineForCaretPosition(position) == paragraph->GetLines().front();
}

void CWordEditCtrl::ShowBarCursor(bool inBar) {
  if (inBar == m_barCursor) return;
  m_barCursor = inBar;
  SetCursor(inBar ? wxCursor(wxCURSOR_RIGHT_ARROW) : GetTextCursor());
}

bool CWordEditCtrl::SelectFromClick(const wxMouseEvent& event) {
  const bool doubleClick = event.GetEventType() == wxEVT_LEFT_DCLICK;
  const wxPoint client = event.GetPosition();
  const bool inBar = IsInSelectionBar(client);
  const wxLongLong now = wxGetLocalTimeMillis();
  if (!inBar) {
    const bool third = !doubleClick && m_lastDoubleClick >= 0 &&
                       now - m_lastDoubleClick <= wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) &&
                       std::abs(client.x - m_doubleClickAt.x) <= std::max(4, wxSystemSettings::GetMetric(wxSYS_DCLICK_X)) &&
                       std::abs(client.y - m_doubleClickAt.y) <= std::max(4, wxSystemSettings::GetMetric(wxSYS_DCLICK_Y));
    m_lastDoubleClick = doubleClick ? now : wxLongLong(-1);
    m_doubleClickAt = client;
    if (!third) return false;
  } else {
    m_lastDoubleClick = -1;
  }
  wxRichTextLine* line = FindLineBeside(client);
  if (line == nullptr) return inBar;
  const wxRichTextParagraph* paragraph = line->GetParent();
  SetFocus();
  wxRichTextRange range = inBar && !doubleClick ? line->GetAbsoluteRange() : paragraph->GetRange();
  // A paragraph's last line (and the paragraph) takes its end with it,
  // but for the text's end.
  if (range.GetEnd() >= paragraph->GetRange().GetEnd() - 1) range.SetEnd(paragraph->GetRange().GetEnd());
  SetSelection(range.GetStart(), std::min<long>(range.GetEnd() + 1, GetLastPosition()));
  return true;
}

wxRichTextLine* CWordEditCtrl::FindLineBeside(const wxPoint& client) const {
  const wxRichTextBuffer& buffer = GetBuffer();
  if (buffer.IsDirty() || buffer.GetChildCount() == 0) return nullptr;
  const int y = GetUnscaledPoint(GetLogicalPoint(client)).y;
  const auto* first = dynamic_cast<wxRichTextParagraph*>(buffer.GetChildren().GetFirst()->GetData());
  if (first != nullptr && !first->GetLines().empty() && y < first->GetPosition().y) return first->GetLines().front();
  // The last line for a point below the text.
  return buffer.GetLineAtYPosition(y);
}
