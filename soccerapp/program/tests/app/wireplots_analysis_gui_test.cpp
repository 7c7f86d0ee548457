// The soccer document's analysis dialogs in the program: their commands and checks, the frame and units they follow, Reset, the Summary, and the kick's values at Impact.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/dcsvg.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

#include "appkit/KitEvents.h"
#include "bodymodel/animated_model.h"
#include "platform/program_settings.h"
#include "soccerapp/plots/PlotCurves.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportUnits.h"
#include "soccerapp/summary/SummaryTableData.h"
#include "soccerapp/summary/SummaryValues.h"
#include "soccerapp/plots/window/AdvancedGraphsDlg.h"
#include "soccerapp/program/AnalysisDlg.h"
#include "soccerapp/plots/window/PlotPainter.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/summary/window/SummaryDlg.h"
#include "soccerapp/plots/window/XYWaveCtrl.h"
#include "soccerapp/program/tests/app/docview_fixture.h"
#include "tools/kick_capture.h"

namespace {

using docview::DocViewTest;

// The Legs page's controls: the shooting foot's speed, the shooting and the
// resting knee, the angle with the target line and between the feet.
constexpr int kFootSpeed = 1375;
constexpr int kShootingKnee = 1373;
constexpr int kRestingKnee = 1371;
constexpr int kTargetAngle = 1372;
constexpr int kFeetAngle = 1370;

// How many of the program's windows of the two dialog classes exist.
int CountAnalysisWindows() {
  int n = 0;
  for (wxWindow* window : wxTopLevelWindows) {
    if (dynamic_cast<CAnalysisDlg*>(window) != nullptr || dynamic_cast<CAdvancedGraphsDlg*>(window) != nullptr) ++n;
  }
  return n;
}

class SoccerAnalysisWiring : public DocViewTest {
 protected:
  void OpenSample() {
    m_doc = OpenFile(docview::SamplePath());
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(m_doc->GetCore(), nullptr);
    FirstView(m_doc);
    m_recorder.Clear();
  }
  CSportDoc* m_doc = nullptr;
};

// Both dialogs exist, hidden, once a kick is open; every command toggles its
// page or kind and the checks say what shows.
TEST_F(SoccerAnalysisWiring, EachCommandTogglesItsPageOrKindAndTheChecksFollow) {
  OpenSample();
  ASSERT_NE(m_doc->GetAnalysisDialog(), nullptr);
  ASSERT_NE(m_doc->GetGraphsDialog(), nullptr);
  EXPECT_FALSE(m_doc->GetAnalysisDialog()->IsShown());
  EXPECT_FALSE(m_doc->GetGraphsDialog()->IsShown());

  const int analysisIds[] = {ID_SPORT_ANALYSIS_LEGS, ID_SPORT_ANALYSIS_POSTURE, ID_SPORT_ANALYSIS_POSTURE_PAGE,
                             ID_SPORT_ANALYSIS_THIRD_PAGE, ID_SPORT_NUMERICAL_VALUES, ID_SPORT_ANALYSIS_VALUES};
  const int graphsIds[] = {ID_SPORT_GRAPHS_POSITION, ID_SPORT_GRAPHS_VELOCITY, ID_SPORT_GRAPHS_ANGLE,
                           ID_SPORT_GRAPHS_ANGULAR_VELOCITY, ID_SPORT_ADVANCED_GRAPHS};
  // The command given, then the checks of the ids above in their order.
  const struct {
    int command;
    bool analysis[6];
    bool graphs[5];
  } steps[] = {
      {ID_SPORT_ANALYSIS_LEGS, {true, false, false, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_POSTURE, {false, true, true, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_POSTURE_PAGE, {}, {}},  // on Posture already: hides
      {ID_SPORT_ANALYSIS_POSTURE_PAGE, {false, true, true, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_LEGS, {true, false, false, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_LEGS, {}, {}},
      // 262 selects the first page and is never the page shown: again shows.
      {ID_SPORT_ANALYSIS_THIRD_PAGE, {true, false, false, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_THIRD_PAGE, {true, false, false, false, true, true}, {}},
      {ID_SPORT_NUMERICAL_VALUES, {}, {}},  // shown on Legs: hides
      {ID_SPORT_NUMERICAL_VALUES, {true, false, false, false, true, true}, {}},
      {ID_SPORT_ANALYSIS_POSTURE, {false, true, true, false, true, true}, {}},
      {ID_SPORT_NUMERICAL_VALUES, {true, false, false, false, true, true}, {}},  // on Posture: to Legs
      {ID_SPORT_NUMERICAL_VALUES, {}, {}},
      {ID_SPORT_GRAPHS_POSITION, {}, {true, false, false, false, true}},
      {ID_SPORT_GRAPHS_VELOCITY, {}, {false, true, false, false, true}},
      {ID_SPORT_GRAPHS_ANGLE, {}, {false, false, true, false, true}},
      {ID_SPORT_GRAPHS_ANGULAR_VELOCITY, {}, {false, false, false, true, true}},
      {ID_SPORT_GRAPHS_ANGULAR_VELOCITY, {}, {}},
      {ID_SPORT_GRAPHS_VELOCITY, {}, {false, true, false, false, true}},
      {ID_SPORT_ANALYSIS_LEGS, {true, false, false, false, true, true}, {false, true, false, false, true}},
      {ID_SPORT_GRAPHS_VELOCITY, {true, false, false, false, true, true}, {}},
  };
  for (size_t s = 0; s < std::size(steps); ++s) {
    SCOPED_TRACE(testing::Message() << "step " << s << ": command " << steps[s].command);
    Command(steps[s].command);
    for (size_t i = 0; i < std::size(analysisIds); ++i) {
      SCOPED_TRACE(analysisIds[i]);
      EXPECT_TRUE(State(analysisIds[i]).enabled);
      EXPECT_EQ(State(analysisIds[i]).checked, steps[s].analysis[i]);
    }
    for (size_t i = 0; i < std::size(graphsIds); ++i) {
      SCOPED_TRACE(graphsIds[i]);
      EXPECT_TRUE(State(graphsIds[i]).enabled);
      EXPECT_EQ(State(graphsIds[i]).checked, steps[s].graphs[i]);
    }
  }
  // The player bar's drop-down buttons still open their menus.
  Command(ID_ADVANCED_GRAPHS);
  EXPECT_EQ(Requests("PopupMenu"), 1);
  EXPECT_FALSE(m_doc->GetGraphsDialog()->IsShown());
}

// A kick document made empty (the framework's own New; the program's New
// makes notes) has no dialogs: the commands are greyed and do nothing.
TEST_F(SoccerAnalysisWiring, WithoutAKickTheCommandsAreGreyed) {
  auto* doc = dynamic_cast<CSportDoc*>(App().GetDocManager()->wxDocManager::CreateDocument(wxString(), wxDOC_NEW));
  ASSERT_NE(doc, nullptr);
  guitest::ProcessEvents();
  for (const int id : {ID_SPORT_ANALYSIS_LEGS, ID_SPORT_ANALYSIS_POSTURE, ID_SPORT_ANALYSIS_POSTURE_PAGE,
                       ID_SPORT_ANALYSIS_THIRD_PAGE, ID_SPORT_NUMERICAL_VALUES, ID_SPORT_GRAPHS_POSITION,
                       ID_SPORT_GRAPHS_VELOCITY, ID_SPORT_GRAPHS_ANGLE, ID_SPORT_GRAPHS_ANGULAR_VELOCITY}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(State(id).enabled);
    EXPECT_FALSE(State(id).checked);
    Command(id);
  }
  EXPECT_EQ(CountAnalysisWindows(), 0);
  EXPECT_EQ(Requests("MessageBox"), 0);
}

// Shown dialogs follow the document's frame; hidden ones are brought to it
// when shown. Reset hides both.
TEST_F(SoccerAnalysisWiring, ShownDialogsFollowTheFrameAndResetHidesThem) {
  OpenSample();
  CAnalysisDlg* analysis = m_doc->GetAnalysisDialog();
  CAdvancedGraphsDlg* graphs = m_doc->GetGraphsDialog();
  Command(ID_SPORT_GO_IMPACT);
  const int key = m_doc->GetKeyFrame();
  ASSERT_GT(key, 0);
  // Hidden, they were not told.
  EXPECT_NE(analysis->GetLegsPage()->GetFrame(), key);
  Command(ID_SPORT_ANALYSIS_POSTURE);
  Command(ID_SPORT_GRAPHS_ANGLE);
  EXPECT_EQ(analysis->GetLegsPage()->GetFrame(), key);
  EXPECT_EQ(analysis->GetPosturePage()->GetFrame(), key);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetFrame(), key);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetPlot()->GetData().GetCursorIndex(), key);
  // Playing a step moves both.
  App().Play(ID_STEP_FORWARD);
  App().PlayStep();
  guitest::ProcessEvents();
  const int next = m_doc->GetCurrentFrame();
  EXPECT_EQ(next, key + 1);
  EXPECT_EQ(analysis->GetPosturePage()->GetFrame(), next);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetFrame(), next);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetPlot()->GetData().GetCursorIndex(), next);

  Command(ID_SPORT_RESET);
  EXPECT_FALSE(analysis->IsShown());
  EXPECT_FALSE(graphs->IsShown());
  EXPECT_FALSE(State(ID_SPORT_ANALYSIS_POSTURE).checked);
  EXPECT_FALSE(State(ID_SPORT_GRAPHS_ANGLE).checked);
  // The reset's move to the start came before the hiding; moves after it do
  // not reach them.
  const int start = m_doc->GetCurrentFrame();
  EXPECT_EQ(analysis->GetPosturePage()->GetFrame(), start);
  Command(ID_SPORT_GO_END);
  EXPECT_NE(m_doc->GetCurrentFrame(), start);
  EXPECT_EQ(analysis->GetPosturePage()->GetFrame(), start);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetFrame(), start);
}

// The user's close of the Analysis window hides it (the main window is told
// by 33049, which does nothing): the checks say so, without a message.
TEST_F(SoccerAnalysisWiring, ClosingTheAnalysisWindowUnchecksItsCommands) {
  OpenSample();
  CAnalysisDlg* analysis = m_doc->GetAnalysisDialog();
  Command(ID_SPORT_ANALYSIS_POSTURE);
  ASSERT_TRUE(analysis->IsShown());
  // On screen, as a user sees it, before the user closes it.
  ASSERT_TRUE(guitest::WaitUntil([analysis] { return guitest::IsMappedOnScreen(analysis); }));
  EXPECT_TRUE(State(ID_SPORT_NUMERICAL_VALUES).checked);
  analysis->Close();
  guitest::ProcessEvents();
  EXPECT_FALSE(analysis->IsShown());
  EXPECT_EQ(m_doc->GetAnalysisDialog(), analysis);
  EXPECT_FALSE(State(ID_SPORT_ANALYSIS_POSTURE).checked);
  EXPECT_FALSE(State(ID_SPORT_NUMERICAL_VALUES).checked);
  EXPECT_FALSE(State(ID_SPORT_ANALYSIS_VALUES).checked);
  EXPECT_EQ(Requests("MessageBox"), 0);
  // The command after the close shows it again.
  Command(ID_SPORT_ANALYSIS_POSTURE);
  EXPECT_TRUE(analysis->IsShown());
}

// The document's unit setters reach both dialogs, before and after their
// pages were first shown.
TEST_F(SoccerAnalysisWiring, TheUnitSettersReachBothDialogs) {
  OpenSample();
  CAnalysisDlg* analysis = m_doc->GetAnalysisDialog();
  CAdvancedGraphsDlg* graphs = m_doc->GetGraphsDialog();
  Command(ID_SPORT_GRAPHS_POSITION);
  m_doc->SetLengthUnit(kUnitMillimeter);
  m_doc->SetVelocityUnit(kUnitKilometerPerHour);
  m_doc->SetAngleUnit(kUnitRadian);
  m_doc->SetAngularVelocityUnit(kUnitRadianPerSecond);
  EXPECT_EQ(graphs->GetPage(kPlotPosition)->GetUnit(), kUnitMillimeter);
  EXPECT_EQ(graphs->GetPage(kPlotVelocity)->GetUnit(), kUnitKilometerPerHour);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetUnit(), kUnitRadian);
  EXPECT_EQ(graphs->GetPage(kPlotAngularVelocity)->GetUnit(), kUnitRadianPerSecond);
  EXPECT_NEAR(analysis->GetLegsPage()->GetVelocityFactor(), 3.6, 1e-9);
  EXPECT_NEAR(analysis->GetLegsPage()->GetAngleFactor(), M_PI / 180.0, 1e-9);
  // The application's choice reaches them through every document.
  App().m_nVelocityUnit = kUnitMeterPerSecond;
  App().m_nAngleUnit = kUnitDegree;
  App().ApplyUnitsToDocuments();
  EXPECT_EQ(graphs->GetPage(kPlotVelocity)->GetUnit(), kUnitMeterPerSecond);
  EXPECT_EQ(graphs->GetPage(kPlotAngle)->GetUnit(), kUnitDegree);
  EXPECT_NEAR(analysis->GetLegsPage()->GetVelocityFactor(), 1.0, 1e-9);
}

