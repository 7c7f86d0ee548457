// Tests of TRC_READER: real sample files, header and line handling, gap filling, units, golfer points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bodymodel/animated_model.h"
#include "bodymodel/capture_file.h"
#include "golfmodels/golfer_model.h"
#include "bodymodel/trc_reader.h"
#include "catalogue/markalog.h"
#include "core/mat33.h"

namespace {

// Tests compare against this value with exact equality, so the reader has to hand back the very
// same double for a sample it could not fill.
constexpr double kMissing = TRC_READER::kMissing;

// ---------------------------------------------------------------------------
// Helpers

bool ReadText(TRC_READER& reader, const std::string& text) {
  // The name passed to Read stands in for a path: it becomes the prefix of the error texts, as in
  // "test.trc:8: column 4", which the error tests compare in full.
  std::istringstream in(text);
  return reader.Read(in, "test.trc");
}

// The buffer takes exactly the reader's frame count, so no entry lies past the end of the data. A
// failed lookup is reported without stopping the test; the caller then goes on with the zeros the
// vector was created with.
std::vector<double> Column(const TRC_READER& reader, const char* name, int axis) {
  std::vector<double> out(reader.GetFrameCount());
  EXPECT_TRUE(reader.GetColumnSeries(name, axis, out.data(), static_cast<int>(out.size()))) << name;
  return out;
}

// Empty fields are kept, because the position of a field decides which column it belongs to.
// "1\t\t3" gives three fields with an empty one in the middle, and an empty line gives none.
std::vector<std::string> SplitOnTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  // getline reports nothing after a final delimiter, so "1\t2\t" would yield two fields. The empty
  // third one is added here.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

// A TRC text at 60 Hz: a header for `markers` markers and the data lines given
// (tab-separated), NumFrames counting them.
std::string SmallTrc(const std::vector<std::string>& markers, const std::string& dataLines,
                     const std::string& units = "mm") {
  // A marker's name stands over its X column and is followed by two blank cells for Y and Z; the
  // label line starts with blank cells for Frame# and Time. One marker "A" gives "Frame#, Time, A,
  // blank, blank" above "blank, blank, X1, Y1, Z1".
  std::string names = "Frame#\tTime", labels = "\t";
  for (size_t i = 0; i < markers.size(); ++i) {
    names += "\t" + markers[i] + "\t\t";
    std::string n = std::to_string(i + 1);
    labels += "\tX" + n + "\tY" + n + "\tZ" + n;
  }
  int frames = 0;
  std::istringstream lines(dataLines);
  // Adds 1 for a line that holds something other than blanks, tabs or a carriage return, so
  // NumFrames stays right when a test puts blank lines between its rows.
  for (std::string line; std::getline(lines, line);) frames += line.find_first_not_of(" \t\r") != std::string::npos;
  // An empty `units` leaves out both the key and its value. That produces a header without Units,
  // not one with an empty Units value.
  std::string unitKey = units.empty() ? "" : "\tUnits";
  std::string unitValue = units.empty() ? "" : "\t" + units;
  return "PathFileType\t4\t(X/Y/Z)\tsmall.trc\n"
         "DataRate\tNumFrames\tNumMarkers" + unitKey + "\n"
         "60\t" + std::to_string(frames) + "\t" + std::to_string(markers.size()) + unitValue + "\n" +
         names + "\n" + labels + "\n\n" + dataLines;
}

// ---------------------------------------------------------------------------
// Real files: everything the reader gives equals a plain parse of the text.

struct PlainTrc {
  // One name per marker in file order. Marker m therefore owns columns 2 + 3m to 4 + 3m of each
  // row, after the frame number and the time.
  std::vector<std::string> markers;
  std::vector<std::vector<double>> rows;  // [frame][column]
};

PlainTrc PlainParse(const std::string& path) {
  PlainTrc plain;
  std::ifstream in(path);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // getline removes only the line feed. Without this step a file with CRLF ends would keep a
    // carriage return in its last field, and its blank lines would not count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = SplitOnTabs(line);
    // Starting at field 2 skips Frame# and Time. The blank cells above the Y and Z columns are
    // dropped, which leaves each marker named once.
    if (n == 4) {
      for (size_t i = 2; i < fields.size(); ++i)
        if (!fields[i].empty()) plain.markers.push_back(fields[i]);
    } else if (n >= 7 && !line.empty()) {
      std::vector<double> row;
      // A short row makes at() throw, so it fails the test instead of reading past the fields. A
      // blank cell would parse as 0 here, whereas the reader treats it as a gap, so this
      // comparison suits sample files without gaps. Cells beyond the last marker are ignored.
      for (size_t c = 0; c < 2 + 3 * plain.markers.size(); ++c) row.push_back(std::strtod(fields.at(c).c_str(), nullptr));
      plain.rows.push_back(row);
    }
  }
  return plain;
}

// Known figures for one file. They are checked against the plain parse as well as the reader, so a
// mistake common to both still shows.
struct SampleFile {
  const char* name;
  int frames;
  double rate;
  size_t markers;
  const char* firstMarker;
  const char* lastMarker;
};

const SampleFile kSampleFiles[] = {
    {"arm26_elbow_flex.trc", 121, 120.0, 3, "r_acromion", "r_radius_styloid"},
    {"leg39_swing_short.trc", 14, 60.0, 41, "R.ASIS", "Top.Head"},
    {"subject01_walk1.trc", 151, 60.0, 41, "R.ASIS", "Top.Head"},
};

