// The notes editor as a writer uses it: clicks beside the page and in the selection bar, typing in the caret's format, the format keys and boxes, Ctrl+Home, Paste on the focus.
#include <wx/defs.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/window/TextFormatBar.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

class WordInputTest : public wordtest::NotesWindowFixture {
 protected:
  WordInputTest() : NotesWindowFixture("word_input_scratch") {}

  // A note of several pages: a heading, one long paragraph of drills, and
  // short paragraphs after it.
  CWordDoc* OpenDrills(int notes = 60, int drills = 40) {
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 Drills for the week\\par ";
    for (int i = 1; i <= drills; ++i)
      rtf += "Drill " + std::to_string(i) +
             ". Pass along the ground to the far post, then run wide and take the return on the half volley. ";
    rtf += "\\par ";
    for (int i = 1; i <= notes; ++i) rtf += "Note " + std::to_string(i) + " on the week's kicks\\par ";
    rtf += "}";
    wordtest::WriteFile(Path("drills.rtf"), rtf);
    CWordDoc* doc = Open(Path("drills.rtf"));
    if (doc != nullptr) {
      EXPECT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); })) << "awaited the note laid out";
    }
    return doc;
  }

  // Sets the main window's width and waits until the editor has taken it.
  void SetWidth(wxWindow* editor, int width) {
    m_frame->SetSize(wxSize(width, 700));
    EXPECT_TRUE(guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      return m_frame->GetSize().x == width && editor->GetSize().x <= width && editor->GetSize().x > width - 100;
    })) << "awaited the editor " << width - 100 << " to " << width << " pixels wide";
    guitest::ProcessEvents();
  }

  // Where a line of a paragraph lies in the text (logical pixels, unscrolled).
  struct LINE {
    wxRect rect;
    wxRichTextRange range;
  };
  static LINE LineOf(wxRichTextCtrl* control, std::size_t paragraph, std::size_t line) {
    auto* para = dynamic_cast<wxRichTextParagraph*>(control->GetBuffer().GetChild(paragraph));
    if (para == nullptr || line >= para->GetLines().size()) return {};
    const wxRichTextLine* l = para->GetLines()[line];
    return {wxRect(para->GetPosition() + l->GetPosition(), l->GetSize()), l->GetAbsoluteRange()};
  }

  static int ScrollY(wxRichTextCtrl* control) {
    int x = 0, y = 0;
    control->GetViewStart(&x, &y);
    return y;
  }

  // Types text with real keys into the editor, once it has the keyboard,
  // and waits until the text has grown by it.
  static void Type(wxRichTextCtrl* control, const char* text) {
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    const long before = control->GetLastPosition();
    wxUIActionSimulator keys;
    keys.Text(text);
    ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetLastPosition() == before + long(std::strlen(text)); }))
        << "awaited \"" << text << "\" typed";
  }
};

}  // namespace

