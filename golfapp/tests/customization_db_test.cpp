// CUSTOMIZATION_DB: reading the four files, lookups, AddSkin, writing back, and the exact errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "golfapp/CustomizationDb.h"
#include "core/tests/unprivileged_user.h"
#include "golfapp/tests/golf_test_support.h"

using golf_test::DrainErrors;
using golf_test::ScratchProgram;

namespace {

// Two records of seven lines each. The first has a name of two words and a surplus word after
// DOWN. In the second, BACK comes before TEXTURE and the UNKNOWN line takes the place of the
// absent TOP in the count.
const std::string kTextures =
    "TEXTURE course 1\nTOP t.bmp\nDOWN d.bmp extra\nLEFT l.bmp\nRIGHT r.bmp\nFRONT f.bmp\nBACK b.bmp\n"
    "\n"
    // Any order; a record that sets no TOP keeps the one before.
    "BACK b2.bmp\nTEXTURE indoor\nDOWN d2.bmp\nLEFT l2.bmp\nRIGHT r2.bmp\nFRONT f2.bmp\nUNKNOWN x\n";

// Makes a keyword line with eleven rising numbers in steps of 0.01, written with six decimals by
// std::to_string. ColorLine("SKIN", 0.3f) runs from 0.300000 to 0.400000.
std::string ColorLine(const char* keyword, float base) {
  std::string line = keyword;
  for (int i = 0; i < 11; ++i) line += " " + std::to_string(base + 0.01f * float(i));
  return line + "\n";
}

std::string Configuration(const char* name, float base, const char* defaultLine) {
  return std::string("CONFIGURATION ") + name + "\n" + ColorLine("HAIR", base) + ColorLine("GLOVE", base + 1) +
         ColorLine("SHOE", base + 2) + ColorLine("TOP", base + 3) + ColorLine("TROUSER", base + 4) +
         ColorLine("BACKCOLOR", base + 5) + "BACKTEXTURE back.bmp\nFACETEXTURE face.bmp\n" + defaultLine;
}

// A skin record has three lines: name, colour and default flag.
std::string Skin(const char* name, float base, const char* flag) {
  return std::string("SKINNAME ") + name + "\n" + ColorLine("SKIN", base) + "DEFAULT " + flag + "\n";
}

// Works on real files in a scratch program folder. The helpers fix the paths and the order of the
// arguments, so that a test changes only the file it is about.
class CustomizationDb : public testing::Test {
 protected:
  // The error list outlives a single database object. Emptying it before and after each test keeps
  // the exact counts free of entries from elsewhere.
  void SetUp() override { DrainErrors(); }
  void TearDown() override { DrainErrors(); }

  // Writes the four files (an empty optional text leaves the file out).
  void WriteFiles(const std::string& configs, const std::string& clubs, const std::string& textures,
                  const std::string& skins) {
    m_program.Write("files/materials/ConfigDB.txt", configs);
    m_program.Write("files/materials/ClubDB.txt", clubs);
    m_program.Write("files/materials/TexturesDB.txt", textures);
    m_program.Write("files/materials/SkinDB.txt", skins);
  }
  std::string Path(const char* file) const { return m_program.Path(std::string("files/materials/") + file); }
  // The arguments go configurations, clubs, textures, skins. The files are read in another order:
  // textures, configurations, skins, clubs, as the failed reads below show.
  int Read(CUSTOMIZATION_DB& db) const {
    return db.Read(Path("ConfigDB.txt").c_str(), Path("ClubDB.txt").c_str(), Path("TexturesDB.txt").c_str(),
                   Path("SkinDB.txt").c_str());
  }
  // Takes the paths in the same order as Read, while the textures are written first and the skins
  // before the configurations.
  int Write(CUSTOMIZATION_DB& db) const {
    return db.Write(Path("ConfigDB.txt").c_str(), Path("ClubDB.txt").c_str(), Path("TexturesDB.txt").c_str(),
                    Path("SkinDB.txt").c_str());
  }
  // The default is the second record, so a lookup that simply takes the first one fails.
  std::string Configs() const {
    return Configuration("Sunday Best", 0.1f, "DEFAULT F\n") + Configuration("casual", 0.2f, "DEFAULT T\n");
  }
  // The gap between skin1 and skin3 leaves room for a skin to be inserted in the middle.
  std::string Skins() const { return Skin("skin0", 0.3f, "F") + Skin("skin1", 0.4f, "T") + Skin("skin3", 0.5f, "F"); }
  // The club list mixes both kinds of line end and has an empty line. It must still give three
  // clubs.
  void WriteGoodFiles() { WriteFiles(Configs(), "wood_0_0_0\niron_0_0_0\r\n\nputter_0_0_0\n", kTextures, Skins()); }

