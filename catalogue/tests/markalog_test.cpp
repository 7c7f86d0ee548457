// Tests of the Markalog lookups: worked cases, entered rows, exports and unsafe queries.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/catalogue_p.h"
#include "catalogue/catalogue_table.h"
#include "catalogue/markalog.h"
#include "core/tests/run_tool.h"

namespace {

// Checks the catalogue lookups against literal tables of ids, names and expected results, through
// the global functions and, for some cases, their counterparts in the catalogue namespace. The
// tests share no state, so they can run in any order. Most walk a table and label each row with a
// trace, so a failure names the row. The last two look at the built shared library instead: one
// compares its exported symbols with a fixed set, the other checks that it is already loaded.
const char* Text(const char* text) { return text != nullptr ? text : "(null)"; }

}  // namespace

TEST(Markalog, AnswersTheWorkedCases) {
  struct PointCase {
    int id;
    const char* name;
    int index;
  };
  // Case in the query does not matter, but the whole name must match: "club_top" gives 4 for model
  // 11 while "club" gives -2. An empty or null name gives -1. Model 12 gives -1 for "neck",
  // whereas model 0, which has no points, gives -2.
  const PointCase kPoints[] = {
      {11, "club_top", 4},     {11, "CLUB_TOP", 4},       {11, "Club_Top", 4},
      {11, "club", -2},        {11, "", -1},              {11, nullptr, -1},
      {12, "neck", -1},        {64, "club_top", 4},       {64, "club_top_back", 5},
      {141, "Right_hand", -2}, {141, "right_hand", -2},   {141, "left_foot_45", 22},
      {36, "right_foot_90", 15}, {36, "right_foot", -2},  {0, "neck", -2},
      {29, "right_elbow", 9},  {40, "left_hip", 12},      {157, "left_hip", 16},
  };
  for (const PointCase& c : kPoints) {
    // Text stands in for a null name because appending a null pointer to a std::string is
    // undefined.
    SCOPED_TRACE(std::to_string(c.id) + " " + Text(c.name));
    EXPECT_EQ(GetIndexOfPoint(c.id, c.name), c.index);
  }

  struct NameCase {
    int id;
    int index;
    const char* name;
  };
  // Model 11 has points 0 to 19, so 20 and -1 probe just outside both ends and expect null.
  const NameCase kNames[] = {
      {11, 0, "right_shoulder"}, {11, 19, "left_foot"}, {11, 20, nullptr}, {11, -1, nullptr},
      {0, 0, nullptr},           {12, 0, nullptr},      {141, 23, "Right_hand"},
      {29, 9, "right_elbow"},    {127, 6, "point_6"},
  };
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.index));
    // EXPECT_STREQ accepts null on both sides and tells null from "", so the null rows need no
    // separate branch.
    EXPECT_STREQ(NameOfPointOfModelRef(c.id, c.index), c.name);
  }

  // Zero points and no answer are different results: 0 for model 0, -1 for id 1.
  EXPECT_EQ(NumberOfPointsOfModel(0), 0);
  EXPECT_EQ(NumberOfPointsOfModel(1), -1);
  // Titles also match whole and without regard to case; one missing letter or one trailing space
  // is enough for -1.
  EXPECT_EQ(GetIndexOfModel("Golfer swing"), 11);
  EXPECT_EQ(GetIndexOfModel("gOLFER SWING"), 11);
  EXPECT_EQ(GetIndexOfModel("Golfer swin"), -1);
  EXPECT_EQ(GetIndexOfModel("Golfer swing "), -1);
  EXPECT_EQ(GetIndexOfModel("Default"), -1);
  EXPECT_EQ(GetIndexOfModel(nullptr), -1);
  // The result is a number, not just 0 or 1: id 0 gives 17, and 0 is the answer for the absent id
  // 3.
  EXPECT_EQ(ExistModelRef(0), 17);
  EXPECT_EQ(ExistModelRef(3), 0);
  EXPECT_EQ(ExistModelRef(191), 177);
  // Maps a list position to a model id, and the two can differ: position 0 holds id 11.
  EXPECT_EQ(GetIdOfReadableConfig(0), 11);
  EXPECT_EQ(GetIdOfReadableConfig(166), 166);

  // Pairs of model id and the id of its calibration model. Several models may share one (38, 113
  // and 115 use 40), 74 and 79 name themselves, and 0 means none, which is also the answer for -5.
  const int kCalibrations[][2] = {{38, 40}, {113, 40}, {115, 40}, {74, 74}, {79, 79}, {156, 157},
                                  {40, 0},  {157, 0},  {11, 0},   {0, 0},   {1, 0},   {-5, 0}};
  for (const auto& c : kCalibrations) EXPECT_EQ(ThisModelRequiresCalibration(c[0]), c[1]) << c[0];
}

