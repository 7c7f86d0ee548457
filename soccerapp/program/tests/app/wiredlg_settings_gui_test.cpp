// The analysis settings dialogs in the soccer program: Analysis Resolution (32927), Analysis Options (33046) and the kick's Path Manager (32861).
#include <wx/defs.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/slider.h>

#include "appkit/core/PlaybackBuffer.h"
#include "core/ptr_array.h"
#include "core/str.h"
#include "graphics/api/grtraj.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SoccerDocument.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/SportUnits.h"
#include "soccerapp/program/AnalysisOptionsDlg.h"
#include "soccerapp/program/AnalysisResolutionDlg.h"
#include "soccerapp/program/PathManagerDlg.h"
#include "soccerapp/program/SoccerFrameTable.h"
#include "soccerapp/program/SportCommandIds.h"
#include "soccerapp/program/tests/app/docview_fixture.h"

namespace {

using docview::CopyOfSample;

constexpr const char* kNextOpenText = "This option will be applied in the next document open.";

class AnalysisSettingsWiring : public docview::DocViewTest {
 protected:
  // The resolution lives in the application, not in the settings: give the
  // one the program starts with back.
  void TearDown() override {
    App().m_nAnalysisResolution = 1;
    docview::DocViewTest::TearDown();
  }
  CSportDoc* OpenKick(const std::string& name) {
    CSportDoc* doc = OpenFile(CopyOfSample(name));
    EXPECT_NE(doc, nullptr);
    if (doc == nullptr || doc->GetCore() == nullptr) return nullptr;
    FirstView(doc);
    return doc;
  }
  // Answers the Analysis Resolution dialog with answer after moving its
  // slider to position; what it showed on opening goes to *shown.
  void AnswerResolution(int answer, int position, int* shown = nullptr) {
    m_recorder.QueueAnswer(answer, [position, shown](const MessageRequest& r) {
      ASSERT_EQ(r.kind, "CAnalysisResolutionDlg");
      auto* slider = dynamic_cast<wxSlider*>(r.dialog->FindWindow(CAnalysisResolutionDlg::kSliderId));
      ASSERT_NE(slider, nullptr);
      if (shown != nullptr) *shown = slider->GetValue();
      slider->SetValue(position);
    });
  }
  // Answers Analysis Options with answer after choosing, in each of the
  // five combo boxes, the display text of the given unit.
  void AnswerOptions(int answer, const std::vector<std::pair<int, int>>& choices) {
    m_recorder.QueueAnswer(answer, [choices](const MessageRequest& r) {
      ASSERT_EQ(r.kind, "CAnalysisOptionsDlg");
      for (const auto& [control, unit] : choices) {
        auto* combo = dynamic_cast<wxComboBox*>(r.dialog->FindWindow(control));
        ASSERT_NE(combo, nullptr);
        combo->SetValue(wxString::FromUTF8(GetUnitDisplayText(unit)));
      }
    });
  }
};

// Without a kick the resolution is stored and nothing is said; Cancel keeps
// it; the dialog opens at the stored value.
TEST_F(AnalysisSettingsWiring, TheResolutionWithoutAKickIsStoredSilently) {
  EXPECT_TRUE(State(ID_ANALYSIS_RESOLUTION).enabled);
  ASSERT_EQ(App().m_nAnalysisResolution, 1);
  int shown = 0;
  AnswerResolution(wxID_OK, 3, &shown);
  Command(ID_ANALYSIS_RESOLUTION);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(App().m_nAnalysisResolution, 3);
  EXPECT_EQ(Requests("CAnalysisResolutionDlg"), 1);
  EXPECT_EQ(Requests("MessageBox"), 0);

  AnswerResolution(wxID_CANCEL, 5, &shown);
  Command(ID_ANALYSIS_RESOLUTION);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(App().m_nAnalysisResolution, 3);
  EXPECT_EQ(Requests("MessageBox"), 0);
}

// With a kick active OK says 5024; the open kick keeps its frames, the next
// kick opened is reconstructed at the new resolution. The command is greyed
// while the kick plays a lesson.
TEST_F(AnalysisSettingsWiring, TheResolutionReachesTheNextKickOpenedAndSaysSo) {
  CSportDoc* first = OpenKick("settings/first.ksx");
  ASSERT_NE(first, nullptr);
  const int frames = first->GetPlayback()->GetNumFrames();
  ASSERT_GT(frames, 1);

  first->SetLessonMode(true);
  EXPECT_FALSE(State(ID_ANALYSIS_RESOLUTION).enabled);
  first->SetLessonMode(false);
  EXPECT_TRUE(State(ID_ANALYSIS_RESOLUTION).enabled);

  m_recorder.Clear();
  AnswerResolution(wxID_OK, 2);
  Command(ID_ANALYSIS_RESOLUTION);
  EXPECT_EQ(App().m_nAnalysisResolution, 2);
  EXPECT_EQ(Requests("MessageBox"), 1);
  EXPECT_TRUE(Shown(kNextOpenText));
  EXPECT_TRUE(Shown(wxString::FromUTF8(SportErrorText(CSportApp::kNextOpen))));
  EXPECT_EQ(first->GetPlayback()->GetNumFrames(), frames);

  // Cancel says nothing.
  m_recorder.Clear();
  AnswerResolution(wxID_CANCEL, 4);
  Command(ID_ANALYSIS_RESOLUTION);
  EXPECT_EQ(Requests("MessageBox"), 0);
  EXPECT_EQ(App().m_nAnalysisResolution, 2);

  CSportDoc* second = OpenKick("settings/second.ksx");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetPlayback()->GetNumFrames(), (frames - 1) * 2 + 1);
  EXPECT_EQ(first->GetPlayback()->GetNumFrames(), frames);
}

