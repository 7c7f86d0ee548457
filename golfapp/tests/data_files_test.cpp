// The data files delivered beside the golf program: each reads with its reader, and every error code has a text.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bodymodel/human_model.h"
#include "golfapp/CustomizationDb.h"
#include "appkit/core/ErrorText.h"
#include "golfapp/SceneDefinition.h"
#include "golfapp/tests/golf_test_support.h"
#include "graphics/cgra_error_handle.h"

using golf_test::DrainErrors;
using golf_test::ScratchProgram;

namespace {

// The build tree mirrors an installation: bin/ beside the data folders.
const std::string kProgramFolder = std::string(ORVEX_BINARY_DIR) + "/bin/";

std::string MaterialsFile(const char* name) { return kProgramFolder + "../files/materials/" + name; }

int ReadInstalled(CUSTOMIZATION_DB& db) {
  return db.Read(MaterialsFile("ConfigDB.txt").c_str(), MaterialsFile("ClubDB.txt").c_str(),
                 MaterialsFile("TexturesDB.txt").c_str(), MaterialsFile("SkinDB.txt").c_str());
}

// Lit colours: every component between 0 and 1, shininess within OpenGL's
// 0..128, opaque.
void ExpectMaterialColour(const float color[11]) {
  for (int i = 0; i < 9; ++i) {
    EXPECT_GE(color[i], 0.0f);
    EXPECT_LE(color[i], 1.0f);
  }
  EXPECT_GE(color[9], 0.0f);
  EXPECT_LE(color[9], 128.0f);
  EXPECT_EQ(color[10], 1.0f);
}

TEST(DataFiles, CustomisationFilesHoldWhatTheProgramAsksFor) {
  DrainErrors();
  CUSTOMIZATION_DB db;
  ASSERT_EQ(ReadInstalled(db), 1);
  EXPECT_TRUE(DrainErrors().empty());

  // Captures without a figure set get "default"; it is the default one.
  STRING name;
  ASSERT_EQ(db.GetDefaultConfigurationName(name), 1);
  EXPECT_STREQ(name.GetText(), "default");
  int defaults = 0;
  EXPECT_GE(db.GetConfigurations().size(), 3u);
  for (const auto& c : db.GetConfigurations()) {
    SCOPED_TRACE(c->name);
    defaults += c->isDefault ? 1 : 0;
    for (const float* color : {c->hair, c->glove, c->shoe, c->top, c->trouser, c->backColor}) {
      ExpectMaterialColour(color);
    }
    // Gloves are white.
    for (int i = 3; i < 6; ++i) EXPECT_GT(c->glove[i], 0.85f);
  }
  EXPECT_EQ(defaults, 1);

  // The skins the Customization dialog and the capture files name.
  defaults = 0;
  for (const char* skin : {"skin0", "skin1", "skin2", "skin3", "skin4"}) {
    SCOPED_TRACE(skin);
    float color[11];
    ASSERT_EQ(db.GetSkinColor(skin, color), 1);
    ExpectMaterialColour(color);
    defaults += db.GetSkins()[size_t(db.GetCurrentSkin())]->isDefault ? 1 : 0;
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(db.GetSkins().size(), 5u);

  for (const char* club : {"wood_0_0_0", "iron_0_0_0", "putter_0_0_0"}) EXPECT_EQ(db.HasClub(club), 1) << club;

  STRING top, down, front, back, left, right;
  ASSERT_EQ(db.GetTextureSetFaces("course1", top, down, front, back, left, right), 1);
  EXPECT_STREQ(top.GetText(), "course1_top.bmp");
  EXPECT_STREQ(down.GetText(), "course1_down.bmp");
  EXPECT_STREQ(front.GetText(), "course1_front.bmp");
  EXPECT_STREQ(back.GetText(), "course1_back.bmp");
  EXPECT_STREQ(left.GetText(), "course1_left.bmp");
  EXPECT_STREQ(right.GetText(), "course1_right.bmp");
  EXPECT_TRUE(DrainErrors().empty());
}

TEST(DataFiles, CustomisationFilesAreInTheWritersOwnForm) {
  // Written back unchanged, every file keeps its bytes: a rewrite by the
  // program (after AddSkin) changes nothing but the new record.
  ScratchProgram program;
  const char* files[] = {"ConfigDB.txt", "ClubDB.txt", "TexturesDB.txt", "SkinDB.txt"};
  std::string copies[4];
  for (int i = 0; i < 4; ++i) {
    copies[i] = program.Write(std::string("files/materials/") + files[i], ReadFileBytes(MaterialsFile(files[i])));
  }
  CUSTOMIZATION_DB db;
  ASSERT_EQ(ReadInstalled(db), 1);
  db.MarkAllChanged();
  ASSERT_EQ(db.Write(copies[0].c_str(), copies[1].c_str(), copies[2].c_str(), copies[3].c_str()), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadFileBytes(copies[i]), ReadFileBytes(MaterialsFile(files[i]))) << files[i];
}

// Codes pushed through named constants or variables, which a scan for
// literal codes cannot see.
const int kHandListedCodes[] = {
    // Body models (HUMAN_MODEL::ERROR_CODE and the golfer's swing search).
    HUMAN_MODEL::kBadSetup, HUMAN_MODEL::kOutOfMemory, HUMAN_MODEL::kBadMotion, HUMAN_MODEL::kBadFrame, 1091,
    HUMAN_MODEL::kInitFailed, HUMAN_MODEL::kReconstructFailed, HUMAN_MODEL::kAnalyseFailed, HUMAN_MODEL::kQueryFailed,
    HUMAN_MODEL::kBadSegment, HUMAN_MODEL::kBadPoint, HUMAN_MODEL::kBadFoot, HUMAN_MODEL::kBadVariable,
    // Customisation database.
    kCustomNoCurrentConfiguration, kCustomNoDefaultConfiguration, kCustomHairColorNotFound, kCustomGloveColorNotFound,
    kCustomShoeColorNotFound, kCustomTopColorNotFound, kCustomTrouserColorNotFound, kCustomConfigurationNotFound,
    kCustomTexturesOpen, kCustomTexturesSyntax, kCustomTexturesWrite, kCustomSkinsWrite, kCustomConfigurationsOpen,
    kCustomConfigurationsSyntax, kCustomConfigurationsWrite, kCustomClubsOpen, kCustomClubsSyntax, kCustomClubsWrite,
    kCustomSkinNotFound, kCustomSkinExists, kCustomNoDefaultSkin, kCustomTextureSetNotFound,
    // The golf program's own, and the question read without a push.
    5000, 5001, 5002, kSceneFileMissing, kSceneFileSyntax, kSceneObjectFailed, 5008, 5009, 5011, 5013, 5014, 5015, 5016,
    5022, 5023, 5025, 5028, 5031, 5032, 5033, 5034, 5036, 6003,
    // Out of memory on any error stack.
    kOutOfMemoryCode};

// Codes pushed with a text, which the message must show.
const int kCodesWithText[] = {HUMAN_MODEL::kAnalyseFailed, kCustomTexturesOpen,         kCustomTexturesSyntax,
                              kCustomConfigurationsOpen,   kCustomConfigurationsSyntax, kCustomClubsOpen,
                              kCustomClubsSyntax,          kSceneFileMissing,           kSceneFileSyntax,
                              kSceneObjectFailed};

// The literal code a call begins with at text[at] (just after its "("),
// after skipping `skipArguments` arguments; -1 when it is no literal.
int LiteralCode(const std::string& text, size_t at, int skipArguments) {
  for (; skipArguments > 0; --skipArguments) {
    while (at < text.size() && text[at] != ',' && text[at] != '(' && text[at] != ')') ++at;
    if (at >= text.size() || text[at] != ',') return -1;
    ++at;
  }
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  const size_t first = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  if (at == first || at - first > 6) return -1;
  const int code = std::stoi(text.substr(first, at - first));
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return at < text.size() && (text[at] == ',' || text[at] == ')') ? code : -1;
}

// Literal codes of the push and throw calls in the program's sources
// (tests and fuzz targets left out).
std::set<int> ScannedCodes() {
  struct CALL {
    const char* name;  // with its opening parenthesis
    int codeArgument;  // arguments before the code
  };
  const CALL calls[] = {{"ErrorStackPush(", 1}, {"CGraErrorHandle(", 0}, {"RecordError(", 0}, {" Fail(", 0}};
  std::set<int> codes;
  for (const char* module : {"core", "catalogue", "bodymodel", "graphics", "golfapp", "platform"}) {
    const std::filesystem::path root = std::filesystem::path(ORVEX_SOURCE_DIR) / module;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string path = entry.path().generic_string();
      if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos ||
          path.find("/fuzz/") != std::string::npos)
        continue;
      const std::string text = ReadFileBytes(path);
      for (const CALL& call : calls) {
        const std::string name = call.name;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
          const int code = LiteralCode(text, at + name.size(), call.codeArgument);
          if (code >= 0) codes.insert(code);
        }
      }
    }
  }
  return codes;
}

