// The notes' lines on screen, in Print Preview and on the printed page: wrapped to the page between its margins.
#include <wx/defs.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextprint.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/window.h>
#include <wx/caret.h>
#include <wx/choice.h>
#include <wx/paper.h>
#include <wx/radiobox.h>

#include "core/tests/run_tool.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/pdf_tools.h"
#include "platform/text_layout_dc.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordFileRules.h"
#include "soccerapp/notes/WordRulerModel.h"
#include "soccerapp/notes/window/TextRuler.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordPageSetupDlg.h"
#include "soccerapp/notes/window/WordPrinting.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

class WordWrapTest : public wordtest::NotesWindowFixture {
 protected:
  explicit WordWrapTest(bool maximised = false) : NotesWindowFixture("word_wrap_scratch", maximised) {}

  // A note of several pages: a heading, one long paragraph of drills, and
  // short paragraphs after it.
  CWordDoc* OpenDrills() {
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 Drills for the week\\par ";
    for (int i = 1; i <= 40; ++i)
      rtf += "Drill " + std::to_string(i) +
             ". Pass along the ground to the far post, then run wide and take the return on the half volley. ";
    rtf += "\\par ";
    for (int i = 1; i <= 60; ++i) rtf += "Note " + std::to_string(i) + " on the week's kicks\\par ";
    rtf += "}";
    wordtest::WriteFile(Path("drills.rtf"), rtf);
    return Open(Path("drills.rtf"));
  }

  // Sets the main window's width and waits until the editor has taken it.
  static void SetWidth(wxFrame* frame, wxWindow* editor, int width) {
    frame->SetSize(wxSize(width, 700));
    guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      return frame->GetSize().x == width && editor->GetSize().x <= width && editor->GetSize().x > width - 100;
    });
    guitest::ProcessEvents();
  }
};

// The main window shown maximised from the start, as the program shows it.
class WordPreviewTest : public WordWrapTest {
 protected:
  WordPreviewTest() : WordWrapTest(true) {}
};

// The lines of a paragraph as the editor has laid them out, blanks at their
// ends left out.
std::vector<std::string> EditorLines(wxRichTextCtrl* control, int paragraphIndex) {
  std::vector<std::string> lines;
  wxRichTextBuffer& buffer = control->GetBuffer();
  auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(std::size_t(paragraphIndex)));
  if (paragraph == nullptr) return lines;
  for (const wxRichTextLine* line : paragraph->GetLines()) {
    wxString text = buffer.GetTextForRange(line->GetAbsoluteRange());
    lines.push_back(text.Trim().utf8_string());
  }
  return lines;
}

// The lines of the text of a PDF file (pdftotext -raw: in the order they
// were drawn), blanks at their ends left out; pages are split at a form feed.
std::vector<std::string> PdfLines(const wxString& pdf, std::string* failure) {
  std::string text;
  std::vector<std::string> lines;
  if (!testtool::RunTool("pdftotext", {"-raw", std::string(pdf.fn_str()), "-"}, &text, testtool::ERRORS::kDropped)) {
    *failure = text;
    return lines;
  }
  std::string line;
  for (char c : text + "\n") {
    if (c == '\n' || c == '\f') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) lines.push_back(line);
      if (c == '\f') lines.push_back("\f");
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

// The printed lines from the first one that begins with first, as many as
// count (page breaks and headers between them skipped).
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first, std::size_t count) {
  std::vector<std::string> found;
  bool in = false;
  for (const std::string& line : lines) {
    in = in || line.rfind(first, 0) == 0;
    if (!in || line == "\f" || line.rfind("Soccer Dravik: ", 0) == 0) continue;
    if (found.size() == count) break;
    found.push_back(line);
  }
  return found;
}

// The width of text in the paragraph's font, measured as the editor measures.
int TextWidth(wxRichTextCtrl* control, int paragraphIndex, const wxString& text) {
  wxRichTextBuffer& buffer = control->GetBuffer();
  auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(std::size_t(paragraphIndex)));
  const wxRichTextObject* run = paragraph->GetChildren().GetFirst()->GetData();
  wxBitmap canvas(1, 1, 24);
  wxMemoryDC dc(canvas);
  dc.SetFont(buffer.GetFontTable().FindFont(paragraph->GetCombinedAttributes(run->GetAttributes())));
  return dc.GetTextExtent(text).x;
}

// The longest paragraph's lines end at the ruler's right margin: each fits
// the page's width between its margins with the blank after it, and the
// next line's first word (and its blank) would not fit after it.
void ExpectLinesEndAtTheMargin(CWordDoc* doc, wxRichTextCtrl* control, int paragraphIndex) {
  const WORD_PAGE page = doc->GetWordView()->GetPage();
  const int ppi = doc->GetWordView()->GetWordFrame()->GetRuler()->GetPixelsPerInch();
  const int width = CTextRulerModel::PixelsFromTwips(page.TextWidth(), ppi);
  const std::vector<std::string> lines = EditorLines(control, paragraphIndex);
  ASSERT_GT(lines.size(), 5u);
  std::vector<std::string> overlong, shortLines;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const wxString line = wxString::FromUTF8(lines[i]);
    const wxString next = wxString::FromUTF8(lines[i + 1]).BeforeFirst(' ');
    if (TextWidth(control, paragraphIndex, line + " ") > width) overlong.push_back(lines[i]);
    if (TextWidth(control, paragraphIndex, line + " " + next + " ") <= width) shortLines.push_back(lines[i]);
  }
  EXPECT_EQ(overlong, std::vector<std::string>()) << "lines past the margin at " << width << " pixels";
  EXPECT_EQ(shortLines, std::vector<std::string>()) << "lines that end before the margin at " << width << " pixels";
}

}  // namespace