// A click right of the page's margin beside a line, or below the last line,
// then a letter: the letter ends that line (it goes after the line's last
// character, its closing blank included, as the desktop's rich edit control
// puts it), and the view stays where it was; in a window wider than the
// page, and in one narrower, scrolled sideways to the page's right edge.
TEST_F(WordInputTest, AClickBesideThePageThenALetterEndsTheLineBesideIt) {
  const struct {
    const char* what;
    int drills;             // sentences of the long paragraph
    int notes;              // short paragraphs after it
    bool narrow;
    std::size_t paragraph;  // the line's, and the line
    std::size_t line;
    int scrollLines;        // the view scrolled down this many lines first
    bool below;             // the click below the last line, else right of the line
  } cases[] = {
      {"beside the long paragraph's second line", 40, 60, false, 1, 1, 0, false},
      {"beside the heading", 40, 60, false, 0, 0, 0, false},
      {"beside a line of a view scrolled down", 40, 60, false, 1, 6, 4, false},
      {"beside a line, narrow window scrolled to the page's edge", 40, 60, true, 1, 2, 0, false},
      {"below the last line of a short note", 3, 0, false, 1, 99, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CWordDoc* doc = OpenDrills(c.notes, c.drills);
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    SetWidth(control, c.narrow ? 420 : 1000);
    if (c.below)
      ASSERT_LT(control->GetBuffer().GetCachedSize().y, control->GetClientSize().y - 40) << "no room below the text";
    else
      ASSERT_GT(control->GetBuffer().GetCachedSize().y, 2 * control->GetClientSize().y) << "the note fits the window";
    control->Scroll(c.narrow ? control->GetVirtualSize().x : 0, 0);
    if (c.scrollLines > 0) control->ScrollLines(c.scrollLines);
    guitest::ProcessEvents();
    const auto* paragraph = dynamic_cast<wxRichTextParagraph*>(control->GetBuffer().GetChild(c.paragraph));
    ASSERT_NE(paragraph, nullptr);
    const LINE line = LineOf(control, c.paragraph, std::min(c.line, paragraph->GetLines().size() - 1));
    ASSERT_FALSE(line.rect.IsEmpty());
    const int pageRight = control->GetBuffer().GetRect().GetRight();
    // Right of the page, or at the window's right edge when the page reaches
    // it; below the line for a click below the text.
    wxPoint at = control->GetPhysicalPoint(wxPoint(pageRight + 3, line.rect.y + line.rect.height / 2));
    if (c.narrow) at.x = control->GetClientSize().x - 20;
    if (c.below) at = control->GetPhysicalPoint(wxPoint(line.rect.x + 20, line.rect.GetBottom() + 30));
    ASSERT_LT(at.x, control->GetClientSize().x) << "no room right of the page";
    if (!c.below) {
      ASSERT_GT(control->GetLogicalPoint(at).x, line.rect.GetRight()) << "the click is on the line";
    }
    ASSERT_GE(at.y, 0);
    const int scrolled = ScrollY(control);
    guitest::Click(control, at);
    Type(control, "Q");
    const long q = line.range.GetEnd() + 1;
    EXPECT_EQ(control->GetRange(q, q + 1), "Q")
        << "the line: \"" << control->GetRange(line.range.GetStart(), q) << "\", Q typed at "
        << control->GetInsertionPoint() - 1 << " of " << control->GetLastPosition();
    EXPECT_EQ(ScrollY(control), scrolled) << "the view jumped";
    CloseAll();
  }
}

// A drag that starts right of the page's margin beside a line selects from
// that line's end.
TEST_F(WordInputTest, ADragFromBesideThePageSelectsFromTheEndOfTheLineBesideIt) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  SetWidth(control, 1000);
  const LINE first = LineOf(control, 1, 0);
  const LINE second = LineOf(control, 1, 1);
  const int pageRight = control->GetBuffer().GetRect().GetRight();
  const wxPoint from = control->GetPhysicalPoint(wxPoint(pageRight + 3, second.rect.y + second.rect.height / 2));
  const wxPoint to = control->GetPhysicalPoint(wxPoint(first.rect.x + first.rect.width / 2, first.rect.y + 3));
  ASSERT_LT(from.x, control->GetClientSize().x) << "no room right of the page";
  guitest::Press(control, from);
  guitest::MoveTo(control, wxPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  guitest::MoveTo(control, to);
  guitest::Release(control, to);
  ASSERT_TRUE(guitest::WaitUntil([&] { return control->HasSelection() && !wxGetMouseState().LeftIsDown(); }))
      << "awaited a selection";
  guitest::ProcessEvents();
  const wxRichTextRange selected = control->GetSelectionRange();
  EXPECT_EQ(selected.GetEnd(), second.range.GetEnd() + 1);
  EXPECT_GT(selected.GetStart(), first.range.GetStart());
  EXPECT_LT(selected.GetStart(), first.range.GetEnd());
}

namespace {

// The control words (without their backslashes, with their numbers) of the
// run of saved RTF that holds word, and of its paragraph.
std::vector<std::string> ControlsBefore(const std::string& rtf, std::size_t from, std::size_t to) {
  std::vector<std::string> words;
  for (std::size_t at = rtf.find('\\', from); at < to; at = rtf.find('\\', at + 1)) {
    std::size_t end = at + 1;
    while (end < to && (std::isalnum(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) ++end;
    words.push_back(rtf.substr(at + 1, end - at - 1));
  }
  return words;
}
std::vector<std::string> RunControls(const std::string& rtf, const std::string& word) {
  const std::size_t at = rtf.find(word);
  if (at == std::string::npos) return {};
  return ControlsBefore(rtf, rtf.rfind('{', at), at);
}
std::vector<std::string> ParagraphControls(const std::string& rtf, const std::string& word) {
  const std::size_t at = rtf.find(word);
  if (at == std::string::npos) return {};
  const std::size_t pard = rtf.rfind("\\pard", at);
  return ControlsBefore(rtf, pard, rtf.find('\n', pard));
}
bool Holds(const std::vector<std::string>& words, const std::string& word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// Ctrl+B, Ctrl+I and Ctrl+U, pressed as a user presses them, do what the
// format bar's buttons do: for the word typed next (the button shows it),
// and on a selection, where a second press takes the effect off again;
// Ctrl+E, Ctrl+R and Ctrl+L align the paragraph. What they did is saved.
TEST_F(WordInputTest, TheFormatKeysSetWhatTheButtonsSetAndItIsSaved) {
  const struct {
    char key;
    int command;
    const char* control;  // in the saved run, or paragraph for an alignment
    bool paragraph;
  } cases[] = {
      {'B', word_ids::kBold, "b", false},         {'I', word_ids::kItalic, "i", false},
      {'U', word_ids::kUnderline, "ul", false},   {'E', word_ids::kAlignCenter, "qc", true},
      {'R', word_ids::kAlignRight, "qr", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Ctrl+") + c.key);
    wordtest::WriteFile(Path("keys.rtf"),
                        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20 Warm up and stretch\\par}");
    CWordDoc* doc = Open(Path("keys.rtf"));
    ASSERT_NE(doc, nullptr);
    CWordView* view = doc->GetWordView();
    wxRichTextCtrl* control = Control(doc);
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    const auto checked = [&](int command) {
      wxUpdateUIEvent update(command);
      view->GetWordFrame()->GetEventHandler()->ProcessEvent(update);
      return update.GetSetChecked() && update.GetChecked();
    };
    wxUIActionSimulator keys;
    // What is typed next: a heading of its own paragraph.
    keys.Char(WXK_END, wxMOD_CONTROL);
    keys.Char(WXK_RETURN);
    keys.Char(c.key, wxMOD_CONTROL);
    EXPECT_TRUE(guitest::WaitUntil([&] { return checked(c.command); })) << "awaited the button checked";
    Type(control, "Heading");
    // A selection: the first words; for an effect, also the third word,
    // pressed twice.
    control->SetSelection(0, 7);
    keys.Char(c.key, wxMOD_CONTROL);
    EXPECT_TRUE(guitest::WaitUntil([&] { return checked(c.command); })) << "awaited the button checked";
    if (!c.paragraph) {
      control->SetSelection(8, 11);
      keys.Char(c.key, wxMOD_CONTROL);
      EXPECT_TRUE(guitest::WaitUntil([&] { return checked(c.command); })) << "awaited the button checked";
      keys.Char(c.key, wxMOD_CONTROL);
      EXPECT_TRUE(guitest::WaitUntil([&] { return !checked(c.command); })) << "awaited the button unchecked";
    } else {
      // Ctrl+L aligns the heading's paragraph left again.
      control->SetInsertionPoint(control->GetLastPosition());
      keys.Char('L', wxMOD_CONTROL);
      EXPECT_TRUE(guitest::WaitUntil([&] { return checked(word_ids::kAlignLeft); })) << "awaited Align Left";
    }
    ASSERT_TRUE(doc->Save());
    const std::string rtf = wordtest::ReadFile(Path("keys.rtf"));
    const auto controls = [&](const char* word) {
      return c.paragraph ? ParagraphControls(rtf, word) : RunControls(rtf, word);
    };
    EXPECT_TRUE(Holds(controls("Warm up"), c.control)) << rtf;
    if (c.paragraph) {
      EXPECT_TRUE(Holds(controls("Heading"), "ql")) << rtf;
      EXPECT_FALSE(Holds(controls("Heading"), c.control)) << rtf;
    } else {
      EXPECT_TRUE(Holds(controls("Heading"), c.control)) << rtf;
      EXPECT_FALSE(Holds(controls("and"), c.control)) << rtf;
      EXPECT_FALSE(Holds(controls(" stretch"), c.control)) << rtf;
    }
    CloseAll();
  }
}

// Another program puts text on the clipboard while the editor is without
// the keyboard: the Paste command is offered as soon as the editor has the
// keyboard back (the editor keeps the clipboard's answer, and asks again
// when it takes the keyboard).
TEST_F(WordInputTest, PasteIsOfferedAtOnceWhenTheEditorTakesTheKeyboardAfterTheClipboardChanged) {
  wordtest::WriteFile(Path("paste.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 Notes\\par}");
  CWordDoc* doc = Open(Path("paste.rtf"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  wxWindow* frame = doc->GetWordView()->GetWordFrame();
  const auto offered = [&] {
    wxUpdateUIEvent update(wxID_PASTE);
    frame->GetEventHandler()->ProcessEvent(update);
    return update.GetSetEnabled() && update.GetEnabled();
  };
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
  ASSERT_TRUE(guitest::WaitUntil([] {
    if (!wxTheClipboard->Open()) return false;
    const bool text = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
    wxTheClipboard->Close();
    return !text;
  })) << "awaited an empty clipboard";
  control->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
      << "awaited the keyboard in the editor";
  // The editor has asked the emptied clipboard (and keeps the answer).
  ASSERT_TRUE(guitest::WaitUntil([&] { return !offered(); })) << "awaited Paste refused on the empty clipboard";
  wxWindow* sizeList = doc->GetWordView()->GetWordFrame()->GetFormatBar()->GetSizeList();
  sizeList->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() != control; }))
      << "awaited the keyboard away from the editor";
  // Not the editor's own copy, which the editor knows of.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("From another program"));
  wxTheClipboard->Close();
  control->SetFocus();
  ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
      << "awaited the keyboard back in the editor";
  EXPECT_TRUE(offered());
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
}

namespace {

// Counts the update rules asked for the buttons of one bar.
class ScopedBarUpdateCounter : public wxEventFilter {
 public:
  explicit ScopedBarUpdateCounter(wxWindow* bar) : m_bar(bar) { wxEvtHandler::AddFilter(this); }
  ~ScopedBarUpdateCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_UPDATE_UI && event.GetEventObject() == m_bar) ++m_asked;
    return Event_Skip;
  }
  int GetAsked() const { return m_asked; }

 private:
  wxWindow* m_bar;
  int m_asked = 0;
};

}  // namespace

// Idle time follows every event, each blink of the caret too: while nothing
// the format bar shows has changed, its buttons' update rules are not asked
// again; once the caret moves into bold text, they are, and Bold shows checked.
TEST_F(WordInputTest, IdleTimeAsksTheFormatBarsUpdateRulesOnlyOnceSomethingChanged) {
  wordtest::WriteFile(Path("idle.rtf"),
                      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 Plain {\\b bold} words\\par}");
  CWordDoc* doc = Open(Path("idle.rtf"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  auto* bar = doc->GetWordView()->GetWordFrame()->GetFormatBar();
  ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
      << "awaited the keyboard in the editor";
  control->SetInsertionPoint(1);
  for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
  {
    ScopedBarUpdateCounter counter(bar);
    for (int i = 0; i < 5; ++i) {
      wxWakeUpIdle();
      guitest::ProcessEvents();
    }
    EXPECT_EQ(counter.GetAsked(), 0);
  }
  ScopedBarUpdateCounter counter(bar);
  control->SetInsertionPoint(8);
  EXPECT_TRUE(guitest::WaitUntil([&] {
    wxWakeUpIdle();
    return bar->GetToolToggled(word_ids::kBold);
  })) << "awaited Bold checked";
  EXPECT_GT(counter.GetAsked(), 0);
}

namespace {

// The face of the saved run that holds word: the name its \fN has in the
// font table.
std::string FaceOfRun(const std::string& rtf, const std::string& word) {
  for (const std::string& control : RunControls(rtf, word)) {
    if (control.size() < 2 || control[0] != 'f' || !std::isdigit(static_cast<unsigned char>(control[1]))) continue;
    const std::size_t entry = rtf.find("{\\" + control + "\\");
    if (entry == std::string::npos) return "(\\" + control + " is not in the font table)";
    const std::size_t name = rtf.find(' ', entry);
    return rtf.substr(name + 1, rtf.find(';', name) - name - 1);
  }
  return "(no face)";
}

}  // namespace

// A word typed where a note opens takes the format of the text at the
// caret, which the format bar shows; so after Ctrl+Home and after a click
// at a paragraph's start; what is typed is saved so. A new note's text is
// in the default format.
TEST_F(WordInputTest, WhatIsTypedTakesTheFormatOfTheTextAtTheCaret) {
  enum class MOVE { kNone, kCtrlHome, kClickAtParagraphStart };
  const struct {
    const char* what;
    MOVE move;
    const char* before;  // the word typed goes before it
  } cases[] = {
      {"typed where the note opens", MOVE::kNone, "Title"},
      {"typed after Ctrl+End and Ctrl+Home", MOVE::kCtrlHome, "Title"},
      {"typed after a click at the third paragraph's start", MOVE::kClickAtParagraphStart, "Bold again"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wordtest::WriteFile(Path("bold.rtf"),
                        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil DejaVu Sans;}}"
                        "\\pard\\f0\\b\\fs20 Title words\\par \\f1\\b0 Plain body text\\par \\f0\\b Bold again\\par}");
    CWordDoc* doc = Open(Path("bold.rtf"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    CTextFormatBar* bar = doc->GetWordView()->GetWordFrame()->GetFormatBar();
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    wxUIActionSimulator keys;
    if (c.move == MOVE::kCtrlHome) {
      keys.Char(WXK_END, wxMOD_CONTROL);
      ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetInsertionPoint() == control->GetLastPosition(); }))
          << "awaited the caret at the end";
      keys.Char(WXK_HOME, wxMOD_CONTROL);
      ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetInsertionPoint() == 0; }))
          << "awaited the caret at the start";
    } else if (c.move == MOVE::kClickAtParagraphStart) {
      ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); })) << "awaited the note laid out";
      const LINE line = LineOf(control, 2, 0);
      guitest::Click(control, control->GetPhysicalPoint(wxPoint(line.rect.x + 1, line.rect.y + line.rect.height / 2)));
      ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetInsertionPoint() == line.range.GetStart(); }))
          << "awaited the caret at the paragraph's start";
    }
    // The bar shows the text's format at the caret.
    EXPECT_TRUE(guitest::WaitUntil([&] {
      wxWakeUpIdle();
      return bar->GetToolToggled(word_ids::kBold) && bar->GetFaceList()->GetValue() == "Arial";
    })) << "awaited Arial and Bold on the format bar; it shows \"" << bar->GetFaceList()->GetValue() << "\"";
    Type(control, "EXTRA ");
    ASSERT_TRUE(doc->Save());
    const std::string rtf = wordtest::ReadFile(Path("bold.rtf"));
    EXPECT_EQ(FaceOfRun(rtf, "EXTRA"), "Arial") << rtf;
    EXPECT_TRUE(Holds(RunControls(rtf, "EXTRA"), "b")) << rtf;
    EXPECT_NE(rtf.find("EXTRA " + std::string(c.before)), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("Times New Roman"), std::string::npos) << rtf;
    CloseAll();
  }
  // A new note: the default format, Times New Roman of 10 points.
  auto* fresh = dynamic_cast<CWordDoc*>(m_manager->CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(fresh, nullptr);
  guitest::ProcessEvents();
  Type(Control(fresh), "Fresh");
  wxRichTextAttr typed;
  ASSERT_TRUE(Control(fresh)->GetStyle(1, typed));
  EXPECT_EQ(typed.GetFontFaceName(), word_ids::kRichTextFace);
  EXPECT_EQ(typed.GetFontSize(), word_ids::kDefaultPoints);
  EXPECT_NE(typed.GetFontWeight(), wxFONTWEIGHT_BOLD);
}

