// Pictures in notes: in their file's proportions, inside the page's text on screen, on paper and as saved.
#include <wx/defs.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/notes/WordRulerModel.h"
#include "soccerapp/notes/tests/word_test_text.h"
#include "soccerapp/notes/window/WordChildFrame.h"
#include "soccerapp/notes/window/WordIds.h"
#include "soccerapp/notes/window/WordPrinting.h"
#include "soccerapp/notes/window/WordView.h"
#include "soccerapp/notes/window/tests/word_notes_test_support.h"

namespace {

// A picture of width x height pixels, blue, as PNG bytes.
std::string BluePng(int width, int height) {
  wxImage blue(width, height);
  blue.SetRGB(wxRect(0, 0, width, height), 0, 0, 255);
  wxMemoryOutputStream png;
  if (!blue.SaveFile(png, wxBITMAP_TYPE_PNG)) return {};
  std::string bytes(png.GetSize(), '\0');
  png.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// The pictures of a buffer, in their order.
std::vector<wxRichTextImage*> Pictures(wxRichTextBuffer& buffer) {
  std::vector<wxRichTextImage*> pictures;
  for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
       node = node->GetNext())
    if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData()))
      for (wxRichTextObjectList::compatibility_iterator child = paragraph->GetChildren().GetFirst(); child;
           child = child->GetNext())
        if (auto* picture = dynamic_cast<wxRichTextImage*>(child->GetData())) pictures.push_back(picture);
  return pictures;
}

// The box around the blue pixels of an image (empty when there are none).
wxRect BlueBox(const wxImage& image) {
  int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The first page of a printout of buffer that shows blue, drawn as a device
// of devicePpi pixels per inch draws it for a printer of printerPpi (Print
// Preview at 100 % draws 96 for a printer of 72), on A4 paper (an empty
// image when no page shows blue); the text's rectangle in the bitmap's
// pixels in textRect.
wxImage PrintedBluePage(const wxRichTextBuffer& shown, const WORD_PAGE& page, double devicePpi, int printerPpi,
                        wxRect* textRect) {
  wxRichTextBuffer buffer(shown);
  CWordPrintout printout("note", page, CWordView::GetScreenPixelsPerInch());
  printout.SetRichTextBuffer(&buffer);
  const wxSize pagePixels(int(std::lround(page.width / 1440.0 * printerPpi)),
                          int(std::lround(page.height / 1440.0 * printerPpi)));
  const double zoom = devicePpi / printerPpi;
  printout.SetPPIScreen(CWordView::GetScreenPixelsPerInch(), CWordView::GetScreenPixelsPerInch());
  printout.SetPPIPrinter(printerPpi, printerPpi);
  printout.SetPageSizeMM(210, 297);
  printout.SetPageSizePixels(pagePixels.x, pagePixels.y);
  printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), pagePixels));
  const double perTwip = devicePpi / 1440.0;
  *textRect = wxRect(int(std::lround(page.left * perTwip)), int(std::lround(page.top * perTwip)),
                     int(std::lround(page.TextWidth() * perTwip)),
                     int(std::lround((page.height - page.top - page.bottom) * perTwip)));
  wxBitmap bitmap(int(std::lround(pagePixels.x * zoom)), int(std::lround(pagePixels.y * zoom)), 24);
  wxMemoryDC dc(bitmap);
  printout.SetDC(&dc);
  printout.OnPreparePrinting();
  wxImage printed;
  for (int number = 1; printout.HasPage(number) && !printed.IsOk(); ++number) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    EXPECT_TRUE(printout.OnPrintPage(number)) << "page " << number << " was not printed";
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    if (!BlueBox(image).IsEmpty()) printed = image;
    dc.SelectObject(bitmap);
  }
  printout.SetDC(nullptr);
  dc.SelectObject(wxNullBitmap);
  return printed;
}