TEST_F(WordWrapTest, TheLinesOnScreenEndAtThePagesRightMarginWhateverTheWindowsWidth) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  CTextRuler* ruler = doc->GetWordView()->GetWordFrame()->GetRuler();
  const int pageWidth =
      CTextRulerModel::PixelsFromTwips(doc->GetWordView()->GetPage().TextWidth(), ruler->GetPixelsPerInch());
  const struct {
    const char* what;
    int frameWidth;
    bool scrollsSideways;
  } cases[] = {
      {"a window narrower than the page", pageWidth / 2 + 60, true},
      {"a window wider than the page", pageWidth + 300, false},
  };
  std::vector<std::string> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetWidth(m_frame, control, c.frameWidth);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }));
    ASSERT_EQ(control->GetClientSize().x < pageWidth, c.scrollsSideways) << control->GetClientSize().x;
    ExpectLinesEndAtTheMargin(doc, control, 1);
    if (first.empty())
      first = EditorLines(control, 1);
    else
      EXPECT_EQ(EditorLines(control, 1), first);
    // The ruler's right margin is at the lines' end; the text scrolls
    // sideways when the window is narrower.
    ruler->SyncWithView();
    EXPECT_EQ(ruler->ClientPointOf(doc->GetWordView()->GetPage().TextWidth(), 0).x - ruler->GetLeftBorder(),
              pageWidth);
    EXPECT_EQ(control->HasScrollbar(wxHORIZONTAL) && control->GetVirtualSize().x > control->GetClientSize().x,
              c.scrollsSideways);
    // End on the paragraph's first line shows the caret at the line's end,
    // Home at its start.
    control->SetFocus();
    control->SetInsertionPoint(control->GetBuffer().GetChild(1)->GetRange().GetStart());
    for (int key : {WXK_END, WXK_HOME}) {
      wxKeyEvent press(wxEVT_KEY_DOWN);
      press.m_keyCode = key;
      press.SetEventObject(control);
      control->GetEventHandler()->ProcessEvent(press);
      guitest::ProcessEvents();
      const wxPoint caret = control->GetCaret()->GetPosition();
      EXPECT_TRUE(caret.x >= 0 && caret.x < control->GetClientSize().x) << key << " puts the caret at " << caret.x;
    }
  }
}

namespace {

// The text of a margin field of the Page Setup dialog ("left", "right",
// "top", "bottom").
wxTextCtrl* MarginField(wxDialog* dialog, const char* name) {
  return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, dialog));
}

}  // namespace

TEST_F(WordWrapTest, PageSetupWrapsTheTextToTheNewMargins) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }));
  const std::vector<std::string> before = EditorLines(control, 1);
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    ASSERT_NE(dynamic_cast<CWordPageSetupDlg*>(request.dialog), nullptr);
    // Two inches at each side.
    for (const char* side : {"left", "right"}) {
      ASSERT_NE(MarginField(request.dialog, side), nullptr) << side;
      MarginField(request.dialog, side)->SetValue("2000");
    }
    ASSERT_TRUE(request.dialog->TransferDataFromWindow());
  });
  doc->GetWordView()->RunCommand(word_ids::kPageSetup);
  guitest::ProcessEvents();
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_GT(EditorLines(control, 1).size(), before.size());
  ExpectLinesEndAtTheMargin(doc, control, 1);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(), "Ready");
}

// Page Setup shows the view's margins in thousandths of an inch, rounded to
// ten; Cancel changes nothing; a right margin changed there rewraps the
// note and moves the printed lines' ends; the dialog belongs to the main
// window and the toolkit says nothing of it.
TEST_F(WordWrapTest, PageSetupShowsTheMarginsAndAChangedRightMarginMovesTheLinesEnds) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  const struct {
    WORD_MARGINS margins;
    const char* shown[4];  // left, right, top, bottom
  } shows[] = {
      {{1440, 1440, 720, 1440}, {"1000", "500", "1000", "1000"}},
      {{1000, 1000, 1000, 1000}, {"690", "690", "690", "690"}},
  };
  const char* const sides[] = {"left", "right", "top", "bottom"};
  for (const auto& c : shows) {
    SCOPED_TRACE(c.shown[0]);
    view->SetMargins(c.margins);
    view->Rewrap();
    const std::vector<std::string> lines = EditorLines(control, 1);
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& request) {
      EXPECT_EQ(request.dialog->GetParent(), m_frame);
      for (int i = 0; i < 4; ++i) {
        wxTextCtrl* field = MarginField(request.dialog, sides[i]);
        ASSERT_NE(field, nullptr) << sides[i];
        EXPECT_EQ(field->GetValue(), c.shown[i]) << sides[i];
        field->SetValue("0");
      }
      // A margin that is no number keeps the dialog open, saying which.
      MarginField(request.dialog, "top")->SetValue("one inch");
      EXPECT_FALSE(request.dialog->TransferDataFromWindow());
    });
    view->RunCommand(word_ids::kPageSetup);
    guitest::ProcessEvents();
    ASSERT_EQ(recorder.GetRequests().size(), 2u);
    EXPECT_EQ(recorder.GetRequests()[1].text,
              "The top margin must be a whole number of thousandths of an inch from 0 to 99999.");
    EXPECT_TRUE(view->GetMargins() == c.margins) << "Cancel changed the margins";
    EXPECT_EQ(EditorLines(control, 1), lines);
  }
  view->SetMargins(WORD_MARGINS{});
  view->Rewrap();

  // The right margin from half an inch to an inch and a half.
  const auto printedRight = [&](const char* name) {
    const wxString pdf = Path(name);
    EXPECT_TRUE(wordtest::PrintToPdf(*view, pdf)) << PrintService::GetFailureText();
    std::vector<pdftest::PDF_WORD> words;
    std::string error;
    EXPECT_TRUE(pdftest::ListWords(std::string(pdf.fn_str()), &words, &error)) << error;
    double right = 0;
    for (const pdftest::PDF_WORD& word : words)
      if (word.yMin > 72) right = std::max(right, word.xMax);
    return std::make_pair(right, words.empty() ? 0.0 : words[0].pageWidth);
  };
  const auto [rightBefore, paperWidth] = printedRight("before.pdf");
  EXPECT_GT(rightBefore, paperWidth - 36 - 30);
  const std::size_t linesBefore = EditorLines(control, 1).size();
  {
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
      ASSERT_NE(MarginField(request.dialog, "right"), nullptr);
      MarginField(request.dialog, "right")->SetValue("1500");
      ASSERT_TRUE(request.dialog->TransferDataFromWindow());
    });
    view->RunCommand(word_ids::kPageSetup);
    guitest::ProcessEvents();
  }
  EXPECT_TRUE(view->GetMargins() == (WORD_MARGINS{1440, 1440, 2160, 1440}));
  EXPECT_GT(EditorLines(control, 1).size(), linesBefore);
  ExpectLinesEndAtTheMargin(doc, control, 1);
  const double rightAfter = printedRight("after.pdf").first;
  EXPECT_LE(rightAfter, paperWidth - 108 + 0.5);
  EXPECT_GT(rightAfter, paperWidth - 108 - 30);

  // The dialog for real, answered by its Cancel.
  int dialogs = 0;
  std::vector<std::string> problems;
  const std::string said = wordtest::StderrDuring(Path("stderr.txt"), [&] {
    problems = guitest::ModalProblemsDuring([&] { view->RunCommand(word_ids::kPageSetup); }, &dialogs);
  });
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(problems, std::vector<std::string>());
  EXPECT_EQ(said, "");
}

