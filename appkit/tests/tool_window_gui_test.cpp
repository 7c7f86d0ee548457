// The kit's tool windows under the window manager: Escape closes them however they became active, and the first place keeps clear of the figure.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/gauge.h>
#include <wx/statbox.h>

#include "appkit/KitToolWindow.h"
#include "appkit/ToolWindowPlace.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace {

// A tool window of the kit's own without Cancel or OK buttons: nothing but
// the kit closes it on Escape.
class LabelToolWindow : public CKitToolWindow {
 public:
  explicit LabelToolWindow(wxWindow* parent) : CKitToolWindow("LabelTool") {
    CreateToolWindow(parent, "Tool", wxCAPTION | wxCLOSE_BOX);
    // Values shown in a group, none of them taking the keyboard, and a
    // button of the window's own, offered only once there is something to
    // hide (as the programs' Close buttons may be).
    auto* group = new wxStaticBox(this, wxID_ANY, "Values", wxPoint(6, 6), wxSize(240, 120));
    label = new wxStaticText(group, wxID_ANY, "A label that takes no keyboard focus", wxPoint(10, 24));
    new wxGauge(group, wxID_ANY, 100, wxPoint(10, 60), wxSize(120, 14));
    button = new wxButton(this, wxID_ANY, "&Hide", wxPoint(160, 140));
    button->Disable();
    SetClientSize(260, 180);
  }
  wxStaticText* label;
  wxButton* button;
};