  ScratchProgram m_program;
};

TEST_F(CustomizationDb, ReadsEveryFileAndAnswersLookups) {
  WriteGoodFiles();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  EXPECT_TRUE(DrainErrors().empty());
  ASSERT_EQ(db.GetTextureSets().size(), 2u);
  ASSERT_EQ(db.GetConfigurations().size(), 2u);
  ASSERT_EQ(db.GetSkins().size(), 3u);
  ASSERT_EQ(db.GetClubs().size(), 3u);

  // The faces come back in the order top, down, front, back, left, right, which is not the order
  // of the lines in the file. A swapped pair would show in the file names below.
  STRING top, down, front, back, left, right;
  // Names match whatever their case, and a successful lookup also makes the set it found the
  // current one, here index 1.
  ASSERT_EQ(db.GetTextureSetFaces("INDOOR", top, down, front, back, left, right), 1);
  EXPECT_EQ(db.GetCurrentTextureSet(), 1);
  EXPECT_STREQ(top.GetText(), "t.bmp");  // kept from the record before
  EXPECT_STREQ(down.GetText(), "d2.bmp");
  EXPECT_STREQ(back.GetText(), "b2.bmp");
  ASSERT_EQ(db.GetTextureSetFaces("course 1", top, down, front, back, left, right), 1);
  // The word "extra" after the file name in the DOWN line is dropped.
  EXPECT_STREQ(down.GetText(), "d.bmp");
  EXPECT_STREQ(front.GetText(), "f.bmp");
  EXPECT_STREQ(left.GetText(), "l.bmp");
  EXPECT_STREQ(right.GetText(), "r.bmp");

  EXPECT_EQ(db.HasConfiguration("sunday best"), 1);
  EXPECT_EQ(db.HasClub("PUTTER_0_0_0"), 1);
  EXPECT_EQ(db.HasClub("driver"), 0);
  EXPECT_EQ(db.HasSkin("Skin3"), 1);

  STRING name;
  ASSERT_EQ(db.GetDefaultConfigurationName(name), 1);
  EXPECT_STREQ(name.GetText(), "casual");
  // Asking for the default's name also selects that configuration, and the colour lookup below
  // moves the selection back to index 0.
  EXPECT_EQ(db.GetCurrentConfiguration(), 1);
  float color[11];
  ASSERT_EQ(db.GetShoeColor("SUNDAY BEST", color), 1);
  EXPECT_EQ(db.GetCurrentConfiguration(), 0);
  // The base 0.1 plus 2 for SHOE gives 2.1, and ten steps of 0.01 lead to 2.2 at index 10.
  EXPECT_NEAR(color[0], 2.1f, 1e-5);
  EXPECT_NEAR(color[10], 2.2f, 1e-5);
  ASSERT_EQ(db.GetTrouserColor("casual", color), 1);
  // For "casual" the sum is 0.2 + 4 for TROUSER + 3 steps of 0.01 = 4.23.
  EXPECT_NEAR(color[3], 4.23f, 1e-5);
  ASSERT_EQ(db.GetSkinColor("skin3", color), 1);
  EXPECT_EQ(db.GetCurrentSkin(), 2);
  EXPECT_NEAR(color[9], 0.59f, 1e-5);

  // Stepping never leaves the list.
  db.PreviousConfiguration();
  // Two steps in a list of two are one more than there is room for, so one of them must stop at
  // the end. The steps forward below check the other end in the same way.
  db.PreviousConfiguration();
  ASSERT_EQ(db.GetCurrentConfigurationName(name), 1);
  EXPECT_STREQ(name.GetText(), "Sunday Best");
  db.NextConfiguration();
  db.NextConfiguration();
  ASSERT_EQ(db.GetCurrentConfigurationName(name), 1);
  EXPECT_STREQ(name.GetText(), "casual");
  EXPECT_TRUE(DrainErrors().empty());
}

// A configuration ends after ten lines that are not blank, known or not, and a field that no line
// sets keeps the value of the record before. The three records are laid out so that a miscount
// moves the border between the second and the third.
TEST_F(CustomizationDb, RecordLinesCountAndCarryOver) {
  // Second record: no DEFAULT line (keeps the first's T), "hair" in lower case
  // (ignored, but one of its 10 lines), no FACETEXTURE (kept).
  std::string second = "CONFIGURATION second\nhair 9 9 9 9 9 9 9 9 9 9 9\n" + ColorLine("GLOVE", 7) +
                       ColorLine("SHOE", 7) + ColorLine("TOP", 7) + ColorLine("TROUSER", 7) +
                       ColorLine("BACKCOLOR", 7) + "BACKTEXTURE back2.bmp\n   \t\nWHATEVER\nANOTHER one\n";
  const std::string third = Configuration("third", 3, "DEFAULT f\n");
  struct CASE {
    const char* letter;
    bool isDefault;
  };
  // Only a value starting with a capital F switches the flag off. Lower-case "f" and any other
  // word used here switch it on.
  const CASE letters[] = {{"T", true}, {"yes", true}, {"f", true}, {"F", false}, {"False", false}};
  for (const CASE& c : letters) {
    SCOPED_TRACE(c.letter);
    WriteFiles(Configuration("first", 1, (std::string("DEFAULT ") + c.letter + "\n").c_str()) + second + third,
               "wood_0_0_0\n", kTextures, Skins());
    CUSTOMIZATION_DB db;
    ASSERT_EQ(Read(db), 1);
    ASSERT_EQ(db.GetConfigurations().size(), 3u);
    const CUSTOMIZATION_DB::CONFIGURATION& first = *db.GetConfigurations()[0];
    const CUSTOMIZATION_DB::CONFIGURATION& next = *db.GetConfigurations()[1];
    EXPECT_EQ(first.isDefault, c.isDefault);
    // The second record has no DEFAULT line, so its flag follows the first record's in every case.
    EXPECT_EQ(next.isDefault, c.isDefault);
    EXPECT_EQ(next.name, "second");
    // The first record's hair starts at 1 and the ignored line holds nines, so equality shows that
    // the value was carried over.
    EXPECT_FLOAT_EQ(next.hair[0], first.hair[0]);  // the lower-case line set nothing
    EXPECT_FLOAT_EQ(next.glove[0], 7.0f);
    EXPECT_EQ(next.faceTexture, "face.bmp");
    EXPECT_EQ(next.backTexture, "back2.bmp");
    // WHATEVER and ANOTHER are the ninth and tenth lines of the second record, the line of blanks
    // not being counted. If unknown lines did not count, the first lines of "third" would be taken
    // into the second record.
    EXPECT_EQ(db.GetConfigurations()[2]->name, "third");
    EXPECT_TRUE(db.GetConfigurations()[2]->isDefault);
  }
}

TEST_F(CustomizationDb, ALastLineWithoutLineBreakIsRead) {
  // The files end right after their last word, and some lines end in \r\n. The exact names below
  // show that no \r stays attached and no last character is lost.
  WriteFiles(Configs(), "wood_0_0_0\r\nputter_0_0_0", kTextures,
             Skin("skin0", 0.3f, "F") + "SKINNAME skin1\r\n" + ColorLine("SKIN", 0.4f) + "DEFAULT T");
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  ASSERT_EQ(db.GetSkins().size(), 2u);
  EXPECT_EQ(db.GetSkins()[1]->name, "skin1");
  EXPECT_TRUE(db.GetSkins()[1]->isDefault);
  ASSERT_EQ(db.GetClubs().size(), 2u);
  EXPECT_EQ(db.GetClubs()[1]->name, "putter_0_0_0");
}

TEST_F(CustomizationDb, BrokenFilesFailWithTheirCodeAndMessage) {
  struct CASE {
    const char* what;
    const char* file;  // the file replaced by text
    std::string text;
    int code;
    const char* message;
  };
  // One number short of the eleven that a colour needs, so it tests the border and not just an
  // obviously short line.
  const std::string hairOf10 = "HAIR 1 2 3 4 5 6 7 8 9 10\n";
  // An empty file and a bad line have different codes: 3080 and 3081 for the textures, 3086 and
  // 3087 for configurations and skins, 3089 and 3090 for clubs. In the club list a line of blanks
  // is an error, although a wholly empty line is skipped there.
  const CASE cases[] = {
      {"textures empty", "TexturesDB.txt", "", 3080, " The file is empty."},
      {"TEXTURE without name", "TexturesDB.txt", "TEXTURE\n", 3081, " There must be a name after TEXTURE line."},
      {"TOP without file", "TexturesDB.txt", "TEXTURE a\nTOP  \n", 3081,
       " There must be a texture name after TOP line."},
      {"DOWN without file", "TexturesDB.txt", "DOWN\n", 3081, " There must be a texture name after DOWN line."},
      {"LEFT without file", "TexturesDB.txt", "LEFT\n", 3081, " There must be a texture name after LEFT line."},
      {"RIGHT without file", "TexturesDB.txt", "RIGHT\n", 3081, " There must be a texture name after RIGHT line."},
      {"FRONT without file", "TexturesDB.txt", "FRONT\n", 3081, " There must be a texture name after FRONT line."},
      {"BACK without file", "TexturesDB.txt", "BACK\n", 3081, " There must be a texture name after BACK line."},
      {"configurations empty", "ConfigDB.txt", "", 3086, " The file is empty."},
      {"CONFIGURATION without name", "ConfigDB.txt", "CONFIGURATION\n", 3087,
       " There must be a name after CONFIGURATION line."},
      {"ten colour numbers", "ConfigDB.txt", hairOf10, 3087, " There must be eleven color data after HAIR line."},
      {"a colour word", "ConfigDB.txt", "GLOVE 1 2 3 4 5 6 7 8 9 10 red\n", 3087,
       " There must be eleven color data after GLOVE line."},
      {"a colour number of two signs", "ConfigDB.txt", "SHOE 1 2 3 4 5 6 7 8 9 10 +-11\n", 3087,
       " There must be eleven color data after SHOE line."},
      {"SHOE short", "ConfigDB.txt", "SHOE 1\n", 3087, " There must be eleven color data after SHOE line."},
      {"TOP short", "ConfigDB.txt", "TOP 1\n", 3087, " There must be eleven color data after TOP line."},
      {"TROUSER short", "ConfigDB.txt", "TROUSER\n", 3087, " There must be eleven color data after TROUSER line."},
      {"BACKCOLOR short", "ConfigDB.txt", "BACKCOLOR 1\n", 3087,
       " There must be eleven color data after BACKCOLOR line."},
      {"BACKTEXTURE of two words", "ConfigDB.txt", "BACKTEXTURE a b\n", 3087,
       " There must be a name after BACKTEXTURE line."},
      {"FACETEXTURE alone", "ConfigDB.txt", "FACETEXTURE\n", 3087, " There must be a name after FACETEXTURE line."},
      {"DEFAULT of two letters", "ConfigDB.txt", "DEFAULT T F\n", 3087, " There must be a letter after DEFAULT line."},
      {"skins empty", "SkinDB.txt", "", 3086, " The file is empty."},
      {"SKINNAME without name", "SkinDB.txt", "SKINNAME\n", 3087, " There must be a name after CONFIGURATION line."},
      {"SKIN short", "SkinDB.txt", "SKIN 1 2\n", 3087, " There must be eleven color data after SKIN line."},
      {"skin DEFAULT alone", "SkinDB.txt", "DEFAULT\n", 3087, " There must be a letter after DEFAULT line."},
      {"clubs empty", "ClubDB.txt", "", 3089, " The file is empty."},
      {"club of two words", "ClubDB.txt", "wood_0_0_0\nbig driver\n", 3090, " There must be a club name in each line."},
      {"club line of blanks", "ClubDB.txt", "wood_0_0_0\n  \n", 3090, " There must be a club name in each line."},
      {"club line too long", "ClubDB.txt", std::string(1000, 'w') + "\n", 3090, " Bad format"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes all four files again, which also repairs the one the previous case broke. Each case
    // thus has a single fault.
    WriteGoodFiles();
    m_program.Write(std::string("files/materials/") + c.file, c.text);
    CUSTOMIZATION_DB db;
    EXPECT_EQ(Read(db), 0);
    const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
    // Exactly one entry: reading stops at the first fault and does not report follow-up errors
    // from the other files.
    ASSERT_EQ(errors.size(), 1u);
    // Level 2 marks the failures in these tests. The warnings of AddSkin further down have level
    // 0.
    EXPECT_EQ(errors[0].level, 2);
    EXPECT_EQ(errors[0].code, c.code);
    EXPECT_EQ(errors[0].text, c.message);
  }
}

TEST_F(CustomizationDb, AFailedReadKeepsWhatWasReadBeforeIt) {
  struct CASE {
    const char* missing;
    int code;
    size_t textures, configurations, skins;
  };
  // The rows follow the order of reading. With ConfigDB.txt missing, the two texture sets are
  // already in and nothing after them is; with ClubDB.txt missing, all but the clubs are there.
  const CASE cases[] = {
      {"TexturesDB.txt", 3080, 0, 0, 0},
      {"ConfigDB.txt", 3086, 2, 0, 0},
      {"SkinDB.txt", 3086, 2, 2, 0},
      {"ClubDB.txt", 3089, 2, 2, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.missing);
    WriteGoodFiles();
    std::remove(Path(c.missing).c_str());
    CUSTOMIZATION_DB db;
    EXPECT_EQ(Read(db), 0);
    const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, c.code);
    // A missing file has the code of an empty one, but no text. The text is what separates the
    // two.
    EXPECT_EQ(errors[0].text, "");
    EXPECT_EQ(db.GetTextureSets().size(), c.textures);
    EXPECT_EQ(db.GetConfigurations().size(), c.configurations);
    EXPECT_EQ(db.GetSkins().size(), c.skins);
    // The clubs are read last, so a failure at any of the four files leaves their list empty.
    EXPECT_TRUE(db.GetClubs().empty());
  }

  // A syntax error in the middle keeps the records before the failing line.
  WriteGoodFiles();
  m_program.Write("files/materials/SkinDB.txt", Skin("skin0", 0.3f, "F") + "SKINNAME skin1\nSKIN 1\n");
  CUSTOMIZATION_DB db;
  EXPECT_EQ(Read(db), 0);
  // Only complete records are added: skin0 stays, while skin1, whose name was read before its
  // colour line failed, does not appear.
  EXPECT_EQ(db.GetSkins().size(), 1u);
}

TEST_F(CustomizationDb, LookupsOfUnknownNamesFail) {
  WriteGoodFiles();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  float color[11] = {};
  STRING a, b, c, d, e, f;
  using GETTER = int (CUSTOMIZATION_DB::*)(const char*, float*);
  // Pairs each getter with the code it reports for an unknown name. The getters share one
  // signature, so a single loop can call them through member pointers.
  const std::pair<GETTER, int> getters[] = {
      {&CUSTOMIZATION_DB::GetHairColor, 3049},    {&CUSTOMIZATION_DB::GetGloveColor, 3050},
      {&CUSTOMIZATION_DB::GetShoeColor, 3051},    {&CUSTOMIZATION_DB::GetTopColor, 3052},
      {&CUSTOMIZATION_DB::GetTrouserColor, 3053}, {&CUSTOMIZATION_DB::GetSkinColor, 3103},
  };
  std::vector<int> expected;
  for (const auto& [getter, code] : getters) {
    EXPECT_EQ((db.*getter)("nobody", color), 0);
    // DrainErrors gives the newest entry first, so each expected code goes in at the front. After
    // hair and glove the list reads 3050, 3049.
    expected.insert(expected.begin(), code);
  }
  EXPECT_EQ(db.SelectConfiguration("nobody"), 0);
  expected.insert(expected.begin(), 3071);
  EXPECT_EQ(db.GetTextureSetFaces("course2", a, b, c, d, e, f), 0);
  expected.insert(expected.begin(), 3108);
  std::vector<int> codes;
  for (const golf_test::ERROR_ENTRY& entry : DrainErrors()) {
    EXPECT_EQ(entry.level, 2);
    codes.push_back(entry.code);
  }
  EXPECT_EQ(codes, expected);

  // No default configuration; a current index outside an empty list.
  CUSTOMIZATION_DB empty;
  // Filled beforehand so that the check below can tell a cleared name from one that was never
  // touched.
  STRING name = "x";
  EXPECT_EQ(empty.GetDefaultConfigurationName(name), 0);
  EXPECT_STREQ(name.GetText(), "");
  // Stepping through an empty list counts as success and adds no error, as the two codes at the
  // end show.
  EXPECT_EQ(empty.NextConfiguration(), 1);
  name = "x";
  EXPECT_EQ(empty.GetCurrentConfigurationName(name), 0);
  EXPECT_STREQ(name.GetText(), "");
  codes.clear();
  for (const golf_test::ERROR_ENTRY& entry : DrainErrors()) codes.push_back(entry.code);
  // Newest first again: 3027 belongs to the current name asked for last, 3029 to the default name
  // asked for before it.
  EXPECT_EQ(codes, (std::vector<int>{3027, 3029}));
}

// AddSkin copies the colour of the default skin and puts the new one in its sorted place. Write
// then saves the skins, as the only list that changed, and a second database reads the result
// back.
TEST_F(CustomizationDb, AddSkinInsertsInOrderAndWriteRewritesOnlyTheSkins) {
  WriteGoodFiles();
  const std::string configsBefore = ReadFileBytes(Path("ConfigDB.txt"));
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  // Sorting ignores case. By plain character codes the capital S would put "Skin2" in front of
  // "skin0"; here it lands at index 2, between skin1 and skin3, and becomes the current skin.
  ASSERT_EQ(db.AddSkin("Skin2"), 1);
  EXPECT_EQ(db.GetCurrentSkin(), 2);
  // "SKIN1" equals the existing "skin1" apart from case, so nothing is added. The call returns 0
  // with a warning of level 0.
  EXPECT_EQ(db.AddSkin("SKIN1"), 0);
  const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, 0);
  EXPECT_EQ(errors[0].code, 3105);
  ASSERT_EQ(Write(db), 1);
  EXPECT_EQ(ReadFileBytes(Path("ConfigDB.txt")), configsBefore);

