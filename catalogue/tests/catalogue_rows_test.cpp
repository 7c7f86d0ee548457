// Invariants over every row of the catalogue, checked through the exported lookups.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "catalogue/markalog.h"

namespace {

// Walks the catalogue tables row by row and compares each row with what the lookups return for it.
// The first two tests check the tables' own shape, then repeat the queries through the exported
// functions, including ids and positions just outside the valid range. The soccer tests check slot
// order, agreement with the full catalogue's point lists and refusal of models outside the soccer
// list. Tokens splits a point list on whitespace, so even positions hold names and odd positions
// hold indices.
std::vector<std::string> Tokens(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

std::string Lower(std::string text) {
  // The cast matters for Windows-1252 bytes above 127: tolower is undefined for a negative char
  // value other than EOF.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test comes first because the subtraction would wrap round for a text shorter than the
  // tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Fixes the rules the lookups rely on: unique ids and names, and indices that ascend from 0
// without gaps.
TEST(CatalogueRows, EveryModelRowIsWellFormedAndRoundTrips) {
  const auto table = catalogue::ModelTable();
  ASSERT_EQ(table.size(), 178u);
  std::set<int> ids;
  std::set<std::string> modelNames;
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    const catalogue::MARKER_MODEL_RECORD& model = table[slot];
    SCOPED_TRACE("model " + std::to_string(model.id));
    EXPECT_TRUE(model.id >= 0 && model.id <= 191);
    // FindModel stops at the first match, so a repeated id would make the later row unreachable.
    EXPECT_TRUE(ids.insert(model.id).second) << "id twice";
    // Compared in lower case because GetIndexOfModel ignores case; names differing only in case
    // would both resolve to the first row.
    EXPECT_TRUE(modelNames.insert(Lower(model.name)).second) << "name twice";
    ASSERT_NE(model.englishTitle, nullptr);
    ASSERT_NE(model.spanishTitle, nullptr);
    ASSERT_NE(model.frenchTitle, nullptr);
    // Model 132 is the one row without an identifier; strncmp needs a non-null text, so the others
    // are asserted first.
    if (model.id == 132) {
      EXPECT_EQ(model.identifier, nullptr);
    } else {
      ASSERT_NE(model.identifier, nullptr);
      EXPECT_EQ(std::strncmp(model.identifier, "CONF_", 5), 0) << model.identifier;
    }

    const std::vector<std::string> tokens = Tokens(model.pointList);
    // An ASSERT, since the loops below index tokens by 2 * i and 2 * i + 1 and would run past the
    // end of a short list.
    ASSERT_EQ(tokens.size(), 2u * static_cast<std::size_t>(model.pointCount));
    std::set<std::string> pointNames;
    for (int i = 0; i < model.pointCount; ++i) {
      const std::string& name = tokens[2 * static_cast<std::size_t>(i)];
      // The exact decimal text matters: the reverse lookup searches for that text, and a leading
      // zero would make the forward lookup read octal.
      EXPECT_EQ(tokens[2 * static_cast<std::size_t>(i) + 1], std::to_string(i));
      EXPECT_TRUE(pointNames.insert(Lower(name)).second) << name << " twice";
      // Model 141 is exempt from the lower-case rule; its names with capitals are expected to give
      // -2 further down.
      if (model.id != 141) {
        EXPECT_EQ(name, Lower(name));
      }
    }

    // The same row through the library.
    EXPECT_EQ(ExistModelRef(model.id), static_cast<int>(slot));
    EXPECT_EQ(NumberOfPointsOfModel(model.id), model.pointCount);
    EXPECT_STREQ(NameOfModelRef(model.id), model.name);
    EXPECT_EQ(GetIndexOfModel(model.name), model.id);
    EXPECT_EQ(GetIndexOfModel(Upper(model.name).c_str()), model.id);
    EXPECT_STREQ(EnglishNameOfModelRef(model.id), model.englishTitle);
    EXPECT_STREQ(SpanishNameOfModelRef(model.id), model.spanishTitle);
    EXPECT_STREQ(FrenchNameOfModelRef(model.id), model.frenchTitle);
    EXPECT_STREQ(GetDefineModelAsString(model.id), model.identifier);
    for (int i = 0; i < model.pointCount; ++i) {
      const char* name = NameOfPointOfModelRef(model.id, i);
      ASSERT_NE(name, nullptr) << "index " << i;
      // Copied because the returned pointer refers to the shared result buffer, which the next
      // NameOfPointOfModelRef call may overwrite.
      const std::string stored = name;
      EXPECT_EQ(stored, tokens[2 * static_cast<std::size_t>(i)]);
      // Queries are lower-cased, so a stored capital can never be found.
      const int expected = stored == Lower(stored) ? i : -2;
      EXPECT_EQ(GetIndexOfPoint(model.id, stored.c_str()), expected) << stored;
      EXPECT_EQ(GetIndexOfPoint(model.id, Upper(stored).c_str()), expected) << stored;
    }
    // The first index past the end and -1 must both give null.
    EXPECT_EQ(NameOfPointOfModelRef(model.id, model.pointCount), nullptr);
    EXPECT_EQ(NameOfPointOfModelRef(model.id, -1), nullptr);
  }

  // These 14 gaps in the 192 ids from 0 to 191 leave the 178 models counted above.
  const std::set<int> unused = {1, 2, 12, 13, 14, 15, 16, 17, 18, 19, 27, 31, 47, 167};
  // Runs one id beyond each end of the range, so -1 and 192 are tested as unknown too.
  for (int id = -1; id <= 192; ++id) {
    const bool known = ids.count(id) != 0;
    EXPECT_EQ(known, id >= 0 && id <= 191 && unused.count(id) == 0) << id;
    if (!known) {
      EXPECT_EQ(ExistModelRef(id), -1) << id;
      EXPECT_EQ(NumberOfPointsOfModel(id), -1) << id;
      EXPECT_EQ(NameOfModelRef(id), nullptr) << id;
      EXPECT_EQ(EnglishNameOfModelRef(id), nullptr) << id;
      EXPECT_EQ(GetDefineModelAsString(id), nullptr) << id;
      // An unknown model gives -1 even with a plausible point name; -2 would mean that the model
      // exists but lacks the point.
      EXPECT_EQ(GetIndexOfPoint(id, "neck"), -1) << id;
      EXPECT_EQ(NameOfPointOfModelRef(id, 0), nullptr) << id;
    }
  }
}

// Also checks the reverse direction: the models without companion files must be exactly the listed
// ones.
TEST(CatalogueRows, EveryReadableConfigurationNamesAModelAndTwoFiles) {
  const auto table = catalogue::ReadableConfTable();
  ASSERT_EQ(table.size(), 167u);
  EXPECT_EQ(GetNumberOfReadableConf(), 167);
  std::set<int> ids;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const catalogue::READABLE_CONF_RECORD& conf = table[i];
    SCOPED_TRACE("model " + std::to_string(conf.id));
    EXPECT_TRUE(ids.insert(conf.id).second) << "id twice";
    EXPECT_EQ(GetIdOfReadableConfig(static_cast<int>(i)), conf.id);
    EXPECT_GE(ExistModelRef(conf.id), 0);

    const std::string cmp = conf.cmpName;
    const std::string ipp = conf.ippName;
    EXPECT_TRUE(EndsWith(cmp, ".cmp")) << cmp;
    EXPECT_TRUE(EndsWith(ipp, ".ipp")) << ipp;
    // 52 characters and the terminator fill the 53 bytes of MARKALOG_CONF_NAME_SIZE.
    EXPECT_LE(cmp.size(), 52u);
    EXPECT_LE(ipp.size(), 52u);
    // Apart from models 24 and 25, both files share one stem; the 4 characters cut off are the
    // extension.
    if (conf.id != 24 && conf.id != 25) {
      EXPECT_EQ(cmp.substr(0, cmp.size() - 4), ipp.substr(0, ipp.size() - 4));
    }

    char cmpName[MARKALOG_CONF_NAME_SIZE];
    char ippName[MARKALOG_CONF_NAME_SIZE];
    ASSERT_TRUE(FromIdToCMPIPP(conf.id, cmpName, ippName));
    EXPECT_EQ(cmpName, cmp);
    EXPECT_EQ(ippName, ipp);
  }
  EXPECT_EQ(GetIdOfReadableConfig(-1), -1);
  EXPECT_EQ(GetIdOfReadableConfig(167), -1);

  std::set<int> lacking;
  for (const catalogue::MARKER_MODEL_RECORD& model : catalogue::ModelTable()) {
    if (ids.count(model.id) == 0) lacking.insert(model.id);
  }
  // These 11 models and the 167 readable ones add up to the 178 rows of the model table.
  EXPECT_EQ(lacking, (std::set<int>{3, 4, 5, 22, 23, 28, 29, 30, 37, 43, 50}));
}

TEST(SoccerCatalogue, HoldsItsThirtyFiveModelsWithTheLibrarysPointLists) {
  // The position in this array is the expected slot, so the order matters: id 0 sits at slot 16,
  // between 26 and 28.
  const int kSoccerIds[] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 20, 21, 22, 23, 24, 25, 26, 0, 28,
                            29, 30, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};
  std::set<int> inSoccer;
  for (int slot = 0; slot < 35; ++slot) {
    const int id = kSoccerIds[slot];
    SCOPED_TRACE("model " + std::to_string(id));
    inSoccer.insert(id);
    EXPECT_EQ(catalogue::soccer::ExistModelRef(id), slot);
    const catalogue::MARKER_MODEL_RECORD* model = catalogue::FindModel(id);
    ASSERT_NE(model, nullptr);
    const std::vector<std::string> tokens = Tokens(model->pointList);
    for (std::size_t i = 0; i < tokens.size(); i += 2) {
      // Names are at even token positions, so the token at position 4 must have index 2.
      EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(id, tokens[i].c_str()), static_cast<int>(i / 2));
    }
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(id, ""), -1);
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(id, "no_such_point"), -2);
  }
  for (const catalogue::MARKER_MODEL_RECORD& model : catalogue::ModelTable()) {
    if (inSoccer.count(model.id) != 0) continue;
    SCOPED_TRACE("model " + std::to_string(model.id));
    EXPECT_EQ(catalogue::soccer::ExistModelRef(model.id), -1);
    // The refusal must come from the soccer id list, not from a missing name: the last check shows
    // that the full catalogue does find "point_0" in model 135.
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(model.id, "point_0"), -1);
  }
  EXPECT_EQ(catalogue::GetIndexOfPoint(135, "point_0"), 0);
}

