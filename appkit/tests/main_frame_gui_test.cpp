// The kit's main frame and the active document: frames picked, the play and zoom bars kept in step, new windows, help pages, drop-down menus.
#include <wx/defs.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/aui/tabart.h>
#include <wx/aui/tabmdi.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitEvents.h"
#include "appkit/KitFrameDocument.h"
#include "appkit/KitMainFrame.h"
#include "appkit/PlayBar.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "appkit/ZoomBar.h"
#include "appkit/tests/kit_bar_rows_test_support.h"
#include "appkit/KitChildFrame.h"
#include "core/error_exception.h"
#include "platform/message_seam.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace {

constexpr int kSlots[] = {0, 1};
constexpr int kLegsMenuButton = 33039;  // drops down Legs, Posture
constexpr int kLegs = 32898;
constexpr int kPosture = 33030;
constexpr int kPlainButton = 32836;

wxAuiMDIParentFrame* g_parent = nullptr;
// What a document window shows.
const wxColour kPageColour(40, 90, 160);

// A document of the kit's kind: 50 frames playing 5..40, standing on 7.
class FakeDoc : public wxDocument, public CKitFrameDocument {
 public:
  FakeDoc() : m_buffer(kSlots) {
    m_buffer.BuildFrom(50, [](int, int, double m[16]) {
      for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0 : 0.0;
      return true;
    });
    m_buffer.SetPlayRange(5, 40);
    m_buffer.GoToFrame(7);
  }
  CPlaybackBuffer* GetPlayback() override { return built ? &m_buffer : nullptr; }
  int GetPlayMode() const override { return mode; }
  void OnFramePicked(int frame) override { picked.push_back(frame); }

  bool built = true;
  int mode = kPlayBackward;
  std::vector<int> picked;

 private:
  CPlaybackBuffer m_buffer;
};

// A document window of its own on the kit's frame.
class FakeViewBase : public wxView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override {
    if (!wxView::OnCreate(doc, flags)) return false;
    auto* frame = new CKitChildFrame(doc, this, g_parent, "view");
    frame->SetBackgroundColour(kPageColour);
    SetFrame(frame);
    frame->Show();
    return true;
  }
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView*, wxObject*) override { ++updates; }
  int updates = 0;
};

// A view the zoom bar follows (a camera of 35.5 degrees within 10..80 once
// it has one).
class FakeFrameView : public FakeViewBase, public CKitFrameView {
 public:
  bool GetFieldOfView(float* fov, float* minimum, float* maximum) const override {
    if (!hasCamera) return false;
    *fov = 35.5f;
    *minimum = 10.0f;
    *maximum = 80.0f;
    return true;
  }
  bool hasCamera = true;
};

// A view of another kind (a text window): never the active document's.
class PlainView : public FakeViewBase {};

// The main frame's menus and bars follow a view that comes to the front, as
// the programs' views ask when they become the active one.
void FollowFrontWindow(wxWindow* frame) {
  auto* main = dynamic_cast<CKitMainFrame*>(g_parent);
  auto* child = dynamic_cast<wxAuiMDIChildFrame*>(frame);
  if (main != nullptr && child != nullptr) main->FollowDocumentWindow(child);
}

// A view of the kit's kind that the frame follows.
class FollowedFrameView : public FakeFrameView {
 public:
  void OnActivateView(bool activate, wxView* active, wxView* deactive) override {
    FakeFrameView::OnActivateView(activate, active, deactive);
    if (activate) FollowFrontWindow(GetFrame());
  }
};

// A window with menus of its own (Edit, Format), as the soccer program's
// notes have.
class OwnMenusView : public FakeViewBase {
 public:
  bool OnCreate(wxDocument* doc, long flags) override {
    if (!FakeViewBase::OnCreate(doc, flags)) return false;
    auto* menus = new wxMenuBar;
    menus->Append(new wxMenu, "&Edit");
    menus->Append(new wxMenu, "F&ormat");
    static_cast<wxAuiMDIChildFrame*>(GetFrame())->SetMenuBar(menus);
    return true;
  }
  void OnActivateView(bool activate, wxView* active, wxView* deactive) override {
    FakeViewBase::OnActivateView(activate, active, deactive);
    if (activate) FollowFrontWindow(GetFrame());
  }
};

// A window with a bar of its own as wide as the notes' format bar.
constexpr int kWideBarWidth = 600;
class WideBarsView : public FakeViewBase {
 public:
  bool OnCreate(wxDocument* doc, long flags) override {
    if (!FakeViewBase::OnCreate(doc, flags)) return false;
    wxWindow* frame = GetFrame();
    auto* bar = new wxWindow(frame, wxID_ANY);
    bar->SetMinSize(wxSize(kWideBarWidth, 30));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    frame->SetSizer(sizer);
    return true;
  }
};

// A view that draws a scene, as the programs' 3D views: usable only in a
// pane of the document area's least size.
class RoomyView : public FakeFrameView {
 public:
  bool NeedsUsablePane() const override { return true; }
};

// How a tab row last drew each of its tabs: whether as the active one, in
// the bold face, the room the row gave it, the tab and its close box.
struct DRAWN_TAB {
  bool active = false;
  bool bold = false;
  wxRect room;
  wxRect tab;
  wxRect close;
};
std::map<std::pair<wxWindow*, wxWindow*>, DRAWN_TAB> g_drawnTabs;

// The area's own tab art, which keeps what it draws in g_drawnTabs by tab
// row and window.
class RecordingTabArt : public wxAuiGenericTabArt {
 public:
  wxAuiTabArt* Clone() override { return new RecordingTabArt(*this); }
  void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& rect, int closeButtonState,
               wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override {
    wxAuiGenericTabArt::DrawTab(dc, wnd, page, rect, closeButtonState, outTabRect, outButtonRect, xExtent);
    DRAWN_TAB& drawn = g_drawnTabs[{wnd, page.window}];
    drawn.active = page.active;
    drawn.bold = page.active && m_selectedFont.GetWeight() >= wxFONTWEIGHT_BOLD;
    drawn.room = rect;
    drawn.tab = *outTabRect;
    drawn.close = *outButtonRect;
  }
};

template <class VIEW>
class FakeTemplate : public wxDocTemplate {
 public:
  explicit FakeTemplate(wxDocManager* manager, const char* name)
      : wxDocTemplate(manager, name, "*.fake", "", "fake", name, name) {}
  wxDocument* DoCreateDocument() override { return new FakeDoc; }
  wxView* DoCreateView() override { return new VIEW; }
};

const KIT_FRAME_TABLE& TestTable() {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{kLegsMenuButton, "&Legs Menu", "Legs", "Legs and posture\nLegs"},
                  {kLegs, "&Legs", "Legs", "Legs\nLegs"},
                  {kPosture, "Posture", "Posture", "Posture\nPosture"},
                  {kPlainButton, "&Plain", "Plain", "Plain\nPlain"}};
    t.menus = {{"&Show", {kLegs, kPosture}}};
    t.mainBar = {1001, "Main", {kPlainButton, 0, kLegsMenuButton}, wxSize(32, 32), true};
    t.smallBars = {{1002, "File", {kPlainButton}, wxSize(16, 16)}};
    t.dropDownMenus = {{kLegsMenuButton, {"", {kLegs, 0, kPosture}}}};
    return t;
  }();
  return table;
}

// A main frame of a test's own, gone at the end of the test however it ends
// (a failed assertion included): the documents whose windows it holds close
// first, so that no view is left with a window destroyed under it, and the
// views made afterwards no longer take it for their parent.
struct FrameCloser {
  CKitMainFrame* frame;
  ~FrameCloser() {
    if (wxDocManager* manager = frame->GetDocumentManager()) manager->CloseDocuments(true);
    guitest::ProcessEvents();
    frame->Destroy();
    guitest::ProcessEvents();
    if (g_parent == frame) g_parent = nullptr;
  }
};

