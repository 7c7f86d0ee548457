// SYNTHETIC_CAPTURE: marker rows, gaps, the common capture fields and the generators' command line.
#include "tools/synthetic_capture.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "bodymodel/capture_file.h"
#include "catalogue/markalog.h"

// Holds marker samples in row-by-frame tables, writes them and their ground truth to files, and
// carries the generators' command line. Reset has to come first, since NameRow and Set index into
// the vectors it sizes, and a sample nobody places afterwards stays missing. Stamp belongs after
// the markers are placed, because a later Set would overwrite its gaps. A generator goes on only
// when ParseGeneratorArguments returns -1, and RunGenerator then turns a refusal or an exception
// into an exit code.
void SYNTHETIC_MARKERS::Reset(int points, int frames) {
  markerNames.assign(size_t(points), std::string());
  x.assign(size_t(points), std::vector<double>(size_t(frames), kSyntheticMissing));
  y = x;
  z = x;
}

int SYNTHETIC_MARKERS::NameRow(int modelId, const char* marker, int points) {
  // Both ends are checked before the index is used: a negative row would turn into a huge size_t,
  // and the catalogue's row may lie beyond the rows given to Reset.
  const int row = GetIndexOfPoint(modelId, marker);
  if (row < 0 || row >= points) throw std::runtime_error(std::string("the catalogue has no marker ") + marker);
  markerNames[size_t(row)] = marker;
  return row;
}

void SYNTHETIC_MARKERS::Stamp(int modelId, const std::vector<SYNTHETIC_GAP>& gaps) {
  for (const SYNTHETIC_GAP& g : gaps) {
    const size_t r = size_t(GetIndexOfPoint(modelId, g.marker.c_str()));
    // Both ends are inclusive: first 10 and last 12 clear three samples, and first equal to last
    // clears one.
    for (int f = g.first; f <= g.last; ++f)
      Set(r, f, kSyntheticMissing, kSyntheticMissing, kSyntheticMissing);
  }
}

int SaveSyntheticCapture(const SYNTHETIC_MARKERS& markers, const SYNTHETIC_CAPTURE_INFO& info,
                         const std::function<bool(CAPTURE_FILE&)>& extra, const char* path) {
  int result = 0;
  CAPTURE_FILE file(nullptr, &result, NameOfModelRef(info.modelId), info.rate, info.frames,
                    int(markers.markerNames.size()));
  // The constructor reports failure through result, so it is tested before any row is handed over.
  if (result != CAPTURE_FILE::kOk) return result;
  for (size_t p = 0; p < markers.markerNames.size(); ++p) {
    // The rows go over as bare pointers without a length, so each must hold info.frames samples,
    // the count the file was created with.
    if (!file.SetXRow(int(p), markers.x[p].data()) || !file.SetYRow(int(p), markers.y[p].data()) ||
        !file.SetZRow(int(p), markers.z[p].data()))
      return CAPTURE_FILE::kOtherFailure;
  }
  file.SetSubjectName(info.subject);
  file.SetPlaceName(info.place);
  file.SetComment(info.comment);
  file.SetFigureSetName("");
  file.SetGender('M');
  file.SetSkin(2);
  file.SetDate(2026, 1, 1, 12, 0);  // fixed, so that a regenerated file is the same bytes
  file.SetTargetDirection(info.targetDirection[0], info.targetDirection[1], info.targetDirection[2]);
  // Runs after the common fields and before the save; an empty function is skipped, and false
  // returns before SaveAs is reached.
  if (extra && !extra(file)) return CAPTURE_FILE::kOutOfMemory;
  return file.SaveAs(path);
}