// Page Setup on A4 refuses margins that leave less than an inch of text
// across or down the paper, with the dialog open, naming the paper and its
// size; the view keeps its page. Margins that leave an inch are taken, and
// a margin as large as the field takes shows within it when the dialog
// opens again.
TEST_F(WordWrapTest, PageSetupRefusesMarginsThatLeaveLessThanAnInchOfText) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  PrintService::GetPrintData().SetPaperId(wxPAPER_A4);
  PrintService::GetPrintData().SetOrientation(wxPORTRAIT);
  view->Rewrap();
  const WORD_MARGINS found = view->GetMargins();
  const WORD_PAGE foundPage = view->GetPage();
  const int foundWrap = view->CalcWrapWidth();
  const std::string across =
      "The left and right margins leave less than an inch of text across the page.\n"
      "The paper is A4 sheet, 210 x 297 mm, portrait: 8.27 x 11.69 in.";
  const struct {
    const char* what;
    const char* fields[4];  // left, right, top, bottom; null: as shown
    std::string refusal;    // empty: taken
    WORD_MARGINS taken;
  } cases[] = {
      {"Right 99999", {nullptr, "99999", nullptr, nullptr}, across, {}},
      {"Left 9000 and Right 0", {"9000", "0", nullptr, nullptr}, across, {}},
      {"Left 5000 and Right 4000", {"5000", "4000", nullptr, nullptr}, across, {}},
      {"Left and Top 99999", {"99999", nullptr, "99999", nullptr}, across, {}},
      {"Top 5000 and Bottom 6000",
       {nullptr, nullptr, "5000", "6000"},
       "The top and bottom margins leave less than an inch of text down the page.\n"
       "The paper is A4 sheet, 210 x 297 mm, portrait: 8.27 x 11.69 in.",
       {}},
      {"Left 3000 and Right 4000: an inch and a quarter left", {"3000", "4000", nullptr, nullptr}, "",
       {4320, 1440, 5760, 1440}},
  };
  const char* const sides[] = {"left", "right", "top", "bottom"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(c.refusal.empty() ? wxID_OK : wxID_CANCEL, [&](const MessageRequest& request) {
      for (int i = 0; i < 4; ++i) {
        wxTextCtrl* field = MarginField(request.dialog, sides[i]);
        ASSERT_NE(field, nullptr) << sides[i];
        if (c.fields[i] != nullptr) field->SetValue(c.fields[i]);
      }
      EXPECT_EQ(request.dialog->TransferDataFromWindow(), c.refusal.empty()) << "the dialog closed";
    });
    view->RunCommand(word_ids::kPageSetup);
    guitest::ProcessEvents();
    if (c.refusal.empty()) {
      EXPECT_EQ(recorder.GetRequests().size(), 1u);
      EXPECT_TRUE(view->GetMargins() == c.taken);
      EXPECT_LT(view->CalcWrapWidth(), foundWrap);
    } else {
      ASSERT_EQ(recorder.GetRequests().size(), 2u) << "no refusal";
      EXPECT_EQ(recorder.GetRequests()[1].text.utf8_string(), c.refusal);
      EXPECT_TRUE(view->GetMargins() == found) << "the view took the refused margins";
      EXPECT_TRUE(view->GetPage() == foundPage);
      EXPECT_EQ(view->CalcWrapWidth(), foundWrap);
    }
  }

  // A margin of 143,999 twips (set by hand) shows as the most the field takes.
  view->SetMargins(WORD_MARGINS{1440, 1440, 143999, 1440});
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_CANCEL, [&](const MessageRequest& request) {
    ASSERT_NE(MarginField(request.dialog, "right"), nullptr);
    EXPECT_EQ(MarginField(request.dialog, "right")->GetValue(), "99999");
  });
  view->RunCommand(word_ids::kPageSetup);
  guitest::ProcessEvents();
  EXPECT_EQ(recorder.GetRequests().size(), 1u);
  view->SetMargins(found);
  doc->Modify(false);
}

namespace {
wxPreviewFrame* FindPreviewFrame();
wxPrintPreviewBase* PreviewOf(wxPreviewFrame* frame);
}  // namespace

