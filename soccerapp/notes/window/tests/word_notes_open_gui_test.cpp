// Opening notes: what a text holds against what the editor holds, pictures decoded once, plain text kept byte for byte.
#include <wx/defs.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "appkit/KitDocManager.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordBudget.h"
#include "soccerapp/notes/WordRtf.h"
#include "soccerapp/notes/window/WordDoc.h"
#include "soccerapp/notes/window/WordRtfHandler.h"
#include "soccerapp/notes/window/WordTemplate.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/tests/word_test_text.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

using wordtest::ReadFile;
using wordtest::WriteFile;

using wordtest::Hex;
using wordtest::Repeat;

// Counts the PNG pictures decoded while it is installed in place of wx's own handler.
class ScopedCountingPngHandler {
 public:
  ScopedCountingPngHandler() {
    while (wxImageHandler* other = wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
      m_others.push_back(other);
      wxImage::GetHandlers().DeleteObject(other);
    }
    auto* counter = new COUNTER(&m_decodes);
    m_name = counter->GetName();
    wxImage::AddHandler(counter);
  }
  ~ScopedCountingPngHandler() {
    wxImage::RemoveHandler(m_name);
    for (wxImageHandler* other : m_others) wxImage::AddHandler(other);
  }
  int GetDecodes() const { return m_decodes; }

 private:
  class COUNTER : public wxPNGHandler {
   public:
    explicit COUNTER(int* decodes) : m_decodes(decodes) { SetName("Counting PNG"); }
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override {
      ++*m_decodes;
      return wxPNGHandler::LoadFile(image, stream, verbose, index);
    }

   private:
    int* m_decodes;
  };

  int m_decodes = 0;
  wxString m_name;
  std::vector<wxImageHandler*> m_others;
};

class WordNotesOpenTest : public wordtest::NotesWindowFixture {
 protected:
  WordNotesOpenTest() : NotesWindowFixture("word_notes_open_scratch") {}
};

// Counts the windows made while it lives.
class ScopedWindowCounter {
 public:
  ScopedWindowCounter() { wxTheApp->Bind(wxEVT_CREATE, &ScopedWindowCounter::OnCreate, this); }
  ~ScopedWindowCounter() { wxTheApp->Unbind(wxEVT_CREATE, &ScopedWindowCounter::OnCreate, this); }
  int GetMade() const { return m_made; }

 private:
  void OnCreate(wxWindowCreateEvent& event) {
    ++m_made;
    event.Skip();
  }
  int m_made = 0;
};

}  // namespace

TEST_F(WordNotesOpenTest, APlainTextNoteComesBackFromOpenAndSaveByteForByte) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t paragraphs;
  } files[] = {
      {"empty-last-line.txt", "line one\nline two\n\n", 3},
      {"three-ends.txt", "a\n\n\n", 3},
      {"separator.txt", std::string("a\x1D" "b\x01" "c\n", 6), 1},
      {"two-marks.txt", "\xEF\xBB\xBF\xEF\xBB\xBFmarked\n", 1},
      {"no-last-end.txt", "no end", 1},
  };
  // An edit, then two saves, each after an edit (x typed at the end and deleted).
  const auto comesBack = [this](const char* name, const std::string& bytes) {
    CWordDoc* doc = Open(Path(name));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(Hex(ReadFile(Path(name))), Hex(bytes)) << "saved unchanged";
    for (int save = 0; save < 2; ++save) {
      Control(doc)->SetInsertionPointEnd();
      Control(doc)->WriteText("x");
      Control(doc)->Remove(Control(doc)->GetLastPosition() - 1, Control(doc)->GetLastPosition());
      ASSERT_TRUE(doc->IsModified());
      ASSERT_TRUE(doc->Save());
      EXPECT_EQ(Hex(ReadFile(Path(name))), Hex(bytes)) << "save " << save + 1;
    }
    CloseAll();
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteFile(Path(file.name), file.bytes);
    {
      CWordDoc* doc = Open(Path(file.name));
      ASSERT_NE(doc, nullptr);
      // A line is a paragraph.
      EXPECT_EQ(Control(doc)->GetBuffer().GetChildCount(), file.paragraphs);
      CloseAll();
    }
    comesBack(file.name, file.bytes);
  }
  for (const wordtest::PLAIN_TEXT_FILE& file : wordtest::PlainTextFiles()) {
    SCOPED_TRACE(file.name);
    WriteFile(Path(file.name), file.bytes);
    comesBack(file.name, file.bytes);
  }
}