TEST(TrcReaderFiles, SampleFilesMatchPlainParse) {
  for (const SampleFile& s : kSampleFiles) {
    SCOPED_TRACE(s.name);
    std::string path = std::string(ORVEX_SOURCE_DIR) + "/bodymodel/tests/data/trc/" + s.name;
    PlainTrc plain = PlainParse(path);
    // The plain parse is checked first, so that a later mismatch points at the reader. The size
    // check also has to precede front() and back(), which need a list that is not empty.
    ASSERT_EQ(plain.markers.size(), s.markers);
    ASSERT_EQ(plain.markers.front(), s.firstMarker);
    ASSERT_EQ(plain.markers.back(), s.lastMarker);

    TRC_READER reader;
    ASSERT_TRUE(reader.Read(path)) << reader.GetError();
    EXPECT_TRUE(reader.GetWarnings().empty());
    EXPECT_EQ(reader.GetFrameCount(), s.frames);
    EXPECT_EQ(reader.GetInt("NumFrames"), s.frames);
    EXPECT_EQ(reader.GetDouble("DataRate"), s.rate);
    ASSERT_EQ(reader.GetColumnCount(), static_cast<int>(2 + 3 * s.markers));  // no column for trailing tabs
    ASSERT_EQ(plain.rows.size(), static_cast<size_t>(s.frames));

    std::vector<double> frameNumbers = Column(reader, "Frame#", 0), times = Column(reader, "Time", 0);
    for (int f = 0; f < s.frames; ++f) {
      // Equality is exact on purpose: the reader must yield the same double as strtod, with no
      // rounding and no rescaling of frame numbers or times.
      EXPECT_EQ(frameNumbers[f], plain.rows[f][0]);
      EXPECT_EQ(times[f], plain.rows[f][1]);
    }
    for (size_t m = 0; m < s.markers; ++m) {
      const std::string& name = plain.markers[m];
      for (int axis = 0; axis < 3; ++axis) {
        // Marker 40 of a 41-marker file has its Z at 2 + 120 + 2 = 124, the last of 125 columns.
        // The series is fetched by name and compared by position, which ties the two ways of
        // addressing a column together.
        int column = static_cast<int>(2 + 3 * m) + axis;
        EXPECT_EQ(reader.GetColumnNames()[column], name);
        std::vector<double> series = Column(reader, name.c_str(), axis);
        for (int f = 0; f < s.frames; ++f)
          ASSERT_EQ(series[f], plain.rows[f][column]) << name << " axis " << axis << " frame " << f;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Header

struct HeaderCase {
  // `keys` and `values` become the second and third lines of a file, and `key` is the one looked
  // up. The two results are separate because the same text can be a valid real and yet no integer.
  const char* keys;
  const char* values;
  const char* key;
  int asInt;
  double asDouble;
};

// GetInt answers 0 for anything that is not wholly an integer, so "60.0" gives 0 while GetDouble
// gives 60. In the rows with doubled tabs, pairing cell by cell would put an empty value under
// CameraRate; skipping empty cells pairs 100.0, 100.0, 238, 41 and mm with the five keys in order.
const HeaderCase kHeaderCases[] = {
    {"DataRate\tNumFrames", "60\t300", "DataRate", 60, 60.0},
    {"DataRate\tNumFrames", "60\t300", "NumFrames", 300, 300.0},
    {"DataRate", "60.0", "DataRate", 0, 60.0},           // a real, not an integer
    {"DataRate", "59.94", "DataRate", 0, 59.94},         // kept whole
    {"NumFrames", "       151", "NumFrames", 151, 151.0},  // padded with blanks
    {"NumFrames\t", "  151  \t", "NumFrames", 151, 151.0},
    {"A", "-", "A", 0, 0.0},                             // a lone minus is the integer 0
    {"A", "-12", "A", -12, -12.0},
    {"Units", "mm", "Units", 0, 0.0},                    // text
    {"A\tA", "1\t2", "A", 1, 1.0},                       // first value of a repeated key stays
    {"A\tB\tC", "1\t2", "C", 0, 0.0},                    // key without value
    {"DataRate", "60", "datarate", 0, 0.0},              // keys are case-sensitive
    {"A\t\t\tB\t\t", "1\t\t\t2\t\t", "B", 2, 2.0},       // trailing and inner blank keys
    // Runs of tabs between values (and keys) as some pipelines write them.
    {"DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits", "100.0\t\t100.0\t\t238\t\t41\t\tmm", "NumFrames", 238, 238.0},
    {"DataRate\tCameraRate\tNumFrames\tNumMarkers\tUnits", "100.0\t\t100.0\t\t238\t\t41\t\tmm", "NumMarkers", 41, 41.0},
    {"DataRate\t\tNumFrames", "100\t238", "NumFrames", 238, 238.0},
    {"NumFrames", "238.0", "NumFrames", 0, 238.0},       // a real: the import counts the rows instead
};

TEST(TrcReaderHeader, KeysAndValues) {
  for (const HeaderCase& c : kHeaderCases) {
    SCOPED_TRACE(std::string(c.keys) + " / " + c.values + " -> " + c.key);
    TRC_READER reader;
    // The text has column names but no data rows, so these cases also require that a file with
    // zero frames reads successfully.
    ASSERT_TRUE(ReadText(reader, std::string("PathFileType\n") + c.keys + "\n" + c.values + "\nFrame#\tTime\n\t\n\n"))
        << reader.GetError();
    EXPECT_EQ(reader.GetInt(c.key), c.asInt);
    EXPECT_EQ(reader.GetDouble(c.key), c.asDouble);
  }
}

// ---------------------------------------------------------------------------
// Columns and lines

TEST(TrcReaderColumns, NamesCoverThreeColumnsAndLookupIsExact) {
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc({"R.Elbow", "Rear.Neck"}, "1\t0\t1\t2\t3\t4\t5\t6\n")));
  // The file names only the first of a marker's three columns. The reader repeats the name over
  // all three, so the list has one entry per column and can be indexed by column number.
  const std::vector<std::string> expected = {"Frame#", "Time", "R.Elbow", "R.Elbow", "R.Elbow",
                                             "Rear.Neck", "Rear.Neck", "Rear.Neck"};
  EXPECT_EQ(reader.GetColumnNames(), expected);
  // Labels are indexed by column too: 0 and 1 are the blank cells under Frame# and Time, 2 is X1
  // and 3 is Y1.
  EXPECT_EQ(reader.GetAxisLabels()[3], "Y1");
  double v = 0;
  EXPECT_TRUE(reader.GetColumnSeries("R.Elbow", 1, &v, 1));
  EXPECT_EQ(v, 2.0);  // column 3
  // Lookup must fail on a difference of case alone and on an axis outside 0 to 2. Axis 3 of
  // R.Elbow would otherwise land on the X column of Rear.Neck, and axis -1 of Rear.Neck on the Z
  // column of R.Elbow.
  EXPECT_FALSE(reader.GetColumnSeries("r.elbow", 0, &v, 1));
  EXPECT_FALSE(reader.GetColumnSeries("R.Elbow", 3, &v, 1));
  EXPECT_FALSE(reader.GetColumnSeries("Rear.Neck", -1, &v, 1));
}

TEST(TrcReaderLines, LineEndsBlankLinesAndLengths) {
  // Both the empty line and the line of three blanks must be passed over without becoming a frame
  // and without ending the data, so three frames remain.
  const std::string lf = SmallTrc({"A"}, "1\t0\t1\t2\t3\n\n2\t0.1\t4\t5\t6\n   \n3\t0.2\t7\t8\t9\n");
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Without its final newline the last row is ended by the end of the input, and it still has to
  // count as a frame.
  const std::string noFinalEnd = lf.substr(0, lf.size() - 1);

  for (const std::string& text : {lf, crlf, noFinalEnd}) {
    TRC_READER reader;
    ASSERT_TRUE(ReadText(reader, text)) << reader.GetError();
    EXPECT_EQ(reader.GetFrameCount(), 3);
    EXPECT_EQ(Column(reader, "A", 2), (std::vector<double>{3, 6, 9}));
    EXPECT_EQ(Column(reader, "Time", 0), (std::vector<double>{0, 0.1, 0.2}));
  }
}

TEST(TrcReaderLines, LongLinesAreReadWhole) {
  // Each of the 900 coordinates takes 12 characters with its tab, as in "\t1000.125000", which
  // makes a row longer than 10,800 characters.
  const int markers = 300;  // well over 2047 characters a line
  std::vector<std::string> names;
  std::string row1 = "1\t0", row2 = "2\t0.01";
  for (int m = 0; m < markers; ++m) {
    names.push_back("Marker" + std::to_string(m));
    for (int a = 0; a < 3; ++a) {
      // std::to_string prints six decimals and .125 is exact in binary, so the text loses nothing
      // and the result can be compared exactly. The last cell checked is marker 299, axis 2: 299 *
      // 3 + 2 = 899, hence 1899.125 in the first row.
      row1 += "\t" + std::to_string(1000.125 + m * 3 + a);
      row2 += "\t" + std::to_string(2000.125 + m * 3 + a);
    }
  }
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc(names, row1 + "\n" + row2 + "\n")));
  ASSERT_EQ(reader.GetFrameCount(), 2);
  EXPECT_EQ(Column(reader, "Marker299", 2), (std::vector<double>{1000.125 + 899, 2000.125 + 899}));
}

