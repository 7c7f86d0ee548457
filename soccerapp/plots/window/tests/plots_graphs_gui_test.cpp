// The Advanced Graphs dialog over a small body model: lists, the 30-item limit, units, cursor and showing.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/plots/PlotCurves.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/SportUnits.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/plots/window/XYWaveCtrl.h"
#include "soccerapp/plots/window/tests/plot_fake_model.h"

namespace {

// Drives the graphs dialog and its pages over PLOT_FAKE_MODEL, whose series have known values, and
// checks the lists, the plot data and the recorded messages. The fixture creates the dialog
// unshown; ShowKind builds a page on its first show, and a test then selects items and calls
// AddSelected or DeleteSelected as the buttons would. Series are read during that build, so
// failing ids must be set before it. Destroy only schedules the deletion, so events are processed
// while the model still exists. The last two tests make their own model and window.
class AdvancedGraphsTest : public testing::Test {
 protected:
  void SetUp() override {
    m_dialog = new CAdvancedGraphsDlg(&m_model);
    ASSERT_TRUE(m_dialog->Create());
    EXPECT_FALSE(m_dialog->IsShown());
  }
  void TearDown() override {
    m_dialog->Destroy();
    guitest::ProcessEvents();
  }
  CPlotPropPage* Page(int kind) { return m_dialog->GetPage(kind); }
  // Selects the items of the selectable list whose texts start with one of prefixes.
  static int SelectByPrefix(wxListBox* list, const std::vector<wxString>& prefixes) {
    // In a list with multiple selection, SetSelection adds to what is selected, so the old
    // selection has to be cleared first.
    list->SetSelection(wxNOT_FOUND);
    int n = 0;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
      for (const wxString& prefix : prefixes) {
        // The blank ends the point's name and leaves the axis: "R Foot" finds "R Foot X", but an
        // item without an axis, such as plain "Top Head", is not matched.
        if (list->GetString(i).StartsWith(prefix + " ")) {
          list->SetSelection(static_cast<int>(i));
          ++n;
        }
      }
    }
    return n;
  }
  static std::vector<wxString> Items(wxListBox* list) {
    std::vector<wxString> items;
    for (unsigned i = 0; i < list->GetCount(); ++i) items.push_back(list->GetString(i));
    return items;
  }

  // Ten frames, 5 ms apart; sample index i holds the model's frame i + 1.
  PLOT_FAKE_MODEL m_model{10, 0.005};
  CAdvancedGraphsDlg* m_dialog = nullptr;
};

TEST_F(AdvancedGraphsTest, PagesBuildOnFirstShowOnly) {
  EXPECT_EQ(m_dialog->GetNotebook()->GetPageCount(), 4u);
  const wxString tabs[4] = {"Position", "Velocity", "Angle", "Angular Velocity"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_dialog->GetNotebook()->GetPageText(i), tabs[i]);
  EXPECT_EQ(m_dialog->GetPage(kPlotAcceleration), nullptr);
  // Creating the dialog reads nothing from the model; series are fetched only when a page is
  // built.
  EXPECT_EQ(m_model.seriesCalls, 0);
  m_dialog->ShowKind(kPlotVelocity, true);
  EXPECT_TRUE(m_dialog->IsVisibleOnKind(kPlotVelocity));
  EXPECT_FALSE(m_dialog->IsVisibleOnKind(kPlotPosition));
  EXPECT_EQ(m_dialog->GetActiveKind(), kPlotVelocity);
  EXPECT_TRUE(Page(kPlotVelocity)->IsBuilt());
  EXPECT_FALSE(Page(kPlotPosition)->IsBuilt());
  // One speed series is read for each of the 16 points, which gives the 16 items below.
  EXPECT_EQ(m_model.seriesCalls, 16);
  EXPECT_EQ(Page(kPlotVelocity)->GetSelectableList()->GetCount(), 16u);
  EXPECT_EQ(Page(kPlotVelocity)->GetYCaption(), "Velocity (m/s)");
  m_dialog->ShowKind(kPlotVelocity, true);
  EXPECT_EQ(m_model.seriesCalls, 16);  // built once

  // A tab change builds the page it shows.
  m_dialog->GetNotebook()->SetSelection(2);
  // Lets any events still pending from the tab change run before the page is checked.
  guitest::ProcessEvents();
  EXPECT_TRUE(Page(kPlotAngle)->IsBuilt());
  EXPECT_EQ(m_dialog->GetActiveKind(), kPlotAngle);
  // One item for each of the 12 angle variables.
  EXPECT_EQ(Page(kPlotAngle)->GetSelectableList()->GetCount(), 12u);

  // Close hides; the kinds that have no page do nothing.
  m_dialog->ShowKind(kPlotAcceleration, true);
  EXPECT_EQ(m_dialog->GetActiveKind(), kPlotAngle);
  m_dialog->Close();
  // The dialog object survives its closing, so it can still be queried here and destroyed in
  // TearDown.
  EXPECT_FALSE(m_dialog->IsShown());
  EXPECT_FALSE(m_dialog->IsVisibleOnKind(kPlotAngle));
}

