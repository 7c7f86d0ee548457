// Tests of the table database: a two-table fixture looked up every way, one-line breakages with their messages,
// locales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "soccermodels/db_api.h"
#include "soccermodels/db_database.h"
#include "soccermodels/db_error_handle.h"
#include "soccermodels/file_path.h"
#include "soccermodels/tests/soccer_test_support.h"

namespace {

namespace fs = soccer_test::fs;

// Two tables; "kits" lives in a subfolder named with a backslash. Fields are
// declared out of name order and rows stand out of name order; "tag" has no
// values; labels differ in case only.
const std::string kDatabase =
    "<HEADING> 7 2\n"
    "<TABLE> Colours colours.tbl\n"
    "<TABLE> kits sub\\kits.tbl\n";
// After its own number the heading gives the counts of fields and rows, and each field line its
// type and its number of values per row. The value lines of a row follow the name order of the
// fields (hair, label, shoe, tag, weight), not the order of their declaration; swapping two of
// them is one of the breakages tested below.
const std::string kColours =
    "<HEADING> 3 5 3\n"
    "<FIELDFORMAT> shoe float 2\n"
    "<FIELDFORMAT> hair int 1\n"
    "<FIELDFORMAT> weight double 1\n"
    "<FIELDFORMAT> tag string 0\n"
    "<FIELDFORMAT> label string 2\n"
    "<ROW> zeta\n"
    "hair 1\nlabel Blue x\nshoe 0.5 1.5\ntag\nweight 0.1\n"
    "<ROW> Alpha\n"
    "hair 1\nlabel blue x\nshoe 2 -3e2\ntag\nweight 2\n"
    "<ROW> mid\n"
    "hair 2\nlabel Blue y\nshoe 1 1\ntag\nweight -0.25\n";
const std::string kKits =
    "<HEADING> 4 1 1\n"
    "<FIELDFORMAT> number int 1\n"
    "<ROW> home\n"
    "number 10\n";

// Writes the fixture, with one line of one file replaced when asked, and
// returns the database path.
struct FIXTURE {
  fs::path folder = soccer_test::ScratchFolder();
  // Copies of the constants, so that a test can alter its own texts before Write without touching
  // another test's fixture.
  std::string database = kDatabase, colours = kColours, kits = kKits;

  // The file names are fixed, whatever the texts say. A test that replaces the database text must
  // therefore name colours.tbl for its table, as the one-table fixtures below do.
  std::string Write() const {
    soccer_test::WriteFile(folder / "db.dtb", database);
    soccer_test::WriteFile(folder / "colours.tbl", colours);
    soccer_test::WriteFile(folder / "sub" / "kits.tbl", kits);
    return (folder / "db.dtb").string();
  }
};

// Replaces the first occurrence only. A failed ASSERT leaves just this function, so the calling
// test goes on with the text unchanged but is already marked as failed.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Owns the handle: DBDelete runs at the end of the scope, also when an ASSERT returns early or a
// load has thrown part of the way.
struct DATABASE {
  CDBDatabase* db = DBCreate("test");
  ~DATABASE() { DBDelete(db); }
};

// The error the call throws: code and text; {0, ""} when none.
template <class CALL>
std::pair<int, std::string> ErrorOf(CALL call) {
  try {
    // Other kinds of exception are not caught here and fail the test through the framework.
    call();
  } catch (const CDBErrorHandle& error) {
    return {error.GetCode(), error.GetText()};
  }
  return {0, ""};
}

// The row must exist. T has to match the type constant passed, since the pointer is cast without
// conversion; a wrong type is reported by the EXPECT but does not stop the cast. The values are
// copied into the vector, so the result does not depend on the database staying loaded.
template <class T>
std::vector<T> Values(CDBDatabase* db, const char* table, const char* row, const char* field, int type) {
  void* values = nullptr;
  int gotType = 0, count = -1;
  EXPECT_EQ(DBGetFieldValues(db, table, row, field, &values, &gotType, &count), 1);
  EXPECT_EQ(gotType, type);
  const T* first = static_cast<const T*>(values);
  return std::vector<T>(first, first + count);
}

std::string FindRow(CDBDatabase* db, const char* field, const void* values, int type, int count) {
  STRING row("untouched");
  return DBFindRow(db, "colours", field, values, type, count, row) ? row.GetText() : "<none>";
}

}  // namespace