  CUSTOMIZATION_DB again;
  ASSERT_EQ(Read(again), 1);
  ASSERT_EQ(again.GetSkins().size(), 4u);
  const char* order[] = {"skin0", "skin1", "Skin2", "skin3"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(again.GetSkins()[size_t(i)]->name, order[i]);
  const CUSTOMIZATION_DB::SKIN& added = *again.GetSkins()[2];
  // The colour is copied from the default skin but the flag is not, so skin1 remains the default.
  EXPECT_FALSE(added.isDefault);
  EXPECT_TRUE(again.GetSkins()[1]->isDefault);
  for (int i = 0; i < 11; ++i) EXPECT_NEAR(added.color[i], 0.4f + 0.01f * float(i), 1e-6);  // skin1's

  // Without a default skin the new one stays with its plain colour.
  WriteFiles(Configs(), "wood_0_0_0\n", kTextures, Skin("skin0", 0.3f, "F"));
  CUSTOMIZATION_DB noDefault;
  ASSERT_EQ(Read(noDefault), 1);
  // Returns 0 although the skin is added, as the count of two below shows. A caller cannot take 0
  // to mean that the list is unchanged.
  EXPECT_EQ(noDefault.AddSkin("skin9"), 0);
  const std::vector<golf_test::ERROR_ENTRY> warning = DrainErrors();
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0].level, 0);
  EXPECT_EQ(warning[0].code, 3107);
  ASSERT_EQ(noDefault.GetSkins().size(), 2u);
  const float* plain = noDefault.GetSkins()[1]->color;
  // The plain colour is nine zeros followed by two ones.
  EXPECT_EQ(std::vector<float>(plain, plain + 11), (std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}));
}

