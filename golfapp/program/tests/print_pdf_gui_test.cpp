// Print Image into a PDF file, read back with poppler-utils: the header's texts in order and the image's fit.
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmndata.h>

#include "appkit/CaptureOutput.h"
#include "appkit/PrintPage.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/tests/program_test_support.h"
#include "platform/page_printout.h"
#include "platform/pdf_printer.h"
#include "platform/tests/pdf_tools.h"

namespace {

namespace fs = std::filesystem;
using programtest::CountKind;
using programtest::Scratch;

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/SwingFiles/ModelSwings/sample iron1.ovx";

// The program's print data points at a PDF file on A4 while it lives.
class ScopedPdfPrinting {
 public:
  explicit ScopedPdfPrinting(const std::string& path) : m_before(PrintService::GetPrintData()) {
    wxPrintData& data = PrintService::GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString::FromUTF8(path));
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
  }
  ~ScopedPdfPrinting() { PrintService::GetPrintData() = m_before; }

 private:
  wxPrintData m_before;
};

class PrintToPdf : public programtest::OneDocument {
 protected:
  void SetUp() override {
    Open(kSample);
    m_folder = Scratch(testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  // Sizes the main frame's client area and waits until the view draws at
  // its new size; answers the view's capture size.
  wxSize ResizeView(const wxSize& client) {
    CMainFrame* frame = wxGetApp().GetMainFrame();
    // The window manager answers the restore and the new size some time
    // after they are asked for, the restore's own size possibly after ours:
    // the size is asked for again until it holds.
    if (frame->IsMaximized()) {
      frame->Maximize(false);
      guitest::WaitUntil([&] { return !frame->IsMaximized(); });
    }
    const wxSize before = CaptureSize();
    guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      if (frame->GetClientSize() == client) return true;
      frame->SetClientSize(client);
      return false;
    });
    guitest::WaitUntil([&] { return CaptureSize() != before; }, 2000);
    return CaptureSize();
  }
  wxSize CaptureSize() {
    KIT_CAPTURED_IMAGE image;
    if (!m_view->CaptureView(&image)) return wxSize();
    return wxSize(image.width, image.height);
  }
  std::size_t CountFiles() const {
    return std::size_t(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  std::string m_folder;
};

TEST_F(PrintToPdf, PrintImageWritesTheHeaderAboveTheImageAndTheNamesBelowIt) {
  const std::string path = m_folder + "/page.pdf";
  ScopedPdfPrinting printing(path);
  ASSERT_EQ(m_view->PrintImage(false), PrintResult::Printed);
  EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);
  std::string text;
  ASSERT_TRUE(pdftest::RunTool("pdftotext", {"-layout", path, "-"}, &text)) << text;
  EXPECT_EQ(pdftest::FindInOrder(text, {"3D Orvex Basic: sample iron1.ovx", "Page 1", "Golfer Name:", "Golf Course:"}),
            "");
  // The title and the page number share the first line.
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_NE(first.find("3D Orvex Basic: sample iron1.ovx"), std::string::npos) << first;
  EXPECT_NE(first.find("Page 1"), std::string::npos) << first;
  std::string info;
  ASSERT_TRUE(pdftest::RunTool("pdfinfo", {path}, &info)) << info;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

// The page holds the view's capture with every pixel: the image keeps the
// view's own size in pixels, placed at one pixel a hundredth of an inch
// (100 pixels an inch) when it fits the area (726 hundredths across on A4),
// fitted into the area keeping its aspect when wider (more pixels an inch).
TEST_F(PrintToPdf, ThePrintedImageHoldsEveryPixelOfTheView) {
  struct VIEW_CASE {
    const char* name;
    wxSize client;
    bool wider;  // than the image area
  };
  const wxSize a4 = PagePrintout::CalcPageHundredths(wxSize(210, 297));
  const wxRect area = CalcPrintImageArea(a4);
  for (const VIEW_CASE& c : {VIEW_CASE{"narrow.pdf", {640, 480}, false}, VIEW_CASE{"wide.pdf", {1240, 480}, true}}) {
    SCOPED_TRACE(c.name);
    const wxSize shown = ResizeView(c.client);
    ASSERT_EQ(shown.x > area.width, c.wider) << shown.x;
    const std::string path = m_folder + "/" + c.name;
    ScopedPdfPrinting printing(path);
    ASSERT_EQ(m_view->PrintImage(false), PrintResult::Printed);
    std::vector<pdftest::PDF_IMAGE> images;
    std::string error;
    ASSERT_TRUE(pdftest::ListImages(path, &images, &error)) << error;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(wxSize(images[0].width, images[0].height), shown);
    // Placed in the fitted rectangle: its size in hundredths of an inch gives
    // the pixels an inch (pdfimages rounds them).
    const wxRect printed = CalcPrintImageRect(a4, shown);
    EXPECT_NEAR(images[0].xPpi, 100.0 * shown.x / printed.width, 1.0);
    EXPECT_NEAR(images[0].yPpi, 100.0 * shown.y / printed.height, 1.0);
    if (c.wider) {
      EXPECT_EQ(printed.width, area.width);
      EXPECT_GT(images[0].xPpi, 100);
    } else {
      EXPECT_EQ(printed.GetSize(), shown);
      EXPECT_EQ(images[0].xPpi, 100);
      EXPECT_EQ(images[0].yPpi, 100);
    }
  }
}

TEST_F(PrintToPdf, AFileThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
  fs::create_directories(m_folder + "/taken.pdf");
  for (const std::string& path : {m_folder + "/absent/page.pdf", m_folder + "/taken.pdf"}) {
    SCOPED_TRACE(path);
    m_recorder.Clear();
    ScopedPdfPrinting printing(path);
    EXPECT_EQ(m_view->PrintImage(false), PrintResult::Failed);
    ASSERT_EQ(CountKind(m_recorder, "MessageBox"), 1);
    EXPECT_TRUE(m_recorder.GetRequests().back().style & wxICON_ERROR);
    EXPECT_NE(m_recorder.GetRequests().back().text.Find(wxString::FromUTF8(path)), wxNOT_FOUND);
    EXPECT_EQ(CountFiles(), 1u);
    EXPECT_TRUE(fs::is_empty(m_folder + "/taken.pdf"));
  }
}

}  // namespace