// Whether a size has the proportions width : height, to a pixel or so: its
// height as its width gives it, or its width as its height gives it, within
// pixels (a side cut to whole pixels moves the other by its proportion).
testing::AssertionResult HasProportions(const wxSize& size, double width, double height, double pixels = 1.5) {
  const double wanted = size.x * height / width;
  if (size.x > 0 && size.y > 0 &&
      (std::abs(size.y - wanted) <= pixels || std::abs(size.x - size.y * width / height) <= pixels))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << size.x << " x " << size.y << " is not in the proportions " << width
                                     << " : " << height << " (the height would be " << wanted << ")";
}

class WordPicturesTest : public wordtest::NotesWindowFixture {
 protected:
  WordPicturesTest() : NotesWindowFixture("word_pictures_scratch") {}

  CWordDoc* OpenNote(const char* name, const std::string& rtf) {
    wordtest::WriteFile(Path(name), rtf);
    CWordDoc* doc = Open(Path(name));
    if (doc != nullptr) {
      CWordView* view = doc->GetWordView();
      EXPECT_TRUE(guitest::WaitUntil([&] { return view->IsLaidOut(); })) << "awaited the note laid out";
    }
    return doc;
  }
};

}  // namespace

// A picture wider than the page, pasted as a bitmap (a kick's view copied):
// fitted to the page's text width in its proportions; saved at its own size;
// reopened, fitted again in the same proportions, not stretched.
TEST_F(WordPicturesTest, APastedPictureKeepsItsProportionsThroughSaveAndReopen) {
  CWordDoc* doc = OpenNote("kick.rtf", "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 The kick\\par}");
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  wxImage kick(1572, 811);
  kick.SetRGB(wxRect(0, 0, 1572, 811), 0, 0, 255);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(kick)));
  wxTheClipboard->Close();
  // The clipboard left empty for the other cases, however this one ends.
  struct CLEARED {
    ~CLEARED() {
      if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
      }
    }
  } cleared;
  control->SetInsertionPointEnd();
  control->Newline();
  // The editor learns of the clipboard's new owner from the display.
  ASSERT_TRUE(guitest::WaitUntil([&] { return control->CanPaste(); })) << "awaited the bitmap offered for a paste";
  // Paste, as the Edit menu sends it.
  wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
  paste.SetEventObject(view->GetWordFrame());
  view->GetWordFrame()->GetEventHandler()->ProcessEvent(paste);
  guitest::ProcessEvents();
  std::vector<wxRichTextImage*> pictures = Pictures(control->GetBuffer());
  ASSERT_EQ(pictures.size(), 1u) << "the paste put no picture in";
  const int wrap = view->CalcWrapWidth();
  EXPECT_EQ(pictures[0]->GetCachedSize().x, wrap);
  EXPECT_TRUE(HasProportions(pictures[0]->GetCachedSize(), 1572, 811));

  ASSERT_TRUE(doc->Save());
  const std::string saved = wordtest::ReadFile(Path("kick.rtf"));
  EXPECT_NE(saved.find("\\picw1572\\pich811\\picwgoal23580\\pichgoal12165"), std::string::npos)
      << saved.substr(0, 400);
  CloseAll();

  doc = OpenNote("kick.rtf", wordtest::ReadFile(Path("kick.rtf")));
  ASSERT_NE(doc, nullptr);
  control = Control(doc);
  pictures = Pictures(control->GetBuffer());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->GetCachedSize().x, wrap);
  EXPECT_TRUE(HasProportions(pictures[0]->GetCachedSize(), 1572, 811));
  EXPECT_EQ(pictures[0]->GetImageCache().GetSize(), pictures[0]->GetCachedSize()) << "drawn at another size";
  // Saved again unchanged: the sizes it was read with.
  ASSERT_TRUE(doc->OnSaveDocument(Path("again.rtf")));
  EXPECT_EQ(wordtest::ReadFile(Path("again.rtf")), saved);
}

