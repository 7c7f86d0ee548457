// The golf document's Numerical Values, Save and Save As, driven by command ids on the test display.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <wx/filehistory.h>

#include "appkit/KitEvents.h"
#include "appkit/core/PlaybackBuffer.h"
#include "appkit/core/PlaybackController.h"
#include "bodymodel/animated_model.h"
#include "golfapp/program/NumericalValuesDlg.h"
#include "appkit/SaveAsDlg.h"
#include "golfapp/program/SwingCommandIds.h"
#include "golfapp/program/tests/swing_program_fixture.h"

namespace {

namespace fs = std::filesystem;

using DocumentCommands = SwingProgramTest;

// A value as a field shows it: two decimals, and a value that rounds to
// zero without a sign.
wxString Shown(double value) {
  const wxString text = wxString::Format("%2.2f", value);
  return text == "-0.00" ? wxString("0.00") : text;
}

// The fields the model's answers fill directly, by the variable or query.
void ExpectValuesOfFrame(CTeevoDoc* doc, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  const CNumericalValuesDlg& dialog = *doc->GetNumericalValuesDlg();
  ASSERT_EQ(dialog.GetFrame(), frame);
  ANIMATED_MODEL* model = doc->GetCore()->GetBodyModel();
  const int f = frame + 1;
  const struct {
    int field;
    int variable;
  } variables[] = {{CNumericalValuesDlg::kShoulders, 7}, {CNumericalValuesDlg::kHips, 8},
                   {CNumericalValuesDlg::kKnees, 9},     {CNumericalValuesDlg::kAnkles, 10},
                   {CNumericalValuesDlg::kRightKnee, 11}, {CNumericalValuesDlg::kLeftKnee, 12}};
  for (const auto& v : variables) {
    double value = 0.0;
    ASSERT_TRUE(model->GetVariableValue(f, v.variable, &value));
    EXPECT_EQ(dialog.GetFieldText(v.field), Shown(value)) << v.field;
  }
  for (const auto& [field, variable] : {std::pair(CNumericalValuesDlg::kShoulderRate, 7),
                                        std::pair(CNumericalValuesDlg::kHipRate, 8)}) {
    double rate = 0.0;
    ASSERT_TRUE(model->GetVariableRate(f, variable, &rate));
    EXPECT_EQ(dialog.GetFieldText(field), Shown(rate)) << field;
  }
  double speed = 0.0;
  ASSERT_TRUE(model->GetPointSpeedMph(f, 31, &speed));
  EXPECT_EQ(dialog.GetFieldText(CNumericalValuesDlg::kClubSpeed), Shown(speed));
  double right = 0.0, left = 0.0;
  ASSERT_TRUE(model->GetFootForce(f, 0, &right));
  ASSERT_TRUE(model->GetFootForce(f, 1, &left));
  EXPECT_EQ(dialog.GetFieldText(CNumericalValuesDlg::kRightFoot), Shown(right));
  EXPECT_EQ(dialog.GetFieldText(CNumericalValuesDlg::kLeftFoot), Shown(left));
  EXPECT_EQ(dialog.GetBarValue(CNumericalValuesDlg::kRightFootBar), CNumericalValuesDlg::BarPosition(right));
  EXPECT_EQ(dialog.GetBarValue(CNumericalValuesDlg::kLeftFootBar), CNumericalValuesDlg::BarPosition(left));
  EXPECT_EQ(dialog.GetFieldText(CNumericalValuesDlg::kTime), Shown(model->GetTimeOfFrame(f)));
  // The spine and neck angles as the document's overlays give them: angles
  // between directions, 0..180.
  const SWING_VALUES values = doc->GetCore()->GetOverlays().CalcValues(frame);
  for (const auto& [field, angle] : {std::pair(CNumericalValuesDlg::kSpine, values.spine),
                                     std::pair(CNumericalValuesDlg::kNeck, values.neck)}) {
    ASSERT_TRUE(angle.has_value()) << field;
    EXPECT_EQ(dialog.GetFieldText(field), Shown(*angle)) << field;
    EXPECT_GE(*angle, 0.0);
    EXPECT_LE(*angle, 180.0);
  }
}

TEST(NumericalValuesFormat, TwoDecimalsAndBarsInsideTheirRange) {
  const struct {
    double value;
    const char* text;
  } values[] = {{3.14159, "3.14"},   {-3.14159, "-3.14"}, {1234.5, "1234.50"}, {0.0, "0.00"},
                {-0.0, "0.00"},      {-0.004, "0.00"},    {-0.0049, "0.00"},   {-1e-300, "0.00"},
                {0.004, "0.00"},     {-0.006, "-0.01"},   {-0.05, "-0.05"},    {-10.001, "-10.00"},
                {std::nan(""), ""},  {HUGE_VAL, ""},      {-HUGE_VAL, ""}};
  for (const auto& v : values) EXPECT_EQ(CNumericalValuesDlg::FormatValue(v.value), v.text) << v.value;
  const struct {
    double percent;
    int bar;
  } bars[] = {{-3.0, 0}, {0.0, 0}, {42.9, 42}, {100.0, 100}, {250.0, 100}, {std::nan(""), 0}, {-HUGE_VAL, 0}};
  for (const auto& b : bars) EXPECT_EQ(CNumericalValuesDlg::BarPosition(b.percent), b.bar) << b.percent;
}

// Hidden after the open; the command shows it with the document's title and
// the values of the frame shown, which follow steps, jumps and the slider;
// the command again, or the dialog's Close, hides it.
TEST_F(DocumentCommands, NumericalValuesFollowTheFrameWhileShown) {
  CTeevoDoc* doc = OpenSwing();
  ASSERT_NE(doc, nullptr);
  CNumericalValuesDlg* dialog = doc->GetNumericalValuesDlg();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(State(ID_NUMERICAL_VALUES).checked);

  Frame()->GoToFrame(7, true);
  Command(ID_NUMERICAL_VALUES);
  ASSERT_TRUE(dialog->IsShown());
  EXPECT_TRUE(State(ID_NUMERICAL_VALUES).checked);
  EXPECT_EQ(dialog->GetTitle(), "N.V. :" + doc->GetUserReadableName());
  ExpectValuesOfFrame(doc, 7);
  if (const char* folder = std::getenv("ORVEX_SCREENSHOT_DIR")) {
    guitest::WaitUntil([&] { return dialog->IsShownOnScreen(); });
    guitest::SaveScreen(dialog, wxString::FromUTF8(folder) + "/numerical_values.png");
    guitest::SaveScreen(Frame(), wxString::FromUTF8(folder) + "/numerical_values_frame.png");
  }

  for (int i = 0; i < 3; ++i) {
    wxGetApp().Play(ID_STEP_FORWARD);
    ASSERT_TRUE(guitest::WaitUntil([&] { return doc->GetCore()->GetState().playMode == kPlayPause; }));
  }
  ExpectValuesOfFrame(doc, 10);
  Command(ID_SWING_IMPACT);
  ExpectValuesOfFrame(doc, doc->GetImpactFrame());
  Command(ID_PHASE_BACK_SWING);
  ExpectValuesOfFrame(doc, 0);
  Command(ID_SWING_END);
  ExpectValuesOfFrame(doc, doc->GetCore()->GetPlayback()->GetNumFrames() - 1);
  Frame()->GoToFrame(33, true);  // as the frame slider does
  ExpectValuesOfFrame(doc, 33);

  Command(ID_NUMERICAL_VALUES);
  EXPECT_FALSE(dialog->IsShown());
  // Hidden, it is left alone.
  Frame()->GoToFrame(40, true);
  EXPECT_EQ(dialog->GetFrame(), 33);

  Command(ID_NUMERICAL_VALUES);
  ASSERT_TRUE(dialog->IsShown());
  ExpectValuesOfFrame(doc, 40);
  wxCommandEvent close(wxEVT_BUTTON, CNumericalValuesDlg::kCloseId);
  dialog->ProcessWindowEvent(close);
  ASSERT_TRUE(guitest::WaitUntil([&] { return !dialog->IsShown(); }));
  EXPECT_FALSE(State(ID_NUMERICAL_VALUES).checked);
}

// A copy of the scripted swing to save over.
std::string CopyOfSwing(const std::string& name) {
  const std::string path = SwingProgramTest::ScratchPath(name);
  fs::copy_file(SwingProgramTest::Swing().path, path, fs::copy_options::overwrite_existing);
  return path;
}

// Answers the next Save As dialog with path (or Cancel when path is empty).
void AnswerSaveAs(ScopedMessageRecorder& recorder, const std::string& path) {
  if (path.empty()) {
    recorder.QueueAnswer(wxID_CANCEL);
    return;
  }
  recorder.QueueAnswer(wxID_OK, [path](const MessageRequest& r) {
    ASSERT_EQ(r.kind, CSaveAsDlg::kKind);
    dynamic_cast<CSaveAsDlg*>(r.dialog)->SetChosenPath(wxString::FromUTF8(path));
  });
}

// Save As cancelled, or into a folder that cannot take the file, changes
// nothing: still modified, the same path, the same recent files, the same
// info strings. A save that works clears the flag, takes the path and
// reads the info strings from the body model again.
TEST_F(DocumentCommands, SaveAsChangesNothingUnlessTheSaveWorks) {
  const std::string original = CopyOfSwing("to_save.ovx");
  CTeevoDoc* doc = OpenFile(original);
  ASSERT_NE(doc, nullptr);
  wxFileHistory& history = *wxGetApp().GetDocManager()->GetFileHistory();
  const wxString firstRecent = history.GetHistoryFile(0);
  const wxString path = doc->GetFilename();
  std::string& subject = doc->GetCore()->m_strSubject;
  const std::string subjectBefore = subject;
  ASSERT_NE(subjectBefore, "Renamed Golfer");
  ASSERT_TRUE(doc->GetCore()->GetBodyModel()->SetSubjectName("Renamed Golfer"));
  doc->Modify(true);

  // A "folder" that is a file: no user, not even the superuser, can write there.
  const std::string blocker = ScratchPath("not_a_folder");
  std::ofstream(blocker) << "x";
  for (const std::string& target : {std::string(), blocker + "/saved.ovx"}) {
    SCOPED_TRACE(target.empty() ? "cancelled" : "unwritable");
    m_recorder.Clear();
    AnswerSaveAs(m_recorder, target);
    Command(wxID_SAVEAS);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_EQ(history.GetHistoryFile(0), firstRecent);
    EXPECT_EQ(subject, subjectBefore);
    ASSERT_GE(m_recorder.GetRequests().size(), 1u);
    EXPECT_EQ(m_recorder.GetRequests()[0].kind, CSaveAsDlg::kKind);
    // The failure is said, not passed over.
    EXPECT_EQ(m_recorder.GetRequests().size(), target.empty() ? 1u : 2u);
  }

  // A save that works: a new folder, the name without its extension. The
  // Numerical Values window shown meanwhile takes the new name.
  Command(ID_NUMERICAL_VALUES);
  ASSERT_TRUE(doc->GetNumericalValuesDlg()->IsShown());
  const std::string folder = ScratchPath("saved_here");
  fs::create_directories(folder);
  m_recorder.Clear();
  AnswerSaveAs(m_recorder, folder + "/swing copy");
  Command(wxID_SAVEAS);
  const std::string saved = folder + "/swing copy.ovx";
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(doc->GetNumericalValuesDlg()->GetTitle(), "N.V. :swing copy.ovx");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(saved));
  EXPECT_EQ(history.GetHistoryFile(0), wxString::FromUTF8(saved));
  EXPECT_EQ(subject, "Renamed Golfer");

  // Save onto a path that has become unwritable: still modified.
  ASSERT_TRUE(doc->GetCore()->GetBodyModel()->SetSubjectName("Second Name"));
  doc->Modify(true);
  fs::remove_all(folder);
  std::ofstream(folder) << "x";
  m_recorder.Clear();
  Command(wxID_SAVE);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(saved));
  EXPECT_EQ(subject, "Renamed Golfer");
  // Back in place, Save works and clears the flag.
  fs::remove(folder);
  fs::create_directories(folder);
  Command(wxID_SAVE);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_EQ(subject, "Second Name");
}

}  // namespace
