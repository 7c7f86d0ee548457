// The notes' file types, Save As proposals and page-setup rounding.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "soccerapp/notes/WordFileRules.h"

// Inches in thousandths are twips * 1000 / 1440, then rounded to the nearest ten: 1000 twips give
// 694.4 and so 690, 1454 give 1009.7 and so 1010.
TEST(WordFileRules, PageSetupRoundsToTensOfThousandths) {
  const int cases[][2] = {{1440, 1000}, {720, 500}, {1000, 690}, {0, 0}, {1447, 1000}, {1447 + 7, 1010}, {-1000, -690}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(WordThousandthsFromTwips(c[0]), c[1]);
  }
  // The way back rounds to ten first and then drops the fraction: 994 becomes 990, which is 1425.6
  // twips and so 1425, while 995 becomes 1000 and gives 1440.
  const int back[][2] = {{1000, 1440}, {500, 720}, {690, 993}, {994, 1425}, {995, 1440}};
  for (const auto& c : back) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(WordTwipsFromThousandths(c[0]), c[1]);
  }
  // Halves round away from zero, so negative margins mirror positive ones.
  EXPECT_EQ(WordRoundToTen(-5), -10);
  EXPECT_EQ(WordRoundToTen(-4), 0);
  // Millimetres are whole numbers and are not rounded to ten: 1000 thousandths are 25.4 mm, and 25
  // mm are 984.25 thousandths.
  EXPECT_EQ(WordMillimetresFromThousandths(1000), 25);
  EXPECT_EQ(WordThousandthsFromMillimetres(25), 984);
}

TEST(WordFileRules, SaveAsProposesTheTitleUpToTheFirstBadCharacter) {
  const char* cases[][2] = {
      {"notes 1", "notes.rtf"},  {"a#b", "a.rtf"},    {"a%b", "a.rtf"},         {"a;b", "a.rtf"},
      {"a/b", "a.rtf"},          {"a\\b", "a.rtf"},   {"Kick notes", "Kick.rtf"}, {"Notes", "Notes.rtf"},
      {"Notes.txt", "Notes.txt.rtf"}, {"#1", ".rtf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(WordProposeSaveName(c[0]), c[1]);
  }
}

TEST(WordFileRules, FileTypesGiveTheFiltersAndTheRoute) {
  EXPECT_EQ(WordSaveFilter(), "Rich Text Format (*.rtf)|*.rtf|Text Documents (*.txt)|*.txt");
  EXPECT_EQ(WordTypeOfSaveFilter(0), kWordRichText);
  EXPECT_EQ(WordTypeOfSaveFilter(1), kWordPlainText);
  // An index outside the filter list falls back to rich text.
  EXPECT_EQ(WordTypeOfSaveFilter(7), kWordRichText);
  EXPECT_EQ(WordSaveFilterOfType(kWordPlainText), 1);
  EXPECT_EQ(WordFileTypeField(WordFileTypes()[0], 3), "Rich Text Document");
  EXPECT_EQ(WordFileTypeField(WordFileTypes()[2], 3), "");
  // Case is ignored, the dot is required, and a dot in a folder's name does not count.
  const std::pair<const char*, bool> paths[] = {{"/a/b.rtf", true}, {"B.RTF", true}, {"c.Txt", true},
                                                {"d.ksx", false}, {"rtf", false},    {"/x.rtf/y", false}};
  for (const auto& [path, word] : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(IsWordPath(path), word);
  }
  EXPECT_EQ(WordTypeOfPath("n.TXT"), kWordPlainText);
  EXPECT_EQ(WordTypeOfPath("n.rtf"), kWordRichText);
}

// A trailing dot counts as an extension, a leading one does not, and a path that ends in a slash
// has no name to extend. kWordAll has no extension to add.
TEST(WordFileRules, SaveAsAddsTheChosenTypesExtensionToANameWithoutOne) {
  const struct {
    const char* path;
    int type;
    const char* saved;
  } cases[] = {
      {"/d/edited", kWordRichText, "/d/edited.rtf"},
      {"/d/edited", kWordPlainText, "/d/edited.txt"},
      {"edited", kWordRichText, "edited.rtf"},
      {"/d.v2/edited", kWordRichText, "/d.v2/edited.rtf"},
      {"/d/.notes", kWordRichText, "/d/.notes.rtf"},
      {"/d/edited.rtf", kWordRichText, "/d/edited.rtf"},
      {"/d/edited.RTF", kWordPlainText, "/d/edited.RTF"},
      {"/d/edited.doc", kWordRichText, "/d/edited.doc"},
      {"/d/edited.", kWordRichText, "/d/edited."},
      {"/d/", kWordRichText, "/d/"},
      {"/d/edited", kWordAll, "/d/edited"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WordAddExtension(c.path, c.type), c.saved);
  }
}

// Only the last extension decides, so "note2.txt.bak" and an unknown ".doc" keep the chosen type.
TEST(WordFileRules, ATypedExtensionOfAKnownTypePicksThatTypeWhateverTypeWasChosen) {
  const struct {
    const char* path;
    int chosen;
    int written;
  } cases[] = {
      {"/d/note2.txt", kWordRichText, kWordPlainText},  {"/d/NOTE2.TXT", kWordRichText, kWordPlainText},
      {"/d/note2.rtf", kWordPlainText, kWordRichText},  {"/d/note2.Rtf", kWordPlainText, kWordRichText},
      {"/d/note2.txt", kWordPlainText, kWordPlainText}, {"/d/note2", kWordPlainText, kWordPlainText},
      {"/d/note2", kWordRichText, kWordRichText},       {"/d/note2.doc", kWordRichText, kWordRichText},
      {"/d/note2.doc", kWordPlainText, kWordPlainText}, {"/d.txt/note2", kWordRichText, kWordRichText},
      {"/d/note2.txt.bak", kWordRichText, kWordRichText}, {"/d/note2.", kWordPlainText, kWordPlainText},
  };
  for (const auto& c : cases) {
    // The chosen type is part of the trace because some paths appear twice with different choices.
    SCOPED_TRACE(std::string(c.path) + " chosen " + std::to_string(c.chosen));
    EXPECT_EQ(WordTypeOfSavedName(c.path, c.chosen), c.written);
  }
}

// A known extension is enough, even for a missing file; otherwise the file must begin with the
// five bytes {\rtf in lower case.
TEST(WordFileRules, NotesGoToTheEditorByExtensionOrByRtfContent) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(testing::TempDir()) / "word_file_route";
  // Clears what an interrupted earlier run may have left, which could make "missing" exist.
  fs::remove_all(folder);
  fs::create_directories(folder / "folder");
  const std::pair<const char*, const char*> files[] = {
      {"edited", "{\\rtf1\\ansi notes\\par}"}, {"notes.ksx", "{\\rtf1 x}"}, {"plain", "{\\rtf"},
      {"words", "Kick notes\n"},              {"short", "{\\rt"},         {"upper", "{\\RTF1 x}"},
      {"empty", ""},                          {"kept.txt", "Kick notes\n"}};
  // The temporary stream closes at the end of the statement, so the bytes are on disk before
  // IsWordFile reads them.
  for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
  const std::pair<const char*, bool> cases[] = {
      {"edited", true}, {"notes.ksx", true}, {"plain", true},      {"words", false},       {"short", false},
      {"upper", false}, {"empty", false},    {"kept.txt", true},   {"missing.rtf", true},  {"missing", false},
      {"folder", false}};
  for (const auto& [name, word] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(IsWordFile((folder / name).string()), word);
  }
  fs::remove_all(folder);
}
