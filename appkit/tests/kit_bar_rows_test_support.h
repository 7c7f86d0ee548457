// Helpers of the programs' bar-row tests: every bar button on screen at each width, after a restore, a resize or a desktop switch.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/arrstr.h>
#include <wx/display.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/program_settings.h"
#include "platform/tests/gui_test_support.h"

namespace kittest {

// Every button of every bar of frame shown now (the main bar and the small
// bars), against where a user sees it: inside its bar, inside the frame's
// client area and on the screen. Empty when all are; otherwise one line for
// each button that is not.
inline std::vector<std::string> BarButtonsOffScreen(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  std::vector<std::string> off;
  const wxRect client(frame.ClientToScreen(wxPoint(0, 0)), frame.GetClientSize());
  const int display = wxDisplay::GetFromWindow(&frame);
  const wxRect screen = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetGeometry();
  std::vector<const KIT_TOOLBAR*> sources = {&table.mainBar};
  for (const KIT_TOOLBAR& small : table.smallBars) sources.push_back(&small);
  for (const KIT_TOOLBAR* source : sources) {
    if (!frame.IsBarShown(source->barId)) continue;
    wxAuiToolBar* bar = source == &table.mainBar ? frame.GetMainBar() : frame.GetSmallBar(source->barId);
    if (bar == nullptr) continue;
    const wxRect barRect(bar->ClientToScreen(wxPoint(0, 0)), bar->GetClientSize());
    for (int id : source->buttons) {
      if (id == 0) continue;  // a separator
      const wxRect tool = bar->GetToolRect(id);
      const wxRect button(bar->ClientToScreen(tool.GetPosition()), tool.GetSize());
      const char* where = button.IsEmpty()                ? "not laid out"
                          : !barRect.Contains(button)     ? "past its bar's edge"
                          : !client.Contains(button)      ? "outside the window"
                          : !screen.Contains(button)      ? "off the screen"
                                                          : nullptr;
      if (where == nullptr) continue;
      off.push_back("bar " + std::to_string(source->barId) + " button " + std::to_string(id) + " " + where);
    }
  }
  return off;
}

// Returns once the window manager has done with the frame and the program
// has had its idle time.
inline void SettleFrame(CKitMainFrame& frame) {
  guitest::WaitForWindowManager();
  const wxSize size = frame.GetClientSize();
  guitest::WaitUntil([&] { return false; }, 100);
  if (frame.GetClientSize() != size) guitest::WaitForWindowManager();
  for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
}

// Sets frame (not maximised) to width x height and waits until the window
// manager has it so. A size asked for before the toolkit has learned the
// frame the manager gives a window it no longer maximises (openbox adds
// borders then, and says so a moment after the state) comes out larger by
// those borders: the size is asked for once the toolkit agrees with the
// manager, and asked again should the borders come later still.
inline void SetFrameSize(CKitMainFrame& frame, int width, int height) {
  auto agrees = [&] { return frame.GetSize() == guitest::ManagedFrameSize(&frame); };
  if (frame.IsMaximized()) {
    frame.Maximize(false);
    guitest::WaitUntil([&] { return !frame.IsMaximized(); }, 10000);
  }
  SettleFrame(frame);
  guitest::WaitUntil(agrees, 10000);
  const wxSize asked(width, height);
  for (int attempt = 0; attempt < 3 && !(frame.GetSize() == asked && agrees()); ++attempt) {
    frame.SetSize(asked);
    guitest::WaitUntil([&] { return frame.GetSize() == asked && agrees(); }, 10000);
    SettleFrame(frame);
  }
  ASSERT_EQ(frame.GetSize(), asked) << "the window manager did not take the size";
}

// What the bar tests do to the main window, and its state put back when
// they end: its size, maximised or not, and its desktop.
class FrameTrial {
 public:
  explicit FrameTrial(CKitMainFrame& frame)
      : m_frame(frame), m_basic(frame.IsBasicDesktop()), m_maximised(frame.IsMaximized()), m_size(frame.GetSize()) {
    const int display = wxDisplay::GetFromWindow(&frame);
    const wxRect area = wxDisplay(display != wxNOT_FOUND ? unsigned(display) : 0U).GetClientArea();
    // A window manager frames the window: what is left of the work area for it.
    widest = area.width - 8;
    height = std::min(760, area.height - 40);
  }
  ~FrameTrial() {
    SetDesktop(m_basic);
    SetFrameSize(m_frame, m_size.x, m_size.y);
    if (m_maximised) m_frame.Maximize(true);
    SettleFrame(m_frame);
  }
  FrameTrial(const FrameTrial&) = delete;
  FrameTrial& operator=(const FrameTrial&) = delete;

  void SetDesktop(bool basic) {
    if (m_frame.IsBasicDesktop() != basic) m_frame.SwitchDesktop();
    SettleFrame(m_frame);
  }
  // The advanced desktop's small bars in one row under the main bar's, as
  // a first start lays them in a wide window.
  void AdvancedInOneRow(const KIT_FRAME_TABLE& table) {
    SetDesktop(false);
    int position = 0;
    for (const KIT_TOOLBAR& source : table.smallBars) {
      m_frame.GetAuiManager().GetPane(m_frame.GetSmallBar(source.barId)).Row(1).Position(position++);
    }
    m_frame.GetAuiManager().Update();
    SettleFrame(m_frame);
  }

  int widest = 0;
  int height = 0;

