// The view's picture handed on: Save Image, Copy Image, Print Image to a PDF file, Print Preview, the page layout.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>

#include "appkit/CaptureOutput.h"
#include "appkit/Dib.h"
#include "appkit/KitEvents.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/PrintPage.h"
#include "core/tests/core_test_support.h"
#include "core/tests/unprivileged_user.h"
#include "golfapp/program/GolfCommands.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/tests/program_test_support.h"
#include "graphics/cdib.h"
#include "platform/clipboard_image.h"
#include "platform/page_printout.h"
#include "platform/tests/gtk_print_page.h"
#include "platform/tests/pdf_tools.h"

#include <wx/dcmemory.h>

namespace {

namespace fs = std::filesystem;
using programtest::CountKind;
using programtest::Scratch;

const std::string kSample = std::string(ORVEX_BINARY_DIR) + "/SwingFiles/ModelSwings/sample iron1.ovx";

std::string ReadFile(const std::string& path) { return ReadFileBytes(path); }

// The file dialog answers OK with path chosen.
void ChooseFile(ScopedMessageRecorder& recorder, const std::string& path) {
  recorder.QueueAnswer(wxID_OK, [path](const MessageRequest& r) {
    auto* dialog = dynamic_cast<wxFileDialog*>(r.dialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(r.kind, "FileSave");
    EXPECT_EQ(r.text, "Save Bitmap File");
    EXPECT_EQ(dialog->wxFileDialogBase::GetFilename(), "untitled.bmp");
    dialog->wxFileDialogBase::SetPath(wxString::FromUTF8(path));
  });
}

// What the view shows on the screen, read from the X server after a fresh
// drawing: red, green, blue, alpha per pixel, rows bottom-up as OpenGL
// keeps them. It shares nothing with the capture the commands use (which
// reads OpenGL's back buffer as blue, green, red).
struct SHOWN_PIXELS {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

SHOWN_PIXELS ReadShownPixels(CTeevoView& view) {
  SHOWN_PIXELS shown;
  GlViewCanvas* canvas = view.GetCanvas();
  if (!view.DrawNow()) return shown;
  guitest::ProcessEvents();
  const wxSize size = canvas->GetClientSize();
  const wxRect onScreen(canvas->ClientToScreen(wxPoint(0, 0)), size);
  EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(onScreen)) << "the view lies wholly on the screen";
  const wxImage screen = guitest::CaptureScreen(canvas, wxRect(wxPoint(0, 0), size));
  if (!screen.IsOk()) return shown;
  shown.width = size.x;
  shown.height = size.y;
  shown.rgba.assign(std::size_t(4) * shown.width * shown.height, 255);
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      std::uint8_t* rgba = shown.rgba.data() + 4 * (std::size_t(shown.height - 1 - y) * shown.width + x);
      rgba[0] = screen.GetRed(x, y);
      rgba[1] = screen.GetGreen(x, y);
      rgba[2] = screen.GetBlue(x, y);
    }
  }
  return shown;
}

std::uint32_t Little32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
  return value;
}

