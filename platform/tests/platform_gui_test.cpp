// Platform layer on a real display: shared OpenGL views, clipboard images, printing, modal seam.
#include <dlfcn.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/printdlg.h>
#include <wx/stattext.h>

#include "platform/clipboard_image.h"
#include "platform/gl_share_group.h"
#include "platform/gl_view_canvas.h"
#include "platform/message_seam.h"
#include "platform/page_printout.h"
#include "platform/tests/gui_test_support.h"
#include "platform/tests/toolkit_log_check.h"

// After the test framework: Xlib's macros (None, Bool) clash with its names.
#include <GL/gl.h>
#include <GL/glx.h>

namespace {

using Rgb = std::array<int, 3>;

// A red square over a blue background, as a display list of the shared scene.
GLuint CompileRedSquare() {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3f(1.0f, 0.0f, 0.0f);
  glBegin(GL_QUADS);
  glVertex2f(-0.5f, -0.5f);
  glVertex2f(0.5f, -0.5f);
  glVertex2f(0.5f, 0.5f);
  glVertex2f(-0.5f, 0.5f);
  glEnd();
  glEndList();
  return list;
}

Rgb ReadBackPixel(int x, int y) {
  std::uint8_t p[4] = {};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

// Draws the list into the canvas's back buffer; answers its centre and corner.
std::array<Rgb, 2> RenderList(GlViewCanvas& canvas, GLuint list) {
  EXPECT_EQ(canvas.MakeCurrent(), GlCurrent::Ready);
  const wxSize size = canvas.GetClientSize();
  glViewport(0, 0, size.x, size.y);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_TRUE(glIsList(list));
  glCallList(list);
  glFinish();
  const std::array<Rgb, 2> seen = {ReadBackPixel(size.x / 2, size.y / 2), ReadBackPixel(2, 2)};
  canvas.SwapBuffers();
  GlViewCanvas::Release();
  return seen;
}

const Rgb kRed = {255, 0, 0};
const Rgb kBlue = {0, 0, 255};

TEST(GlViews, TwoViewsDrawOneSharedListCompiledBeforeTheyWereShown) {
  auto group = std::make_shared<GlShareGroup>();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "two views", wxPoint(10, 10), wxSize(360, 200));
  auto* first = new GlViewCanvas(frame, group, wxID_ANY, wxPoint(0, 0), wxSize(160, 120));
  auto* second = new GlViewCanvas(frame, group, wxID_ANY, wxPoint(180, 0), wxSize(160, 120));
  ASSERT_TRUE(first->HasContext());
  ASSERT_TRUE(second->HasContext());
  EXPECT_EQ(group->GetFirstCanvas(), first);

  // Opening a document builds its scene before any view is on screen: the
  // work waits for the first view.
  EXPECT_EQ(first->MakeCurrent(), GlCurrent::NotShown);
  GLuint list = 0;
  EXPECT_FALSE(group->RunWithContext([&list] { list = CompileRedSquare(); }));
  EXPECT_TRUE(group->HasPendingWork());
  EXPECT_EQ(list, 0u);

  ASSERT_TRUE(guitest::ShowAndWait(frame));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !group->HasPendingWork(); }));
  ASSERT_NE(list, 0u);
  EXPECT_EQ(glXGetCurrentContext(), nullptr);  // released after the work

  // A window manager frames the window after it is shown, and the views'
  // buffers follow the new geometry: a picture drawn just before that is
  // lost, and the view draws again.
  for (GlViewCanvas* canvas : {first, second}) {
    std::array<Rgb, 2> seen{};
    guitest::WaitUntil([&] {
      seen = RenderList(*canvas, list);
      return seen[0] == kRed;
    });
    EXPECT_EQ(seen[0], kRed);
    EXPECT_EQ(seen[1], kBlue);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
  }

  // Work asked for once a view is shown runs at once.
  bool ran = false;
  EXPECT_TRUE(group->RunWithContext([&ran] { ran = glXGetCurrentContext() != nullptr; }));
  EXPECT_TRUE(ran);

  // With the first view gone, a new view shares with the one left.
  first->Destroy();
  guitest::ProcessEvents();
  EXPECT_EQ(group->GetFirstCanvas(), second);
  auto* third = new GlViewCanvas(frame, group, wxID_ANY, wxPoint(0, 0), wxSize(160, 120));
  // Realised is not yet on screen: what is drawn before the first paint may
  // never show.
  ASSERT_TRUE(guitest::WaitUntil([third] { return third->IsRealised() && third->HasPainted(); }));
  const auto seen = RenderList(*third, list);
  EXPECT_EQ(seen[0], kRed);
  EXPECT_EQ(seen[1], kBlue);
  frame->Destroy();
  guitest::ProcessEvents();
}