// Closing a kick with both dialogs shown leaves no window of them, and the
// program then has no window left.
TEST_F(SoccerAnalysisWiring, ClosingAKickWithItsDialogsShownLeavesNoWindow) {
  OpenSample();
  Command(ID_SPORT_ANALYSIS_LEGS);
  Command(ID_SPORT_GRAPHS_VELOCITY);
  EXPECT_EQ(CountAnalysisWindows(), 2);
  Send(wxID_CLOSE);
  guitest::ProcessEvents();
  EXPECT_EQ(CountDocuments(), 0);
  EXPECT_EQ(CountAnalysisWindows(), 0);
  // A second kick, its dialogs shown, and the program closed with it.
  OpenSample();
  Command(ID_SPORT_ANALYSIS_POSTURE);
  Command(ID_SPORT_GRAPHS_ANGLE);
  App().CloseProgram();
  guitest::ProcessEvents();
  EXPECT_TRUE(wxTopLevelWindows.empty());
  ASSERT_TRUE(App().StartProgram(wxString(), false));
}

// ---- A scripted kick, right- and left-footed, against its truth ------------

std::optional<double> TruthValue(const KICK_TRUTH& truth, int frame, int variable) {
  for (const KICK_VALUE& v : truth.values) {
    if (v.frame == frame && v.variable == variable) return v.value;
  }
  return std::nullopt;
}