 private:
  CKitMainFrame& m_frame;
  bool m_basic;
  bool m_maximised;
  wxSize m_size;
};

// At each width (1024, 1100, 1280 and 1600 pixels, at most the screen's work
// area), on each desktop, after each route a user takes there (the maximised
// window restored to that width, the window resized to it from the widest,
// the other desktop switched to this one at that width), every bar button
// is inside its bar, inside the window and on the screen, also once the
// program has had its idle time. frame shows a document. The frame is left
// at its first size, maximised as it was, on its first desktop.
inline void ExpectEveryBarButtonOnScreenAtEachWidth(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  FrameTrial trial(frame);
  const int widest = trial.widest;
  const int height = trial.height;
  auto setDesktop = [&](bool basic) { trial.SetDesktop(basic); };
  auto advancedInOneRow = [&] { trial.AdvancedInOneRow(table); };
  enum ROUTE { kRestore, kResize, kSwitch };
  const struct {
    const char* what;
    ROUTE route;
  } routes[] = {{"restored from maximised", kRestore}, {"resized from the widest", kResize},
                {"switched to at that width", kSwitch}};
  for (const int asked : {1024, 1100, 1280, 1600}) {
    const int width = std::min(asked, widest);
    for (const bool basic : {true, false}) {
      for (const auto& r : routes) {
        SCOPED_TRACE(testing::Message() << "width " << width << " (" << asked << "), "
                                        << (basic ? "basic" : "advanced") << " desktop, " << r.what);
        // Each route starts from the bars of a wide window, in one row.
        switch (r.route) {
          case kRestore:
            SetFrameSize(frame, width, height);
            frame.Maximize(true);
            guitest::WaitUntil([&] { return frame.IsMaximized(); }, 10000);
            SettleFrame(frame);
            advancedInOneRow();
            setDesktop(basic);
            frame.Maximize(false);
            guitest::WaitUntil([&] { return !frame.IsMaximized() && frame.GetSize().x == width; }, 10000);
            SettleFrame(frame);
            break;
          case kResize:
            SetFrameSize(frame, widest, height);
            advancedInOneRow();
            setDesktop(basic);
            SetFrameSize(frame, width, height);
            break;
          case kSwitch:
            SetFrameSize(frame, widest, height);
            advancedInOneRow();
            setDesktop(!basic);
            SetFrameSize(frame, width, height);
            setDesktop(basic);
            break;
        }
        EXPECT_EQ(frame.GetSize().x, width);
        guitest::WaitUntil([&] { return BarButtonsOffScreen(frame, table).empty(); }, 10000);
        const std::vector<std::string> off = BarButtonsOffScreen(frame, table);
        EXPECT_TRUE(off.empty()) << off.size() << " buttons off screen in a window " << frame.GetClientSize().x
                                 << " wide, first: " << (off.empty() ? std::string() : off.front());
      }
    }
  }
}

// How many rows the small bars shown along the top take.
inline size_t SmallBarRows(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  std::set<std::pair<int, int>> rows;
  for (const KIT_TOOLBAR& source : table.smallBars) {
    const wxAuiPaneInfo& pane = frame.GetAuiManager().GetPane(frame.GetSmallBar(source.barId));
    if (pane.IsOk() && pane.IsShown() && !pane.IsFloating()) rows.insert({pane.dock_layer, pane.dock_row});
  }
  return rows.size();
}

// How many rows the small bars take in the layout the frame keeps in the
// settings (written when the advanced desktop is left, and at Exit).
inline size_t SavedSmallBarRows(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  if (frame.GetSettings() == nullptr) return 0;
  std::set<wxString> names;
  for (const KIT_TOOLBAR& source : table.smallBars) {
    names.insert(frame.GetAuiManager().GetPane(frame.GetSmallBar(source.barId)).name);
  }
  std::set<std::pair<long, long>> rows;
  for (const wxString& pane : wxSplit(frame.GetSettings()->ReadBarState("Bar State"), '|')) {
    wxString name;
    long layer = -1, row = -1;
    for (const wxString& field : wxSplit(pane, ';')) {
      const wxString key = field.BeforeFirst('='), value = field.AfterFirst('=');
      if (key == "name") name = value;
      if (key == "layer") value.ToLong(&layer);
      if (key == "row") value.ToLong(&row);
    }
    if (names.count(name) != 0) rows.insert({layer, row});
  }
  return rows.size();
}

// Bars wrapped into more rows for a narrow window go back to their one row
// once the window is wide again, whether it is resized or the advanced
// desktop is left while narrow (its layout kept) and taken again wide. The
// frame is left at its first size, maximised as it was, on its first
// desktop.
inline void ExpectWrappedBarsBackInOneRowWhenWideAgain(CKitMainFrame& frame, const KIT_FRAME_TABLE& table) {
  FrameTrial trial(frame);
  const int widest = trial.widest;
  const int height = trial.height;
  auto narrow = [&] {
    SetFrameSize(frame, 1024, height);
    EXPECT_GT(SmallBarRows(frame, table), 1u) << "the bars did not wrap at 1024 pixels";
  };
  const struct {
    const char* what;
    std::function<void()> route;
  } routes[] = {
      {"narrowed, then widened", [&] { narrow(); SetFrameSize(frame, widest, height); }},
      {"the desktop left narrow, taken again wide",
       [&] {
         narrow();
         trial.SetDesktop(true);
         EXPECT_EQ(SavedSmallBarRows(frame, table), 1u) << "the layout kept is the wrap";
         SetFrameSize(frame, widest, height);
         trial.SetDesktop(false);
       }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.what);
    SetFrameSize(frame, widest, height);
    trial.AdvancedInOneRow(table);
    ASSERT_EQ(SmallBarRows(frame, table), 1u);
    r.route();
    SettleFrame(frame);
    EXPECT_EQ(SmallBarRows(frame, table), 1u);
    const std::vector<std::string> off = BarButtonsOffScreen(frame, table);
    EXPECT_TRUE(off.empty()) << off.size() << " buttons off screen, first: " << (off.empty() ? "" : off.front());
  }
}

}  // namespace kittest