TEST(SoccerCatalogue, FindsTheTwentyOnePointsOfTheSoccerMarkerSets) {
  // The two null entries, at indices 13 and 14, stand for the foot points, whose names differ
  // between the sets and come from kSets.
  const char* const kShared[] = {"right_shoulder", "left_shoulder", "right_elbow", "left_elbow",
                                 "right_wrist",    "left_wrist",    "back_hip",    "right_hip",
                                 "left_hip",       "right_knee",    "left_knee",   "right_heel",
                                 "left_heel",      nullptr,         nullptr,       "front_head",
                                 "top_head",       "back_head",     "neck",        "right_calf",
                                 "left_calf"};
  // One marker set with the names it uses for points 13 and 14.
  struct Feet {
    int id;
    const char* right;
    const char* left;
  };
  const Feet kSets[] = {{32, "right_foot", "left_foot"},
                        {34, "right_foot", "left_foot"},
                        {33, "right_foot_90", "left_foot_90"},
                        {35, "right_foot_90", "left_foot_90"}};
  for (const Feet& set : kSets) {
    SCOPED_TRACE("model " + std::to_string(set.id));
    EXPECT_EQ(NumberOfPointsOfModel(set.id), 21);
    for (int i = 0; i < 21; ++i) {
      const char* name = kShared[i] != nullptr ? kShared[i] : (i == 13 ? set.right : set.left);
      EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(set.id, name), i) << name;
    }
    // Asks for the foot name of the other kind. In sets 33 and 35, "right_foot" is a mere prefix
    // of "right_foot_90": the character after the match is '_' and not a space, so the result must
    // be -2.
    const char* otherRight = std::strcmp(set.right, "right_foot") == 0 ? "right_foot_90" : "right_foot";
    EXPECT_EQ(catalogue::soccer::GetIndexOfPoint(set.id, otherRight), -2);
  }
}
