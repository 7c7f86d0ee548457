// TRC_READER: reading a TRC file, its header, columns, samples and gap filling.
#include "bodymodel/trc_reader.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/cubic_spline.h"

namespace {

// A cell not yet filled; the fill step leaves none of these behind.
constexpr double kUnfilled = std::numeric_limits<double>::max();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsBlankLine(std::string_view s) { return Trim(s).empty(); }

// Fields between single tabs; two tabs in a row make an empty field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

std::vector<std::string_view> NonEmpty(const std::vector<std::string_view>& fields) {
  std::vector<std::string_view> kept;
  for (std::string_view f : fields)
    if (!Trim(f).empty()) kept.push_back(f);
  return kept;
}

// One line of text whatever its length, without its LF or CR LF. A last line
// without a line end counts. False at the end of the stream.
bool NextLine(std::istream& in, std::string& line, int& lineNumber) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++lineNumber;
  return true;
}

// atoi / atof on the longest numeric prefix, without the locale; an int
// beyond its range is clamped.
int PrefixInt(std::string_view s) {
  long long v = 0;
  std::errc ec = std::from_chars(s.data(), s.data() + s.size(), v).ec;
  if (ec == std::errc::result_out_of_range) v = s.front() == '-' ? LLONG_MIN : LLONG_MAX;
  else if (ec != std::errc()) v = 0;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

double PrefixDouble(std::string_view s) {
  double v = 0.0;
  return std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc() ? v : 0.0;
}

// Fills the unfilled cells of one column through the present ones: a cubic
// spline with zero end slopes over the frame index. Frames outside the present
// span hold the nearest present value (a cubic continued past its last knot
// runs away). With fewer than 2 present samples the gaps become kMissing.
void FillColumn(std::vector<double>& values, int columns, int column, int frames) {
  std::vector<double> knotX, knotY;
  for (int f = 0; f < frames; ++f) {
    double v = values[static_cast<size_t>(f) * columns + column];
    if (v != kUnfilled) {
      knotX.push_back(f);
      knotY.push_back(v);
    }
  }
  if (static_cast<int>(knotX.size()) == frames) return;
  std::optional<CUBIC_SPLINE> spline;
  const int knots = static_cast<int>(knotX.size());
  if (knots >= 2) spline.emplace(knots, knotX.data(), knotY.data(), 0.0, 0.0, 1);
  for (int f = 0; f < frames; ++f) {
    double& v = values[static_cast<size_t>(f) * columns + column];
    if (v != kUnfilled) continue;
    v = spline ? spline->Evaluate(std::clamp<double>(f, knotX.front(), knotX.back())) : TRC_READER::kMissing;
  }
}

// Factor from the file's "Units" to millimetres, 0 when not known.
double MillimetresPer(std::string_view unit) {
  std::string u(Trim(unit));
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (u == "mm") return 1.0;
  if (u == "cm") return 10.0;
  if (u == "m") return 1000.0;
  return 0.0;
}

std::string Quoted(std::string_view s) {
  constexpr size_t kShown = 40;
  std::string q = "\"";
  q += s.substr(0, kShown);
  if (s.size() > kShown) q += "...";
  q += "\"";
  return q;
}

}  // namespace

bool TRC_READER::Read(const std::string& path) {
  std::error_code ec;
  // A folder opens as a stream that reads nothing: say what it is.
  if (std::filesystem::is_directory(path, ec)) {
    m_error = path + ": is a directory, not a TRC file";
    m_warnings.clear();
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    m_error = path + ": cannot open the file";
    m_warnings.clear();
    return false;
  }
  return Read(in, path);
}

