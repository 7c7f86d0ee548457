// The notes editor's limits met by typing, and undo taking typing back a run at a time.
#include <wx/defs.h>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>

#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/tests/word_test_text.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

using wordtest::Repeat;

// A key as a user presses it: its code, the character it types (none for
// a key that types nothing), Ctrl held.
struct KEY {
  int code;
  wxChar typed;
  bool ctrl = false;
};
const KEY kReturn{WXK_RETURN, WXK_RETURN};
const KEY kBackspace{WXK_BACK, WXK_BACK};
const KEY kDelete{WXK_DELETE, WXK_DELETE};
const KEY kLeft{WXK_LEFT, WXK_NONE};
const KEY kBold{'B', WXK_NONE, true};
KEY Letter(char letter) { return KEY{wxToupper(letter), wxChar(letter)}; }
std::vector<KEY> Letters(const std::string& letters) {
  std::vector<KEY> keys;
  for (char letter : letters) keys.push_back(Letter(letter));
  return keys;
}
// runs letters, each in the other format from the one before (Ctrl+B,
// then the letter), then letters more in the format after them.
std::vector<KEY> RunsThenLetters(std::size_t runs, std::size_t letters) {
  std::vector<KEY> keys;
  for (std::size_t n = 0; n < runs; ++n) {
    keys.push_back(kBold);
    keys.push_back(Letter(char('a' + n % 26)));
  }
  keys.push_back(kBold);
  for (std::size_t n = 0; n < letters; ++n) keys.push_back(Letter(char('a' + n % 26)));
  return keys;
}

class WordLimitsTest : public wordtest::NotesWindowFixture {
 protected:
  WordLimitsTest() : NotesWindowFixture("word_limits_scratch") {}

  // Sends a key to the editor as the window sends it: down, then the
  // character it types when the key itself is not taken.
  static void Press(wxRichTextCtrl* control, const KEY& key) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key.code;
    down.m_uniChar = key.typed;
    down.m_controlDown = key.ctrl;
    down.SetEventObject(control);
    down.SetId(control->GetId());
    if (control->GetEventHandler()->ProcessEvent(down) || key.typed == WXK_NONE) return;
    wxKeyEvent typed(down);
    typed.SetEventType(wxEVT_CHAR);
    typed.m_keyCode = key.typed;
    control->GetEventHandler()->ProcessEvent(typed);
  }
  static void Press(wxRichTextCtrl* control, const std::vector<KEY>& keys) {
    for (const KEY& key : keys) Press(control, key);
  }
  static void Command(CWordDoc* doc, int id) {
    wxWindow* frame = doc->GetWordView()->GetWordFrame();
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }
};

}  // namespace