TEST_F(WordNotesOpenTest, ALetterTypedAndDeletedLeavesACrlfLatin1NoteAsItWas) {
  // As a user does it: the keys at the end of the text, then a save.
  const std::string bytes = "first line\r\ncaf\xE9 au lait\r\n";
  WriteFile(Path("typed.txt"), bytes);
  ASSERT_TRUE(guitest::Activate(m_frame));
  CWordDoc* doc = Open(Path("typed.txt"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const wxString shown = control->GetValue();
  EXPECT_EQ(shown, wxString::FromUTF8("first line\ncaf\xC3\xA9 au lait"));
  control->SetFocus();
  wxUIActionSimulator keys;
  keys.Char(WXK_END, wxMOD_CONTROL);
  keys.Char('x');
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == shown + "x"; }, 10000))
      << "awaited the typed x, the text is " << control->GetValue();
  keys.Char(WXK_BACK);
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == shown; }, 10000))
      << "awaited the x deleted, the text is " << control->GetValue();
  ASSERT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->Save());
  EXPECT_EQ(Hex(ReadFile(Path("typed.txt"))), Hex(bytes));
}

// The character that stands in for the file's 0x1D bytes, typed or inserted
// by the user and moved around them with keys, is saved as itself; the
// bytes read as 0x1D are saved as 0x1D, also after an undo.
TEST_F(WordNotesOpenTest, TheStandInForAGroupSeparatorTypedByTheUserIsSavedAsItself) {
  const std::string symbol = "\xE2\x90\x9D";   // U+241D
  const std::string privateUse = "\xEE\x80\x80";  // U+E000, the stand-in when the text holds U+241D
  const struct {
    const char* what;
    std::string bytes;
    long caret;        // in characters of the editor's text
    const char* keys;  // t: the stand-in typed, i: inserted; B: Backspace, D: Delete, Z: Ctrl+Z
    wxUniChar standIn;
    std::string saved;
  } cases[] = {
      {"typed after a separator", "a\x1D" "b\n", 2, "t", 0x241D, "a\x1D" + symbol + "b\n"},
      {"typed between two separators", "a\x1D\x1D" "b\n", 2, "t", 0x241D, "a\x1D" + symbol + "\x1D" "b\n"},
      {"typed before a separator that starts a line", "x\r\n\x1Dz\r\n", 2, "t", 0x241D,
       "x\r\n" + symbol + "\x1Dz\r\n"},
      {"inserted before a separator", "a\x1D" "b\n", 1, "i", 0x241D, "a" + symbol + "\x1D" "b\n"},
      {"the private stand-in of a text that holds the symbol", "s " + symbol + " gs\x1D.\n", 7, "t", 0xE000,
       "s " + symbol + " gs\x1D" + privateUse + ".\n"},
      {"two lines joined, typed at the join", "a\x1D\n\x1D" "b\n", 2, "Dt", 0x241D,
       "a\x1D" + symbol + "\x1D" "b\n"},
      {"a separator deleted, brought back by undo, then typed beside", "a\x1D" "b\n", 2, "BZt", 0x241D,
       "a\x1D" + symbol + "b\n"},
  };
  ASSERT_TRUE(guitest::Activate(m_frame));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(Path("separator.txt"), c.bytes);
    CWordDoc* doc = Open(Path("separator.txt"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    control->SetFocus();
    control->SetInsertionPoint(c.caret);
    wxUIActionSimulator keys;
    for (const char* key = c.keys; *key != '\0'; ++key) {
      const wxString before = control->GetValue();
      if (*key == 't') {
        // A typed character as the keyboard gives it to the editor.
        wxKeyEvent typed(wxEVT_CHAR);
        typed.m_uniChar = wxChar(c.standIn.GetValue());
        typed.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(typed);
      } else if (*key == 'i') {
        control->WriteText(wxString(c.standIn));
      } else if (*key == 'B') {
        keys.Char(WXK_BACK);
      } else if (*key == 'D') {
        keys.Char(WXK_DELETE);
      } else if (*key == 'Z') {
        keys.Char('z', wxMOD_CONTROL);
      }
      EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() != before; }, 10000))
          << "awaited the text changed by key " << *key << ", it is " << control->GetValue();
      if (*key == 'Z') control->SetInsertionPoint(c.caret);
    }
    ASSERT_TRUE(doc->Save());
    EXPECT_EQ(Hex(ReadFile(Path("separator.txt"))), Hex(c.saved));
    CloseAll();
  }
}

