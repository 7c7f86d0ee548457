// The soccer view's picture handed on: Save Image's file, Copy Image, the printed page's words, a print to PDF, the program's errors.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcsvg.h>
#include <wx/filedlg.h>

#include "appkit/CaptureOutput.h"
#include "appkit/Dib.h"
#include "bodymodel/animated_model.h"
#include "core/tests/unprivileged_user.h"
#include "platform/clipboard_image.h"
#include "platform/page_printout.h"
#include "platform/tests/pdf_tools.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using namespace docview;

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
  return value;
}

std::uint16_t Little16(const std::string& bytes, std::size_t at) {
  return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// The program's print data points at a file on A4 while it lives.
class ScopedPrintData {
 public:
  ScopedPrintData(wxPrintMode mode, const std::string& path) : m_before(PrintService::GetPrintData()) {
    wxPrintData& data = PrintService::GetPrintData();
    data.SetPrintMode(mode);
    data.SetFilename(wxString::FromUTF8(path));
    data.SetPaperId(wxPAPER_A4);
    data.SetOrientation(wxPORTRAIT);
  }
  ~ScopedPrintData() { PrintService::GetPrintData() = m_before; }

 private:
  wxPrintData m_before;
};

class SoccerViewOutput : public DocViewTest {
 protected:
  void OpenSample() {
    m_doc = OpenFile(CopyOfSample("output/kick.ksx"));
    ASSERT_NE(m_doc, nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
    m_folder = Scratch(std::string("output_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_recorder.Clear();
  }
  // The file dialog answers OK with path chosen.
  void ChooseFile(const std::string& path) {
    m_recorder.QueueAnswer(wxID_OK, [path](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->wxFileDialogBase::GetFilename(), "untitled.bmp");
      dialog->wxFileDialogBase::SetPath(wxString::FromUTF8(path));
    });
  }
  // The view's canvas made width pixels wide (the picture is the canvas's
  // viewport, which follows its size).
  bool MakeViewWide(int width) {
    GlViewCanvas* canvas = m_view->GetCanvas();
    canvas->SetSize(wxSize(width, canvas->GetSize().y));
    guitest::WaitUntil([&] { return canvas->GetClientSize().x == width; });
    guitest::ProcessEvents();
    m_view->DrawNow();
    KIT_CAPTURED_IMAGE image;
    return m_view->CaptureView(&image) && image.width == width;
  }
  int MessageBoxes() const { return Requests("MessageBox"); }
  bool ShownText(int code) const { return Shown(wxString::FromUTF8(SportErrorText(code))); }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
  std::string m_folder;
};

// Save Image of a view 301 pixels wide: the header read from the bytes, rows
// of 904 bytes, red stored blue-green-red; the names as chosen, ".bmp" added
// unless the name ends so in any case; Copy Image pastes the same picture.
TEST_F(SoccerViewOutput, SaveImageWritesTheViewAsA24BitBitmap) {
  OpenSample();
  ASSERT_TRUE(MakeViewWide(301));
  m_view->SetBackgroundColor(1.0f, 0.0f, 0.0f);
  m_view->DrawNow();
  struct NAME_CASE {
    const char* chosen;
    const char* written;
  };
  std::string saved;
  for (const NAME_CASE& c : {NAME_CASE{"first", "first.bmp"}, NAME_CASE{"upper.BMP", "upper.BMP"},
                             NAME_CASE{"mixed.Bmp", "mixed.Bmp"}, NAME_CASE{"dotted.bmp.txt", "dotted.bmp.txt.bmp"}}) {
    SCOPED_TRACE(c.chosen);
    m_recorder.Clear();
    ChooseFile(m_folder + "/" + c.chosen);
    Command(CKitSceneView::kSaveImage);
    EXPECT_EQ(MessageBoxes(), 0);
    const std::string bytes = ReadFileBytes(m_folder + "/" + c.written);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Little32(bytes, 10), 54u);
    EXPECT_EQ(Little32(bytes, 14), 40u);
    EXPECT_EQ(Little32(bytes, 18), 301u);
    const std::uint32_t height = Little32(bytes, 22);
    ASSERT_GT(height, 0u);
    EXPECT_EQ(Little16(bytes, 26), 1);
    EXPECT_EQ(Little16(bytes, 28), 24);
    EXPECT_EQ(Little32(bytes, 30), 0u);
    EXPECT_EQ(Little32(bytes, 34), height * 904);
    EXPECT_EQ(Little32(bytes, 38), 2952u);
    EXPECT_EQ(Little32(bytes, 42), 2952u);
    EXPECT_EQ(Little32(bytes, 46), 0u);
    EXPECT_EQ(Little32(bytes, 50), 0u);
    ASSERT_EQ(bytes.size(), 54u + std::size_t(height) * 904u);
    // The top-left pixel (the last row) is the red background.
    const std::size_t topLeft = 54u + std::size_t(height - 1) * 904u;
    EXPECT_EQ(std::uint8_t(bytes[topLeft]), 0);
    EXPECT_EQ(std::uint8_t(bytes[topLeft + 1]), 0);
    EXPECT_EQ(std::uint8_t(bytes[topLeft + 2]), 255);
    saved = bytes;
  }
  EXPECT_FALSE(fs::exists(m_folder + "/upper.BMP.bmp"));

  // Copy Image: the clipboard's picture is the saved one.
  m_recorder.Clear();
  Command(CKitSceneView::kCopyImage);
  EXPECT_EQ(MessageBoxes(), 0);
  const wxImage pasted = ClipboardImage::Paste();
  ASSERT_TRUE(pasted.IsOk());
  ASSERT_EQ(pasted.GetWidth(), 301);
  const int height = pasted.GetHeight();
  ASSERT_EQ(saved.size(), 54u + std::size_t(height) * 904u);
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 301; ++x) {
      const std::size_t at = 54u + std::size_t(height - 1 - y) * 904u + std::size_t(x) * 3u;
      wrong += pasted.GetRed(x, y) == std::uint8_t(saved[at + 2]) && pasted.GetGreen(x, y) == std::uint8_t(saved[at + 1]) &&
                       pasted.GetBlue(x, y) == std::uint8_t(saved[at])
                   ? 0
                   : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// An existing file is asked about first; a folder that cannot be written is
// error 5045; Cancel writes nothing.
TEST_F(SoccerViewOutput, SaveImageAsksBeforeReplacingAndReportsAFileNotWritten) {
  OpenSample();
  const std::string existing = m_folder + "/kept.bmp";
  std::ofstream(existing) << "old picture";
  ChooseFile(existing);
  m_recorder.QueueAnswer(wxNO);
  Command(CKitSceneView::kSaveImage);
  EXPECT_EQ(MessageBoxes(), 1);
  EXPECT_EQ(ReadFileBytes(existing), "old picture");
  m_recorder.Clear();
  ChooseFile(existing);
  m_recorder.QueueAnswer(wxYES);
  Command(CKitSceneView::kSaveImage);
  EXPECT_EQ(ReadFileBytes(existing).substr(0, 2), "BM");

  // A folder that is not there, and one without write permission: 5045,
  // the file and why. Root writes into any folder, so the save runs as the
  // unprivileged user nobody.
  const std::string locked = m_folder + "/locked";
  fs::create_directories(locked);
  chmod(locked.c_str(), 0555);
  const std::pair<std::string, const char*> unwritable[] = {
      {m_folder + "/absent/picture.bmp", "The folder does not exist."},
      {locked + "/picture.bmp", "The folder is read-only."}};
  for (const auto& [path, reason] : unwritable) {
    SCOPED_TRACE(path);
    m_recorder.Clear();
    ChooseFile(path);
    {
      const ScopedUnprivileged user;
      Command(CKitSceneView::kSaveImage);
    }
    ASSERT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(m_recorder.GetRequests().back().text, wxString::FromUTF8(SportErrorText(5045)) + "\nUnable to save " +
                                                        wxString::FromUTF8(path) + "\n" + reason);
    EXPECT_FALSE(fs::exists(path));
  }
  chmod(locked.c_str(), 0755);

  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_CANCEL);
  const auto count = std::distance(fs::directory_iterator(m_folder), fs::directory_iterator());
  Command(CKitSceneView::kSaveImage);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), count);
  EXPECT_EQ(MessageBoxes(), 0);
}

