// Printing to a PDF file without a printer: paper, pages, text and images as poppler-utils read them back.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/print.h>

#include "platform/page_printout.h"
#include "platform/pdf_printer.h"
#include "platform/tests/gtk_print_page.h"
#include "platform/tests/pdf_tools.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed after it.
class PdfFiles : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    m_folder = fs::path(testing::TempDir()) / (std::string("pdf_") + info->name() + "_" + std::to_string(getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }
  std::size_t CountFiles() const {
    return std::size_t(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  fs::path m_folder;
};

// Pages of text, each with a 200 x 100 pixel image drawn one inch wide.
class TextPages : public wxPrintout {
 public:
  explicit TextPages(int pages) : wxPrintout("pages"), m_pages(pages) {}
  bool OnPrintPage(int page) override {
    wxDC* dc = GetDC();
    if (dc == nullptr) return false;
    int w = 0, h = 0;
    GetPPIPrinter(&w, &h);
    m_seenPpi = wxSize(w, h);
    GetPageSizePixels(&w, &h);
    m_seenPixels = wxSize(w, h);
    dc->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
    dc->DrawText(wxString::Format("Text of page %d", page), 72, 72);
    wxImage image(200, 100);
    image.SetRGB(wxRect(0, 0, 200, 100), 200, 40, 40);
    dc->DrawBitmap(wxBitmap(wxImage(image).Rescale(72, 36)), 72, 144);
    return true;
  }
  bool HasPage(int page) override { return page >= 1 && page <= m_pages; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override {
    *minPage = *pageFrom = 1;
    *maxPage = *pageTo = m_pages;
  }

  wxSize m_seenPpi;
  wxSize m_seenPixels;

 private:
  int m_pages;
};

wxPrintData PdfData(const std::string& path, wxPaperSize paper, wxPrintOrientation orientation) {
  wxPrintData data;
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(wxString::FromUTF8(path));
  data.SetPaperId(paper);
  data.SetOrientation(orientation);
  return data;
}

TEST(PdfPrinting, PrintDataChoosesTheFileAndThePaper) {
  struct FILE_CASE {
    wxPrintMode mode;
    const char* name;
    bool pdf;
  };
  for (const FILE_CASE& c : {FILE_CASE{wxPRINT_MODE_FILE, "/tmp/out.pdf", true},
                             FILE_CASE{wxPRINT_MODE_FILE, "/tmp/OUT.PDF", true},
                             FILE_CASE{wxPRINT_MODE_FILE, "/tmp/out.pdf.ps", false},
                             FILE_CASE{wxPRINT_MODE_FILE, "", false},
                             FILE_CASE{wxPRINT_MODE_PRINTER, "/tmp/out.pdf", false}}) {
    SCOPED_TRACE(c.name);
    wxPrintData data;
    data.SetPrintMode(c.mode);
    data.SetFilename(c.name);
    EXPECT_EQ(PdfPrinter::PrintsToPdfFile(data), c.pdf);
  }
  struct PAPER_CASE {
    const char* name;
    wxPaperSize paper;
    wxSize ownSize;
    wxPrintOrientation orientation;
    wxSize mm;
  };
  for (const PAPER_CASE& c : {PAPER_CASE{"A4", wxPAPER_A4, wxDefaultSize, wxPORTRAIT, {210, 297}},
                              PAPER_CASE{"A4 across", wxPAPER_A4, wxDefaultSize, wxLANDSCAPE, {297, 210}},
                              PAPER_CASE{"Letter", wxPAPER_LETTER, wxDefaultSize, wxPORTRAIT, {216, 279}},
                              PAPER_CASE{"own size", wxPAPER_NONE, {100, 150}, wxPORTRAIT, {100, 150}},
                              PAPER_CASE{"none: A4", wxPAPER_NONE, {0, 0}, wxPORTRAIT, {210, 297}}}) {
    SCOPED_TRACE(c.name);
    wxPrintData data;
    data.SetPaperId(c.paper);
    data.SetPaperSize(c.ownSize);
    data.SetOrientation(c.orientation);
    EXPECT_EQ(PdfPrinter::GetPaperSizeMM(data), c.mm);
  }
}

TEST_F(PdfFiles, EveryPageIsWrittenOnThePaperChosenAsTextAndImages) {
  struct PAGE_CASE {
    const char* name;
    wxPaperSize paper;
    wxPrintOrientation orientation;
    const char* pageSize;  // as pdfinfo gives it
    wxSize pixels;         // the page at 72 dots an inch
  };
  for (const PAGE_CASE& c :
       {PAGE_CASE{"a4.pdf", wxPAPER_A4, wxPORTRAIT, "595.276 x 841.89 pts (A4)", {595, 842}},
        PAGE_CASE{"letter across.pdf", wxPAPER_LETTER, wxLANDSCAPE, "792 x 612 pts", {792, 612}}}) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    std::ofstream(path) << "an older file of that name, replaced";
    TextPages printout(2);
    wxString error;
    ASSERT_TRUE(PdfPrinter::Print(printout, PdfData(path, c.paper, c.orientation), path, &error)) << error;
    EXPECT_EQ(printout.m_seenPpi, wxSize(72, 72));
    EXPECT_EQ(printout.m_seenPixels, c.pixels);
    EXPECT_EQ(printout.GetDC(), nullptr);
    std::string out;
    ASSERT_TRUE(pdftest::RunTool("pdfinfo", {path}, &out)) << out;
    EXPECT_NE(out.find("Pages:           2\n"), std::string::npos) << out;
    EXPECT_NE(out.find(std::string("Page size:       ") + c.pageSize), std::string::npos) << out;
    ASSERT_TRUE(pdftest::RunTool("pdftotext", {"-layout", path, "-"}, &out)) << out;
    EXPECT_EQ(pdftest::FindInOrder(out, {"Text of page 1", "\f", "Text of page 2"}), "");
    std::vector<pdftest::PDF_IMAGE> images;
    ASSERT_TRUE(pdftest::ListImages(path, &images, &out)) << out;
    ASSERT_EQ(images.size(), 2u);
    for (const pdftest::PDF_IMAGE& image : images) {
      EXPECT_EQ(image.width, 72);  // one inch at 72 pixels an inch
      EXPECT_EQ(image.height, 36);
      EXPECT_EQ(image.xPpi, 72);
      EXPECT_EQ(image.yPpi, 72);
    }
    EXPECT_EQ(images[1].page, 2);
  }
  // Nothing beside them; permissions as any new file gets.
  EXPECT_EQ(CountFiles(), 2u);
  std::ofstream(Path("plain")) << "x";
  EXPECT_EQ(fs::status(Path("a4.pdf")).permissions(), fs::status(Path("plain")).permissions());
}

TEST_F(PdfFiles, AFileThatCannotBeWrittenFailsAndLeavesNothing) {
  const std::string existing = Path("kept.pdf");
  std::ofstream(existing) << "old";
  fs::create_directories(Path("taken.pdf"));
  struct FAIL_CASE {
    const char* name;
    std::string path;
    int pages;
  };
  for (const FAIL_CASE& c : {FAIL_CASE{"missing folder", Path("absent/out.pdf"), 1},
                             FAIL_CASE{"a folder has the name", Path("taken.pdf"), 1},
                             FAIL_CASE{"a file in place of the folder", existing + "/out.pdf", 1},
                             FAIL_CASE{"nothing to print", existing, 0}}) {
    SCOPED_TRACE(c.name);
    TextPages printout(c.pages);
    wxString error;
    EXPECT_FALSE(PdfPrinter::Print(printout, PdfData(c.path, wxPAPER_A4, wxPORTRAIT), c.path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CountFiles(), 2u);
    EXPECT_TRUE(fs::is_empty(Path("taken.pdf")));
    std::ifstream in(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  }
  // Through the print service: Failed, with the reason.
  const wxPrintData before = PrintService::GetPrintData();
  PrintService::GetPrintData() = PdfData(Path("absent/out.pdf"), wxPAPER_A4, wxPORTRAIT);
  TextPages printout(1);
  EXPECT_EQ(PrintService::Print(nullptr, printout, false), PrintResult::Failed);
  EXPECT_NE(PrintService::GetFailureText().Find("absent/out.pdf"), wxNOT_FOUND);
  PrintService::GetPrintData() = before;
  EXPECT_EQ(CountFiles(), 2u);
}

}  // namespace

// A one-page printout printed by the toolkit's printer context, whose
// origin GTK may leave off the paper's corner (a landscape page, where the
// paper's default margins differ side to side, comes shifted along the
// paper): a word drawn at half an inch from the paper's left edge prints
// there, as Print Preview shows it, in either orientation and whatever the
// shift. A page drawn at the context's origin as it is, or moved the wrong
// way, lands the shift (or twice it) off.
TEST_F(PdfFiles, AOnePagePrintoutPrintsAtThePapersCornerWhereverGtkPutsItsOrigin) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  PagePrintout printout("corner", [](wxDC& dc, const wxSize& page) {
    dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText("Corner", 50, 100);
    const wxString right = "Edge";
    dc.DrawText(right, page.x - 50 - dc.GetTextExtent(right).x, 100);
  });
  struct SHIFT_CASE {
    const char* name;
    wxPrintOrientation orientation;
    wxRealPoint shift_pt;
  };
  for (const SHIFT_CASE& c : {SHIFT_CASE{"portrait", wxPORTRAIT, {0, 0}},
                              SHIFT_CASE{"landscape", wxLANDSCAPE, {0, 0}},
                              SHIFT_CASE{"landscape shifted right by GTK's 22.3 pt", wxLANDSCAPE, {22.3, 0}},
                              SHIFT_CASE{"portrait shifted up and left", wxPORTRAIT, {-14.2, -9.5}}}) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("corner.pdf");
    std::string error;
    ASSERT_TRUE(printtest::PrintOnGtkPage(printout, c.orientation, c.shift_pt, path, &error)) << error;
    std::vector<pdftest::PDF_WORD> words;
    ASSERT_TRUE(pdftest::ListWords(path, &words, &error)) << error;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].pageWidth > words[0].pageHeight, c.orientation == wxLANDSCAPE);
    // Half an inch from the paper's left and right edges.
    EXPECT_NEAR(words[0].xMin, 36.0, 1.0) << words[0].text;
    EXPECT_NEAR(words[0].pageWidth - words[1].xMax, 36.0, 1.5) << words[1].text;
    // One inch down to the top of the line.
    EXPECT_NEAR(words[0].yMin, 72.0, 3.0) << words[0].text;
  }
}
