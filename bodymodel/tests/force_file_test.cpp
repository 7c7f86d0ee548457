// Tests of the force-platform file reader and the platform wrench of an analysis sample.
#include "bodymodel/force_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

namespace {

const char kHeader[] = "Platform export\nRows;3;samples\nTime;Fx;Fy;Fz;Mx;My;Mz\n(s);(N)\n";

struct ReadOutcome {
  bool ok;
  std::string error;
  FORCE_TABLE table;
};

// The row count starts at -7, a value no file can deliver, so a test can tell an untouched table
// from one that was reset or partly filled.
ReadOutcome Read(const std::string& text) {
  std::istringstream in(text);
  ReadOutcome outcome;
  outcome.table.rowCount = -7;
  outcome.ok = ReadForceFile(in, "plate.txt", outcome.table, outcome.error);
  return outcome;
}

// Writes twelve fields, each closed by ';': the time, six values of which only the second can be
// chosen, and five zeros.
std::string Row(double time, double fy = 0.0) {
  std::ostringstream out;
  out << time << ";1;" << fy << ";3;4;5;6;0;0;0;0;0;\n";
  return out.str();
}

// A table of `rows` rows 0.001 s apart whose column c + 1 holds (c + 1) * row.
FORCE_TABLE Ramp(int rows) {
  // Values are stored row after row, so the column loop must be the inner one. Column 0 holds the
  // time, from which the table gets its sample interval, and the columns after the sixth stay
  // zero.
  FORCE_TABLE table;
  table.rowCount = rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < FORCE_TABLE::kColumnCount; ++c)
      table.values.push_back(c == 0 ? 0.001 * r : c <= 6 ? double(c * r) : 0.0);
  return table;
}

}  // namespace

