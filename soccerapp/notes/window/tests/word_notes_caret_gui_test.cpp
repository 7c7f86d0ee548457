// The notes editor's caret: what a blink draws (the caret's place, nothing around it), what it costs, and the scroll bars beside the text.
#include <wx/defs.h>

#include <string>

#include <gtest/gtest.h>
#include <wx/window.h>
#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/richtext/richtextctrl.h>

#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

// While it lives the caret blinks only when a case asks it to (its timer
// waits longer than any case).
class ScopedStillCaret {
 public:
  ScopedStillCaret() { CWordView::SetCaretBlinkPeriodMs(1 << 30); }
  ~ScopedStillCaret() { CWordView::SetCaretBlinkPeriodMs(0); }
  ScopedStillCaret(const ScopedStillCaret&) = delete;
  ScopedStillCaret& operator=(const ScopedStillCaret&) = delete;
};

// Counts the editor's paints.
class ScopedPaintCounter : public wxEventFilter {
 public:
  explicit ScopedPaintCounter(wxWindow* editor) : m_editor(editor) { wxEvtHandler::AddFilter(this); }
  ~ScopedPaintCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_editor) ++m_paints;
    return Event_Skip;
  }
  int GetPaints() const { return m_paints; }

 private:
  wxWindow* m_editor;
  int m_paints = 0;
};

// How many pixels differ between two pictures of the same size (all of
// them when the sizes differ).
int CountDifferent(const wxImage& a, const wxImage& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return a.IsOk() ? a.GetWidth() * a.GetHeight() : -1;
  int different = 0;
  const unsigned char* pa = a.GetData();
  const unsigned char* pb = b.GetData();
  for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, pa += 3, pb += 3)
    if (pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2]) ++different;
  return different;
}

class WordCaretTest : public wordtest::NotesWindowFixture {
 protected:
  WordCaretTest() : NotesWindowFixture("word_caret_scratch") {}

  // A note of lines, a bold word and an italic one among them, long enough
  // to scroll down and across.
  CWordDoc* OpenLines() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs28 ";
    for (int i = 1; i <= 80; ++i)
      rtf += "Line " + std::to_string(i) + " of the {\\b drills}, a pass {\\i wide} to the far post.\\par ";
    wordtest::WriteFile(Path("lines.rtf"), rtf + "}");
    CWordDoc* doc = Open(Path("lines.rtf"));
    if (doc == nullptr) return nullptr;
    EXPECT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); })) << "awaited the note laid out";
    wxRichTextCtrl* control = Control(doc);
    control->SetFocus();
    EXPECT_TRUE(guitest::WaitUntil([&] { return wxWindow::FindFocus() == control; }))
        << "awaited the keyboard in the editor";
    return doc;
  }

  // What the screen shows of area once it has stopped changing (two looks
  // alike in a row).
  static wxImage Steady(wxWindow* window, const wxRect& area) {
    wxImage last;
    wxImage now;
    EXPECT_TRUE(guitest::WaitUntil([&] {
      now = guitest::CaptureScreen(window, area);
      const bool same = last.IsOk() && CountDifferent(now, last) == 0;
      last = now;
      return same;
    })) << "awaited the screen still";
    return now;
  }

  // Whether the caret stands where the editor's paint puts it for the text
  // and the view's scroll position of the moment.
  static bool IsCaretAtItsPlace(wxRichTextCtrl* control) {
    wxRect rect;
    if (!control->GetCaretPositionForIndex(control->GetCaretPosition(), rect, control->GetFocusObject())) return false;
    const wxPoint wanted = control->GetPhysicalPoint(control->GetScaledPoint(rect.GetPosition()));
    return control->GetCaret()->IsVisible() && control->GetCaret()->GetPosition() == wanted;
  }

  // Draws the editor again now, its caret lit (or, with hidden, hidden).
  static void Repaint(wxRichTextCtrl* control, bool hidden) {
    if (hidden)
      control->GetCaret()->Hide();
    else if (!control->GetCaret()->IsVisible())
      control->GetCaret()->Show();
    control->Refresh();
    control->Update();
    guitest::ProcessEvents();
  }
};

}  // namespace

