// The kit main frame's bar buttons take their commands' update rules: a rule that only ticks offers its command.
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/docview.h>
#include <wx/menu.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitFrameTable.h"
#include "appkit/KitMainFrame.h"
#include "platform/tests/gui_test_support.h"

namespace {

constexpr int kTicking = 34101;  // ticked while on; greyed while refused
constexpr int kPlain = 34102;    // no rule of its own

const KIT_FRAME_TABLE& RuleTable() {
  static const KIT_FRAME_TABLE table = [] {
    KIT_FRAME_TABLE t;
    t.commands = {{kTicking, "&Ticking", "Ticking", "Ticking\nTicking", true}, {kPlain, "&Plain", "Plain", "Plain\nPlain"}};
    t.menus = {{"&Show", {kTicking, kPlain}}};
    t.mainBar = {1001, "Main", {kTicking, kPlain}, wxSize(32, 32), true};
    t.smallBars = {{1002, "File", {kTicking, kPlain}, wxSize(16, 16)}};
    return t;
  }();
  return table;
}

// A command's rule greys its button while the program refuses it; once it
// only ticks the command (it says nothing of enabling), the button and its
// menu item are offered again, on every bar, at once when the bars are
// brought up to date and at the next idle time alike.
TEST(KitBarUpdate, ARuleThatOnlyTicksOffersItsCommandAgainAfterItWasGreyed) {
  wxDocManager manager;
  auto* frame = new CKitMainFrame(&manager, "kit", RuleTable(), nullptr);
  struct Closer {
    wxWindow* window;
    ~Closer() {
      window->Destroy();
      guitest::ProcessEvents();
    }
  } closer{frame};
  bool refused = true;
  bool on = false;
  frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) {
    if (refused) {
      e.Enable(false);
    } else {
      e.Check(on);
    }
  }, kTicking);
  ASSERT_TRUE(guitest::ShowAndWait(frame));
  frame->ShowDocumentBars();
  const struct {
    const char* what;
    wxAuiToolBar* bar;
  } bars[] = {{"main bar", frame->GetMainBar()}, {"small bar", frame->GetSmallBar(1002)}};
  for (const auto& b : bars) ASSERT_NE(b.bar, nullptr) << b.what;
  wxMenuItem* item = frame->GetMenuBar()->FindItem(RuleTable().MenuItemId(kTicking));
  ASSERT_NE(item, nullptr);
  const auto updateMenu = [&] { frame->DoMenuUpdates(frame->GetMenuBar()->GetMenu(0)); };

  struct STEP {
    const char* what;
    bool refused;
    bool on;
    bool offered;
  };
  const STEP steps[] = {
      {"refused", true, false, false},
      {"allowed, off", false, false, true},
      {"allowed, on", false, true, true},
      {"refused again", true, true, false},
      {"allowed, on again", false, true, true},
  };
  struct WAY {
    const char* what;
    void (*update)(CKitMainFrame* frame);
  };
  const WAY ways[] = {
      {"brought up to date", [](CKitMainFrame* f) { f->UpdateBarsNow(); }},
      {"at idle time",
       [](CKitMainFrame*) {
         for (int i = 0; i < 3; ++i) wxTheApp->ProcessIdle();
       }},
  };
  for (const WAY& way : ways) {
    SCOPED_TRACE(way.what);
    for (const STEP& step : steps) {
      SCOPED_TRACE(step.what);
      refused = step.refused;
      on = step.on;
      way.update(frame);
      updateMenu();
      for (const auto& [what, bar] : bars) {
        SCOPED_TRACE(what);
        EXPECT_EQ(bar->GetToolEnabled(kTicking), step.offered);
        EXPECT_TRUE(bar->GetToolEnabled(kPlain));
        if (step.offered) {
          EXPECT_EQ(bar->GetToolToggled(kTicking), step.on);
        }
      }
      EXPECT_EQ(item->IsEnabled(), step.offered);
      if (step.offered) {
        EXPECT_EQ(item->IsChecked(), step.on);
      }
    }
  }
}

}  // namespace