TEST_F(AdvancedGraphsTest, TenPointsFillThePositionPageAndMoreAreRefusedWhole) {
  ScopedMessageRecorder recorder;
  m_dialog->ShowKind(kPlotPosition, true);
  CPlotPropPage* page = Page(kPlotPosition);
  wxListBox* selectable = page->GetSelectableList();
  wxListBox* selected = page->GetSelectedList();
  // 16 points with three axes each.
  ASSERT_EQ(selectable->GetCount(), 48u);
  const std::vector<wxString> ten = {"R Foot", "L Foot", "R Ankle", "L Ankle", "R Knee",
                                     "L Knee", "R Hip",  "L Hip",   "B Hip",   "R Shoulder"};
  // Ten points with three axes each make 30 curves, exactly the limit.
  ASSERT_EQ(SelectByPrefix(selectable, ten), 30);
  page->AddSelected();
  EXPECT_TRUE(recorder.GetRequests().empty());
  EXPECT_EQ(selected->GetCount(), 30u);
  EXPECT_EQ(selectable->GetCount(), 48u);  // the list keeps still
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 30);
  // Sorted, and each item keeps its curve index: "B Hip X" is row 8, axis 0.
  EXPECT_EQ(selected->GetString(0), "B Hip X");
  // Three curves per row give 3 x 8 + 0 = 24, stored as the pointer's value. Sorting moves the
  // texts, so the index has to travel with the item.
  EXPECT_EQ(selected->GetClientData(0), reinterpret_cast<void*>(24));

  // Full, nothing selected: Add does nothing and says nothing.
  selectable->SetSelection(wxNOT_FOUND);
  page->AddSelected();
  EXPECT_TRUE(recorder.GetRequests().empty());
  EXPECT_EQ(selected->GetCount(), 30u);

  // Back to 29 shown: one more point's three items are refused as a whole.
  selected->SetSelection(wxNOT_FOUND);
  // With the selection cleared before it, this leaves just the first item selected, so
  // DeleteSelected takes one curve and not those still selected from before.
  selected->SetSelection(0);
  page->DeleteSelected();
  EXPECT_EQ(selected->GetCount(), 29u);
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 29);
  const std::vector<wxString> shownBefore = Items(selected);
  // 29 + 3 = 32 is over the limit. One of the three would still fit, but a partial add is not
  // wanted.
  ASSERT_EQ(SelectByPrefix(selectable, {"Top Head"}), 3);
  page->AddSelected();
  ASSERT_EQ(recorder.GetRequests().size(), 1u);
  EXPECT_EQ(recorder.GetRequests()[0].text, SportErrorText(kSportTooManyItems));
  EXPECT_TRUE(recorder.GetRequests()[0].style & wxICON_EXCLAMATION);
  // Compares the texts in order, so an item swapped for another would show, which the count alone
  // would miss.
  EXPECT_EQ(Items(selected), shownBefore);
  EXPECT_EQ(selectable->GetCount(), 48u);
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 29);

  // Empties only the shown list; the selectable list keeps its 48 items.
  page->DeleteAll();
  EXPECT_EQ(selected->GetCount(), 0u);
  EXPECT_EQ(selectable->GetCount(), 48u);
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 0);
}

