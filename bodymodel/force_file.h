// FORCE_TABLE: the samples of a force-platform text file, and the reader of that file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// One row per platform sample, 12 columns, row-major: the value of column c
// in row r is values[r * kColumnCount + c]. Columns: 0 time (s), 1-3 force
// along the platform's x, y, z (N), 4-6 moment about them (N m), 7-11 not
// used. A table read by ReadForceFile has at least 2 rows, finite values and
// a positive sample interval (time of row 1 minus time of row 0).
struct FORCE_TABLE {
  static constexpr int kColumnCount = 12;

  int rowCount = 0;
  std::vector<double> values;

  double At(int row, int column) const { return values[size_t(row) * kColumnCount + column]; }
  double GetSampleInterval() const { return At(1, 0) - At(0, 0); }

  // The platform wrench of analysis sample f (0-based), the samples
  // samplePeriod seconds apart: with dt the sample interval, rows
  // r0 = trunc((samplePeriod f + delay) / dt) to
  // r1 - 1 = trunc((samplePeriod (f + 1) + delay) / dt) - 1, as far as they lie
  // in the table; wrench[i] = the mean of column i + 1 over them (i = 0..5),
  // load = (wrench[0] + ... + wrench[5]) / n with n the rows averaged. A window
  // with no row in the table gives a zero wrench and load 0 (unloaded).
  void GetForcePlatformSample(int f, double samplePeriod, double delay, double wrench[6],
                              double& load) const;
};

// Force file layout (text, lines end in LF or CRLF):
//   line 1: anything;
//   line 2: anything up to the first ';', then the row count N (at least 2),
//           then anything;
//   lines 3, 4: anything;
//   N data lines of 12 numbers, each followed by ';' (the last one may end the
//           line instead); text after the twelfth ';' is ignored.
// Lines after the N data lines are not read. False when the file cannot be
// opened or breaks the layout (a count missing or below 2, fewer data lines
// than announced, a field that is not a number, a non-finite value, a time of
// row 1 not after row 0); error then reads "<file>:<line>: <what>" (or
// "<file>: cannot open the file") and table is left as it was.
bool ReadForceFile(const std::string& path, FORCE_TABLE& table, std::string& error);
// sourceName names the stream in messages.
bool ReadForceFile(std::istream& in, const std::string& sourceName, FORCE_TABLE& table,
                   std::string& error);