// Typing, Return and Delete that would take a note past a limit of the
// editor are refused with one message that names the limit (a key held
// down, or pressed again, rings the bell), and what came before stays: the
// note saved then holds the most the editor holds, and opens again.
TEST_F(WordLimitsTest, KeysPastEachLimitAreRefusedAndTheNoteSavedAfterThemOpensAgain) {
  const std::string rtfHead = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 ";
  const struct {
    const char* what;
    const char* name;
    std::string file;
    long caret;  // where the keys go; -1 the text's end
    std::vector<KEY> keys;
    std::size_t taken;  // of the keys' changes to the text
    WORD_LIMIT limit;   // the saved note holds the most of it
    const char* message;
  } cases[] = {
      {"a line of 29,996 bytes, then 10 letters", "drills.txt",
       "Warm up\nStretch\n" + std::string(29996, 'x') + "\nCool down\n", 16 + 29996, Letters("abcdefghij"), 4,
       WORD_LIMIT::kParagraphBytes,
       "Cannot type this: the line at the caret would take more than 30,000 bytes of text, the most a paragraph of "
       "the notes editor holds. Start a new line with Return, or delete some of this one's text, then go on."},
      {"1,999,850 bytes of text, then 200 letters", "long.rtf",
       rtfHead + Repeat(std::string(29999, 'x') + "\\par ", 66) + std::string(19849, 'y') + "}", -1,
       Letters(Repeat("abcdefghij", 20)), 150, WORD_LIMIT::kTextBytes,
       "Cannot type this: the notes would take more than 2,000,000 bytes of text, the most text the notes editor "
       "holds. Delete some text to make room, or go on in another note."},
      {"14,990 lines, then 20 Returns", "lines.txt", Repeat("drill\n", 14990), -1,
       std::vector<KEY>(20, kReturn), 10, WORD_LIMIT::kParagraphs,
       "Cannot start a new line: the notes would hold more than 15,000 paragraphs (lines of a text file), the most "
       "the notes editor holds. Join or delete paragraphs to make room, or go on in another note."},
      {"29,990 runs, then 20 letters, 11 of them in formats of their own", "runs.rtf",
       rtfHead + Repeat(Repeat("{\\b a}b", 99) + "\\par ", 151) + Repeat("{\\b a}b", 46) + "}", -1,
       RunsThenLetters(10, 10), 10, WORD_LIMIT::kRuns,
       "Cannot type this: the notes would hold more than 30,000 runs of text (each change of font, size, colour, "
       "bold, italic or underline starts one), the most the notes editor holds. Give neighbouring text one format "
       "to make room, or go on in another note."},
      {"a paragraph of 296 runs, then 10 letters, 5 of them in formats of their own", "paragraph_runs.rtf",
       rtfHead + "Heading\\par " + Repeat("{\\b a}b", 148) + "\\par Last\\par}", 8 + 296, RunsThenLetters(4, 6), 4,
       WORD_LIMIT::kParagraphRuns,
       "Cannot type this: the paragraph at the caret would hold more than 300 runs of text (each change of font, "
       "size, colour, bold, italic or underline starts one), the most a paragraph of the notes editor holds. Start "
       "a new paragraph with Return, or type in the format of the text beside the caret."},
      {"Delete at the end of a paragraph of 20,000 bytes before another", "join.rtf",
       rtfHead + std::string(20000, 'x') + "\\par " + std::string(20000, 'y') + "}", 20000, {kDelete, kDelete}, 0,
       WORD_LIMIT::kNone,
       "Cannot join these paragraphs: the paragraph at the caret would take more than 30,000 bytes of text, the most "
       "a paragraph of the notes editor holds. Start a new paragraph with Return, or delete some of this one's "
       "text, then go on."},
      {"Backspace at the start of a paragraph of 20,000 bytes after another", "join_back.rtf",
       rtfHead + std::string(20000, 'x') + "\\par " + std::string(20000, 'y') + "}", 20001, {kBackspace}, 0,
       WORD_LIMIT::kNone,
       "Cannot join these paragraphs: the paragraph at the caret would take more than 30,000 bytes of text, the most "
       "a paragraph of the notes editor holds. Start a new paragraph with Return, or delete some of this one's "
       "text, then go on."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wordtest::WriteFile(Path(c.name), c.file);
    CWordDoc* doc = Open(Path(c.name));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    ASSERT_TRUE(doc->GetWordView()->FinishLayout());
    control->SetInsertionPoint(c.caret < 0 ? control->GetLastPosition() : c.caret);
    const long length = control->GetLastPosition();
    const wxString before = control->GetValue();
    ScopedMessageRecorder recorder;
    Press(control, c.keys);
    ASSERT_GE(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests().size(), 1u)
        << "a message for the first refusal alone; the last: " << recorder.GetRequests().back().text;
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(), c.message);
    EXPECT_EQ(std::size_t(control->GetLastPosition() - length), c.taken);
    if (c.taken == 0) {
      EXPECT_EQ(control->GetValue(), before);
      EXPECT_FALSE(doc->IsModified()) << "a note left as it was";
      EXPECT_FALSE(control->CanUndo()) << "a refused key left a step to undo";
    }
    // Saved, the note holds the most of the limit it met, and opens again.
    ASSERT_TRUE(doc->Save());
    CloseAll();
    const std::string saved = wordtest::ReadFile(Path(c.name));
    WORD_CONTENT content;
    if (wxString(c.name).EndsWith(".txt")) {
      content = MeasureWordText(saved);
    } else {
      std::string error;
      ASSERT_TRUE(MeasureWordRtf(saved, content, error)) << error;
    }
    EXPECT_EQ(content.passed, WORD_LIMIT::kNone);
    switch (c.limit) {
      case WORD_LIMIT::kParagraphBytes:
        EXPECT_EQ(content.paragraphBytes, WORD_BUDGET::kMostParagraphBytes);
        break;
      case WORD_LIMIT::kTextBytes:
        EXPECT_EQ(content.textBytes, WORD_BUDGET::kMostTextBytes);
        break;
      case WORD_LIMIT::kParagraphs:
        EXPECT_EQ(content.paragraphs, WORD_BUDGET::kMostParagraphs);
        break;
      case WORD_LIMIT::kRuns:
        EXPECT_EQ(content.runs, WORD_BUDGET::kMostRuns);
        break;
      case WORD_LIMIT::kParagraphRuns:
        EXPECT_EQ(content.paragraphRuns, WORD_BUDGET::kMostParagraphRuns);
        break;
      default:
        break;
    }
    recorder.Clear();
    EXPECT_NE(Open(Path(c.name)), nullptr);
    EXPECT_TRUE(recorder.GetRequests().empty()) << recorder.GetRequests()[0].text;
    CloseAll();
  }
}

