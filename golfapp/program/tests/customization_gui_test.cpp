// The Customization command on a display: the dialog's tables and steps, what is stored, what is rebuilt.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <strings.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bodymodel/animated_model.h"
#include "golfapp/CustomizationDb.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/program/CustomizationDlg.h"
#include "golfapp/program/MainFrame.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/gr_property.h"
#include "graphics/gr_representation.h"
#include "graphics/scene.h"
#include "golfapp/program/tests/program_test_support.h"
#include "platform/message_seam.h"
#include "appkit/tests/kit_dialog_test_support.h"
#include "platform/tests/gui_test_support.h"

namespace {

namespace fs = std::filesystem;
using programtest::ShownCodes;

// Drives the view's Customization command on an opened swing and checks what it stores and
// rebuilds. Most tests set names in the body model, queue the user's actions and answer in the
// message recorder, and call OnCustomization; the queue has to be filled first because the command
// runs its dialog to the end before it returns. The results are read back from the document: the
// five names, the figure's nodes, the materials of its scene and the pixels of the view. The
// fixture opens a document for each test and removes the user's customization folder afterwards.
int CountDialogs(const ScopedMessageRecorder& recorder) { return programtest::CountKind(recorder, "CCustomizationDlg"); }

// The body model's five names.
struct NAMES {
  std::string subject, figureSet, club, gender, skin;
  bool operator==(const NAMES&) const = default;
};

NAMES ReadNames(ANIMATED_MODEL* model) {
  // Zeroed, so a getter that writes nothing yields an empty string. The row order has to be the
  // member order of NAMES, because the return below fills the struct by position.
  char b[5][256] = {};
  model->GetSubjectName(b[0], 256);
  model->GetFigureSetName(b[1], 256);
  model->GetClubName(b[2], 256);
  model->GetGender(b[3], 256);
  model->GetSkinName(b[4], 256);
  return {b[0], b[1], b[2], b[3], b[4]};
}

// Lets GoogleTest print the names in a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const NAMES& n) {
  return out << n.subject << "|" << n.figureSet << "|" << n.club << "|" << n.gender << "|" << n.skin;
}

// Only for requests whose dialog is the customization dialog; the result of the cast is used
// without a test.
CCustomizationDlg& Dialog(const MessageRequest& r) { return *dynamic_cast<CCustomizationDlg*>(r.dialog); }

// Null when the dialog has no window with this id or when the window is of another type.
template <class T>
T* Control(const MessageRequest& r, int id) {
  return dynamic_cast<T*>(r.dialog->FindWindow(id));
}

wxString ClothShown(const MessageRequest& r) { return Control<wxStaticText>(r, CCustomizationDlg::kClothId)->GetLabel(); }

class Customization : public programtest::OneDocument {
 protected:
  void SetUp() override { Open(programtest::ScriptedSwing("customize.ovx")); }
  void TearDown() override {
    // Removes the database copy that a test may have written, so that the next test does not read
    // it. This comes before the base class closes down.
    fs::remove_all(GetUserCustomizationFolder());
    OneDocument::TearDown();
  }
  ANIMATED_MODEL* Model() const { return m_doc->GetCore()->GetBodyModel(); }
  GR_BOX SceneBox() const {
    // Computed afresh on each call, since the box read below is a stored one and the figure may
    // have been rebuilt in between.
    m_doc->GetCore()->GetScene()->ComputeBoundingBox();
    return m_doc->GetCore()->GetScene()->GetRepresentation()->GetBox();
  }

};

// On the screen, each group of the dialog shows whole: what it holds lies
// inside its frame, clear of the frame's bottom line, and the frame ends
// above the next group.
TEST_F(Customization, EveryGroupHoldsItsControlsWholeOnTheScreen) {
  // Built and shown directly, not through the command, so that it stays open while the test
  // measures it. The waits let the layout and the window manager finish before any position is
  // read.
  CCustomizationDlg dialog(App().GetMainFrame());
  dialog.Show();
  ASSERT_TRUE(guitest::WaitUntil([&dialog] { return guitest::IsSettled(&dialog); }));
  guitest::WaitForWindowManager();
  kittest::ExpectGroupsWhole(&dialog, {"Player Name", "Cloth Model", "Gender", "Skin Tone", "Club Type"});
  dialog.Hide();
}

