// The soccer program's main bar driven by the mouse as on a user's desktop: its three palettes, a walk through every button, Exit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appkit/DropDownToolBar.h"
#include "appkit/KitFrameTable.h"
#include "appkit/tests/kit_bar_rows_test_support.h"
#include "appkit/tests/kit_bar_test_support.h"
#include "soccerapp/lessons/window/LessonBar.h"
#include "soccerapp/lessons/window/LessonMode.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using docview::DocViewTest;

// The sample kick open, its main bar on screen.
class SoccerMainBar : public DocViewTest {
 protected:
  void SetUp() override {
    DocViewTest::SetUp();
    ASSERT_NE(OpenFile(docview::CopyOfSample("mainbar.ksx")), nullptr);
    m_bar = Frame()->GetMainBar();
    ASSERT_NE(m_bar, nullptr);
    ASSERT_TRUE(guitest::WaitUntil([this] { return m_bar->IsShownOnScreen(); }));
  }

  CDropDownToolBar* m_bar = nullptr;
};

// As on a user's desktop (the tests run under a window manager): Views,
// Positions and Trace each open, take a pick by the mouse and give the
// mouse back, twenty times in a row.
TEST_F(SoccerMainBar, EachPaletteTakesAPickAndGivesTheMouseBackTwentyTimesInARow) {
  const std::vector<KIT_PALETTE>& table = GetSoccerFrameTable().palettes;
  ASSERT_EQ(table.size(), 3u);
  kittest::ExpectEachPalettePicksAndGivesTheMouseBack(Frame(), *m_bar, table, 20);
}

// At every width from 1024 up, on both desktops, after a restore of the
// maximised window, a resize or a desktop switch, every bar button is on
// screen (the bars wrap into rows as the width needs).
TEST_F(SoccerMainBar, EveryBarButtonIsOnScreenAtEachWidthAfterARestoreAResizeOrASwitch) {
  kittest::ExpectEveryBarButtonOnScreenAtEachWidth(*Frame(), GetSoccerFrameTable());
}

TEST_F(SoccerMainBar, WrappedBarsGoBackToOneRowWhenTheWindowIsWideAgain) {
  kittest::ExpectWrappedBarsBackInOneRowWhenWideAgain(*Frame(), GetSoccerFrameTable());
}

// A user's walk through the main bar: every button by the mouse, each
// palette with a pick of its last image; Play Lesson's lesson left by its
// own Exit Lesson; then Exit closes the kick and the main window.
TEST_F(SoccerMainBar, AWalkThroughTheMainBarReachesEveryButtonThenExitEndsTheProgram) {
  const KIT_FRAME_TABLE& table = GetSoccerFrameTable();
  int walked = 0;
  ASSERT_NO_FATAL_FAILURE(kittest::WalkTheMainBar(Frame(), *m_bar, table, &walked));
  EXPECT_EQ(walked, 10);
  // The last button plays the kick's lessons; its bar's Exit Lesson gives
  // the desktop back.
  ASSERT_TRUE(guitest::WaitUntil([] { return CLessonMode::IsActive(); }));
  wxWindow* exitLesson = CLessonMode::GetActive()->GetBar()->GetControl(CLessonBar::kExitLesson);
  ASSERT_NE(exitLesson, nullptr);
  ASSERT_TRUE(guitest::WaitUntil([&] { return exitLesson->IsShownOnScreen() && exitLesson->IsEnabled(); }));
  guitest::Click(exitLesson, wxPoint(exitLesson->GetSize().x / 2, exitLesson->GetSize().y / 2));
  ASSERT_TRUE(guitest::WaitUntil([] { return !CLessonMode::IsActive(); }));
  Command(wxID_EXIT);
  EXPECT_TRUE(guitest::WaitUntil([] { return App().GetMainFrame() == nullptr; }));
  EXPECT_EQ(CountDocuments(), 0);
}

}  // namespace
