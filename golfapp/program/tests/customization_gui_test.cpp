// The Customization command on a display: the dialog's tables and steps, what is stored, what is rebuilt.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "bodymodel/animated_model.h"
#include "golfapp/CustomizationPaths.h"
#include "golfapp/program/CustomizationDlg.h"
#include "golfapp/program/TeevoApp.h"
#include "golfapp/program/TeevoDoc.h"
#include "golfapp/program/TeevoView.h"
#include "graphics/gr_representation.h"
#include "graphics/scene.h"
#include "golfapp/program/tests/program_test_support.h"
#include "platform/message_seam.h"
#include "platform/tests/gui_test_support.h"

namespace {

namespace fs = std::filesystem;
using programtest::ShownCodes;

int CountDialogs(const ScopedMessageRecorder& recorder) { return programtest::CountKind(recorder, "CCustomizationDlg"); }

// The body model's five names.
struct NAMES {
  std::string subject, figureSet, club, gender, skin;
  bool operator==(const NAMES&) const = default;
};

NAMES ReadNames(ANIMATED_MODEL* model) {
  char b[5][256] = {};
  model->GetSubjectName(b[0], 256);
  model->GetFigureSetName(b[1], 256);
  model->GetClubName(b[2], 256);
  model->GetGender(b[3], 256);
  model->GetSkinName(b[4], 256);
  return {b[0], b[1], b[2], b[3], b[4]};
}

std::ostream& operator<<(std::ostream& out, const NAMES& n) {
  return out << n.subject << "|" << n.figureSet << "|" << n.club << "|" << n.gender << "|" << n.skin;
}

CCustomizationDlg& Dialog(const MessageRequest& r) { return *dynamic_cast<CCustomizationDlg*>(r.dialog); }

template <class T>
T* Control(const MessageRequest& r, int id) {
  return dynamic_cast<T*>(r.dialog->FindWindow(id));
}

wxString ClothShown(const MessageRequest& r) { return Control<wxStaticText>(r, CCustomizationDlg::kClothId)->GetLabel(); }

class Customization : public programtest::OneDocument {
 protected:
  void SetUp() override { Open(programtest::ScriptedSwing("customize.ovx")); }
  void TearDown() override {
    fs::remove_all(GetUserCustomizationFolder());
    OneDocument::TearDown();
  }
  ANIMATED_MODEL* Model() const { return m_doc->GetCore()->GetBodyModel(); }
  GR_BOX SceneBox() const {
    m_doc->GetCore()->GetScene()->ComputeBoundingBox();
    return m_doc->GetCore()->GetScene()->GetRepresentation()->GetBox();
  }

};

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
         Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Ann Other");
         Control<wxRadioButton>(r, CCustomizationDlg::kFemaleId)->SetValue(true);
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
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(Model());
    NAMES expected = ReadNames(Model());
    // The table's spellings: what the dialog maps every name to.
    for (const char* club : {"wood_0_0_0", "iron_0_0_0", "putter_0_0_0"}) {
      if (strcasecmp(expected.club.c_str(), club) == 0) expected.club = club;
    }
    if (expected.skin == "skin0") expected.skin = "skin2";
    c.expect(expected);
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

TEST_F(Customization, GenderChangeBuildsTheOtherBodyAndTheSameValuesTheSameFigure) {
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
  for (auto [a, b] : {std::pair(male.GetMin(), again.GetMin()), std::pair(male.GetMax(), again.GetMax())}) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
  }
  const auto& read = m_doc->GetCore()->GetDefinitionsRead();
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
  const std::vector<GR_GEOMETRY*> figure = m_doc->GetCore()->GetFigureNodes();
  // The database turns unreadable while the dialog is open: the user's copy
  // of the configurations has a colour that is no number.
  m_recorder.QueueAnswer(wxID_OK, [](const MessageRequest& r) {
    Control<wxTextCtrl>(r, CCustomizationDlg::kPlayerNameId)->ChangeValue("Somebody Else");
    fs::create_directories(GetUserCustomizationFolder());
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

  Model()->SetGender("other");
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
      if (rgb[2] > rgb[0] + 40 && rgb[1] > rgb[0] + 15 && rgb[2] > rgb[1] + 10) ++count;
    }
  }
  return count;
}

TEST_F(Customization, TheRebuiltFigureLeavesTheOverlaysAsTheyWere) {
  const int before = CountTargetLinePixels(m_view);
  ASSERT_GT(before, 20);
  m_recorder.QueueAnswer(wxID_OK);
  m_view->OnCustomization();
  guitest::ProcessEvents();
  EXPECT_NEAR(CountTargetLinePixels(m_view), before, before / 10);
}