double Number(const wxString& text) {
  double value = 0.0;
  EXPECT_TRUE(text.ToCDouble(&value)) << text;
  return value;
}

std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The SVG text of the plot drawn as the copy draws it.
std::string DrawnAsSvg(const CXYWaveData& data) {
  const std::string path = docview::Scratch("wireplots_plot.svg");
  {
    const wxSize size(800, 500);
    wxSVGFileDC dc(wxString::FromUTF8(path), size.x, size.y, 96.0);
    DrawPlotInArea(dc, data, wxRect(wxPoint(0, 0), size), 96.0 / 25.4, 96.0 / 25.4, false);
  }
  return docview::ReadFileBytes(path);
}

class SoccerKickAnalysis : public DocViewTest, public testing::WithParamInterface<int> {};

TEST_P(SoccerKickAnalysis, AtImpactTheDialogsAndTheSummaryShowTheKicksValues) {
  KICK_OPTIONS options;
  options.modelId = GetParam();
  const KICK_CAPTURE capture = BuildKickCapture(options);
  const KICK_TRUTH& truth = capture.truth;
  const std::string path = docview::Scratch("kick" + std::to_string(options.modelId) + ".ksx");
  ASSERT_EQ(WriteKickCapture(capture, path.c_str()), 0);
  CSportDoc* doc = OpenFile(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetCore(), nullptr);
  FirstView(doc);
  ANIMATED_MODEL& model = *doc->GetCore()->GetBodyModel();
  const bool left = options.modelId == 34;
  EXPECT_EQ(model.GetLaterality(), left ? 1 : 0);

  // The key frame found is the truth's (which counts from 1) within two
  // frames: the model's speed comes from its filtered body coordinates, the
  // truth's from the filtered scripted foot path.
  const int key = doc->GetKeyFrame();
  EXPECT_NEAR(key + 1, truth.keyFrame, 2);
  Command(ID_SPORT_GO_IMPACT);
  ASSERT_EQ(doc->GetCurrentFrame(), key);

  // Legs at the truth's key frame: the knees and the feet's angles as the
  // truth has them, within what the model's filter of its bodies'
  // coordinates moves them in this fast kick (about 0.8 degrees, and the
  // read-out's decimal; the standing foot's direction to the decimal).
  Command(ID_SPORT_ANALYSIS_LEGS);
  CAnalysisDlg* analysis = doc->GetAnalysisDialog();
  ASSERT_TRUE(analysis->IsVisibleOnPage(CAnalysisDlg::kLegsPage));
  App().GetMainFrame()->GoToFrame(truth.keyFrame - 1, false);
  ASSERT_EQ(doc->GetCurrentFrame(), truth.keyFrame - 1);
  const struct {
    int control;
    int variable;
    double tolerance;
  } legs[] = {
      {kShootingKnee, left ? 12 : 11, 1.0},
      {kRestingKnee, left ? 11 : 12, 1.0},
      {kFeetAngle, 82, 1.0},
      {kTargetAngle, left ? 83 : 84, 0.06},
  };
  int compared = 0;
  for (const auto& l : legs) {
    SCOPED_TRACE(l.control);
    const std::optional<double> expected = TruthValue(truth, truth.keyFrame, l.variable);
    if (!expected) continue;  // the truth leaves out an unsteady angle
    EXPECT_NEAR(Number(analysis->GetControlText(l.control)), *expected, l.tolerance);
    ++compared;
  }
  EXPECT_EQ(compared, 4);
  // The standing foot's direction is compared where the kicking foot's
  // points elsewhere: a read-out showing the wrong foot fails.
  const std::optional<double> kicking = TruthValue(truth, truth.keyFrame, left ? 84 : 83);
  const std::optional<double> standing = TruthValue(truth, truth.keyFrame, left ? 83 : 84);
  ASSERT_TRUE(kicking && standing);
  EXPECT_GT(std::fabs(*kicking - *standing), 5.0);

  // At Impact, the foot's speed in m/s, near the generator's (its scripted
  // foot path filtered as the model filters, within 2 %), then in km/h: 3.6
  // times.
  Command(ID_SPORT_GO_IMPACT);
  ASSERT_EQ(doc->GetCurrentFrame(), key);
  const int frame = key + 1;
  double speed = 0.0;
  ASSERT_TRUE(model.GetPointSpeed(frame, left ? 2 : 1, &speed));
  EXPECT_EQ(analysis->GetControlText(kFootSpeed), Fixed("%2.1f", speed));
  EXPECT_NEAR(Number(analysis->GetControlText(kFootSpeed)), truth.keySpeedFiltered / 1000.0, 0.02 * speed);
  App().m_nVelocityUnit = kUnitKilometerPerHour;
  App().ApplyUnitsToDocuments();
  EXPECT_EQ(analysis->GetControlText(kFootSpeed), Fixed("%2.1f", speed * 3.6));

  // The Velocity plot: its cursor on the key frame's sample, at its time.
  Command(ID_SPORT_GRAPHS_VELOCITY);
  CPlotPropPage* velocity = doc->GetGraphsDialog()->GetPage(kPlotVelocity);
  ASSERT_TRUE(velocity->IsBuilt());
  const CXYWaveData& data = velocity->GetPlot()->GetData();
  ASSERT_EQ(data.GetCursorIndex(), key);
  double period = 0.0;
  ASSERT_TRUE(model.GetFramePeriod(&period));
  EXPECT_EQ(CXYWaveData::FormatEng(data.GetX()[data.GetCursorIndex()]), CXYWaveData::FormatEng(key * period));
  EXPECT_NEAR(key * period, double(key) / truth.rate, 1e-9);
  // As drawn, with the first curve offered shown: the time row's value.
  ASSERT_GT(velocity->GetSelectableList()->GetCount(), 0u);
  velocity->GetSelectableList()->SetSelection(0);
  velocity->AddSelected();
  const std::string svg = DrawnAsSvg(data);
  const size_t row = svg.find(">Time: <");
  ASSERT_NE(row, std::string::npos);
  EXPECT_NE(svg.find(">" + data.FormatX(key * period) + "<", row), std::string::npos);
  // Times in seconds, speeds in the unit chosen: a prefix is never read as metres.
  EXPECT_EQ(data.GetXUnit(), "s");
  EXPECT_EQ(data.GetYUnit(), "Km/h");

  // The Summary's column: rows 1-4 as the model gives them at the key frame.
  double cog[3] = {}, shoulder = 0.0, elbow = 0.0, wrist = 0.0;
  ASSERT_TRUE(model.GetPointPosition(frame, 22, cog));
  ASSERT_TRUE(model.GetPointSpeed(frame, left ? 15 : 14, &shoulder));
  ASSERT_TRUE(model.GetPointSpeed(frame, left ? 17 : 16, &elbow));
  ASSERT_TRUE(model.GetPointSpeed(frame, left ? 19 : 18, &wrist));
  std::vector<std::string> column;
  std::string title;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* summary = dynamic_cast<CSummaryDlg*>(request.dialog);
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->GetData().GetColumnCount(), 1);
    title = summary->GetData().GetColumnTitle(0);
    for (int row = 0; row < summary->GetData().GetRowCount(); ++row) column.push_back(summary->GetData().GetCell(row, 0));
  });
  Command(ID_SUMMARY);
  EXPECT_EQ(Requests("CSummaryDlg"), 1);
  ASSERT_EQ(column.size(), size_t(kSummaryRowCount));
  EXPECT_EQ(title, doc->GetUserReadableName().utf8_string());
  EXPECT_EQ(column[1], Fixed("%2.2f", cog[1]));
  EXPECT_EQ(column[2], Fixed("%2.2f", shoulder));
  EXPECT_EQ(column[3], Fixed("%2.2f", elbow));
  EXPECT_EQ(column[4], Fixed("%2.2f", wrist));
}