TEST(DataFiles, EveryErrorCodeHasAText) {
  std::set<int> codes = ScannedCodes();
  EXPECT_TRUE(codes.count(2402) == 1 && codes.count(2475) == 1) << "the scan found too little";
  codes.insert(std::begin(kHandListedCodes), std::end(kHandListedCodes));
  for (int i = 1; i < kGrErrorCount; ++i) codes.insert(kGrErrorTable[i].code);

  for (int code : codes) {
    SCOPED_TRACE(code);
    STRING text;
    EXPECT_TRUE(GetErrorText(kProgramFolder.c_str(), code, "", text));
    EXPECT_GT(text.GetLength(), 10);
  }
  for (int code : kCodesWithText) {
    SCOPED_TRACE(code);
    STRING text;
    EXPECT_TRUE(GetErrorText(kProgramFolder.c_str(), code, "ENTRY-TEXT", text));
    EXPECT_NE(std::string(text.GetText()).find("ENTRY-TEXT"), std::string::npos);
  }
  for (int i = 1; i < kGrErrorCount; ++i) {
    SCOPED_TRACE(kGrErrorTable[i].code);
    STRING text;
    GetErrorText(kProgramFolder.c_str(), kGrErrorTable[i].code, "ENTRY-TEXT", text);
    EXPECT_EQ(std::string(text.GetText()).find("ENTRY-TEXT") != std::string::npos, kGrErrorTable[i].takesArgument == 1);
  }

  // The question of the swing-position step is read as it stands.
  STRING question;
  ASSERT_TRUE(CErrorMessage(kProgramFolder.c_str(), 6003).GetText(question));
  EXPECT_NE(std::string(question.GetText()).find('?'), std::string::npos);
}

TEST(DataFiles, ErrorTextFileHasOneWellFormedLinePerCode) {
  std::ifstream in(kProgramFolder + "../files/error/englishErrorFile.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::set<int> seen;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    SCOPED_TRACE(number);
    EXPECT_LE(line.size(), 511u);  // the longest line the format allows
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // A code and at least two words, single blanks between.
    const size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    const std::string code = line.substr(0, blank);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << line;
    EXPECT_EQ(line.find("  "), std::string::npos) << line;
    EXPECT_EQ(line.find('\t'), std::string::npos) << line;
    EXPECT_NE(line.find(' ', blank + 1), std::string::npos) << line;
    EXPECT_TRUE(seen.insert(std::stoi(code)).second) << "code twice: " << code;
    // Only %s is ever put in; any other '%' would show as it stands.
    for (size_t at = line.find('%'); at != std::string::npos; at = line.find('%', at + 1)) {
      EXPECT_EQ(line.compare(at, 2, "%s"), 0) << line;
    }
  }
}

}  // namespace