class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    m_manager = new wxDocManager;
    m_frameTemplate = new FakeTemplate<FakeFrameView>(m_manager, "frame");
    m_plainTemplate = new FakeTemplate<PlainView>(m_manager, "plain");
    m_frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
    g_parent = m_frame;
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
      commands.push_back(e.GetId());
      e.Skip();
    });
    ASSERT_TRUE(guitest::ShowAndWait(m_frame));
  }
  void TearDown() override {
    m_manager->CloseDocuments(true);
    m_frame->Destroy();
    guitest::ProcessEvents();
    g_parent = nullptr;
    delete m_manager;
  }
  // A new document of a template, its view active.
  FakeDoc* Open(wxDocTemplate* docTemplate) {
    wxDocument* doc = docTemplate->CreateDocument(wxString(), wxDOC_NEW);
    if (doc == nullptr) return nullptr;
    doc->OnNewDocument();
    wxView* view = doc->GetFirstView();
    if (view != nullptr) view->Activate(true);
    guitest::ProcessEvents();
    return dynamic_cast<FakeDoc*>(doc);
  }
  FakeFrameView* ViewOf(FakeDoc* doc) { return dynamic_cast<FakeFrameView*>(doc->GetFirstView()); }
  CFrameSlider& Slider() { return m_frame->GetPlayBar()->GetSlider(); }
  int ShownPlayCommand() {
    CBitmapButtonStrip& strip = m_frame->GetPlayBar()->GetStrip();
    return strip.GetSelected() >= 0 ? strip.GetButton(strip.GetSelected()).id : -1;
  }

  wxDocManager* m_manager = nullptr;
  wxDocTemplate* m_frameTemplate = nullptr;
  wxDocTemplate* m_plainTemplate = nullptr;
  CKitMainFrame* m_frame = nullptr;
  std::vector<int> commands;
};

TEST_F(MainFrameTest, PickedFramesAndBarsFollowTheActiveDocumentOfTheKitsKindOnly) {
  FakeDoc* doc = Open(m_frameTemplate);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(m_frame->FindActiveFrameDocument(), static_cast<CKitFrameDocument*>(doc));

  m_frame->SyncPlayBar();
  EXPECT_EQ(Slider().GetModel().GetMin(), 0);
  EXPECT_EQ(Slider().GetModel().GetMax(), 49);
  EXPECT_EQ(Slider().GetModel().GetSelStart(), 5);
  EXPECT_EQ(Slider().GetModel().GetSelEnd(), 40);
  EXPECT_EQ(Slider().GetPos(), 7);
  EXPECT_EQ(ShownPlayCommand(), CPlayBar::PlayModeCommand(kPlayBackward));

  // A frame picked: buffer, document, slider; the views redrawn when asked.
  const int updates = ViewOf(doc)->updates;
  m_frame->GoToFrame(20, false);
  guitest::ProcessEvents();
  EXPECT_EQ(doc->GetPlayback()->GetCurrentFrame(), 20);
  EXPECT_EQ(doc->picked, std::vector<int>{20});
  EXPECT_EQ(Slider().GetPos(), 20);
  EXPECT_EQ(ViewOf(doc)->updates, updates);
  m_frame->GoToFrame(30, true);
  EXPECT_EQ(ViewOf(doc)->updates, updates + 1);
  // The slider's own pick goes the same way.
  wxCommandEvent picked(EVT_KIT_FRAME_PICKED);
  picked.SetInt(12);
  m_frame->GetEventHandler()->ProcessEvent(picked);
  EXPECT_EQ(doc->picked, (std::vector<int>{20, 30, 12}));

  // A new played range reaches the slider, not the position.
  doc->GetPlayback()->SetPlayRange(10, 25);
  m_frame->NotifyBars(CKitMainFrame::kBarPlayRange, 0);
  EXPECT_EQ(Slider().GetModel().GetSelStart(), 10);
  EXPECT_EQ(Slider().GetModel().GetSelEnd(), 25);
  m_frame->NotifyBars(CKitMainFrame::kBarFrame, 24);
  m_frame->NotifyBars(CKitMainFrame::kBarPlayCommand, ID_QUICK_FORWARD);
  guitest::ProcessEvents();
  EXPECT_EQ(Slider().GetPos(), 24);
  EXPECT_EQ(ShownPlayCommand(), int(ID_QUICK_FORWARD));

  // The zoom bar: the view's field of view; without a camera it stays.
  m_frame->SyncZoomBar();
  EXPECT_FLOAT_EQ(m_frame->GetZoomBar()->GetZoom(), 35.5f);
  EXPECT_EQ(m_frame->GetZoomBar()->GetSlider().GetModel().GetMin(), 10);
  EXPECT_EQ(m_frame->GetZoomBar()->GetSlider().GetModel().GetMax(), 80);

  // A document without a built capture: nothing moves.
  doc->built = false;
  m_frame->GoToFrame(3, true);
  EXPECT_EQ(doc->picked.size(), 3u);
  doc->built = true;

  // A window of another kind active: no active document, nothing follows.
  FakeDoc* text = Open(m_plainTemplate);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(m_frame->FindActiveFrameDocument(), nullptr);
  m_frame->GoToFrame(33, true);
  EXPECT_TRUE(text->picked.empty());
  EXPECT_EQ(doc->picked.size(), 3u);
  ViewOf(doc)->hasCamera = false;
  ViewOf(doc)->Activate(true);
  m_frame->GetZoomBar()->SetZoomRange(50.0f, 5.0f, 90.0f);
  m_frame->SyncZoomBar();
  EXPECT_FLOAT_EQ(m_frame->GetZoomBar()->GetZoom(), 50.0f);
}

// The menus and bars follow the window in front: a window with menus of its
// own shows them in place of the frame's and rests the play and zoom bars
// where they are (on show, taking no input), every bar staying where it is,
// so the document area neither moves nor changes size; the kit's windows
// bring back the frame's menus and wake the bars, as often as the user
// switches.
TEST_F(MainFrameTest, TheMenusAndBarsFollowTheWindowInFront) {
  // The manager owns its templates.
  auto* followed = new FakeTemplate<FollowedFrameView>(m_manager, "followed");
  auto* ownMenus = new FakeTemplate<OwnMenusView>(m_manager, "own menus");
  const auto titles = [this] {
    std::vector<std::string> shown;
    wxMenuBar* bar = m_frame->GetMenuBar();
    for (size_t i = 0; bar != nullptr && i < bar->GetMenuCount(); ++i) {
      shown.push_back(bar->GetMenuLabelText(i).utf8_string());
    }
    return shown;
  };
  const std::vector<std::string> frameMenus = titles();
  ASSERT_FALSE(frameMenus.empty());
  const std::vector<std::string> windowMenus = {"Edit", "Format"};
  const int mainBar = TestTable().mainBar.barId;
  const int documentBars[] = {mainBar, CKitMainFrame::kPlayBarId, CKitMainFrame::kZoomBarId};

  FakeDoc* document = Open(followed);
  ASSERT_NE(document, nullptr);
  m_frame->ShowDocumentBars();  // as a document does once it is loaded
  guitest::ProcessEvents();
  FakeDoc* withMenus = Open(ownMenus);
  ASSERT_NE(withMenus, nullptr);
  // As a click on the window's tab does.
  const auto bringToFront = [](wxDocument* doc) {
    wxView* view = doc->GetFirstView();
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
    view->Activate(true);
    guitest::ProcessEvents();
  };
  const wxRect area = m_frame->GetClientWindow()->GetScreenRect();
  const auto awake = [this](int bar) {
    return bar == CKitMainFrame::kPlayBarId ? m_frame->GetPlayBar()->IsEnabled()
           : bar == CKitMainFrame::kZoomBarId ? m_frame->GetZoomBar()->IsEnabled()
                                               : true;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    bringToFront(withMenus);
    EXPECT_EQ(titles(), windowMenus);
    for (int bar : documentBars) {
      EXPECT_TRUE(m_frame->IsBarShown(bar)) << bar << " with its own menus in front";
      EXPECT_EQ(awake(bar), bar == mainBar) << bar << " with its own menus in front";
    }
    EXPECT_TRUE(m_frame->IsBarShown(CKitMainFrame::kStatusBarId));
    EXPECT_EQ(m_frame->GetClientWindow()->GetScreenRect(), area) << "the document area moved";

    bringToFront(document);
    EXPECT_EQ(titles(), frameMenus);
    for (int bar : documentBars) {
      EXPECT_TRUE(m_frame->IsBarShown(bar) && awake(bar)) << bar << " with the kit's in front";
    }
    EXPECT_TRUE(m_frame->IsBarShown(CKitMainFrame::kStatusBarId));
    EXPECT_EQ(m_frame->GetClientWindow()->GetScreenRect(), area) << "the document area moved";
  }
  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
}

