// The notes editor's edits kept within what it holds, and typing undone a run at a time.
#include "soccerapp/notes/window/WordEditBudget.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <wx/cmdproc.h>
#include <wx/evtloop.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/utils.h>

#include "platform/message_seam.h"
#include "soccerapp/notes/window/WordPasteBudget.h"

namespace {

// The processor's place in its list: wx keeps it to the processor and its
// subclasses, and a step folded into the one before it, or dropped after
// it was taken back, moves it.
struct COMMAND_PLACE : wxCommandProcessor {
  static wxList::compatibility_iterator& Current(wxCommandProcessor& commands) {
    return commands.*(&COMMAND_PLACE::m_currentCommand);
  }
  static wxList::compatibility_iterator& LastSaved(wxCommandProcessor& commands) {
    return commands.*(&COMMAND_PLACE::m_lastSavedCommand);
  }
};

// Takes node, and its command, out of the processor's list.
void EraseCommand(wxCommandProcessor& commands, wxList::compatibility_iterator node) {
  wxList::compatibility_iterator& saved = COMMAND_PLACE::LastSaved(commands);
  if (saved && saved == node) saved = wxList::compatibility_iterator();
  delete static_cast<wxCommand*>(node->GetData());
  commands.GetCommands().Erase(node);
}

// Whether a typed character ends a word (and with it a run of typing): a
// blank, a tab, a punctuation mark; letters, digits and apostrophes go on.
bool EndsWord(wxChar typed) {
  return !(wxIsalnum(typed) || typed == '\'' || typed == wxChar(0x2019) || typed == '_');
}

// The paragraph node whose range holds position, or the last one.
wxRichTextObjectList::compatibility_iterator FindParagraphNode(wxRichTextBuffer& buffer, long position) {
  wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst();
  for (; node && node->GetNext(); node = node->GetNext())
    if (node->GetData()->GetRange().GetEnd() >= position) break;
  return node;
}

}  // namespace

CWordEditBudget::CWordEditBudget(wxRichTextCtrl& control, std::function<bool()> plainText)
    : m_control(control), m_plainText(std::move(plainText)) {
  m_messageTimer.SetOwner(&m_control);
  m_control.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowMessageOnceKeyIsUp(); }, m_messageTimer.GetId());
  // The editor's events after every change of its text, its styles or
  // its whole buffer.
  for (const wxEventType type :
       {wxEVT_RICHTEXT_CONTENT_INSERTED, wxEVT_RICHTEXT_CONTENT_DELETED, wxEVT_RICHTEXT_STYLE_CHANGED,
        wxEVT_RICHTEXT_PROPERTIES_CHANGED, wxEVT_RICHTEXT_BUFFER_RESET})
    m_control.Bind(wxEventTypeTag<wxRichTextEvent>(type), [this](wxRichTextEvent& event) {
      ++m_nChanges;
      event.Skip();
    });
}

void CWordEditBudget::Forget() {
  m_bHeldKnown = false;
  EndTypingRun();
}

CWordEditBudget::COMMANDS_STAMP CWordEditBudget::CalcCommandsStamp() const {
  COMMANDS_STAMP stamp;
  if (const wxCommandProcessor* commands = m_control.GetCommandProcessor()) {
    stamp.current = commands->GetCurrentCommand();
    stamp.count = commands->GetCommands().GetCount();
  }
  return stamp;
}

const WORD_CONTENT& CWordEditBudget::GetHeld() {
  if (m_bHeldKnown && m_nHeldChanges == m_nChanges && m_heldStamp == CalcCommandsStamp()) return m_held;
  m_held = MeasureSpan(0, m_control.GetBuffer().GetChildCount());
  m_bHeldKnown = true;
  m_nHeldChanges = m_nChanges;
  m_heldStamp = CalcCommandsStamp();
  ++m_nWholeCounts;
  return m_held;
}