TEST(WordTextHandler, ATextComesBackThroughTheEditorsBufferByteForByte) {
  std::vector<wordtest::PLAIN_TEXT_FILE> files = wordtest::PlainTextFiles();
  // A CP1252 line as long as the editor takes one: saved as read, it opens again.
  files.push_back({"a CP1252 line at the limit",
                   "first\r\n" + std::string(WORD_BUDGET::kMostParagraphBytes, '\xE9') + "\r\nlast\r\n", true});
  for (const wordtest::PLAIN_TEXT_FILE& file : files) {
    SCOPED_TRACE(file.name);
    wxRichTextBuffer buffer;
    WORD_TEXT_FORM form;
    CWordTextHandler::ReadInto(file.bytes, buffer, form);
    WORD_TEXT_ENCODING written = WORD_TEXT_ENCODING::kUtf8;
    const std::string saved = CWordTextHandler::CalcText(buffer, form, &written);
    EXPECT_EQ(saved.size(), file.bytes.size());
    EXPECT_TRUE(saved == file.bytes) << Hex(saved.substr(0, 200));
    EXPECT_EQ(written, file.cp1252 ? WORD_TEXT_ENCODING::kCp1252 : WORD_TEXT_ENCODING::kUtf8);
    EXPECT_EQ(MeasureWordText(saved).passed, WORD_LIMIT::kNone);
  }
}

TEST(WordTextHandler, TheGroupSeparatorsStandInIsACharacterTheTextDoesNotHold) {
  const std::string symbol = "\xE2\x90\x9D";  // U+241D, the stand-in of a text that lacks it
  const struct {
    const char* what;
    std::string bytes;
    std::string typed;  // at the end of the text, UTF-8
    std::string saved;
  } cases[] = {
      {"no group separator: the symbol typed is the symbol", "a\n", symbol, "a" + symbol + "\n"},
      {"U+F01D typed", "a\x1D\n", "\xEF\x80\x9D", "a\x1D\xEF\x80\x9D\n"},
      {"a separator beside the symbol", "a\x1D" + symbol + "\n", "", "a\x1D" + symbol + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wxRichTextBuffer buffer;
    WORD_TEXT_FORM form;
    CWordTextHandler::ReadInto(c.bytes, buffer, form);
    // The typed text joins the last text object of the paragraph, the one
    // that stands in for a separator among them.
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChildren().GetFirst()->GetData());
    ASSERT_NE(paragraph, nullptr);
    auto* text = dynamic_cast<wxRichTextPlainText*>(paragraph->GetChildren().GetLast()->GetData());
    ASSERT_NE(text, nullptr);
    text->SetText(text->GetText() + wxString::FromUTF8(c.typed.data(), c.typed.size()));
    buffer.UpdateRanges();
    EXPECT_EQ(Hex(CWordTextHandler::CalcText(buffer, form)), Hex(c.saved));
  }
}

TEST_F(WordNotesOpenTest, TheEditorsLimitsRefuseATextBeforeAWindowIsMadeEachWithItsOwnMessage) {
  // Exactly as many lines as the editor holds paragraphs opens, each line a paragraph.
  {
    ScopedMessageRecorder recorder;
    WriteFile(Path("lines.txt"), Repeat("x\n", 15000));
    CWordDoc* doc = Open(Path("lines.txt"));
    EXPECT_TRUE(recorder.GetRequests().empty()) << recorder.GetRequests()[0].text;
    ASSERT_NE(doc, nullptr);
    // All of it, once the paragraphs after the first page are made.
    ASSERT_TRUE(doc->GetWordView()->FinishLayout());
    EXPECT_EQ(Control(doc)->GetBuffer().GetChildCount(), 15000u);
    CloseAll();
  }

  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } files[] = {
      {"more-lines.txt", Repeat("x\n", 15001),
       "it holds more than 15,000 paragraphs (lines of a text file), the most the notes editor holds. Split the "
       "file into smaller files in another editor, then open them one by one."},
      {"more-paragraphs.rtf", "{\\rtf1 " + Repeat("x\\par ", 15001) + "}",
       "it holds more than 15,000 paragraphs (lines of a text file), the most the notes editor holds. Split the "
       "file into smaller files in another editor, then open them one by one."},
      {"more-runs.rtf", "{\\rtf1 " + Repeat("{\\b a}{\\i b}{\\b a}{\\i b}\\par ", 7500) + "{\\ul c}}",
       "it holds more than 30,000 runs of text (each change of font, size, colour, bold, italic or underline "
       "starts one), the most the notes editor holds. Split the file into smaller files in another editor, then "
       "open them one by one."},
      {"runs-in-a-paragraph.rtf", "{\\rtf1 x\\par " + Repeat("{\\b a}{\\i b}", 150) + "{\\ul c}\\par y}",
       "its paragraph 2 holds more than 300 runs of text (each change of font, size, colour, bold, italic "
       "or underline starts one), the most a paragraph of the notes editor holds. Split it into shorter "
       "paragraphs in another editor, then open the file again."},
      {"long-line.txt", "x\n" + std::string(30001, 'x') + "\ny\n",
       "its line 2 takes more than 30,000 bytes of text, the most a paragraph of the notes editor holds. Split "
       "it into shorter lines in another editor, then open the file again."},
      {"more-text.txt", std::string(2000001, 'x'),
       "its text takes more than 2,000,000 bytes, the most text the notes editor holds (pictures aside). Split "
       "the file into smaller files in another editor, then open them one by one."},
      {"missing.rtf", "", "the file cannot be read (No such file or directory)."},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    if (!file.bytes.empty()) WriteFile(Path(file.name), file.bytes);
    ScopedMessageRecorder recorder;
    ScopedWindowCounter windows;
    EXPECT_EQ(Open(Path(file.name)), nullptr);
    EXPECT_EQ(windows.GetMade(), 0);
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(), "Cannot open " + Path(file.name).utf8_string() + ": " + file.why);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
  }
}