TEST_F(CustomizationDb, WriteRoundTripsEveryListInItsFormat) {
  WriteGoodFiles();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  // Write passes over lists that have not changed, so after a mere read it would have nothing to
  // do. Marking them all makes it write all four files.
  db.MarkAllChanged();
  ASSERT_EQ(Write(db), 1);
  // The file read had a \r\n and an empty line. Writing brings it to one name a line with plain
  // line feeds.
  EXPECT_EQ(ReadFileBytes(Path("ClubDB.txt")), "wood_0_0_0\niron_0_0_0\nputter_0_0_0\n");
  // rfind with position 0 can match only at the start, so a result of 0 means that the file begins
  // with this text. The rest is checked by reading it back.
  EXPECT_EQ(ReadFileBytes(Path("SkinDB.txt"))
                .rfind("SKINNAME skin0\nSKIN 0.300000 0.310000 0.320000 0.330000 0.340000 0.350000 0.360000 0.370000 "
                       "0.380000 0.390000 0.400000\nDEFAULT F\nSKINNAME skin1\n",
                       0),
            0u);
  // The surplus word of the DOWN line is gone, since only the file name was kept when reading.
  EXPECT_EQ(
      ReadFileBytes(Path("TexturesDB.txt"))
          .rfind("TEXTURE course 1\nTOP t.bmp\nDOWN d.bmp\nLEFT l.bmp\nRIGHT r.bmp\nFRONT f.bmp\nBACK b.bmp\nTEXTURE ",
                 0),
      0u);

  CUSTOMIZATION_DB again;
  ASSERT_EQ(Read(again), 1);
  ASSERT_EQ(again.GetConfigurations().size(), db.GetConfigurations().size());
  for (size_t i = 0; i < db.GetConfigurations().size(); ++i) {
    const CUSTOMIZATION_DB::CONFIGURATION& a = *db.GetConfigurations()[i];
    const CUSTOMIZATION_DB::CONFIGURATION& b = *again.GetConfigurations()[i];
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.faceTexture, b.faceTexture);
    EXPECT_EQ(a.backTexture, b.backTexture);
    EXPECT_EQ(a.isDefault, b.isDefault);
    for (int k = 0; k < 11; ++k) {
      // The text has six decimals, so a number can move by up to half a millionth on its way
      // through the file. Exact equality would be too strict.
      EXPECT_NEAR(a.hair[k], b.hair[k], 1e-6);
      EXPECT_NEAR(a.backColor[k], b.backColor[k], 1e-6);
    }
  }
  ASSERT_EQ(again.GetTextureSets().size(), 2u);
  // The second set took its TOP from the first when it was read, and must still have it after
  // being written and read again.
  EXPECT_EQ(again.GetTextureSets()[1]->top, "t.bmp");
  EXPECT_EQ(again.GetTextureSets()[1]->name, "indoor");
}