// The BMP file at path holds the view's picture: its own header read here
// (24 bits, blue-green-red, rows bottom-up and padded to 4 bytes), each
// pixel compared with what the screen shows.
void ExpectBitmapFileShows(const std::string& path, const SHOWN_PIXELS& shown) {
  const std::string bytes = ReadFileBytes(path);
  ASSERT_GE(bytes.size(), 54u) << path;
  ASSERT_EQ(bytes.substr(0, 2), "BM");
  const std::uint32_t offset = Little32(bytes, 10);
  ASSERT_EQ(int(Little32(bytes, 18)), shown.width);
  ASSERT_EQ(int(Little32(bytes, 22)), shown.height);
  ASSERT_EQ(Little32(bytes, 28) & 0xffff, 24u);
  const std::size_t row = (std::size_t(3) * shown.width + 3) / 4 * 4;
  ASSERT_EQ(bytes.size(), offset + row * shown.height);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const auto* bgr = reinterpret_cast<const std::uint8_t*>(bytes.data() + offset + y * row + 3 * x);
      const std::uint8_t* rgba = shown.rgba.data() + 4 * (std::size_t(y) * shown.width + x);
      if (bgr[2] == rgba[0] && bgr[1] == rgba[1] && bgr[0] == rgba[2]) continue;
      if (wrong++ == 0) {
        first = testing::PrintToString(std::vector<int>{x, y, bgr[2], bgr[1], bgr[0], rgba[0], rgba[1], rgba[2]});
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first (x, y, file rgb, shown rgb): " << first;
}

// Lets the next modal dialog a command runs be the real window (the message
// seam's handler is off until it closes, then answers again, so that a
// question after it cannot wait for a user); remembers the dialog on screen
// so that a test can type into it, or end it when it waits too long.
class RealDialog : public wxModalDialogHook {
 public:
  RealDialog() : m_previous(MessageSeam::SetHandler({})) { Register(); }
  ~RealDialog() override {
    Unregister();
    RestoreHandler();
  }
  wxDialog* GetShown() const { return m_shown; }
  bool HasClosed() const { return m_closed; }
  void EndShown() {
    if (m_shown != nullptr && m_shown->IsModal()) m_shown->EndModal(wxID_CANCEL);
  }

 protected:
  int Enter(wxDialog* dialog) override {
    if (!m_closed) m_shown = dialog;
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog != m_shown) return;
    m_shown = nullptr;
    m_closed = true;
    RestoreHandler();
  }

 private:
  void RestoreHandler() {
    if (m_previous) MessageSeam::SetHandler(std::exchange(m_previous, {}));
  }

  MessageSeam::Handler m_previous;
  wxDialog* m_shown = nullptr;
  bool m_closed = false;
};

class ImageOutput : public programtest::OneDocument {
 protected:
  void SetUp() override { Open(kSample); }
  KIT_CAPTURED_IMAGE Capture() {
    KIT_CAPTURED_IMAGE image;
    EXPECT_TRUE(m_view->CaptureView(&image));
    return image;
  }
};

// Save Image as a user gives it: a full path typed into the system's file
// dialog, Enter. The picture lands under that name (".bmp" added), nowhere else.
TEST_F(ImageOutput, SaveImageWritesUnderTheNameTypedIntoTheFileDialog) {
  const std::string folder = Scratch("typed");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string typed = folder + "/Swing_top-1";
  const bool strayBefore = fs::exists(".bmp");
  {
    RealDialog dialog;
    guitest::Driver driver;
    driver.When([&dialog] { return dialog.GetShown() != nullptr && dialog.GetShown()->IsShownOnScreen(); },
                [&typed] {
                  wxUIActionSimulator sim;
                  sim.Char('A', wxMOD_CONTROL);
                  sim.Text(typed.c_str());
                  sim.Char(WXK_RETURN);
                },
                10000, [&dialog] { dialog.EndShown(); });
    driver.When([&dialog] { return dialog.HasClosed(); }, {}, 10000, [&dialog] { dialog.EndShown(); });
    m_view->OnSaveImage();
    ASSERT_FALSE(driver.TimedOut());
  }
  // Nothing else was asked or reported.
  EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  ExpectBitmapFileShows(typed + ".bmp", ReadShownPixels(*m_view));
  EXPECT_EQ(fs::exists(".bmp"), strayBefore) << "a file named only by the extension";
}

