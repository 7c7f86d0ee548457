// The Summary dialog with two kicks: its table window's fit, scrolling and look, Copy's three clipboard formats, printing into a PDF.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/cmndata.h>
#include <wx/dataobj.h>
#include <wx/settings.h>

#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "platform/tests/pdf_tools.h"
#include "soccerapp/summary/window/SummaryDlg.h"
#include "soccerapp/summary/window/SummaryTableWnd.h"
#include "soccerapp/tests/analysis_fake_model.h"

namespace {

namespace fs = std::filesystem;
using analysistest::FAKE_ANALYSIS_MODEL;

// The program's print data points at a PDF file on A4 while it lives.
class ScopedPdfPrinting {
 public:
  // m_before is copied in the initializer list, before the body changes the shared print data
  // through the reference. File mode sends the job to path, and the fixed paper and orientation
  // keep the page counts the same on every machine.
  explicit ScopedPdfPrinting(const std::string& path) : m_before(PrintService::GetPrintData()) {
    wxPrintData& data = PrintService::GetPrintData();
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(wxString::FromUTF8(path));
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
  }
  // Puts the saved settings back even when a failed assertion leaves the test early.
  ~ScopedPdfPrinting() { PrintService::GetPrintData() = m_before; }

 private:
  wxPrintData m_before;
};

// Holds two fake kicks and the dialog under test. The models are members, so they outlive the
// dialog, which keeps plain pointers to them in its entries.
class SummaryDialog : public testing::Test {
 protected:
  void SetUp() override {
    m_left.laterality = 1;
    // The height is 900 plus the frame number, so an expected value tells which frame was read.
    m_left.position = [](int frame, int) { return std::optional<std::array<double, 3>>({0.0, 900.0 + frame, 0.0}); };
    // The test's name and the process id keep parallel runs out of each other's folder; a leftover
    // of the same name is removed first.
    m_folder = fs::path(testing::TempDir()) /
               ("summary_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    // Destroy puts off the deletion of a top-level window, so the pending events are processed
    // afterwards to let it happen before the models go.
    if (m_dlg != nullptr) m_dlg->Destroy();
    guitest::ProcessEvents();
    fs::remove_all(m_folder);
  }
  // Makes the table without showing the dialog, so a test can look at the data or copy and print
  // with no window on the screen. m_dlg is overwritten, so an earlier dialog must be destroyed
  // first.
  CSummaryTableWnd* Open(const std::vector<SUMMARY_ENTRY>& entries) {
    m_dlg = new CSummaryDlg(nullptr);
    m_dlg->AddDocuments(entries);
    return m_dlg->CreateTable();
  }

  FAKE_ANALYSIS_MODEL m_right;
  FAKE_ANALYSIS_MODEL m_left;
  CSummaryDlg* m_dlg = nullptr;
  fs::path m_folder;
};

// Checks the data first, then the window's fit, then pixels on the screen.
TEST_F(SummaryDialog, TwoKicksGiveTwoColumnsAndTheWindowWrapsTheTable) {
  CSummaryTableWnd* table = Open({{"right.ksx", &m_right, 4}, {"left.ksx", &m_left, 2}});
  ASSERT_NE(table, nullptr);
  const CSummaryTableData& data = table->GetData();
  ASSERT_EQ(data.GetColumnCount(), 2);
  ASSERT_EQ(data.GetRowCount(), 10);
  EXPECT_EQ(data.GetColumnTitle(0), "right.ksx");
  EXPECT_EQ(data.GetColumnTitle(1), "left.ksx");
  EXPECT_EQ(data.GetRowTitle(0), "Max COG Height");
  // Heights follow 900 + frame: 910.00 is the maximum, at frame 10, and 903.00 belongs to key
  // frame 2, which the model is asked for as frame 3.
  EXPECT_EQ(data.GetCell(0, 1), "910.00");
  EXPECT_EQ(data.GetCell(1, 1), "903.00");
  EXPECT_EQ(data.GetCell(2, 0), "14.00");
  EXPECT_EQ(data.GetCell(2, 1), "15.00");
  EXPECT_EQ(data.GetCell(9, 1), "n/a");

  ASSERT_TRUE(guitest::ShowAndWait(m_dlg));
  EXPECT_FALSE(table->GetViewport().horizontalBar);
  EXPECT_FALSE(table->GetViewport().verticalBar);
  const wxSize header = table->GetHeaderSizeDevice();
  const wxSize total = table->GetTotalSizeDevice();
  // The last grid lines lie at header + total, so the client area needs one pixel more to show
  // them.
  EXPECT_EQ(table->GetClientSize(), header + total + wxSize(1, 1));

  // The grid is drawn: the header column's right edge and the bottom line.
  const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  // Painting reaches the screen some time after the dialog is shown, so the first pixel is waited
  // for. The point lies 3 pixels below the header row, on the line at the header column's edge.
  ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::ScreenPixel(table, wxPoint(header.x, header.y + 3)) == dark; }));
  // Taken halfway along the bottom line; the next check is halfway down the right one. Comparing
  // strings makes a failure print both colours.
  EXPECT_EQ(guitest::ScreenPixel(table, wxPoint(header.x + total.x / 2, header.y + total.y)).GetAsString(),
            dark.GetAsString());
  EXPECT_EQ(guitest::ScreenPixel(table, wxPoint(header.x + total.x, header.y + total.y / 2)).GetAsString(),
            dark.GetAsString());
  // Inside a cell, away from its text, the window's colour (the cells may
  // be painted after the lines).
  guitest::WaitUntil([&] { return guitest::ScreenPixel(table, wxPoint(header.x + 2, header.y + 2)) == window; });
  EXPECT_EQ(guitest::ScreenPixel(table, wxPoint(header.x + 2, header.y + 2)).GetAsString(), window.GetAsString());
}