// Pictures from files of other programs: drawn in the proportions their
// sizes give, one wider than its paragraph's lines made as wide as they
// are, one taller than the page's text as tall, in the editor and on a
// printed or previewed page; saved with the sizes they were read with.
TEST_F(WordPicturesTest, PicturesFromFilesAreShownInTheirProportionsWithinThePagesText) {
  const struct CASE {
    const char* what;
    int pixelWidth, pixelHeight;
    const char* sizes;       // the file's words
    const char* paragraph;   // the picture's paragraph's words
    double width, height;    // the proportions it is shown in
    int shownWidth;          // in screen pixels: 0 as wide as the page's text less indent, -1 as tall as it
    int indent;              // left and right indent, twips
    const char* written;     // the sizes saved
  } cases[] = {
      {"2000 x 400, goal 30000 x 6000", 2000, 400, "\\picw2000\\pich400\\picwgoal30000\\pichgoal6000", "", 5, 1, 0, 0,
       "\\picw2000\\pich400\\picwgoal30000\\pichgoal6000"},
      {"the goal's proportions, not the pixels'", 500, 500, "\\picwgoal15000\\pichgoal3000", "", 5, 1, 0, 0,
       "\\picw500\\pich500\\picwgoal15000\\pichgoal3000"},
      {"indented an inch each side", 2000, 400, "\\picwgoal30000\\pichgoal6000", "\\li1440\\ri1440", 5, 1, 0, 1440,
       "\\picw2000\\pich400\\picwgoal30000\\pichgoal6000"},
      {"scaled to 50 % x 25 %", 300, 200, "\\picw300\\pich200\\picscalex50\\picscaley25", "", 3, 1, 150, 0,
       "\\picw300\\pich200\\picwgoal4500\\pichgoal3000\\picscalex50\\picscaley25"},
      {"scaled wider than the page", 600, 200, "\\picwgoal9000\\pichgoal3000\\picscalex300", "", 9, 1, 0, 0,
       "\\picw600\\pich200\\picwgoal9000\\pichgoal3000\\picscalex300\\picscaley100"},
      {"smaller than the page", 120, 60, "", "", 2, 1, 120, 0, "\\picw120\\pich60\\picwgoal1800\\pichgoal900"},
      {"taller than the page", 300, 1200, "\\picwgoal6000\\pichgoal24000", "", 1, 4, -1, 0,
       "\\picw300\\pich1200\\picwgoal6000\\pichgoal24000"},
  };
  const int ppi = CWordView::GetScreenPixelsPerInch();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rtf = std::string("{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 Before\\par\\pard") +
                            c.paragraph + " {\\pict\\pngblip" + c.sizes + " " +
                            wordtest::Hex(BluePng(c.pixelWidth, c.pixelHeight)) + "}\\par\\pard After\\par}";
    CWordDoc* doc = OpenNote("picture.rtf", rtf);
    ASSERT_NE(doc, nullptr);
    CWordView* view = doc->GetWordView();
    wxRichTextCtrl* control = Control(doc);
    const int room = view->CalcWrapWidth() - 2 * CTextRulerModel::PixelsFromTwips(c.indent, ppi);
    const WORD_PAGE sheet = view->GetPage();
    const int tallest = CTextRulerModel::PixelsFromTwips(sheet.height - sheet.top - sheet.bottom, ppi);
    const int wanted = c.shownWidth > 0 ? c.shownWidth : c.shownWidth < 0 ? int(tallest * c.width / c.height) : room;
    std::vector<wxRichTextImage*> pictures = Pictures(control->GetBuffer());
    ASSERT_EQ(pictures.size(), 1u);
    const wxSize laidOut = pictures[0]->GetCachedSize();
    EXPECT_NEAR(laidOut.x, wanted, 1);
    EXPECT_TRUE(HasProportions(laidOut, c.width, c.height));
    // What the editor draws: the whole picture, at its laid-out size, inside the page's text.
    control->Refresh();
    control->Update();
    guitest::ProcessEvents();
    const wxRect drawn = BlueBox(guitest::CaptureScreen(control, wxRect(wxPoint(0, 0), control->GetClientSize())));
    // (A picture as tall as the page shows its top in the window.)
    if (c.shownWidth >= 0)
      EXPECT_EQ(drawn.GetSize(), laidOut) << "drawn at " << drawn.x << ", " << drawn.y;
    else
      EXPECT_EQ(drawn.width, laidOut.x) << "drawn at " << drawn.x << ", " << drawn.y;

    // A previewed page at 100 % and a page of a 300 dpi printer.
    for (const auto& [devicePpi, printerPpi] : {std::pair(96.0, 72), std::pair(300.0, 300)}) {
      SCOPED_TRACE(devicePpi);
      wxRect text;
      const wxImage page = PrintedBluePage(control->GetBuffer(), view->GetPage(), devicePpi, printerPpi, &text);
      ASSERT_TRUE(page.IsOk()) << "no printed page shows the picture";
      const wxRect printed = BlueBox(page);
      const double zoom = devicePpi / ppi;
      EXPECT_NEAR(printed.width, wanted * zoom, 2 * zoom + 1);
      EXPECT_TRUE(HasProportions(printed.GetSize(), c.width, c.height, 1.5 * zoom + 1));
      EXPECT_GE(printed.x, text.x - 1);
      EXPECT_LE(printed.GetRight(), text.GetRight() + 1) << "the picture passes the right margin";
      EXPECT_GE(printed.y, text.y - 1);
      EXPECT_LE(printed.GetBottom(), text.GetBottom() + 1) << "the picture passes the bottom margin";
    }

    ASSERT_TRUE(doc->OnSaveDocument(Path("saved.rtf")));
    const std::string saved = wordtest::ReadFile(Path("saved.rtf"));
    EXPECT_NE(saved.find(c.written), std::string::npos) << "saved sizes: " << saved.substr(saved.find("\\pict"), 120);
    CloseAll();
  }
}