// A note at a limit is still edited within it: a Backspace, a letter in
// the room it made, typing over a selection no shorter, a Return that
// splits the full paragraph; a refused key leaves the step before it to
// undo, and undo and redo then stay within the limit.
TEST_F(WordLimitsTest, ANoteAtALimitIsEditedWithinIt) {
  wordtest::WriteFile(Path("full.txt"), "Warm up\n" + std::string(30000, 'x') + "\n");
  CWordDoc* doc = Open(Path("full.txt"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(doc->GetWordView()->FinishLayout());
  const long end = 8 + 30000;
  ScopedMessageRecorder recorder;
  control->SetInsertionPoint(end);
  Press(control, {kBackspace, Letter('a')});
  EXPECT_EQ(control->GetRange(end - 2, end), "xa");
  control->SetSelection(end - 3, end);
  Press(control, Letters("bcd"));
  EXPECT_EQ(control->GetRange(end - 4, end), "xbcd");
  Press(control, Letter('e'));
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(control->GetRange(end - 4, end), "xbcd");
  EXPECT_EQ(control->GetLastPosition(), end);
  // The step before the refused key is undone, and redone.
  Command(doc, wxID_UNDO);
  EXPECT_EQ(control->GetRange(end - 4, end), "xxxa");
  Command(doc, wxID_REDO);
  EXPECT_EQ(control->GetRange(end - 4, end), "xbcd");
  control->SetInsertionPoint(8 + 15000);
  Press(control, {kReturn, Letter('f')});
  EXPECT_EQ(control->GetRange(8 + 14999, 8 + 15003), "x\nfx");
  EXPECT_EQ(recorder.GetRequests().size(), 1u);
}

// Undo takes back a run of typing at once, as the desktop's rich edit
// control does: a run ends with a word, where the caret moves or the format
// changes; a Return is a step of its own. Redo gives the step back.
TEST_F(WordLimitsTest, UndoTakesBackARunOfTypingAsOneStep) {
  const struct {
    const char* what;
    std::vector<KEY> keys;
    std::vector<std::string> undone;  // the text after each undo
  } cases[] = {
      {"words", Letters("hello world again"), {"hello world ", "hello ", ""}},
      {"a format changed", [] {
         std::vector<KEY> keys = Letters("ab");
         keys.push_back(kBold);
         for (const KEY& key : Letters("cd")) keys.push_back(key);
         return keys;
       }(), {"ab", ""}},
      {"the caret moved", [] {
         std::vector<KEY> keys = Letters("ab");
         keys.push_back(kLeft);
         for (const KEY& key : Letters("cd")) keys.push_back(key);
         return keys;
       }(), {"ab", ""}},
      {"a Return", [] {
         std::vector<KEY> keys = Letters("ab");
         keys.push_back(kReturn);
         for (const KEY& key : Letters("cd")) keys.push_back(key);
         return keys;
       }(), {"ab\n", "ab", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wordtest::WriteFile(Path("undo.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 \\par}");
    CWordDoc* doc = Open(Path("undo.rtf"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    control->SetInsertionPoint(0);
    Press(control, c.keys);
    const wxString typed = control->GetValue();
    for (const std::string& text : c.undone) {
      Command(doc, wxID_UNDO);
      EXPECT_EQ(control->GetValue(), text);
    }
    EXPECT_FALSE(control->CanUndo());
    for (std::size_t n = 0; n < c.undone.size(); ++n) Command(doc, wxID_REDO);
    EXPECT_EQ(control->GetValue(), typed);
    EXPECT_FALSE(control->CanRedo());
    CloseAll();
  }
}

// A sentence typed with the keyboard, then Ctrl+Z: its last word goes at
// one press, and the Redo command brings it back.
TEST_F(WordLimitsTest, CtrlZAfterATypedSentenceTakesBackItsLastWordAtOnePress) {
  wordtest::WriteFile(Path("sentence.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 \\par}");
  CWordDoc* doc = Open(Path("sentence.rtf"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
      << "awaited the keyboard in the editor";
  wxUIActionSimulator keys;
  keys.Text("hello world again");
  ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == "hello world again"; }))
      << "awaited \"hello world again\" typed; the text: \"" << control->GetValue() << "\"";
  keys.Char('Z', wxMOD_CONTROL);
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == "hello world "; }))
      << "awaited the last word undone at one press; the text: \"" << control->GetValue() << "\"";
  guitest::ProcessEvents();
  EXPECT_EQ(control->GetValue(), "hello world ");
  Command(doc, wxID_REDO);
  EXPECT_EQ(control->GetValue(), "hello world again");
}