// Curves already shown among those chosen are not added again, nor counted
// against the limit.
TEST_F(AdvancedGraphsTest, ChosenCurvesAlreadyShownAreNotAddedTwice) {
  ScopedMessageRecorder recorder;
  m_dialog->ShowKind(kPlotPosition, true);
  CPlotPropPage* page = Page(kPlotPosition);
  wxListBox* selectable = page->GetSelectableList();
  wxListBox* selected = page->GetSelectedList();
  ASSERT_EQ(SelectByPrefix(selectable, {"R Foot", "L Foot"}), 6);
  page->AddSelected();
  ASSERT_EQ(selected->GetCount(), 6u);
  // The same six and nine shown already fill the page without a message.
  ASSERT_EQ(SelectByPrefix(selectable, {"R Foot", "L Foot", "R Ankle", "L Ankle", "R Knee", "L Knee", "R Hip",
                                        "L Hip", "B Hip", "R Shoulder"}),
            30);
  // Six of the 30 chosen are shown already, so 24 are new and 6 + 24 = 30 fits. Counting the
  // chosen ones blindly would give 36 and a message.
  page->AddSelected();
  EXPECT_TRUE(recorder.GetRequests().empty());
  EXPECT_EQ(selected->GetCount(), 30u);
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 30);
  // Deleted from the shown list, a curve is offered as before.
  selected->SetSelection(wxNOT_FOUND);
  selected->SetSelection(0);
  const wxString first = selected->GetString(0);
  page->DeleteSelected();
  EXPECT_EQ(selected->FindString(first), wxNOT_FOUND);
  // The item is still offered because adding never took it out of this list.
  EXPECT_NE(selectable->FindString(first), wxNOT_FOUND);
  EXPECT_EQ(page->GetPlot()->GetData().GetVisibleCount(), 29);
}

// Under the window manager, with the mouse: a double click adds the curve
// under the pointer, and a second one at the same place finds that curve
// again (shown already: nothing more), never its neighbour.
TEST_F(AdvancedGraphsTest, ASecondDoubleClickAtTheSamePlaceAddsNoNeighbour) {
  m_dialog->ShowKind(kPlotVelocity, true);
  // Mouse input goes to screen positions, so the window has to reach its final place before the
  // first click.
  ASSERT_TRUE(guitest::WaitUntil([this] { return guitest::IsSettled(m_dialog); }));
  CPlotPropPage* page = Page(kPlotVelocity);
  wxListBox* selectable = page->GetSelectableList();
  wxListBox* selected = page->GetSelectedList();
  ASSERT_GT(selectable->GetCount(), 2u);
  ASSERT_TRUE(guitest::WaitUntil([selectable] { return selectable->IsShownOnScreen(); }));
  int doubleClicks = 0;
  selectable->Bind(wxEVT_LISTBOX_DCLICK, [&doubleClicks](wxCommandEvent& event) {
    ++doubleClicks;
    // Passes the event on; without this the counter would swallow the double click and the page
    // would add nothing.
    event.Skip();
  });
  const wxString firstItem = selectable->GetString(0);
  // Half the list's width and 8 pixels down, a point meant to lie on the top row.
  const wxPoint onFirstRow(selectable->GetClientSize().x / 2, 8);
  guitest::DoubleClick(selectable, onFirstRow);
  // The click arrives through the event queue, so the test waits for the handler's count instead
  // of a fixed time.
  ASSERT_TRUE(guitest::WaitUntil([&] { return doubleClicks >= 1; }));
  guitest::ProcessEvents();
  ASSERT_EQ(selected->GetCount(), 1u);
  EXPECT_EQ(selected->GetString(0), firstItem);
  // If adding removed the item, its neighbour would now be on the top row and the second double
  // click would add that one.
  EXPECT_EQ(selectable->GetString(0), firstItem);
  guitest::DoubleClick(selectable, onFirstRow);
  ASSERT_TRUE(guitest::WaitUntil([&] { return doubleClicks >= 2; }));
  guitest::ProcessEvents();
  std::vector<wxString> shown;
  for (unsigned i = 0; i < selected->GetCount(); ++i) shown.push_back(selected->GetString(i));
  // Comparing whole lists makes a failure print the texts that were added.
  EXPECT_EQ(shown, std::vector<wxString>{firstItem});
}