INSTANTIATE_TEST_SUITE_P(RightAndLeftFooted, SoccerKickAnalysis, testing::Values(32, 34));

// The Summary has a column per kick open, in their order, each at its own key frame.
TEST_F(SoccerAnalysisWiring, TheSummaryHasAColumnPerKickInTheirOrder) {
  OpenSample();
  const std::string second = docview::CopyOfSample("wireplots_second.ksx");
  CSportDoc* other = OpenFile(second);
  ASSERT_NE(other, nullptr);
  std::vector<std::string> titles, firstRows;
  m_recorder.QueueAnswer(wxID_OK, [&](const MessageRequest& request) {
    auto* summary = dynamic_cast<CSummaryDlg*>(request.dialog);
    ASSERT_NE(summary, nullptr);
    for (int c = 0; c < summary->GetData().GetColumnCount(); ++c) {
      titles.push_back(summary->GetData().GetColumnTitle(c));
      firstRows.push_back(summary->GetData().GetCell(1, c));
    }
  });
  Command(ID_SUMMARY);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], m_doc->GetUserReadableName().utf8_string());
  EXPECT_EQ(titles[1], other->GetUserReadableName().utf8_string());
  EXPECT_EQ(firstRows[0], MakeSummaryColumn(m_doc->GetCore()->GetBodyModel(), m_doc->GetKeyFrame())[1]);
  EXPECT_EQ(firstRows[0], firstRows[1]);
}

}  // namespace