TEST(Markalog, HandsOutCompanionFileNames) {
  struct ConfCase {
    int id;
    const char* cmp;
    const char* ipp;
  };
  const ConfCase kConfs[] = {
      {11, "swing.cmp", "swing.ipp"},
      {24, "tennisRight22Reves.cmp", "TennisReves.ipp"},
      {25, "tennisLeft22Reves.cmp", "TennisRevesZurdo.ipp"},
      {132, "std_nohnd_notl_noheels_front_hands_extra_markers.cmp",
       "std_nohnd_notl_noheels_front_hands_extra_markers.ipp"},
  };
  for (const ConfCase& c : kConfs) {
    SCOPED_TRACE(c.id);
    char cmp[MARKALOG_CONF_NAME_SIZE] = {};
    char ipp[MARKALOG_CONF_NAME_SIZE] = {};
    // Stops the test here on failure, since the buffers would hold no names to compare.
    ASSERT_TRUE(FromIdToCMPIPP(c.id, cmp, ipp));
    EXPECT_STREQ(cmp, c.cmp);
    EXPECT_STREQ(ipp, c.ipp);
  }

  // The marker text shows whether a refused call wrote anything; the buffers are reused by the
  // sized calls below.
  char cmp[MARKALOG_CONF_NAME_SIZE] = "untouched";
  char ipp[MARKALOG_CONF_NAME_SIZE] = "untouched";
  EXPECT_FALSE(FromIdToCMPIPP(3, cmp, ipp));
  EXPECT_FALSE(FromIdToCMPIPP(12, cmp, ipp));
  EXPECT_FALSE(FromIdToCMPIPP(11, nullptr, ipp));
  EXPECT_STREQ(cmp, "untouched");
  EXPECT_STREQ(ipp, "untouched");

  // The sized form refuses a buffer one byte short and leaves both untouched.
  EXPECT_FALSE(catalogue::FromIdToCMPIPP(11, cmp, 9, ipp, sizeof ipp));
  // "swing.cmp" has 9 characters and needs 10 bytes with its terminator. Here only the second
  // buffer is short, so both sizes must be checked before the first is written.
  EXPECT_FALSE(catalogue::FromIdToCMPIPP(11, cmp, sizeof cmp, ipp, 9));
  EXPECT_STREQ(cmp, "untouched");
  EXPECT_STREQ(ipp, "untouched");
  EXPECT_TRUE(catalogue::FromIdToCMPIPP(11, cmp, 10, ipp, 10));
  EXPECT_STREQ(cmp, "swing.cmp");
}

TEST(Markalog, KeepsTheEnteredTitlesAndIdentifiers) {
  struct TitleCase {
    int id;
    const char* english;
    const char* spanish;
    const char* french;
    const char* identifier;
  };
  // Accented letters are single Latin-1 bytes. The literal is split after \xf1 because the letters
  // "eca" that follow are hex digits and would be read as part of the escape.
  const TitleCase kTitles[] = {
      {0, "Free points", "Puntos libres", "Points libres", "CONF_DEFAULT"},
      {22, "Tennis right handed with no wrist", "Tenis diestro sin mu\xf1" "ecas",
       "Tennis droitier sans poignets", "CONF_TENNIS_NO_LEFT_WRIST_LEFT_HANDED"},
      {74, "Head and cervicals", "Cabeza y cervicales", "T\xeate et cervicales",
       "CONF_HEAD_AND_CERVICALS"},
      {132, "Standard 18 frontal plus hands plus three fixed markers",
       "Est\xe1ndar 18 frontal mas manos mas tres markers fijos",
       "CONF_STD_NO_HND_NO_TL_NO_HL_MARKERS_FRONT_HANDS_EXTRA_MARKERS", nullptr},
      {40, "Lower train V calibration", "Calibraci\xf3n de tren interior con V",
       "Calibration de train inf\xe9rieur avec V", "CONF_LOWER_TRAIN_003_V_CAL"},
      {127, "Two objects: 4 points, 3 points", "Two objects: 4 points, 3 points",
       "Two objects: 4 points, 3 points", "CONF_TWO_OBJECTS__4_POINTS__3_POINTS"},
  };
  for (const TitleCase& c : kTitles) {
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(EnglishNameOfModelRef(c.id), c.english);
    EXPECT_STREQ(SpanishNameOfModelRef(c.id), c.spanish);
    EXPECT_STREQ(FrenchNameOfModelRef(c.id), c.french);
    EXPECT_STREQ(GetDefineModelAsString(c.id), c.identifier);
  }

  // Two models may share an identifier, so it cannot serve as a unique key.
  const std::pair<int, int> kSharedIdentifiers[] = {{24, 25}, {51, 83}, {100, 101}, {128, 129}, {159, 160}};
  for (const auto& [a, b] : kSharedIdentifiers) {
    // Without this check a pair of null results would compare equal and pass.
    ASSERT_NE(GetDefineModelAsString(a), nullptr);
    EXPECT_STREQ(GetDefineModelAsString(a), GetDefineModelAsString(b)) << a << " " << b;
  }
  EXPECT_STREQ(GetDefineModelAsString(24), "CONF_TENNIS_TWO_HANDED_BACK_HAND_RIGHT");
  EXPECT_STREQ(GetDefineModelAsString(159), "CONF_CAMERA_6P");
}