TEST_F(CustomizationDb, AFailedWriteStopsAndLeavesTheFilesAsTheyWere) {
  WriteGoodFiles();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  db.MarkAllChanged();

  // The configurations file must exist already: nothing is created.
  const std::string absent = m_program.Path("files/materials/Absent.txt");
  EXPECT_EQ(
      db.Write(absent.c_str(), Path("ClubDB.txt").c_str(), Path("TexturesDB.txt").c_str(), Path("SkinDB.txt").c_str()),
      0);
  std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 3088);
  EXPECT_TRUE(ReadFileBytes(absent).empty());
  // The empty content above would also fit a file newly created without text. Only this check
  // shows that there is no file at all.
  EXPECT_FALSE(std::ifstream(absent).good());

  // A skins target that cannot be replaced: 3085, and the later files stay.
  m_program.Write("files/materials/SkinFolder/keep.txt", "x");
  m_program.Write("files/materials/ConfigDB.txt", "CONFIGURATION untouched\n");
  // The target is a folder with a file in it, which cannot be replaced by a file. The
  // configurations come after the skins, so their new text must not have been written when the
  // call stops.
  EXPECT_EQ(db.Write(Path("ConfigDB.txt").c_str(), Path("ClubDB.txt").c_str(), Path("TexturesDB.txt").c_str(),
                     Path("SkinFolder").c_str()),
            0);
  errors = DrainErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 3085);
  // Every list is marked as changed, so had the write gone on, this line would have been replaced
  // by the two configurations.
  EXPECT_EQ(ReadFileBytes(Path("ConfigDB.txt")), "CONFIGURATION untouched\n");
  EXPECT_EQ(ReadFileBytes(Path("SkinFolder/keep.txt")), "x");

  // The first number selects the path to spoil: 0 the textures, 3 the clubs. The second is the
  // code that the failure must report.
  for (const auto& [which, code] : std::vector<std::pair<int, int>>{{0, 3082}, {3, 3091}}) {
    std::string paths[4] = {Path("ConfigDB.txt"), Path("ClubDB.txt"), Path("TexturesDB.txt"), Path("SkinDB.txt")};
    // The paths stand in the order of Write's arguments, so the textures are at index 2 and the
    // clubs at index 1. The array is built afresh on each turn, which leaves only one path wrong
    // at a time.
    paths[which == 0 ? 2 : 1] = absent;
    EXPECT_EQ(db.Write(paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), paths[3].c_str()), 0);
    errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, code);
  }
}

