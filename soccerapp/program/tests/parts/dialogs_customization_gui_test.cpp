// The soccer Customization dialog on a display: the name tables, the steps through the table database, its refusals.
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_seam.h"
#include "appkit/tests/kit_dialog_test_support.h"
#include "platform/tests/gui_test_support.h"
#include "soccerapp/SportErrorHandle.h"
#include "soccerapp/program/CustomizationDlg.h"

namespace {

namespace fs = std::filesystem;

// The four names, in and out.
struct NAMES {
  // The cases fill these by position, in the order SetCustomization takes its arguments, so the
  // order here must stay in step with the tables.
  std::string player, cloth, skin, gender;
  bool operator==(const NAMES&) const = default;
};

// Lets GoogleTest print a failed comparison. The bars keep blanks visible, as in the case whose
// player name is three spaces.
std::ostream& operator<<(std::ostream& out, const NAMES& n) {
  return out << n.player << "|" << n.cloth << "|" << n.skin << "|" << n.gender;
}

// Reads the dialog's result through its getters. Skin and gender may come back as null, from which
// a std::string cannot be built, so null becomes "(none)" and shows up as an ordinary mismatch.
NAMES Chosen(const CCustomizationDlg& dlg) {
  return {dlg.GetPlayerName(), dlg.GetClothName(), dlg.GetSkinName() ? dlg.GetSkinName() : "(none)",
          dlg.GetGenderName() ? dlg.GetGenderName() : "(none)"};
}

// Gives null when the id is absent or the control is not a T. Callers dereference the result
// directly, so the class asked for must be the real one.
template <class T>
T* Control(const MessageRequest& r, int id) {
  return dynamic_cast<T*>(r.dialog->FindWindow(id));
}

// A click on a button of the dialog, through its own event.
void Press(const MessageRequest& r, int id) {
  wxButton* button = Control<wxButton>(r, id);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// Reads the configuration name the dialog displays at this moment, so a step can be checked while
// the dialog is still open. GetLabelText leaves out mnemonic marks.
wxString ClothShown(const MessageRequest& r) { return Control<wxStaticText>(r, CCustomizationDlg::kClothId)->GetLabelText(); }

// The kinds of what was shown, with the first line of each message box.
std::vector<std::string> Shown(const ScopedMessageRecorder& recorder) {
  std::vector<std::string> out;
  for (const MessageRequest& r : recorder.GetRequests()) {
    // A message box is reduced to its first line without trailing blanks, such as "Database Error
    // (3007)", so the cases do not depend on the details below it. Other requests give their kind,
    // which for the dialog is "CCustomizationDlg".
    out.push_back(r.kind == "MessageBox" ? r.text.BeforeFirst('\n').Trim().ToStdString() : r.kind.ToStdString());
  }
  return out;
}

// Creates a parent frame for each test's dialogs. Destroy defers the deletion of a top-level
// window, so events are processed afterwards to let it finish before the next test.
class Customization : public testing::Test {
 protected:
  void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "soccer", wxPoint(0, 0), wxSize(400, 300)); }
  void TearDown() override {
    m_frame->Destroy();
    guitest::ProcessEvents();
  }
  wxFrame* m_frame = nullptr;
};