TEST(TableDatabase, FixtureLoadsInNameOrder) {
  const FIXTURE files;
  DATABASE d;
  ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
  // An ASSERT, because the lines below index both tables.
  ASSERT_EQ(d.db->GetTableCount(), 2);
  EXPECT_STREQ(d.db->GetTable(0).GetName().GetText(), "Colours");
  EXPECT_EQ(d.db->GetHeadingNumber(), 7);
  const CDBTable& colours = d.db->GetTable(0);
  EXPECT_EQ(colours.GetHeadingNumber(), 3);
  EXPECT_EQ(std::string(colours.GetFullPath().GetPath().GetText()), (files.folder / "colours.tbl").string());
  // The file name keeps the backslash of the database text, although the file itself was written
  // into a folder called sub.
  EXPECT_STREQ(d.db->GetTable(1).GetFileName().GetPath().GetText(), "sub\\kits.tbl");
  // The file has zeta, Alpha, mid, so this order can only come from sorting.
  const char* rows[] = {"Alpha", "mid", "zeta"};
  const char* fields[] = {"hair", "label", "shoe", "tag", "weight"};
  ASSERT_EQ(colours.GetRowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    EXPECT_STREQ(colours.GetRow(r).GetName().GetText(), rows[r]);
    EXPECT_STREQ(colours.GetFieldFormat(r).GetName().GetText(), fields[r]);
  }

  // Table, row and field are spelled in a case other than the file's, as lookups by name ignore
  // case.
  EXPECT_EQ(Values<double>(d.db, "COLOURS", "ZETA", "Weight", kDBDouble), std::vector<double>{0.1});
  EXPECT_EQ(Values<float>(d.db, "colours", "alpha", "shoe", kDBFloat), (std::vector<float>{2.0f, -300.0f}));
  EXPECT_EQ(Values<std::int32_t>(d.db, "kits", "HOME", "number", kDBInt), std::vector<std::int32_t>{10});
  // A field declared with no values is still found and yields a count of 0. As nothing is read
  // through the pointer, the element type does not matter here.
  EXPECT_EQ(Values<std::int32_t>(d.db, "colours", "mid", "tag", kDBString).size(), 0u);
  const std::vector<STRING> label = Values<STRING>(d.db, "colours", "mid", "label", kDBString);
  ASSERT_EQ(label.size(), 2u);
  EXPECT_STREQ(label[0].GetText(), "Blue");

  EXPECT_TRUE(DBRowExists(d.db, "Colours", "MID"));
  EXPECT_FALSE(DBRowExists(d.db, "Colours", "none"));
  // A missing table or a null database means no such row, whereas the other lookups throw for a
  // missing table.
  EXPECT_FALSE(DBRowExists(d.db, "none", "mid"));
  EXPECT_FALSE(DBRowExists(nullptr, "colours", "mid"));
}

TEST(TableDatabase, FindRowTakesTheFirstMatchInNameOrder) {
  const FIXTURE files;
  DATABASE d;
  DBLoad(d.db, files.Write().c_str());
  const std::int32_t one = 1, two = 2, three = 3;
  EXPECT_EQ(FindRow(d.db, "hair", &one, kDBInt, 1), "Alpha");  // zeta stands first in the file
  EXPECT_EQ(FindRow(d.db, "HAIR", &two, kDBInt, 1), "mid");
  EXPECT_EQ(FindRow(d.db, "hair", &three, kDBInt, 1), "<none>");
  // Names ignore case but string values do not: "Blue x" belongs to zeta, "blue x" to Alpha, and
  // "BLUE x" to no row.
  const STRING blueX[] = {"Blue", "x"}, lowerX[] = {"blue", "x"}, capsX[] = {"BLUE", "x"};
  EXPECT_EQ(FindRow(d.db, "label", blueX, kDBString, 2), "zeta");
  EXPECT_EQ(FindRow(d.db, "label", lowerX, kDBString, 2), "Alpha");
  EXPECT_EQ(FindRow(d.db, "label", capsX, kDBString, 2), "<none>");
  const double tenth = 0.1;
  EXPECT_EQ(FindRow(d.db, "weight", &tenth, kDBDouble, 1), "zeta");
  // The field holds two values, so 1 and 1 are compared with mid's and 99 is ignored.
  const float shoes[] = {1.0f, 1.0f, 99.0f};
  EXPECT_EQ(FindRow(d.db, "shoe", shoes, kDBFloat, 3), "mid");      // more values than the field holds
  EXPECT_EQ(FindRow(d.db, "tag", nullptr, kDBString, 0), "Alpha");  // no values: any row

  // Values of another type, or fewer than the field holds, are refused.
  const std::string noHair = "Database Error (3005) \nImpossible to access to field data. \n hair";
  EXPECT_EQ(ErrorOf([&] { FindRow(d.db, "hair", blueX, kDBString, 2); }), std::make_pair(3005, noHair));
  EXPECT_EQ(ErrorOf([&] { FindRow(d.db, "hair", &one, kDBInt, 0); }), std::make_pair(3005, noHair));
  EXPECT_EQ(ErrorOf([&] { FindRow(d.db, "hair", nullptr, kDBInt, 1); }), std::make_pair(3005, noHair));
  // Three values would be enough for shoe, so it is the type, double against float, that is
  // refused.
  EXPECT_EQ(ErrorOf([&] { FindRow(d.db, "shoe", shoes, kDBDouble, 3); }).first, 3005);
  EXPECT_EQ(ErrorOf([&] { FindRow(d.db, "nofield", &one, kDBInt, 1); }).second,
            "Database Error (3005) \nImpossible to access to field data. \n nofield");
  // A missing table gives 3007 with the table's name, a missing field 3005 with the field's name.
  STRING row;
  EXPECT_EQ(ErrorOf([&] { DBFindRow(d.db, "notable", "hair", &one, kDBInt, 1, row); }).second,
            "Database Error (3007) \nImpossible to access to row. \n notable");
}