TEST(GlViews, PaintingRunsWaitingWorkBeforeTheViewDraws) {
  auto group = std::make_shared<GlShareGroup>();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "paint", wxPoint(10, 10), wxSize(200, 160));
  auto* canvas = new GlViewCanvas(frame, group, wxID_ANY, wxPoint(0, 0), wxSize(120, 100));
  GLuint list = 0;
  group->RunWithContext([&list] { list = CompileRedSquare(); });
  std::vector<Rgb> painted;
  canvas->SetPaintHandler([&] {
    ASSERT_NE(list, 0u);  // the scene was built before the first paint
    painted.push_back(RenderList(*canvas, list)[0]);
  });
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  ASSERT_TRUE(guitest::WaitUntil([&] { return !painted.empty(); }));
  // A paint just before the window manager frames the window may be lost
  // with the buffers it resizes; the view paints again.
  guitest::WaitUntil([&] {
    if (painted.back() == kRed) return true;
    canvas->Refresh();
    return false;
  });
  EXPECT_EQ(painted.back(), kRed);
  // What the window shows after the swap.
  ASSERT_TRUE(guitest::WaitUntil(
      [&] { return guitest::ScreenPixel(canvas, wxPoint(60, 50)) == *wxRED; }));
  EXPECT_EQ(guitest::ScreenPixel(canvas, wxPoint(3, 3)), *wxBLUE);
  frame->Destroy();
  guitest::ProcessEvents();
}

// A view's context made current (waiting work, a read-back), then its
// window sized again before it swaps: the next picture is drawn at the new
// size, on the screen all over the window.
TEST(GlViews, AViewMadeCurrentAndThenSizedDrawsAtItsNewSize) {
  auto group = std::make_shared<GlShareGroup>();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "sized", wxPoint(10, 10), wxSize(420, 300));
  auto* canvas = new GlViewCanvas(frame, group, wxID_ANY, wxPoint(0, 0), wxSize(100, 80));
  GLuint list = 0;
  group->RunWithContext([&list] { list = CompileRedSquare(); });
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  ASSERT_TRUE(guitest::WaitUntil([&] { return canvas->HasPainted() && !group->HasPendingWork(); }));
  guitest::WaitForWindowManager();
  RenderList(*canvas, list);
  for (const wxSize size : {wxSize(300, 200), wxSize(160, 240)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    ASSERT_EQ(canvas->MakeCurrent(), GlCurrent::Ready);
    GlViewCanvas::Release();
    canvas->SetSize(size);
    // The X server's window of the new size, nothing drawn in it since.
    ASSERT_TRUE(guitest::WaitUntil([&] {
      guitest::ProcessEvents();
      ::Window root = 0;
      int x = 0;
      int y = 0;
      unsigned width = 0;
      unsigned height = 0;
      unsigned border = 0;
      unsigned depth = 0;
      Display* display = XOpenDisplay(nullptr);
      const bool sized = display != nullptr &&
                         XGetGeometry(display, canvas->GetXWindow(), &root, &x, &y, &width, &height, &border, &depth) &&
                         wxSize(int(width), int(height)) == size;
      if (display != nullptr) XCloseDisplay(display);
      return sized;
    })) << "the window was not sized";
    const auto seen = RenderList(*canvas, list);
    EXPECT_EQ(seen[0], kRed) << "the middle of the picture";
    EXPECT_EQ(seen[1], kBlue);
    EXPECT_TRUE(guitest::WaitUntil([&] {
      return guitest::ScreenPixel(canvas, wxPoint(size.x / 2, size.y / 2)) == *wxRED &&
             guitest::ScreenPixel(canvas, wxPoint(size.x - 3, size.y - 3)) == *wxBLUE;
    })) << "the screen shows " << guitest::ScreenPixel(canvas, wxPoint(size.x / 2, size.y / 2)).GetAsString().utf8_string()
        << " in the middle, " << guitest::ScreenPixel(canvas, wxPoint(size.x - 3, size.y - 3)).GetAsString().utf8_string()
        << " in the far corner";
  }
  frame->Destroy();
  guitest::ProcessEvents();
}

TEST(ClipboardImages, BottomUpBgrRowsBecomeAnImageThatRoundTripsTheClipboard) {
  // 3 x 2 pixels, rows of 9 bytes padded to 12, bottom row first.
  const std::uint8_t pixels[24] = {
      0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0,         // bottom: red, green, blue
      255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0};    // top: white, black, yellow
  EXPECT_FALSE(ClipboardImage::FromBottomUpBgr(3, 2, pixels, 8).IsOk());  // row too short
  const wxImage image = ClipboardImage::FromBottomUpBgr(3, 2, pixels, 12);
  ASSERT_TRUE(image.IsOk());
  struct Expect {
    int x, y;
    unsigned char r, g, b;
  };
  for (const Expect& e : {Expect{0, 0, 255, 255, 255}, Expect{1, 0, 0, 0, 0}, Expect{2, 0, 255, 255, 0},
                          Expect{0, 1, 255, 0, 0}, Expect{1, 1, 0, 255, 0}, Expect{2, 1, 0, 0, 255}}) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y);
    EXPECT_EQ(image.GetRed(e.x, e.y), e.r);
    EXPECT_EQ(image.GetGreen(e.x, e.y), e.g);
    EXPECT_EQ(image.GetBlue(e.x, e.y), e.b);
  }
  ASSERT_TRUE(ClipboardImage::Copy(image.Scale(30, 20)));
  const wxImage pasted = ClipboardImage::Paste();
  ASSERT_TRUE(pasted.IsOk());
  EXPECT_EQ(pasted.GetWidth(), 30);
  EXPECT_EQ(pasted.GetHeight(), 20);
  EXPECT_EQ(pasted.GetRed(25, 15), 0);  // bottom right: blue
  EXPECT_EQ(pasted.GetBlue(25, 15), 255);
}

