// When the kit's GL view draws: once for each exposure of its window, never for a paint that changes nothing.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/popupwin.h>
#include <wx/weakref.h>

#include "appkit/KitGlView.h"
#include "platform/gl_share_group.h"
#include "platform/gl_view_canvas.h"
#include "platform/tests/gui_test_support.h"

// After wx: GL's and X's headers.
#include <GL/gl.h>
#include <X11/Xlib.h>

namespace {

class PlainGlDoc : public wxDocument {
 public:
  std::shared_ptr<GlShareGroup> shareGroup = std::make_shared<GlShareGroup>();
  wxDECLARE_DYNAMIC_CLASS(PlainGlDoc);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainGlDoc, wxDocument);

// A view whose picture is one colour: nothing but the rule decides when it draws.
class PlainGlView : public CKitGlView {
 protected:
  std::shared_ptr<GlShareGroup> GetShareGroup() override {
    return dynamic_cast<PlainGlDoc*>(GetDocument())->shareGroup;
  }
  void Render(int, int) override {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  wxDECLARE_DYNAMIC_CLASS(PlainGlView);
};
wxIMPLEMENT_DYNAMIC_CLASS(PlainGlView, wxView);

class KitViewDrawing : public testing::Test {
 protected:
  void SetUp() override {
    m_manager = new wxDocManager;
    m_template = new wxDocTemplate(m_manager, "Plain", "*.plain", "", "plain", "Plain Doc", "Plain View",
                                   CLASSINFO(PlainGlDoc), CLASSINFO(PlainGlView));
    m_frame = new wxDocParentFrameAny<wxAuiMDIParentFrame>(m_manager, nullptr, wxID_ANY, "kit", wxPoint(0, 0),
                                                           wxSize(640, 480));
    wxTheApp->SetTopWindow(m_frame);
    ASSERT_TRUE(guitest::ShowAndWait(m_frame));
    wxDocument* doc = m_template->CreateDocument("", wxDOC_NEW);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(ShowFirstViewAndWait(doc));
    m_view = dynamic_cast<PlainGlView*>(doc->GetFirstView());
    ASSERT_NE(m_view, nullptr);
    // Settled: the windows are where the manager put them and every
    // exposure so far has been drawn.
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_view->GetCanvas()->HasPainted(); }));
    guitest::WaitForWindowManager();
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_view->IsPictureOnScreen(); }));
    ASSERT_TRUE(m_view->GetCanvas()->CanTellExposures());
  }
  void TearDown() override {
    if (m_cover) m_cover->Destroy();
    if (m_manager != nullptr) m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
    if (m_frame != nullptr) m_frame->Destroy();
    guitest::ProcessEvents();
    delete m_manager;
    wxTheApp->SetTopWindow(nullptr);
  }

  // Every request made so far handled by the X server and every event it
  // sent for them handled here.
  static void Settle() {
    guitest::WaitForWindowManager();
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
  }
  GlViewCanvas& Canvas() { return *m_view->GetCanvas(); }
  std::string Counts() {
    return std::to_string(m_view->GetDrawCount()) + " draws, " + std::to_string(Canvas().GetExposureCount()) +
           " exposures, " + std::to_string(m_view->GetSizeChangeCount()) + " size changes, " +
           std::to_string(m_view->GetKeptPaintCount()) + " kept paints";
  }
  // Empty when the screen shows the view's colour all over area (canvas
  // pixels); otherwise how many pixels differ and the first of them.
  std::string ScreenProblem(const wxRect& area) {
    const wxImage screen = guitest::CaptureScreen(&Canvas(), area);
    if (!screen.IsOk()) return "the screen could not be read";
    int wrong = 0;
    std::string first;
    for (int y = 0; y < screen.GetHeight(); ++y) {
      for (int x = 0; x < screen.GetWidth(); ++x) {
        const int r = screen.GetRed(x, y), g = screen.GetGreen(x, y), b = screen.GetBlue(x, y);
        if (std::abs(r - 51) <= 2 && std::abs(g - 102) <= 2 && std::abs(b - 153) <= 2) continue;
        if (wrong++ == 0) {
          first = " (" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ") at " +
                  std::to_string(area.x + x) + "," + std::to_string(area.y + y);
        }
      }
    }
    return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels not the view's, the first" + first;
  }
  // A window of no window manager's over the middle of the view (an
  // override-redirect popup goes exactly where it is put).
  void Cover() {
    const wxRect canvas = Canvas().GetScreenRect();
    m_cover = new wxPopupWindow(m_frame);
    m_cover->SetSize(canvas.x + canvas.width / 4, canvas.y + canvas.height / 4, canvas.width / 2,
                     canvas.height / 2);
    m_cover->Show();
    ASSERT_TRUE(guitest::WaitUntil([this] { return guitest::IsMappedOnScreen(m_cover); }));
    Settle();
  }

  wxDocManager* m_manager = nullptr;
  wxDocTemplate* m_template = nullptr;
  wxFrame* m_frame = nullptr;
  PlainGlView* m_view = nullptr;
  wxWeakRef<wxPopupWindow> m_cover;
};