TEST(TableDatabase, NextAndPreviousStopAtTheEnds) {
  const FIXTURE files;
  DATABASE d;
  DBLoad(d.db, files.Write().c_str());
  struct CASE {
    const char* table;
    const char* row;
    const char* next;
    const char* previous;
  };
  // The columns are the name looked up, then the expected next and previous. At either end the row
  // itself comes back, so kits with its single row gives home twice. The answer has the spelling
  // of the file: from "alpha" the previous row is "Alpha".
  const CASE cases[] = {{"colours", "alpha", "mid", "Alpha"},
                        {"colours", "MID", "zeta", "Alpha"},
                        {"colours", "zeta", "zeta", "mid"},
                        {"kits", "home", "home", "home"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.row);
    STRING next, previous;
    EXPECT_EQ(DBGetNextRowName(d.db, c.table, c.row, next), 1);
    EXPECT_EQ(DBGetPrevRowName(d.db, c.table, c.row, previous), 1);
    EXPECT_STREQ(next.GetText(), c.next);
    EXPECT_STREQ(previous.GetText(), c.previous);
  }
  // Filled beforehand to show that a call that throws leaves the output alone.
  STRING out("kept");
  const std::string noRow = "Database Error (3007) \nImpossible to access to row. \n away";
  EXPECT_EQ(ErrorOf([&] { DBGetNextRowName(d.db, "colours", "away", out); }), std::make_pair(3007, noRow));
  // Here the message names the row even though it is the table that is missing, unlike DBFindRow
  // above.
  EXPECT_EQ(ErrorOf([&] { DBGetPrevRowName(d.db, "notable", "away", out); }), std::make_pair(3007, noRow));
  EXPECT_STREQ(out.GetText(), "kept");
}

TEST(TableDatabase, MissingRowsFieldsAndTablesOfGetFieldValues) {
  const FIXTURE files;
  DATABASE d;
  DBLoad(d.db, files.Write().c_str());
  // The outputs start with values no lookup would produce, so that any write to them can be seen.
  void* values = &d;
  int type = -7, count = -7;
  // A missing row is an ordinary answer, 0 with the outputs untouched. A missing table or field
  // throws instead, and both name the field.
  EXPECT_EQ(DBGetFieldValues(d.db, "colours", "none", "hair", &values, &type, &count), 0);
  EXPECT_EQ(values, &d);
  EXPECT_EQ(type, -7);
  const std::string noHair = "Database Error (3005) \nImpossible to access to field data. \n hair";
  EXPECT_EQ(ErrorOf([&] { DBGetFieldValues(d.db, "none", "mid", "hair", &values, &type, &count); }),
            std::make_pair(3005, noHair));
  EXPECT_EQ(ErrorOf([&] { DBGetFieldValues(d.db, "kits", "home", "hair", &values, &type, &count); }),
            std::make_pair(3005, noHair));
  EXPECT_EQ(count, -7);
}