TEST(TrcReaderLines, RowsOfTheWrongLengthKeepTheirColumns) {
  // Trailing tabs, a short row and a long row: later values never shift.
  const std::string data =
      "1\t0\t1\t2\t3\t4\t5\t6\t\n"
      "2\t0.1\t11\t12\t13\n"
      "3\t0.2\t21\t22\t23\t24\t25\t26\t99\t98\n"
      "4\t0.3\t31\t32\t33\t34\t35\t36\n";
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc({"A", "B"}, data)));
  // The column count comes from the header: 2 + 3 * 2 = 8. The surplus cells 99 and 98 of the
  // third row add no columns.
  EXPECT_EQ(reader.GetColumnCount(), 8);
  ASSERT_EQ(reader.GetFrameCount(), 4);
  EXPECT_EQ(Column(reader, "A", 0), (std::vector<double>{1, 11, 21, 31}));
  // The second row stops after A, so B has a gap there, with 6 before it and 26 and 36 after it.
  // Only bounds are checked for the filled value, since the exact figure depends on the spline.
  std::vector<double> bz = Column(reader, "B", 2);
  EXPECT_EQ(bz[0], 6.0);
  EXPECT_EQ(bz[2], 26.0);
  EXPECT_EQ(bz[3], 36.0);
  EXPECT_GT(bz[1], 6.0);  // the short row's gap is filled between its neighbours
  EXPECT_LT(bz[1], 26.0);
  // Warnings are grouped by kind. The first row ends in a single trailing tab and must not be
  // counted as too long.
  EXPECT_EQ(reader.GetWarnings().size(), 2u);  // one for short rows, one for long rows
}

TEST(TrcReaderLines, NonBlankSixthLineIsTheFirstFrame) {
  // With no data lines the header says NumFrames 0, yet two frames are expected below. The rows
  // actually present decide the frame count, not the header.
  std::string text = SmallTrc({"A"}, "");
  text.pop_back();  // drop the blank separator line
  text += "1\t0\t1\t2\t3\n2\t0.1\t4\t5\t6\n";
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, text)) << reader.GetError();
  EXPECT_EQ(Column(reader, "A", 0), (std::vector<double>{1, 4}));
}

// ---------------------------------------------------------------------------
// Missing samples

TEST(TrcReaderGaps, SplineFillsGapsAndKeepsPresentSamples) {
  // x = 2 f with frames 10-12 missing; y constant with frames 0-2 and 18-19
  // missing; z has a single sample; marker "Empty" has none.
  std::string data;
  for (int f = 0; f < 20; ++f) {
    // The three axes carry different gap patterns in the same rows, so the filling has to work on
    // each column by itself. An empty string here becomes an empty cell between tabs.
    std::string x = f >= 10 && f <= 12 ? "" : std::to_string(2 * f);
    std::string y = f <= 2 || f >= 18 ? "" : "7.5";
    std::string z = f == 4 ? "-3" : "";
    // The row ends after z, so the three columns of "Empty" are absent rather than blank. Short
    // rows and blank cells both have to count as missing samples.
    data += std::to_string(f + 1) + "\t" + std::to_string(f * 0.01) + "\t" + x + "\t" + y + "\t" + z + "\n";
  }
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc({"M", "Empty"}, data)));
  ASSERT_EQ(reader.GetFrameCount(), 20);

  std::vector<double> x = Column(reader, "M", 0), y = Column(reader, "M", 1), z = Column(reader, "M", 2);
  for (int f = 0; f < 20; ++f) {
    // Present samples are compared exactly because filling must write only into the gaps; filled
    // ones get a tolerance for the spline arithmetic.
    if (f < 10 || f > 12) EXPECT_EQ(x[f], 2.0 * f) << f;
    else EXPECT_NEAR(x[f], 2.0 * f, 1e-3) << f;  // far from the clamped ends a spline through a line is the line
    EXPECT_EQ(y[f], 7.5) << f;                     // before and after the present span: the end values held
    EXPECT_EQ(z[f], f == 4 ? -3.0 : kMissing) << f;  // one sample: no spline, gaps stay missing
  }
  for (int axis = 0; axis < 3; ++axis)
    for (double v : Column(reader, "Empty", axis)) EXPECT_EQ(v, kMissing);

  // The buffer is longer than the 20 frames read and starts as zeros, so an entry left unwritten
  // would fail the comparison with the missing mark. The call itself must still succeed.
  std::vector<double> past(25, 0.0);
  ASSERT_TRUE(reader.GetColumnSeries("M", 0, past.data(), 25));
  for (int f = 20; f < 25; ++f) EXPECT_EQ(past[f], kMissing) << "frames past the end read missing";
}

