// The Analysis dialog over a small fake body model: the laterality swap by control id, formatting, units, bars, pages and closing.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/notebook.h>

#include "platform/tests/gui_test_support.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/tests/analysis_fake_model.h"

namespace {

using analysistest::FAKE_ANALYSIS_MODEL;

class AnalysisDialog : public testing::Test {
 protected:
  void SetUp() override { Make(); }
  void TearDown() override { Drop(); }
  void Make() {
    m_dlg = new CAnalysisDlg(&m_model, &m_target);
    ASSERT_TRUE(m_dlg->Create());
  }
  void Drop() {
    if (m_dlg != nullptr) m_dlg->Destroy();
    m_dlg = nullptr;
    guitest::ProcessEvents();
  }

  FAKE_ANALYSIS_MODEL m_model;
  wxEvtHandler m_target;
  CAnalysisDlg* m_dlg = nullptr;
};

TEST_F(AnalysisDialog, LegsControlsShowTheVariableOrPointOfTheKickingSide) {
  // control, right-footed id, left-footed id; the fake answers the id.
  const int table[][3] = {{1376, 77, 78}, {1377, 79, 80}, {1375, 1, 2},  {1373, 11, 12},
                          {1370, 82, 82}, {1372, 84, 83}, {1371, 12, 11}};
  for (int laterality : {0, 1}) {
    m_model.laterality = laterality;
    m_model.framesAsked.clear();
    m_dlg->Refresh(4);
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << "control " << row[0] << " laterality " << laterality);
      EXPECT_EQ(m_dlg->GetControlText(row[0]), wxString::Format("%d.0", row[1 + laterality]));
    }
    // The body model counts frames from 1.
    ASSERT_FALSE(m_model.framesAsked.empty());
    for (int frame : m_model.framesAsked) EXPECT_EQ(frame, 5);
  }
}

TEST_F(AnalysisDialog, ValuesHaveOneDecimalAndFailuresShowNotAvailable) {
  m_model.variable = [](int, int id) { return id == 11 ? std::nullopt : std::optional<double>(5.0); };
  m_model.rate = [](int, int id) { return id == 8 ? std::nullopt : std::optional<double>(123.456); };
  m_dlg->Refresh(0);
  EXPECT_EQ(m_dlg->GetControlText(1373), "n/a");  // right knee: the call fails
  EXPECT_EQ(m_dlg->GetControlText(1371), "5.0");
  EXPECT_EQ(m_dlg->GetControlText(1309), "123.5");
  EXPECT_EQ(m_dlg->GetControlText(1311), "n/a");
  EXPECT_EQ(m_dlg->GetBarValue(1310), 0);
  // A frame past the capture: every value is "n/a".
  m_dlg->Refresh(m_model.frames);
  for (int id : {1370, 1371, 1372, 1373, 1375, 1376, 1377, 1309, 1311, 1328}) {
    EXPECT_EQ(m_dlg->GetControlText(id), "n/a") << id;
  }
  EXPECT_EQ(m_dlg->GetBarValue(1324), 0);
}

TEST_F(AnalysisDialog, PostureBarsFollowMagnitudesAndANegativeAdvanceLeavesTheBarEmpty) {
  Drop();
  // Rates up to -300 / 50 deg/s over the capture, the centre of gravity at
  // most 2.5 m/s.
  m_model.rate = [](int frame, int id) { return std::optional<double>(id == 7 ? -30.0 * frame : 5.0 * frame); };
  m_model.speed = [](int, int) { return std::optional<double>(2.5); };
  m_model.velocity = [](int frame, int) {
    return std::optional<std::array<double, 3>>({frame == 3 ? -1.5 : 1.25, 0.0, 0.0});
  };
  Make();
  EXPECT_EQ(m_dlg->GetBarRange(1308), 300);
  EXPECT_EQ(m_dlg->GetBarRange(1310), 50);
  EXPECT_EQ(m_dlg->GetBarRange(1324), 250);
  m_dlg->Refresh(1);  // frame 2 of the model
  EXPECT_EQ(m_dlg->GetControlText(1309), "-60.0");
  EXPECT_EQ(m_dlg->GetBarValue(1308), 60);
  EXPECT_EQ(m_dlg->GetBarValue(1310), 10);
  EXPECT_EQ(m_dlg->GetControlText(1328), "1.2");
  EXPECT_EQ(m_dlg->GetBarValue(1324), 125);
  m_dlg->Refresh(2);
  EXPECT_EQ(m_dlg->GetControlText(1328), "-1.5");
  EXPECT_EQ(m_dlg->GetBarValue(1324), 0);
  // Past the full scale the bar stays full.
  m_model.velocity = [](int, int) { return std::optional<std::array<double, 3>>({40.0, 0.0, 0.0}); };
  m_dlg->Refresh(2);
  EXPECT_EQ(m_dlg->GetBarValue(1324), 250);
}