// Each case breaks the fixture in one place. The text is the code's message
// followed by its argument: the database path, the table path, or a name.
TEST(TableDatabase, BrokenFilesGiveTheirCodeAndMessage) {
  // Inside this test kColours is the enumerator and hides the fixture text of the same name; the
  // text is reached through files.colours.
  enum WHICH { kDb, kColours, kKitsFile };
  enum ARGUMENT { kDbPath, kColoursPath, kName };
  struct CASE {
    WHICH file;
    const char* from;
    const char* to;
    int code;
    ARGUMENT argument;
    const char* name;
    int tablesKept;
  };
  // The last column counts the tables read completely before the failure. Colours is read first,
  // so a fault in its file keeps 0 and one in the kits file keeps 1. A heading that promises 3
  // tables fails after both have been read and keeps 2. For the field counts, 511 is one more than
  // the largest accepted, and 99999999999 does not fit an int.
  const CASE cases[] = {
      {kDb, "<HEADING> 7 2\n", "<HEADING> 7\n", 3002, kDbPath, "", 0},
      {kDb, "<HEADING> 7 2\n", "<HEAD> 7 2\n", 3002, kDbPath, "", 0},
      {kDb, "<HEADING> 7 2\n", "", 3002, kDbPath, "", 0},
      {kDb, "<HEADING> 7 2\n", "<HEADING> 7 3\n", 3002, kDbPath, "", 2},
      {kDb, "<TABLE> kits sub\\kits.tbl\n", "<TABLE> kits\n", 3002, kDbPath, "", 1},
      {kDb, "<TABLE> kits sub\\kits.tbl\n", "\n<TABLE> kits sub\\kits.tbl\n", 3002, kDbPath, "", 1},
      {kDb, "<TABLE> kits sub\\kits.tbl\n", "<TABLE> COLOURS sub\\kits.tbl\n", 3000, kName, "COLOURS", 1},
      {kDb, "<TABLE> Colours colours.tbl\n", "<TABLE> Colours missing.tbl\n", 3009, kName, "", 0},
      {kColours, "<HEADING> 3 5 3\n", "<HEADING> 3 5\n", 3003, kColoursPath, "", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> tag string\n", 3003, kColoursPath, "", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> HAIR string 0\n", 3011, kName, "HAIR", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> tag string -1\n", 3003, kColoursPath, "", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> tag string 511\n", 3003, kColoursPath, "", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> tag string 99999999999\n", 3003, kColoursPath, "", 0},
      {kColours, "<FIELDFORMAT> tag string 0\n", "<FIELDFORMAT> tag text 0\n", 3003, kColoursPath, "", 0},
      {kColours, "<ROW> mid\n", "<ROWS> mid\n", 3003, kColoursPath, "", 0},
      {kColours, "<ROW> mid\n", "<ROW> ZETA\n", 3008, kName, "ZETA", 0},
      {kColours, "hair 2\n", "hair 2 3\n", 3003, kColoursPath, "", 0},
      {kColours, "hair 2\nlabel Blue y\n", "label Blue y\nhair 2\n", 3003, kColoursPath, "", 0},
      {kColours, "weight -0.25\n", "", 3003, kColoursPath, "", 0},
      {kColours, "tag\nweight 2\n", "\nweight 2\n", 3003, kColoursPath, "", 0},
      {kKitsFile, "<HEADING> 4 1 1\n", "<heading> 4 1\n", 3003, kName, "", 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    FIXTURE files;
    // A reference into the fixture, so the replacement has to be made before Write puts the texts
    // on disk.
    std::string& text = c.file == kDb ? files.database : c.file == kColours ? files.colours : files.kits;
    Replace(text, c.from, c.to);
    const std::string path = files.Write();
    // Paths depend on the scratch folder of the case and cannot stand in the table. Two kinds of
    // case marked kName leave the name empty there and get their path here: the missing table file
    // and the broken kits file.
    std::string argument = c.name;
    if (c.argument == kDbPath) argument = path;
    if (c.argument == kColoursPath) argument = (files.folder / "colours.tbl").string();
    if (c.code == 3009) argument = (files.folder / "missing.tbl").string();
    // Joined as text, because the message shows the table's path with its backslash as written.
    if (c.file == kKitsFile) argument = files.folder.string() + "/sub\\kits.tbl";
    DATABASE d;
    const auto [code, message] = ErrorOf([&] { DBLoad(d.db, path.c_str()); });
    EXPECT_EQ(code, c.code);
    // Taking the format from the class checks which message is chosen and what is put into it; the
    // wording itself is compared in ErrorTextsAndFolders.
    std::string expected = CDBErrorHandle::GetMessageFormat(c.code);
    Replace(expected, "%s", argument);
    EXPECT_EQ(message, expected);
    // What was read before the failure stays until DBDelete frees it.
    EXPECT_TRUE(d.db->IsLoaded());
    EXPECT_EQ(d.db->GetTableCount(), c.tablesKept);
  }
}

TEST(TableDatabase, FilesThatLoadDespiteOddities) {
  struct CASE {
    const char* what;
    std::string database;
    std::string colours;
    int tables;
    int colourRows;
  };
  // The same table with every line end turned into carriage return and line feed, which must not
  // end up in the last token of a line.
  std::string crlf;
  for (char ch : kColours) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::string lower = kColours;
  for (const char* keyword : {"<HEADING>", "<FIELDFORMAT>", "<ROW>"}) {
    std::string low = keyword;
    for (char& ch : low) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    // Ends because the lower-case keyword no longer matches the search text.
    for (std::size_t at; (at = lower.find(keyword)) != std::string::npos;) lower.replace(at, low.size(), low);
  }
  // A heading without numbers counts as no fields and no rows, so the lines after it are left
  // unread and the load succeeds with 0 rows.
  std::string noCount = kColours;
  Replace(noCount, "<HEADING> 3 5 3", "<HEADING> x y z");
  std::string unusedType = "<HEADING> 1 1 0\n<FIELDFORMAT> f integer 1\n";
  // Lines beyond the counts in the heading are not read, which is why "not read" and "junk" do no
  // harm, and "1tables" counts as 1. The unknown type "integer" passes because the table has no
  // rows; in the broken files above an unknown type in a table with rows is refused.
  const CASE cases[] = {
      {"CRLF", "<HEADING> 7 1\r\n<TABLE> colours colours.tbl\r\n", crlf, 1, 3},
      {"keywords in lower case", "<heading> 7 1\n<table> colours colours.tbl\n", lower, 1, 3},
      {"leading numbers", "<HEADING> 7 1tables\n<TABLE> colours colours.tbl\nnot read\n", kColours, 1, 3},
      {"no number: no tables", "<HEADING> 7 many\n<TABLE> colours colours.tbl\n", kColours, 0, 0},
      {"no number: no fields or rows", "<HEADING> 7 1\n<TABLE> colours colours.tbl\n", noCount, 1, 0},
      {"unknown type without rows", "<HEADING> 7 1\n<TABLE> colours colours.tbl\n", unusedType, 1, 0},
      {"lines after the rows", "<HEADING> 7 1\n<TABLE> colours colours.tbl\n", kColours + "junk\n\n", 1, 3},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FIXTURE files;
    files.database = c.database;
    files.colours = c.colours;
    DATABASE d;
    ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
    ASSERT_EQ(d.db->GetTableCount(), c.tables);
    // The heading without a table count leaves nothing to index.
    if (c.tables > 0) {
      EXPECT_EQ(d.db->GetTable(0).GetRowCount(), c.colourRows);
    }
  }
  // 510 values fill a line of 511 tokens (1021 characters).
  std::string wide = "<HEADING> 1 1 1\n<FIELDFORMAT> v int 510\n<ROW> r\nv";
  for (int i = 0; i < 510; ++i) wide += " " + std::to_string(i % 10);
  FIXTURE files;
  files.database = "<HEADING> 7 1\n<TABLE> wide colours.tbl\n";
  files.colours = wide + "\n";
  DATABASE d;
  ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
  // The last value is 509 % 10 = 9, which shows that the line was read to its end.
  EXPECT_EQ(Values<std::int32_t>(d.db, "wide", "r", "v", kDBInt).back(), 9);
}

TEST(TableDatabase, ValueTokensReadTheirLeadingNumber) {
  FIXTURE files;
  files.database = "<HEADING> 7 1\n<TABLE> t colours.tbl\n";
  // The fields are declared as i, f, d but the row gives d, f, i, since value lines go by name
  // order.
  files.colours =
      "<HEADING> 1 3 1\n<FIELDFORMAT> i int 6\n<FIELDFORMAT> f float 5\n<FIELDFORMAT> d double 5\n<ROW> r\n"
      "d 0.1 -2.5e-3x abc +7 1e999\n"
      "f 0.1 3,75 .5 +2 x1\n"
      "i 12abc -7 x +5 99999999999 -99999999999\n";
  DATABASE d;
  ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
  // Reading stops at the first character that does not fit, so "-2.5e-3x" gives -0.0025 and "abc"
  // gives 0. A double too large to hold, 1e999, becomes 0 and not infinity.
  EXPECT_EQ(Values<double>(d.db, "t", "r", "d", kDBDouble), (std::vector<double>{0.1, -2.5e-3, 0.0, 7.0, 0.0}));
  // The comma ends the number, so "3,75" gives 3.
  EXPECT_EQ(Values<float>(d.db, "t", "r", "f", kDBFloat), (std::vector<float>{0.1f, 3.0f, 0.5f, 2.0f, 0.0f}));
  // Unlike the doubles, integers out of range stop at the nearest limit: 99999999999 becomes
  // INT32_MAX and its negative INT32_MIN.
  EXPECT_EQ(Values<std::int32_t>(d.db, "t", "r", "i", kDBInt),
            (std::vector<std::int32_t>{12, -7, 0, 5, INT32_MAX, INT32_MIN}));
}

namespace {

// Switches the C library's numbers to a decimal comma for the scope, making
// a German locale in the build tree when the system has none; false when
// none can be had.
class COMMA_LOCALE {
 public:
  COMMA_LOCALE() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
      // setlocale returns null and changes nothing when the system lacks the locale, so the loop
      // goes on to the next name.
      if (std::setlocale(LC_NUMERIC, name)) break;
    }
    if (!Active()) {
      const std::string folder = std::string(ORVEX_SCRATCH_DIR) + "/locale";
      // A locale made by an earlier run is used again, which saves running localedef each time.
      if (!fs::exists(folder + "/de_DE.UTF-8")) {
        fs::create_directories(folder);
        const std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        // Leaves the number format as it was; Active then returns false and the test is skipped.
        if (std::system(command.c_str()) != 0) return;
      }
      // Tells the C library where to look for the new locale, so it must be set before the
      // setlocale call. It stays set after the scope, as the destructor restores only the number
      // format.
      setenv("LOCPATH", folder.c_str(), 1);
      std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
  }
  // Returns to "C", the locale a program starts in, so that later tests read and print with a
  // decimal point.
  ~COMMA_LOCALE() { std::setlocale(LC_NUMERIC, "C"); }
  static bool Active() {
    char text[16];
    // Tries the format out instead of relying on the locale's name: 0.5 must print as "0,5".
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    return std::string(text) == "0,5";
  }
};

}  // namespace

TEST(TableDatabase, NumbersReadTheSameUnderACommaLocale) {
  const COMMA_LOCALE comma;
  // Skipping returns from the test, and comma's destructor still runs.
  if (!COMMA_LOCALE::Active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
  const FIXTURE files;
  DATABASE d;
  ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
  // The values have fractions on purpose. A reader that followed the locale would stop at the
  // point and give 0 for 0.1.
  EXPECT_EQ(Values<double>(d.db, "colours", "zeta", "weight", kDBDouble), std::vector<double>{0.1});
  EXPECT_EQ(Values<float>(d.db, "colours", "zeta", "shoe", kDBFloat), (std::vector<float>{0.5f, 1.5f}));
}

TEST(TableDatabase, ErrorTextsAndFolders) {
  struct CASE {
    int code;
    const char* argument;
    const char* text;
  };
  // Codes without a message share one text that prints 0, while GetCode still returns the number
  // given, such as 1234. An empty or null argument leaves "%s" standing in the text. An argument
  // such as "%s%n" is copied as it is and not treated as a format, and 3013 has no place for an
  // argument.
  const CASE cases[] = {
      {0, "x", "Database Error (0)\nError Code not found."},
      {1234, nullptr, "Database Error (0)\nError Code not found."},
      {3000, "t", "Database Error (3000)\nTable name already defined. \n t"},
      {3001, "p", "Database Error (3001)\nImpossible to open Database file. \n p"},
      {3004, "p", "Database Error (3004) \nImpossible to save Database file. \n p"},
      {3006, "%s%n", "Database Error (3006) \nImpossible to access to table. \n %s%n"},
      {3010, "", "Database Error (3010) \nImpossible to save Table file. \n %s"},
      {3012, nullptr, "Database Error (3012) \nImpossible to create a field. \n %s"},
      {3013, "t", "Database Error (3013) \nTable name already defined."},
      {9999, nullptr, "Database Error (9999) \nOut of Memory"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.code);
    const CDBErrorHandle error(c.code, c.argument, c.argument ? int(std::string(c.argument).size()) : 0);
    const CDBErrorHandle copy = error;
    EXPECT_EQ(copy.GetCode(), c.code);
    EXPECT_STREQ(copy.GetText(), c.text);
    // The copy must hold a text of its own: a thrown error may be copied, and the copy can outlive
    // the first object.
    EXPECT_NE(copy.GetText(), error.GetText());
  }
  // The length decides how much of the argument is used, here 3 of 6 characters.
  EXPECT_STREQ(CDBErrorHandle(3000, "abcdef", 3).GetText(),
               "Database Error (3000)\nTable name already defined. \n abc");

  struct FOLDER_CASE {
    const char* path;
    const char* folder;
  };
  // The folder runs up to and including the last separator of either kind, so a table's file name
  // can be appended directly. Without a separator it is empty.
  const FOLDER_CASE folders[] = {
      {"a/b\\c.dtb", "a/b\\"}, {"a\\b/c.dtb", "a\\b/"}, {"c.dtb", ""}, {"/c", "/"}, {"", ""}};
  for (const FOLDER_CASE& c : folders) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(FILE_PATH(c.path).Folder().GetText(), c.folder);
  }
  EXPECT_EQ(FILE_PATH("..\\files\\x.dtb").GetNativePath(), "../files/x.dtb");
}

TEST(TableDatabase, LoadingAgainReplacesAndDeleteSaysWhetherLoaded) {
  FIXTURE files;
  const std::string path = files.Write();
  // A bare handle and not DATABASE, because the return value of DBDelete is what is tested at the
  // end.
  CDBDatabase* db = DBCreate("again");
  // A failed load leaves the handle usable: the next line loads into the same one.
  EXPECT_EQ(ErrorOf([&] { DBLoad(db, (files.folder / "none.dtb").string().c_str()); }).first, 3001);
  ASSERT_EQ(DBLoad(db, path.c_str()), 1);
  ASSERT_EQ(DBLoad(db, path.c_str()), 1);
  // 2 and not 4: the second load drops the tables of the first. If they were kept, the repeated
  // table names would also be refused with 3000.
  EXPECT_EQ(db->GetTableCount(), 2);
  EXPECT_EQ(DBDelete(db), 1);
  EXPECT_EQ(DBDelete(DBCreate("never loaded")), 0);
  EXPECT_EQ(DBDelete(nullptr), 0);
}

TEST(TableDatabase, CustomisationDatabaseFindsItsDefaults) {
  DATABASE d;
  // Reads the data file from the source tree and not a fixture, so changes to that file have to
  // keep the conditions checked here.
  const std::string path = std::string(ORVEX_SOURCE_DIR) + "/data/files/materials/tennisDB.dtb";
  ASSERT_EQ(DBLoad(d.db, path.c_str()), 1);
  const std::int32_t one = 1;
  STRING row;
  // The default is marked by a field called "default" with the value 1. DBFindRow returns the
  // first such row in name order.
  ASSERT_EQ(DBFindRow(d.db, "configuracion", "default", &one, kDBInt, 1, row), 1);
  EXPECT_STREQ(row.GetText(), "default");
  ASSERT_EQ(DBFindRow(d.db, "skin", "default", &one, kDBInt, 1, row), 1);
  EXPECT_STREQ(row.GetText(), "skin1");
  for (const char* skin : {"skin1", "skin2", "skin3", "skin4"}) EXPECT_TRUE(DBRowExists(d.db, "skin", skin));
  const CDBTable* outfits = d.db->FindTable("configuracion");
  ASSERT_NE(outfits, nullptr);
  EXPECT_GE(outfits->GetRowCount(), 3);
  for (int r = 0; r < outfits->GetRowCount(); ++r) {
    // Each outfit row needs all four parts, because a missing field makes Values throw.
    for (const char* part : {"hair", "shoe", "top", "trouser"}) {
      SCOPED_TRACE(std::string(outfits->GetRow(r).GetName().GetText()) + " " + part);
      const std::vector<float> material =
          Values<float>(d.db, "configuracion", outfits->GetRow(r).GetName().GetText(), part, kDBFloat);
      // An ASSERT, because material[10] is read below.
      ASSERT_EQ(material.size(), 11u);
      for (float v : material) EXPECT_GE(v, 0.0f);
      EXPECT_EQ(material[10], 1.0f);  // opaque
    }
  }
}

namespace {

// Names compared as the database does, computed here independently: 'A'-'Z'
// folded to 'a'-'z', then byte by byte as unsigned bytes (std::string's
// comparison is memcmp's).
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& ch : folded) {
    if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
  }
  return folded;
}

