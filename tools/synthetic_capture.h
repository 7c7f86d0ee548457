// SYNTHETIC_CAPTURE: what every scripted capture generator shares, whatever the
// sport: the marker rows, the samples the cameras lost, the capture file's
// common fields, the truth file's missing-sample lines and the generators'
// command line.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CAPTURE_FILE;

// A missing sample: 1e10 in all three rows.
inline constexpr double kSyntheticMissing = 1e10;

// A run of missing samples of one marker, 0-based frames first..last.
struct SYNTHETIC_GAP {
  std::string marker;
  int first = 0;
  int last = 0;
};

// The markers of every frame, one row per catalogue point of the marker set
// (x[p][f], y[p][f], z[p][f]).
struct SYNTHETIC_MARKERS {
  std::vector<std::string> markerNames;
  std::vector<std::vector<double>> x, y, z;

  // points rows of frames samples, every sample missing, no names yet.
  void Reset(int points, int frames);
  // Places a marker at frame f of row r.
  void Set(size_t r, int f, double px, double py, double pz) {
    x[r][size_t(f)] = px;
    y[r][size_t(f)] = py;
    z[r][size_t(f)] = pz;
  }
  // Names row `GetIndexOfPoint(modelId, marker)` after the marker and returns
  // it; throws std::runtime_error when the catalogue's marker set has no such
  // marker among its first `points` rows.
  int NameRow(int modelId, const char* marker, int points);
  // Marks the samples of every gap missing.
  void Stamp(int modelId, const std::vector<SYNTHETIC_GAP>& gaps);
};

// The texts and values a synthetic capture file carries beside its rows.
struct SYNTHETIC_CAPTURE_INFO {
  int modelId = 0;
  int rate = 0;
  int frames = 0;
  const char* subject = "";
  const char* place = "";
  const char* comment = "";
  double targetDirection[3] = {1.0, 0.0, 0.0};
};

// Writes the rows through CAPTURE_FILE with the info's fields, a fixed date
// (a regenerated file is the same bytes), gender 'M' and skin 2; `extra` sets
// what one sport adds before the save (false: out of memory). The
// CAPTURE_FILE result code (0 on success).
int SaveSyntheticCapture(const SYNTHETIC_MARKERS& markers, const SYNTHETIC_CAPTURE_INFO& info,
                         const std::function<bool(CAPTURE_FILE&)>& extra, const char* path);

// What every truth file begins with: the marker set, the capture file
// version when one is given (above 0), the laterality, frames and rate.
struct SYNTHETIC_TRUTH_HEAD {
  int modelId = 0;
  int version = 0;
  int laterality = 0;
  int frames = 0;
  int rate = 0;
};

// Writes the truth file as "key=value" lines: the head, then what `body`
// writes, then a "missing=marker first last" line (frames from 1) per gap,
// then what `tail` writes. False when the file cannot be written.
bool WriteSyntheticTruth(const char* path, const SYNTHETIC_TRUTH_HEAD& head,
                         const std::function<void(std::FILE*)>& body, const std::vector<SYNTHETIC_GAP>& gaps,
                         const std::function<void(std::FILE*)>& tail);

// The generators' command line: switches that set a flag, options that take a
// whole number, and the common --out, --truth and --help.
struct GENERATOR_SWITCH {
  const char* name;
  bool* target;
  bool value;
};
struct GENERATOR_NUMBER {
  const char* name;
  int* target;
};
struct GENERATOR_PATHS {
  std::string out;
  std::string truth;  // defaults to DefaultTruthPath(out)
};

// Reads the arguments into the switches, numbers and paths. -1 when the
// generator is to go on; else the exit code (0 after --help, 2 on a bad or
// missing argument, reported on stderr after the program's name).
int ParseGeneratorArguments(int argc, char** argv, const char* program, const char* usage,
                            const std::vector<GENERATOR_SWITCH>& switches,
                            const std::vector<GENERATOR_NUMBER>& numbers, GENERATOR_PATHS& paths);

// The capture path with ".truth.txt" in place of its extension.
std::string DefaultTruthPath(const std::string& capture);

// The rest of a generator's run once its command line is read: refused
// options (a non-empty text) exit 2; else `run` builds and writes, its
// exceptions reported and exit 1; else what `run` returns.
int RunGenerator(const char* program, const std::string& refused, const std::function<int()>& run);
// True when the capture was written (result 0), else reported on stderr.
bool GeneratorCaptureWritten(const char* program, const std::string& path, int result);
// True when the truth was written, else reported on stderr.
bool GeneratorTruthWritten(const char* program, const std::string& path, bool written);