TEST(Printing, PagesAreDrawnInHundredthsOfAnInch) {
  EXPECT_EQ(PagePrintout::CalcPageHundredths(wxSize(210, 297)), wxSize(826, 1169));
  // A 216 x 279 mm page printed at 100 pixels per inch: 850 x 1100 pixels,
  // 850 x 1098 hundredths, so one unit is one pixel.
  wxSize seenPage;
  PagePrintout printout("page", [&seenPage](wxDC& dc, const wxSize& page) {
    seenPage = page;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(50, 100, 200, 300);  // image area corner: half an inch, one inch
  });
  wxBitmap paper(850, 1100, 24);
  wxMemoryDC dc(paper);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  printout.SetDC(&dc);
  printout.SetPageSizeMM(216, 279);
  printout.SetPageSizePixels(850, 1100);
  printout.SetPaperRectPixels(wxRect(0, 0, 850, 1100));
  printout.SetPPIPrinter(100, 100);
  printout.SetPPIScreen(100, 100);
  ASSERT_TRUE(printout.OnPrintPage(1));
  EXPECT_FALSE(printout.OnPrintPage(2));
  EXPECT_EQ(seenPage, wxSize(850, 1098));
  dc.SelectObject(wxNullBitmap);
  const wxImage page = paper.ConvertToImage();
  struct Probe {
    int x, y;
    bool black;
  };
  for (const Probe& p : {Probe{60, 110, true}, Probe{240, 395, true}, Probe{45, 110, false},
                         Probe{60, 95, false}, Probe{260, 300, false}, Probe{150, 410, false}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(page.GetRed(p.x, p.y) == 0, p.black);
  }
}

TEST(Printing, APreviewDrawsThePageAndTellsWhenItCloses) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 10), wxSize(300, 200));
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  std::vector<wxSize> pages;
  bool closed = false;
  auto draw = [&pages](wxDC& dc, const wxSize& page) {
    pages.push_back(page);
    dc.DrawRectangle(50, 100, page.x - 100, page.y - 200);
  };
  wxFrame* preview = PrintService::ShowPreview(frame, new PagePrintout("shown", draw),
                                               new PagePrintout("printed", draw), "Print Preview",
                                               [&closed] { closed = true; });
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return !pages.empty(); }));
  EXPECT_GT(pages.front().x, 500);  // hundredths of an inch of a real paper size
  EXPECT_GT(pages.front().y, pages.front().x);
  EXPECT_FALSE(closed);
  preview->Close();
  ASSERT_TRUE(guitest::WaitUntil([&] { return closed; }));
  frame->Destroy();
  guitest::ProcessEvents();
}

TEST(MessageSeam, ModalDialogsAreAnsweredWithoutOpening) {
  wxDialog dialog(nullptr, wxID_ANY, "Confirm");
  ScopedMessageRecorder recorder;
  recorder.QueueAnswer(wxID_CANCEL, [](const MessageRequest& r) { r.dialog->SetTitle("touched"); });
  EXPECT_EQ(MessageSeam::RunModal(dialog, "CConfirmDlg", "Swing positions not found"), wxID_CANCEL);
  EXPECT_FALSE(dialog.IsShown());
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, "CConfirmDlg");
  EXPECT_EQ(recorder.GetRequests()[0].caption, "Confirm");
  EXPECT_EQ(dialog.GetTitle(), "touched");
}