TEST_F(MainFrameTest, NewWindowAddsAViewOfTheActiveDocument) {
  m_frame->NewWindow();  // no document: nothing
  FakeDoc* doc = Open(m_frameTemplate);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->GetViewsVector().size(), 1u);
  m_frame->NewWindow();
  guitest::ProcessEvents();
  ASSERT_EQ(doc->GetViewsVector().size(), 2u);
  EXPECT_EQ(m_manager->GetCurrentView(), doc->GetViewsVector().back());
  EXPECT_NE(doc->GetViewsVector().back()->GetFrame(), doc->GetFirstView()->GetFrame());
}

// The window in front stays in front through a tile, whichever page it is:
// a document opened beside one with two windows (the programs tile the
// windows again as it opens) and each new window of it are the active
// ones afterwards, their tabs the one in front.
TEST_F(MainFrameTest, TheWindowInFrontStaysInFrontThroughATile) {
  auto inFront = [this](wxView* view) {
    SCOPED_TRACE(view->GetFrame()->GetLabel());
    EXPECT_EQ(m_manager->GetCurrentView(), view) << "another view is the current one";
    wxAuiNotebook* notebook = m_frame->GetNotebook();
    const int selected = notebook->GetSelection();
    ASSERT_NE(selected, wxNOT_FOUND);
    EXPECT_EQ(notebook->GetPage(size_t(selected)), view->GetFrame()) << "another window's tab is in front";
  };
  FakeDoc* first = Open(m_frameTemplate);
  ASSERT_NE(first, nullptr);
  m_frame->NewWindow();
  guitest::ProcessEvents();
  ASSERT_EQ(first->GetViewsVector().size(), 2u);
  FakeDoc* second = Open(m_frameTemplate);
  ASSERT_NE(second, nullptr);
  m_frame->TileAll();
  guitest::ProcessEvents();
  inFront(second->GetFirstView());
  EXPECT_EQ(m_frame->FindActiveFrameDocument(), static_cast<CKitFrameDocument*>(second));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "new window " << i + 1);
    m_frame->NewWindow();
    m_frame->TileAll();
    guitest::ProcessEvents();
    inFront(second->GetViewsVector().back());
  }
}

TEST_F(MainFrameTest, AHelpPageThatCannotShowIsAWarningOfTheReporter) {
  ScopedMessageRecorder recorder;
  m_frame->OpenHelpPage("/nonexistent/help/ContentHelp.htm");
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, "CSeverityDlg");
  EXPECT_EQ(recorder.GetRequests()[0].caption, "Warning");
  EXPECT_TRUE(recorder.GetRequests()[0].text.StartsWith("5013\n"));
  EXPECT_EQ(ErrorStackCount(), 0);
}

// A toolbar button with a drop-down menu shows the menu's items (ids the
// menu cannot hold mapped) and the chosen one reaches the frame under its
// command; other buttons and no document show nothing.
TEST_F(MainFrameTest, ADropDownButtonShowsItsMenuAndTheChoiceIsItsCommand) {
  ScopedMessageRecorder recorder;
  m_frame->ShowDropDownMenu(kLegsMenuButton);  // no document
  EXPECT_TRUE(recorder.GetRequests().empty());
  ASSERT_NE(Open(m_frameTemplate), nullptr);
  m_frame->ShowDocumentBars();
  guitest::ProcessEvents();

  std::vector<int> items;
  recorder.QueueAnswer(wxID_NONE, [&](const MessageRequest& r) {
    ASSERT_NE(r.menu, nullptr);
    for (wxMenuItem* item : r.menu->GetMenuItems()) {
      items.push_back(item->IsSeparator() ? 0 : TestTable().CommandOfMenuItem(item->GetId()));
    }
  });
  wxCommandEvent press(wxEVT_MENU, kLegsMenuButton);
  m_frame->GetEventHandler()->ProcessEvent(press);
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].kind, "PopupMenu");
  EXPECT_EQ(items, (std::vector<int>{kLegs, 0, kPosture}));

  // Posture chosen.
  commands.clear();
  recorder.QueueAnswer(TestTable().MenuItemId(kPosture));
  m_frame->ShowDropDownMenu(kLegsMenuButton);
  EXPECT_NE(std::find(commands.begin(), commands.end(), kPosture), commands.end());

  recorder.Clear();
  m_frame->ShowDropDownMenu(kPlainButton);
  EXPECT_TRUE(recorder.GetRequests().empty());
}

// The programs start maximised; the window manager's restore gives the
// window a size to work in, not a strip of its menu bar, and two tiled
// windows keep their split.
TEST_F(MainFrameTest, RestoringFromMaximisedGivesAWindowToWorkIn) {
  m_frame->Hide();
  auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
  const FrameCloser closer{frame};
  g_parent = frame;
  frame->ShowMaximised();
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsMaximized() && frame->GetSize().x > 900; }));
  FakeDoc* first = Open(m_frameTemplate);
  FakeDoc* second = Open(m_frameTemplate);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  frame->TileAll();
  guitest::ProcessEvents();
  auto share = [&] {
    const int a = first->GetFirstView()->GetFrame()->GetSize().x;
    const int b = second->GetFirstView()->GetFrame()->GetSize().x;
    return a + b > 0 ? double(a) / double(a + b) : 0.0;
  };
  const double tiled = share();
  ASSERT_GT(tiled, 0.3);

  const wxSize maximised = frame->GetSize();
  frame->Maximize(false);
  guitest::WaitUntil([&] { return !frame->IsMaximized() && frame->GetSize() != maximised; }, 10000);
  guitest::ProcessEvents();
  const wxSize restored = frame->GetSize();
  EXPECT_FALSE(frame->IsMaximized());
  EXPECT_TRUE(restored.x >= 640 && restored.y >= 480) << restored.x << "x" << restored.y;
  EXPECT_NEAR(share(), tiled, 0.1);

  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
  g_parent = m_frame;
  m_frame->Show();
}

// A size as large as the work area met while the window is not maximised
// is a maximise on its way (the size can come before the state), not a size
// of the window's own: a restore that the window manager leaves at the
// maximised size (as IceWM does) gives back the size the window had before.
TEST_F(MainFrameTest, ARestoreGivesBackTheWindowsOwnSizeNotOneAsLargeAsTheWorkArea) {
  m_frame->Hide();
  auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
  const FrameCloser closer{frame};
  g_parent = frame;
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  const int display = wxDisplay::GetFromWindow(frame);
  const wxRect area = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
  // Its own size, once the toolkit knows the manager's frame, seen at an
  // idle time.
  wxRect framed;
  ASSERT_TRUE(guitest::WaitUntilFramed(frame, &framed));
  const wxSize own(720, 520);
  frame->SetClientSize(own);
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->GetClientSize() == own && guitest::IsSettled(frame); }))
      << frame->GetClientSize().x << "x" << frame->GetClientSize().y;
  kittest::SettleFrame(*frame);
  // As large as the work area, not maximised.
  frame->SetSize(area);
  ASSERT_TRUE(guitest::WaitUntil([&] {
    return frame->GetSize() == area.GetSize() && guitest::ManagedFrameSize(frame) == area.GetSize();
  })) << "the window manager did not take the work area's size";
  ASSERT_FALSE(frame->IsMaximized());
  kittest::SettleFrame(*frame);

  frame->Maximize(true);
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsMaximized() && guitest::IsSettled(frame); }));
  kittest::SettleFrame(*frame);
  guitest::RestoreAtMaximisedSize(frame);
  auto restored = [&] { return !frame->IsMaximized() && frame->GetClientSize() == own; };
  guitest::WaitUntil([&] { return !frame->IsMaximized(); }, 10000);
  guitest::WaitUntil(restored, 10000);
  kittest::SettleFrame(*frame);
  EXPECT_FALSE(frame->IsMaximized());
  const auto text = [](const wxSize& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); };
  EXPECT_EQ(text(frame->GetClientSize()), text(own))
      << "not the window's own size inside; the work area is " << text(area.GetSize());
  g_parent = m_frame;
  m_frame->Show();
}