// A write-protected file (mode 0444) in a writable folder is not replaced:
// the write fails with the file's code and the file keeps its text (root
// included: the mode bits decide).
TEST_F(CustomizationDb, WriteProtectedFilesAreNotReplaced) {
  struct Case {
    const char* file;
    int code;
  };
  const Case cases[] = {{"TexturesDB.txt", 3082}, {"SkinDB.txt", 3085}, {"ConfigDB.txt", 3088}, {"ClubDB.txt", 3091}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteGoodFiles();
    CUSTOMIZATION_DB db;
    ASSERT_EQ(Read(db), 1);
    // Needed for the protected file to be written at all: an unchanged list would be passed over
    // and the write would succeed.
    db.MarkAllChanged();
    const std::string before = ReadFileBytes(Path(c.file));
    // Protected only after the read and after the files were written, since WriteGoodFiles itself
    // has to be able to fill them.
    ASSERT_EQ(chmod(Path(c.file).c_str(), 0444), 0);
    EXPECT_EQ(Write(db), 0);
    const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, c.code);
    // Made writable again before the next turn, in which WriteGoodFiles writes this file anew.
    chmod(Path(c.file).c_str(), 0644);
    EXPECT_EQ(ReadFileBytes(Path(c.file)), before);
  }
}

// The user's copies in a folder that user cannot write (the user's own
// files, the folder made read-only): the write fails with the first file's
// code (the textures) and every file keeps its text, with nothing left
// beside them. Root writes into any folder, so the write runs as the
// unprivileged user nobody.
TEST_F(CustomizationDb, AReadOnlyFolderKeepsEveryFile) {
  WriteGoodFiles();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(Read(db), 1);
  db.MarkAllChanged();
  const char* const files[] = {"TexturesDB.txt", "SkinDB.txt", "ConfigDB.txt", "ClubDB.txt"};
  std::vector<std::string> before;
  for (const char* file : files) {
    before.push_back(ReadFileBytes(Path(file)));
    // Only root can give files away, and only then is it needed: run by an ordinary user, the test
    // already owns what it wrote.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(Path(file).c_str(), ScopedUnprivileged::kNobody, ScopedUnprivileged::kNobody), 0);
    }
  }
  const std::string folder = m_program.Path("files/materials");
  // With 0555 the folder can be listed and entered, but no entry in it can be created, renamed or
  // removed. The files keep their own write permission, so it is the folder that stops the write.
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  // Neither of Write's results, so the check below cannot pass on a value that was never set.
  int written = -1;
  {
    // Limits the change of user to the write itself. The chmod after the block runs as the
    // original user again, as only the folder's owner or root may do it.
    const ScopedUnprivileged user;
    written = Write(db);
  }
  // Comes before the assertions, because one that ends the test early would leave a folder that
  // cannot be cleaned up.
  chmod(folder.c_str(), 0755);
  EXPECT_EQ(written, 0);
  const std::vector<golf_test::ERROR_ENTRY> errors = DrainErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 3082);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ReadFileBytes(Path(files[i])), before[i]) << files[i];
  // The four files written at the start and nothing more, so no temporary file of the failed write
  // remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 4);
}

}  // namespace
