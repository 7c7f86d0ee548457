// CWordEditCtrl: the notes' editor, its clipboard, layouts at the page's wrap width, caret and selection bar.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <wx/dataobj.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "platform/text_layout_dc.h"
#include "platform/window_patch.h"
#include "soccerapp/notes/window/WordEditBudget.h"

// The clipboard format of the notes' RTF ("text/rtf").
const wxDataFormat& WordRtfFormat();

// The editor: its clipboard carries the notes' RTF ("text/rtf") and plain
// text beside wx's own buffer format, and takes RTF from other programs. It
// measures its text for a layout in a memory context, and counts its
// layouts: a context of the window asks the display for the window's
// resolution whenever a paragraph is laid out or a font is chosen, a round
// trip to the X server each (the memory context has the screen's resolution
// and measures the same). Its lines are broken at the wrap width the view
// gives (the page's text width) whatever the window's width: a narrower
// window scrolls sideways.
class CWordEditCtrl : public wxRichTextCtrl {
 public:
  CWordEditCtrl(wxWindow* parent);

  // The width of the selection bar, the gap left of the text where a press
  // selects lines, as the desktop's rich edit control has it: about 4 mm.
  static int CalcSelectionBarPixels(int pixelsPerInch) { return (pixelsPerInch * 4 * 10 + 127) / 254; }

  // Whether a point of the window lies in the selection bar: left of the
  // text, across the height of its lines and below them.
  bool IsInSelectionBar(const wxPoint& client);

  // Ctrl+Home shows the text's top also when the caret stands there already
  // (wx's own then moves nothing and leaves the view where it was).
  bool KeyboardNavigate(int keyCode, int flags) override;

  // A drop of the editor's own format (a drag from its text or another
  // editor's), as wx drops it, unless it would take the text past what the
  // editor holds, measured where it goes as a paste is: the user is then
  // told, and nothing moves. Text moved within the notes leaves its place
  // as it goes, so only the paragraph it goes into can pass a limit. False
  // when the drop was refused.
  bool Drop(wxDragResult kind, wxDataObject* data);

  // Whether the note is a plain-text one (its paragraphs are counted as
  // the lines its file holds).
  void SetPlainTextQuery(std::function<bool()> plainText) { m_plainText = std::move(plainText); }
  CWordEditBudget& GetBudget() { return *m_budget; }
  // An edit of the menus or bars, kept within what the editor holds.
  bool RunEdit(const std::string& what, const std::function<void()>& edit) { return m_budget->RunEdit(what, edit); }

  void Update() override;

  // An undo or a redo ends the run of typing; it brings back a text the
  // editor held, within its limits. A run of typing is undone and redone
  // with the editor frozen (laid out once, not once a character): it is
  // drawn again after.
  void Undo() override;
  void Redo() override;

  bool LayoutContent(bool onlyVisibleRect = false) override;

  // Lays out the paragraphs of range, made now at the end of the text, and
  // nothing else: the ones before keep their places. The scroll bar is set
  // to the new length when scrollbars is true (GTK draws the whole window
  // again whenever it changes).
  void LayoutMade(const wxRichTextRange& range, bool scrollbars);

  long GetLayoutCount() const { return m_layouts; }

  // The width of a paragraph's lines in pixels (the text's, between the
  // buffer's margins); 0 breaks them at the window's width. The text is laid
  // out again at its next layout (the caller invalidates it).
  void SetWrapWidth(int pixels) { m_wrapWidth = pixels; }
  // The height of the page's text in twips, which no picture passes (0: none).
  void SetPageTextHeight(int twips) { m_pageTextHeight = twips; }
  int GetWrapWidth() const { return m_wrapWidth; }