TEST(TrcReaderGaps, MissingMarkValuesAreGaps) {
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc({"M"}, "1\t0\t0\tNaN\t0\n2\t0.1\t1e10\t1\t1\n3\t0.2\t2\t2\t2\n")));
  // The x samples left are 0 and 2 at the outer frames, so the middle one becomes 1. Two samples
  // are enough to fill a gap between them, unlike the single sample of the test above.
  EXPECT_NEAR(Column(reader, "M", 0)[1], 1.0, 1e-12);  // 1e10 is the system's missing mark
  EXPECT_EQ(Column(reader, "M", 1), (std::vector<double>{1, 1, 2}));  // NaN too; the leading gap holds the first sample
}

// ---------------------------------------------------------------------------
// Units and errors

struct UnitsCase {
  // `x` is what a written coordinate of 1.5 must read as, and `warnings` is the exact number of
  // warnings expected for that unit.
  const char* units;
  double x;
  size_t warnings;
};

// Coordinates are scaled to millimetres: 1.5 m gives 1500 and 1.5 cm gives 15. Case and
// surrounding blanks do not matter for a unit, in contrast to header keys. A unit that is absent
// or unknown leaves the numbers as they are and adds one warning.
const UnitsCase kUnitsCases[] = {
    {"mm", 1.5, 0}, {"m", 1500.0, 0}, {" M ", 1500.0, 0}, {"cm", 15.0, 0}, {"", 1.5, 1}, {"furlongs", 1.5, 1},
};

TEST(TrcReaderUnits, CoordinatesBecomeMillimetres) {
  for (const UnitsCase& c : kUnitsCases) {
    SCOPED_TRACE(c.units);
    TRC_READER reader;
    ASSERT_TRUE(ReadText(reader, SmallTrc({"M"}, "1\t0.5\t1.5\t0\t0\n2\t0.75\t1.5\t0\t0\n", c.units)));
    EXPECT_EQ(Column(reader, "M", 0)[0], c.x);
    EXPECT_EQ(Column(reader, "Time", 0)[1], 0.75);  // times untouched
    EXPECT_EQ(reader.GetWarnings().size(), c.warnings);
  }
}

// The texts are std::string because some of them are built by SmallTrc at run time.
struct BrokenCase {
  std::string text;
  std::string error;
};

TEST(TrcReaderErrors, BrokenFilesNameFileAndLine) {
  const BrokenCase cases[] = {
      {"", "test.trc:1: empty file, expected the TRC file type line"},
      {"PathFileType\nDataRate\n", "test.trc:3: the file ends before the header values"},
      {"PathFileType\nDataRate\n60\n", "test.trc:4: the file ends before the column names"},
      {"PathFileType\nDataRate\n60\n\t\t\n\n\n", "test.trc:4: no column names"},
      {SmallTrc({"A"}, "1\t0\t1\t2\t3\n2\t0.1\t4\tabc\t6\n"),
       "test.trc:8: column 4 (\"A\"): expected a number, found \"abc\""},
      {SmallTrc({"A"}, "1\t0\t1\t2\t3x\n"), "test.trc:7: column 5 (\"A\"): expected a number, found \"3x\""},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    TRC_READER reader;
    EXPECT_FALSE(ReadText(reader, c.text));
    EXPECT_EQ(reader.GetError(), c.error);
  }
}

TEST(TrcReaderErrors, MissingFileAndFailedReadKeepsOldContent) {
  TRC_READER reader;
  // This good read supplies the content that has to survive the three failing reads below, each of
  // which fails at a different stage.
  ASSERT_TRUE(ReadText(reader, SmallTrc({"A"}, "1\t0\t1\t2\t3\n")));
  const std::string path = std::string(ORVEX_BINARY_DIR) + "/no_such_file.trc";
  EXPECT_FALSE(reader.Read(path));
  EXPECT_EQ(reader.GetError(), path + ": cannot open the file");
  // On some platforms a directory can be opened as a stream and fails only when read, so it has a
  // message of its own.
  EXPECT_FALSE(reader.Read(ORVEX_BINARY_DIR));
  EXPECT_EQ(reader.GetError(), std::string(ORVEX_BINARY_DIR) + ": is a directory, not a TRC file");
  // This text has a valid header and fails only at a data cell, when marker B is already known. A
  // after it must still read 3 and B's header must not have replaced the old one, so a read takes
  // effect completely or not at all.
  EXPECT_FALSE(ReadText(reader, SmallTrc({"B"}, "1\t0\tx\t2\t3\n")));
  EXPECT_EQ(Column(reader, "A", 2), (std::vector<double>{3}));
  EXPECT_EQ(reader.GetInt("DataRate"), 60);
}

// ---------------------------------------------------------------------------
// Golfer points

struct V {
  double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
// Right-handed product: x cross y gives z. Swapping the arguments flips the sign, which would
// mirror the axes built from it below.
V Cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The argument must have a length above zero; a zero vector would divide by zero and turn into NaN
// components.
V Unit(V a) { return (1.0 / std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z)) * a; }