// Landscape chosen in Page Setup (its own radio box, A4 in its paper list)
// turns the view's page and lines, and the printed paper lies landscape.
TEST_F(WordWrapTest, LandscapeChosenInPageSetupTurnsThePageAndThePrintedPaper) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  PrintService::GetPrintData().SetPaperId(wxPAPER_LETTER);
  PrintService::GetPrintData().SetOrientation(wxPORTRAIT);
  view->Rewrap();
  const int portraitWrap = view->CalcWrapWidth();
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* paper = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("paper", request.dialog));
    auto* orientation = dynamic_cast<wxRadioBox*>(wxWindow::FindWindowByName("orientation", request.dialog));
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(orientation, nullptr);
    const int a4 = paper->FindString(wxThePrintPaperDatabase->ConvertIdToName(wxPAPER_A4));
    ASSERT_NE(a4, wxNOT_FOUND);
    paper->SetSelection(a4);
    ASSERT_EQ(orientation->GetString(1), "Landscape");
    orientation->SetSelection(1);
    ASSERT_TRUE(request.dialog->TransferDataFromWindow());
  });
  view->RunCommand(word_ids::kPageSetup);
  guitest::ProcessEvents();
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  // A4 lying: 297 x 210 mm.
  const WORD_PAGE page = view->GetPage();
  EXPECT_EQ(page.width, int(std::lround(297 * 1440 / 25.4)));
  EXPECT_EQ(page.height, int(std::lround(210 * 1440 / 25.4)));
  EXPECT_GT(view->CalcWrapWidth(), portraitWrap);
  ExpectLinesEndAtTheMargin(doc, Control(doc), 1);
  const wxString pdf = Path("landscape.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*view, pdf)) << PrintService::GetFailureText();
  std::vector<pdftest::PDF_WORD> words;
  std::string error;
  ASSERT_TRUE(pdftest::ListWords(std::string(pdf.fn_str()), &words, &error)) << error;
  ASSERT_FALSE(words.empty());
  EXPECT_NEAR(words[0].pageWidth, 297 * 72 / 25.4, 1.0);
  EXPECT_NEAR(words[0].pageHeight, 210 * 72 / 25.4, 1.0);
  // Print Preview shows the paper lying too.
  ASSERT_TRUE(view->Preview());
  wxPreviewFrame* frame = FindPreviewFrame();
  ASSERT_NE(frame, nullptr);
  wxPrintPreviewBase* preview = PreviewOf(frame);
  ASSERT_NE(preview, nullptr);
  int widthMM = 0, heightMM = 0;
  preview->GetPrintout()->GetPageSizeMM(&widthMM, &heightMM);
  EXPECT_EQ(widthMM, 297);
  EXPECT_EQ(heightMM, 210);
  frame->Close(true);
  guitest::ProcessEvents();
}

// Page Setup keeps its size: the window manager offers neither maximise nor
// resize.
TEST(WordPageSetupDialog, TheWindowManagerOffersNoMaximise) {
  guitest::ExpectEachOfferedNoMaximise({
      {"Page Setup", [] { return new CWordPageSetupDlg(nullptr, WORD_MARGINS{}, wxPrintData()); }},
  });
}

TEST_F(WordWrapTest, AParagraphBreaksItsLinesOnTheScreenAsOnThePrintedPage) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }));
  const std::vector<std::string> onScreen = EditorLines(control, 1);
  const wxString pdf = Path("drills.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
  std::string failure;
  const std::vector<std::string> printed = PdfLines(pdf, &failure);
  ASSERT_FALSE(printed.empty()) << failure;
  EXPECT_EQ(LinesFrom(printed, "Drill 1.", onScreen.size()), onScreen);
}

namespace {

// A coach's words, many of them drawn with ligatures ("fi", "fl", "ff") in
// the usual faces; a text of count of them, in a fixed order that does not
// repeat at a line's length.
std::string CoachWords(int count, int seed) {
  static const char* const kWords[] = {"the",    "five",    "kicking", "drills", "flow",   "through", "field",
                                       "offside", "first",  "rose",    "so",     "shoulder", "run",   "wide",
                                       "half",   "volley",  "return",  "finish", "flat",   "pass",    "officials"};
  constexpr int kCount = int(sizeof(kWords) / sizeof(kWords[0]));
  std::string text;
  unsigned state = unsigned(seed) * 2654435761u + 12345u;
  for (int i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    if (i > 0) text += ' ';
    text += kWords[(state >> 16) % kCount];
  }
  return text + ".";
}

// An RTF note in Arial 10 of the paragraphs given.
std::string ArialNote(const std::vector<std::string>& paragraphs) {
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 ";
  for (const std::string& paragraph : paragraphs) rtf += paragraph + "\\par ";
  return rtf + "}";
}

// The words of a text, split at blanks.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Where two lists of words first differ (empty when they are the same).
std::string FirstDifference(const std::vector<std::string>& printed, const std::vector<std::string>& written) {
  std::size_t i = 0;
  while (i < printed.size() && i < written.size() && printed[i] == written[i]) ++i;
  if (i == printed.size() && i == written.size()) return std::string();
  const auto at = [i](const std::vector<std::string>& words) {
    return i < words.size() ? "\"" + words[i] + "\"" : std::string("nothing");
  };
  return "word " + std::to_string(i + 1) + " of " + std::to_string(written.size()) + ": " + at(printed) +
         " printed for " + at(written);
}

// The lines of the editor's text whose ink passes the right margin: each
// line's text measured whole (as it is drawn) from where the line starts,
// against the page's width between its margins.
std::vector<std::string> LinesPastTheMargin(CWordDoc* doc, wxRichTextCtrl* control) {
  const int width = doc->GetWordView()->CalcWrapWidth();
  wxRichTextBuffer& buffer = control->GetBuffer();
  std::vector<std::string> past;
  for (std::size_t p = 0; p < buffer.GetChildCount(); ++p) {
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(p));
    if (paragraph == nullptr || paragraph->GetChildren().IsEmpty()) continue;
    for (const wxRichTextLine* line : paragraph->GetLines()) {
      const wxString text = buffer.GetTextForRange(line->GetAbsoluteRange()).Trim();
      const int end = line->GetPosition().x + TextWidth(control, int(p), text);
      if (end > width)
        past.push_back("paragraph " + std::to_string(p + 1) + " by " + std::to_string(end - width) + " px: " +
                       text.Right(40).utf8_string());
    }
  }
  return past;
}

// The words printed in pdf outside the page's text between its margins
// (the header above the top margin left out), and the words printed
// inside them, in order.
struct PRINTED {
  std::vector<std::string> outside;
  std::vector<std::string> words;
};
PRINTED PrintedWords(const wxString& pdf, const WORD_MARGINS& margins) {
  PRINTED printed;
  std::vector<pdftest::PDF_WORD> words;
  std::string error;
  if (!pdftest::ListWords(std::string(pdf.fn_str()), &words, &error)) {
    ADD_FAILURE() << error;
    return printed;
  }
  const double left = margins.left / 20.0, right = margins.right / 20.0, top = margins.top / 20.0;
  for (const pdftest::PDF_WORD& word : words) {
    if (word.yMax <= top) continue;
    printed.words.push_back(word.text);
    if (word.xMin < left - 0.5 || word.xMax > word.pageWidth - right + 0.5)
      printed.outside.push_back(word.text + " on page " + std::to_string(word.page) + " from " +
                                std::to_string(word.xMin) + " to " + std::to_string(word.xMax) + " pt of " +
                                std::to_string(word.pageWidth));
  }
  return printed;
}

}  // namespace