TEST_F(ImageOutput, SaveImageWritesTheCapturedPixelsUnderTheNameChosen) {
  const KIT_CAPTURED_IMAGE shown = Capture();
  ASSERT_GT(shown.width, 100);
  const std::string folder = Scratch("images");
  fs::create_directories(folder);
  struct NAME_CASE {
    const char* chosen;
    const char* written;
  };
  for (const NAME_CASE& c : {NAME_CASE{"first", "first.bmp"}, NAME_CASE{"upper.BMP", "upper.BMP"},
                             NAME_CASE{"dotted.bmp.txt", "dotted.bmp.txt.bmp"}}) {
    SCOPED_TRACE(c.chosen);
    m_recorder.Clear();
    ChooseFile(m_recorder, folder + "/" + c.chosen);
    m_view->OnSaveImage();
    EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);
    CDIB dib;
    ASSERT_TRUE(dib.Load((folder + "/" + c.written).c_str()));
    ASSERT_EQ(dib.GetWidth(), shown.width);
    ASSERT_EQ(dib.GetHeight(), shown.height);
    EXPECT_EQ(std::vector<std::uint8_t>(dib.GetBits(), dib.GetBits() + shown.pixels.size()), shown.pixels);
    EXPECT_EQ(dib.GetHeader().xPelsPerMeter, 2952);
    ExpectBitmapFileShows(folder + "/" + c.written, ReadShownPixels(*m_view));
  }
  EXPECT_FALSE(fs::exists(folder + "/upper.BMP.bmp"));
}