// A TRC text of named markers over frames ([frame][marker]), coordinates
// written in `units` from millimetres.
std::string MarkerTrc(const std::vector<std::string>& names, const std::vector<std::vector<V>>& frames,
                      const std::string& units = "mm") {
  // "m" is the one unit converted here; with another unit the millimetre figures are written
  // unchanged.
  const double perMm = units == "m" ? 0.001 : 1.0;
  std::string data;
  char buffer[64];
  for (size_t f = 0; f < frames.size(); ++f) {
    data += std::to_string(f + 1) + "\t" + std::to_string(f / 100.0);
    for (const V& p : frames[f])
      for (double c : {p.x, p.y, p.z}) {
        // Seventeen significant digits let a double survive the trip through text unchanged, so
        // the tight tolerances of the conversion tests measure the conversion and not the
        // formatting.
        std::snprintf(buffer, sizeof buffer, "\t%.17g", c * perMm);
        data += buffer;
      }
    data += "\n";
  }
  return SmallTrc(names, data, units);
}

// Golfer points of one frame (name -> point) and the 22 dot markers that give
// them, made by running the conversion backwards from a pose turned by `turn`
// about the vertical and moved by `shift`.
struct Pose {
  // `golfer` holds the expected answers and `markers` the input, with `markerNames` parallel to
  // it. MakePose adds entries in a fixed order, so index i means the same point in every pose, and
  // the tests use this to compare across frames.
  std::vector<std::pair<std::string, V>> golfer;
  std::vector<std::string> markerNames;
  std::vector<V> markers;
};

// Works from the wanted golfer points back to markers, so the expected values are known without
// repeating the reader's formulas. Lengths are in millimetres, y is up, the golfer's left is +x
// and the toes point to +z before turning.
Pose MakePose(double turn, V shift) {
  // Rotates about y and then shifts. A quarter turn sends (1, 0, 0) to (0, 0, -1), and heights
  // change only through the shift.
  auto place = [&](V p) {
    double c = std::cos(turn), s = std::sin(turn);
    return V{c * p.x + s * p.z, p.y, -s * p.x + c * p.z} + shift;
  };
  // Subtracting the image of the origin cancels the shift, so a direction is only turned. Using
  // place alone would bend each axis towards the shift.
  auto dir = [&](V d) { return place(d) - place({0, 0, 0}); };
  Pose pose;
  auto golfer = [&](const char* name, V p) { pose.golfer.emplace_back(name, p); };
  auto marker = [&](const char* name, V p) {
    pose.markerNames.push_back(name);
    pose.markers.push_back(p);
  };

  // Points taken over as they are.
  const V neck = place({0, 1450, -60}), sacral = place({0, 1000, -120}), topHead = place({0, 1720, 0});
  // This array and renamedGolfer below are parallel: entry i of both describes the same point
  // under its marker name and its golfer name. An entry added to one needs its partner at the same
  // place in the other.
  const std::pair<const char*, V> renamed[] = {
      {"R.Elbow", place({-300, 1150, 20})}, {"L.Elbow", place({280, 1140, 40})},  {"Rear.Neck", neck},
      {"V.Sacral", sacral},                 {"R.Knee", place({-150, 500, 60})},   {"R.Ankle", place({-160, 90, 0})},
      {"R.Toe", place({-170, 30, 150})},    {"L.Knee", place({140, 510, 70})},    {"L.Ankle", place({160, 95, 10})},
      {"L.Toe", place({175, 35, 160})},     {"Top.Head", topHead}};
  const char* renamedGolfer[] = {"right_elbow", "left_elbow", "neck",      "back_hip",  "right_knee", "right_ankle",
                                 "right_foot",  "left_knee",  "left_ankle", "left_foot", "top_head"};
  for (size_t i = 0; i < std::size(renamed); ++i) {
    marker(renamed[i].first, renamed[i].second);
    golfer(renamedGolfer[i], renamed[i].second);
  }

  // Club: handle H, shaft direction A, B across it in the club plane.
  const V hand = place({0, 950, 350}), a = Unit(dir({0.2, -1, 0.3})), b = Unit(Cross(Unit(dir({1, 0, 0})), a));
  // club_top lies 350 back from the hand along the shaft and 20 across it. club_med is 150 further
  // across, and club_down is at the same side offset as club_top but only 5 back from the hand.
  const V clubTop = hand - 350.0 * a - 20.0 * b;
  golfer("club_top", clubTop);
  golfer("club_med", clubTop + 150.0 * b);
  golfer("club_down", hand - 5.0 * a - 20.0 * b);
  marker("ClubHandle", hand);
  // ClubMid serves to give the shaft direction, so its distance of 300 from the handle does not
  // matter. ClubEnd sits off the shaft on the negative B side and thereby fixes which way B
  // points; were it on the shaft, the club plane would be undefined.
  marker("ClubMid", hand + 300.0 * a);
  marker("ClubEnd", hand + 360.0 * a - 40.0 * b);

  // Head: centre P, front-to-back axis U, ear-to-ear axis W; top of the head
  // along W x U from P.
  const V headW = Unit(dir({1, 0, 0})), headU = Unit(dir({0, 0, -1}));
  // Before turning, W x U is (1, 0, 0) x (0, 0, -1) = (0, 1, 0), so the centre is 90 straight
  // below the top of the head, at height 1630. The two ear markers lie 75 to either side and have
  // it as their midpoint.
  const V headP = topHead - 90.0 * Cross(headW, headU);
  golfer("front_head", headP - 110.0 * headU);
  golfer("back_head", headP + 110.0 * headU);
  marker("L.Head", headP + 75.0 * headW);
  marker("R.Head", headP - 75.0 * headW);

  // Hips: centre P, right-to-left axis U, spine up from the sacral marker.
  const V hipP = place({0, 980, 0}), hipU = Unit(dir({1, 0, 0.1})), spine = Unit(dir({0, 1, -0.2}));
  // MidSpine is used twice: with the sacral marker it gives the spine direction for the hips, and
  // with the neck it gives part of the shoulder offset. The ASIS midpoint lies 50 up the spine
  // from the hip centre, so the conversion has to go back by that amount.
  const V midSpine = sacral + 150.0 * spine;
  golfer("right_hip", hipP - 200.0 * hipU);
  golfer("left_hip", hipP + 200.0 * hipU);
  marker("L.ASIS", hipP + 50.0 * spine + 120.0 * hipU);
  marker("R.ASIS", hipP + 50.0 * spine - 120.0 * hipU);
  marker("MidSpine", midSpine);

  // Shoulders: offset 80 (unit(N - St) + unit(D - N)) from their markers.
  const V forward = Unit(dir({0, -0.1, -1}));
  // `forward` runs from the sternum to the rear neck marker, so before turning it points mostly to
  // -z, away from the toes. Placing the sternum 120 against it makes unit(N - St) equal to
  // `forward`, which is why the offset can use it directly.
  const V sternum = neck - 120.0 * forward, offset = 80.0 * (forward + Unit(midSpine - neck));
  const V rightShoulder = place({-190, 1400, -20}), leftShoulder = place({185, 1405, -15});
  golfer("right_shoulder", rightShoulder);
  golfer("left_shoulder", leftShoulder);
  marker("Sternum", sternum);
  // The offset is subtracted here because the conversion adds it to the marker. Both shoulders
  // share one offset.
  marker("R.Shoulder", rightShoulder - offset);
  marker("L.Shoulder", leftShoulder - offset);
  return pose;
}