// Every file chooser of the tests is answered at once. On a busy machine a
// look at its folder still out on another thread holds GTK's chooser past
// its dialog; what the chooser had queued (its name box's pause after a
// name is set, the reading of a folder) then runs on a file list already
// gone, and GTK logs criticals, which fail the case. Holding the chooser
// here stands for that look.
TEST(MessageSeam, AFileChooserAnsweredAtOnceLeavesNoWorkForAfterItGoes) {
  const char* scratch = std::getenv("ORVEX_TEST_SCRATCH");
  const std::filesystem::path root =
      std::filesystem::path(scratch != nullptr ? scratch : ::testing::TempDir()) / "chooser";
  for (const char* folder : {"mine", "other"}) {
    std::filesystem::create_directories(root / folder);
    for (const char* name : {"one.ksx", "two.ksx", "three.txt"}) std::ofstream(root / folder / name) << "x";
  }
  using REF = void* (*)(void*);
  using UNREF = void (*)(void*);
  using GET_DATA = void* (*)(void*, const char*);
  const auto ref = reinterpret_cast<REF>(dlsym(RTLD_DEFAULT, "g_object_ref"));
  const auto unref = reinterpret_cast<UNREF>(dlsym(RTLD_DEFAULT, "g_object_unref"));
  const auto getData = reinterpret_cast<GET_DATA>(dlsym(RTLD_DEFAULT, "g_object_get_data"));
  ASSERT_TRUE(ref != nullptr && unref != nullptr && getData != nullptr);
  struct Case {
    const char* what;
    long style;
    int answer;
    std::string path;
    bool modal = false;  // run as a modal dialog (a document's Save As), not as a file dialog
  };
  const Case cases[] = {
      {"a name typed in its own folder", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxID_OK, "mine/new.ksx"},
      {"a name typed in another folder", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxID_OK, "other/new.ksx"},
      {"a file picked in another folder", wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxID_OK, "other/two.ksx"},
      {"cancelled with a name typed", wxFD_SAVE, wxID_CANCEL, "mine/new.ksx"},
      {"cancelled as it opened", wxFD_OPEN, wxID_CANCEL, ""},
      {"a Save As run as a modal dialog, cancelled", wxFD_SAVE, wxID_CANCEL, "other/new.ksx", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dialog = std::make_unique<wxFileDialog>(nullptr, "Choose", (root / "mine").string(), "",
                                                 "Kicks (*.ksx)|*.ksx|All files (*)|*", c.style);
    void* chooser = getData(dialog->GetHandle(), "gtk-file-chooser-delegate");
    ASSERT_NE(chooser, nullptr);
    ref(chooser);
    const wxString path = c.path.empty() ? wxString() : wxString((root / c.path).string());
    ScopedMessageRecorder recorder;
    recorder.QueueAnswer(c.answer, [&](const MessageRequest& r) {
      if (!path.empty()) static_cast<wxFileDialog*>(r.dialog)->SetPath(path);
    });
    if (c.modal) {
      EXPECT_EQ(MessageSeam::RunModal(*dialog, "CSaveAsDlg", wxString()), c.answer);
    } else {
      EXPECT_EQ(MessageSeam::RunFileDialog(*dialog, "FileChoose"), c.answer == wxID_OK ? path : wxString());
    }
    dialog.reset();
    // Longer than any pause of the chooser's (half a second at most).
    EXPECT_FALSE(guitest::WaitUntil([] { return false; }, 800));
    unref(chooser);
    guitest::ProcessEvents();
  }
  // A chooser on screen ended at once, a name set in it just before.
  for (const int answer : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(answer == wxID_CANCEL ? "cancelled as it opened" : "ended with OK as it opened");
    auto dialog = std::make_unique<wxFileDialog>(nullptr, "Choose", (root / "mine").string(), "one.ksx",
                                                 "Kicks (*.ksx)|*.ksx", wxFD_SAVE);
    void* chooser = getData(dialog->GetHandle(), "gtk-file-chooser-delegate");
    ASSERT_NE(chooser, nullptr);
    ref(chooser);
    guitest::Driver driver;
    driver.When([&] { return dialog->IsShown() && guitest::IsSettled(dialog.get()); },
                [&, answer] {
                  dialog->SetFilename("again.ksx");
                  dialog->EndModal(answer);
                },
                10000, [&] { dialog->EndModal(wxID_CANCEL); }, "the chooser on screen");
    const wxString chosen = MessageSeam::RunFileDialog(*dialog, "FileChoose");
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(chosen, answer == wxID_CANCEL ? wxString() : wxString((root / "mine" / "again.ksx").string()));
    dialog.reset();
    EXPECT_FALSE(guitest::WaitUntil([] { return false; }, 800));
    unref(chooser);
    guitest::ProcessEvents();
  }
}

TEST(Printing, APageSetupChosenWithOkShapesThePrintsThatFollow) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 10), wxSize(300, 200));
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  const wxPrintData before = PrintService::GetPrintData();
  auto choose = [](wxPrintOrientation orientation) {
    return [orientation](const MessageRequest& r) {
      auto* dialog = dynamic_cast<wxPageSetupDialogBase*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      dialog->GetPageSetupDialogData().GetPrintData().SetOrientation(orientation);
    };
  };
  {
    ScopedMessageRecorder recorder;
    // Cancelled: nothing changes.
    recorder.QueueAnswer(wxID_CANCEL, choose(wxLANDSCAPE));
    EXPECT_FALSE(PrintService::PageSetup(frame));
    EXPECT_EQ(PrintService::GetPrintData().GetOrientation(), before.GetOrientation());
    // Chosen: landscape from now on.
    recorder.QueueAnswer(wxID_OK, choose(wxLANDSCAPE));
    EXPECT_TRUE(PrintService::PageSetup(frame));
    ASSERT_EQ(recorder.GetRequests().size(), 2u);
    EXPECT_EQ(recorder.GetRequests()[1].kind, "PageSetup");
  }
  EXPECT_EQ(PrintService::GetPrintData().GetOrientation(), wxLANDSCAPE);

  // A preview made now lays its page out across.
  std::vector<wxSize> pages;
  bool closed = false;
  auto draw = [&pages](wxDC&, const wxSize& page) { pages.push_back(page); };
  wxFrame* preview = PrintService::ShowPreview(frame, new PagePrintout("shown", draw),
                                               new PagePrintout("printed", draw), "Print Preview",
                                               [&closed] { closed = true; });
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return !pages.empty(); }));
  EXPECT_GT(pages.front().x, pages.front().y);
  preview->Close();
  ASSERT_TRUE(guitest::WaitUntil([&] { return closed; }));
  PrintService::GetPrintData() = before;
  frame->Destroy();
  guitest::ProcessEvents();
}