// Each case sets the names, plays the user through queued callbacks and then checks three things:
// the modal result, the names after OK, and the sequence of windows shown.
TEST_F(Customization, NamesInAndOutStepsAndRefusals) {
  const NAMES kSample{"Kim Varga", "red_kit", "skin2", "male"};
  struct CASE {
    const char* name;
    NAMES in;
    std::function<void(const MessageRequest&)> act;  // the user in the dialog, before OK
    // Answers for the requests that follow the first showing of the dialog, in order. A refused
    // name needs two: wxOK for the message box, then the answer for the dialog when it is shown
    // again.
    std::vector<std::pair<int, std::function<void(const MessageRequest&)>>> later;  // the next requests
    int result;
    // Compared only when the result is wxID_OK.
    NAMES out;
    std::vector<std::string> shown;
  };
  const CASE cases[] = {
      {"OK without changes gives the names back", kSample, [](const MessageRequest&) {}, {}, wxID_OK, kSample,
       {"CCustomizationDlg"}},
      {"skin0 opens as the second tone and comes out as skin2", {"Kim Varga", "red_kit", "skin0", "male"},
       [](const MessageRequest& r) {
         // Skin names count from 1 and radio buttons from kFirstSkinId, so the button at offset 1
         // stands for skin2. That is why this case comes out equal to kSample.
         EXPECT_TRUE(Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + 1)->GetValue());
       },
       {}, wxID_OK, kSample, {"CCustomizationDlg"}},
      {"gender and skin in any case come out as the tables spell them", {"Kim Varga", "red_kit", "SKIN3", "Female"},
       [](const MessageRequest& r) {
         // "Female" must select the button despite its capital, and the result carries the table's
         // spelling, "female".
         EXPECT_TRUE(Control<wxRadioButton>(r, CCustomizationDlg::kFemaleId)->GetValue());
       },
       {}, wxID_OK, {"Kim Varga", "red_kit", "skin3", "female"}, {"CCustomizationDlg"}},
      {"name, gender and skin chosen", kSample,
       [](const MessageRequest& r) {
         // ChangeValue replaces the text without sending a text event; the dialog takes the name
         // from the field when OK is processed.
         Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Ann Other");
         Control<wxRadioButton>(r, CCustomizationDlg::kFemaleId)->SetValue(true);
         // Offset 3 is the fourth tone, which comes out as skin4.
         Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + 3)->SetValue(true);
       },
       {}, wxID_OK, {"Ann Other", "red_kit", "skin4", "female"}, {"CCustomizationDlg"}},
      {"a name of blanks is a name", kSample,
       [](const MessageRequest& r) { Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("   "); },
       {}, wxID_OK, {"   ", "red_kit", "skin2", "male"}, {"CCustomizationDlg"}},
      {"an empty name shows 5032 and keeps the dialog open", kSample,
       [](const MessageRequest& r) { Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue(""); },
       {{wxOK, {}}, {wxID_CANCEL, {}}}, wxID_CANCEL, kSample, {"CCustomizationDlg", "Quorra Warning (5032)", "CCustomizationDlg"}},
      {"61 characters are refused, 60 are taken", kSample,
       [](const MessageRequest& r) {
         // One character over the limit: OK brings up the message box and the dialog is shown
         // again instead of closing.
         Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue(std::string(61, 'x'));
       },
       {{wxOK, {}},
        {wxID_OK,
         [](const MessageRequest& r) {
           // Runs on the second showing and puts in exactly 60 characters, the longest name
           // accepted, so this OK succeeds.
           Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue(std::string(60, 'y'));
         }}},
       wxID_OK, {std::string(60, 'y'), "red_kit", "skin2", "male"}, {"CCustomizationDlg", "Please enter no more than 60 characters.", "CCustomizationDlg"}},
      {"-> steps to the next row, <- back", kSample,
       [](const MessageRequest& r) {
         // From red_kit this goes to white_kit, and the two steps back go through red_kit to
         // green_kit. Two are needed: after one the name would equal the input, and a dialog that
         // ignored the buttons would pass too.
         Press(r, CCustomizationDlg::kNextId);
         EXPECT_EQ(ClothShown(r), "white_kit");
         Press(r, CCustomizationDlg::kPreviousId);
         Press(r, CCustomizationDlg::kPreviousId);
       },
       {}, wxID_OK, {"Kim Varga", "green_kit", "skin2", "male"}, {"CCustomizationDlg"}},
      {"-> on the last row stays", {"Kim Varga", "white_kit", "skin2", "male"},
       [](const MessageRequest& r) { Press(r, CCustomizationDlg::kNextId); }, {}, wxID_OK,
       {"Kim Varga", "white_kit", "skin2", "male"}, {"CCustomizationDlg"}},
      {"<- on the first row stays", {"Kim Varga", "default", "skin2", "male"},
       [](const MessageRequest& r) { Press(r, CCustomizationDlg::kPreviousId); }, {}, wxID_OK,
       {"Kim Varga", "default", "skin2", "male"}, {"CCustomizationDlg"}},
      {"a row name in other case steps from its row", {"Kim Varga", "RED_KIT", "skin2", "male"},
       [](const MessageRequest& r) { Press(r, CCustomizationDlg::kPreviousId); }, {}, wxID_OK,
       {"Kim Varga", "green_kit", "skin2", "male"}, {"CCustomizationDlg"}},
      {"a configuration the table lacks: stepping shows the error and cancels",
       {"Kim Varga", "blue_kit", "skin2", "male"},
       [](const MessageRequest& r) { Press(r, CCustomizationDlg::kNextId); }, {}, wxID_CANCEL,
       {"Kim Varga", "blue_kit", "skin2", "male"}, {"CCustomizationDlg", "Database Error (3007)"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedMessageRecorder recorder;
    CCustomizationDlg dlg(m_frame);
    ASSERT_TRUE(dlg.SetCustomization(c.in.player.c_str(), c.in.cloth.c_str(), c.in.skin.c_str(), c.in.gender.c_str()));
    // The first showing is always answered with OK. In the blue_kit case the result is still
    // wxID_CANCEL, because the failed step has already cancelled the dialog.
    recorder.QueueAnswer(wxID_OK, c.act);
    // Answers are used up in the order they are queued, so these must come after the one for the
    // first showing.
    for (const auto& [answer, act] : c.later) recorder.QueueAnswer(answer, act);
    EXPECT_EQ(dlg.DoModal(), c.result);
    if (c.result == wxID_OK) {
      EXPECT_EQ(Chosen(dlg), c.out);
    }
    // Comparing the full list also catches a message box too many or a dialog that was not shown
    // again.
    EXPECT_EQ(Shown(recorder), c.shown);
  }
}