bool WriteSyntheticTruth(const char* path, const SYNTHETIC_TRUTH_HEAD& head,
                         const std::function<void(std::FILE*)>& body, const std::vector<SYNTHETIC_GAP>& gaps,
                         const std::function<void(std::FILE*)>& tail) {
  std::FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::fprintf(out, "model=%d\n", head.modelId);
  if (head.version > 0) std::fprintf(out, "version=%d\n", head.version);
  std::fprintf(out, "laterality=%d\n", head.laterality);
  std::fprintf(out, "frames=%d\n", head.frames);
  std::fprintf(out, "rate=%d\n", head.rate);
  // Unlike extra above, body and tail are called untested, so both must hold a function.
  body(out);
  for (const SYNTHETIC_GAP& g : gaps)
    std::fprintf(out, "missing=%s %d %d\n", g.marker.c_str(), g.first + 1, g.last + 1);
  tail(out);
  // Buffered text may reach the disk only at the close, so a late write error can show up here.
  return std::fclose(out) == 0;
}

namespace {

bool ReadInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Refuses empty text and trailing characters ("12x" stops at the x); the bounds keep the value
  // within int, and out is left untouched on failure.
  if (!*text || *end || v < -1000000000L || v > 1000000000L) return false;
  out = int(v);
  return true;
}

}  // namespace

std::string DefaultTruthPath(const std::string& capture) {
  const size_t slash = capture.find_last_of('/');
  const size_t dot = capture.find_last_of('.');
  // A dot counts only after the last slash: "runs.v2/swing" keeps its whole text, while
  // "runs/swing.ovx" loses ".ovx".
  const std::string stem =
      (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? capture.substr(0, dot)
                                                                                 : capture;
  return stem + ".truth.txt";
}

int ParseGeneratorArguments(int argc, char** argv, const char* program, const char* usage,
                            const std::vector<GENERATOR_SWITCH>& switches,
                            const std::vector<GENERATOR_NUMBER>& numbers, GENERATOR_PATHS& paths) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool hasValue = i + 1 < argc;
    bool known = false;
    // The loop does not stop at a match, so several entries with one name can each set their own
    // target.
    for (const GENERATOR_SWITCH& s : switches) {
      if (!std::strcmp(a, s.name)) {
        *s.target = s.value;
        known = true;
      }
    }
    if (known) continue;
    if (!std::strcmp(a, "--help")) {
      std::fputs(usage, stdout);
      return 0;
    }
    for (const GENERATOR_NUMBER& n : numbers) {
      if (!hasValue || std::strcmp(a, n.name)) continue;
      if (!ReadInt(argv[i + 1], *n.target)) {
        std::fprintf(stderr, "%s: %s expects a whole number, not \"%s\"\n", program, a, argv[i + 1]);
        return 2;
      }
      known = true;
    }
    if (known) {
      // The value is skipped once, after the loop, so entries sharing a name all read the same
      // argument.
      ++i;
    } else if (hasValue && !std::strcmp(a, "--out")) {
      paths.out = argv[++i];
    } else if (hasValue && !std::strcmp(a, "--truth")) {
      paths.truth = argv[++i];
    } else {
      std::fprintf(stderr, "%s: unexpected argument \"%s\"\n%s", program, a, usage);
      return 2;
    }
  }
  if (paths.out.empty()) {
    std::fprintf(stderr, "%s: --out is required\n%s", program, usage);
    return 2;
  }
  // Filled in after the loop, so --out and --truth may come in either order.
  if (paths.truth.empty()) paths.truth = DefaultTruthPath(paths.out);
  return -1;
}

int RunGenerator(const char* program, const std::string& refused, const std::function<int()>& run) {
  if (!refused.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, refused.c_str());
    return 2;
  }
  try {
    return run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    return 1;
  }
}

bool GeneratorCaptureWritten(const char* program, const std::string& path, int result) {
  if (result == 0) return true;
  std::fprintf(stderr, "%s: %s: cannot be written (result %d)\n", program, path.c_str(), result);
  return false;
}

bool GeneratorTruthWritten(const char* program, const std::string& path, bool written) {
  if (!written) std::fprintf(stderr, "%s: %s: cannot be written\n", program, path.c_str());
  return written;
}