TEST_F(AnalysisDialog, UnitsScaleValuesAndNameTheirLabels) {
  m_dlg->Refresh(0);
  EXPECT_EQ(m_dlg->GetControlText(1382), "m/s");
  EXPECT_EQ(m_dlg->GetControlText(1381), wxString::FromUTF8("\u00ba"));
  EXPECT_EQ(m_dlg->GetControlText(1320), wxString::FromUTF8(" (\u00ba/s)"));
  m_dlg->SetVelocityUnit(203);
  m_dlg->SetAngleUnit(208);
  m_dlg->SetAngularVelocityUnit(210);
  m_dlg->SetLengthUnit(197);
  m_model.velocity = [](int, int) { return std::optional<std::array<double, 3>>({10.0, 0.0, 0.0}); };
  m_dlg->Refresh(0);
  EXPECT_EQ(m_dlg->GetControlText(1375), "3.6");    // 1 m/s of the right foot
  EXPECT_EQ(m_dlg->GetControlText(1382), "Km/h");
  EXPECT_EQ(m_dlg->GetControlText(1373), "0.2");    // 11 degrees in radians
  for (int id : {1378, 1379, 1380, 1381, 1384, 1385}) EXPECT_EQ(m_dlg->GetControlText(id), "rd") << id;
  EXPECT_EQ(m_dlg->GetControlText(1309), "0.1");    // 7 deg/s
  EXPECT_EQ(m_dlg->GetControlText(1319), " (rd/s)");
  EXPECT_EQ(m_dlg->GetControlText(1328), "36.0");
  EXPECT_EQ(m_dlg->GetControlText(1333), "Center of Gravity Advance  (Km/h)");
  // Bars keep the raw scale.
  EXPECT_EQ(m_dlg->GetBarValue(1308), 7);

  // Units given before the window exists apply when it is made.
  Drop();
  m_dlg = new CAnalysisDlg(&m_model, &m_target);
  m_dlg->SetVelocityUnit(204);
  ASSERT_TRUE(m_dlg->Create());
  m_dlg->Refresh(0);
  EXPECT_EQ(m_dlg->GetControlText(1382), "mph");
  EXPECT_EQ(m_dlg->GetControlText(1333), "Center of Gravity Advance  (mph)");
}

// Whatever units the user chose, before the window was made or while it
// shows (in the size it took for the first units), every read-out's value
// and unit label is whole and inside its group, and every group inside its
// page: "0.9 (rd/s)" with its parenthesis.
TEST_F(AnalysisDialog, EveryValueAndUnitFitsItsPageInEveryUnit) {
  const struct {
    const char* what;
    int velocity, angle, angularVelocity;
  } cases[] = {
      {"the first units", 202, 207, 209},
      {"radians, km/h", 203, 208, 210},
      {"mph, radians", 204, 208, 210},
  };
  // Value and unit controls, by page.
  const std::vector<int> legs = {1376, 1385, 1377, 1384, 1375, 1382, 1373, 1381, 1370, 1378, 1372, 1379, 1371, 1380};
  const std::vector<int> posture = {1309, 1320, 1311, 1319, 1328, 1333};
  m_model.rate = [](int, int) { return std::optional<double>(-51.6); };
  for (const bool before : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (before ? ", given before the window was made" : ""));
      Drop();
      m_dlg = new CAnalysisDlg(&m_model, &m_target);
      const auto apply = [&] {
        m_dlg->SetVelocityUnit(c.velocity);
        m_dlg->SetAngleUnit(c.angle);
        m_dlg->SetAngularVelocityUnit(c.angularVelocity);
      };
      if (before) apply();
      ASSERT_TRUE(m_dlg->Create());
      if (!before) {
        // Changed while the window shows, in the size it took for the first units.
        ASSERT_TRUE(m_dlg->ShowPage(CAnalysisDlg::kPosturePage, true));
        ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::IsSettled(m_dlg); })) << "the window settled";
        apply();
      }
      for (const auto& [pageId, ids] : {std::pair{int(CAnalysisDlg::kLegsPage), legs},
                                        std::pair{int(CAnalysisDlg::kPosturePage), posture}}) {
        ASSERT_TRUE(m_dlg->ShowPage(pageId, true));
        ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::IsSettled(m_dlg); })) << "the window settled";
        guitest::ProcessEvents();
        for (const int id : ids) {
          wxWindow* control = m_dlg->FindWindow(id);
          ASSERT_NE(control, nullptr) << id;
          const wxString text = control->GetLabel();
          EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << id << " \"" << text << "\" cut by its own width";
          // Up to the page: each window inside the one that holds it.
          for (wxWindow* w = control; w != nullptr && !w->IsTopLevel(); w = w->GetParent()) {
            wxWindow* parent = w->GetParent();
            if (parent == nullptr || dynamic_cast<wxNotebook*>(parent) != nullptr) break;
            EXPECT_LE(w->GetRect().GetRight() + 1, parent->GetClientSize().x)
                << id << " \"" << text << "\": " << w->GetClassInfo()->GetClassName() << " ends at "
                << w->GetRect().GetRight() + 1 << " in " << parent->GetClassInfo()->GetClassName() << " of "
                << parent->GetClientSize().x << " px";
          }
        }
      }
    }
  }
}