// Long paragraphs and ordinary ones, in a face that draws "fi", "fl" and
// "ff" as one glyph: every line ends within the margins on screen and on
// paper, and the paper holds every word of the note.
TEST_F(WordWrapTest, EveryLineEndsWithinTheMarginsOnScreenAndOnPaperAndThePaperHoldsEveryWord) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  std::vector<std::string> ordinary;
  for (int i = 0; i < 40; ++i) ordinary.push_back(CoachWords(60, i));
  const struct {
    const char* what;
    std::vector<std::string> paragraphs;
  } cases[] = {
      {"a paragraph of 20 kB, then a short one", {CoachWords(3000, 7), "Then a short one."}},
      {"40 paragraphs of 60 words", ordinary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wordtest::WriteFile(Path("note.rtf"), ArialNote(c.paragraphs));
    CWordDoc* doc = Open(Path("note.rtf"));
    ASSERT_NE(doc, nullptr);
    wxRichTextCtrl* control = Control(doc);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); })) << "awaited the note laid out";
    EXPECT_EQ(LinesPastTheMargin(doc, control), std::vector<std::string>());
    const wxString pdf = Path("note.pdf");
    ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
    const PRINTED printed = PrintedWords(pdf, doc->GetWordView()->GetMargins());
    EXPECT_EQ(printed.outside, std::vector<std::string>());
    std::string all;
    for (const std::string& paragraph : c.paragraphs) all += paragraph + " ";
    EXPECT_EQ(FirstDifference(printed.words, WordsOf(all)), "");
    CloseAll();
  }
}

// A line as wide as the text between the margins, its blank after its last
// word included, fits the line: the editor and the printed page end it at
// that word (a page laid out a pixel narrower than the editor would carry
// the word over to the next line).
TEST_F(WordWrapTest, ALineAsWideAsTheTextBreaksAtTheSameWordOnScreenAndOnPaper) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  const std::string words = CoachWords(120, 3);
  wordtest::WriteFile(Path("note.rtf"), ArialNote({words}));
  CWordDoc* doc = Open(Path("note.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  // Where the blanks of the paragraph end, as the layout measures them.
  wxRichTextBuffer& buffer = control->GetBuffer();
  auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(0));
  ASSERT_NE(paragraph, nullptr);
  TextLayoutDC dc;
  dc.SetFont(buffer.GetFontTable().FindFont(
      paragraph->GetCombinedAttributes(paragraph->GetChildren().GetFirst()->GetData()->GetAttributes())));
  const wxString text = wxString::FromUTF8(words);
  wxArrayInt extents;
  ASSERT_TRUE(dc.GetPartialTextExtents(text, extents));
  // The last blank within four inches: the first line's end.
  int blank = -1;
  for (int i = 0; i < int(text.length()); ++i)
    if (text[std::size_t(i)] == ' ' && extents[std::size_t(i)] <= 4 * CWordView::GetScreenPixelsPerInch()) blank = i;
  ASSERT_GT(blank, 0);
  const int width = extents[std::size_t(blank)];
  // The right margin that leaves the text that width.
  const int ppi = CWordView::GetScreenPixelsPerInch();
  int twips = int((long(width) * 1440 + ppi - 1) / ppi);
  ASSERT_EQ(CTextRulerModel::PixelsFromTwips(twips, ppi), width);
  WORD_MARGINS margins = view->GetMargins();
  margins.right = view->GetPage().width - margins.left - twips;
  view->SetMargins(margins);
  view->Rewrap();
  ASSERT_EQ(view->CalcWrapWidth(), width);
  const std::string firstLine = text.Left(std::size_t(blank)).utf8_string();
  ASSERT_FALSE(EditorLines(control, 0).empty());
  EXPECT_EQ(EditorLines(control, 0)[0], firstLine);
  const wxString pdf = Path("note.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*view, pdf)) << PrintService::GetFailureText();
  std::string failure;
  const std::vector<std::string> printed = PdfLines(pdf, &failure);
  ASSERT_FALSE(printed.empty()) << failure;
  EXPECT_EQ(printed[0], firstLine);
}

// A note printed in either orientation: its lines start at the left margin
// (72 pt for an inch) and end within the right one, close to it.
TEST_F(WordWrapTest, PrintedLinesStartAtTheLeftMarginAndEndWithinTheRightInEitherOrientation) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 6; ++i) paragraphs.push_back(CoachWords(90, i));
  wordtest::WriteFile(Path("note.rtf"), ArialNote(paragraphs));
  for (wxPrintOrientation orientation : {wxPORTRAIT, wxLANDSCAPE}) {
    SCOPED_TRACE(orientation == wxPORTRAIT ? "portrait" : "landscape");
    PrintService::GetPrintData().SetPaperId(wxPAPER_A4);
    PrintService::GetPrintData().SetOrientation(orientation);
    CWordDoc* doc = Open(Path("note.rtf"));
    ASSERT_NE(doc, nullptr);
    CWordView* view = doc->GetWordView();
    ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
    const wxString pdf = Path("note.pdf");
    ASSERT_TRUE(wordtest::PrintToPdf(*view, pdf)) << PrintService::GetFailureText();
    std::vector<pdftest::PDF_WORD> words;
    std::string error;
    ASSERT_TRUE(pdftest::ListWords(std::string(pdf.fn_str()), &words, &error)) << error;
    ASSERT_FALSE(words.empty());
    double left = words[0].pageWidth, right = 0;
    for (const pdftest::PDF_WORD& word : words) {
      left = std::min(left, word.xMin);
      right = std::max(right, word.xMax);
    }
    const WORD_MARGINS& margins = view->GetMargins();
    EXPECT_NEAR(left, margins.left / 20.0, 0.5);
    const double rightMargin = words[0].pageWidth - margins.right / 20.0;
    EXPECT_LE(right, rightMargin + 0.5);
    EXPECT_GT(right, rightMargin - 30) << "the lines end far before the right margin";
    EXPECT_EQ(words[0].pageWidth > words[0].pageHeight, orientation == wxLANDSCAPE);
    CloseAll();
  }
}