// A main window of the program's own (the application's top window) for a
// box to open over; put back as it was after each case, also when a case
// stops early.
class MessageBoxes : public testing::Test {
 protected:
  void TearDown() override {
    if (m_main == nullptr) return;
    wxTheApp->SetTopWindow(m_topBefore);
    m_main->Destroy();
    guitest::ProcessEvents();
  }
  wxFrame* ShowMain(const wxPoint& position) {
    m_topBefore = wxTheApp->GetTopWindow();
    m_main = new wxFrame(nullptr, wxID_ANY, "main", position, wxSize(640, 480));
    wxTheApp->SetTopWindow(m_main);
    return guitest::ShowAndWait(m_main) ? m_main : nullptr;
  }
  // Shows a message box (the driver answers it with Return) and runs read
  // once the box is on screen at its size, the active window with the
  // keyboard in it, and, where given, ready() holds. (Some other window
  // becoming active is not the box: on a loaded machine the main window
  // can become active after the box was asked for, before it shows.)
  static bool ShowBox(const wxString& text, const wxString& title, const std::function<void()>& read,
                      const std::function<bool()>& ready = {}) {
    guitest::Driver driver;
    driver.When(
        [&] {
          wxDialog* box = MessageSeam::ShownModal();
          if (box == nullptr || !guitest::IsSettled(box)) return false;
          wxWindow* focus = wxWindow::FindFocus();
          return (!ready || ready()) && guitest::ActiveXWindow() == guitest::XWindowOf(box) &&
                 focus != nullptr && wxGetTopLevelParent(focus) == box;
        },
        [&] {
          guitest::WaitForWindowManager(500);
          read();
          guitest::PressKey(WXK_RETURN);
        },
        10000, [] { guitest::PressKey(WXK_RETURN); }, "the message box active, with the keyboard");
    MessageSeam::ShowMessageBox(text, title, wxOK);
    return !driver.TimedOut();
  }

 private:
  wxFrame* m_main = nullptr;
  wxWindow* m_topBefore = nullptr;
};