TEST_F(WordNotesOpenTest, APictureIsDecodedOnceAndOneWhoseHeaderClaimsTooManyPixelsNever) {
  const std::string bytes = wordtest::RedPngBytes();
  ASSERT_FALSE(bytes.empty());
  {
    ScopedCountingPngHandler counter;
    ScopedMessageRecorder recorder;
    WriteFile(Path("red.rtf"), "{\\rtf1 Before {\\pict\\pngblip " + Hex(bytes) + "} after\\par}");
    CWordDoc* doc = Open(Path("red.rtf"));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }, 10000));
    Control(doc)->Refresh();
    Control(doc)->Update();
    guitest::ProcessEvents();
    EXPECT_EQ(counter.GetDecodes(), 1);
  }
  CloseAll();

  // The header says 20000 x 20000; the pixel data that would follow is cut
  // off, so a decode would fail rather than refuse.
  std::string huge = bytes.substr(0, 33);
  huge.replace(16, 8, std::string("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));
  ScopedCountingPngHandler counter;
  ScopedMessageRecorder recorder;
  WriteFile(Path("huge.rtf"), "{\\rtf1 Before {\\pict\\pngblip " + Hex(huge) + "} after\\par}");
  EXPECT_EQ(Open(Path("huge.rtf")), nullptr);
  EXPECT_EQ(counter.GetDecodes(), 0);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(),
            "Cannot open " + Path("huge.rtf").utf8_string() +
                ": it holds a picture of 20,000 x 20,000 pixels, more than the 25,000,000 pixels a picture the "
                "notes editor holds. Make the picture smaller in another program, then open the file again.");
}

namespace {

// Counts the paints of notes editors that cover most of the window (a
// caret's blink paints a few pixels).
class ScopedEditorPaintCounter : public wxEventFilter {
 public:
  ScopedEditorPaintCounter() { wxEvtHandler::AddFilter(this); }
  ~ScopedEditorPaintCounter() override { wxEvtHandler::RemoveFilter(this); }
  int GetPaints() const { return m_paints; }

  int FilterEvent(wxEvent& event) override {
    auto* editor =
        event.GetEventType() == wxEVT_PAINT ? dynamic_cast<wxRichTextCtrl*>(event.GetEventObject()) : nullptr;
    if (editor != nullptr) {
      const wxRect painted = editor->GetUpdateRegion().GetBox();
      const wxSize client = editor->GetClientSize();
      if (2 * std::int64_t(painted.width) * painted.height >= std::int64_t(client.x) * client.y) ++m_paints;
    }
    return Event_Skip;
  }

 private:
  int m_paints = 0;
};

}  // namespace