// A tool window the user can resize, as the graphs are: laid out by a
// sizer, then given a size of its own.
class SizableToolWindow : public CKitToolWindow {
 public:
  explicit SizableToolWindow(wxWindow* parent) : CKitToolWindow("SizableTool") {
    CreateToolWindow(parent, "Sizable", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* plot = new wxPanel(this, wxID_ANY);
    plot->SetMinSize(wxSize(300, 160));
    sizer->Add(plot, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    SetSize(wxSize(500, 320));
  }
};

std::string Describe(const wxRect& r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
         std::to_string(r.y);
}

// A maximised main window is told one pixel short of the screen's right
// and bottom edges, so its view reaches a pixel past the frame there. No
// place covers less than none of the bars: one reaching past the frame's
// edge is no better than one inside it, and the place clear of the figure
// wins over the one on it.
TEST(KitToolWindowFirstPlace, AViewPastTheFramesEdgeGivesNoPlaceLessThanNoBars) {
  const wxRect screen(0, 0, 1280, 1024);
  const TOOL_WINDOW_SURROUNDINGS around{wxRect(-1, -1, 1280, 1024), wxRect(0, 119, 1280, 905),
                                        wxRect(704, 139, 511, 865)};
  EXPECT_EQ(Describe(CalcFirstPlace(around, wxSize(266, 229), wxSize(266, 229), screen)),
            Describe(wxRect(0, 119, 266, 229)));
}

class KitToolWindows : public testing::Test {
 protected:
  void SetUp() override {
    m_main = new wxFrame(nullptr, wxID_ANY, "kit", wxPoint(40, 40), wxSize(900, 600));
    // The bars' rows over the view.
    m_view = new wxPanel(m_main, wxID_ANY, wxPoint(0, 100), wxSize(900, 400));
    m_main->Bind(wxEVT_SIZE, [this](wxSizeEvent&) {
      const wxSize client = m_main->GetClientSize();
      m_view->SetSize(0, 100, client.x, std::max(client.y - 100, 10));
    });
    ASSERT_TRUE(guitest::ShowAndWait(m_main));
    m_settings = std::make_unique<ProgramSettings>("Fake", m_file.GetPath());
  }
  void TearDown() override {
    if (m_tool != nullptr) m_tool->Destroy();
    m_main->Destroy();
    guitest::ProcessEvents();
    m_settings.reset();
  }
  // A tool window that keeps its place in the settings, or (with a figure)
  // one that keeps none: each opens at its first place.
  LabelToolWindow* MakeTool(std::function<wxRect()> figure = {}) {
    m_tool = new LabelToolWindow(m_main);
    ProgramSettings* settings = figure ? nullptr : m_settings.get();
    m_tool->GetPlace().SetSettings(settings, [this]() -> wxWindow* { return m_view; }, std::move(figure));
    return m_tool;
  }

  // Maximised by the window manager, and the view laid out across the whole
  // width the server gave. wx says maximised as soon as it asks: the window
  // manager's answer is the window grown past the 900 pixels it was made at.
  bool MaximiseMain() {
    m_main->Maximize(true);
    return guitest::WaitUntil([this] {
      return m_main->IsMaximized() && m_main->GetClientSize().x > 900 && guitest::IsSettled(m_main) &&
             m_view->GetScreenRect().width == guitest::XWindowScreenRect(guitest::XWindowOf(m_main)).width;
    });
  }

  guitest::ScopedSettingsFile m_file;
  std::unique_ptr<ProgramSettings> m_settings;
  wxFrame* m_main = nullptr;
  wxPanel* m_view = nullptr;
  LabelToolWindow* m_tool = nullptr;
};

// Escape closes a tool window as its close box does, whether the window
// manager made it active or a click on a label that takes no keyboard
// focus did; its place is kept as it closes.
TEST_F(KitToolWindows, EscapeClosesAToolWindowHoweverItBecameActive) {
  LabelToolWindow* tool = MakeTool();
  enum HOW { kByManager, kByClick, kShownAsideThenClick };
  struct CASE {
    const char* what;
    HOW how;
  };
  const CASE cases[] = {
      {"shown, then clicked on a label after another window came and went", kShownAsideThenClick},
      {"activated by the window manager", kByManager},
      {"clicked on a label", kByClick},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.how == kShownAsideThenClick) {
      tool->Show();
      ASSERT_TRUE(guitest::WaitUntil([tool] { return guitest::IsSettled(tool); }));
      tool->button->Enable();
      ASSERT_TRUE(guitest::Activate(m_main));
      // A window over the main one with the keyboard (a print preview,
      // say), then gone.
      auto* passing = new wxFrame(m_main, wxID_ANY, "passing", wxPoint(100, 100), wxSize(300, 200));
      ASSERT_TRUE(guitest::ShowAndWait(passing));
      ASSERT_TRUE(guitest::Activate(passing));
      passing->Destroy();
      guitest::WaitForWindowManager();
    } else {
      tool->Show();
      ASSERT_TRUE(guitest::WaitUntil([tool] { return guitest::IsSettled(tool); }));
    }
    if (c.how != kByManager) {
      if (c.how == kByClick) {
        ASSERT_TRUE(guitest::Activate(m_main));
      }
      guitest::Click(tool->label, wxPoint(2, 2));
      ASSERT_TRUE(guitest::WaitUntil([tool] { return guitest::ActiveXWindow() == guitest::XWindowOf(tool); }));
    } else {
      ASSERT_TRUE(guitest::Activate(tool));
    }
    guitest::WaitForWindowManager();
    const wxRect shown = tool->GetRect();
    guitest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(guitest::WaitUntil([tool] { return !tool->IsShown(); })) << "Escape did not close it";
    tool->Hide();
    wxRect kept;
    ASSERT_TRUE(tool->GetPlace().ReadPlace(&kept));
    EXPECT_EQ(Describe(wxRect(kept.GetPosition(), shown.GetSize())), Describe(shown));
    guitest::WaitForWindowManager();
  }
}

// Closed and opened again, in one run or the next, a window the user can
// resize keeps the size it had on screen, frame and all, whether it closed
// itself or the window manager's close box closed it (the manager then
// takes its frame away before the window is shown again).
TEST_F(KitToolWindows, AResizableWindowKeepsItsSizeEachTimeItOpens) {
  for (const bool byManager : {false, true}) {
    SCOPED_TRACE(byManager ? "closed by the window manager" : "closed by itself");
    std::vector<std::string> seen;
    for (int run = 0; run < 2; ++run) {
      // A window made anew, as the program's next run makes it.
      auto* tool = new SizableToolWindow(m_main);
      tool->GetPlace().SetSettings(m_settings.get(), [this]() -> wxWindow* { return m_view; });
      for (int opening = 0; opening < 3; ++opening) {
        tool->Show();
        wxRect framed;
        ASSERT_TRUE(guitest::WaitUntilFramed(tool, &framed));
        guitest::WaitForWindowManager();
        seen.push_back(std::to_string(framed.width) + "x" + std::to_string(framed.height));
        if (byManager) {
          guitest::CloseByWindowManager(tool);
        } else {
          tool->Close();
        }
        ASSERT_TRUE(guitest::WaitUntil([tool] { return !tool->IsShown(); }));
        guitest::WaitForWindowManager();
      }
      tool->Destroy();
      guitest::ProcessEvents();
    }
    std::string sizes;
    for (const std::string& size : seen) sizes += size + " ";
    for (const std::string& size : seen) EXPECT_EQ(size, seen.front()) << "sizes on screen: " << sizes;
  }
}

// A window remembered where this screen no longer holds it whole (near its
// right edge or its bottom right corner, as after a larger screen, or made
// larger than this screen), beside a main window that is not maximised:
// once the window manager has framed it, the whole window lies inside the
// work area.
TEST_F(KitToolWindows, AWindowRememberedPastTheScreensEdgeOpensInsideTheWorkArea) {
  const wxRect area = wxDisplay(0U).GetClientArea();
  const struct {
    const char* what;
    bool sizable;
    wxPoint place;  // from the work area's right and bottom edges
    wxSize inside;  // remembered; none: the window's own
  } cases[] = {
      {"near the right edge", false, wxPoint(-100, 200), wxSize()},
      {"near the bottom right corner", false, wxPoint(-120, -40), wxSize()},
      {"larger than the work area", true, wxPoint(-200, 100), area.GetSize() + wxSize(100, 100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CKitToolWindow* tool = nullptr;
    if (c.sizable) {
      tool = new SizableToolWindow(m_main);
    } else {
      tool = new LabelToolWindow(m_main);
    }
    tool->GetPlace().SetSettings(m_settings.get(), [this]() -> wxWindow* { return m_view; });
    const wxString key = c.sizable ? "SizableTool" : "LabelTool";
    const int right = area.x + area.width, bottom = area.y + area.height;
    m_settings->WriteInt(CToolWindowPlace::kSection, key + "X", right + c.place.x);
    m_settings->WriteInt(CToolWindowPlace::kSection, key + "Y", c.place.y < 0 ? bottom + c.place.y : c.place.y);
    if (c.inside != wxSize()) {
      m_settings->WriteInt(CToolWindowPlace::kSection, key + "W", c.inside.x);
      m_settings->WriteInt(CToolWindowPlace::kSection, key + "H", c.inside.y);
    }
    tool->Show();
    wxRect framed;
    ASSERT_TRUE(guitest::WaitUntilFramed(tool, &framed)) << "the window manager's frame";
    guitest::WaitUntil(
        [&] {
          framed = guitest::ManagedFrameRect(tool);
          return framed.width <= area.width && framed.height <= area.height &&
                 (c.inside != wxSize() || area.Contains(framed)) && guitest::IsSettled(tool);
        },
        5000);
    // A window as large as the work area may have its frame's border put
    // past the edge by the manager (IceWM): its size is what counts.
    EXPECT_TRUE(c.inside != wxSize() ? framed.width <= area.width && framed.height <= area.height
                                     : area.Contains(framed))
        << Describe(framed) << " past the work area " << Describe(area);
    tool->Close();
    guitest::WaitUntil([tool] { return !tool->IsShown(); });
    tool->Destroy();
    guitest::WaitForWindowManager();
  }
}

// Shown and closed again before the window manager has put it on screen
// (at once, on a loaded desktop), a tool window is not taken for shown,
// and opened again it shows.
TEST_F(KitToolWindows, AWindowClosedBeforeItWasOnScreenOpensAgain) {
  LabelToolWindow* tool = MakeTool();
  auto managed = [tool] {
    const std::vector<unsigned long> windows = guitest::StackingOrder();
    return std::find(windows.begin(), windows.end(), guitest::XWindowOf(tool)) != windows.end();
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    tool->Show();
    guitest::ProcessEvents();
    tool->Close();
    // The manager's answer to the show comes in this time.
    guitest::WaitUntil([] { return false; }, 300);
    EXPECT_FALSE(tool->IsShown()) << (managed() ? "on screen" : "not on screen");
    tool->Show();
    EXPECT_TRUE(guitest::WaitUntil(managed)) << "opened again, it did not show";
    tool->Close();
    ASSERT_TRUE(guitest::WaitUntil([&] { return !tool->IsShown() && !managed(); }));
  }
}

// With nothing remembered and no room around the main window, a tool
// window first opens inside the view, beside the figure wherever the
// figure stands, never over the bars above the view.
TEST_F(KitToolWindows, TheFirstPlaceInsideTheViewKeepsClearOfTheFigure) {
  ASSERT_TRUE(MaximiseMain()) << "the window manager to maximise the main window";
  guitest::WaitForWindowManager();
  const wxRect view = m_view->GetScreenRect();
  ASSERT_GT(view.width, 800);
  struct CASE {
    const char* what;
    double from, to;  // the figure's left and right, as parts of the view's width
  };
  const CASE cases[] = {
      {"the figure on the right", 0.55, 0.95},
      {"the figure on the left", 0.05, 0.45},
      {"the figure in the middle", 0.40, 0.60},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const wxRect figure(view.x + int(c.from * view.width), view.y + 20, int((c.to - c.from) * view.width),
                        view.height - 40);
    LabelToolWindow* tool = MakeTool([figure] { return figure; });
    // The place as it is given before the window manager frames the window:
    // room is left there for a frame as large as the common managers'.
    tool->GetPlace().BeforeShow();
    const wxRect planned(tool->GetPosition(), tool->GetSize() + kFrameRoom);
    EXPECT_FALSE(planned.Intersects(figure)) << "planned with the largest frame " << Describe(planned);
    EXPECT_TRUE(view.Contains(planned)) << "planned with the largest frame " << Describe(planned) << "; view "
                                        << Describe(view);
    tool->Show();
    // Where the window is on the screen, frame and all (under load wx's own
    // figures may still be those it guessed before the manager framed it).
    wxRect placed;
    ASSERT_TRUE(guitest::WaitUntilFramed(tool, &placed));
    const std::string where = Describe(placed) + "; figure " + Describe(figure) + "; view " + Describe(view) +
                              "; main " + Describe(m_main->GetScreenRect()) + " client " +
                              Describe(wxRect(m_main->GetClientAreaOrigin(), m_main->GetClientSize()));
    EXPECT_FALSE(placed.Intersects(figure)) << where;
    EXPECT_TRUE(view.Contains(placed)) << where;
    tool->Destroy();
    m_tool = nullptr;
    guitest::ProcessEvents();
  }
}

// The same tool window of three documents opened in turn, with nothing
// remembered and with a place remembered (one of them opened and closed
// first): each keeps clear of the title bars of those open before it, as
// the window manager frames them.
TEST_F(KitToolWindows, ToolWindowsOfOneKindOpenedInTurnKeepClearOfEachOthersTitleBars) {
  for (const bool remembered : {false, true}) {
    SCOPED_TRACE(remembered ? "a place remembered" : "nothing remembered");
    std::vector<LabelToolWindow*> tools;
    for (int i = 0; i < 3; ++i) {
      tools.push_back(new LabelToolWindow(m_main));
      tools.back()->GetPlace().SetSettings(m_settings.get(), [this]() -> wxWindow* { return m_view; });
    }
    if (remembered) {
      tools[2]->Show();
      wxRect framed;
      ASSERT_TRUE(guitest::WaitUntilFramed(tools[2], &framed));
      tools[2]->Close();
      ASSERT_TRUE(guitest::WaitUntil([&] { return !tools[2]->IsShown(); }));
      guitest::WaitForWindowManager();
      wxRect kept;
      ASSERT_TRUE(tools[2]->GetPlace().ReadPlace(&kept));
    }
    std::vector<wxRect> placed;
    std::string where;
    for (LabelToolWindow* tool : tools) {
      tool->Show();
      wxRect framed;
      ASSERT_TRUE(guitest::WaitUntilFramed(tool, &framed)) << "the tool window was not framed after " << where;
      where += Describe(framed) + "; ";
      placed.push_back(framed);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
      // The title bar: the frame above the window's inside.
      const int titleRows = std::max(1, tools[i]->ClientToScreen(wxPoint()).y - placed[i].y);
      const wxRect title(placed[i].x, placed[i].y, placed[i].width, std::min(titleRows, kOtherTitle));
      for (size_t k = i + 1; k < placed.size(); ++k) {
        EXPECT_FALSE(placed[k].Intersects(title)) << "window " << k << " over the title bar of window " << i
                                                  << ": " << where;
      }
    }
    for (LabelToolWindow* tool : tools) {
      tool->Close();
      tool->Destroy();
    }
    guitest::ProcessEvents();
    guitest::WaitForWindowManager();
  }
}

// Windows laid side by side: the active view, on the left, has no room
// beside its figure, and the view beside it counts as room (no bars lie
// under it): the first place is over the other view, clear of the figure.
TEST_F(KitToolWindows, AFirstPlaceGoesOverTheViewBesideWhenTheActiveViewHasNoRoom) {
  ASSERT_TRUE(MaximiseMain()) << "the window manager to maximise the main window";
  guitest::WaitForWindowManager();
  const wxSize client = m_main->GetClientSize();
  m_view->SetSize(0, 100, client.x / 2, client.y - 100);
  auto* beside = new wxPanel(m_main, wxID_ANY, wxPoint(client.x / 2, 100), wxSize(client.x - client.x / 2, client.y - 100));
  guitest::ProcessEvents();
  const wxRect view = m_view->GetScreenRect();
  const wxRect views = wxRect(view).Union(beside->GetScreenRect());
  // The figure fills the view but for strips narrower than the window.
  const wxRect figure(view.x + 40, view.y + 20, view.width - 80, view.height - 40);
  m_tool = new LabelToolWindow(m_main);
  m_tool->GetPlace().SetSettings(
      nullptr, [this]() -> wxWindow* { return m_view; }, [figure] { return figure; }, [views] { return views; });
  ASSERT_LT(figure.x - view.x, m_tool->GetSize().x);
  m_tool->Show();
  wxRect placed;
  ASSERT_TRUE(guitest::WaitUntilFramed(m_tool, &placed));
  const std::string where = Describe(placed) + "; figure " + Describe(figure) + "; views " + Describe(views);
  EXPECT_FALSE(placed.Intersects(figure)) << where;
  EXPECT_TRUE(views.Contains(placed)) << where;
  beside->Destroy();
}

}  // namespace