// A message box that names no parent opens centred on the program's main
// window, wherever that window stands and whichever window was active.
TEST_F(MessageBoxes, AMessageBoxOpensCentredOnTheMainWindow) {
  wxFrame* frame = ShowMain(wxPoint(40, 60));
  ASSERT_NE(frame, nullptr);
  // A modeless window of its own, active, far from its centre.
  auto* tool = new wxDialog(frame, wxID_ANY, "tool", wxPoint(900, 600), wxSize(200, 150));
  const struct {
    const char* what;
    bool toolActive;
  } cases[] = {{"the main window active", false}, {"a tool window active", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.toolActive) {
      ASSERT_TRUE(guitest::ShowAndWait(tool));
    }
    ASSERT_TRUE(guitest::Activate(c.toolActive ? static_cast<wxWindow*>(tool) : frame));
    ASSERT_TRUE(guitest::WaitForWindowManager());
    const wxRect main = guitest::XWindowScreenRect(guitest::XWindowOf(frame));
    wxRect box;
    ASSERT_TRUE(ShowBox("cut.ksx is cut short at byte 1000 of 52136: the rest of the capture is missing.",
                        "3D Kestrom", [&] { box = guitest::XWindowScreenRect(guitest::ActiveXWindow()); }));
    ASSERT_FALSE(box.IsEmpty());
    const wxPoint mainCentre(main.x + main.width / 2, main.y + main.height / 2);
    const wxPoint boxCentre(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_NEAR(boxCentre.x, mainCentre.x, 16) << "box at " << box.x << ", " << box.y;
    EXPECT_NEAR(boxCentre.y, mainCentre.y, 16) << "box at " << box.x << ", " << box.y;
    tool->Hide();
  }
}

// A box shown while the main window is still being maximised (a file
// refused as the program starts) ends up centred on the window as it is
// shown, maximised, not as it was when the box opened.
TEST_F(MessageBoxes, ABoxOpenedAsTheMainWindowIsMaximisedIsCentredOnItAsShown) {
  wxFrame* frame = ShowMain(wxPoint(0, 0));
  ASSERT_NE(frame, nullptr);
  frame->Maximize(true);
  wxRect main, box;
  ASSERT_TRUE(ShowBox(
      "kick.ksx is not a kick.", "3D Kestrom",
      [&] {
        guitest::WaitUntil([] { return false; }, 300);
        main = guitest::XWindowScreenRect(guitest::XWindowOf(frame));
        box = guitest::XWindowScreenRect(guitest::ActiveXWindow());
      },
      [&] { return frame->IsMaximized(); }));
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_GT(main.width, 640) << "the window was not maximised";
  EXPECT_NEAR(box.x + box.width / 2, main.x + main.width / 2, 16) << "box at " << box.x << ", " << box.y;
  EXPECT_NEAR(box.y + box.height / 2, main.y + main.height / 2, 16) << "box at " << box.x << ", " << box.y;
}

// A message longer than the screen is wide (a file's missing markers, one
// long line) wraps into lines of a readable width: the box lies inside the
// screen, every word of it shown.
TEST_F(MessageBoxes, ALongMessageWrapsInsideTheScreen) {
  wxFrame* frame = ShowMain(wxPoint(40, 60));
  ASSERT_NE(frame, nullptr);
  wxString text = "The file \"walk.trc\" holds no golf swing: it lacks the golfer's markers ";
  for (int i = 0; i < 60; ++i) text += wxString::Format("%sMarker%02d", i > 0 ? ", " : "", i);
  text += ".";
  const wxRect screen = wxDisplay(0U).GetGeometry();
  ASSERT_GT(wxClientDC(frame).GetTextExtent(text).x, screen.width) << "the text must be wider than the screen";
  wxRect box;
  wxString shown;
  ASSERT_TRUE(ShowBox(text, "3D Orvex", [&] {
    box = guitest::XWindowScreenRect(guitest::ActiveXWindow());
    // The box's texts, line by line.
    if (wxWindow* focus = wxWindow::FindFocus()) {
      for (wxWindow* child : wxGetTopLevelParent(focus)->GetChildren()) {
        std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
          if (auto* label = dynamic_cast<wxStaticText*>(w)) shown += label->GetLabel() + "\n";
          for (wxWindow* c : w->GetChildren()) collect(c);
        };
        collect(child);
      }
    }
  }));
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_TRUE(screen.Contains(box)) << "box " << box.width << "x" << box.height << " at " << box.x << "," << box.y;
  EXPECT_LE(box.width, screen.width * 3 / 4) << "a readable width";
  // Every word shown, in order: the lines joined are the text.
  wxString joined = shown;
  joined.Replace("\n", " ");
  joined.Trim();
  while (joined.Replace("  ", " ")) {
  }
  EXPECT_EQ(joined, text);
}

// A message naming a file under a long path (a folder path of 336
// characters, one word without a space) is a box of a readable width in
// which the path is broken after its separators: every character shown,
// the file's name whole on a line of its own end.
TEST_F(MessageBoxes, ALongPathIsBrokenAtItsSeparatorsAndShowsTheFileName) {
  wxFrame* frame = ShowMain(wxPoint(40, 60));
  ASSERT_NE(frame, nullptr);
  wxString folder = "/home/user";
  for (int i = 0; folder.length() < 336; ++i) folder += wxString::Format("/a_rather_long_folder_name_%02d", i);
  folder.Truncate(336);
  const wxString text = folder + "/cut.ksx is cut short at byte 1000 of 52136: the rest of the capture is missing.";
  const wxRect screen = wxDisplay(0U).GetGeometry();
  ASSERT_GT(wxClientDC(frame).GetTextExtent(text).x, screen.width) << "the text must be wider than the screen";
  wxRect box;
  std::vector<wxString> lines;
  ASSERT_TRUE(ShowBox(text, "3D Kestrom", [&] {
    box = guitest::XWindowScreenRect(guitest::ActiveXWindow());
    if (wxWindow* focus = wxWindow::FindFocus()) {
      std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
        if (auto* label = dynamic_cast<wxStaticText*>(w)) {
          for (const wxString& line : wxSplit(label->GetLabel(), '\n', '\0')) lines.push_back(line);
        }
        for (wxWindow* c : w->GetChildren()) collect(c);
      };
      collect(wxGetTopLevelParent(focus));
    }
  }));
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_TRUE(screen.Contains(box)) << "box " << box.width << "x" << box.height << " at " << box.x << "," << box.y;
  EXPECT_LE(box.width, screen.width * 3 / 4) << "a readable width";
  wxString joined;
  bool nameShown = false;
  size_t from = 0;
  for (const wxString& line : lines) {
    joined += line;
    nameShown = nameShown || line.StartsWith("cut.ksx ") || line.Contains("/cut.ksx ");
    // A line that ends inside a word ends after a separator, never inside
    // a folder's name.
    const size_t at = text.find(line, from);
    ASSERT_NE(at, wxString::npos) << line;
    from = at + line.length();
    if (from < text.length() && text[from] != ' ') {
      EXPECT_TRUE(line.EndsWith("/")) << "broken inside a name: " << line;
    }
  }
  EXPECT_TRUE(nameShown) << joined;
  // Broken only after separators and between words: the lines joined give
  // the text, spaces aside.
  wxString expected = text;
  expected.Replace(" ", "");
  joined.Replace(" ", "");
  EXPECT_EQ(joined, expected);
}