// A face's name typed into the format bar's face box: Return applies it to
// the selection, as a choice from the list does, or, for a face that is not
// installed, says so and changes nothing; Escape drops what was typed.
// Either way the editor has the keyboard back: the next keys reach the note.
TEST_F(WordInputTest, AFaceTypedIntoTheFaceBoxAppliesOnReturnOrIsRefusedAndTheNoteGetsTheKeys) {
  const struct {
    const char* typed;
    int key;              // Return or Escape
    const char* face;     // the selection's face afterwards
    bool refused;         // the user is told the face is not installed
  } cases[] = {
      {"DejaVu Serif", WXK_RETURN, "DejaVu Serif", false},
      {"Nowhere Sans", WXK_RETURN, "DejaVu Sans", true},
      {"DejaVu Serif", WXK_ESCAPE, "DejaVu Sans", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.key == WXK_RETURN ? ", Return" : ", Escape"));
    wordtest::WriteFile(Path("face.rtf"),
                        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\pard\\f0\\fs20 Warm up and stretch\\par}");
    CWordDoc* doc = Open(Path("face.rtf"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    CTextFormatBar* bar = doc->GetWordView()->GetWordFrame()->GetFormatBar();
    wxComboBox* box = bar->GetFaceList();
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    control->SetSelection(0, 4);
    bar->SyncWithView();
    ASSERT_EQ(box->GetValue(), "DejaVu Sans");
    box->SetFocus();
    ASSERT_TRUE(guitest::WaitUntil([&] { return box->HasFocus() || wxWindow::FindFocus() == box; }))
        << "awaited the keyboard in the face box";
    box->SelectAll();
    ScopedMessageRecorder recorder;
    wxUIActionSimulator keys;
    keys.Text(c.typed);
    ASSERT_TRUE(guitest::WaitUntil([&] { return box->GetValue() == c.typed; }))
        << "awaited \"" << c.typed << "\" in the face box; it holds \"" << box->GetValue() << "\"";
    keys.Char(c.key);
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard back in the editor";
    wxRichTextAttr style;
    ASSERT_TRUE(control->GetStyle(1, style));
    EXPECT_EQ(style.GetFontFaceName(), c.face);
    if (c.refused) {
      ASSERT_EQ(recorder.GetRequests().size(), 1u);
      EXPECT_EQ(recorder.GetRequests()[0].text, CTextFormatBar::CalcFaceRefused(c.typed));
    } else {
      EXPECT_TRUE(recorder.GetRequests().empty());
    }
    EXPECT_EQ(box->GetValue(), c.face);
    // The next keys reach the note.
    control->SetInsertionPoint(0);
    Type(control, "Now ");
    EXPECT_TRUE(control->GetValue().StartsWith("Now Warm up and stretch")) << control->GetValue();
    CloseAll();
  }
}

// Ctrl+Home in a note of several pages whose first line is a large title
// shows the text's top as the note opened with it: the title whole, with
// the room above it for the marks of capitals and the margin above that;
// from the end of the note, and with the caret at the start and the view
// scrolled down.
TEST_F(WordInputTest, CtrlHomeShowsTheFirstLineWhole) {
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\pard\\f0\\fs32 \\u211?rders for the week\\par ";
  for (int i = 1; i <= 120; ++i) rtf += "\\fs20 Note " + std::to_string(i) + " on the week's kicks\\par ";
  rtf += "}";
  const struct {
    const char* what;
    bool fromTheEnd;
  } cases[] = {{"from the end", true}, {"the caret at the start, the view scrolled down", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wordtest::WriteFile(Path("title.rtf"), rtf);
    CWordDoc* doc = Open(Path("title.rtf"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); })) << "awaited the note laid out";
    ASSERT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    ASSERT_GT(control->GetBuffer().GetCachedSize().y, 2 * control->GetClientSize().y) << "the note fits the window";
    wxUIActionSimulator keys;
    if (c.fromTheEnd) {
      keys.Char(WXK_END, wxMOD_CONTROL);
      ASSERT_TRUE(guitest::WaitUntil([&] { return control->GetInsertionPoint() == control->GetLastPosition(); }))
          << "awaited the caret at the end";
    } else {
      control->Scroll(-1, 7);
      guitest::ProcessEvents();
      ASSERT_EQ(control->GetInsertionPoint(), 0);
    }
    ASSERT_GT(ScrollY(control), 0);
    keys.Char(WXK_HOME, wxMOD_CONTROL);
    ASSERT_TRUE(guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      return control->GetInsertionPoint() == 0 && ScrollY(control) == 0;
    })) << "awaited the view at the text's top; it stands " << ScrollY(control) << " scroll units down";
    // The room above the title's line, for the mark of its capital, shows.
    const wxRichTextObject* title = control->GetBuffer().GetChild(0);
    const int room = control->GetBuffer().GetAttributes().GetTextBoxAttr().GetPadding().GetTop().GetValue();
    EXPECT_GT(room, 0);
    EXPECT_GE(control->GetPhysicalPoint(title->GetPosition()).y - room, 0)
        << "the title's line starts at " << control->GetPhysicalPoint(title->GetPosition()).y
        << " pixels in the window, " << room << " pixels of room above it";
    CloseAll();
  }
}