TEST(ForceFile, ReadsTheAnnouncedRows) {
  // CRLF line ends, a last number without its ';', text after the twelfth
  // field, blanks around numbers, and a line past the announced rows.
  const ReadOutcome r = Read(std::string(kHeader) +
                             "0.002;12.5;-3.0;701.2;4.1;-0.7;0.3;0;0;0;0;0;\r\n"
                             " 0.004 ; +12 ;-3e0;7.012E2;4;-1;0.25;0;0;0;0;9\n"
                             "0.006;1;2;3;4;5;6;7;8;9;10;11;comment;\n"
                             "not read\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.table.rowCount, 3);
  // Three rows of twelve columns.
  ASSERT_EQ(r.table.values.size(), 36u);
  EXPECT_EQ(r.table.At(0, 3), 701.2);
  EXPECT_EQ(r.table.At(1, 1), 12.0);
  EXPECT_EQ(r.table.At(1, 3), 701.2);
  // The last field of this row has no ';' after it and still counts as the twelfth.
  EXPECT_EQ(r.table.At(1, 11), 9.0);
  EXPECT_EQ(r.table.At(2, 11), 11.0);
  // The interval is the difference of the first two times, 0.004 - 0.002, so the first row need
  // not start at 0.
  EXPECT_NEAR(r.table.GetSampleInterval(), 0.002, 1e-15);
}

TEST(ForceFile, BrokenFilesAreRefusedWithFileAndLine) {
  const std::string header = "Platform export\n";
  const std::string twoRows = "Rows;2\nh3\nh4\n";
  // An empty error marks a text that must be read. It is used for the row with all twelve fields,
  // right after the same row with only eleven.
  struct Case {
    std::string text;
    std::string error;
  } const kCases[] = {
      {"", "plate.txt:1: the file is empty"},
      {header, "plate.txt:2: expected the row count after ';', found the end of the file"},
      {header + "Rows 3\n", "plate.txt:2: expected ';' before the row count"},
      {header + "Rows;many\n", "plate.txt:2: expected the row count after ';'"},
      {header + "Rows;1\nh\nh\n" + Row(0), "plate.txt:2: row count 1 is below 2"},
      {header + "Rows;-4\n", "plate.txt:2: row count -4 is below 2"},
      {header + "Rows;99999999999\n", "plate.txt:2: expected the row count after ';'"},
      {header + "Rows;2\nh3\n",
       "plate.txt:4: expected 2 header lines before the data, found the end of the file"},
      // A huge announced count is not allocated: the rows present are counted.
      {header + "Rows;2000000000\nh\nh\n" + Row(0) + Row(0.1),
       "plate.txt:7: expected 2000000000 data rows, found 2"},
      {header + twoRows + Row(0) + "\n",
       "plate.txt:6: expected 12 numbers each followed by ';', found 1 fields"},
      {header + twoRows + Row(0) + "0.1;1;2;3;4;5;6;7;8;9;10\n",
       "plate.txt:6: expected 12 numbers each followed by ';', found 11 fields"},
      {header + twoRows + Row(0) + "0.1;1;2;3;4;5;6;7;8;9;10;11;\n", ""},
      {header + twoRows + Row(0) + "0.1;1;2;x;4;5;6;7;8;9;10;11;\n",
       "plate.txt:6: field 4 is not a finite number: \"x\""},
      {header + twoRows + Row(0) + "0.1;1;2;12.5N;4;5;6;7;8;9;10;11;\n",
       "plate.txt:6: field 4 is not a finite number: \"12.5N\""},
      {header + twoRows + Row(0) + "0.1;1;;3;4;5;6;7;8;9;10;11;\n",
       "plate.txt:6: field 3 is not a finite number: \"\""},
      {header + twoRows + Row(0) + "0.1;nan;2;3;4;5;6;7;8;9;10;11;\n",
       "plate.txt:6: field 2 is not a finite number: \"nan\""},
      {header + twoRows + Row(0) + "0.1;1;2;1e999;4;5;6;7;8;9;10;11;\n",
       "plate.txt:6: field 4 is not a finite number: \"1e999\""},
      // The sample interval comes from the first two times.
      {header + twoRows + Row(0.5) + Row(0.5),
       "plate.txt:6: time 0.5 is not after the first row's 0.5"},
      {header + twoRows + Row(0.5) + Row(0.25),
       "plate.txt:6: time 0.25 is not after the first row's 0.5"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const ReadOutcome r = Read(c.text);
    EXPECT_EQ(r.ok, c.error.empty());
    EXPECT_EQ(r.error, c.error);
    // The table may be filled only once the whole text has passed. Rows read before the broken one
    // must not show up in it.
    if (!r.ok) {
      EXPECT_EQ(r.table.rowCount, -7) << "a failed read leaves the table as it was";
      EXPECT_TRUE(r.table.values.empty());
    }
  }
}

TEST(ForceFile, ReadsFromAPathAndNamesAMissingFile) {
  std::random_device seed;
  // The random name keeps test runs at the same time from sharing a file, and makes sure that the
  // path does not exist for the first check.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("orvex_force_" + std::to_string(seed()) + "_" + std::to_string(seed()) + ".txt");
  FORCE_TABLE table;
  std::string error;
  EXPECT_FALSE(ReadForceFile(path.string(), table, error));
  EXPECT_EQ(error, path.string() + ": cannot open the file");
  EXPECT_FALSE(std::filesystem::exists(path)) << "reading never creates the file";

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read. A named stream would have to be closed first.
  std::ofstream(path, std::ios::binary) << kHeader << Row(0) << Row(0.001) << Row(0.002, 9);
  EXPECT_TRUE(ReadForceFile(path.string(), table, error)) << error;
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.At(2, 2), 9.0);
  std::filesystem::remove(path);
}

// Rows 0.001 s apart: analysis sample s (0.02 s) averages rows 20s .. 20s + 19,
// as far as the table reaches.
TEST(ForceFile, PlatformSampleAveragesTheRowsOfItsWindowWithinTheTable) {
  const FORCE_TABLE table = Ramp(50);
  // The fields first and count give the rows expected in the average. The delay shifts the window:
  // 0.005 s is 5 rows, so sample 1 starts at 20 + 5 = 25. A delay of -0.01 s puts sample 0 on rows
  // -10 to 9, of which the 10 rows from 0 on exist.
  struct Case {
    const char* what;
    int sample;
    double delay;
    int first, count;
  } const kCases[] = {
      {"first window", 0, 0.0, 0, 20},
      {"second window", 1, 0.0, 20, 20},
      {"window past the last row: the rows present", 2, 0.0, 40, 10},
      {"window after the table", 3, 0.0, 0, 0},
      {"platform delay of 5 rows", 1, 0.005, 25, 20},
      {"window starting before the first row", 0, -0.01, 0, 10},
      {"window wholly before the table", 0, -0.5, 0, 0},
      {"time far beyond any row", 0, 1e300, 0, 0},
      {"time far before any row", 0, -1e300, 0, 0},
      {"delay not a number", 0, std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Starting from -1 shows that the call writes zeros when no row falls into the window, instead
    // of leaving the outputs alone.
    double wrench[6] = {-1, -1, -1, -1, -1, -1}, load = -1;
    table.GetForcePlatformSample(c.sample, 0.02, c.delay, wrench, load);
    // Column i + 1 holds (i + 1) r: its mean over the window is (i + 1) times the mean row.
    const double meanRow = c.count ? c.first + (c.count - 1) / 2.0 : 0.0;
    // In the first window the mean row is 0 + 19 / 2 = 9.5, so the six means run from 9.5 to 57
    // and add up to 21 x 9.5 = 199.5.
    double sum = 0.0;
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(wrench[i], (i + 1) * meanRow, 1e-9) << i;
      sum += (i + 1) * meanRow;
    }
    // The load is the sum of the six means divided by the row count once more, 199.5 / 20 = 9.975
    // in the first window. The check on the count avoids a division by zero for empty windows.
    EXPECT_NEAR(load, c.count ? sum / c.count : 0.0, 1e-9);
  }
}