// A message naming a file whose name is 100,000 bytes of words with spaces
// (it cannot be opened): the box lies inside the screen, the name cut in
// its middle, its start and its end shown.
TEST_F(MessageBoxes, AMessageNamingAHugeNameOfWordsFitsTheScreen) {
  wxFrame* frame = ShowMain(wxPoint(40, 60));
  ASSERT_NE(frame, nullptr);
  wxString name = "/tmp/";
  while (name.length() < 100000) name += "the kick of the day ";
  name += "end.ksx";
  const wxString text = "Failed to open document.\n\n" + name + ": No such file or directory.";
  const wxRect screen = wxDisplay(0U).GetGeometry();
  wxRect box;
  wxString shown;
  ASSERT_TRUE(ShowBox(text, "3D Kestrom", [&] {
    box = guitest::XWindowScreenRect(guitest::ActiveXWindow());
    if (wxWindow* focus = wxWindow::FindFocus()) {
      std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
        if (auto* label = dynamic_cast<wxStaticText*>(w)) shown += label->GetLabel();
        for (wxWindow* c : w->GetChildren()) collect(c);
      };
      collect(wxGetTopLevelParent(focus));
    }
  }));
  ASSERT_FALSE(box.IsEmpty());
  EXPECT_TRUE(screen.Contains(box)) << "box " << box.width << "x" << box.height << " at " << box.x << "," << box.y;
  shown.Replace("\n", " ");
  EXPECT_TRUE(shown.StartsWith("Failed to open document.")) << shown.Left(200);
  EXPECT_TRUE(shown.Contains("/tmp/the kick of the day")) << shown.Left(200);
  EXPECT_TRUE(shown.Contains(wxString(wxUniChar(0x2026)))) << shown.Left(400);
  EXPECT_TRUE(shown.EndsWith("day end.ksx: No such file or directory.")) << shown.Right(200);
}

// On screen too: the menu shows the check marks its window's update
// handlers give (a shown bar ticked), then closes on Escape.
TEST(MessageSeam, ARealPopupMenuShowsTheChecksOfItsWindow) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 10), wxSize(300, 200));
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(true); }, 2002);
  wxMenu menu;
  menu.AppendCheckItem(2001, "First");
  menu.AppendCheckItem(2002, "Second");
  bool checkedOnScreen = false;
  guitest::Driver driver;
  driver.When([&] { return menu.IsChecked(2002); },
              [&] {
                checkedOnScreen = !menu.IsChecked(2001);
                guitest::PressKey(WXK_ESCAPE);
              },
              10000, [] { guitest::PressKey(WXK_ESCAPE); });
  EXPECT_EQ(MessageSeam::PopupMenu(*frame, menu, wxPoint(20, 20)), wxID_NONE);
  EXPECT_TRUE(checkedOnScreen);
  frame->Destroy();
  guitest::ProcessEvents();
}

TEST(MessageSeam, PopupMenusAreAnsweredAndTheChoiceGoesToTheWindow) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 10), wxSize(300, 200));
  std::vector<int> chosen;
  frame->Bind(wxEVT_MENU, [&chosen](wxCommandEvent& e) { chosen.push_back(e.GetId()); });
  frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Check(true); }, 2002);
  wxMenu menu;
  menu.AppendCheckItem(2001, "First");
  menu.AppendCheckItem(2002, "Second");
  ScopedMessageRecorder recorder;
  struct Case {
    const char* what;
    int answer;
    int result;
  };
  const Case cases[] = {
      {"an item chosen", 2002, 2002},
      {"nothing chosen", wxID_NONE, wxID_NONE},
      {"an id that is not in the menu", 2003, wxID_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chosen.clear();
    recorder.Clear();
    recorder.QueueAnswer(c.answer, [](const MessageRequest& r) {
      ASSERT_NE(r.menu, nullptr);
      // The items are brought up to date before they are offered.
      EXPECT_FALSE(r.menu->IsChecked(2001));
      EXPECT_TRUE(r.menu->IsChecked(2002));
    });
    EXPECT_EQ(MessageSeam::PopupMenu(*frame, menu, wxDefaultPosition), c.result);
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    EXPECT_EQ(recorder.GetRequests()[0].kind, "PopupMenu");
    EXPECT_EQ(chosen, c.result == wxID_NONE ? std::vector<int>{} : std::vector<int>{c.result});
  }
  // Unanswered, a recorder chooses nothing.
  chosen.clear();
  EXPECT_EQ(MessageSeam::PopupMenu(*frame, menu, wxDefaultPosition), wxID_NONE);
  EXPECT_TRUE(chosen.empty());
  frame->Destroy();
  guitest::ProcessEvents();
}

