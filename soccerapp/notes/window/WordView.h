// CWordView: the notes' view: a wxRichTextCtrl in a CWordChildFrame, with the format and ruler commands.
#pragma once

#include <cstddef>
#include <memory>

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/WordRulerModel.h"

class CWordChildFrame;
class CEditorParentsPaintFilter;
class CWordDoc;
class CWordPendingText;
class CWordPrinting;
class wxRichTextCtrl;

// The printer has changed (sent by CWordChildFrame to the views it lists).
wxDECLARE_EVENT(EVT_WORD_PRINTER_CHANGED, wxCommandEvent);

// The view wraps its text to the page: its lines are as wide as the page
// less its margins, converted at the screen's pixels per inch, whatever the
// window's width (a narrower window scrolls sideways), so that they break
// where the printed page's do. Its margins (twips) start as the default
// margins and change by Page Setup; another paper or other margins wrap the
// text again. Bold, Italic and Underline set
// the effect on the whole selection, or clear it when the whole selection
// has it; their buttons show checked only then (no third state).
class CWordView : public wxView {
  wxDECLARE_DYNAMIC_CLASS(CWordView);

 public:
  CWordView();
  ~CWordView() override;

  wxRichTextCtrl* GetControl() const { return m_control; }
  CWordChildFrame* GetWordFrame() const { return m_frame; }
  CWordDoc* GetWordDocument() const;

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView* sender, wxObject* hint) override;
  // In front: the main frame shows the notes' menus and rests the kicks' bars.
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
  // The window's title: the document's name, "*" after it while modified
  // (also kept so on idle, as typing changes the editor alone).
  void OnChangeFilename() override;
  wxString GetWindowTitle() const;

  // The default character format of a file type: "Times New Roman" for rich
  // text, "Courier New" for plain text, 10 points, automatic colour, no effects.
  static wxRichTextAttr CalcDefaultCharFormat(int fileType);
  // Makes the type's format the buffer's basic style; for a new document also
  // the whole text's, with the selection at the start and no undo.
  void ApplyDefaults(int fileType, bool newDocument);
  // After a file was read (text: its paragraphs, not yet made; none when
  // the buffer holds them already): caret at the start, nothing to undo, the
  // first page made; the editor stays frozen until the program is idle (or
  // input or a command needs the text), then lays it out and shows it. The
  // paragraphs after it are made and laid out a step at a time in idle time; what needs the whole text (a key
  // that moves the caret or types, an edit command, printing, saving) makes
  // and lays out the rest at once first, with the busy cursor. Shortcuts
  // (Exit) do not wait.
  void OnLoaded(std::unique_ptr<CWordPendingText> text = nullptr);
  // Whether the whole text is made and laid out.
  bool IsLaidOut() const;
  // Makes and lays out what is left of the text; false when memory ran out
  // first (the notes are then closed, saying so, and hold only part of
  // their file meanwhile).
  bool FinishLayout();
  // How many times the editor has laid its text out, whole or in part (the
  // first page, each idle step, each change, each paint that found the text
  // changed).
  long GetLayoutCount() const;
  // How many times the bars' and buttons' state was read from the text
  // (each a walk of the paragraphs to the caret or over the selection).
  long GetSelectionWalkCount() const { return m_nSelectionWalks; }
  // How many times the caret's place was found in the text (a walk of the
  // paragraphs), and the clipboard asked whether it holds a paste (a round
  // trip to the X server): a paint or an idle time with nothing changed
  // does neither.
  long GetCaretPlacingCount() const;
  long GetClipboardAskCount() const;

  // What the format bar, its buttons and the ruler show of the selection (or
  // of the caret's place). It is read from the text again only when the
  // caret, the selection or the text has changed since: idle time, which
  // asks for it at every event, walks no paragraph while nothing changes.
  struct SELECTION_STATE {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_LEFT;
    wxString face;    // empty when the selection has several
    int twips = -1;   // -1 when the selection has several sizes
    WORD_PARA_FORMAT paragraph;
  };
  const SELECTION_STATE& GetSelectionState() const;
  // What the bars and the ruler show depends on, read without walking the
  // text or asking the X server anything (the clipboard at most once a
  // second): idle time, which follows every event (each blink of the caret
  // too), leaves them as they are while it stays the same.
  struct BARS_STAMP;
  BARS_STAMP CalcBarsStamp() const;
  // The text, its styles or the default style changed (the editor's own
  // events say so for edits; the view's commands call it).
  void NoteTextChanged() { ++m_nTextChanges; }

  // The caret blinks for a while after the last input, then stays lit, as
  // the desktop's editors do (no timer wakes an idle program). Tests set a
  // shorter while (and set it back).
  static constexpr int kCaretBlinkMs = 10000;
  static void SetCaretBlinkMs(int ms) { s_caretBlinkMs = ms; }
  bool IsCaretBlinking() const { return m_bCaretBlinking; }
  // The time between two blinks: the desktop's, or what a test set (0
  // sets the desktop's back).
  static int GetCaretBlinkMs();
  static void SetCaretBlinkPeriodMs(int ms) { s_caretPeriodMs = ms; }
  // One blink of the caret now (the caret turns off when lit, on when off),
  // as its timer does; how many blinks there were, and how many times the
  // pictures of the caret's place were drawn (each a drawing of its line).
  void BlinkCaret();
  long GetCaretBlinkCount() const;
  long GetCaretPatchCount() const;
  // The pixels above the first line that the marks of its capitals (Ó, Ё,
  // Й) need, for the fonts of its text; the editor keeps that room (on idle,
  // as the first line changes; laid out again when layout is true), and the
  // selection bar left of the text (about 4 mm, with the buffer's margin).
  int CalcFirstLineRoom() const;
  void UpdateFirstLineRoom(bool layout);

  // Format bar: a face applied to the selection when an installed family has
  // that name (else nothing changes); a size in twips (points x 20).
  bool SetSelectionFace(const wxString& face);
  void SetSelectionSize(int twips);
  // The selection's face (empty when mixed) and size in twips (-1 when mixed).
  void GetSelectionFont(wxString* face, int* twips) const;
  // Commands of the view (ids of word_ids), as the menu and bars send them.
  void RunCommand(int id);

  // Ruler: the page and margins (twips), the selected paragraphs' layout,
  // applying a layout to them.
  WORD_PAGE GetPage() const;
  const WORD_MARGINS& GetMargins() const { return m_margins; }
  void SetMargins(const WORD_MARGINS& margins);
  WORD_PARA_FORMAT GetSelectionParagraph() const;
  void ApplyParagraph(const WORD_PARA_FORMAT& format);

  // Page Setup: the paper, its orientation and the margins (thousandths of
  // an inch, rounded to ten), over the main window; OK rewraps the text.
  void RunPageSetup();
  // Prints (prompt: with the print dialog) or previews the notes.
  bool Print(bool prompt);
  bool Preview();
  // Wraps the text to the page again, laid out with "Formatting... Please
  // Wait." in the status bar.
  void Rewrap();
  // The width of the text's lines in pixels: the page's width less its
  // margins (at least a quarter inch) at the screen's pixels per inch.
  int CalcWrapWidth() const;
  // The pixels per inch the view, the ruler and printing convert twips with.
  static int GetScreenPixelsPerInch();

 private:
  // A command of RunCommand, unwatched.
  void RunFormatCommand(int id);
  void OnCommand(wxCommandEvent& event);
  void OnCommandUpdate(wxUpdateUIEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnEditUpdate(wxUpdateUIEvent& event);
  void OnPrinterChanged(wxCommandEvent& event);
  void OnFrameIdle(wxIdleEvent& event);
  void OnEditorIdle(wxIdleEvent& event);
  void OnEditorKey(wxKeyEvent& event);
  // The command of a format key (Ctrl+B, I, U: bold, italic, underline;
  // Ctrl+L, E, R: align left, centre, right); 0 for any other key.
  static int FindFormatKeyCommand(const wxKeyEvent& event);
  void OnEditorMenu(wxCommandEvent& event);
  // A key that reaches the main window's tab row while this view is in front.
  void OnTabRowKey(wxKeyEvent& event);
  // Whether this view is the document manager's current one.
  bool IsInFront() const;
  // Gives the editor the keyboard when the main window has it back after a
  // question that came up as the notes were brought forward.
  void OnMainWindowActivate(wxActivateEvent& event);
  // Makes the next paragraphs of the text, at most count of them (0: all),
  // and lays them out; false when memory ran out.
  bool MakePendingParagraphs(std::size_t count);
  void OnPrint(wxCommandEvent& event);
  void PasteSpecial();
  wxRichTextAttr CalcSelectionStyle() const;
  static WORD_PARA_FORMAT CalcParagraphFormat(const wxRichTextAttr& paragraphStyle);
  // What the selection state depends on, read without walking the text.
  struct SELECTION_STAMP {
    long caret = -2;
    long selectionStart = -2;
    long selectionEnd = -2;
    long textChanges = -1;
    const void* focus = nullptr;
    const void* command = nullptr;
    std::size_t commands = 0;
    bool defaultShowing = false;
    bool operator==(const SELECTION_STAMP&) const = default;
  };
  SELECTION_STAMP CalcSelectionStamp() const;

 public:
  struct BARS_STAMP {
    SELECTION_STAMP selection;
    bool modified = false;
    bool canPaste = false;
    const void* focus = nullptr;
    WORD_PAGE page;
    wxPoint viewStart;
    wxSize client;
    wxPoint editorAt;
    bool operator==(const BARS_STAMP&) const = default;
  };

 private:
  void OnTextChanged(wxEvent& event);
  void OnEditorInput(wxEvent& event);
  // Thaws the editor frozen at a text's open: lays the text out and shows it.
  void EndSettling();
  void SetCaretBlinking(bool blinking);
  wxRichTextRange CalcSelectionParagraphs() const;

  CWordChildFrame* m_frame = nullptr;
  wxRichTextCtrl* m_control = nullptr;
  wxRichTextAttr m_defaultParagraph;
  WORD_MARGINS m_margins;
  // The page the text was last wrapped to.
  WORD_PAGE m_page;
  std::unique_ptr<CWordPrinting> m_printing;
  // Leaves out the parents' paints under the editor (see WordView.cpp).
  std::unique_ptr<CEditorParentsPaintFilter> m_parentsPaintFilter;
  // The paragraphs of the text still to be made, in idle time.
  std::unique_ptr<CWordPendingText> m_pending;
  bool m_bLayingOut = false;
  // The editor is frozen from a text's open until the program is idle.
  bool m_bSettling = false;
  // Paragraphs an idle step makes, grown or shrunk to keep a step short;
  // the first step is the shortest, as a paragraph may hold hundreds of
  // runs (2000 of them took ten seconds, and Exit waited for them).
  std::size_t m_nIdleStep = 200;
  // The scroll bar is set to the length laid out at most this often while
  // idle time lays the text out.
  static constexpr long kScrollbarStepMs = 300;
  wxStopWatch m_scrollbarWatch;
  mutable long m_nSelectionWalks = 0;
  long m_nTextChanges = 0;
  mutable SELECTION_STAMP m_stateStamp;
  mutable SELECTION_STATE m_state;
  // The first paragraph's room above its line was found for this change.
  long m_nFirstLineRoomChanges = -1;
  wxTimer m_blinkTimer;
  // The main window, whose keys the view watches (see OnTabRowKey).
  wxWindow* m_pKeyWindow = nullptr;
  // The editor takes the keyboard when the main window is next activated.
  bool m_bFocusOnReturn = false;
  bool m_bCaretBlinking = true;
  // The document's modified flag the window's title was last made for.
  int m_nTitleModified = -1;
  static inline int s_caretBlinkMs = kCaretBlinkMs;
  static inline int s_caretPeriodMs = 0;
};