namespace {

// Where a page's ink lies, in the device's pixels.
struct INK {
  int left = -1;
  int right = -1;
};
INK InkOf(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  INK ink;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) < 160) {
        if (ink.left < 0 || x < ink.left) ink.left = x;
        ink.right = std::max(ink.right, x);
      }
  return ink;
}

}  // namespace

// The first page drawn as Print Preview draws it at its zooms (a memory
// context of the page's size at the zoom) and as a printer whose page is
// the printable area inside the paper draws it: the text's ink starts at the
// left margin and ends within the right one, close to it, in each.
TEST_F(WordWrapTest, ThePreviewAtItsZoomsAndAPrinterPutTheLinesBetweenThePapersMargins) {
  std::vector<std::string> paragraphs;
  for (int i = 0; i < 12; ++i) paragraphs.push_back(CoachWords(70, i));
  wordtest::WriteFile(Path("note.rtf"), ArialNote(paragraphs));
  CWordDoc* doc = Open(Path("note.rtf"));
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  const WORD_PAGE page = view->GetPage();
  const wxSize paperMM(210, 297);
  const struct {
    const char* what;
    double devicePixelsPerInch;  // of the context drawn in
    int printerPixelsPerInch;    // the printout's printer
    double insetInches;          // of the printer's page inside the paper
  } devices[] = {
      {"preview at 50 %", 48, 72, 0},   {"preview at 70 %", 67.2, 72, 0}, {"preview at 85 %", 81.6, 72, 0},
      {"preview at 100 %", 96, 72, 0},  {"preview at 150 %", 144, 72, 0},
      {"a printer of 150 dpi whose page starts a quarter inch inside the paper", 150, 150, 0.24},
  };
  for (const auto& d : devices) {
    SCOPED_TRACE(d.what);
    wxRichTextBuffer buffer(view->GetControl()->GetBuffer());
    CWordPrintout printout("note", page, CWordView::GetScreenPixelsPerInch());
    printout.SetRichTextBuffer(&buffer);
    const double paperWidthInches = page.width / 1440.0, paperHeightInches = page.height / 1440.0;
    const int inset = int(std::lround(d.insetInches * d.printerPixelsPerInch));
    const wxSize pagePixels(int(std::lround(paperWidthInches * d.printerPixelsPerInch)) - 2 * inset,
                            int(std::lround(paperHeightInches * d.printerPixelsPerInch)) - 2 * inset);
    const double zoom = d.devicePixelsPerInch / d.printerPixelsPerInch;
    wxBitmap bitmap(int(std::lround(pagePixels.x * zoom)), int(std::lround(pagePixels.y * zoom)), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetPPIScreen(CWordView::GetScreenPixelsPerInch(), CWordView::GetScreenPixelsPerInch());
    printout.SetPPIPrinter(d.printerPixelsPerInch, d.printerPixelsPerInch);
    printout.SetPageSizeMM(paperMM.x, paperMM.y);
    printout.SetPageSizePixels(pagePixels.x, pagePixels.y);
    printout.SetPaperRectPixels(wxRect(-inset, -inset, pagePixels.x + 2 * inset, pagePixels.y + 2 * inset));
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    ASSERT_TRUE(printout.OnPrintPage(1));
    printout.SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    const INK ink = InkOf(bitmap);
    // The margins in the bitmap's pixels (the paper's left edge at -inset).
    const double perTwip = d.devicePixelsPerInch / 1440.0;
    const double offset = inset * zoom;
    const double left = page.left * perTwip - offset;
    const double right = (page.width - page.right) * perTwip - offset;
    EXPECT_NEAR(ink.left, left, 2 + d.devicePixelsPerInch / 72) << "the text starts at " << ink.left;
    EXPECT_LE(ink.right, right + 1) << "the text passes the right margin at " << right;
    EXPECT_GT(ink.right, right - 30 * d.devicePixelsPerInch / 72) << "the text ends far before the right margin";
  }
}

namespace {

// The preview window the notes opened (null when there is none).
wxPreviewFrame* FindPreviewFrame() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(window); frame != nullptr && !frame->IsBeingDeleted()) return frame;
  return nullptr;
}

// Gives a top-level window's widget an allocation of size, as GTK does
// while it shows the window (GTK is loaded by wx and looked up, not linked).
void AllocateWidget(wxWindow* window, const wxSize& size) {
  struct ALLOCATION {
    int x, y, width, height;
  } allocation{0, 0, size.x, size.y};
  using ALLOCATE = void (*)(void*, ALLOCATION*);
  if (auto allocate = reinterpret_cast<ALLOCATE>(dlsym(RTLD_DEFAULT, "gtk_widget_size_allocate")))
    allocate(window->GetHandle(), &allocation);
  else
    ADD_FAILURE() << "gtk_widget_size_allocate is not loaded";
  guitest::ProcessEvents();
}

// Has GTK lay a top-level window out again at its own size.
void RelayoutWidget(wxWindow* window) {
  using QUEUE_RESIZE = void (*)(void*);
  if (auto queue = reinterpret_cast<QUEUE_RESIZE>(dlsym(RTLD_DEFAULT, "gtk_widget_queue_resize")))
    queue(window->GetHandle());
  else
    ADD_FAILURE() << "gtk_widget_queue_resize is not loaded";
  guitest::ProcessEvents();
}

wxPrintPreviewBase* PreviewOf(wxPreviewFrame* frame) {
  for (wxWindow* child : frame->GetChildren())
    if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child)) return bar->GetPrintPreview();
  return nullptr;
}

}  // namespace