TEST_F(Customization, DialogTablesStepsAndWhatIsStored) {
  struct CASE {
    const char* name;
    std::function<void(ANIMATED_MODEL*)> before;    // the golfer's names before the command
    std::function<void(const MessageRequest&)> act;  // the user in the dialog, before OK
    std::function<void(NAMES&)> expect;              // the change to the names
  };
  const CASE cases[] = {
      {"OK without changes stores the names as they were", [](ANIMATED_MODEL*) {},
       [](const MessageRequest&) {}, [](NAMES&) {}},
      {"stepping past both ends stays on the first and the last configuration",
       [](ANIMATED_MODEL* m) { m->SetFigureSetName("classic white"); },
       [](const MessageRequest& r) {
         // Eight steps are more than the table has configurations, so the walk is bound to push
         // against the end: from any start it must stop at the first one, and the next eight must
         // stop at the last.
         for (int i = 0; i < 8; ++i) Dialog(r).PreviousConfiguration();
         EXPECT_EQ(ClothShown(r), "default");
         for (int i = 0; i < 8; ++i) Dialog(r).NextConfiguration();
         EXPECT_EQ(ClothShown(r), "sky blue");
       },
       [](NAMES& n) { n.figureSet = "sky blue"; }},
      {"skin0 opens as the second tone and is stored as skin2", [](ANIMATED_MODEL* m) { m->SetSkinName("skin0"); },
       [](const MessageRequest& r) {
         EXPECT_TRUE(Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + 1)->GetValue());
       },
       [](NAMES& n) { n.skin = "skin2"; }},
      {"a club name in other case is stored as the table writes it",
       [](ANIMATED_MODEL* m) { m->SetClubName("IRON_0_0_0"); },
       [](const MessageRequest& r) { EXPECT_TRUE(Control<wxRadioButton>(r, CCustomizationDlg::kIronId)->GetValue()); },
       [](NAMES& n) { n.club = "iron_0_0_0"; }},
      {"name, gender, skin and club chosen", [](ANIMATED_MODEL*) {},
       [](const MessageRequest& r) {
         // ChangeValue sets the text without sending a text event, so the dialog has to read the
         // field itself on OK.
         Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Ann Other");
         Control<wxRadioButton>(r, CCustomizationDlg::kFemaleId)->SetValue(true);
         // Tones count from zero in the ids and from one in the names: the first id plus 3 is
         // stored as skin4.
         Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + 3)->SetValue(true);
         Control<wxRadioButton>(r, CCustomizationDlg::kPutterId)->SetValue(true);
       },
       [](NAMES& n) {
         n.subject = "Ann Other";
         n.gender = "female";
         n.skin = "skin4";
         n.club = "putter_0_0_0";
       }},
  };
  // The cases share one document, so each starts with the names the one before it stored. The
  // expected names are therefore read from the model after the case's own preparation.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(Model());
    NAMES expected = ReadNames(Model());
    // The table's spellings: what the dialog maps every name to.
    for (const char* club : {"wood_0_0_0", "iron_0_0_0", "putter_0_0_0"}) {
      // Even an OK without changes rewrites the club in the table's spelling: IRON_0_0_0 in the
      // model is expected back as iron_0_0_0.
      if (strcasecmp(expected.club.c_str(), club) == 0) expected.club = club;
    }
    // Expected for every case, not only the one about skin0, since the dialog has no tone of that
    // name and stores its second one.
    if (expected.skin == "skin0") expected.skin = "skin2";
    c.expect(expected);
    // Forgets the requests of the earlier cases, so that the count below is of this case's dialog
    // alone.
    m_recorder.Clear();
    m_recorder.QueueAnswer(wxID_OK, c.act);
    m_view->OnCustomization();
    guitest::ProcessEvents();
    EXPECT_EQ(CountDialogs(m_recorder), 1);
    EXPECT_TRUE(ShownCodes(m_recorder).empty());
    EXPECT_EQ(ReadNames(Model()), expected);
    EXPECT_FALSE(m_doc->GetCore()->GetFigureNodes().empty());
  }
}