// Twelve long titles are wider than the dialog's place for the table, so there must be a
// horizontal bar. Positions are in twips and are compared with sums of column widths.
TEST_F(SummaryDialog, ManyKicksScrollByWholeColumns) {
  std::vector<SUMMARY_ENTRY> entries;
  for (int i = 0; i < 12; ++i) entries.push_back({"a rather long kick title " + std::to_string(i), &m_right, 1});
  CSummaryTableWnd* table = Open(entries);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(guitest::ShowAndWait(m_dlg));
  ASSERT_TRUE(table->GetViewport().horizontalBar);
  const SUMMARY_TABLE_METRICS& m = table->GetMetrics();
  // One line forward is one whole column, and the bar itself has to follow the stored position.
  table->ScrollColumns(SUMMARY_SCROLL_CODE::kLineForward, 0);
  EXPECT_EQ(table->GetColumnScroll().position, m.columnWidths[0]);
  EXPECT_EQ(table->GetScrollPos(wxHORIZONTAL), m.columnWidths[0]);
  // A thumb dropped inside column 3 shows it from its left edge.
  const int left3 = m.columnWidths[0] + m.columnWidths[1] + m.columnWidths[2];
  // The thumb is dropped in the middle of column 3 and the position snaps back to that column's
  // left edge.
  table->ScrollColumns(SUMMARY_SCROLL_CODE::kThumb, left3 + m.columnWidths[3] / 2);
  EXPECT_EQ(table->GetColumnScroll().position, left3);
  EXPECT_EQ(table->GetColumnScroll().first, 3);

  // The bar's own events: a thumb released, a page, a drag in progress.
  const auto send = [&](wxEventType type, int position, int orientation) {
    // Goes through the window's event handler, so the bindings and OnScroll's translation are
    // tested along with the scrolling.
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(table);
    table->GetEventHandler()->ProcessEvent(event);
  };
  // One twip past the first column already lies in column 1, so the position becomes that column's
  // left edge.
  send(wxEVT_SCROLLWIN_THUMBRELEASE, m.columnWidths[0] + 1, wxHORIZONTAL);
  EXPECT_EQ(table->GetColumnScroll().position, m.columnWidths[0]);
  // Tracking must leave the position alone: left3 + 1 would otherwise move it to column 3.
  send(wxEVT_SCROLLWIN_THUMBTRACK, left3 + 1, wxHORIZONTAL);
  EXPECT_EQ(table->GetColumnScroll().position, m.columnWidths[0]);
  send(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
  EXPECT_EQ(table->GetColumnScroll().position, m.columnWidths[0] + m.columnWidths[1]);
  send(wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
  EXPECT_EQ(table->GetColumnScroll().position, m.columnWidths[0]);
  // The first column on screen is the one scrolled to: its title's cell
  // starts at the header column's edge.
  ASSERT_TRUE(guitest::WaitUntil([&] {
    return guitest::ScreenPixel(table, wxPoint(table->GetHeaderSizeDevice().x, table->GetHeaderSizeDevice().y + 2)) ==
           wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
  }));
}

// Runs the dialog as the program does, without calling CreateTable, so the table has to appear
// through showing alone.
TEST_F(SummaryDialog, RunsModallyWithItsTableAndButtons) {
  m_dlg = new CSummaryDlg(nullptr);
  m_dlg->AddDocuments({{"right.ksx", &m_right, 4}});
  bool copied = false;
  // The function is run while the dialog is modal, and its EndModal call ends the loop with the
  // answer checked below.
  const int answer = guitest::RunModalDriven(*m_dlg, [&] {
    // The table is made when the dialog shows.
    ASSERT_NE(m_dlg->GetTable(), nullptr);
    EXPECT_EQ(m_dlg->GetTable()->GetData().GetColumnCount(), 1);
    EXPECT_EQ(m_dlg->GetTable()->GetName(), "33029");
    // A button event sent to the button's own handler climbs to its parents as a real click would,
    // so it does not matter where the dialog handles it.
    wxCommandEvent copy(wxEVT_BUTTON, CSummaryDlg::kCopyButton);
    m_dlg->FindWindow(CSummaryDlg::kCopyButton)->GetEventHandler()->ProcessEvent(copy);
    if (wxTheClipboard->Open()) {
      // Looking for the SVG format is enough here; the contents have their own test.
      copied = wxTheClipboard->IsSupported(wxDataFormat("image/svg+xml"));
      wxTheClipboard->Close();
    }
    m_dlg->EndModal(wxID_OK);
  });
  EXPECT_EQ(answer, wxID_OK);
  EXPECT_TRUE(copied);
}

// Reads each format back from the clipboard and checks its contents. The dialog is never shown, so
// copying may not depend on a visible window.
TEST_F(SummaryDialog, CopyLeavesSvgPngAndTextOnTheClipboard) {
  CSummaryTableWnd* table = Open({{"right.ksx", &m_right, 4}, {"left.ksx", &m_left, 2}});
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->CopyToClipboard());
  // Made separately from the copy, to compare sizes.
  const wxBitmap expectedBitmap = table->MakeBitmap();

  ASSERT_TRUE(wxTheClipboard->Open());
  const wxDataFormat svgFormat("image/svg+xml");
  EXPECT_TRUE(wxTheClipboard->IsSupported(svgFormat));
  wxCustomDataObject svg(svgFormat);
  ASSERT_TRUE(wxTheClipboard->GetData(svg));
  // Custom data has no closing zero, so the length is passed explicitly.
  const std::string svgText(static_cast<const char*>(svg.GetData()), svg.GetSize());
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  EXPECT_NE(svgText.find("Max COG Height"), std::string::npos);
  EXPECT_NE(svgText.find("left.ksx"), std::string::npos);

  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
  wxBitmapDataObject bitmap;
  ASSERT_TRUE(wxTheClipboard->GetData(bitmap));
  EXPECT_EQ(bitmap.GetBitmap().GetSize(), expectedBitmap.GetSize());

  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_UNICODETEXT));
  wxTextDataObject text;
  ASSERT_TRUE(wxTheClipboard->GetData(text));
  // The first line begins with a tab for the empty corner above the row titles. Then each row has
  // its title and one value per kick, and the last line ends with a line break too.
  EXPECT_EQ(text.GetText(), "\tright.ksx\tleft.ksx\nMax COG Height\t22.50\t910.00\nCOG at impact\t22.50\t903.00\n"
                            "Shoulder Vel.\t14.00\t15.00\nElbow vel.\t16.00\t17.00\nWrist Vel.\t18.00\t19.00\n"
                            "Racquet vel.(medium point)\tn/a\tn/a\nShoulder Index\tn/a\tn/a\nElbow Index\tn/a\tn/a\n"
                            "Wrist Index\tn/a\tn/a\nHips Index\tn/a\tn/a\n");
  wxTheClipboard->Close();
  // The copy at 96 pixels an inch has its one-inch margins.
  EXPECT_GT(expectedBitmap.GetWidth(), 2 * 96 + table->GetHeaderSizeDevice().x);
}