// Every letter of the name in the other case.
std::string OtherCase(const std::string& name) {
  std::string other = name;
  for (char& ch : other) {
    // The two branches must exclude each other: with a second plain if, a letter just raised would
    // be lowered again.
    if (ch >= 'a' && ch <= 'z') {
      ch = char(ch - 'a' + 'A');
    } else if (ch >= 'A' && ch <= 'Z') {
      ch = char(ch - 'A' + 'a');
    }
  }
  return other;
}

// Row names drawn from letters of both cases, the characters between 'Z' and
// 'a', digits and bytes above 127, so that many differ in case only and
// plain byte order differs from the folded one.
std::vector<std::string> RowNames(int count, unsigned seed) {
  const std::string alphabet = "aAbBzZ_[`~09\xc3\xa9\x80";
  // With a fixed seed the names are the same in every run. The engine's output is laid down by the
  // standard, and taking the remainder directly avoids the distributions, whose results may differ
  // between libraries.
  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name;
    // Lengths run from 1 to 4. Such short names repeat often, so the callers sort out the
    // duplicates. The alphabet has no space, which keeps a name to a single token of its line.
    const int length = 1 + int(random() % 4);
    for (int k = 0; k < length; ++k) name += alphabet[random() % alphabet.size()];
    names.push_back(name);
  }
  return names;
}