TEST_F(Customization, TheDialogOpensOnTheGolfersStoredChoices) {
  // Each stored choice, as the golfer's file gives it or as a change made it,
  // is what the shown dialog's controls hold when it opens.
  struct CASE {
    const char* name;
    std::function<void(ANIMATED_MODEL*)> store;
    // Positions of the expected radio buttons, counted from zero. A value of -1 means that the
    // position is worked out from the name the model holds, as for the file's own choices.
    int skinTone, club, gender;
  };
  const CASE cases[] = {
      {"as opened", [](ANIMATED_MODEL*) {}, -1, -1, -1},
      {"first tone, wood, female, another configuration",
       [](ANIMATED_MODEL* m) {
         m->SetSkinName("skin1");
         m->SetClubName("wood_0_0_0");
         m->SetGender("female");
         m->SetFigureSetName("sunday red");
         m->SetSubjectName("First Tone");
       },
       0, 0, 1},
      {"third tone, putter, male", [](ANIMATED_MODEL* m) {
         m->SetSkinName("skin3");
         m->SetClubName("putter_0_0_0");
         m->SetGender("male");
       },
       2, 2, 0},
      {"last tone, iron", [](ANIMATED_MODEL* m) {
         m->SetSkinName("SKIN4");
         m->SetClubName("iron_0_0_0");
       },
       3, 1, 0},
  };
  const char* const skins[] = {"skin1", "skin2", "skin3", "skin4"};
  const char* const clubs[] = {"wood_0_0_0", "iron_0_0_0", "putter_0_0_0"};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.store(Model());
    const NAMES stored = ReadNames(Model());
    int skinTone = c.skinTone, club = c.club, gender = c.gender;
    for (int i = 0; i < 4; ++i) {
      // Case does not matter, so SKIN4 and skin4 are the same tone. A position given by the case
      // is never replaced, because only a negative one is filled in.
      if (skinTone < 0 && strcasecmp(stored.skin.c_str(), skins[i]) == 0) skinTone = i;
    }
    if (skinTone < 0 && stored.skin == "skin0") skinTone = 1;
    for (int i = 0; i < 3; ++i) {
      if (club < 0 && strcasecmp(stored.club.c_str(), clubs[i]) == 0) club = i;
    }
    if (gender < 0) gender = stored.gender == "female" ? 1 : 0;
    // A name outside the tables would leave -1 here and make the comparisons below meaningless, so
    // the test stops and prints the names.
    ASSERT_GE(skinTone, 0) << stored;
    ASSERT_GE(club, 0) << stored;

    std::vector<std::string> wrong;
    // Set from inside the dialog. Without it a command that opened no dialog would leave the list
    // of wrong controls empty and pass.
    bool shown = false;
    // Takes the place of the fixture's handler for this case, because the controls have to be read
    // in a dialog that is really shown. The earlier handler is put back after the command.
    const auto previous = MessageSeam::SetHandler([&](const MessageRequest& r) -> int {
      if (r.kind != "CCustomizationDlg") return wxID_CANCEL;
      return guitest::RunModalDriven(*r.dialog, [&, dialog = r.dialog] {
        shown = true;
        const auto radio = [dialog](int id) { return dynamic_cast<wxRadioButton*>(dialog->FindWindow(id))->GetValue(); };
        if (dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CCustomizationDlg::kPlayerNameId))->GetValue() !=
            wxString::FromUTF8(stored.subject)) {
          wrong.push_back("player name");
        }
        if (dynamic_cast<wxStaticText*>(dialog->FindWindow(CCustomizationDlg::kClothId))->GetLabel() !=
            wxString::FromUTF8(stored.figureSet)) {
          wrong.push_back("cloth");
        }
        for (int i = 0; i < 4; ++i) {
          // Each button is compared with whether it should be on, so a missing choice and a second
          // one that is set both show up.
          if (radio(CCustomizationDlg::kFirstSkinId + i) != (i == skinTone)) wrong.push_back("skin " + std::to_string(i));
        }
        const int clubIds[] = {CCustomizationDlg::kWoodId, CCustomizationDlg::kIronId, CCustomizationDlg::kPutterId};
        for (int i = 0; i < 3; ++i) {
          if (radio(clubIds[i]) != (i == club)) wrong.push_back("club " + std::to_string(i));
        }
        if (radio(CCustomizationDlg::kMaleId) != (gender == 0) || radio(CCustomizationDlg::kFemaleId) != (gender == 1)) {
          wrong.push_back("gender");
        }
        // Ends the modal loop, without which the command would not return. Cancel keeps the stored
        // names, which the last check of the loop confirms.
        dialog->EndModal(wxID_CANCEL);
      });
    });
    m_view->OnCustomization();
    guitest::ProcessEvents();
    MessageSeam::SetHandler(previous);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    EXPECT_EQ(ReadNames(Model()), stored);
  }
}