// A refused call must leave the dialog as it was, so each pair is tried on a dialog that already
// holds valid names.
TEST_F(Customization, UnknownGenderOrSkinShows5033AndChangesNothing) {
  // "skin5" is past the four known tones and "other" is no gender; each is paired with a valid
  // partner, so one bad value is enough for a refusal.
  const char* const bad[][2] = {{"skin5", "male"}, {"skin2", "other"}, {"", "female"}, {"skin1", ""}};
  for (const auto& [skin, gender] : bad) {
    SCOPED_TRACE(std::string(skin) + "/" + gender);
    ScopedMessageRecorder recorder;
    CCustomizationDlg dlg(m_frame);
    ASSERT_TRUE(dlg.SetCustomization("Kim", "red_kit", "skin3", "female"));
    // Player and cloth are acceptable here and differ from the earlier ones, so a call that stored
    // them before checking skin and gender would show in the next line.
    EXPECT_FALSE(dlg.SetCustomization("Other", "green_kit", skin, gender));
    EXPECT_EQ(Chosen(dlg), (NAMES{"Kim", "red_kit", "skin3", "female"}));
    ASSERT_EQ(recorder.GetRequests().size(), 1u);
    // The expected text comes from the error table by its id, so rewording the message does not
    // break the test.
    EXPECT_EQ(recorder.GetRequests()[0].text, wxString::FromUTF8(CSportErrorHandle(kSportCustomizationField).GetText()));
  }
}