// A one-table database, the table's rows standing in the order given, each
// with its position in the file as its one value.
FIXTURE RowsFixture(const std::vector<std::string>& names, const std::string& after = "") {
  // The heading counts only the names given. A caller that adds rows through the last parameter
  // must raise that count itself, or they are not read.
  FIXTURE files;
  files.database = "<HEADING> 7 1\n<TABLE> t colours.tbl\n";
  files.colours = "<HEADING> 1 1 " + std::to_string(names.size()) + "\n<FIELDFORMAT> n int 1\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    files.colours += "<ROW> " + names[i] + "\nn " + std::to_string(i) + "\n";
  }
  files.colours += after;
  return files;
}

}  // namespace

// Thousands of rows, each name first met kept (later names equal to it
// regardless of case are dropped from the file), read in the file's order,
// reversed and shuffled: the rows stand in folded name order, every one
// found under either case, and next and previous walk that order.
TEST(TableDatabase, ManyRowsLandInNameOrderWhateverTheirFileOrder) {
  std::vector<std::string> names;
  std::map<std::string, std::string> byFolded;  // the expected order
  for (const std::string& name : RowNames(6000, 7)) {
    // emplace succeeds only for a folded name not yet present, so names and byFolded stay the same
    // size, and the map's order is the order expected of the table.
    if (byFolded.emplace(Folded(name), name).second) names.push_back(name);
  }
  // Makes sure that enough rows are left after dropping the duplicates.
  ASSERT_GT(names.size(), 2000u);
  std::vector<std::string> reversed(names.rbegin(), names.rend()), shuffled = names;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
  for (const std::vector<std::string>* order : {&names, &reversed, &shuffled}) {
    const FIXTURE files = RowsFixture(*order);
    DATABASE d;
    ASSERT_EQ(DBLoad(d.db, files.Write().c_str()), 1);
    const CDBTable& table = d.db->GetTable(0);
    ASSERT_EQ(table.GetRowCount(), int(byFolded.size()));
    // The value of a row is its position in the file, which differs for each of the three orders,
    // so the map is built anew. It shows that the values moved along with their names during
    // sorting.
    std::map<std::string, int> inFile;
    for (std::size_t i = 0; i < order->size(); ++i) inFile[(*order)[i]] = int(i);
    int r = 0;
    for (const auto& [folded, name] : byFolded) {
      ASSERT_EQ(table.GetRow(r).GetName().GetText(), name) << r;
      EXPECT_EQ(Values<std::int32_t>(d.db, "t", name.c_str(), "n", kDBInt), std::vector<std::int32_t>{inFile[name]});
      EXPECT_TRUE(DBRowExists(d.db, "t", OtherCase(name).c_str())) << name;
      // The added byte is not in the alphabet, so no such row can exist. This catches a search
      // that compares only the beginning of a name.
      EXPECT_FALSE(DBRowExists(d.db, "t", (name + "\x7f").c_str())) << name;
      STRING next, previous;
      DBGetNextRowName(d.db, "t", name.c_str(), next);
      DBGetPrevRowName(d.db, "t", folded.c_str(), previous);
      // The limits on the index reproduce the rule that the last row is its own next and the first
      // its own previous.
      EXPECT_STREQ(next.GetText(), table.GetRow(std::min(r + 1, table.GetRowCount() - 1)).GetName().GetText());
      EXPECT_STREQ(previous.GetText(), table.GetRow(std::max(r - 1, 0)).GetName().GetText());
      ++r;
    }
  }
}