// The window never lies past its screen's work area unmaximised: as made
// (its own size is larger than a 1024 x 768 screen holds; registered on such
// a screen too), or asked larger than the screen (the manager's frame comes
// on top of a size asked before it is known). Where the manager gives the
// window its frame, the framed window lies inside the work area.
TEST_F(MainFrameTest, AnUnmaximisedWindowLiesInsideTheWorkAreaWithItsFrame) {
  const struct {
    const char* name;
    wxSize grow;  // asked beyond the work area; none: as made
  } cases[] = {{"as made", wxSize()}, {"asked larger than the work area", wxSize(300, 200)}};
  m_frame->Hide();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
    const FrameCloser closer{frame};
    g_parent = frame;
    ASSERT_TRUE(guitest::ShowAndWait(frame));
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect area = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
    wxRect framed;
    ASSERT_TRUE(guitest::WaitUntilFramed(frame, &framed)) << "the window manager's frame";
    if (c.grow != wxSize()) {
      frame->SetSize(wxRect(area.GetPosition(), area.GetSize() + c.grow));
      guitest::WaitUntil([&] { return frame->GetSize() != framed.GetSize(); }, 5000);
    }
    auto inside = [&] {
      const wxRect now = guitest::ManagedFrameRect(frame);
      return !now.IsEmpty() && area.Contains(now) && guitest::IsSettled(frame);
    };
    guitest::WaitUntil(inside, 5000);
    const wxRect now = guitest::ManagedFrameRect(frame);
    EXPECT_TRUE(area.Contains(now)) << "the framed window " << now.width << "x" << now.height << " at " << now.x
                                    << "," << now.y << " past the work area " << area.width << "x" << area.height
                                    << " at " << area.x << "," << area.y;
    EXPECT_FALSE(frame->IsMaximized());
  }
  g_parent = m_frame;
  m_frame->Show();
}