// Print Preview on the screen it is opened on (the 1024 x 768 one too): all
// of its window inside the screen's work area, nothing said on stderr, and
// its lines and pages those of the printed notes.
TEST_F(WordWrapTest, PrintPreviewFitsTheScreenSaysNothingAndBreaksLinesAndPagesAsThePrintedPages) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  // The main window as a user has it: as large as the screen lets it be.
  const wxRect workArea = wxDisplay(0u).GetClientArea();
  m_frame->SetSize(workArea);
  guitest::ProcessEvents();
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }));
  const wxString pdf = Path("drills.pdf");
  ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
  std::string failure;
  const std::vector<std::string> printed = PdfLines(pdf, &failure);
  ASSERT_FALSE(printed.empty()) << failure;

  wxPreviewFrame* frame = nullptr;
  wxRect asked, framed;
  const std::string said = wordtest::StderrDuring(Path("stderr.txt"), [&] {
    ASSERT_TRUE(doc->GetWordView()->Preview());
    frame = FindPreviewFrame();
    ASSERT_NE(frame, nullptr);
    // What the window asks for before the window manager has it.
    asked = frame->GetScreenRect();
    EXPECT_TRUE(guitest::WaitUntilFramed(frame, &framed));
    guitest::ProcessEvents();
  });
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(said, "");
  EXPECT_TRUE(workArea.Contains(asked)) << "the preview asks for " << asked.x << "," << asked.y << " " << asked.width
                                        << " x " << asked.height << " on a work area of " << workArea.width << " x "
                                        << workArea.height;
  EXPECT_TRUE(workArea.Contains(framed)) << "the preview at " << framed.x << "," << framed.y << " " << framed.width
                                         << " x " << framed.height << " on a work area of " << workArea.width << " x "
                                         << workArea.height;
  wxPrintPreviewBase* preview = PreviewOf(frame);
  ASSERT_NE(preview, nullptr);
  auto* printout = dynamic_cast<wxRichTextPrintout*>(preview->GetPrintout());
  ASSERT_NE(printout, nullptr);
  ASSERT_NE(printout->GetRichTextBuffer(), nullptr);
  // The lines the preview laid out, and its pages.
  std::vector<std::string> previewed;
  wxRichTextBuffer& buffer = *printout->GetRichTextBuffer();
  auto* paragraph = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(1));
  ASSERT_NE(paragraph, nullptr);
  for (const wxRichTextLine* line : paragraph->GetLines())
    previewed.push_back(buffer.GetTextForRange(line->GetAbsoluteRange()).Trim().utf8_string());
  EXPECT_EQ(LinesFrom(printed, "Drill 1.", previewed.size()), previewed);
  EXPECT_EQ(preview->GetMaxPage(), int(std::count(printed.begin(), printed.end(), "\f")));
  frame->Close(true);
  guitest::ProcessEvents();
}

// The first Print Preview a program shows under its maximised main window:
// under openbox the toolkit learns the preview's borders only once it has
// asked to show it, and GTK gives the window sizes far below its own on
// the way (its widget 2 x 1, then 665 x 43);
// nothing is said on stderr meanwhile, and the preview's bar ends laid out
// at the window's size. Whether the toolkit knows the borders beforehand
// depends on how soon openbox answered the main window, and on any window
// shown unmaximised before in the process: the window is also given those
// sizes on purpose, as GTK gives them.
TEST_F(WordPreviewTest, TheFirstPreviewUnderTheMaximisedMainWindowSaysNothing) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }));
  wxPreviewFrame* frame = nullptr;
  wxRect framed;
  const std::string said = wordtest::StderrDuring(Path("stderr.txt"), [&] {
    ASSERT_TRUE(doc->GetWordView()->Preview());
    frame = FindPreviewFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(guitest::WaitUntilFramed(frame, &framed)) << "awaited the preview framed";
    guitest::ProcessEvents();
    // The sizes GTK gives the window's widget on the way, then its own.
    const wxSize own = frame->GetClientSize();
    for (const wxSize& size : {wxSize(2, 1), wxSize(665, 43)}) AllocateWidget(frame, size);
    RelayoutWidget(frame);
    EXPECT_TRUE(guitest::WaitUntil([&] { return frame->GetClientSize() == own && guitest::IsSettled(frame); }))
        << "awaited the preview at its size again, it is " << frame->GetClientSize().x << " x "
        << frame->GetClientSize().y;
    guitest::ProcessEvents();
    // A page drawn while the status bar is as the window first lays it out
    // (a few pixels, before the window manager has framed it), then its
    // number shown once the bar has its size again.
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const wxRect statusAt = status->GetRect();
    status->SetSize(wxRect(statusAt.GetPosition(), wxSize(3, 1)));
    PreviewOf(frame)->SetCurrentPage(2);
    guitest::ProcessEvents();
    status->SetSize(statusAt);
    EXPECT_TRUE(guitest::WaitUntil([&] { return status->GetStatusText().StartsWith("Page 2 of"); }))
        << "awaited page 2 drawn, the status bar says " << status->GetStatusText();
  });
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(said, "");
  wxWindow* bar = nullptr;
  for (wxWindow* child : frame->GetChildren())
    if (dynamic_cast<wxPreviewControlBar*>(child) != nullptr) bar = child;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetSize().x, frame->GetClientSize().x);
  const wxRect room(bar->GetClientSize());
  for (wxWindow* control : bar->GetChildren()) {
    const wxRect at = control->GetRect();
    EXPECT_TRUE(room.Contains(at)) << control->GetLabel() << " at " << at.x << "," << at.y << " " << at.width << " x "
                                   << at.height << " in a bar of " << room.width << " x " << room.height;
    EXPECT_GE(at.height, control->GetBestSize().y) << control->GetLabel();
  }
  frame->Close(true);
  guitest::ProcessEvents();
}

namespace {

// Two notes alike but for the spacing a word processor gives: 10 points
// after the first paragraph, 6 before the second and 1.15 lines in it.
const char* const kUnspacedNote =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 \\pard Alpha\\par\\pard Beta one\\line Beta two\\par\\pard Gamma\\par}";
const char* const kSpacedNote =
    "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs20 \\pard\\sa200 Alpha\\par\\pard\\sb120\\sl276\\slmult1 Beta one\\line "
    "Beta two\\par\\pard Gamma\\par}";