// A row whose name equals an earlier one regardless of case is refused with
// 3008 naming it, wherever the earlier one stands and only when it is reached:
// a broken row before it gives 3003 instead. A table read directly keeps the
// rows read before the failure, in name order.
TEST(TableDatabase, RowNamesEqualToAnEarlierOneAreRefusedWhenReached) {
  std::vector<std::string> names;
  std::set<std::string> folded;
  for (const std::string& name : RowNames(3000, 3)) {
    if (folded.insert(Folded(name)).second) names.push_back(name);
  }
  // The field is called n, so a line starting with m breaks the row and gives 3003.
  const std::string broken = "<ROW> broken\nm 1\n";
  struct CASE {
    const char* what;
    std::size_t equalTo;  // index in names of the row repeated at the end
    bool brokenFirst;     // a broken row stands before the repeated one
    int code;
  };
  // The index -1 becomes the largest size and is cut down to the last row below. In the last case
  // the broken row comes before the repeated one, so its error is the one reported.
  const CASE cases[] = {{"first row repeated", 0, false, 3008},
                        {"middle row repeated", 700, false, 3008},
                        {"row just before repeated", std::size_t(-1), false, 3008},
                        {"broken row first", 0, true, 3003}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows = names;
    const std::string repeated = OtherCase(rows[std::min(c.equalTo, rows.size() - 1)]);
    const std::string extra = c.brokenFirst ? broken : "";
    // The repeated row is followed by a broken one. Getting 3008 and not 3003 shows that reading
    // stops at the duplicate.
    FIXTURE files = RowsFixture(rows, extra + "<ROW> " + repeated + "\nn 1\n" + broken);
    // Raises the row count so that the added rows are reached. There are three when the broken row
    // also comes first and two otherwise; the count may be one too high then, as reading ends
    // before it matters.
    Replace(files.colours, "<HEADING> 1 1 " + std::to_string(rows.size()),
            "<HEADING> 1 1 " + std::to_string(rows.size() + 3));
    DATABASE d;
    const auto [code, message] = ErrorOf([&] { DBLoad(d.db, files.Write().c_str()); });
    EXPECT_EQ(code, c.code);
    if (code == 3008) {
      EXPECT_EQ(message, "Database Error (3008) \nRow name already defined. \n " + repeated);
    }
    // The database does not keep a table whose file failed, so the rows that were read can only be
    // examined by loading the table directly.
    EXPECT_EQ(d.db->GetTableCount(), 0);

    CDBTable table("t");
    const std::string tablePath = (files.folder / "colours.tbl").string();
    EXPECT_EQ(ErrorOf([&] { table.Load(tablePath.c_str(), "colours.tbl"); }).first, c.code);
    // Exactly the distinct rows remain; neither the repeated row nor a broken one is added.
    ASSERT_EQ(table.GetRowCount(), int(rows.size()));
    // No two folded names are equal, so the sorted order is unique.
    std::sort(rows.begin(), rows.end(),
              [](const std::string& a, const std::string& b) { return Folded(a) < Folded(b); });
    for (int r = 0; r < table.GetRowCount(); ++r) {
      ASSERT_STREQ(table.GetRow(r).GetName().GetText(), rows[std::size_t(r)].c_str()) << r;
    }
  }
}