// Frame 0 is unturned, and later frames turn and move steadily; after eight frames the turn
// reaches 1.05 rad, about 60 degrees. Formulas that worked only for a golfer aligned with the
// file's axes would fail.
std::vector<Pose> MakeSwing(int frames) {
  std::vector<Pose> poses;
  for (int f = 0; f < frames; ++f) poses.push_back(MakePose(0.15 * f, {12.0 * f, 3.0 * f, -7.0 * f}));
  return poses;
}

// Names are taken from the first pose, so `poses` must not be empty and all poses must list their
// markers in the same order.
std::string SwingTrc(const std::vector<Pose>& poses, const std::string& units) {
  std::vector<std::vector<V>> frames;
  for (const Pose& p : poses) frames.push_back(p.markers);
  return MarkerTrc(poses.front().markerNames, frames, units);
}

TEST(TrcConversion, DotMarkersGiveBackTheGolferPoints) {
  const std::vector<Pose> poses = MakeSwing(8);
  ASSERT_EQ(poses.front().markerNames.size(), 22u);
  ASSERT_EQ(poses.front().golfer.size(), 20u);
  // In metres the same points are written a thousand times smaller, so this run covers the unit
  // scaling together with the conversion.
  for (const char* units : {"mm", "m"}) {
    SCOPED_TRACE(units);
    TRC_READER reader;
    ASSERT_TRUE(ReadText(reader, SwingTrc(poses, units))) << reader.GetError();
    for (size_t i = 0; i < poses.front().golfer.size(); ++i) {
      const std::string& name = poses.front().golfer[i].first;
      for (int axis = 0; axis < 3; ++axis) {
        std::vector<double> series(poses.size());
        ASSERT_TRUE(reader.GetMarkerSeries(name.c_str(), axis, series.data(), static_cast<int>(series.size()))) << name;
        for (size_t f = 0; f < poses.size(); ++f) {
          V p = poses[f].golfer[i].second;
          double expected = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
          // The tolerance is relative to the coordinate but never below 1e-9, so that values near
          // zero are not held to an impossible limit.
          EXPECT_NEAR(series[f], expected, 1e-9 * std::max(1.0, std::fabs(expected))) << name << " frame " << f;
        }
      }
      double at[3];
      // Frames count from 0 here, so frame 3 must match the fourth pose.
      ASSERT_TRUE(reader.GetMarkerAtFrame(name.c_str(), 3, at, 3));
      EXPECT_NEAR(at[1], poses[3].golfer[i].second.y, 1e-9 * std::fabs(at[1]));
    }
  }
}

// What a file lacks to be a golf swing: nothing for the dot-named golfer set;
// for the real gait and arm files, the markers written down here from their
// headers, in the order the golfer points need them.
TEST(TrcConversion, MissingGolferMarkersAreNamed) {
  TRC_READER golfer;
  ASSERT_TRUE(ReadText(golfer, SwingTrc(MakeSwing(3), "mm"))) << golfer.GetError();
  EXPECT_TRUE(golfer.FindMissingGolferMarkers().empty());

  // Fifteen of the 22 markers are lacking; the gait files do have both elbows, V.Sacral, Top.Head,
  // both ASIS markers and Sternum. The order is that in which MakePose creates its markers.
  const std::vector<std::string> gaitLacks = {"Rear.Neck", "R.Knee",     "R.Ankle",  "R.Toe",      "L.Knee",
                                              "L.Ankle",   "L.Toe",      "ClubHandle", "ClubMid",  "ClubEnd",
                                              "L.Head",    "R.Head",     "MidSpine", "R.Shoulder", "L.Shoulder"};
  // The arm file has none of the needed markers, so this is the full list of 22 and also documents
  // the complete order.
  const std::vector<std::string> armLacks = {
      "R.Elbow",    "L.Elbow", "Rear.Neck", "V.Sacral", "R.Knee", "R.Ankle", "R.Toe",   "L.Knee",
      "L.Ankle",    "L.Toe",   "Top.Head",  "ClubHandle", "ClubMid", "ClubEnd", "L.Head", "R.Head",
      "L.ASIS",     "R.ASIS",  "MidSpine",  "Sternum",  "R.Shoulder", "L.Shoulder"};
  const std::pair<const char*, const std::vector<std::string>*> files[] = {
      {"subject01_walk1.trc", &gaitLacks}, {"leg39_swing_short.trc", &gaitLacks}, {"arm26_elbow_flex.trc", &armLacks}};
  for (const auto& [name, lacks] : files) {
    SCOPED_TRACE(name);
    TRC_READER reader;
    ASSERT_TRUE(reader.Read(std::string(ORVEX_SOURCE_DIR) + "/bodymodel/tests/data/trc/" + name)) << reader.GetError();
    // Vector equality makes the order part of the check, not just the set of names.
    EXPECT_EQ(reader.FindMissingGolferMarkers(), *lacks);
  }
}