// Another window over the view and then off it, by each way it can go: the
// uncovered part is exposed, and the view draws exactly once for it; the
// screen shows the picture there again. The covering itself, and the
// redraws of the windows around the view, draw nothing.
TEST_F(KitViewDrawing, AnExposureDrawsOnceAndNothingElseDraws) {
  struct CASE {
    const char* what;
    void (*uncover)(wxPopupWindow* cover, const wxRect& canvas);
  };
  const CASE cases[] = {
      {"moved off the view",
       [](wxPopupWindow* cover, const wxRect& canvas) { cover->Move(canvas.GetRight() + 40, canvas.y); }},
      {"hidden", [](wxPopupWindow* cover, const wxRect&) { cover->Hide(); }},
      {"destroyed", [](wxPopupWindow* cover, const wxRect&) { cover->Destroy(); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Settle();
    const int draws = m_view->GetDrawCount();
    const int exposures = Canvas().GetExposureCount();
    ASSERT_NO_FATAL_FAILURE(Cover());
    EXPECT_EQ(m_view->GetDrawCount(), draws) << "covered: " << Counts();
    EXPECT_EQ(Canvas().GetExposureCount(), exposures) << "covered: " << Counts();
    const wxRect covered(Canvas().ScreenToClient(m_cover->GetScreenPosition()), m_cover->GetSize());

    c.uncover(m_cover.get(), Canvas().GetScreenRect());
    ASSERT_TRUE(guitest::WaitUntil([&] { return Canvas().GetExposureCount() > exposures; }))
        << "no exposure came: " << Counts();
    EXPECT_TRUE(guitest::WaitUntil([this] { return m_view->IsPictureOnScreen(); })) << Counts();
    Settle();
    EXPECT_EQ(m_view->GetDrawCount(), draws + 1) << "uncovered: " << Counts();
    EXPECT_EQ(ScreenProblem(covered), "");
    if (m_cover) m_cover->Destroy();
    Settle();
    EXPECT_EQ(m_view->GetDrawCount(), draws + 1) << "at rest: " << Counts();
  }

  // The windows around the view redrawn: the view is painted with its
  // picture left as it was.
  const int draws = m_view->GetDrawCount();
  const int kept = m_view->GetKeptPaintCount();
  m_frame->Refresh();
  m_frame->Update();
  Settle();
  EXPECT_EQ(m_view->GetDrawCount(), draws) << Counts();
  EXPECT_GT(m_view->GetKeptPaintCount(), kept) << Counts();
}

// The X server tells of an exposure of several rectangles in one expose
// event each, the last with a count of 0; a paint may come between them.
// Each paint after an exposure draws once, whether the last event came
// before it or not; the screen shows the picture again.
TEST_F(KitViewDrawing, EachPaintAfterAnExposeEventDrawsOnce) {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  struct Closer {
    Display* display;
    ~Closer() { XCloseDisplay(display); }
  } closer{display};
  const wxSize size = Canvas().GetClientSize();
  const wxRect rects[] = {{0, 0, size.x / 2, size.y}, {size.x / 2, 0, size.x - size.x / 2, size.y}};
  for (int count : {1, 0}) {
    SCOPED_TRACE(count == 0 ? "the last event" : "the first event, its paint before the last");
    Settle();
    const int draws = m_view->GetDrawCount();
    const int exposures = Canvas().GetExposureCount();
    const wxRect& rect = rects[count == 0 ? 1 : 0];
    XEvent event = {};
    event.xexpose.type = Expose;
    event.xexpose.display = display;
    event.xexpose.window = Canvas().GetXWindow();
    event.xexpose.x = rect.x;
    event.xexpose.y = rect.y;
    event.xexpose.width = rect.width;
    event.xexpose.height = rect.height;
    event.xexpose.count = count;
    ASSERT_NE(XSendEvent(display, Canvas().GetXWindow(), False, ExposureMask, &event), 0);
    XSync(display, False);
    ASSERT_TRUE(guitest::WaitUntil([&] { return Canvas().GetExposureCount() > exposures; }))
        << "the event never came: " << Counts();
    EXPECT_TRUE(guitest::WaitUntil([&] { return m_view->GetDrawCount() > draws; })) << Counts();
    Settle();
    EXPECT_TRUE(m_view->IsPictureOnScreen()) << Counts();
    EXPECT_EQ(m_view->GetDrawCount(), draws + 1) << Counts();
    EXPECT_EQ(ScreenProblem(rect), "");
  }
}

// A software GL driver sizes a window's buffers when a context is made
// current after a swap: a view whose context was made current (work for
// its share group, a read-back) and whose window then grew before the next
// swap draws its next picture at its new size all the same, the whole
// window on the screen.
TEST_F(KitViewDrawing, AViewMadeCurrentThenSizedDrawsItsWholeWindow) {
  for (const wxSize grown : {wxSize(900, 650), wxSize(700, 560)}) {
    SCOPED_TRACE(std::to_string(grown.x) + "x" + std::to_string(grown.y));
    Settle();
    ASSERT_EQ(Canvas().MakeCurrent(), GlCurrent::Ready);
    GlViewCanvas::Release();
    const wxSize before = Canvas().GetClientSize();
    m_frame->SetSize(grown);
    ASSERT_TRUE(guitest::WaitUntil([&] { return Canvas().GetClientSize() != before; }))
        << "the view was not sized again: " << Counts();
    // The toolkit sizes the X window after its own: the exposure that
    // follows is drawn.
    std::string problem;
    EXPECT_TRUE(guitest::WaitUntil([&] {
      Settle();
      return (problem = ScreenProblem(wxRect(Canvas().GetClientSize()))).empty();
    })) << problem << "; " << Counts();
  }
}

}  // namespace