TEST_F(WordNotesOpenTest, OpeningNotesDrawsThemOnceAndANewHeightKeepsTheirLayout) {
  // A page of words whose format changes every word: each paint of it costs.
  WriteFile(Path("runs.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 " +
                                  Repeat(Repeat("{\\b kick }{\\i ball }", 50) + "\\par ", 6) + "}");
  CWordDoc* doc = nullptr;
  ScopedEditorPaintCounter paints;
  doc = Open(Path("runs.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  for (int settle = 0; settle < 20; ++settle) {
    guitest::ProcessEvents();
    wxMilliSleep(10);
  }
  EXPECT_LE(paints.GetPaints(), 2);
  EXPECT_EQ(view->GetLayoutCount(), 1);
  // Lines are broken at the page's width: a new height lays nothing out,
  // nor does a new width. Each size is asked once the window manager has
  // given the last one and GTK has laid the window out at it: asked while the
  // manager's answer is on its way, GTK holds the new size back until that
  // answer is handled, seconds on a busy machine.
  const unsigned long xwindow = guitest::XWindowOf(m_frame);
  const wxSize server = guitest::XWindowScreenRect(xwindow).GetSize();
  const wxSize size = m_frame->GetSize();
  const auto resize = [&](int narrower, int lower) {
    m_frame->SetSize(wxSize(size.x - narrower, size.y - lower));
    return guitest::WaitUntil(
        [&] {
          return guitest::XWindowScreenRect(xwindow).GetSize() == server - wxSize(narrower, lower) &&
                 guitest::IsSettled(m_frame);
        },
        20000);
  };
  const wxSize editor = Control(doc)->GetClientSize();
  const int editorWidth = Control(doc)->GetSize().x;
  ASSERT_TRUE(resize(0, 100)) << "awaited the main window 100 px lower from the window manager";
  ASSERT_TRUE(guitest::WaitUntil([&] { return Control(doc)->GetClientSize().y < editor.y; }, 5000))
      << "awaited the editor's new height";
  for (int settle = 0; settle < 10; ++settle) guitest::ProcessEvents();
  EXPECT_EQ(view->GetLayoutCount(), 1);
  // The editor as wide as it was (its window: a vertical scroll bar the
  // lower window needs takes its width from the text area, not the window).
  EXPECT_EQ(Control(doc)->GetSize().x, editorWidth);
  ASSERT_TRUE(resize(100, 100)) << "awaited the main window 100 px narrower from the window manager";
  ASSERT_TRUE(guitest::WaitUntil([&] { return Control(doc)->GetClientSize().x < editor.x; }, 5000))
      << "awaited the editor's new width";
  for (int settle = 0; settle < 10; ++settle) guitest::ProcessEvents();
  EXPECT_EQ(view->GetLayoutCount(), 1);
}

TEST_F(WordNotesOpenTest, APathThatIsNoRegularFileIsRefusedAtOnceWithoutWaitingOnIt) {
  const std::string pipeTxt = Path("pipe.txt").utf8_string();
  const std::string pipeRtf = Path("pipe.rtf").utf8_string();
  ASSERT_EQ(::mkfifo(pipeTxt.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(pipeRtf.c_str(), 0600), 0);
  // A path of no notes' extension is looked into for RTF, without waiting either.
  const std::string pipeNamed = Path("pipe").utf8_string();
  ASSERT_EQ(::mkfifo(pipeNamed.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", Path("zero.txt").utf8_string().c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", Path("zero.rtf").utf8_string().c_str()), 0);
  // A socket's path (a short one: they hold about a hundred bytes).
  const std::string socketPath = "/tmp/orvex-notes-" + std::to_string(::getpid()) + ".rtf";
  ::unlink(socketPath.c_str());
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 1), 0);

  const struct {
    std::string path;
    const char* why;
  } paths[] = {
      {pipeTxt, "it is a named pipe (FIFO), not a file; the notes editor opens only files."},
      {pipeRtf, "it is a named pipe (FIFO), not a file; the notes editor opens only files."},
      {pipeNamed, "it is a named pipe (FIFO), not a file; the notes editor opens only files."},
      {Path("zero.txt").utf8_string(), "it is a device, not a file; the notes editor opens only files."},
      {Path("zero.rtf").utf8_string(), "it is a device, not a file; the notes editor opens only files."},
      {socketPath, "it is a socket, not a file; the notes editor opens only files."},
  };
  for (const auto& c : paths) {
    SCOPED_TRACE(c.path);
    ScopedMessageRecorder recorder;
    ScopedWindowCounter windows;
    const auto started = std::chrono::steady_clock::now();
    bool freed = false;
    {
      guitest::ScopedPipeWatchdog watchdog(c.path, std::chrono::seconds(5));
      EXPECT_EQ(Open(wxString::FromUTF8(c.path)), nullptr);
      freed = watchdog.GetFreed();
    }
    EXPECT_FALSE(freed) << "the open waited on the named pipe until the watchdog opened its other end, 5 s later";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the open took 5 s or more";
    EXPECT_EQ(windows.GetMade(), 0);
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].text.utf8_string(), "Cannot open " + c.path + ": " + c.why);
    CloseAll();
  }
  ::close(listening);
  ::unlink(socketPath.c_str());
}