TEST_F(AdvancedGraphsTest, UnitBeforeFirstShowAndBackAndForth) {
  // The page is not built yet, so it has to remember the unit and apply it when its data is read.
  m_dialog->SetUnit(kPlotPosition, kUnitMeter);
  m_dialog->SetUnit(kPlotAcceleration, kUnitMeter);  // no such page: nothing
  EXPECT_FALSE(Page(kPlotPosition)->IsBuilt());
  m_dialog->ShowKind(kPlotPosition, true);
  CPlotPropPage* page = Page(kPlotPosition);
  EXPECT_EQ(page->GetYCaption(), "Position (m)");
  const CXYWaveData& data = page->GetPlot()->GetData();
  // "R Knee Y" is row 4 (point 7), axis 1: curve 13.
  EXPECT_EQ(data.GetName(13), "R Knee Y");
  // Sample 2 is frame 3: 7000 + 100 + 3 = 7103 mm, or 7.103 m.
  EXPECT_NEAR(data.GetY(13)[2], PLOT_FAKE_MODEL::Position(7, 1, 3) / 1000.0, 1e-12);

  // The curves are shown before the unit changes, so that there are drawn points and an axis range
  // to compare.
  ASSERT_EQ(SelectByPrefix(page->GetSelectableList(), {"R Knee", "Top Head"}), 6);
  page->AddSelected();
  // A copy, unlike data, which is a reference and changes with the plot.
  const std::vector<PLOT_POINT> before = data.GetPoints(13);
  const std::string topBefore = CXYWaveData::FormatEng(data.GetAxisRange()[2]);
  page->SetUnit(kUnitMillimeter);
  EXPECT_EQ(page->GetYCaption(), "Position (mm)");
  EXPECT_EQ(data.GetYUnit(), "mm");
  EXPECT_NE(CXYWaveData::FormatEng(data.GetAxisRange()[2]), topBefore);
  page->SetUnit(kUnitMeter);
  // The drawn points must come back exactly, while the samples below may differ by rounding, since
  // they were multiplied up and down again.
  EXPECT_EQ(data.GetPoints(13), before);
  EXPECT_EQ(CXYWaveData::FormatEng(data.GetAxisRange()[2]), topBefore);
  EXPECT_NEAR(data.GetY(13)[2], PLOT_FAKE_MODEL::Position(7, 1, 3) / 1000.0, 1e-12);
}

TEST_F(AdvancedGraphsTest, CursorFollowsTheDocumentFrame) {
  m_dialog->SetCursorFrame(3);  // before any build: remembered
  m_dialog->ShowKind(kPlotAngle, true);
  const CXYWaveData& data = Page(kPlotAngle)->GetPlot()->GetData();
  EXPECT_EQ(data.GetCursorIndex(), 3);
  // The document's frame 3 is the body model's frame 4.
  EXPECT_EQ(data.GetName(3), "R Knee");
  // Index 3 is frame 4, and the value 10 x 11 + 4 = 114 shows that this curve reads variable 11.
  EXPECT_EQ(data.GetY(3)[data.GetCursorIndex()], PLOT_FAKE_MODEL::Angle(11, 4));
  m_dialog->SetCursorFrame(9);
  EXPECT_EQ(data.GetCursorIndex(), 9);
  m_dialog->SetCursorFrame(40);  // past the end: the last sample
  EXPECT_EQ(data.GetCursorIndex(), 9);
  // This page was never shown, yet it holds the frame as given; the limit to the last sample
  // applies in the plot data only.
  EXPECT_EQ(Page(kPlotVelocity)->GetFrame(), 40);
}