// A picture that cannot be read back (a view with no size) is 5036: nothing
// is saved or copied.
TEST_F(SoccerViewOutput, APictureThatCannotBeReadIs5036AndNothingIsWritten) {
  OpenSample();
  ClipboardImage::Copy(wxImage(3, 2));
  m_view->GetCanvas()->SetSize(wxSize(0, 0));
  m_view->GetCanvas()->Hide();
  guitest::ProcessEvents();
  KIT_CAPTURED_IMAGE image;
  if (m_view->CaptureView(&image) && image.width > 0 && image.height > 0) {
    GTEST_SKIP() << "the view still gives a picture";
  }
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_OK, [this](const MessageRequest& r) {
    if (auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog)) dialog->wxFileDialogBase::SetPath(m_folder + "/x.bmp");
  });
  Command(CKitSceneView::kSaveImage);
  EXPECT_TRUE(ShownText(5036));
  EXPECT_EQ(Requests("FileSave"), 0);
  EXPECT_FALSE(fs::exists(m_folder + "/x.bmp"));
  m_recorder.Clear();
  Command(CKitSceneView::kCopyImage);
  EXPECT_TRUE(ShownText(5036));
  EXPECT_EQ(ClipboardImage::Paste().GetSize(), wxSize(3, 2));
}