// Analysis Options hands the chosen units to every open kick (the time unit
// only to the application); Cancel changes nothing.
TEST_F(AnalysisSettingsWiring, OptionsChangeTheUnitsOfEveryOpenKick) {
  EXPECT_TRUE(State(ID_ANALYSIS_OPTIONS).enabled);
  CSportDoc* first = OpenKick("settings/first.ksx");
  CSportDoc* second = OpenKick("settings/second.ksx");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(State(ID_ANALYSIS_OPTIONS).enabled);

  AnswerOptions(wxID_OK, {{CAnalysisOptionsDlg::kLengthId, kUnitKilometer},
                          {CAnalysisOptionsDlg::kTimeId, kUnitMinute},
                          {CAnalysisOptionsDlg::kVelocityId, kUnitKilometerPerHour},
                          {CAnalysisOptionsDlg::kAngleId, kUnitRadian},
                          {CAnalysisOptionsDlg::kAngularVelocityId, kUnitRadianPerSecond}});
  Command(ID_ANALYSIS_OPTIONS);
  EXPECT_EQ(Requests("CAnalysisOptionsDlg"), 1);
  EXPECT_EQ(App().m_nMetricUnit, kUnitKilometer);
  EXPECT_EQ(App().m_nTimeUnit, kUnitMinute);
  EXPECT_EQ(App().m_nVelocityUnit, kUnitKilometerPerHour);
  EXPECT_EQ(App().m_nAngleUnit, kUnitRadian);
  EXPECT_EQ(App().m_nAngVelocityUnit, kUnitRadianPerSecond);
  for (CSportDoc* doc : {first, second}) {
    EXPECT_EQ(doc->GetLengthUnit(), kUnitKilometer);
    EXPECT_EQ(doc->GetVelocityUnit(), kUnitKilometerPerHour);
    EXPECT_EQ(doc->GetAngleUnit(), kUnitRadian);
    EXPECT_EQ(doc->GetAngularVelocityUnit(), kUnitRadianPerSecond);
  }

  AnswerOptions(wxID_CANCEL, {{CAnalysisOptionsDlg::kLengthId, kUnitMile},
                              {CAnalysisOptionsDlg::kTimeId, kUnitHour},
                              {CAnalysisOptionsDlg::kAngleId, kUnitDegree}});
  Command(ID_ANALYSIS_OPTIONS);
  EXPECT_EQ(App().m_nMetricUnit, kUnitKilometer);
  EXPECT_EQ(App().m_nTimeUnit, kUnitMinute);
  EXPECT_EQ(App().m_nAngleUnit, kUnitRadian);
  for (CSportDoc* doc : {first, second}) {
    EXPECT_EQ(doc->GetLengthUnit(), kUnitKilometer);
    EXPECT_EQ(doc->GetAngleUnit(), kUnitRadian);
  }
}

// ---- Path Manager ------------------------------------------------------------

class PathManagerWiring : public docview::DocViewTest {
 protected:
  void SetUp() override {
    docview::DocViewTest::SetUp();
    m_doc = OpenFile(CopyOfSample("paths/kick.ksx"));
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(m_doc->GetCore(), nullptr);
    m_view = FirstView(m_doc);
    ASSERT_NE(m_view, nullptr);
    Command(ID_SPORT_GO_IMPACT);
  }
  SOCCER_DOCUMENT& Core() const { return *m_doc->GetCore(); }