// A picture wider than the page is fitted again when the page's text width
// changes: Page Setup's margins, the paper turned; a smaller one keeps its size.
TEST_F(WordPicturesTest, PicturesAreFittedAgainWhenThePagesTextWidthChanges) {
  CWordDoc* doc = OpenNote("two.rtf", "{\\rtf1{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\\f0\\fs24 {\\pict\\pngblip"
                                      "\\picwgoal30000\\pichgoal6000 " + wordtest::Hex(BluePng(2000, 400)) +
                                      "}\\par {\\pict\\pngblip " + wordtest::Hex(BluePng(120, 60)) + "}\\par}");
  ASSERT_NE(doc, nullptr);
  CWordView* view = doc->GetWordView();
  wxRichTextCtrl* control = Control(doc);
  const auto expectFitted = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<wxRichTextImage*> pictures = Pictures(control->GetBuffer());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->GetCachedSize().x, view->CalcWrapWidth());
    EXPECT_TRUE(HasProportions(pictures[0]->GetCachedSize(), 5, 1));
    EXPECT_EQ(pictures[1]->GetCachedSize(), wxSize(120, 60));
  };
  expectFitted("as opened");
  const int portrait = view->CalcWrapWidth();

  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    for (const char* side : {"left", "right"}) {
      auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(side, request.dialog));
      ASSERT_NE(field, nullptr) << side;
      field->SetValue("2000");
    }
    ASSERT_TRUE(request.dialog->TransferDataFromWindow());
  });
  view->RunCommand(word_ids::kPageSetup);
  guitest::ProcessEvents();
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  ASSERT_LT(view->CalcWrapWidth(), portrait);
  expectFitted("two-inch margins");

  PrintService::GetPrintData().SetOrientation(wxLANDSCAPE);
  view->GetWordFrame()->SendPrinterChanged();
  guitest::ProcessEvents();
  ASSERT_GT(view->CalcWrapWidth(), portrait);
  expectFitted("the paper turned");
}