// A blink puts the caret's place on the screen as a paint of the whole
// editor draws it: off, the text under the caret (as with no caret at all),
// on, the caret as a paint draws it; every pixel around it unchanged. In a
// word, between a bold and a plain word, at a line's end, on a selection,
// and scrolled down and sideways.
TEST_F(WordCaretTest, ABlinkDrawsTheCaretsPlaceAsAPaintDoesAndNothingAroundIt) {
  const ScopedStillCaret still;
  CWordDoc* doc = OpenLines();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  struct CASE {
    const char* name;
    long caret;            // in the text
    long selectionLength;  // a selection before the caret
    int windowWidth;       // the main window's: narrower than the page, the view scrolls across
  };
  // "Line 1 of the drills, a pass wide to the far post." is 50 characters
  // and its end.
  const CASE cases[] = {
      {"in a word", 2, 0, 1000},
      {"after a bold word", 19, 0, 1000},
      {"at a line's end", 50, 0, 1000},
      {"on a selection", 51 + 8, 6, 1000},
      {"scrolled down and across", 51 * 60 + 40, 0, 400},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_frame->GetSize().x != c.windowWidth) {
      m_frame->SetSize(wxSize(c.windowWidth, 700));
      // Settled at that size: a size the window manager gives later would
      // scroll the view again after the caret's place was read.
      EXPECT_TRUE(guitest::WaitUntil([&] {
        guitest::ProcessEvents();
        return m_frame->GetSize().x == c.windowWidth && guitest::IsSettled(m_frame) &&
               control->GetSize().x < c.windowWidth;
      })) << "awaited the main window settled " << c.windowWidth << " wide with the editor narrower";
    }
    if (c.selectionLength > 0) {
      control->SetSelection(c.caret - c.selectionLength, c.caret);
    } else {
      control->SelectNone();
      control->SetInsertionPoint(c.caret);
    }
    control->ShowPosition(c.caret);
    // 150 pixels across.
    if (c.windowWidth < 1000) control->Scroll(30, -1);
    // The caret's place is read once a paint after the scroll has put it
    // there: on a busy machine that paint may come well after the scroll.
    const ScopedPaintCounter paints(control);
    Repaint(control, false);
    ASSERT_TRUE(guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      return paints.GetPaints() > 0 && IsCaretAtItsPlace(control);
    })) << "awaited a paint putting the caret at its place in the text: painted " << paints.GetPaints()
        << " times, the caret at " << control->GetCaret()->GetPosition().x << ","
        << control->GetCaret()->GetPosition().y;
    const wxCaret* caret = control->GetCaret();
    ASSERT_TRUE(caret->IsVisible());
    const wxRect place(caret->GetPosition(), caret->GetSize());
    ASSERT_TRUE(wxRect(control->GetClientSize()).Contains(place)) << "the caret is off the window: " << place.x << "," << place.y << " " << place.width << "x" << place.height << " in " << control->GetClientSize().x << "x" << control->GetClientSize().y;
    if (c.windowWidth < 1000) {
      ASSERT_GT(control->GetViewStart().x, 0) << "the view is not scrolled across";
      ASSERT_GT(control->GetViewStart().y, 0) << "the view is not scrolled down";
    }
    // The caret's line and the ones above and below it, and 40 pixels
    // either side of the caret.
    const wxRect around = wxRect(place).Inflate(40, place.height * 3 / 2).Intersect(wxRect(control->GetClientSize()));
    const wxImage lit = Steady(control, around);
    Repaint(control, true);
    const wxImage dark = Steady(control, around);
    ASSERT_GT(CountDifferent(lit, dark), 0) << "the caret is not seen";
    Repaint(control, false);
    EXPECT_TRUE(guitest::WaitUntil([&] { return CountDifferent(guitest::CaptureScreen(control, around), lit) == 0; }))
        << "awaited the caret lit again";
    for (int blink = 0; blink < 4; ++blink) {
      view->BlinkCaret();
      const wxImage& wanted = blink % 2 == 0 ? dark : lit;
      EXPECT_TRUE(guitest::WaitUntil([&] {
        return CountDifferent(guitest::CaptureScreen(control, around), wanted) == 0;
      }, 3000)) << "awaited blink " << blink << " showing the caret " << (blink % 2 == 0 ? "off" : "on") << ": "
                << CountDifferent(guitest::CaptureScreen(control, around), wanted) << " pixels differ";
    }
  }
  control->SelectNone();
  doc->Modify(false);
}

// A blink paints nothing of the editor (no paint of it, its line not drawn
// again): the caret's place is drawn once, at the first blink after the
// editor was painted, then each blink puts it on the screen again; once
// the caret moves, its new place is drawn once.
TEST_F(WordCaretTest, BlinksPaintNothingAndDrawTheCaretsPlaceOnceAPlace) {
  const ScopedStillCaret still;
  CWordDoc* doc = OpenLines();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  control->SetInsertionPoint(10);
  Repaint(control, false);
  const ScopedPaintCounter paints(control);
  const long drawn = view->GetCaretPatchCount();
  const long blinks = view->GetCaretBlinkCount();
  for (int blink = 0; blink < 6; ++blink) {
    view->BlinkCaret();
    guitest::ProcessEvents();
  }
  EXPECT_EQ(view->GetCaretBlinkCount() - blinks, 6);
  EXPECT_EQ(paints.GetPaints(), 0);
  EXPECT_EQ(view->GetCaretPatchCount() - drawn, 1);
  control->SetInsertionPoint(70);
  Repaint(control, false);
  for (int blink = 0; blink < 4; ++blink) {
    view->BlinkCaret();
    guitest::ProcessEvents();
  }
  EXPECT_EQ(view->GetCaretPatchCount() - drawn, 2);
  doc->Modify(false);
}

// The scroll bars stand beside the text, not over it: the text's area ends
// where the vertical bar starts (a bar over the text, fading in and out
// after each key, would draw the lines under it again at each step).
TEST_F(WordCaretTest, TheScrollBarsStandBesideTheText) {
  CWordDoc* doc = OpenLines();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetClientSize().x < control->GetSize().x; }))
      << "awaited the vertical bar beside the text: client " << control->GetClientSize().x << " of "
      << control->GetSize().x;
  doc->Modify(false);
}

// A copy made while the editor keeps the keyboard (another program's, or
// this one's own) offers Paste at once: the editor hears of the
// clipboard's new owner, without asking the clipboard again and again.
TEST_F(WordCaretTest, ACopyElsewhereWhileTheEditorKeepsTheKeyboardOffersPaste) {
  CWordDoc* doc = OpenLines();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
  EXPECT_TRUE(guitest::WaitUntil([&] { return !control->CanPaste(); })) << "awaited Paste refused";
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject("a pass wide"));
  wxTheClipboard->Close();
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->CanPaste(); }, 800)) << "awaited Paste offered";
  EXPECT_EQ(wxWindow::FindFocus(), control);
  doc->Modify(false);
}