// The material of each customisable part, as the customisation database
// gives it for the golfer's configuration and skin.
void ExpectFigureMaterials(SCENE* scene, const std::string& configuration, const std::string& skin) {
  CUSTOMIZATION_DB db;
  const CUSTOMIZATION_PATHS paths = GetCustomizationReadPaths(wxGetApp().GetProgramFolder().ToStdString().c_str());
  ASSERT_EQ(db.Read(paths.config.c_str(), paths.club.c_str(), paths.textures.c_str(), paths.skin.c_str()), 1);
  using GETTER = int (CUSTOMIZATION_DB::*)(const char*, float[11]);
  const struct {
    const char* material;
    GETTER get;
    const std::string* key;
  } parts[] = {{"hair", &CUSTOMIZATION_DB::GetHairColor, &configuration},
               {"glove", &CUSTOMIZATION_DB::GetGloveColor, &configuration},
               {"shoe", &CUSTOMIZATION_DB::GetShoeColor, &configuration},
               {"top", &CUSTOMIZATION_DB::GetTopColor, &configuration},
               {"trouser", &CUSTOMIZATION_DB::GetTrouserColor, &configuration},
               {"skin", &CUSTOMIZATION_DB::GetSkinColor, &skin}};
  for (const auto& part : parts) {
    SCOPED_TRACE(part.material);
    // Layout of the eleven values: 0 to 2 ambient, 3 to 5 diffuse, 6 to 8 specular, 9 the
    // shininess and 10 the alpha that all three colours share.
    float v[11] = {};
    ASSERT_EQ((db.*part.get)(part.key->c_str(), v), 1);
    const GR_PROPERTY* material = scene->FindMaterial(part.material);
    ASSERT_NE(material, nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(material->GetAmbient()[i], v[i]) << i;
      EXPECT_FLOAT_EQ(material->GetDiffuse()[i], v[3 + i]) << i;
      EXPECT_FLOAT_EQ(material->GetSpecular()[i], v[6 + i]) << i;
    }
    EXPECT_FLOAT_EQ(material->GetShininess(), v[9]);
    for (const float* rgba : {material->GetAmbient(), material->GetDiffuse(), material->GetSpecular()}) {
      EXPECT_FLOAT_EQ(rgba[3], v[10]);
    }
  }
}

TEST_F(Customization, EachPartWearsItsOwnMaterialAfterTheBuildAndAfterAChange) {
  SCENE* scene = m_doc->GetCore()->GetScene();
  {
    SCOPED_TRACE("as built");
    const NAMES names = ReadNames(Model());
    ExpectFigureMaterials(scene, names.figureSet, names.skin);
  }
  // Every configuration in turn (their parts differ from each other and
  // between configurations), each with another skin tone.
  for (int step = 0; step < 5; ++step) {
    m_recorder.QueueAnswer(wxID_OK, [step](const MessageRequest& r) {
      Dialog(r).NextConfiguration();
      // The first round goes back to the first configuration wherever the golfer started. The four
      // later rounds move one further each, since the dialog opens on the configuration stored by
      // the round before.
      if (step == 0) {
        for (int i = 0; i < 8; ++i) Dialog(r).PreviousConfiguration();
      }
      // The tones run 0, 1, 2, 3 and then 0 again, so the fifth configuration is worn with skin1.
      Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + step % 4)->SetValue(true);
    });
    m_view->OnCustomization();
    guitest::ProcessEvents();
    const NAMES names = ReadNames(Model());
    SCOPED_TRACE(names.figureSet + " " + names.skin);
    EXPECT_EQ(names.skin, "skin" + std::to_string(step % 4 + 1));
    // The scene is asked for again and not taken from the pointer above, so the check reads what
    // the document holds after the rebuild.
    ExpectFigureMaterials(m_doc->GetCore()->GetScene(), names.figureSet, names.skin);
  }
}