  // The speed traces drawn, by name, in the container's order.
  std::vector<std::string> Traces() const {
    PTR_ARRAY<const STRING> list(0, 10);
    GrTrajGetValueTraceNames(Core().GetOverlayScene(), &list);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) names.emplace_back(list[i]->GetText());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The names of the marked trace-point records.
  std::vector<std::string> Marked() const {
    std::vector<std::string> names;
    for (int i = 0; i < SOCCER_DOCUMENT::kTracePointCount; ++i) {
      if (Core().GetTracePoints()[size_t(i)].selected != 0) names.emplace_back(SOCCER_DOCUMENT::kTracePointNames[i]);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs Path Manager: move (the names highlighted in the list from, then
  // the dialog's move), answered with answer.
  void RunPathManager(int answer, int from, const std::vector<std::string>& names,
                      void (CPathManagerDlg::*move)()) {
    m_recorder.QueueAnswer(answer, [from, names, move](const MessageRequest& r) {
      ASSERT_EQ(r.kind, "CPathManagerDlg");
      auto* dialog = dynamic_cast<CPathManagerDlg*>(r.dialog);
      ASSERT_NE(dialog, nullptr);
      auto* list = dynamic_cast<wxListBox*>(dialog->FindWindow(from));
      ASSERT_NE(list, nullptr);
      for (const std::string& name : names) {
        const int item = list->FindString(wxString::FromUTF8(name), true);
        ASSERT_NE(item, wxNOT_FOUND) << name;
        list->SetSelection(item);
      }
      (dialog->*move)();
    });
    ASSERT_TRUE(State(ID_SPORT_PATH_MANAGER).enabled);
    Command(ID_SPORT_PATH_MANAGER);
  }

  CSportDoc* m_doc = nullptr;
  CSportView* m_view = nullptr;
};

using Names = std::vector<std::string>;

// Two names added are two speed traces, each drawn once and marked; the
// dialog again with nothing moved changes nothing; one name taken back
// removes exactly its trace and unmarks its record.
TEST_F(PathManagerWiring, AddedNamesAreDrawnOnceAndARemovedOneGoesAlone) {
  const KIT_CAPTURED_IMAGE bare = Picture(m_view);
  RunPathManager(wxID_OK, CPathManagerDlg::kSelectableId, {"R Foot", "Top Head"}, &CPathManagerDlg::Add);
  EXPECT_EQ(Requests("CPathManagerDlg"), 1);
  EXPECT_EQ(Traces(), (Names{"R Foot", "Top Head"}));
  EXPECT_EQ(Marked(), (Names{"R Foot", "Top Head"}));
  const KIT_CAPTURED_IMAGE both = Picture(m_view);
  EXPECT_NE(both.pixels, bare.pixels);

  // OK with nothing moved: the same two, not drawn twice.
  RunPathManager(wxID_OK, CPathManagerDlg::kSelectableId, {}, &CPathManagerDlg::Add);
  EXPECT_EQ(Traces(), (Names{"R Foot", "Top Head"}));
  EXPECT_EQ(Picture(m_view).pixels, both.pixels);

  RunPathManager(wxID_OK, CPathManagerDlg::kSelectedId, {"R Foot"}, &CPathManagerDlg::Delete);
  EXPECT_EQ(Traces(), (Names{"Top Head"}));
  EXPECT_EQ(Marked(), (Names{"Top Head"}));
  const KIT_CAPTURED_IMAGE one = Picture(m_view);

  // The same picture as the head's path drawn alone.
  Command(ID_SPORT_DELETE_ALL_TRACES);
  EXPECT_EQ(Picture(m_view).pixels, bare.pixels);
  RunPathManager(wxID_OK, CPathManagerDlg::kSelectableId, {"Top Head"}, &CPathManagerDlg::Add);
  EXPECT_EQ(Picture(m_view).pixels, one.pixels);
}

// Cancel after moves leaves the traces, the marks and the picture as they
// were.
TEST_F(PathManagerWiring, CancelChangesNothing) {
  RunPathManager(wxID_OK, CPathManagerDlg::kSelectableId, {"L Wrist"}, &CPathManagerDlg::Add);
  ASSERT_EQ(Traces(), (Names{"L Wrist"}));
  const KIT_CAPTURED_IMAGE before = Picture(m_view);

  RunPathManager(wxID_CANCEL, CPathManagerDlg::kSelectableId, {}, &CPathManagerDlg::AddAll);
  EXPECT_EQ(Traces(), (Names{"L Wrist"}));
  EXPECT_EQ(Marked(), (Names{"L Wrist"}));
  RunPathManager(wxID_CANCEL, CPathManagerDlg::kSelectedId, {"L Wrist"}, &CPathManagerDlg::Delete);
  EXPECT_EQ(Traces(), (Names{"L Wrist"}));
  EXPECT_EQ(Marked(), (Names{"L Wrist"}));
  EXPECT_EQ(Picture(m_view).pixels, before.pixels);
}

}  // namespace