TEST(GetIndexOfPoint, NeverReadsPastItsQueryBuffer) {
  // Names this long were copied unchecked into a 1024-byte buffer.
  for (std::size_t length : {1023u, 1024u, 1025u, 4096u}) {
    // 1023 characters plus the terminator just fill 1024 bytes; 1024 characters is the first
    // length that would not fit.
    const std::string name(length, 'a');
    EXPECT_EQ(GetIndexOfPoint(11, name.c_str()), -2) << length;
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(11, name.c_str()), -2) << length;
  }
  // Trailing spaces in the query are not trimmed, so this does not find point 4.
  const std::string padded = "club_top" + std::string(2000, ' ');
  EXPECT_EQ(GetIndexOfPoint(11, padded.c_str()), -2);
}

TEST(GetIndexOfPoint, AnIndexTokenIsNotAPointName) {
  // Such a query matches the index, and the token after it is a name: -2, not
  // whatever the failed number scan left behind.
  for (const char* query : {"0", "4", "10", "19", "4 club_med", "0 left_shoulder"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(GetIndexOfPoint(11, query), -2);
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(11, query), -2);
  }
}

TEST(PointList, ToleratesRepeatedAndTrailingSpaces) {
  // A list alternates names and indices; this one has a double space after 1 and a space at the
  // end.
  const std::string_view list = "back_head 0 top_head 1  front_head 2 neck 3 ";
  EXPECT_EQ(catalogue::FindPointIndexInList(list, "top_head"), 1);
  EXPECT_EQ(catalogue::FindPointIndexInList(list, "front_head"), 2);
  EXPECT_EQ(catalogue::FindPointIndexInList(list, "neck"), 3);
  // "head" is only the tail of "back_head", "top_head" and "front_head", so it must not match.
  EXPECT_EQ(catalogue::FindPointIndexInList(list, "head"), -2);
  EXPECT_EQ(catalogue::FindPointIndexInList(list, "3"), -2);
  EXPECT_EQ(catalogue::FindPointNameInList(list, 2), "front_head");
  EXPECT_EQ(catalogue::FindPointNameInList(list, 3), "neck");
  // An index that is not in the list gives an empty view.
  EXPECT_EQ(catalogue::FindPointNameInList(list, 4), "");

  // Index 1 is its own token, not the start of 10 or 11.
  const std::string_view twelve = "a 0 b 1 c 2 d 3 e 4 f 5 g 6 h 7 i 8 j 9 k 10 l 11";
  EXPECT_EQ(catalogue::FindPointNameInList(twelve, 1), "b");
  EXPECT_EQ(catalogue::FindPointNameInList(twelve, 11), "l");
  EXPECT_EQ(catalogue::FindPointIndexInList(twelve, "l"), 11);
  EXPECT_EQ(catalogue::FindPointIndexInList(twelve, "11"), -2);  // the last token, no space after
  EXPECT_EQ(catalogue::FindPointIndexInList(twelve, "1"), -2);
}

TEST(MarkalogLibrary, ExportsExactlyTheFourteenLookups) {
  std::string listing;
  const std::string library = std::string(ORVEX_BINARY_DIR) + "/lib/" MARKALOG_LIBRARY_NAME;
  // The -D and --defined-only options limit the listing to dynamic symbols the library itself
  // defines, leaving out those it imports.
  ASSERT_TRUE(testtool::RunTool(ORVEX_NM, {"-D", "--defined-only", library}, &listing, testtool::ERRORS::kDropped))
      << listing;
  std::set<std::string> exported;
  std::istringstream lines(listing);
  std::string text;
  while (std::getline(lines, text)) {
    while (!text.empty() && text.back() == '\r') text.pop_back();
    // The name is the last field of a line. With no space, find_last_of gives npos, and npos + 1
    // wraps to 0, which keeps the whole line.
    std::string name = text.substr(text.find_last_of(' ') + 1);
    // Cuts a symbol version suffix, so "name@@V" becomes "name"; without an '@' the name stays
    // whole.
    name = name.substr(0, name.find('@'));
    if (!name.empty()) exported.insert(name);
  }
  const std::set<std::string> expected = {
      "EnglishNameOfModelRef", "ExistModelRef",         "FrenchNameOfModelRef",
      "FromIdToCMPIPP",        "GetDefineModelAsString", "GetIdOfReadableConfig",
      "GetIndexOfModel",       "GetIndexOfPoint",       "GetNumberOfReadableConf",
      "NameOfModelRef",        "NameOfPointOfModelRef", "NumberOfPointsOfModel",
      "SpanishNameOfModelRef", "ThisModelRequiresCalibration"};
  // Equality fails on an extra export as well as a missing one. Names are compared as nm prints
  // them, so a lookup exported with a mangled C++ name fails too.
  EXPECT_EQ(exported, expected);
}

TEST(MarkalogLibrary, IsBoundWhenTheProgramLoads) {
  // Linked through the dynamic section, the library is already loaded here.
  void* handle = dlopen("libMarkalog.so", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(handle, nullptr);
  // A successful dlopen adds a reference even with RTLD_NOLOAD, and dlclose gives it back.
  if (handle != nullptr) dlclose(handle);
}