TEST_F(ImageOutput, SaveImageAsksBeforeReplacingAndReportsWhatCannotBeWritten) {
  const std::string folder = Scratch("replace");
  fs::create_directories(folder);
  const std::string existing = folder + "/kept.bmp";
  std::ofstream(existing) << "old picture";
  // No: the file stays as it was.
  ChooseFile(m_recorder, existing);
  m_recorder.QueueAnswer(wxNO);
  m_view->OnSaveImage();
  ASSERT_EQ(CountKind(m_recorder, "MessageBox"), 1);
  EXPECT_NE(m_recorder.GetRequests().back().text.find("kept.bmp"), wxString::npos);
  EXPECT_EQ(ReadFile(existing), "old picture");
  // Yes: replaced.
  m_recorder.Clear();
  ChooseFile(m_recorder, existing);
  m_recorder.QueueAnswer(wxYES);
  m_view->OnSaveImage();
  EXPECT_EQ(ReadFile(existing).substr(0, 2), "BM");

  // A name that cannot be written (a folder of that name is there): asked,
  // then an error shown, nothing left beside it.
  fs::create_directories(folder + "/taken.bmp");
  m_recorder.Clear();
  ChooseFile(m_recorder, folder + "/taken.bmp");
  m_recorder.QueueAnswer(wxYES);
  m_view->OnSaveImage();
  ASSERT_EQ(CountKind(m_recorder, "MessageBox"), 2);
  EXPECT_TRUE(m_recorder.GetRequests().back().style & wxICON_ERROR);
  EXPECT_EQ(m_recorder.GetRequests().back().text,
            wxString::FromUTF8("Unable to save " + folder + "/taken.bmp\nA folder of that name is in the way."));
  EXPECT_TRUE(fs::is_directory(folder + "/taken.bmp"));
  EXPECT_TRUE(fs::is_empty(folder + "/taken.bmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);  // kept.bmp, taken.bmp

  // A read-only folder: the file and why. Root writes into any folder, so
  // the save runs as the unprivileged user nobody.
  const std::string locked = folder + "/locked";
  fs::create_directories(locked);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  m_recorder.Clear();
  ChooseFile(m_recorder, locked + "/picture.bmp");
  {
    const ScopedUnprivileged user;
    m_view->OnSaveImage();
  }
  chmod(locked.c_str(), 0755);
  ASSERT_EQ(CountKind(m_recorder, "MessageBox"), 1);
  EXPECT_EQ(m_recorder.GetRequests().back().text,
            wxString::FromUTF8("Unable to save " + locked + "/picture.bmp\nThe folder is read-only."));
  EXPECT_TRUE(fs::is_empty(locked));
  fs::remove(locked);

  // Cancel writes nothing.
  m_recorder.Clear();
  m_recorder.QueueAnswer(wxID_CANCEL);
  m_view->OnSaveImage();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(ImageOutput, CopyImagePastesAsTheSamePixels) {
  const wxImage shown = MakeCaptureImage(Capture());
  ASSERT_TRUE(shown.IsOk());
  m_view->OnCopyImage();
  EXPECT_EQ(CountKind(m_recorder, "MessageBox"), 0);
  const wxImage pasted = ClipboardImage::Paste();
  ASSERT_TRUE(pasted.IsOk());
  ASSERT_EQ(pasted.GetSize(), shown.GetSize());
  EXPECT_EQ(0, std::memcmp(pasted.GetData(), shown.GetData(), std::size_t(3) * shown.GetWidth() * shown.GetHeight()));
  // And as the screen shows them: red stays red.
  const SHOWN_PIXELS gl = ReadShownPixels(*m_view);
  ASSERT_EQ(pasted.GetSize(), wxSize(gl.width, gl.height));
  int wrong = 0;
  for (int y = 0; y < gl.height; ++y) {
    for (int x = 0; x < gl.width; ++x) {
      const std::uint8_t* rgba = gl.rgba.data() + 4 * (std::size_t(gl.height - 1 - y) * gl.width + x);
      wrong += pasted.GetRed(x, y) == rgba[0] && pasted.GetGreen(x, y) == rgba[1] && pasted.GetBlue(x, y) == rgba[2]
                   ? 0
                   : 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The page as the printer gets it, drawn at 100 pixels an inch (one pixel a
// hundredth): the capture reaches the printout in memory, fitted into the
// area, with the header's lines above and below it.
TEST_F(ImageOutput, PrintedPageShowsTheCaptureUnderItsHeader) {
  const KIT_CAPTURED_IMAGE shown = Capture();
  ASSERT_TRUE(m_view->CaptureForPrinting());
  EXPECT_FALSE(fs::exists("temp.bmp"));
  ASSERT_NE(m_view->GetPrintDib(), nullptr);
  ASSERT_EQ(m_view->GetPrintDib()->GetDimensions(), wxSize(shown.width, shown.height));
  std::unique_ptr<PagePrintout> printout(m_view->MakePrintout());
  EXPECT_EQ(printout->GetTitle(), "3D Orvex Basic: sample iron1.ovx");

  wxBitmap paper(826, 1169, 24);
  wxMemoryDC dc(paper);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout->SetDC(&dc);
  printout->SetPageSizeMM(210, 297);
  printout->SetPageSizePixels(826, 1169);
  printout->SetPaperRectPixels(wxRect(0, 0, 826, 1169));
  printout->SetPPIPrinter(100, 100);
  printout->SetPPIScreen(100, 100);
  ASSERT_TRUE(printout->OnPrintPage(1));
  dc.SelectObject(wxNullBitmap);
  const wxImage page = paper.ConvertToImage();
  const wxRect image = CalcPrintImageRect(wxSize(826, 1169), wxSize(shown.width, shown.height));
  ASSERT_GT(image.width, 0);
  // The image's corners are the view's background.
  for (const wxPoint& p : {image.GetTopLeft(), image.GetBottomRight()}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_NEAR(page.GetRed(p.x, p.y), 77, 3);
    EXPECT_NEAR(page.GetGreen(p.x, p.y), 125, 3);
  }
  const auto dark = [&page](int left, int right, int top, int bottom) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, page.GetHeight()); ++y) {
      for (int x = left; x < right; ++x) n += page.GetRed(x, y) < 100 && page.GetBlue(x, y) < 100 ? 1 : 0;
    }
    return n;
  };
  // Above the image: the title at the left, "Page 1" at the right, a rule
  // across; nothing in the margins at the sides.
  EXPECT_GT(dark(50, 300, 40, 100), 30);
  EXPECT_GT(dark(700, 776, 40, 100), 10);
  int ruleRows = 0;
  for (int y = 40; y < 100; ++y) ruleRows += dark(50, 776, y, y + 1) > 700 ? 1 : 0;
  EXPECT_EQ(ruleRows, 1);
  EXPECT_EQ(dark(0, 45, 0, 1169), 0);
  EXPECT_EQ(dark(781, 826, 0, 1169), 0);
  // Below the image, after a blank line: the golfer and the course.
  EXPECT_GT(dark(50, 400, image.GetBottom() + 2, image.GetBottom() + 120), 40);
}

// The page printed in landscape by the toolkit's printer context (GTK
// shifts its origin 22.3 points off the paper's corner across an A4 page):
// the header starts at the image area's left edge and the page number ends
// at its right edge, half an inch from the paper's sides, as Print Preview
// shows them.
TEST_F(ImageOutput, ALandscapePrintedPageLiesBetweenItsMarginsAsThePreviewShowsIt) {
  if (!wxFileName::IsFileExecutable("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  ASSERT_TRUE(m_view->CaptureForPrinting());
  std::unique_ptr<PagePrintout> printout(m_view->MakePrintout());
  const std::string path = Scratch("landscape.pdf");
  std::string error;
  ASSERT_TRUE(printtest::PrintOnGtkPage(*printout, wxLANDSCAPE, wxRealPoint(), path, &error)) << error;
  std::vector<pdftest::PDF_WORD> words;
  ASSERT_TRUE(pdftest::ListWords(path, &words, &error)) << error;
  ASSERT_GE(words.size(), 3u);
  EXPECT_GT(words[0].pageWidth, words[0].pageHeight);
  // "3D" first, the page number ("Page", "1") after the title's words.
  EXPECT_EQ(words[0].text, "3D");
  EXPECT_NEAR(words[0].xMin, 36.0, 1.0);
  const auto number = std::find_if(words.begin(), words.end(), [](const pdftest::PDF_WORD& w) { return w.text == "1"; });
  ASSERT_NE(number, words.end());
  EXPECT_NEAR(words[0].pageWidth - number->xMax, 36.0, 2.0);
}

TEST_F(ImageOutput, PrintPreviewPausesPlayAndEndsWithItsWindow) {
  m_doc->GetCore()->SetPlayMode(kPlayForward);
  m_view->OnPrintPreview();
  EXPECT_EQ(m_doc->GetCore()->GetState().playMode, kPlayPause);
  ASSERT_TRUE(m_view->IsPrintPreviewShown());
  wxFrame* preview = m_view->GetPreviewFrame();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->IsShown());
  wxUpdateUIEvent ticked(ID_PRINT_PREVIEW);
  m_view->ProcessEvent(ticked);
  EXPECT_TRUE(ticked.GetChecked());
  CMainFrame* frame = wxGetApp().GetMainFrame();
  EXPECT_FALSE(frame->IsBarShown(32994)) << "the play bar hides during the preview";
  preview->Close(true);
  guitest::ProcessEvents();
  EXPECT_FALSE(m_view->IsPrintPreviewShown());
  EXPECT_TRUE(frame->IsBarShown(32994)) << "and comes back after it";
}

// The image fitted into the area (W - 100) x (H - 200) of an A4 page (826 x 1169 hundredths).
TEST(PrintPage, ImagesKeepTheirAspectInsideTheArea) {
  struct FIT_CASE {
    const char* name;
    wxSize image;
    wxSize printed;
  };
  const wxSize a4(826, 1169);
  EXPECT_EQ(CalcPrintImageArea(a4), wxRect(50, 100, 726, 969));
  for (const FIT_CASE& c : {FIT_CASE{"smaller: one pixel a hundredth", {301, 7}, {301, 7}},
                            FIT_CASE{"wider", {1452, 400}, {726, 200}},
                            FIT_CASE{"taller", {300, 1938}, {150, 969}},
                            FIT_CASE{"wider, then still taller", {1000, 2000}, {484, 969}},
                            FIT_CASE{"empty", {0, 0}, {0, 0}}}) {
    SCOPED_TRACE(c.name);
    const wxRect r = CalcPrintImageRect(a4, c.image);
    EXPECT_EQ(r.GetPosition(), wxPoint(50, 100));
    EXPECT_EQ(r.GetSize(), c.printed);
  }
}

}  // namespace