// The test driver's looks at the screen take longer than its poll on a
// loaded machine (a capture and a comparison of every pixel, say); the
// event loop still gets its turn between them, so the window a step waits
// to see painted is painted and a call queued for later runs.
TEST(TestDriver, LooksSlowerThanThePollLeaveThePaintAndTheQueuedCallsTheirTurn) {
  wxDialog dialog(nullptr, wxID_ANY, "slow looks", wxDefaultPosition, wxSize(200, 150));
  auto* canvas = new wxWindow(&dialog, wxID_ANY);
  int paints = 0;
  canvas->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(canvas);
    ++paints;
  });
  // Three polls long.
  const auto slowLook = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
  int paintsBefore = 0;
  bool called = false;
  const auto abort = [&] { dialog.EndModal(wxID_ABORT); };
  guitest::Driver driver;
  driver.When([&] { return guitest::IsSettled(&dialog) && paints > 0; },
              [&] {
                paintsBefore = paints;
                canvas->Refresh();
                dialog.CallAfter([&] { called = true; });
                slowLook();
              },
              10000, abort, "the dialog on screen and painted");
  driver.When(
      [&] {
        slowLook();
        return paints > paintsBefore && called;
      },
      [&] { dialog.EndModal(wxID_OK); }, 10000, abort, "the dialog painted again and the queued call run");
  EXPECT_EQ(dialog.ShowModal(), wxID_OK);
  guitest::ProcessEvents();
}

// A warning or critical in GLib's log (what GTK's failed checks print as
// "Gtk-CRITICAL") fails the running test, naming the line, whether it was
// logged the old way (g_log, as GTK's checks log) or structured; messages
// below a warning, the toolkit noise listed by its exact text and a line
// the process lets through by its exact text do not.
TEST(ToolkitLog, WarningsAndCriticalsFailTheRunningTestNamingTheLine) {
  struct Case {
    const char* what;
    std::function<void()> log;
    const char* failure;  // null: the test goes on
  };
  const std::vector<Case> cases = {
      {"a critical", [] { g_log("Orvex-check", G_LOG_LEVEL_CRITICAL, "a check of the test failed"); },
       "the toolkit logged Orvex-check-CRITICAL: a check of the test failed"},
      {"a warning", [] { g_log("Orvex-check", G_LOG_LEVEL_WARNING, "invalid cast of the test"); },
       "the toolkit logged Orvex-check-WARNING: invalid cast of the test"},
      {"a structured critical",
       [] { g_log_structured("Orvex-check", G_LOG_LEVEL_CRITICAL, "MESSAGE", "structured %d", 7); },
       "the toolkit logged Orvex-check-CRITICAL: structured 7"},
      {"a line this process lets through",
       [] { g_log("Orvex-check", G_LOG_LEVEL_WARNING, "cannot read /scratch/p1/list: refused"); }, nullptr},
      {"the same words naming another file",
       [] { g_log("Orvex-check", G_LOG_LEVEL_WARNING, "cannot read /scratch/p2/list: refused"); },
       "the toolkit logged Orvex-check-WARNING: cannot read /scratch/p2/list: refused"},
      {"a message", [] { g_log("Orvex-check", G_LOG_LEVEL_MESSAGE, "a note of the test"); }, nullptr},
      {"debugging", [] { g_log("Orvex-check", G_LOG_LEVEL_DEBUG, "a trace of the test"); }, nullptr},
  };
  guitest::LetThroughToolkitLine({"Orvex-check", "cannot read /scratch/p1/list: refused"});
  // The failures the log gave, as ADD_FAILURE words them (no trace is in
  // scope while logging).
  const auto failuresOf = [](const std::function<void()>& log) {
    testing::TestPartResultArray failures;
    {
      testing::ScopedFakeTestPartResultReporter intercept(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      log();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) messages.push_back(failures.GetTestPartResult(i).message());
    return messages;
  };
  for (const Case& c : cases) {
    const std::vector<std::string> expected =
        c.failure != nullptr ? std::vector<std::string>{std::string("Failed\n") + c.failure} : std::vector<std::string>{};
    EXPECT_EQ(failuresOf(c.log), expected) << c.what;
  }
  for (const guitest::TOOLKIT_LOG_LINE& noise : guitest::ToolkitNoise()) {
    EXPECT_EQ(failuresOf([&] { g_log(noise.domain.c_str(), G_LOG_LEVEL_CRITICAL, "%s", noise.message.c_str()); }),
              std::vector<std::string>{})
        << noise.domain << ": " << noise.message;
  }
}

}  // namespace
