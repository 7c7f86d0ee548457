// Force-platform text files: reader and per-sample platform wrench.
#include "bodymodel/force_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <sstream>
#include <string_view>

namespace {

// Reads one line without its line end (LF, or CRLF); false at the end of the text.
bool ReadLine(std::istream& in, std::string& line) {
  // A last line without a line end still counts as a line; failure means nothing was left to read.
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole field as a decimal number (optional sign, fraction, exponent).
bool ParseNumber(std::string_view field, double& value) {
  std::string_view s = Trim(field);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test refuses trailing text such as "1.5x" or a decimal comma as in "1,5". The finite
  // test is needed because from_chars also accepts "inf" and "nan".
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// For messages only: the stream's default precision keeps six significant digits.
std::string Format(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

bool ReadForceFile(const std::string& path, FORCE_TABLE& table, std::string& error) {
  // Binary mode leaves line ends as they are in the file; ReadLine handles the carriage return.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return false;
  }
  return ReadForceFile(in, path, table, error);
}

bool ReadForceFile(std::istream& in, const std::string& sourceName, FORCE_TABLE& table,
                   std::string& error) {
  int lineNumber = 0;
  std::string line;
  const auto fail = [&](const std::string& what) {
    error = sourceName + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  };
  const auto next = [&] {
    ++lineNumber;
    return ReadLine(in, line);
  };

  if (!next()) return fail("the file is empty");
  if (!next()) return fail("expected the row count after ';', found the end of the file");
  const size_t semicolon = line.find(';');
  if (semicolon == std::string::npos) return fail("expected ';' before the row count");
  // The count is the integer right after the ';' (blanks skipped); the rest is skipped.
  const std::string_view rest = Trim(std::string_view(line).substr(semicolon + 1));
  // Parsing stops at the first character that cannot belong to an integer, so "500 rows" gives 500
  // and "1.5e3" gives 1, which the check below refuses. A count too large for int is an error
  // here.
  int rows = 0;
  if (std::from_chars(rest.data(), rest.data() + rest.size(), rows).ec != std::errc())
    return fail("expected the row count after ';'");
  // Two rows are the least that define a sample interval.
  if (rows < 2) return fail("row count " + std::to_string(rows) + " is below 2");
  for (int i = 0; i < 2; ++i)
    if (!next()) return fail("expected 2 header lines before the data, found the end of the file");

  // Collected apart from the table, so a failure in any row leaves the caller's table unchanged.
  // The list grows with the rows actually read, so a huge announced count costs no memory by
  // itself.
  std::vector<double> values;
  for (int r = 0; r < rows; ++r) {
    if (!next())
      return fail("expected " + std::to_string(rows) + " data rows, found " + std::to_string(r));
    std::string_view fields(line);
    for (int c = 0; c < FORCE_TABLE::kColumnCount; ++c) {
      const size_t end = fields.find(';');
      // A missing ';' is accepted for the twelfth number alone. The line "1;2;3" fails at the
      // third field and reports 3 fields.
      if (end == std::string_view::npos && c + 1 < FORCE_TABLE::kColumnCount)
        return fail("expected 12 numbers each followed by ';', found " + std::to_string(c + 1) +
                    " fields");
      double value = 0.0;
      if (!ParseNumber(fields.substr(0, end), value))
        return fail("field " + std::to_string(c + 1) + " is not a finite number: \"" +
                    std::string(Trim(fields.substr(0, end))) + "\"");
      values.push_back(value);
      // When the ';' was the last character, the view becomes empty and a further column fails the
      // test above.
      fields.remove_prefix(end == std::string_view::npos ? fields.size() : end + 1);
    }
    // Runs once, as soon as row 1 is stored: index 12 is its time and index 0 that of row 0.
    // GetForcePlatformSample divides by their difference. Times of later rows are not checked.
    if (r == 1 && !(values[FORCE_TABLE::kColumnCount] > values[0]))
      return fail("time " + Format(values[FORCE_TABLE::kColumnCount]) +
                  " is not after the first row's " + Format(values[0]));
  }

  table.rowCount = rows;
  table.values = std::move(values);
  error.clear();
  return true;
}

// r = trunc(t / dt) for the window ends, clamped to the rows present before
// any conversion to int, so that far-off times neither overflow nor index
// outside the table.
void FORCE_TABLE::GetForcePlatformSample(int f, double samplePeriod, double delay,
                                         double wrench[6], double& load) const {
  // The outputs are cleared first, so each early return below reports an unloaded platform.
  for (int i = 0; i < 6; ++i) wrench[i] = 0.0;
  load = 0.0;
  if (rowCount < 2) return;
  const double dt = GetSampleInterval();
  // Written as a negation so that a NaN interval is refused along with zero and negative ones.
  if (!(dt > 0.0)) return;
  const auto row = [&](double time) {
    const double r = std::trunc(time / dt);
    // Also catches NaN, which fails the comparison and becomes row 0.
    if (!(r > 0.0)) return 0;
    return r < double(rowCount) ? int(r) : rowCount;
  };
  // With dt 0.25, a period of 1 and a delay of 0.5, sample 2 covers times 2.5 to 3.5, that is rows
  // 10 to 13; in a table of 12 rows, rows 10 and 11 remain and n is 2.
  const int r0 = row(double(f) * samplePeriod + delay);
  // The same formula as the start of sample f + 1, so neighbouring windows neither share nor skip
  // a row. Adding 1 as a double avoids overflow at the largest int.
  const int r1 = row((double(f) + 1.0) * samplePeriod + delay);
  const int n = r1 - r0;
  // A window wholly before or after the table has both ends clamped to the same row, and one
  // shorter than dt may contain no row; returning here also avoids dividing by zero.
  if (n <= 0) return;
  for (int r = r0; r < r1; ++r)
    for (int i = 0; i < 6; ++i) wrench[i] += At(r, i + 1);
  double sum = 0.0;
  for (int i = 0; i < 6; ++i) {
    wrench[i] /= n;
    sum += wrench[i];
  }
  load = sum / n;
}
