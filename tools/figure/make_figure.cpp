// make_figure: writes the golfer figure, hands, clubs and their scene definition files, or the soccer
// player's figure and its scene definition file.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/figure/figure_builder.h"
#include "tools/figure/figure_pose.h"

namespace {

// Command-line entry that turns its arguments into one or two poses, has the figure files built
// from them in memory, and writes these below the output folder. All stages share one error string
// and one file list: a failed stage leaves the list empty, and the closing write step reports the
// message. The exit code is 0 on success, 1 when building or writing fails and 2 for bad
// arguments.
const char kUsage[] =
    "usage: make_figure [--soccer KICK.ksx] --out DATA_FOLDER\n"
    "  writes DATA_FOLDER/human/{man,woman,hands,clubs}/*.prv and\n"
    "  DATA_FOLDER/files/definition/*.def (the repository's data folder);\n"
    "  with --soccer, the player shaped around the kick's kicker instead:\n"
    "  DATA_FOLDER/human/soccer/*.prv and DATA_FOLDER/files/soccer/definition/man.def\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::string kick;
  for (int i = 1; i < argc; ++i) {
    // An option given last, without its value, fails this test and ends in the usage text. A
    // repeated option keeps its last value.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--soccer") == 0 && i + 1 < argc) {
      kick = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  std::vector<FIGURE_FILE> files;
  // Writes the files built, or says why there are none.
  auto write = [&files, &error, &out] {
    // Skipped when nothing was built, so the earlier stage's message survives to be printed.
    if (!files.empty()) error = WriteFigureFiles(files, out);
    if (files.empty() || !error.empty()) {
      std::fprintf(stderr, "make_figure: %s\n", error.c_str());
      return 1;
    }
    std::printf("make_figure: %zu files written below %s\n", files.size(), out.c_str());
    return 0;
  };
  if (!kick.empty()) {
    const auto kicker = FIGURE_POSE::OpenKick(kick, &error);
    if (kicker) files = BuildSoccerFigureFiles(*kicker, &error);
    return write();
  }
  std::error_code ec;
  const std::filesystem::path scratch = std::filesystem::temp_directory_path(ec);
  if (ec) {
    std::fprintf(stderr, "make_figure: no temporary folder: %s\n", ec.message().c_str());
    return 1;
  }
  // The process id keeps the scratch files of simultaneous runs apart.
  const std::string stem = (scratch / ("make_figure_" + std::to_string(getpid()))).string();
  const auto right = FIGURE_POSE::Build(false, stem + "_right.ovx", &error);
  // Tried only if the right-handed pose succeeded, so its error is not overwritten.
  const auto left = right ? FIGURE_POSE::Build(true, stem + "_left.ovx", &error) : nullptr;
  if (left) files = BuildFigureFiles(*right, *left, &error);
  return write();
}