// The page drawn on an SVG DC carries the soccer program's four texts.
TEST_F(SoccerViewOutput, ThePageCarriesTheProgramsFourTexts) {
  OpenSample();
  ASSERT_TRUE(m_view->CaptureForPrinting());
  std::unique_ptr<PagePrintout> printout(m_view->MakePrintout());
  ANIMATED_MODEL* model = m_doc->GetCore()->GetBodyModel();
  char subject[256] = {}, place[256] = {};
  ASSERT_TRUE(model->GetSubjectName(subject, 255));
  ASSERT_TRUE(model->GetPlaceName(place, 255));
  const wxString title = "Soccer Dravik: " + m_doc->GetUserReadableName();
  EXPECT_EQ(printout->GetTitle(), title);
  const std::string path = m_folder + "/page.svg";
  {
    wxSVGFileDC dc(path, 826, 1169, 100.0);
    ASSERT_TRUE(dc.IsOk());
    printout->SetDC(&dc);
    printout->SetPageSizeMM(210, 297);
    printout->SetPageSizePixels(826, 1169);
    printout->SetPaperRectPixels(wxRect(0, 0, 826, 1169));
    printout->SetPPIPrinter(100, 100);
    printout->SetPPIScreen(100, 100);
    ASSERT_TRUE(printout->OnPrintPage(1));
  }
  const std::string svg = ReadFileBytes(path);
  std::vector<std::string> texts;
  for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const std::size_t open = svg.find('>', at);
    const std::size_t close = svg.find("</text>", open);
    if (open == std::string::npos || close == std::string::npos) break;
    texts.push_back(svg.substr(open + 1, close - open - 1));
  }
  const std::vector<std::string> expected = {title.utf8_string(), "Page 1", std::string("Player Name: ") + subject,
                                             std::string("Capture Site: ") + place};
  EXPECT_EQ(texts, expected);
}

// One print to PDF, read back with pdftotext: the four texts in order.
TEST_F(SoccerViewOutput, PrintImageToPdfCarriesTheFourTexts) {
  OpenSample();
  const std::string path = m_folder + "/page.pdf";
  {
    ScopedPrintData printing(wxPRINT_MODE_FILE, path);
    ASSERT_EQ(m_view->PrintImage(false), PrintResult::Printed);
  }
  EXPECT_EQ(MessageBoxes(), 0);
  std::string text;
  ASSERT_TRUE(pdftest::RunTool("pdftotext", {"-layout", path, "-"}, &text)) << text;
  EXPECT_EQ(pdftest::FindInOrder(text, {"Soccer Dravik: " + m_doc->GetUserReadableName().utf8_string(), "Page 1",
                                        "Player Name:", "Capture Site:"}),
            "");

}

// No printer is 5034 in the program's words, shown whatever the error-text
// file holds under that code (the reporter over the body model's table is
// not asked). The print service's own answer cannot be had here without a
// printer system, so the view's report is called as PrintImage calls it.
TEST_F(SoccerViewOutput, NoPrinterIs5034InTheProgramsWords) {
  OpenSample();
  m_view->ReportNoPrinter();
  ASSERT_EQ(MessageBoxes(), 1);
  EXPECT_EQ(m_recorder.GetRequests().back().text, wxString::FromUTF8(SportErrorText(5034)));
  EXPECT_TRUE(m_recorder.GetRequests().back().text.StartsWith("Quorra Error (5034)"));
}

}  // namespace
