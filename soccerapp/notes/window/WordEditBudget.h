// CWordEditBudget: the notes editor's edits kept within what it holds, and typing undone a run at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <wx/event.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/timer.h>

#include "soccerapp/notes/WordBudget.h"

class wxCommand;
class wxRichTextCtrl;

// Watches the edits of one editor's text. An edit that would take the text
// past a limit of WORD_BUDGET (one that grows a count past it: deleting is
// always taken) is refused: a character or a Return where nothing is
// selected that would pass a limit of text or paragraphs is never made
// (what it adds to them is known before), any other edit (a run it adds
// among them) is taken back at once, as if it had never been made. Nothing of it is left
// to undo or redo, the caret and the modified flag are as before, and the
// user is told which limit and what to do, once the key that met it is up
// and its repeats have come (a key held down would answer the message with
// them). A second refusal of the same limit with nothing taken in between,
// the keys of an auto-repeat among them, is told by the bell alone. A key
// costs the paragraphs it touches (counted before and after it) and no walk
// of the whole text's contents: the whole text is counted at the first key
// after it changed otherwise (a file read, a paste, an undo).
//
// Typing is undone a run at a time, as the desktop's rich edit control
// undoes it: the characters typed one after another at the caret go into
// the first one's undo step, up to and with the character that ends a word
// (a blank, a punctuation mark). The caret moved, another format, an edit
// of another kind or an undo ends a run. Every other edit is a step of its
// own.
class CWordEditBudget {
 public:
  // control outlives this; plainText tells whether its note is a plain-text
  // one, whose paragraphs are counted as the lines its file holds.
  CWordEditBudget(wxRichTextCtrl& control, std::function<bool()> plainText);

  // A key the editor is about to handle: a key that types, starts a
  // paragraph or deletes is handled by handle (the editor's own handling),
  // kept within the limits, and typing goes into runs; true then. Any
  // other key is left to the editor (false), and ends a run when it moves
  // the caret.
  bool RunKey(const wxKeyEvent& key, const std::function<void()>& handle);
  // Any other edit of the text (a command of the menus, the bars or a drop),
  // by edit: the whole text is counted after it, and what it did taken back
  // when it passed a limit; what names it for the user ("paste this").
  // False when it was taken back. An undo or a redo needs no watch: each
  // brings back a text the editor held, and none of those passed a limit.
  bool RunEdit(const std::string& what, const std::function<void()>& edit);

  // The text changed by other means (a file read into the editor): it is
  // counted whole again at the next edit.
  void Forget();
  // The run of typing ends: the next character typed is a step of its own.
  void EndTypingRun() { m_run = TYPING_RUN{}; }

  // What the whole text holds as last counted, counting it now when it has
  // changed since.
  const WORD_CONTENT& GetHeld();
  // How many times the whole text was counted.
  long GetWholeCounts() const { return m_nWholeCounts; }

 private:
  // Where the commands stood: the processor's current command and their number.
  struct COMMANDS_STAMP {
    const void* current = nullptr;
    std::size_t count = 0;
    bool operator==(const COMMANDS_STAMP&) const = default;
  };
  COMMANDS_STAMP CalcCommandsStamp() const;
  // The paragraphs a key may touch, and what they hold.
  struct SPAN {
    long start = 0;             // the first one's first position
    std::size_t paragraphs = 0; // how many of the text's
  };
  SPAN FindKeySpan(const wxKeyEvent& key) const;
  WORD_CONTENT MeasureSpan(long start, std::size_t paragraphs) const;
  // Takes back the commands stored after `since` (undone and dropped); the
  // modified flag goes back to modified.
  void TakeBack(const void* since, bool modified);
  // Tells the user why what passed limit is refused, or rings the bell
  // when that was said last and nothing was taken since. A key's refusal
  // (keyCode, 0 for none) is told once the key is up.
  void Refuse(const std::string& what, const WORD_CONTENT& after, int keyCode);
  void ShowMessageOnceKeyIsUp();
  static bool IsKeyDown(int keyCode);
  // Folds the command a typed character made into its run's first step.
  void ContinueRun(wxChar typed, long caretBefore, bool selected, const wxRichTextAttr& styleBefore);

  wxRichTextCtrl& m_control;
  std::function<bool()> m_plainText;
  // What the whole text holds (its counts of paragraphs, runs, bytes and
  // pixels; of a paragraph, the most of any), when m_bHeldKnown, as of
  // m_heldStamp and m_nHeldChanges.
  WORD_CONTENT m_held;
  bool m_bHeldKnown = false;
  COMMANDS_STAMP m_heldStamp;
  long m_nHeldChanges = -1;
  // The text's changes as the editor's events tell them.
  long m_nChanges = 0;
  long m_nWholeCounts = 0;
  // The limit last refused, and where the caret was; kNone once an edit
  // is taken.
  WORD_LIMIT m_lastRefused = WORD_LIMIT::kNone;
  long m_lastRefusedAt = -1;
  // The refusal to tell once the key that met it is up.
  std::string m_message;
  int m_nMessageKey = 0;
  // The key's refusals told by nothing while the message waits.
  long m_nQuietRefusals = 0;
  wxTimer m_messageTimer;
  static constexpr int kKeyUpPollMs = 250;
  // The run of typing under way: the step it goes into, where the commands
  // stood after its last character, where that left the caret and the
  // style it typed in, and whether it ended a word.
  struct TYPING_RUN {
    wxCommand* step = nullptr;
    std::size_t commands = 0;
    long caret = -1;
    wxRichTextAttr style;
    bool wordEnded = false;
  };
  TYPING_RUN m_run;
};