// Each case prints to its own PDF and then reads the page count and texts back with command line
// tools.
TEST_F(SummaryDialog, PrintingSpreadsAWideTableOverPagesNumberedInOrder) {
  const struct {
    const char* what;
    int columns;
    std::string title;
    int pages;
  } cases[] = {
      {"ten rows and three columns: one page", 3, "kick.ksx", 1},
      // Each title alone is between a third and two thirds of the width
      // left beside the row titles on A4: one column a page.
      {"five wide columns: five pages", 5, std::string(50, 'n'), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<SUMMARY_ENTRY> entries;
    for (int i = 0; i < c.columns; ++i) entries.push_back({c.title + std::to_string(i), &m_right, 1});
    // TearDown destroys only the dialog that m_dlg points to last, so the previous case's dialog
    // goes here.
    if (m_dlg != nullptr) m_dlg->Destroy();
    CSummaryTableWnd* table = Open(entries);
    ASSERT_NE(table, nullptr);
    const std::string pdf = (m_folder / (std::to_string(c.columns) + ".pdf")).string();
    // Ends with the loop's pass, so each case starts again from the program's own print data.
    ScopedPdfPrinting printing(pdf);
    ScopedMessageRecorder messages;
    // false skips the print dialog, which would wait for a user.
    ASSERT_EQ(table->Print(false), PrintResult::Printed);
    EXPECT_TRUE(messages.GetRequests().empty());
    EXPECT_EQ(table->GetMode(), CSummaryTableWnd::kScreen);
    std::string info;
    ASSERT_TRUE(pdftest::RunTool("pdfinfo", {pdf}, &info)) << info;
    // The spaces are part of pdfinfo's output and the line break ends the number, so 5 does not
    // match a count of 50.
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"), std::string::npos) << info;
    std::string text;
    ASSERT_TRUE(pdftest::RunTool("pdftotext", {"-layout", pdf, "-"}, &text)) << text;
    std::vector<std::string> parts;
    // For every page the title, its number and the first row title are expected in this order. The
    // row title on later pages shows that the row title column is repeated.
    for (int page = 1; page <= c.pages; ++page) {
      parts.push_back("Velmar Biomechanical Dravik Summary");
      parts.push_back("Page " + std::to_string(page));
      parts.push_back("Max COG Height");
    }
    // An empty result means that all parts were found in order; otherwise the printed text is
    // shown to help.
    EXPECT_EQ(pdftest::FindInOrder(text, parts), "") << text;
    // No page may follow the last one: with one page "Page 2" must be missing, with five "Page 6".
    EXPECT_EQ(text.find("Page " + std::to_string(c.pages + 1)), std::string::npos);
  }
}

}  // namespace