// Lines: 1 file type (skipped), 2 header keys, 3 header values, 4 column
// names, 5 axis labels, 6 separator, then one line of samples per frame.
bool TRC_READER::Read(std::istream& in, const std::string& sourceName) {
  TRC_READER parsed;
  int lineNumber = 0;
  std::string line;
  auto fail = [&](int at, const std::string& what) {
    m_error = sourceName + ":" + std::to_string(at) + ": " + what;
    m_warnings = std::move(parsed.m_warnings);
    return false;
  };
  auto warn = [&](const std::string& what) {
    parsed.m_warnings.push_back(what);
    std::clog << "warning: " << what << '\n';
  };

  if (!NextLine(in, line, lineNumber)) return fail(1, "empty file, expected the TRC file type line");

  std::string keyLine, valueLine;
  if (!NextLine(in, keyLine, lineNumber)) return fail(2, "the file ends before the header keys");
  if (!NextLine(in, valueLine, lineNumber)) return fail(3, "the file ends before the header values");
  // Key n names value n. Blank keys (trailing tabs) pair with nothing; the
  // first value of a repeated key stays. Some pipelines put runs of tabs
  // between the values (or the keys): when both lines hold the same number of
  // non-empty fields, those are paired in order, whatever the tabs between.
  std::vector<std::string_view> keys = SplitTabs(keyLine);
  std::vector<std::string_view> values = SplitTabs(valueLine);
  std::vector<std::string_view> filledKeys = NonEmpty(keys), filledValues = NonEmpty(values);
  if (filledKeys.size() == filledValues.size() && (filledKeys.size() != keys.size() || filledValues.size() != values.size())) {
    keys = std::move(filledKeys);
    values = std::move(filledValues);
  }
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    std::string key(Trim(keys[i]));
    std::string_view value = Trim(values[i]);
    if (key.empty()) continue;
    if (parsed.m_headerInts.count(key) || parsed.m_headerReals.count(key) || parsed.m_headerTexts.count(key)) continue;
    bool isNumber = !value.empty() && (std::isdigit(static_cast<unsigned char>(value.front())) || value.front() == '-');
    if (!isNumber) parsed.m_headerTexts[key] = std::string(value);
    else if (value.find_first_of(".eE") != std::string_view::npos) parsed.m_headerReals[key] = PrefixDouble(value);
    else parsed.m_headerInts[key] = PrefixInt(value);
  }

  auto units = parsed.m_headerTexts.find("Units");
  double toMillimetres = units == parsed.m_headerTexts.end() ? 1.0 : MillimetresPer(units->second);
  if (units == parsed.m_headerTexts.end()) {
    warn(sourceName + ":3: no \"Units\" in the header; coordinates read as mm");
  } else if (toMillimetres == 0.0) {
    warn(sourceName + ":3: unknown Units " + Quoted(units->second) + "; coordinates read as mm");
    toMillimetres = 1.0;
  }

  std::string nameLine, labelLine;
  if (!NextLine(in, nameLine, lineNumber)) return fail(4, "the file ends before the column names");
  if (!NextLine(in, labelLine, lineNumber)) return fail(5, "the file ends before the axis labels");
  // Each marker names the first of its three columns; the two after it are
  // blank and take its name. Blank fields past the last marker's three
  // columns (trailing tabs) make no column.
  std::vector<std::string_view> names = SplitTabs(nameLine);
  std::vector<std::string_view> labels = SplitTabs(labelLine);
  int lastNamed = -1;
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (!Trim(names[i]).empty()) lastNamed = i;
  const int columns = lastNamed >= 2 ? lastNamed + 3 : lastNamed + 1;
  if (columns <= 0) return fail(4, "no column names");
  std::string lastName;
  for (int c = 0; c < columns; ++c) {
    std::string_view name = c < static_cast<int>(names.size()) ? Trim(names[c]) : std::string_view();
    if (!name.empty()) lastName = name;
    parsed.m_columnNames.push_back(name.empty() && c >= 2 ? lastName : std::string(name));
    parsed.m_axisLabels.emplace_back(c < static_cast<int>(labels.size()) ? Trim(labels[c]) : std::string_view());
  }

  // Line 6 normally separates header and samples; when it holds samples, it
  // is the first frame.
  int shortLines = 0, longLines = 0, firstShort = 0, firstLong = 0;
  while (NextLine(in, line, lineNumber)) {
    if (IsBlankLine(line)) continue;
    std::vector<std::string_view> fields = SplitTabs(line);
    for (int c = 0; c < columns; ++c) {
      std::string_view field = c < static_cast<int>(fields.size()) ? Trim(fields[c]) : std::string_view();
      double v = kUnfilled;
      if (!field.empty()) {
        std::string_view digits = field.front() == '+' ? field.substr(1) : field;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // Beyond the range of a double: an underflow is 0, an overflow missing.
        if (ec == std::errc::result_out_of_range) {
          v = digits.find("e-") != std::string_view::npos || digits.find("E-") != std::string_view::npos ? 0.0
                                                                                                     : kUnfilled;
          ec = std::errc();
        }
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty()) {
          return fail(lineNumber, "column " + std::to_string(c + 1) + " (" + Quoted(parsed.m_columnNames[c]) +
                                      "): expected a number, found " + Quoted(field));
        }
        // The system's own mark of a sample not seen counts as an empty cell.
        if (!std::isfinite(v) || v >= kMissing) v = kUnfilled;
        else if (c >= 2) v *= toMillimetres;
      }
      parsed.m_values.push_back(v);
    }
    if (static_cast<int>(fields.size()) < columns && shortLines++ == 0) firstShort = lineNumber;
    bool extra = false;
    for (size_t i = columns; i < fields.size(); ++i) extra = extra || !Trim(fields[i]).empty();
    if (extra && longLines++ == 0) firstLong = lineNumber;
  }
  if (in.bad()) return fail(lineNumber + 1, "read error");
  if (shortLines > 0)
    warn(sourceName + ":" + std::to_string(firstShort) + ": " + std::to_string(shortLines) +
         " line(s) with fewer fields than the " + std::to_string(columns) + " columns; the missing ones read as gaps");
  if (longLines > 0)
    warn(sourceName + ":" + std::to_string(firstLong) + ": " + std::to_string(longLines) +
         " line(s) with more fields than the " + std::to_string(columns) + " columns; the extra ones are ignored");

  const int frames = parsed.GetFrameCount();
  for (int c = 0; c < columns; ++c) FillColumn(parsed.m_values, columns, c, frames);

  // NumFrames may be written as a real ("238.0"); the frames read are what counts.
  auto numFramesInt = parsed.m_headerInts.find("NumFrames");
  auto numFramesReal = parsed.m_headerReals.find("NumFrames");
  std::optional<double> numFrames;
  if (numFramesInt != parsed.m_headerInts.end()) numFrames = numFramesInt->second;
  else if (numFramesReal != parsed.m_headerReals.end()) numFrames = numFramesReal->second;
  if (numFrames && *numFrames != frames) {
    std::ostringstream written;
    written << *numFrames;
    warn(sourceName + ":3: NumFrames is " + written.str() + " but the file holds " + std::to_string(frames) +
         " frames; the frames read are used");
  }

  *this = std::move(parsed);
  return true;
}