TEST_F(WordNotesOpenTest, AParagraphOfTheMostTextAParagraphHoldsWrapsIntoLinesWithinTheWindow) {
  // Words up to the most bytes a paragraph holds, in one paragraph.
  std::string words;
  while (words.size() + 55 <= WORD_BUDGET::kMostParagraphBytes)
    words += "The kick, seen from above, with the left foot planted. ";
  WriteFile(Path("long.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs20 " + words + "\\par}");
  CWordDoc* doc = Open(Path("long.rtf"));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }, 60000))
      << "awaited the text laid out";
  wxRichTextCtrl* control = Control(doc);
  auto* paragraph = dynamic_cast<wxRichTextParagraph*>(control->GetBuffer().GetChildren().GetFirst()->GetData());
  ASSERT_NE(paragraph, nullptr);
  // A line of the window holds fewer than 200 of its characters.
  EXPECT_GE(paragraph->GetLines().size(), words.size() / 200);
  const int width = control->GetClientSize().x;
  int widest = 0;
  for (const wxRichTextLine* line : paragraph->GetLines()) widest = std::max(widest, line->GetSize().x);
  EXPECT_LE(widest, width);
}

namespace {

// Counts the editors' paints of a caret's size (a blink repaints the
// caret's place alone).
class ScopedCaretPaintCounter : public wxEventFilter {
 public:
  ScopedCaretPaintCounter() { wxEvtHandler::AddFilter(this); }
  ~ScopedCaretPaintCounter() override { wxEvtHandler::RemoveFilter(this); }
  int GetPaints() const { return m_paints; }
  void Clear() { m_paints = 0; }

  int FilterEvent(wxEvent& event) override {
    auto* editor =
        event.GetEventType() == wxEVT_PAINT ? dynamic_cast<wxRichTextCtrl*>(event.GetEventObject()) : nullptr;
    if (editor != nullptr && editor->GetUpdateRegion().GetBox().width <= 16) ++m_paints;
    return Event_Skip;
  }

 private:
  int m_paints = 0;
};

// While it lives the caret blinks for ms milliseconds after the last input;
// the program's own time again after.
class ScopedCaretBlinkMs {
 public:
  explicit ScopedCaretBlinkMs(int ms) { CWordView::SetCaretBlinkMs(ms); }
  ~ScopedCaretBlinkMs() { CWordView::SetCaretBlinkMs(CWordView::kCaretBlinkMs); }
  ScopedCaretBlinkMs(const ScopedCaretBlinkMs&) = delete;
  ScopedCaretBlinkMs& operator=(const ScopedCaretBlinkMs&) = delete;
};

// Handles events for ms milliseconds.
void ProcessEventsFor(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    guitest::ProcessEvents();
    wxMilliSleep(10);
  }
}

}  // namespace