CWordEditBudget::SPAN CWordEditBudget::FindKeySpan(const wxKeyEvent& key) const {
  wxRichTextBuffer& buffer = m_control.GetBuffer();
  const long last = std::max(buffer.GetOwnRange().GetEnd(), 0L);
  long low = m_control.GetInsertionPoint();
  long high = low;
  if (m_control.HasSelection()) {
    const wxRichTextRange selected = m_control.GetSelectionRange();
    low = std::min(low, selected.GetStart());
    high = std::max(high, selected.GetEnd());
  }
  // The characters either side of the caret: a Backspace or a Delete takes
  // one, a paragraph's end among them.
  --low;
  ++high;
  if (key.CmdDown() && key.GetKeyCode() == WXK_BACK) low = std::min(low, m_control.FindNextWordPosition(-1));
  if (key.CmdDown() && key.GetKeyCode() == WXK_DELETE) high = std::max(high, m_control.FindNextWordPosition(1) + 1);
  low = std::clamp(low, 0L, last);
  high = std::clamp(high, low, last);
  // With a paragraph more either side, as the paragraphs the key joins.
  wxRichTextObjectList::compatibility_iterator node = FindParagraphNode(buffer, low);
  SPAN span;
  if (!node) return span;
  if (node->GetPrevious()) node = node->GetPrevious();
  span.start = node->GetData()->GetRange().GetStart();
  for (; node; node = node->GetNext()) {
    ++span.paragraphs;
    if (node->GetData()->GetRange().GetStart() > high) break;
  }
  return span;
}

WORD_CONTENT CWordEditBudget::MeasureSpan(long start, std::size_t paragraphs) const {
  WORD_CONTENT content;
  wxRichTextBuffer& buffer = m_control.GetBuffer();
  const bool lines = m_plainText && m_plainText();
  content.lines = lines;
  wxRichTextObjectList::compatibility_iterator node = FindParagraphNode(buffer, start);
  for (std::size_t n = 0; node && n < paragraphs; node = node->GetNext(), ++n)
    if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData()))
      AddWordParagraphContent(*paragraph, lines, content);
  return content;
}