int TRC_READER::GetInt(const char* key) const {
  auto it = m_headerInts.find(key);
  return it == m_headerInts.end() ? 0 : it->second;
}

double TRC_READER::GetDouble(const char* key) const {
  auto it = m_headerReals.find(key);
  return it == m_headerReals.end() ? static_cast<double>(GetInt(key)) : it->second;
}

int TRC_READER::GetFrameCount() const {
  return m_columnNames.empty() ? 0 : static_cast<int>(m_values.size() / m_columnNames.size());
}

int TRC_READER::FindColumn(const char* name, int axis) const {
  if (axis < 0 || axis > 2) return -1;
  auto it = std::find(m_columnNames.begin(), m_columnNames.end(), name);
  if (it == m_columnNames.end()) return -1;
  int column = static_cast<int>(it - m_columnNames.begin()) + axis;
  return column < GetColumnCount() ? column : -1;
}

bool TRC_READER::GetColumnSeries(const char* name, int axis, double* out, int n) const {
  int column = FindColumn(name, axis);
  if (column < 0) return false;
  assert(out != nullptr || n <= 0);
  const int columns = GetColumnCount();
  const int copied = std::min(n, GetFrameCount());
  for (int f = 0; f < copied; ++f) out[f] = m_values[static_cast<size_t>(f) * columns + column];
  for (int f = std::max(copied, 0); f < n; ++f) out[f] = kMissing;
  return true;
}