TEST(TrcConversion, WorkedExamples) {
  // Club: H = 0, M = (0, -100, 0), E = (0, -100, 10); head: L = (-50, 0, 0),
  // R = (50, 0, 0), T = (0, 0, 100).
  TRC_READER reader;
  // Head by hand: the centre is (0, 0, 0) and W points from right to left ear, (-1, 0, 0). W x U
  // has to be the upward (0, 0, 1), which makes U (0, -1, 0). The front is then -110 U = (0, 110,
  // 0) and the back (0, -110, 0).
  ASSERT_TRUE(ReadText(reader, MarkerTrc({"ClubHandle", "ClubMid", "ClubEnd", "L.Head", "R.Head", "Top.Head"},
                                         {{{0, 0, 0}, {0, -100, 0}, {0, -100, 10}, {-50, 0, 0}, {50, 0, 0}, {0, 0, 100}}})));
  struct Expected {
    const char* name;
    V p;
  };
  // Club by hand: A = (0, -1, 0), and B = (0, 0, -1) because ClubEnd lies on the opposite side.
  // club_top is -350 A - 20 B = (0, 350, 20), adding 150 B gives z = -130 for club_med, and
  // club_down is -5 A - 20 B = (0, 5, 20).
  for (const Expected& e : {Expected{"club_top", {0, 350, 20}}, Expected{"club_med", {0, 350, -130}},
                            Expected{"club_down", {0, 5, 20}}, Expected{"front_head", {0, 110, 0}},
                            Expected{"back_head", {0, -110, 0}}}) {
    double at[3];
    ASSERT_TRUE(reader.GetMarkerAtFrame(e.name, 0, at, 3)) << e.name;
    EXPECT_NEAR(at[0], e.p.x, 1e-12) << e.name;
    EXPECT_NEAR(at[1], e.p.y, 1e-12) << e.name;
    EXPECT_NEAR(at[2], e.p.z, 1e-12) << e.name;
  }
}

TEST(TrcConversion, NamesAndMissingSources) {
  // Rear.Neck present; ClubEnd seen in one frame only; no hip markers.
  const std::string data =
      "1\t0\t1\t2\t3\t0\t0\t0\t0\t-100\t0\t\t\t\n"
      "2\t0.1\t4\t5\t6\t0\t0\t0\t0\t-100\t0\t0\t-100\t10\n"
      "3\t0.2\t7\t8\t9\t0\t0\t0\t0\t-100\t0\t\t\t\n";
  TRC_READER reader;
  ASSERT_TRUE(ReadText(reader, SmallTrc({"Rear.Neck", "ClubHandle", "ClubMid", "ClubEnd"}, data)));
  // Four entries for three frames leave room for the last call, which asks for one frame more than
  // the file has.
  double out[4] = {0, 0, 0, 0};
  EXPECT_TRUE(reader.GetMarkerSeries("neck", 1, out, 3));
  EXPECT_EQ(out[2], 8.0);
  // Golfer names are matched exactly, like marker names. The calls after it fail for a lacking
  // source marker, for an axis above 2, for a frame equal to the frame count, and for a count
  // other than the three coordinates.
  EXPECT_FALSE(reader.GetMarkerSeries("Neck", 1, out, 3));
  EXPECT_FALSE(reader.GetMarkerSeries("right_hip", 0, out, 3));  // no ASIS markers
  EXPECT_FALSE(reader.GetMarkerSeries("left_knee", 0, out, 3));  // no L.Knee
  EXPECT_FALSE(reader.GetMarkerSeries("neck", 3, out, 3));
  EXPECT_FALSE(reader.GetMarkerAtFrame("neck", 3, out, 3));
  EXPECT_FALSE(reader.GetMarkerAtFrame("neck", 0, out, 4));

  // ClubEnd has a single sample, too few for filling, so its gaps remain. The call still succeeds
  // because the marker exists, and a golfer point is missing in each frame where one of its
  // sources is.
  ASSERT_TRUE(reader.GetMarkerSeries("club_top", 1, out, 4));
  EXPECT_EQ(out[0], kMissing);
  EXPECT_NEAR(out[1], 350.0, 1e-12);
  EXPECT_EQ(out[2], kMissing);
  EXPECT_EQ(out[3], kMissing);  // past the end of the file
}

// ---------------------------------------------------------------------------
// Golfer frame

std::vector<std::vector<V>> FeetAndClub(V right, V left, double clubStart, double clubStep, int frames) {
  std::vector<std::vector<V>> rows;
  for (int f = 0; f < frames; ++f) {
    // The hand moves along (1, 0, 0.3), mostly sideways, by clubStep per frame while the feet stay
    // still. The sign of clubStep alone decides which foot the club moves towards; the club hangs
    // down from the hand throughout.
    V hand{clubStart + clubStep * f, 900, 0.3 * (clubStart + clubStep * f)};
    rows.push_back({right, left, hand, hand + V{0, -300, 0}, hand + V{0, -360, 40}});
  }
  return rows;
}

// The order has to match the five points that FeetAndClub puts into each row.
const std::vector<std::string> kFeetAndClub = {"R.Toe", "L.Toe", "ClubHandle", "ClubMid", "ClubEnd"};

TEST(TrcGolferFrame, HorizontalAlongTheFeetOrientedByTheClub) {
  // Feet 40 mm apart in height: x stays horizontal.
  const V right{-100, 20, 50}, left{200, 60, 150};
  // The height difference of 40 is left out on purpose: (300, 0, 100) has length 316.2, which
  // gives about (0.949, 0, 0.316).
  const V along = Unit(V{300, 0, 100});
  struct Case {
    double clubStep;
    double sign;
  };
  // The feet are the same in both cases. Motion towards the left foot keeps x along right to left
  // foot; motion the other way reverses it.
  for (const Case& c : {Case{+25.0, +1.0}, Case{-25.0, -1.0}}) {
    SCOPED_TRACE(c.clubStep);
    TRC_READER reader;
    ASSERT_TRUE(ReadText(reader, MarkerTrc(kFeetAndClub, FeetAndClub(right, left, 0.0, c.clubStep, 10))));
    MAT33 frame = reader.GetGolferFrame(11);
    // The rows are the new axes expressed in file coordinates. The third is x cross y, so
    // reversing x reverses z as well and y stays up; that keeps the determinant at +1 rather than
    // turning the frame into a mirror image.
    const double expected[3][3] = {{c.sign * along.x, 0, c.sign * along.z},
                                   {0, 1, 0},
                                   {-c.sign * along.z, 0, c.sign * along.x}};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(frame.Get(r, k), expected[r][k], 1e-12) << r << "," << k;
    EXPECT_NEAR(frame.Determinant(), 1.0, 1e-12);
    MAT33 built = reader.BuildGolferFrame(11);
    EXPECT_EQ(built.Get(2, 0), frame.Get(2, 0));
  }
}