TEST_F(Customization, EachSkinToneDressesTheFigureInTheColourOfItsSwatch) {
  // The tone chosen beside a swatch is the tone the figure wears: of the four
  // swatches, the figure's skin colour is nearest to the chosen one.
  std::vector<wxColour> swatches;
  for (int tone = 0; tone < 4; ++tone) {
    SCOPED_TRACE(tone);
    m_recorder.QueueAnswer(wxID_OK, [tone, &swatches](const MessageRequest& r) {
      // Read once, from the first dialog, and used for all four tones. The vector lives outside
      // the loop for this reason.
      if (swatches.empty()) {
        for (int i = 0; i < 4; ++i) {
          swatches.push_back(r.dialog->FindWindow(CCustomizationDlg::kFirstSwatchId + i)->GetBackgroundColour());
        }
      }
      Control<wxRadioButton>(r, CCustomizationDlg::kFirstSkinId + tone)->SetValue(true);
    });
    m_view->OnCustomization();
    guitest::ProcessEvents();
    // Stops the test before the indexing below if the dialog never ran and no swatch was read.
    ASSERT_EQ(swatches.size(), 4u);
    const GR_PROPERTY* skin = m_doc->GetCore()->GetScene()->FindMaterial("skin");
    ASSERT_NE(skin, nullptr);
    const float* worn = skin->GetDiffuse();
    int nearest = -1;
    double best = 0.0;
    for (int i = 0; i < 4; ++i) {
      // Material colours run from 0 to 1 and swatch channels from 0 to 255, so the worn colour is
      // scaled up first. The squared distance is enough to find the nearest.
      const double dr = worn[0] * 255.0 - swatches[std::size_t(i)].Red();
      const double dg = worn[1] * 255.0 - swatches[std::size_t(i)].Green();
      const double db = worn[2] * 255.0 - swatches[std::size_t(i)].Blue();
      const double d = dr * dr + dg * dg + db * db;
      if (nearest < 0 || d < best) {
        nearest = i;
        best = d;
      }
    }
    EXPECT_EQ(nearest, tone) << ReadNames(Model()).skin << " worn as " << worn[0] << " " << worn[1] << " " << worn[2];
  }
}

TEST_F(Customization, GenderChangeBuildsTheOtherBodyAndTheSameValuesTheSameFigure) {
  // Sets a known gender and lets the command build from it, so that the comparison does not depend
  // on the gender in the file.
  Model()->SetGender("male");
  m_recorder.QueueAnswer(wxID_OK);
  m_view->OnCustomization();
  const GR_BOX male = SceneBox();
  const std::size_t maleNodes = m_doc->GetCore()->GetFigureNodes().size();
  // The same values again: the same figure.
  m_recorder.QueueAnswer(wxID_OK);
  m_view->OnCustomization();
  const GR_BOX again = SceneBox();
  EXPECT_EQ(m_doc->GetCore()->GetFigureNodes().size(), maleNodes);
  // Node count and both corners of the scene's box stand for the figure here: the second build
  // must be of the same size and in the same place, within float rounding.
  for (auto [a, b] : {std::pair(male.GetMin(), again.GetMin()), std::pair(male.GetMax(), again.GetMax())}) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
  }
  const auto& read = m_doc->GetCore()->GetDefinitionsRead();
  // Counts anew at each call. Taken before and after the command, the difference shows that the
  // woman's definition was read exactly once for the change.
  const auto women = [&] { return std::count(read.begin(), read.end(), std::string("definition\\woman.def")); };
  const auto before = women();
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    Control<wxRadioButton>(r, CCustomizationDlg::kFemaleId)->SetValue(true);
  });
  m_view->OnCustomization();
  EXPECT_EQ(women(), before + 1);
  EXPECT_EQ(ReadNames(Model()).gender, "female");
  EXPECT_FALSE(m_doc->GetCore()->GetFigureNodes().empty());
}

