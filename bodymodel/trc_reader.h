// TRC_READER: TRC motion text files, and their dot-named markers as golfer points.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class MAT33;

// Holds one TRC file in memory: the header values by key, one name and one
// axis label per column, and every sample as a double.
//
// Storage: row-major, the value of column c in frame f (0-based) is
// m_values[f * column count + c]. Column 0 is the frame number, column 1 the
// time, then x, y, z of every marker; the three columns of a marker share its
// name.
//
// Units: marker coordinates are held in millimetres whatever the file's
// "Units" says ("mm", "cm" or "m"); a file without "Units", or with another
// unit, is read as mm and warned about. Frame numbers and times are kept as
// written.
//
// Missing samples: an empty, NaN or >= 1e10 cell is filled by a cubic spline with
// zero end slopes through the present samples of its column; frames before the
// first or after the last present sample take that sample's value. A column
// with fewer than 2 present samples keeps its missing cells as kMissing
// (1e10), and every series asked for beyond the last frame of the file reads
// kMissing too.
class TRC_READER {
 public:
  // The body model's mark of a sample that was not seen.
  static constexpr double kMissing = 1e10;

  TRC_READER() = default;

  // Reads the whole file. False when it cannot be opened or is broken; then
  // GetError() says where and why and the reader keeps what it held before.
  bool Read(const std::string& path);
  // sourceName names the stream in messages.
  bool Read(std::istream& in, const std::string& sourceName);

  // "<file>:<line>: <what>" of the last failed Read, empty after a good one.
  const std::string& GetError() const { return m_error; }
  // Recoverable oddities of the last Read, each also logged on std::clog.
  const std::vector<std::string>& GetWarnings() const { return m_warnings; }

  // Header value by key (case-sensitive). GetInt: 0 when the key holds no
  // integer. GetDouble: the real value, else GetInt of the key.
  int GetInt(const char* key) const;
  double GetDouble(const char* key) const;

  int GetColumnCount() const { return static_cast<int>(m_columnNames.size()); }
  int GetFrameCount() const;
  const std::vector<std::string>& GetColumnNames() const { return m_columnNames; }
  const std::vector<std::string>& GetAxisLabels() const { return m_axisLabels; }

  // Copies column (first column named `name` + axis) of frames 0 .. n-1 into
  // out; frames past the file's end read kMissing. False when no column has
  // that name or axis is not 0, 1 or 2 within the columns.
  bool GetColumnSeries(const char* name, int axis, double* out, int n) const;

  // Golfer point (marker-set model 11 name, such as "club_top") over frames
  // 0 .. n-1, axis 0, 1 or 2: taken from its TRC marker or computed from
  // several (trc_conversion.cpp). A frame where a source marker is missing,
  // or whose geometry is degenerate, reads kMissing. False when the name is
  // not a golfer point or a source marker is absent from the file.
  bool GetMarkerSeries(const char* golferName, int axis, double* out, int n) const;
  // The TRC markers the golfer points are made from that the file lacks,
  // each once, in the order the points need them (empty: every golfer point
  // can be had). A gait or arm file, say, lacks the club's markers.
  std::vector<std::string> FindMissingGolferMarkers() const;
  // Axes 0 .. count-1 (count at most 3) of a golfer point at a 0-based frame.
  bool GetMarkerAtFrame(const char* golferName, int frame, double* out, int count) const;

  // Rotation taking file coordinates to golfer coordinates, rows x, y, z:
  // x horizontal along the feet (left_foot - right_foot at frame 0), pointing
  // where club_down travels from its lowest to its highest projection, y the
  // file's vertical (0, 1, 0), z = x cross y. Orthonormal. The identity for
  // any model other than 11 or when the feet cannot be had.
  MAT33 GetGolferFrame(int markerModelId) const;

  // The names under which the body model's TRC import calls the above.
  bool Open(const std::string& path) { return Read(path); }
  MAT33 BuildGolferFrame(int markerModelId) const;
  bool ReadMarker(const char* golferName, int axis, double* out, int n) const {
    return GetMarkerSeries(golferName, axis, out, n);
  }

 private:
  // Index of column (first column named `name`) + axis, -1 when none.
  int FindColumn(const char* name, int axis) const;

  std::map<std::string, int> m_headerInts;
  std::map<std::string, double> m_headerReals;
  std::map<std::string, std::string> m_headerTexts;
  std::vector<std::string> m_columnNames;
  std::vector<std::string> m_axisLabels;
  std::vector<double> m_values;
  std::string m_error;
  std::vector<std::string> m_warnings;
};