TEST_F(AnalysisDialog, PagesShowByTheirIdsAndClosingHides) {
  EXPECT_FALSE(m_dlg->IsShown());
  EXPECT_EQ(m_dlg->GetActivePage(), 102);
  ASSERT_TRUE(m_dlg->ShowPage(260, true));
  ASSERT_TRUE(guitest::WaitUntil([&] { return m_dlg->IsShownOnScreen(); }));
  EXPECT_TRUE(m_dlg->IsVisibleOnPage(260));
  EXPECT_FALSE(m_dlg->IsVisibleOnPage(102));
  EXPECT_EQ(m_dlg->GetControlText(1309), "7.0");  // refreshed on show
  for (int other : {259, 262}) {
    ASSERT_TRUE(m_dlg->ShowPage(other, true));
    EXPECT_TRUE(m_dlg->IsVisibleOnPage(102)) << other;
  }
  EXPECT_FALSE(m_dlg->ShowPage(261, true));
  EXPECT_FALSE(m_dlg->ShowPage(261, false));
  EXPECT_TRUE(m_dlg->IsShown());
  m_dlg->SetActivePage(999);
  EXPECT_EQ(m_dlg->GetActivePage(), 102);
  ASSERT_TRUE(m_dlg->ShowPage(102, false));
  EXPECT_FALSE(m_dlg->IsShown());

  // The user's close hides the window, which lives on, and tells the main
  // window.
  int closed = 0;
  m_target.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++closed; }, CAnalysisDlg::kClosedCommand);
  ASSERT_TRUE(m_dlg->ShowPage(102, true));
  EXPECT_FALSE(m_dlg->Close());
  EXPECT_FALSE(m_dlg->IsShown());
  EXPECT_TRUE(guitest::WaitUntil([&] { return closed == 1; }));
}

// Shown under the window manager, the window is as tall as its tallest page
// needs, and no page leaves a band of empty space below its content.
TEST_F(AnalysisDialog, EveryPageFillsTheWindowDownToItsBottom) {
  ASSERT_TRUE(m_dlg->ShowPage(102, true));
  ASSERT_TRUE(guitest::WaitUntil([&] { return guitest::IsSettled(m_dlg); }));
  guitest::ProcessEvents();
  wxNotebook* sheet = nullptr;
  for (wxWindow* child : m_dlg->GetChildren()) {
    if (auto* notebook = dynamic_cast<wxNotebook*>(child)) sheet = notebook;
  }
  ASSERT_NE(sheet, nullptr);
  EXPECT_LE(sheet->GetSize().y - sheet->GetBestSize().y, 4)
      << "the notebook is " << sheet->GetSize().y << " px tall, its pages need " << sheet->GetBestSize().y;
  constexpr int kMargin = 12;  // the pages' own border and a little more
  for (int pageId : {CAnalysisDlg::kLegsPage, CAnalysisDlg::kPosturePage}) {
    m_dlg->SetActivePage(pageId);
    wxWindow* page = sheet->GetCurrentPage();
    ASSERT_TRUE(guitest::WaitUntil([&] { return page->IsShownOnScreen(); }));
    guitest::ProcessEvents();
    int bottom = 0;
    for (const wxWindow* child : page->GetChildren()) bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
    EXPECT_LE(page->GetClientSize().y - bottom, kMargin)
        << "page " << pageId << ": content ends at " << bottom << " of " << page->GetClientSize().y << " px";
  }
}

}  // namespace