// A click in the selection bar left of the text selects the line beside
// it, a double click there the line's paragraph; a triple click on a word
// selects its paragraph. The bar is a few millimetres wide.
TEST_F(WordInputTest, TheSelectionBarSelectsLinesAndParagraphsAndATripleClickAParagraph) {
  CWordDoc* doc = OpenDrills(3, 12);
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  SetWidth(control, 1000);
  const wxRichTextObject* drills = control->GetBuffer().GetChild(1);
  const wxRichTextRange paragraph = drills->GetRange();
  ASSERT_GT(dynamic_cast<const wxRichTextParagraph*>(drills)->GetLines().size(), 3u);
  const LINE line = LineOf(control, 1, 2);
  const int textLeft = control->GetPhysicalPoint(drills->GetPosition()).x;
  // At least 3 mm at the screen's resolution.
  EXPECT_GE(textLeft, CWordView::GetScreenPixelsPerInch() * 3 / 25);
  const int y = control->GetPhysicalPoint(line.rect.GetPosition()).y + line.rect.height / 2;
  const wxPoint inBar(textLeft / 2, y);
  const wxRichTextRange lineWhole(line.range.GetStart(), line.range.GetEnd() + 1);
  const wxRichTextRange paragraphWhole(paragraph.GetStart(), paragraph.GetEnd() + 1);
  const struct {
    const char* what;
    std::function<void()> click;
    wxRichTextRange selected;  // start, end (exclusive)
  } cases[] = {
      {"a click in the bar", [&] { guitest::Click(control, inBar); }, lineWhole},
      {"a double click in the bar", [&] { guitest::DoubleClick(control, inBar); }, paragraphWhole},
      {"a triple click on a word",
       [&] {
         const wxPoint word(control->GetPhysicalPoint(line.rect.GetPosition()).x + line.rect.width / 2, y);
         guitest::DoubleClick(control, word);
         wxUIActionSimulator().MouseClick();
       },
       paragraphWhole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    control->SetInsertionPoint(0);
    guitest::ProcessEvents();
    c.click();
    EXPECT_TRUE(guitest::WaitUntil([&] {
      const wxRichTextRange selected = control->GetSelectionRange();
      return selected.GetStart() == c.selected.GetStart() && selected.GetEnd() == c.selected.GetEnd() &&
             !wxGetMouseState().LeftIsDown();
    })) << "awaited " << c.selected.GetStart() << " to " << c.selected.GetEnd() << " selected; selected are "
        << control->GetSelectionRange().GetStart() << " to " << control->GetSelectionRange().GetEnd();
    // Past a double click's time, so that the next case's first click is
    // not taken as part of this one.
    const wxLongLong clicked = wxGetLocalTimeMillis();
    ASSERT_TRUE(guitest::WaitUntil([&] {
      return wxGetLocalTimeMillis() - clicked > wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 50;
    })) << "awaited a double click's time";
  }
}