  // wx's own layouts (a paint that finds the text changed) break the lines
  // at the wrap width too.
  void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                      const wxRect& parentRect, int flags) override;

  // Scroll bars both ways: down the text, and across it when its lines are
  // wider than the window (wx's own sets the vertical one only, and puts the
  // view back at the left edge each time).
  void SetupScrollbars(bool atTop = false, bool /*fromOnPaint*/ = false) override;

  // wx's own brings the caret's line into view, up or down, and puts the
  // view back at the left edge as it does; across, the caret is brought
  // into view here.
  bool ScrollIntoView(long position, int keyCode) override;

  // wx's own finds the caret's place by walking the paragraphs from the
  // text's start, at every paint (each blink of the caret too): the place
  // is found again only when the caret, the text, its layout or the scroll
  // position has changed since it was last found.
  void PositionCaret(wxRichTextParagraphLayoutBox* container = nullptr) override;

  // wx's own fills the whole window's background at every paint, a blink
  // of the caret too: only what is being painted is filled (the rest of the
  // window is not drawn again).
  void PaintBackground(wxDC& dc) override;

  // How many times the caret's place was found in the text.
  long GetCaretPlacingCount() const { return m_caretPlacings; }

  // The caret blinks every periodMs milliseconds (0: it stays lit). wx's
  // own caret stays lit and each blink of it repaints its place, a paint of
  // the window and of every parent through the toolkit, which draws the
  // caret's whole line again: here a blink puts the caret, or what lies
  // under it, straight on the window, from two patches drawn once the
  // window has been painted (a paint shows the caret lit, and the blinking
  // goes on from there).
  void SetCaretBlink(int periodMs);
  // One blink: the caret turns off when lit, and on when off. Nothing is
  // drawn where the caret is not on show (no keyboard, hidden, the window
  // frozen or its text not laid out).
  void BlinkCaret();
  long GetCaretBlinkCount() const { return m_caretBlinks; }
  // How many times the patches under the caret were drawn (each a drawing
  // of the caret's line, clipped to the caret).
  long GetCaretPatchCount() const { return m_caretPatches; }

  // wx's update after an edit below the text on show asks for the rows from
  // the edit up to the window's bottom: a rectangle of negative height, which
  // the drawing library rejects (and says so on stderr). Such a rectangle,
  // or one reaching past what the window can address, repaints the window.
  void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

  // A point right of the page's right margin is taken at the end of the
  // line beside it, and one below the last line at the end of that line,
  // as the desktop's rich edit control takes them: wx's own finds no line
  // there (its lines are looked for within the page only) and puts the
  // caret at the end of the text, and the view jumps there.
  void TakeBesideThePage(wxMouseEvent& event);

  // The context the layouts measure text in (the printed pages' too, so
  // that their lines break at the same words).
  wxDC& MeasuringDC();

  void Copy() override;

  void Cut() override;

  // format: 0 any (wx's own first, then RTF, image and text), or one of
  // wxDF_TEXT, wxDF_BITMAP, or the RTF format's wxDF_PRIVATE stand-in (-1).
  // A paste that would take the text past what the editor holds is refused
  // (WordPasteBudget.h) and pastes nothing.
  bool PasteAs(int format);

  // The clipboard's plain text; empty when it has none.
  static wxString ClipboardText();

  void Paste() override {
    RunEdit("paste this", [this] { PasteAs(0); });
  }

  // Asking the clipboard what it holds is a round trip to the X server for
  // each format; the menus and bars ask at every idle time (after each
  // blink of the caret too). The answer is kept until the clipboard changes
  // hands (as the display tells), and asked again after the editor's own
  // copy or cut and whenever it takes the focus; where the display does not
  // tell, it is kept for a while.
  bool CanPaste() const override;
  void ForgetCanPaste() { m_pasteKnown = false; }
  // How many times the clipboard was asked whether it holds a paste.
  long GetClipboardAskCount() const { return m_clipboardAsks; }

 private:
  bool PasteRtf();

  // Whether the editor's own format on the clipboard would take the text
  // past what the editor holds (the user is then told).
  bool RefuseOwnPaste();

  // What wx's own layout of the content does, in the measuring context; a
  // whole layout first merges the text objects that edits left apart.
  void RunLayout(wxRect space, int flags, bool whole);

  // Where the text is laid out: the wrap width with the buffer's margins
  // (the window's width without a wrap width), the window's height.
  wxRect CalcLayoutSpace();

  void ForgetCaretPatches();

  // Puts the caret's place on the window dark (what lies under the caret)
  // or lit, drawing the two patches first when the caret has moved or the
  // window was drawn since.
  void ShowCaretPatch(bool dark);

  // Draws rect (client coordinates) as the editor's paint draws it: the
  // background, the text clipped to the buffer's margins, the caret when lit.
  void DrawCaretPlace(wxDC& dc, const wxRect& rect, bool lit);

  // What the caret's place was found for.
  struct CARET_STAMP {
    long caret = -2;
    bool atLineStart = false;
    const void* container = nullptr;
    long layouts = -1;
    long last = -1;
    const void* command = nullptr;
    std::size_t commands = 0;
    wxPoint viewStart;
    wxSize client;
    wxPoint caretAt;
    wxSize caretSize;
    bool operator==(const CARET_STAMP& other) const = default;
  };
  CARET_STAMP CalcCaretStamp(wxRichTextParagraphLayoutBox* container) const;

  // Whether the caret at position stands on the text's first line.
  bool IsOnFirstLine(long position) const;

  // The selection bar's arrow, or the text's cursor, as the pointer moves
  // in or out of the bar.
  void ShowBarCursor(bool inBar);

  // A press in the selection bar selects the line beside it (the last line
  // below the text), a double click there the paragraph; a press that is
  // the third click of a double click in the text selects the paragraph.
  // Whether the press was taken so.
  bool SelectFromClick(const wxMouseEvent& event);

  // The line at the height of a point of the window (the last line below
  // the text); none before the text is laid out.
  wxRichTextLine* FindLineBeside(const wxPoint& client) const;

  std::unique_ptr<CWordEditBudget> m_budget;
  std::function<bool()> m_plainText;
  // wx's paints during a key's handling wait until it is kept.
  bool m_holdingUpdates = false;
  bool m_updateHeld = false;
  long m_layouts = 0;
  // Every layout of the text, wx's own too.
  long m_layoutStamp = 0;
  CARET_STAMP m_caretStamp;
  // The caret was placed for m_caretStamp (with a caret, the text laid out).
  bool m_caretPlaced = false;
  long m_caretPlacings = 0;
  static constexpr long kPasteAnswerMs = 1000;
  mutable bool m_pasteKnown = false;
  mutable bool m_canPaste = false;
  mutable wxStopWatch m_pasteWatch;
  // The clipboard's changes of hands counted when it was last asked.
  mutable long m_pasteChanges = -1;
  mutable long m_clipboardAsks = 0;
  int m_wrapWidth = 0;
  int m_pageTextHeight = 0;
  // The layout's width at the last layout of the whole text.
  int m_laidOutWidth = -1;
  std::unique_ptr<TextLayoutDC> m_measuring;
  wxTimer m_caretTimer;
  // The caret is shown off (what lies under it put on the window).
  bool m_caretDark = false;
  WindowPatch m_caretUnder;
  WindowPatch m_caretLit;
  long m_caretBlinks = 0;
  long m_caretPatches = 0;
  // The pointer shows the selection bar's arrow.
  bool m_barCursor = false;
  // When (-1: not just now) and where the last press was a double click.
  wxLongLong m_lastDoubleClick = -1;
  wxPoint m_doubleClickAt;
};