// A window closed, as its tab's close button closes it, or a document closed
// with all its windows: the window in front stays in front when it is not
// the one that goes; when it goes, another window of its document comes to
// the front, else the tab that takes its place in its pane, else the pane
// after it (the one before, for the last pane); never the first tab for its
// index. The pages are windows of documents A, B, C (A1, A2: two windows of
// A, in the order opened). Every pane then shows its tab in front, drawn
// (the notes closed beside a kick in another pane left it a blank page).
TEST_F(MainFrameTest, ClosingAWindowLeavesTheOneInFrontOrGivesTheFrontToTheNeighbourTheUserSees) {
  const struct {
    const char* name;
    std::vector<std::string> pages;
    bool tiled;
    const char* front;
    const char* closed;
    bool wholeDocument;  // File > Close of its document, else its window
    const char* expected;
    bool lastAsTab = false;  // the last opened after the tiling, a tab beside the one before
  } cases[] = {
      {"tiled, the last closed, the middle in front", {"A", "B", "C"}, true, "B", "C", false, "B"},
      {"tiled, the first closed, the last in front", {"A", "B", "C"}, true, "C", "A", false, "C"},
      {"tiled, the middle closed, the first in front", {"A", "B", "C"}, true, "A", "B", false, "A"},
      {"tiled, the middle in front closed", {"A", "B", "C"}, true, "B", "B", false, "C"},
      {"tiled, the last in front closed", {"A", "B", "C"}, true, "C", "C", false, "B"},
      {"tiled, the last's document closed, the middle in front", {"A", "B", "C"}, true, "B", "C", true, "B"},
      {"tabs, the last closed, the middle in front", {"A", "B", "C"}, false, "B", "C", false, "B"},
      {"tabs, the middle in front closed", {"A", "B", "C"}, false, "B", "B", false, "C"},
      // The tab after the one that goes would take its place, were the
      // window in front not kept.
      {"tabs, the middle's document closed, the first in front", {"A", "B", "C"}, false, "A", "B", true, "A"},
      {"tiled, a window of the document in front closed", {"A1", "A2", "B", "C"}, true, "A1", "A2", false, "A1"},
      {"tiled, the window in front closed, its document has another", {"A1", "A2", "B", "C"}, true, "A2", "A2", false,
       "A1"},
      {"tiled, the fourth window in front closed", {"A1", "A2", "A3", "A4", "B"}, true, "A4", "A4", false, "A3"},
      {"tiled, the document of the window in front closed", {"A1", "A2", "B", "C"}, true, "A2", "A1", true, "B"},
      {"tiled, a tab beside the last closed, the first in front", {"A", "B", "C"}, true, "A", "C", false, "A", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, wxView*> views;
    std::map<char, FakeDoc*> docs;
    for (const std::string& page : c.pages) {
      if (c.lastAsTab && page == c.pages.back()) {
        m_frame->TileAll();
        guitest::ProcessEvents();
      }
      if (docs.count(page[0]) == 0) {
        docs[page[0]] = Open(m_frameTemplate);
        ASSERT_NE(docs[page[0]], nullptr);
      } else {
        docs[page[0]]->GetFirstView()->Activate(true);
        m_frame->NewWindow();
        guitest::ProcessEvents();
      }
      views[page] = docs[page[0]]->GetViewsVector().back();
    }
    if (c.tiled && !c.lastAsTab) m_frame->TileAll();
    guitest::ProcessEvents();
    auto* front = dynamic_cast<wxAuiMDIChildFrame*>(views[c.front]->GetFrame());
    ASSERT_NE(front, nullptr);
    front->Activate();
    guitest::ProcessEvents();
    ASSERT_EQ(m_manager->GetCurrentView(), views[c.front]);

    if (c.wholeDocument) {
      ASSERT_TRUE(m_manager->CloseDocument(docs[c.closed[0]], true));
    } else {
      ASSERT_TRUE(views[c.closed]->GetFrame()->Close());
    }
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    wxView* expected = views[c.expected];
    const auto nameOf = [&](const wxView* view) {
      for (const auto& [name, known] : views) {
        if (known == view && (c.wholeDocument ? name[0] != c.closed[0] : name != c.closed)) return name;
      }
      return std::string(view == nullptr ? "none" : "another");
    };
    EXPECT_EQ(nameOf(m_manager->GetCurrentView()), c.expected) << "the wrong view is the current one";
    wxAuiNotebook* notebook = m_frame->GetNotebook();
    const int selected = notebook->GetSelection();
    ASSERT_NE(selected, wxNOT_FOUND);
    EXPECT_EQ(notebook->GetPage(size_t(selected)), expected->GetFrame()) << "another window's tab is in front";
    for (const auto& [name, view] : views) {
      if (c.wholeDocument ? name[0] == c.closed[0] : name == c.closed) continue;
      wxAuiTabCtrl* tabs = nullptr;
      int index = 0;
      ASSERT_TRUE(notebook->FindTab(view->GetFrame(), &tabs, &index)) << name;
      if (tabs->GetActivePage() != index) continue;
      wxWindow* page = view->GetFrame();
      EXPECT_TRUE(guitest::WaitUntil([&] { return page->IsShownOnScreen(); }, 5000)) << name << " not on show in its pane";
      const wxPoint middle(page->GetClientSize().x / 2, page->GetClientSize().y / 2);
      EXPECT_TRUE(guitest::WaitUntil([&] { return guitest::ScreenPixel(page, middle) == kPageColour; }, 5000))
          << name << " not drawn in its pane";
    }
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}

// A window with a bar 600 pixels wide (notes) opened beside three tiled
// windows gets a pane its bar fits in, the others keep panes of their own
// beside it.
TEST_F(MainFrameTest, AWindowOpenedBesideTiledWindowsGetsAPaneItsBarsFitIn) {
  auto* wide = new FakeTemplate<WideBarsView>(m_manager, "wide bars");
  std::vector<FakeDoc*> docs = {Open(m_frameTemplate), Open(m_frameTemplate), Open(m_frameTemplate)};
  ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
  m_frame->TileAll();
  guitest::ProcessEvents();
  FakeDoc* notes = Open(wide);
  ASSERT_NE(notes, nullptr);
  wxWindow* page = notes->GetFirstView()->GetFrame();
  EXPECT_TRUE(guitest::WaitUntil([&] { return page->IsShownOnScreen() && page->GetSize().x >= kWideBarWidth; }, 5000))
      << "its pane is " << page->GetSize().x << " pixels wide";
  EXPECT_EQ(m_manager->GetCurrentView(), notes->GetFirstView()) << "it is not in front";
  for (FakeDoc* doc : docs) {
    wxWindow* other = doc->GetFirstView()->GetFrame();
    EXPECT_TRUE(other->IsShownOnScreen()) << "a window lost its pane";
    EXPECT_FALSE(other->GetScreenRect().Intersects(page->GetScreenRect())) << "a window under it";
  }
  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
}

// Where a window of each kind is on show and what it needs: three windows
// that draw a scene (kicks: 250 pixels each at least) and two with bars
// 600 pixels wide (notes), tiled as the programs tile them (the scenes as
// they open, the wide ones placed as they come), then again by Tile
// Vertically. With room for a pane each, each has one; with less, the
// wide ones share one pane as tabs, then the scenes share theirs, and in a
// narrow window all share one. Every window is reachable by its tab and,
// in front of its pane, at least as large as it needs, on show and drawn,
// clear of the other panes.
TEST_F(MainFrameTest, WindowsOpenedTogetherEachGetAPaneTheyAreUsableInOrATabOfOne) {
  auto* roomy = new FakeTemplate<RoomyView>(m_manager, "roomy");
  auto* wide = new FakeTemplate<WideBarsView>(m_manager, "wide bars");
  const struct {
    int width;
    int panes;
  } cases[] = {{1270, 3}, {1000, 2}, {700, 1}};
  m_frame->Hide();
  for (const auto& c : cases) {
    for (const bool byMenu : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.width << " pixels wide, " << (byMenu ? "Tile Vertically" : "as they open"));
      auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
      const FrameCloser closer{frame};
      g_parent = frame;
      frame->SetSize(c.width, 700);
      ASSERT_TRUE(guitest::ShowAndWait(frame));
      std::vector<FakeDoc*> scenes;
      for (int i = 0; i < 3; ++i) {
        scenes.push_back(Open(roomy));
        ASSERT_NE(scenes.back(), nullptr);
        if (i > 0) frame->TileAll();
        guitest::ProcessEvents();
      }
      std::vector<FakeDoc*> notes = {Open(wide), Open(wide)};
      ASSERT_EQ(std::count(notes.begin(), notes.end(), nullptr), 0);
      for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
      if (byMenu) frame->TileAll();
      guitest::ProcessEvents();

      wxAuiNotebook* notebook = frame->GetNotebook();
      std::vector<wxAuiTabCtrl*> rows;
      for (FakeDoc* doc : {scenes[0], scenes[1], scenes[2], notes[0], notes[1]}) {
        wxAuiTabCtrl* tabs = nullptr;
        int index = 0;
        ASSERT_TRUE(notebook->FindTab(doc->GetFirstView()->GetFrame(), &tabs, &index)) << "a window without a tab";
        if (std::find(rows.begin(), rows.end(), tabs) == rows.end()) rows.push_back(tabs);
      }
      EXPECT_EQ(int(rows.size()), c.panes) << "panes";
      for (FakeDoc* doc : {scenes[0], scenes[1], scenes[2], notes[0], notes[1]}) {
        wxWindow* page = doc->GetFirstView()->GetFrame();
        const bool scene = std::find(scenes.begin(), scenes.end(), doc) != scenes.end();
        SCOPED_TRACE(scene ? "a scene" : "a wide one");
        notebook->SetSelection(size_t(notebook->GetPageIndex(page)));
        guitest::ProcessEvents();
        const wxSize least = scene ? wxSize(250, 250) : wxSize(kWideBarWidth, 30);
        EXPECT_TRUE(guitest::WaitUntil([&] { return page->IsShownOnScreen(); }, 5000)) << "not on show";
        EXPECT_GE(page->GetSize().x, least.x);
        EXPECT_GE(page->GetSize().y, least.y);
        EXPECT_TRUE(frame->GetClientWindow()->GetScreenRect().Contains(page->GetScreenRect())) << "outside the area";
        const wxPoint middle(page->GetClientSize().x / 2, page->GetClientSize().y / 2);
        EXPECT_TRUE(guitest::WaitUntil([&] { return guitest::ScreenPixel(page, middle) == kPageColour; }, 5000))
            << "not drawn";
        for (FakeDoc* other : {scenes[0], scenes[1], scenes[2], notes[0], notes[1]}) {
          wxWindow* window = other->GetFirstView()->GetFrame();
          if (other == doc || !window->IsShown()) continue;
          EXPECT_FALSE(window->GetScreenRect().Intersects(page->GetScreenRect())) << "a window over it";
        }
      }
      m_manager->CloseDocuments(true);
      guitest::ProcessEvents();
    }
  }
  g_parent = m_frame;
  m_frame->Show();
}

// A wide window (notes) opened while a scene's narrow pane is in front
// beside a pane of wide windows goes as a tab into the wide windows' pane,
// where its bars fit, in front; the scene keeps its pane. Tiled or sized
// by the user alike.
TEST_F(MainFrameTest, AWideWindowOpenedGoesWhereWindowsOfItsKindAre) {
  auto* roomy = new FakeTemplate<RoomyView>(m_manager, "roomy");
  auto* wide = new FakeTemplate<WideBarsView>(m_manager, "wide bars");
  const wxSize size = m_frame->GetSize();
  // Wide enough that a split of the user's own gives the wide windows their
  // width.
  m_frame->SetSize(1270, 700);
  for (const bool tiled : {true, false}) {
    SCOPED_TRACE(tiled ? "tiled" : "sized by the user");
    FakeDoc* scene = Open(roomy);
    FakeDoc* first = Open(wide);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(first, nullptr);
    wxAuiNotebook* notebook = m_frame->GetNotebook();
    if (tiled) {
      m_frame->TileAll();
    } else {
      // A split of the user's own (a tab dragged aside).
      notebook->Split(size_t(notebook->GetPageIndex(first->GetFirstView()->GetFrame())), wxRIGHT);
    }
    guitest::ProcessEvents();
    wxWindow* scenePage = scene->GetFirstView()->GetFrame();
    wxAuiTabCtrl* sceneTabs = nullptr;
    wxAuiTabCtrl* wideTabs = nullptr;
    int index = 0;
    ASSERT_TRUE(notebook->FindTab(scenePage, &sceneTabs, &index));
    ASSERT_TRUE(notebook->FindTab(first->GetFirstView()->GetFrame(), &wideTabs, &index));
    ASSERT_NE(sceneTabs, wideTabs) << "not side by side";
    dynamic_cast<wxAuiMDIChildFrame*>(scenePage)->Activate();
    guitest::ProcessEvents();
    FakeDoc* second = Open(wide);
    ASSERT_NE(second, nullptr);
    wxWindow* page = second->GetFirstView()->GetFrame();
    wxAuiTabCtrl* tabs = nullptr;
    EXPECT_TRUE(guitest::WaitUntil([&] { return notebook->FindTab(page, &tabs, &index) && tabs == wideTabs; }, 5000))
        << "not beside the other wide window";
    EXPECT_TRUE(guitest::WaitUntil([&] { return page->IsShownOnScreen() && page->GetSize().x >= kWideBarWidth; }, 5000))
        << "its pane is " << page->GetSize().x << " pixels wide";
    EXPECT_EQ(m_manager->GetCurrentView(), second->GetFirstView()) << "it is not in front";
    EXPECT_TRUE(scenePage->IsShownOnScreen()) << "the scene lost its pane";
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
  m_frame->SetSize(size);
}

// One of three tiled windows closed (by its window or its document), the
// two left share the whole area equally, and keep doing so on a resize;
// so do three of four, and four of five.
TEST_F(MainFrameTest, TheRoomOfAClosedTiledWindowIsSharedOutAmongTheOthers) {
  const struct {
    int windows;
    int closed;
    bool wholeDocument;
  } cases[] = {{3, 0, false}, {3, 1, false}, {3, 2, false}, {3, 1, true}, {4, 0, false}, {5, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.closed + 1 << " of " << c.windows << " closed"
                                    << (c.wholeDocument ? " with its document" : ""));
    std::vector<FakeDoc*> docs;
    for (int i = 0; i < c.windows; ++i) docs.push_back(Open(m_frameTemplate));
    ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
    m_frame->TileAll();
    guitest::ProcessEvents();
    if (c.wholeDocument) {
      ASSERT_TRUE(m_manager->CloseDocument(docs[size_t(c.closed)], true));
    } else {
      ASSERT_TRUE(docs[size_t(c.closed)]->GetFirstView()->GetFrame()->Close());
    }
    docs.erase(docs.begin() + c.closed);
    // Empty when the windows left are tiled in equal shares of the area.
    auto unshared = [&]() -> std::string {
      std::vector<wxRect> rects;
      for (FakeDoc* doc : docs) rects.push_back(doc->GetFirstView()->GetFrame()->GetScreenRect());
      const wxRect client = m_frame->GetClientWindow()->GetScreenRect();
      testing::Message sizes;
      for (const wxRect& r : rects) sizes << r.x << "," << r.y << " " << r.width << "x" << r.height << "; ";
      for (size_t i = 1; i < rects.size(); ++i) {
        if (rects[i].x < rects[i - 1].GetRight()) return "a pane over the one before: " + sizes.GetString();
        if (std::abs(rects[i].width - rects[0].width) > 2) return "unequal widths: " + sizes.GetString();
      }
      if (rects.back().GetRight() - rects.front().x < client.width * 9 / 10) {
        return "the area not taken: " + sizes.GetString();
      }
      return std::string();
    };
    guitest::WaitUntil([&] { return unshared().empty(); }, 5000);
    EXPECT_EQ(unshared(), "");
    const wxSize before = m_frame->GetSize();
    m_frame->SetSize(before.x - 100, before.y);
    guitest::WaitUntil([&] { return m_frame->GetSize() != before; }, 5000);
    guitest::WaitUntil([&] { return unshared().empty(); }, 5000);
    EXPECT_EQ(unshared(), "") << "after a resize";
    m_frame->SetSize(before);
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}

// Three tiled windows, the sash between the first two dragged 80 pixels
// left: when the last closes, the two left take the whole area in the
// shares the user gave them (not the first all of the room it leaves).
TEST_F(MainFrameTest, TheRoomOfAClosedWindowGoesToTheOthersInTheSharesTheUserGaveThem) {
  std::vector<FakeDoc*> docs;
  for (int i = 0; i < 3; ++i) docs.push_back(Open(m_frameTemplate));
  ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
  m_frame->TileAll();
  guitest::ProcessEvents();
  ASSERT_TRUE(guitest::WaitForWindowManager());
  auto panes = [&] {
    std::vector<wxRect> rects;
    for (size_t i = 0; i < 2; ++i) rects.push_back(docs[i]->GetFirstView()->GetFrame()->GetScreenRect());
    return rects;
  };
  wxWindow* area = m_frame->GetClientWindow();
  const std::vector<wxRect> tiled = panes();
  const wxPoint sash = area->ScreenToClient(
      wxPoint((tiled[0].GetRight() + tiled[1].x) / 2 + 1, tiled[0].y + tiled[0].height / 2));
  guitest::Press(area, sash);
  guitest::MoveTo(area, sash - wxPoint(40, 0));
  guitest::MoveTo(area, sash - wxPoint(80, 0));
  guitest::Release(area, sash - wxPoint(80, 0));
  ASSERT_TRUE(guitest::WaitUntil([&] { return panes()[1].width > tiled[1].width + 40; }, 10000))
      << "the sash did not move";
  guitest::ProcessEvents();
  const std::vector<wxRect> sized = panes();
  const double share = double(sized[1].width) / double(sized[0].width + sized[1].width);

  ASSERT_TRUE(docs[2]->GetFirstView()->GetFrame()->Close());
  const wxRect client = area->GetScreenRect();
  const auto shared = [&] {
    const std::vector<wxRect> now = panes();
    const double ratio = double(now[1].width) / double(now[0].width + now[1].width);
    return now[1].GetRight() - now[0].x >= client.width * 9 / 10 && std::abs(ratio - share) <= 0.02;
  };
  guitest::WaitUntil(shared, 5000);
  const std::vector<wxRect> left = panes();
  EXPECT_TRUE(shared()) << left[0].width << " and " << left[1].width << " from " << sized[0].width << " and "
                        << sized[1].width << " in an area of " << client.width;
  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
}

// One Ctrl+Tab brings the next window to the front, Ctrl+Shift+Tab the
// previous one, round from the last to the first, wherever the keyboard is
// in the frame (a click on a tab leaves it in the tab row), windows with
// menus of their own (notes) among them, tiled or in tabs.
TEST_F(MainFrameTest, OneCtrlTabBringsTheNextWindowToTheFront) {
  auto* ownMenus = new FakeTemplate<OwnMenusView>(m_manager, "own menus");
  for (const bool tiled : {false, true}) {
    SCOPED_TRACE(tiled ? "tiled" : "in tabs");
    std::vector<FakeDoc*> docs = {Open(m_frameTemplate), Open(ownMenus), Open(m_frameTemplate)};
    ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
    if (tiled) m_frame->TileAll();
    dynamic_cast<wxAuiMDIChildFrame*>(docs[0]->GetFirstView()->GetFrame())->Activate();
    guitest::ProcessEvents();
    ASSERT_TRUE(guitest::Activate(m_frame)) << "the main window did not get the keyboard";
    // The keyboard in the tab row, as after a click on a tab.
    wxWindow* tabRow = nullptr;
    for (wxWindow* child : m_frame->GetNotebook()->GetChildren()) {
      if (dynamic_cast<wxAuiTabCtrl*>(child) != nullptr && child->IsShown()) tabRow = child;
    }
    ASSERT_NE(tabRow, nullptr);
    tabRow->SetFocus();
    guitest::ProcessEvents();
    const struct {
      int modifiers;
      int expected;
    } presses[] = {{wxMOD_CONTROL, 1}, {wxMOD_CONTROL, 2}, {wxMOD_CONTROL, 0},
                   {wxMOD_CONTROL | wxMOD_SHIFT, 2}, {wxMOD_CONTROL | wxMOD_SHIFT, 1}};
    int pressed = 0;
    for (const auto& press : presses) {
      SCOPED_TRACE(testing::Message() << "press " << ++pressed);
      wxView* const before = m_manager->GetCurrentView();
      wxUIActionSimulator().Char(WXK_TAB, press.modifiers);
      wxView* awaited = docs[size_t(press.expected)]->GetFirstView();
      // The press handled (another window in front), then whatever it set
      // going: the window in front is the one it brought, or another press
      // would only wait in vain.
      ASSERT_TRUE(guitest::WaitUntil([&] { return m_manager->GetCurrentView() != before; }, 5000))
          << "the press brought no window to the front";
      for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
      ASSERT_EQ(m_manager->GetCurrentView(), awaited) << "window " << press.expected << " is not in front";
      const int selected = m_frame->GetNotebook()->GetSelection();
      ASSERT_NE(selected, wxNOT_FOUND);
      EXPECT_EQ(m_frame->GetNotebook()->GetPage(size_t(selected)), awaited->GetFrame()) << "its tab is not in front";
    }
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
}

// Tile Vertically lays the windows side by side, tiling horizontally one
// above the other, in the order they were opened, in panes of one size
// across the whole client area: windows that share one tab control and
// windows tiled before alike (the programs tile again as each new document
// opens).
TEST_F(MainFrameTest, TilingGivesEveryWindowAnEqualPane) {
  const struct {
    wxOrientation orientation;
    int windows;
  } cases[] = {{wxVERTICAL, 2}, {wxVERTICAL, 3}, {wxVERTICAL, 4},
               {wxHORIZONTAL, 2}, {wxHORIZONTAL, 3}, {wxHORIZONTAL, 4}};
  m_frame->Hide();
  for (const auto& c : cases) {
    const bool sideBySide = c.orientation == wxVERTICAL;
    SCOPED_TRACE(testing::Message() << c.windows << " windows tiled " << (sideBySide ? "vertically" : "horizontally"));
    auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
    const FrameCloser closer{frame};
    g_parent = frame;
    ASSERT_TRUE(guitest::ShowAndWait(frame));
    std::vector<FakeDoc*> docs;
    // Along: the tiling's direction; across: the other.
    auto along = [&](const wxRect& r) { return sideBySide ? r.width : r.height; };
    auto across = [&](const wxRect& r) { return sideBySide ? r.height : r.width; };
    auto start = [&](const wxRect& r) { return sideBySide ? r.x : r.y; };
    auto tileAndCheck = [&](const char* when) {
      SCOPED_TRACE(when);
      frame->TileAll(c.orientation);
      guitest::ProcessEvents();
      std::vector<wxRect> panes;
      for (FakeDoc* doc : docs) panes.push_back(doc->GetFirstView()->GetFrame()->GetScreenRect());
      testing::Message sizes;
      for (const wxRect& r : panes) sizes << r.x << "," << r.y << " " << r.width << "x" << r.height << "; ";
      SCOPED_TRACE(sizes);
      const auto [small, large] = std::minmax_element(
          panes.begin(), panes.end(), [&](const wxRect& a, const wxRect& b) { return along(a) < along(b); });
      EXPECT_LE(along(*large) - along(*small), 2);
      for (size_t i = 1; i < panes.size(); ++i) {
        EXPECT_LE(std::abs(across(panes[i]) - across(panes[0])), 2);
        // Beside the one before, not over it, in the order they were opened.
        EXPECT_GE(start(panes[i]), start(panes[i - 1]) + along(panes[i - 1]));
      }
      // Together they take the client area, sashes and borders aside.
      const wxRect client = frame->GetClientWindow()->GetScreenRect();
      EXPECT_GE(start(panes.back()) + along(panes.back()) - start(panes.front()), along(client) * 9 / 10);
    };
    for (int i = 0; i < c.windows; ++i) docs.push_back(Open(m_frameTemplate));
    ASSERT_EQ(docs.size(), size_t(c.windows));
    ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
    tileAndCheck("in one tab control");
    docs.push_back(Open(m_frameTemplate));
    ASSERT_NE(docs.back(), nullptr);
    tileAndCheck("one more window, tiled again");
    m_manager->CloseDocuments(true);
    guitest::ProcessEvents();
  }
  g_parent = m_frame;
  m_frame->Show();
}

// Six windows of one kind (a swing's New Window until six) that draw a
// scene, tiled in a window 1024 pixels wide, the last in front: they take
// more than one pane; each pane's tab row, too narrow for its tabs, shows its
// active tab whole with its close box, the one in front bold right after the
// tiling, the others plain. The same after a tab of another pane is chosen.
TEST_F(MainFrameTest, SixWindowsOfOneKindTiledInANarrowWindowShowEachActiveTabWhole) {
  auto* roomy = new FakeTemplate<RoomyView>(m_manager, "roomy");
  m_frame->Hide();
  auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
  const FrameCloser closer{frame};
  g_parent = frame;
  frame->SetSize(1024, 700);
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  wxAuiNotebook* notebook = frame->GetNotebook();
  notebook->SetArtProvider(new RecordingTabArt);
  std::vector<wxWindow*> pages;
  for (int i = 0; i < 6; ++i) {
    FakeDoc* doc = Open(roomy);
    ASSERT_NE(doc, nullptr);
    pages.push_back(doc->GetFirstView()->GetFrame());
    dynamic_cast<wxAuiMDIChildFrame*>(pages.back())->SetTitle(wxString::Format("the morning swing.ovx:%d", i + 1));
  }
  guitest::ProcessEvents();
  const auto expectActiveTabsWhole = [&](wxWindow* front) {
    std::vector<wxAuiTabCtrl*> rows;
    for (wxWindow* page : pages) {
      wxAuiTabCtrl* tabs = nullptr;
      int index = 0;
      ASSERT_TRUE(notebook->FindTab(page, &tabs, &index)) << "a window without a tab";
      if (std::find(rows.begin(), rows.end(), tabs) == rows.end()) rows.push_back(tabs);
    }
    EXPECT_GT(rows.size(), 1u) << "one pane of six tabs";
    for (wxAuiTabCtrl* row : rows) {
      const int active = row->GetActivePage();
      ASSERT_GE(active, 0);
      wxWindow* shown = row->GetWindowFromIdx(size_t(active));
      const std::pair<wxWindow*, wxWindow*> key(row, shown);
      const bool inFront = shown == front;
      SCOPED_TRACE(testing::Message() << "the pane of tab " << row->GetPage(size_t(active)).caption
                                      << (inFront ? ", in front" : ""));
      // What is wrong with how the row last drew its active tab (the row
      // draws again once it has scrolled to it).
      const auto problem = [&]() -> std::string {
        if (g_drawnTabs.count(key) == 0 || !g_drawnTabs[key].active) return "not drawn as the active tab";
        const DRAWN_TAB& drawn = g_drawnTabs[key];
        testing::Message where;
        where << " (tab " << drawn.tab.x << ".." << drawn.tab.GetRight() << ", close box ending at "
              << drawn.close.GetRight() << ", room " << drawn.room.x << ".." << drawn.room.GetRight() << ")";
        if (drawn.tab.x < drawn.room.x) return "scrolled out on the left" + where.GetString();
        if (drawn.tab.GetRight() > drawn.room.GetRight()) return "cut" + where.GetString();
        if (drawn.close.IsEmpty() || drawn.close.GetRight() > drawn.room.GetRight()) {
          return "its close box cut" + where.GetString();
        }
        if (drawn.bold != inFront) return inFront ? "in front but not bold" : "behind but bold";
        return std::string();
      };
      guitest::WaitUntil([&] { return problem().empty(); }, 5000);
      EXPECT_EQ(problem(), "") << "its active tab whole, bold in front only";
    }
  };
  {
    SCOPED_TRACE("tiled");
    g_drawnTabs.clear();
    frame->TileAll();
    guitest::ProcessEvents();
    expectActiveTabsWhole(pages.back());
  }
  {
    SCOPED_TRACE("the first window chosen");
    g_drawnTabs.clear();
    notebook->SetSelection(size_t(notebook->GetPageIndex(pages.front())));
    guitest::ProcessEvents();
    expectActiveTabsWhole(pages.front());
  }
  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
  g_parent = m_frame;
  m_frame->Show();
}

// Tiled panes keep their windows as they are through a size the area only
// passes through on the way to the next (a restore, a maximise): they are
// shared out again for the size it stays at, not for one on the way.
TEST_F(MainFrameTest, ASizePassedThroughLeavesTheTiledPanesAsTheyWere) {
  auto* roomy = new FakeTemplate<RoomyView>(m_manager, "roomy");
  auto* wide = new FakeTemplate<WideBarsView>(m_manager, "wide bars");
  const wxSize size = m_frame->GetSize();
  m_frame->SetSize(1270, 700);
  ASSERT_TRUE(guitest::WaitUntil([&] { return m_frame->GetSize().x == 1270; }, 5000)) << "the window at 1270 pixels";
  std::vector<FakeDoc*> docs = {Open(roomy), Open(roomy), Open(wide)};
  ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
  m_frame->TileAll();
  guitest::ProcessEvents();
  wxAuiNotebook* notebook = m_frame->GetNotebook();
  const auto rows = [&] {
    std::vector<wxAuiTabCtrl*> tabs;
    for (FakeDoc* doc : docs) {
      int index = 0;
      tabs.push_back(nullptr);
      notebook->FindTab(doc->GetFirstView()->GetFrame(), &tabs.back(), &index);
    }
    return tabs;
  };
  const std::vector<wxAuiTabCtrl*> tiled = rows();
  ASSERT_EQ(std::set<wxAuiTabCtrl*>(tiled.begin(), tiled.end()).size(), 3u) << "a pane each";
  wxWindow* area = m_frame->GetClientWindow();
  const wxSize stays = area->GetSize();
  // Too narrow for a pane each, on the way back to where it was.
  area->SetSize(wxSize(500, stays.y));
  area->SetSize(stays);
  for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
  EXPECT_EQ(rows(), tiled) << "the panes made again";
  for (FakeDoc* doc : docs) {
    EXPECT_TRUE(doc->GetFirstView()->GetFrame()->IsShownOnScreen()) << "a window lost its pane";
  }
  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
  m_frame->SetSize(size);
}

// New Window three times and Tile Vertically on a maximised window, then
// the window manager's restore, a maximise and a narrower window: each time
// four equal panes side by side across the whole area, none hidden. Once
// the user drags a sash the panes keep the sizes he gave them.
TEST_F(MainFrameTest, TiledWindowsAreLaidOutAgainOnEveryResizeUntilTheUserResizesOne) {
  m_frame->Hide();
  auto* frame = new CKitMainFrame(m_manager, "kit", TestTable(), nullptr);
  const FrameCloser closer{frame};
  g_parent = frame;
  frame->ShowMaximised();
  ASSERT_TRUE(guitest::WaitUntil([&] { return frame->IsMaximized() && frame->GetSize().x > 900; }));
  std::vector<FakeDoc*> docs;
  for (int i = 0; i < 4; ++i) docs.push_back(Open(m_frameTemplate));
  ASSERT_EQ(std::count(docs.begin(), docs.end(), nullptr), 0);
  frame->TileAll();
  guitest::ProcessEvents();
  auto panes = [&] {
    std::vector<wxRect> rects;
    for (FakeDoc* doc : docs) rects.push_back(doc->GetFirstView()->GetFrame()->GetScreenRect());
    return rects;
  };
  auto describe = [](const std::vector<wxRect>& rects) {
    testing::Message m;
    for (const wxRect& r : rects) m << r.x << "," << r.y << " " << r.width << "x" << r.height << "; ";
    return m;
  };
  // Empty when the panes are tiled in equal shares of the area.
  auto untiled = [&]() -> std::string {
    const std::vector<wxRect> rects = panes();
    const wxRect client = frame->GetClientWindow()->GetScreenRect();
    int least = rects[0].width;
    int most = rects[0].width;
    for (size_t i = 0; i < rects.size(); ++i) {
      least = std::min(least, rects[i].width);
      most = std::max(most, rects[i].width);
      if (i > 0 && rects[i].x < rects[i - 1].GetRight()) return "a pane over the one before";
      if (!client.Contains(rects[i])) return "a pane outside the area";
    }
    if (most - least > 2) return "unequal widths";
    if (rects.back().GetRight() - rects.front().x < client.width * 9 / 10) return "the area not taken";
    return std::string();
  };
  ASSERT_EQ(untiled(), "") << describe(panes());

  // Each step waits for the window manager's answer to it (a restore comes
  // in more than one resize), so the next one starts from where it left.
  const int maximisedWidth = frame->GetSize().x;
  int narrowedWidth = 0;
  const struct {
    const char* what;
    std::function<void()> act;
    std::function<bool()> done;
  } steps[] = {
      {"restored", [&] { frame->Maximize(false); },
       [&] { return !frame->IsMaximized() && frame->GetSize().x < maximisedWidth; }},
      {"maximised again", [&] { frame->Maximize(true); },
       [&] { return frame->IsMaximized() && frame->GetSize().x == maximisedWidth; }},
      {"restored again", [&] { frame->Maximize(false); },
       [&] { return !frame->IsMaximized() && frame->GetSize().x < maximisedWidth; }},
      {"narrowed",
       [&] {
         narrowedWidth = frame->GetSize().x - 200;
         frame->SetSize(narrowedWidth, frame->GetSize().y);
       },
       [&] { return frame->GetSize().x == narrowedWidth; }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_TRUE(guitest::WaitUntil([&] { return step.done() && guitest::IsSettled(frame); }, 10000))
        << "the window manager's answer: " << frame->GetSize().x << " x " << frame->GetSize().y;
    guitest::WaitForWindowManager();
    guitest::WaitUntil([&] { return untiled().empty(); }, 10000);
    EXPECT_EQ(untiled(), "") << describe(panes());
  }

  // The last resize done with, by the window manager as by the area (the
  // events it left in hand handled), before the user drags.
  ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::IsSettled(frame) && untiled().empty(); }))
      << "the narrowed window to settle: " << describe(panes());
  guitest::ProcessEvents();

  // The user drags the sash between the first two panes 60 pixels left.
  wxWindow* area = frame->GetClientWindow();
  const std::vector<wxRect> tiled = panes();
  const wxPoint sash_S((tiled[0].GetRight() + tiled[1].x) / 2 + 1, tiled[0].y + tiled[0].height / 2);
  const wxPoint sash = area->ScreenToClient(sash_S);
  guitest::Press(area, sash);
  guitest::MoveTo(area, sash - wxPoint(30, 0));
  guitest::MoveTo(area, sash - wxPoint(60, 0));
  guitest::Release(area, sash - wxPoint(60, 0));
  ASSERT_TRUE(guitest::WaitUntil([&] { return panes()[1].width > tiled[1].width + 30; }, 10000))
      << "the sash did not move: " << describe(panes());
  guitest::ProcessEvents();
  const std::vector<wxRect> dragged = panes();
  const wxSize before = frame->GetSize();
  frame->SetSize(before.x + 100, before.y);
  EXPECT_TRUE(guitest::WaitUntil([&] { return frame->GetSize() != before; }, 10000));
  guitest::WaitForWindowManager();
  guitest::ProcessEvents();
  for (size_t i = 1; i < docs.size(); ++i) EXPECT_EQ(panes()[i].width, dragged[i].width) << i << describe(panes());

  m_manager->CloseDocuments(true);
  guitest::ProcessEvents();
  g_parent = m_frame;
  m_frame->Show();
}

// Five small bars of 14 buttons each make one row wider than a 1024-pixel
// window: in the advanced desktop every bar and every button of it lies
// inside the window, after a narrowing too; a bar the user took off the
// top stays where he put it.
TEST(MainFrameBars, EveryButtonOfTheAdvancedDesktopLiesInsideANarrowWindow) {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.mainBar = {1001, "Main", {kPlainButton}, wxSize(32, 32), true};
    t.commands = {{kPlainButton, "&Plain", "Plain", "Plain\nPlain"}};
    for (int bar = 0; bar < 5; ++bar) {
      KIT_TOOLBAR small{1002 + bar, "Bar", {}, wxSize(16, 15)};
      for (int i = 0; i < 14; ++i) {
        const int id = 34000 + bar * 20 + i;
        t.commands.push_back({id, "&Tool", "Tool", "Tool\nTool"});
        small.buttons.push_back(i == 7 ? 0 : id);
      }
      t.smallBars.push_back(small);
    }
    return t;
  }();
  wxDocManager manager;
  auto* frame = new CKitMainFrame(&manager, "kit", table, nullptr);
  const FrameCloser closer{frame};
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  frame->SetSize(1024, 700);
  frame->ShowDocumentBars();
  frame->SwitchDesktop();
  ASSERT_FALSE(frame->IsBasicDesktop());

  auto outside = [&] {
    std::vector<wxString> cut;
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    for (const KIT_TOOLBAR& source : table.smallBars) {
      wxAuiToolBar* bar = frame->GetSmallBar(source.barId);
      if (!frame->IsBarShown(source.barId)) {
        cut.push_back(wxString::Format("bar %d hidden", source.barId));
        continue;
      }
      for (int id : source.buttons) {
        if (id == 0) continue;
        const wxRect button(bar->ClientToScreen(bar->GetToolRect(id).GetPosition()), bar->GetToolRect(id).GetSize());
        if (button.IsEmpty() || !client.Contains(button)) {
          cut.push_back(wxString::Format("bar %d button %d at %d,%d %dx%d", source.barId, id, button.x, button.y,
                                         button.width, button.height));
        }
      }
    }
    return cut;
  };
  for (int width : {1024, 700}) {
    frame->SetSize(width, 700);
    ASSERT_TRUE(guitest::WaitUntil([&] { return frame->GetSize().x == width; }));
    guitest::WaitUntil([&] { return outside().empty(); }, 10000);
    const std::vector<wxString> cut = outside();
    EXPECT_TRUE(cut.empty()) << width << " wide: " << cut.size() << " outside the window, first " << cut.front();
  }

  // A bar docked at the left by the user is left there.
  frame->GetAuiManager().GetPane(frame->GetSmallBar(1006)).Left();
  frame->GetAuiManager().Update();
  frame->SetSize(900, 700);
  guitest::WaitUntil([&] { return frame->GetSize().x == 900; });
  guitest::ProcessEvents();
  EXPECT_EQ(frame->GetAuiManager().GetPane(frame->GetSmallBar(1006)).dock_direction, wxAUI_DOCK_LEFT);
}

// Four small bars that take two rows in a window 1024 pixels wide and one
// in the widest: wrapped for a narrow window, they go back to their one row
// once it is wide again, resized, or the advanced desktop left narrow and
// taken again wide.
TEST(MainFrameBars, WrappedBarsGoBackToOneRowWhenTheWindowIsWideAgain) {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.mainBar = {1001, "Main", {kPlainButton}, wxSize(32, 32), true};
    t.commands = {{kPlainButton, "&Plain", "Plain", "Plain\nPlain"}};
    for (int bar = 0; bar < 4; ++bar) {
      KIT_TOOLBAR small{1002 + bar, "Bar", {}, wxSize(16, 15)};
      for (int i = 0; i < 10; ++i) {
        const int id = 34000 + bar * 20 + i;
        t.commands.push_back({id, "&Tool", "Tool", "Tool\nTool"});
        small.buttons.push_back(id);
      }
      t.smallBars.push_back(small);
    }
    return t;
  }();
  const guitest::ScopedSettingsFile file;
  ProgramSettings settings("Fake", file.GetPath());
  wxDocManager manager;
  auto* frame = new CKitMainFrame(&manager, "kit", table, &settings);
  const FrameCloser closer{frame};
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  frame->ShowDocumentBars();
  kittest::ExpectWrappedBarsBackInOneRowWhenWideAgain(*frame, table);
}

}  // namespace