TEST_F(WordNotesOpenTest, TheCaretStopsBlinkingWhenInputStops) {
  // The caret blinks for a second and a half after input here (ten seconds
  // in the program).
  const ScopedCaretBlinkMs blink(1500);
  WriteFile(Path("short.rtf"), "{\\rtf1 A short note.\\par}");
  CWordDoc* doc = Open(Path("short.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); }, 10000)) << "awaited the text laid out";
  control->SetFocus();
  ProcessEventsFor(200);
  long blinks = view->GetCaretBlinkCount();
  // A key typed: the caret blinks.
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_END;
  key.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(key);
  ProcessEventsFor(1300);
  EXPECT_TRUE(view->IsCaretBlinking());
  EXPECT_GE(view->GetCaretBlinkCount() - blinks, 1);
  // A while after the last input it stays lit: its timer no longer ticks.
  ProcessEventsFor(700);
  blinks = view->GetCaretBlinkCount();
  ProcessEventsFor(2500);
  EXPECT_FALSE(view->IsCaretBlinking());
  EXPECT_EQ(view->GetCaretBlinkCount() - blinks, 0);
}

TEST_F(WordNotesOpenTest, ABlinkAndAnIdleTimeWithNothingChangedNeitherWalkTheTextNorAskTheClipboard) {
  const ScopedCaretBlinkMs blink(5000);
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n";
  for (int n = 0; n < 1500; ++n) rtf += "\\pard\\f0\\fs20{\\b Shot " + std::to_string(n) + "}\\par\n\\pard Plain.\\par\n";
  WriteFile(Path("blink.rtf"), rtf + "}");
  CWordDoc* doc = Open(Path("blink.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); }, 60000)) << "awaited the text laid out";
  control->SetFocus();
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_END;
  key.SetControlDown(true);
  key.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(key);
  ASSERT_EQ(control->GetInsertionPoint(), control->GetLastPosition());
  ProcessEventsFor(300);
  const wxPoint caretAtEnd = control->GetCaret()->GetPosition();
  // The caret blinks at the end, the bars follow at each idle time: the
  // caret's place is not looked for again, and the clipboard is not asked
  // again while it keeps its owner.
  const long blinks = view->GetCaretBlinkCount();
  const long placings = view->GetCaretPlacingCount();
  const long asks = view->GetClipboardAskCount();
  ProcessEventsFor(2000);
  EXPECT_GE(view->GetCaretBlinkCount() - blinks, 2) << "the caret did not blink";
  EXPECT_EQ(view->GetCaretPlacingCount() - placings, 0);
  EXPECT_EQ(view->GetClipboardAskCount() - asks, 0);
  EXPECT_EQ(control->GetCaret()->GetPosition(), caretAtEnd);
  // The caret moved: it is placed anew at the next paint.
  control->SetInsertionPoint(2);
  control->Refresh();
  ProcessEventsFor(100);
  EXPECT_GT(view->GetCaretPlacingCount(), placings);
  EXPECT_LT(control->GetCaret()->GetPosition().y, caretAtEnd.y);
  // The editor's own copy is a paste at once, whatever was asked before.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
  ProcessEventsFor(1100);
  EXPECT_FALSE(control->CanPaste());
  control->SetSelection(0, 4);
  control->Copy();
  EXPECT_TRUE(control->CanPaste());
  doc->Modify(false);
}

// A word processor's note: every paragraph spaced, a highlighted word,
// struck, raised and lowered text, a shading and an exact line spacing.
// Read, a letter typed at its end and deleted as a user does it, and saved,
// it reads as it did.
TEST_F(WordNotesOpenTest, AWordProcessorsSpacingAndCharacterEffectsComeBackFromATypedLetterAndASave) {
  const std::string bytes =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
      "{\\colortbl ;\\red255\\green255\\blue0;\\red204\\green230\\blue255;}\r\n"
      "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\f0\\fs22 First \\highlight1 marked\\highlight0  word and "
      "\\strike struck\\strike0  text.\\par\r\n"
      "\\pard\\sb120\\sa200\\sl276\\slmult1 E = mc\\super 2\\nosupersub , H\\sub 2\\nosupersub O, \\up6 up\\up0  and "
      "{\\chcbpat2 shaded}.\\par\r\n"
      "\\pard\\sl-360\\slmult0 Exactly eighteen points.\\par\r\n}\r\n";
  // Each paragraph as its spacing (before, after, line, x for a multiple)
  // and its runs, each with the effects it has.
  const auto describe = [](const RTF_DOCUMENT& doc) {
    std::string out;
    for (const RTF_PARAGRAPH& paragraph : doc.paragraphs) {
      out += "[" + std::to_string(paragraph.spaceBefore) + " " + std::to_string(paragraph.spaceAfter) + " " +
             std::to_string(paragraph.lineSpacing) + (paragraph.lineMultiple ? "x]" : "]");
      for (const RTF_RUN& run : paragraph.runs) {
        out += run.text;
        char background[16] = "";
        if (run.format.background) std::snprintf(background, sizeof background, " on %06x", *run.format.background);
        out += std::string("<") + run.format.face + " " + std::to_string(run.format.halfPoints) + background +
               (run.format.strike ? " struck" : "") + (run.format.script == kRtfSuper ? " super" : "") +
               (run.format.script == kRtfSub ? " sub" : "") +
               (run.format.raise != 0 ? " raised " + std::to_string(run.format.raise) : "") + ">";
      }
      out += "\n";
    }
    return out;
  };
  const std::string want =
      "[0 200 276x]First <Calibri 22>marked<Calibri 22 on ffff00> word and <Calibri 22>struck<Calibri 22 struck>"
      " text.<Calibri 22>\n"
      "[120 200 276x]E = mc<Calibri 22>2<Calibri 22 super>, H<Calibri 22>2<Calibri 22 sub>O, <Calibri 22>"
      "up<Calibri 22 raised 6> and <Calibri 22>shaded<Calibri 22 on cce6ff>.<Calibri 22>\n"
      "[0 0 -360]Exactly eighteen points.<Calibri 22>\n";
  RTF_DOCUMENT original;
  std::string error;
  ASSERT_TRUE(ReadRtf(bytes, original, error)) << error;
  EXPECT_EQ(describe(original), want) << "as read from the file";
  WriteFile(Path("word.rtf"), bytes);
  ASSERT_TRUE(guitest::Activate(m_frame));
  CWordDoc* doc = Open(Path("word.rtf"));
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  const wxString shown = control->GetValue();
  control->SetFocus();
  wxUIActionSimulator keys;
  keys.Char(WXK_END, wxMOD_CONTROL);
  keys.Char('x');
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == shown + "x"; }, 10000))
      << "awaited the typed x, the text is " << control->GetValue();
  keys.Char(WXK_BACK);
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetValue() == shown; }, 10000))
      << "awaited the x deleted, the text is " << control->GetValue();
  ASSERT_TRUE(doc->IsModified());
  ASSERT_TRUE(doc->Save());
  const std::string saved = ReadFile(Path("word.rtf"));
  RTF_DOCUMENT again;
  ASSERT_TRUE(ReadRtf(saved, again, error)) << error;
  EXPECT_EQ(describe(again), want) << "as saved:\n" << saved;

  // The ruler's indent on the first paragraph keeps its spacing; a Return
  // in the second gives both halves its spacing.
  control->SetInsertionPoint(2);
  doc->GetWordView()->ApplyParagraph(WORD_PARA_FORMAT{720, 0, 0, {}});
  const int split = control->GetValue().Find(", H") + 2;
  ASSERT_GT(split, 2);
  control->SetInsertionPoint(split);
  ASSERT_TRUE(control->Newline());
  ASSERT_TRUE(doc->Save());
  const std::string edited = ReadFile(Path("word.rtf"));
  RTF_DOCUMENT changed;
  ASSERT_TRUE(ReadRtf(edited, changed, error)) << error;
  ASSERT_EQ(changed.paragraphs.size(), 4u) << edited;
  EXPECT_EQ(changed.paragraphs[0].leftIndent, 720) << edited;
  EXPECT_EQ(describe(changed),
            "[0 200 276x]First <Calibri 22>marked<Calibri 22 on ffff00> word and <Calibri 22>struck<Calibri 22 struck>"
            " text.<Calibri 22>\n"
            "[120 200 276x]E = mc<Calibri 22>2<Calibri 22 super>, <Calibri 22>\n"
            "[120 200 276x]H<Calibri 22>2<Calibri 22 sub>O, <Calibri 22>up<Calibri 22 raised 6> and <Calibri 22>"
            "shaded<Calibri 22 on cce6ff>.<Calibri 22>\n"
            "[0 0 -360]Exactly eighteen points.<Calibri 22>\n")
      << edited;
}