bool CWordEditBudget::RunKey(const wxKeyEvent& key, const std::function<void()>& handle) {
  const int code = key.GetKeyCode();
  // What the key does to the text: the editor types a character for any
  // key but Escape, the menu key and the shortcuts with Ctrl or Alt (AltGr
  // gives both), and starts a paragraph with Return; Backspace and Delete
  // delete (Ctrl+Backspace a word, as its key goes down).
  enum { kOther, kTypes, kReturn, kDeletes } kind = kOther;
  if (key.GetEventType() == wxEVT_KEY_DOWN) {
    if (key.CmdDown() && code == WXK_BACK) kind = kDeletes;
  } else if (key.GetEventType() == wxEVT_CHAR) {
    if (code == WXK_RETURN)
      kind = kReturn;
    else if (code == WXK_BACK || code == WXK_DELETE)
      kind = kDeletes;
    else if (code != WXK_ESCAPE && code != WXK_MENU && key.CmdDown() == key.AltDown())
      kind = kTypes;
  }
  if (kind == kOther || !m_control.IsEditable() || m_control.GetFocusObject() != &m_control.GetBuffer()) {
    // A key that moves the caret ends the run of typing.
    if (key.GetEventType() == wxEVT_KEY_DOWN && key.IsKeyInCategory(WXK_CATEGORY_NAVIGATION)) EndTypingRun();
    return false;
  }
  wxRichTextBuffer& buffer = m_control.GetBuffer();
  const WORD_CONTENT held = GetHeld();
  const SPAN span = FindKeySpan(key);
  const WORD_CONTENT before = MeasureSpan(span.start, span.paragraphs);
  const std::size_t paragraphsBefore = buffer.GetChildCount();
  const COMMANDS_STAMP stampBefore = CalcCommandsStamp();
  const bool modified = m_control.IsModified();
  const long caretBefore = m_control.GetInsertionPoint();
  const bool selected = m_control.HasSelection();
  const wxRichTextRange selection = m_control.GetSelectionRange();
  const wxRichTextAttr styleBefore = m_control.GetDefaultStyleEx();
  const bool lines = m_plainText && m_plainText();
  const char* what = kind == kTypes    ? "type this"
                     : kind == kReturn ? (lines ? "start a new line" : "start a new paragraph")
                                       : (lines ? "join these lines" : "join these paragraphs");
  // The key as the keyboard's state knows it (a letter by its capital).
  const int stateKey = kind == kTypes && code < 128 && wxIsalnum(code) ? int(wxToupper(code)) : code;
  // What a Return or a character adds where nothing is selected is known
  // before the editor makes it: refused then, it is not made and taken
  // back (a paragraph taken back costs a layout of the text after it). The
  // runs it may add or join are counted once it is made.
  const bool newParagraph = kind == kReturn && !key.ShiftDown();
  const bool character = kind == kTypes && key.GetUnicodeKey() != WXK_NONE;
  if (!selected && (newParagraph || character)) {
    WORD_CONTENT was = held;
    was.paragraphRuns = 0;
    was.paragraphBytes = 0;
    WORD_CONTENT after = was;
    if (newParagraph) {
      after.paragraphs += 1;
      after.textBytes += lines ? 2 : 1;
    } else {
      const std::uint64_t added = wxString(wxUniChar(key.GetUnicodeKey())).utf8_str().length();
      after.textBytes += added;
      // The caret's paragraph, when it is one line.
      const wxRichTextParagraph* paragraph = buffer.GetParagraphAtPosition(caretBefore);
      const WORD_CONTENT own = paragraph != nullptr ? MeasureSpan(paragraph->GetRange().GetStart(), 1) : WORD_CONTENT{};
      if (own.paragraphs == 1) {
        was.paragraphBytes = own.paragraphBytes;
        after.paragraphBytes = own.paragraphBytes + added;
      }
    }
    after.lines = lines;
    after.passed = FindLimitPassedByEdit(was, after);
    if (after.passed != WORD_LIMIT::kNone) {
      Refuse(what, after, stateKey);
      return true;
    }
  }
  handle();
  if (CalcCommandsStamp() == stampBefore && m_nChanges == m_nHeldChanges) return true;
  // The paragraphs the key touched, as many more or fewer as it made or
  // joined, in place of those it found.
  const long made = long(buffer.GetChildCount()) - long(paragraphsBefore);
  const WORD_CONTENT touched = MeasureSpan(span.start, std::size_t(std::max(1L, long(span.paragraphs) + made)));
  WORD_CONTENT was = held;
  was.paragraphRuns = before.paragraphRuns;
  was.paragraphBytes = before.paragraphBytes;
  WORD_CONTENT after = touched;
  after.paragraphs = held.paragraphs - before.paragraphs + touched.paragraphs;
  after.runs = held.runs - before.runs + touched.runs;
  after.textBytes = held.textBytes - before.textBytes + touched.textBytes;
  after.picturePixels = held.picturePixels - before.picturePixels + touched.picturePixels;
  if (std::uint64_t(held.largestWidth) * std::uint64_t(held.largestHeight) >
      std::uint64_t(touched.largestWidth) * std::uint64_t(touched.largestHeight)) {
    after.largestWidth = held.largestWidth;
    after.largestHeight = held.largestHeight;
  }
  after.passed = FindLimitPassedByEdit(was, after);
  if (after.passed != WORD_LIMIT::kNone) {
    TakeBack(stampBefore.current, modified);
    // The caret, or the selection, where the key found it.
    if (selected && m_control.GetSelectionRange() != selection)
      m_control.SetSelection(selection.GetStart(), selection.GetEnd());
    else if (!selected && (m_control.HasSelection() || m_control.GetInsertionPoint() != caretBefore))
      m_control.SetInsertionPoint(caretBefore);
    m_nHeldChanges = m_nChanges;
    m_heldStamp = CalcCommandsStamp();
    Refuse(what, after, stateKey);
    return true;
  }
  m_held = after;
  m_held.paragraphRuns = std::max(held.paragraphRuns, touched.paragraphRuns);
  m_held.paragraphBytes = std::max(held.paragraphBytes, touched.paragraphBytes);
  m_held.passed = WORD_LIMIT::kNone;
  m_lastRefused = WORD_LIMIT::kNone;
  if (kind == kTypes && key.GetUnicodeKey() != WXK_NONE)
    ContinueRun(key.GetUnicodeKey(), caretBefore, selected, styleBefore);
  else
    EndTypingRun();
  // As of the commands the run left.
  m_nHeldChanges = m_nChanges;
  m_heldStamp = CalcCommandsStamp();
  return true;
}

bool CWordEditBudget::RunEdit(const std::string& what, const std::function<void()>& edit) {
  const WORD_CONTENT held = GetHeld();
  const COMMANDS_STAMP stampBefore = CalcCommandsStamp();
  const long changesBefore = m_nChanges;
  const bool modified = m_control.IsModified();
  edit();
  if (CalcCommandsStamp() == stampBefore && m_nChanges == changesBefore) return true;
  EndTypingRun();
  WORD_CONTENT after = GetHeld();
  after.passed = FindLimitPassedByEdit(held, after);
  if (after.passed == WORD_LIMIT::kNone) {
    // A step taken: a refusal after it is told again (a format for the
    // text typed next, between refused keys, is none).
    if (!(CalcCommandsStamp() == stampBefore)) m_lastRefused = WORD_LIMIT::kNone;
    return true;
  }
  TakeBack(stampBefore.current, modified);
  m_held = held;
  m_nHeldChanges = m_nChanges;
  m_heldStamp = CalcCommandsStamp();
  Refuse(what, after, 0);
  return false;
}