// Builds a small program tree in the temp directory and points the dialog at its bin folder. The
// database is looked for in files/materials next to bin, which is why both folders are made.
TEST_F(Customization, AnUnreadableDatabaseShowsItsErrorAndChangesNothing) {
  const fs::path scratch = fs::temp_directory_path() / "soccer_customization_db";
  // Clears what an earlier run may have left, for instance when a failed ASSERT returned before
  // the clean-up at the end.
  fs::remove_all(scratch);
  fs::create_directories(scratch / "bin");
  fs::create_directories(scratch / "files" / "materials");
  struct CASE {
    const char* name;
    const char* database;  // the .dtb file's text; null: no file
    const char* firstLine;
  };
  const CASE cases[] = {
      {"no database file", nullptr, "Database Error (3001)"},
      {"not a database", "hello\n", "Database Error (3002)"},
      {"a table file missing", "<HEADING> 1 1\n<TABLE> configuracion nowhere.tbl\n", "Database Error (3009)"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = scratch / "files" / "materials" / "tennisDB.dtb";
    // Drops the file of the case before, so the case with a null text really runs without a
    // database. Removing a file that does not exist is no error here.
    fs::remove(file);
    if (c.database) {
      FILE* out = std::fopen(file.c_str(), "w");
      ASSERT_NE(out, nullptr);
      std::fputs(c.database, out);
      std::fclose(out);
    }
    ScopedMessageRecorder recorder;
    CCustomizationDlg dlg(m_frame);
    // Has to come before DoModal, which is where the database is opened and the error appears.
    dlg.SetProgramFolder((scratch / "bin").string() + "/");
    ASSERT_TRUE(dlg.SetCustomization("Kim", "red_kit", "skin3", "female"));
    EXPECT_EQ(dlg.DoModal(), wxID_CANCEL);
    // The error is the only thing recorded: the dialog itself does not appear, and DoModal returns
    // wxID_CANCEL with no answer queued.
    EXPECT_EQ(Shown(recorder), std::vector<std::string>{c.firstLine});
    EXPECT_EQ(Chosen(dlg), (NAMES{"Kim", "red_kit", "skin3", "female"}));
  }
  fs::remove_all(scratch);
}

// The real window: the swatches show their tones, the cloth its name.
TEST_F(Customization, ShowsTheSwatchesAndTheConfiguration) {
  CCustomizationDlg dlg(m_frame);
  ASSERT_TRUE(dlg.SetCustomization("Kim", "green_kit", "skin1", "male"));
  // Red, green and blue of each swatch, in the order of the ids from kFirstSwatchId.
  const unsigned char tones[4][3] = {{255, 231, 181}, {255, 255, 255}, {239, 148, 107}, {66, 33, 8}};
  const int result = guitest::RunModalDriven(dlg, [&] {
    EXPECT_EQ(dynamic_cast<wxStaticText*>(dlg.FindWindow(CCustomizationDlg::kClothId))->GetLabelText(), "green_kit");
    for (int i = 0; i < 4; ++i) {
      wxWindow* swatch = dlg.FindWindow(CCustomizationDlg::kFirstSwatchId + i);
      // The middle of the swatch keeps the sample clear of any border drawn around it.
      const wxPoint middle(swatch->GetClientSize().x / 2, swatch->GetClientSize().y / 2);
      const wxColour tone(tones[i][0], tones[i][1], tones[i][2]);
      // A busy machine may show the dialog before it has painted.
      guitest::WaitUntil([&] { return guitest::ScreenPixel(swatch, middle) == tone; });
      // Reads the pixel again after the wait, whose result is not used, so a swatch that stays
      // wrong is reported with both colours and its index.
      EXPECT_EQ(guitest::ScreenPixel(swatch, middle), tone) << "swatch " << i;
    }
    // Nothing else in this test closes the dialog, so the modal loop has to be ended here.
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

// On the screen, each group of the dialog shows whole: what it holds lies
// inside its frame, clear of the frame's bottom line, and the frame ends
// above the next group.
TEST_F(Customization, EveryGroupHoldsItsControlsWholeOnTheScreen) {
  // The dialog is shown without a modal loop, so the test can go on to measure it. Positions mean
  // something only after the layout has settled and the window manager has placed the window,
  // hence the two waits.
  CCustomizationDlg dialog(m_frame);
  dialog.Show();
  ASSERT_TRUE(guitest::WaitUntil([&dialog] { return guitest::IsSettled(&dialog); }));
  guitest::WaitForWindowManager();
  kittest::ExpectGroupsWhole(&dialog, {"Cloth Model", "Gender", "Skin Tone"});
  // The buttons below the last group, inside the dialog.
  const wxRect skin = kittest::FindGroup(&dialog, "Skin Tone")->GetRect();
  // The button positions and the group's are both relative to their parent window, so they can be
  // compared directly.
  for (int id : {CCustomizationDlg::kOkId, CCustomizationDlg::kCancelId}) {
    const wxRect button = dialog.FindWindow(id)->GetRect();
    EXPECT_GT(button.GetTop(), skin.GetBottom()) << id;
    EXPECT_LE(button.GetBottom(), dialog.GetClientSize().y) << id;
  }
  dialog.Hide();
}

// Return in the name field presses OK, the dialog's default button.
TEST_F(Customization, ReturnInTheNameFieldPressesOk) {
  CCustomizationDlg dlg(m_frame);
  ASSERT_TRUE(dlg.SetCustomization("Kim", "green_kit", "skin1", "male"));
  // Each step pairs a condition with an action. The first has no condition and moves the focus;
  // the second waits until the name field really has it, because the key goes to whichever window
  // is focused at that moment.
  const int result = guitest::RunModalDriven(dlg, std::vector<guitest::Step>{
      {nullptr, [&] { dlg.FindWindow(CCustomizationDlg::kPlayerNameId)->SetFocus(); }},
      {[&] { return wxWindow::FindFocus() == dlg.FindWindow(CCustomizationDlg::kPlayerNameId); },
       [] { guitest::PressKey(WXK_RETURN); }}});
  // No button is clicked and no answer is queued, so wxID_OK can only come from the Return key.
  EXPECT_EQ(result, wxID_OK);
}

}  // namespace