namespace {

// The Summary is reached from the Analysis menu, below Advanced Graphs, and
// the item opens it.
TEST_F(SoccerAnalysisWiring, TheAnalysisMenuOffersTheSummary) {
  OpenSample();
  wxMenuBar* bar = Frame()->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  const int index = bar->FindMenu("Analysis");
  ASSERT_NE(index, wxNOT_FOUND);
  wxMenu* analysis = bar->GetMenu(size_t(index));
  std::vector<std::string> labels;
  for (const wxMenuItem* item : analysis->GetMenuItems()) {
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string());
  }
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Legs", "Posture", "Advanced Graphs", "Summary", "-", "Analysis Options"}));
  wxMenuItem* summary = analysis->FindChildItem(GetSoccerFrameTable().MenuItemId(ID_SUMMARY));
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(State(ID_SUMMARY).enabled);
  m_recorder.QueueAnswer(wxID_OK);
  wxCommandEvent chosen(wxEVT_MENU, summary->GetId());
  chosen.SetEventObject(analysis);
  Frame()->ProcessWindowEvent(chosen);
  guitest::ProcessEvents();
  EXPECT_EQ(Requests("CSummaryDlg"), 1);
}

}  // namespace

// Where the Analysis and the Advanced Graphs windows open, on the window
// manager's screen: beside the 3D view, leaving the player in its centre
// free; then where the user left them, after a close and after the
// program's restart; a place off every screen falls back.
class SoccerAnalysisPlaces : public SoccerAnalysisWiring {
 protected:
  struct WINDOW_CASE {
    const char* name;
    int command;
    const char* key;
  };
  wxTopLevelWindow* Window(const WINDOW_CASE& c) const {
    if (c.command == ID_SPORT_ANALYSIS_LEGS) return m_doc->GetAnalysisDialog();
    return m_doc->GetGraphsDialog();
  }
  // The window shown by its command, once the window manager has put it.
  wxTopLevelWindow* Open(const WINDOW_CASE& c) {
    Command(c.command);
    wxTopLevelWindow* window = Window(c);
    EXPECT_TRUE(window->IsShown()) << c.name;
    EXPECT_TRUE(guitest::WaitUntil([window] { return guitest::IsSettled(window); })) << c.name;
    return window;
  }
  // Empty when rect lies on the screen's work area and leaves the view's
  // centre free; otherwise what is wrong.
  std::string Problem(const wxRect& rect) const {
    const wxRect view = dynamic_cast<CSportView*>(m_doc->GetFirstView())->GetCanvas()->GetScreenRect();
    const wxPoint centre(view.x + view.width / 2, view.y + view.height / 2);
    const wxRect area = wxDisplay(0u).GetClientArea();
    std::string problem;
    if (rect.Contains(centre)) problem += "covers the view's centre; ";
    if (!area.Contains(rect)) problem += "is not inside the screen's work area; ";
    if (problem.empty()) return problem;
    return problem + Describe(rect) + " over the view " + Describe(view);
  }
  static std::string At(const wxPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Describe(const wxRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
  }
  static constexpr WINDOW_CASE kCases[] = {{"Analysis", ID_SPORT_ANALYSIS_LEGS, "Analysis"},
                                           {"Advanced Graphs", ID_SPORT_GRAPHS_ANGLE, "AdvancedGraphs"}};
};

TEST_F(SoccerAnalysisPlaces, TheyFirstOpenBesideTheViewOnTheScreen) {
  OpenSample();
  for (const WINDOW_CASE& c : kCases) {
    wxTopLevelWindow* window = Open(c);
    EXPECT_EQ(Problem(window->GetRect()), "") << c.name;
    window->Close();
    ASSERT_TRUE(guitest::WaitForWindowManager());
  }
}

TEST_F(SoccerAnalysisPlaces, TheyReopenWhereTheUserLeftThemAlsoAfterARestart) {
  OpenSample();
  std::vector<wxPoint> places;
  for (const WINDOW_CASE& c : kCases) {
    wxTopLevelWindow* window = Open(c);
    // The user drags it to the screen's top left part and closes it.
    const wxPoint place(40 + 30 * int(places.size()), 60);
    window->Move(place);
    EXPECT_TRUE(guitest::WaitUntil([window, place] { return window->GetPosition() == place; })) << c.name;
    places.push_back(window->GetPosition());
    window->Close();
    ASSERT_TRUE(guitest::WaitForWindowManager());
    EXPECT_FALSE(window->IsShown()) << c.name;
    EXPECT_EQ(At(Open(c)->GetPosition()), At(places.back())) << c.name << " reopened";
  }
  // Exit, and the program starts again over the same settings.
  App().CloseProgram();
  guitest::ProcessEvents();
  ASSERT_TRUE(App().StartProgram(wxString(), false));
  OpenSample();
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(At(Open(kCases[i])->GetPosition()), At(places[i])) << kCases[i].name << " after the restart";
  }
}

TEST_F(SoccerAnalysisPlaces, APlaceOffEveryScreenFallsBackBesideTheView) {
  for (const WINDOW_CASE& c : kCases) {
    // A place on a monitor that is gone.
    App().GetSettings()->WriteInt("Window Places", wxString(c.key) + "X", 5000);
    App().GetSettings()->WriteInt("Window Places", wxString(c.key) + "Y", -3000);
  }
  OpenSample();
  for (const WINDOW_CASE& c : kCases) EXPECT_EQ(Problem(Open(c)->GetRect()), "") << c.name;
}