void CWordEditBudget::TakeBack(const void* since, bool modified) {
  wxCommandProcessor& commands = *m_control.GetCommandProcessor();
  while (commands.GetCurrentCommand() != nullptr && commands.GetCurrentCommand() != since) {
    if (!commands.Undo()) break;
    const wxList::compatibility_iterator current = COMMAND_PLACE::Current(commands);
    const wxList::compatibility_iterator undone = current ? current->GetNext() : commands.GetCommands().GetFirst();
    if (undone) EraseCommand(commands, undone);
  }
  commands.SetMenuStrings();
  m_control.GetBuffer().Modify(modified);
}

void CWordEditBudget::Refuse(const std::string& what, const WORD_CONTENT& after, int keyCode) {
  const long at = m_control.GetInsertionPoint();
  if (after.passed == m_lastRefused && at == m_lastRefusedAt) {
    // Said already; or to be said once the key is up and its repeats have
    // all come (a slow text leaves them queued after the key is up).
    if (m_message.empty()) {
      wxBell();
    } else {
      ++m_nQuietRefusals;
      m_messageTimer.StartOnce(kKeyUpPollMs);
    }
    return;
  }
  m_lastRefused = after.passed;
  m_lastRefusedAt = at;
  m_message = WordEditRefusalText(what, after);
  m_nMessageKey = keyCode;
  ShowMessageOnceKeyIsUp();
}

void CWordEditBudget::ShowMessageOnceKeyIsUp() {
  if (m_message.empty()) return;
  // A key held down repeats: its repeats would answer the message before
  // it is read (Return presses OK). It is refused quietly meanwhile.
  if (m_nMessageKey != 0 && IsKeyDown(m_nMessageKey)) {
    m_messageTimer.StartOnce(kKeyUpPollMs);
    return;
  }
  // Its repeats still queued are refused first (quietly); the message
  // waits for the last of them.
  if (m_nMessageKey != 0) {
    const long quiet = m_nQuietRefusals;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop != nullptr && !loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_USER_INPUT);
    if (m_nQuietRefusals != quiet || m_message.empty()) return;
  }
  const std::string message = std::move(m_message);
  m_message.clear();
  MessageSeam::ShowMessageBox(wxString::FromUTF8(message), wxEmptyString, wxOK | wxICON_EXCLAMATION);
  // The keys go on to the page.
  m_control.SetFocus();
}

bool CWordEditBudget::IsKeyDown(int keyCode) {
  // The keys the keyboard's state can be asked for: letters and digits by
  // their capitals, and the editing keys.
  const bool known = (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z') ||
                     keyCode == WXK_SPACE || keyCode == WXK_RETURN || keyCode == WXK_BACK || keyCode == WXK_DELETE ||
                     keyCode == WXK_TAB;
  return known && wxGetKeyState(wxKeyCode(keyCode));
}

void CWordEditBudget::ContinueRun(wxChar typed, long caretBefore, bool selected, const wxRichTextAttr& styleBefore) {
  wxCommandProcessor& commands = *m_control.GetCommandProcessor();
  wxList& list = commands.GetCommands();
  const wxList::compatibility_iterator node = list.GetLast();
  if (!node || node->GetData() != commands.GetCurrentCommand()) {
    EndTypingRun();
    return;
  }
  auto* step = dynamic_cast<wxRichTextCommand*>(static_cast<wxCommand*>(node->GetData()));
  const wxList::compatibility_iterator previous = node->GetPrevious();
  auto* runStep = previous ? dynamic_cast<wxRichTextCommand*>(static_cast<wxCommand*>(previous->GetData())) : nullptr;
  const bool continues = step != nullptr && runStep != nullptr && runStep == m_run.step &&
                         list.GetCount() == m_run.commands + 1 && !selected && caretBefore == m_run.caret &&
                         styleBefore == m_run.style && !m_run.wordEnded;
  if (continues) {
    for (wxList::compatibility_iterator action = step->GetActions().GetFirst(); action; action = action->GetNext())
      runStep->AddAction(static_cast<wxRichTextAction*>(action->GetData()));
    // The actions are the run's now; they are undone and redone with the
    // editor frozen, laid out once.
    step->GetActions().Clear();
    runStep->SetFreeze(true);
    COMMAND_PLACE::Current(commands) = previous;
    EraseCommand(commands, node);
    commands.SetMenuStrings();
  }
  m_run.step = continues ? runStep : step;
  m_run.commands = list.GetCount();
  m_run.caret = m_control.GetInsertionPoint();
  m_run.style = m_control.GetDefaultStyleEx();
  m_run.wordEnded = EndsWord(typed);
}