TEST_F(AdvancedGraphsTest, RefusedSeriesAreNotOffered) {
  // Must be set before the pages are shown, because a page reads its series once.
  m_model.failingPoints = {2, 20};
  m_model.failingVariables = {1};
  m_dialog->ShowKind(kPlotPosition, true);
  m_dialog->ShowKind(kPlotVelocity, true);
  m_dialog->ShowKind(kPlotAngularVelocity, true);
  const std::vector<wxString> positions = Items(Page(kPlotPosition)->GetSelectableList());
  // Two refused points take three axes each: 48 - 6 = 42.
  EXPECT_EQ(positions.size(), 42u);
  // The model writes the first frame before it fails, so a buffer that is partly filled must not
  // become a curve.
  EXPECT_EQ(std::count(positions.begin(), positions.end(), "L Foot X"), 0);
  EXPECT_EQ(std::count(positions.begin(), positions.end(), "Top Head Z"), 0);
  EXPECT_EQ(Page(kPlotVelocity)->GetSelectableList()->GetCount(), 14u);
  const std::vector<wxString> rates = Items(Page(kPlotAngularVelocity)->GetSelectableList());
  // One variable of 12 is refused. The velocity page above loses one item per point, 16 - 2 = 14.
  EXPECT_EQ(rates.size(), 11u);
  EXPECT_EQ(std::count(rates.begin(), rates.end(), "Shoulder/Hip"), 0);
}

// Kind 2 has no tab, but a page of that kind is whole: accelerations in m/s².
TEST(AdvancedGraphsKinds, AccelerationPage) {
  // Declared before the frame and alive until the events are processed below, since the page keeps
  // using the model.
  PLOT_FAKE_MODEL model(10, 0.005);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "page");
  auto* page = new CPlotPropPage(frame, &model, kPlotAcceleration);
  EXPECT_EQ(page->GetUnit(), kUnitMeterPerSecond2);
  // Stands in for the dialog, which otherwise tells a page that it is shown; the lists and the
  // plot are filled by this call.
  page->OnShowPage();
  EXPECT_EQ(page->GetYCaption(), wxString::FromUTF8("Acceleration (m/s²)"));
  EXPECT_EQ(page->GetSelectableList()->GetCount(), 16u);
  const CXYWaveData& data = page->GetPlot()->GetData();
  EXPECT_EQ(data.GetName(15), "Top Head");
  // Twice the speed of point 20 in frame 1: 2 x (20 + 0.01) = 40.02. Curve 15 is the last of 16,
  // so the curve index is not the point number.
  EXPECT_DOUBLE_EQ(data.GetY(15)[0], 2.0 * PLOT_FAKE_MODEL::Speed(20, 1));
  frame->Destroy();
  guitest::ProcessEvents();
}

TEST(AdvancedGraphsEmpty, ModelWithoutFramesGivesEmptyPages) {
  // No frames means no samples, so no series is worth offering, though the dialog and its pages
  // must still open.
  PLOT_FAKE_MODEL model(0, 0.005);
  auto* dialog = new CAdvancedGraphsDlg(&model);
  ASSERT_TRUE(dialog->Create());
  dialog->ShowKind(kPlotPosition, true);
  // Moving the cursor with no samples must be accepted and leave the plot without data.
  dialog->SetCursorFrame(2);
  EXPECT_EQ(dialog->GetPage(kPlotPosition)->GetSelectableList()->GetCount(), 0u);
  EXPECT_FALSE(dialog->GetPage(kPlotPosition)->GetPlot()->GetData().HasData());
  dialog->Destroy();
  guitest::ProcessEvents();
}

}  // namespace