TEST(TrcGolferFrame, IdentityForOtherModelsAndWithoutFeet) {
  TRC_READER withFeet, withoutFeet;
  // These feet lie along z, so model 11 would get a turned frame from them. Getting the identity
  // for model 64 therefore shows that the model id decides. The other reader has the right id but
  // lacks L.Toe.
  ASSERT_TRUE(ReadText(withFeet, MarkerTrc(kFeetAndClub, FeetAndClub({0, 0, 0}, {0, 0, 300}, 0, 10, 5))));
  ASSERT_TRUE(ReadText(withoutFeet, SmallTrc({"R.Toe"}, "1\t0\t1\t2\t3\n")));
  for (const MAT33& m : {withFeet.GetGolferFrame(64), withoutFeet.GetGolferFrame(11)})
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(m.Get(r, k), r == k ? 1.0 : 0.0);
}

}  // namespace

// Importing a TRC file gives the golfer body model what a capture of the same
// golfer points gives: the same frame period (59.94 Hz kept) and, after
// reconstruction and analysis, the same model points at every frame.
TEST(TrcImport, GolferModelReconstructsLikeACaptureOfTheSamePoints) {
  const int frames = 40;
  const double rate = 59.94;
  std::vector<Pose> poses;
  for (int f = 0; f < frames; ++f) poses.push_back(MakePose(0.01 * f, {4.0 * f, 0.5 * f, -2.0 * f}));
  std::string text = SwingTrc(poses, "mm");
  // SmallTrc writes a rate of 60, and the first "60" at the start of a line is that header value.
  // The match is four characters long, newline and tab included, as is the length passed to
  // replace.
  const std::string::size_type at = text.find("\n60\t");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 4, "\n59.94\t");
  const std::string path = std::string(ORVEX_SCRATCH_DIR) + "/import_swing.trc";
  {
    // The inner block closes the stream, so the file is complete on disk before ImportTrc opens it
    // by path.
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  std::unique_ptr<ANIMATED_MODEL> imported(CreateGolferModel());
  ASSERT_TRUE(imported);
  ASSERT_TRUE(imported->ImportTrc(path.c_str(), nullptr, 11, 1));

  // The same points written straight into a capture, turned into the golfer
  // frame the reader builds from the file.
  TRC_READER reader;
  ASSERT_TRUE(reader.Open(path.c_str()));
  // The rotation comes from the same file the import reads, so both models should start from
  // identical coordinates and any difference arises in the import itself.
  const MAT33 r = reader.BuildGolferFrame(11);
  const int points = NumberOfPointsOfModel(11);
  ASSERT_EQ(points, int(poses.front().golfer.size()));
  int result = -1;
  CAPTURE_FILE capture("", &result, NameOfModelRef(11), 59, frames, points);
  ASSERT_EQ(result, 0);
  // The rate must be set to the fractional value here: both models are later expected to report a
  // period of exactly 1 / 59.94.
  capture.SetSampleRate(rate);
  for (const auto& [name, unused] : poses.front().golfer) {
    // The model's own numbering is looked up by name, since the order of points in a pose need not
    // be the order in the model.
    const int index = GetIndexOfPoint(11, name.c_str());
    ASSERT_GE(index, 0) << name;
    std::vector<double> axes[3];
    for (const Pose& pose : poses) {
      const auto it = std::find_if(pose.golfer.begin(), pose.golfer.end(),
                                   [&](const auto& g) { return g.first == name; });
      VECTOR3 v{it->second.x, it->second.y, it->second.z};
      // Transform works on the whole vector in place, so a point is turned first and only then
      // split into the per-axis rows the capture takes.
      r.Transform(v);
      axes[0].push_back(v.x);
      axes[1].push_back(v.y);
      axes[2].push_back(v.z);
    }
    capture.SetXRow(index, axes[0].data());
    capture.SetYRow(index, axes[1].data());
    capture.SetZRow(index, axes[2].data());
  }
  std::unique_ptr<ANIMATED_MODEL> direct(CreateGolferModel());
  ASSERT_TRUE(direct->InitFromMotion(&capture, nullptr, 1));

  for (ANIMATED_MODEL* model : {imported.get(), direct.get()}) {
    // Reconstruction comes before analysis, and both models go through the same calls so that
    // their results can be compared.
    ASSERT_TRUE(model->Reconstruct());
    ASSERT_TRUE(model->Analyse());
    double period = 0.0;
    ASSERT_TRUE(model->GetFramePeriod(&period));
    EXPECT_DOUBLE_EQ(period, 1.0 / rate);
  }
  // Every point id either model answers is answered alike by the other.
  int compared = 0;
  // The model counts frames from 1, unlike the reader. Steps of 7 visit frames 1, 8, 15, 22, 29
  // and 36.
  for (int f = 1; f <= frames; f += 7)
    for (int id = 0; id < 64; ++id) {
      double a[3];
      double b[3];
      const bool fromImport = imported->GetPointPosition(f, id, a);
      // Both models must agree on whether an id has a position at all; ids that neither answers
      // are then skipped.
      ASSERT_EQ(fromImport, direct->GetPointPosition(f, id, b)) << f << " " << id;
      if (!fromImport) continue;
      ++compared;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6 * std::max(1.0, std::fabs(b[i]))) << f << " " << id;
    }
  // Guards against passing with nothing compared: over the six frames visited, more than 20 points
  // per frame on average must have been checked, beyond the 20 captured ones.
  EXPECT_GT(compared, 6 * 20);
}