TEST_F(Customization, UnreadableDatabaseLeavesFigureAndModelUnchanged) {
  const NAMES before = ReadNames(Model());
  // Copies the node pointers, so the later comparison shows whether the very same nodes are still
  // in the figure, not just as many of them.
  const std::vector<GR_GEOMETRY*> figure = m_doc->GetCore()->GetFigureNodes();
  // The database turns unreadable while the dialog is open: the user's copy
  // of the configurations has a colour that is no number.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    // Typed so that there is a change to lose: the final comparison shows that a failed rebuild
    // stores not even the name.
    Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Somebody Else");
    fs::create_directories(GetUserCustomizationFolder());
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(GetUserCustomizationFolder() + "ConfigDB.txt") << "CONFIGURATION broken\nHAIR one two three\n";
  });
  m_view->OnCustomization();
  guitest::ProcessEvents();
  EXPECT_FALSE(ShownCodes(m_recorder).empty());
  EXPECT_EQ(ReadNames(Model()), before);
  EXPECT_EQ(m_doc->GetCore()->GetFigureNodes(), figure);
  EXPECT_EQ(App().CountDocuments(), 1);
}

TEST_F(Customization, EmptyNameKeepsTheDialogOpenWith5032) {
  // The answers are used in the order they are queued: OK with an empty name, the warning, and OK
  // in the dialog that comes back.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("");
  });
  m_recorder.QueueAnswer(wxID_OK);  // the warning
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    EXPECT_EQ(r.kind, "CCustomizationDlg");
    Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Named");
  });
  m_view->OnCustomization();
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CCustomizationDlg::kEmptyName}));
  // Counts customization dialogs only; the warning between them is of another kind.
  EXPECT_EQ(CountDialogs(m_recorder), 2);
  EXPECT_EQ(ReadNames(Model()).subject, "Named");
}

TEST_F(Customization, CancelChangesNothingAndUnknownNamesAre5033) {
  const NAMES before = ReadNames(Model());
  const std::vector<GR_GEOMETRY*> figure = m_doc->GetCore()->GetFigureNodes();
  m_recorder.QueueAnswer(wxID_CANCEL, [](const MessageRequest& r) {
    Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Not Kept");
  });
  m_view->OnCustomization();
  EXPECT_EQ(ReadNames(Model()), before);
  EXPECT_EQ(m_doc->GetCore()->GetFigureNodes(), figure);

  // Not a gender the dialog can show, so the command must report it and open no dialog at all. No
  // answer is queued for that reason.
  Model()->SetGender("other");
  // Drops the cancelled dialog from the record, or the count of zero below would fail.
  m_recorder.Clear();
  m_view->OnCustomization();
  EXPECT_EQ(CountDialogs(m_recorder), 0);
  EXPECT_EQ(ShownCodes(m_recorder), (std::vector<int>{CCustomizationDlg::kNotCustomizable}));
  EXPECT_EQ(m_doc->GetCore()->GetFigureNodes(), figure);
}

}  // namespace

// Pixels of the picture whose colour is the target line's blue-grey (blue
// clearly above red, green between them), as the lit arrow shows it.
int CountTargetLinePixels(CTeevoView* view) {
  KIT_CAPTURED_IMAGE image;
  EXPECT_TRUE(view->CaptureView(&image));
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t rgb[3];
      image.GetRgb(x, y, rgb);
      // All three margins must hold. Red 100, green 120, blue 145 counts; with blue at 128 it does
      // not, as 128 is not above 140. The bytes are widened to int before the addition, so a red
      // of 230 gives 270 and does not wrap round.
      if (rgb[2] > rgb[0] + 40 && rgb[1] > rgb[0] + 15 && rgb[2] > rgb[1] + 10) ++count;
    }
  }
  return count;
}

TEST_F(Customization, TheRebuiltFigureLeavesTheOverlaysAsTheyWere) {
  const int before = CountTargetLinePixels(m_view);
  // Makes sure that the line is visible to begin with; otherwise zero pixels before and after
  // would pass as unchanged.
  ASSERT_GT(before, 20);
  m_recorder.QueueAnswer(wxID_OK);
  m_view->OnCustomization();
  guitest::ProcessEvents();
  // Allows a tenth either way, in whole pixels: 250 before accepts 225 to 275. The rebuilt figure
  // may cover slightly different pixels, but a hidden line would fall far outside.
  EXPECT_NEAR(CountTargetLinePixels(m_view), before, before / 10);
}