// Where a note's lines are: from the first paragraph's line to the
// second's, and from the second paragraph's first line to its second.
struct LINE_STEPS {
  double betweenParagraphs = 0;
  double betweenLines = 0;
};

LINE_STEPS ScreenSteps(wxRichTextCtrl* control) {
  wxRichTextBuffer& buffer = control->GetBuffer();
  const auto top = [&buffer](std::size_t paragraph, std::size_t line) {
    auto* p = dynamic_cast<wxRichTextParagraph*>(buffer.GetChild(paragraph));
    if (p == nullptr || p->GetLines().size() <= line) {
      ADD_FAILURE() << "no line " << line + 1 << " in paragraph " << paragraph + 1;
      return 0;
    }
    return p->GetLines()[line]->GetAbsolutePosition().y;
  };
  return LINE_STEPS{double(top(1, 0) - top(0, 0)), double(top(1, 1) - top(1, 0))};
}

// The same on paper, in points, from the tops of the words Alpha, Beta and the second line's "two".
LINE_STEPS PrintedSteps(const wxString& pdf) {
  std::vector<pdftest::PDF_WORD> words;
  std::string error;
  if (!pdftest::ListWords(std::string(pdf.fn_str()), &words, &error)) {
    ADD_FAILURE() << error;
    return {};
  }
  const auto top = [&words](const char* text) {
    for (const pdftest::PDF_WORD& word : words)
      if (word.text == text) return word.yMin;
    ADD_FAILURE() << "no word " << text << " printed";
    return 0.0;
  };
  return LINE_STEPS{top("Beta") - top("Alpha"), top("two") - top("Beta")};
}

}  // namespace

// The space a word processor puts before and after paragraphs and between
// their lines shows on screen and on paper: against the same note without
// it (where the editor's own space after a paragraph stands), the second
// paragraph starts 16 points lower, and its lines stand further apart by a
// part of a line.
TEST_F(WordWrapTest, AWordProcessorsParagraphAndLineSpacingShowsOnScreenAndOnPaper) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  LINE_STEPS screen[2], paper[2];
  int ppi = 0;
  int ownTenths = 0;  // the editor's space after a paragraph that the file does not space
  const char* const notes[2] = {kUnspacedNote, kSpacedNote};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(notes[n]);
    const wxString path = Path(n == 0 ? "unspaced.rtf" : "spaced.rtf");
    wordtest::WriteFile(path, notes[n]);
    CWordDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetWordView()->IsLaidOut(); }))
        << "awaited the note laid out";
    ppi = doc->GetWordView()->GetWordFrame()->GetRuler()->GetPixelsPerInch();
    const wxRichTextAttr& basic = Control(doc)->GetBuffer().GetBasicStyle();
    ownTenths = basic.HasParagraphSpacingAfter() ? basic.GetParagraphSpacingAfter() : 0;
    screen[n] = ScreenSteps(Control(doc));
    const wxString pdf = path + ".pdf";
    ASSERT_TRUE(wordtest::PrintToPdf(*doc->GetWordView(), pdf)) << PrintService::GetFailureText();
    paper[n] = PrintedSteps(pdf);
    CloseAll();
  }
  ASSERT_GT(ppi, 0);
  // 200 + 120 twips between the paragraphs; a line of 1.15 lines is shown
  // by the editor, which spaces lines in tenths, as 1.1 or 1.2 lines.
  const double ownPoints = ownTenths * 72.0 / 254;
  EXPECT_NEAR(screen[1].betweenParagraphs - screen[0].betweenParagraphs, (16.0 - ownPoints) * ppi / 72, 2.0)
      << "on screen, at " << ppi << " pixels an inch";
  const double line = screen[0].betweenLines;
  EXPECT_GE(screen[1].betweenLines - line, std::floor(0.1 * line)) << "on screen";
  EXPECT_LE(screen[1].betweenLines - line, std::ceil(0.2 * line)) << "on screen";
  EXPECT_NEAR(paper[1].betweenParagraphs - paper[0].betweenParagraphs, 16.0 - ownPoints, 1.5) << "on paper, in points";
  const double printedLine = paper[0].betweenLines;
  EXPECT_GE(paper[1].betweenLines - printedLine, 0.1 * printedLine - 0.75) << "on paper";
  EXPECT_LE(paper[1].betweenLines - printedLine, 0.2 * printedLine + 0.75) << "on paper";
}

// Escape in Print Preview closes it as its Close button does, and the keys
// typed next reach the note, not the preview.
TEST_F(WordWrapTest, EscapeClosesPrintPreviewAndTheNextKeyReachesTheNote) {
  CWordDoc* doc = OpenDrills();
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  ASSERT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
  ASSERT_TRUE(guitest::Activate(m_frame)) << "awaited the main window active";
  control->SetFocus();
  control->SetInsertionPoint(0);
  ASSERT_TRUE(view->Preview());
  wxPreviewFrame* frame = FindPreviewFrame();
  ASSERT_NE(frame, nullptr);
  wxRect framed;
  ASSERT_TRUE(guitest::WaitUntilFramed(frame, &framed)) << "awaited the preview framed";
  // The preview takes the keyboard as it opens: Escape, typed at once,
  // goes to it.
  ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::ActiveXWindow() == guitest::XWindowOf(frame); }))
      << "awaited the preview active with the keyboard";
  guitest::WaitForWindowManager();
  guitest::PressKey(WXK_ESCAPE);
  const bool closed = guitest::WaitUntil([] { return FindPreviewFrame() == nullptr; });
  EXPECT_TRUE(closed) << "awaited the preview closed by Escape";
  if (!closed) {
    frame->Close(true);
    guitest::ProcessEvents();
    return;
  }
  EXPECT_TRUE(guitest::WaitUntil([&] {
    return wxWindow::FindFocus() == control && guitest::ActiveXWindow() == guitest::XWindowOf(m_frame);
  })) << "awaited the keyboard back in the note";
  guitest::PressKey('k');
  EXPECT_TRUE(guitest::WaitUntil([&] { return control->GetRange(0, 1) == "k"; }))
      << "awaited the key in the note, which begins " << control->GetRange(0, 5);
  doc->Modify(false);
}
