// A main window and an active view for the kit's GUI tests, recording what the controls send them.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"
#include "platform/tests/gui_test_support.h"

// What reached a target: the event type and its value (GetInt(), or the
// command id for wxEVT_MENU).
struct SEEN_EVENT {
  wxEventType type;
  int value;
  bool operator==(const SEEN_EVENT& other) const = default;
};

// Stands for the programs' active view.
class FakeView : public wxEvtHandler {
 public:
  FakeView() {
    auto record = [this](wxCommandEvent& e) { seen.push_back({e.GetEventType(), e.GetInt()}); };
    Bind(EVT_KIT_ORBIT_YAW, record);
    Bind(EVT_KIT_ORBIT_PITCH, record);
    Bind(EVT_KIT_FIELD_OF_VIEW, record);
  }
  std::vector<SEEN_EVENT> seen;
};

class KitWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "kit", wxPoint(0, 0), wxSize(900, 500));
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
      commands.push_back(e.GetId());
      commandSources.push_back(e.GetEventObject());
    });
    m_frame->Bind(EVT_KIT_FRAME_PICKED,
                  [this](wxCommandEvent& e) { framesPicked.push_back(e.GetInt()); });
    CKitTargets::SetMainWindowFinder([this] { return m_frame; });
    CKitTargets::SetActiveViewFinder(
        [this]() -> wxEvtHandler* { return m_viewActive ? &m_view : nullptr; });
    m_sentinel = new wxWindow(m_frame, wxID_ANY, wxPoint(880, 460), wxSize(12, 12));
    m_sentinel->Bind(wxEVT_MOTION, [this](wxMouseEvent&) { ++m_sentinelMoves; });
  }
  void TearDown() override {
    CKitTargets::SetMainWindowFinder({});
    CKitTargets::SetActiveViewFinder({});
    m_frame->Destroy();
    guitest::ProcessEvents();
  }
  bool Show() { return guitest::ShowAndWait(m_frame); }
  // Waits for n commands; false when fewer came.
  bool WaitForCommands(size_t n) {
    return guitest::WaitUntil([this, n] { return commands.size() >= n; }, 10000);
  }
  // Returns once all input sent so far has been handled (the X server keeps
  // input in order: a move onto a corner window arrives after it), with the
  // events that input queued: for checks that nothing (more) arrives. The
  // mouse ends on that corner, with no button held.
  bool SyncInput() {
    const int before = m_sentinelMoves;
    guitest::MoveTo(m_sentinel, wxPoint(2 + before % 8, 6));
    const bool synced = guitest::WaitUntil([this, before] { return m_sentinelMoves > before; });
    for (int i = 0; i < 3; ++i) guitest::ProcessEvents();
    return synced;
  }

  wxFrame* m_frame = nullptr;
  wxWindow* m_sentinel = nullptr;
  int m_sentinelMoves = 0;
  FakeView m_view;
  bool m_viewActive = true;
  std::vector<int> commands;
  std::vector<wxObject*> commandSources;
  std::vector<int> framesPicked;
};