// Line spacing the editor cannot lay out as a file says (it spaces lines in
// tenths of a single line) shows within half a line and ten lines, so that
// lines never cover each other, and is written back as the file had it.
TEST(WordRtfHandler, LineSpacingShowsWithinReasonAndIsWrittenBackAsTheFileHadIt) {
  const struct {
    const char* words;
    int tenths;  // as the editor shows it, in a 12-point paragraph
  } cases[] = {
      {"\\sl276\\slmult1", 12},     // 1.15 lines
      {"\\sl480\\slmult1", 20},     // double
      {"\\sl360", 13},              // at least 18 points
      {"\\sl100", 10},              // at least less than a line: a line
      {"\\sl-360\\slmult0", 13},    // exactly 18 points
      {"\\sl-276\\slmult1", 10},    // negative: exactly, whatever \slmult says
      {"\\sl-20", 5},               // exactly one point
      {"\\sl31680\\slmult1", 100},  // 132 lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const std::string rtf = std::string("{\\rtf1\\pard") + c.words + "\\fs24 a\\line b\\par}";
    RTF_DOCUMENT file;
    std::string error;
    ASSERT_TRUE(ReadRtf(rtf, file, error)) << error;
    wxRichTextBuffer buffer;
    wxString message;
    ASSERT_TRUE(CWordRtfHandler::ReadInto(rtf, buffer, message)) << message;
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(0));
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->GetAttributes().GetLineSpacing(), c.tenths);
    RTF_DOCUMENT saved;
    ASSERT_TRUE(ReadRtf(CWordRtfHandler::CalcRtf(buffer), saved, error)) << error;
    ASSERT_EQ(saved.paragraphs.size(), 1u);
    EXPECT_EQ(saved.paragraphs[0].lineSpacing, file.paragraphs.at(0).lineSpacing);
    EXPECT_EQ(saved.paragraphs[0].lineMultiple, file.paragraphs.at(0).lineMultiple);
  }
}
