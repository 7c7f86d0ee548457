// make_figure: writes the golfer figure, hands, clubs and their scene definition files.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/figure/figure_builder.h"
#include "tools/figure/figure_pose.h"

namespace {

const char kUsage[] =
    "usage: make_figure --out DATA_FOLDER\n"
    "  writes DATA_FOLDER/human/{man,woman,hands,clubs}/*.prv and\n"
    "  DATA_FOLDER/files/definition/*.def (the repository's data folder)\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (out.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path scratch = std::filesystem::temp_directory_path(ec);
  if (ec) {
    std::fprintf(stderr, "make_figure: no temporary folder: %s\n", ec.message().c_str());
    return 1;
  }
  const std::string stem = (scratch / ("make_figure_" + std::to_string(getpid()))).string();
  std::string error;
  const auto right = FIGURE_POSE::Build(false, stem + "_right.ovx", &error);
  const auto left = right ? FIGURE_POSE::Build(true, stem + "_left.ovx", &error) : nullptr;
  std::vector<FIGURE_FILE> files;
  if (left) files = BuildFigureFiles(*right, *left, &error);
  if (files.empty()) {
    std::fprintf(stderr, "make_figure: %s\n", error.c_str());
    return 1;
  }
  error = WriteFigureFiles(files, out);
  if (!error.empty()) {
    std::fprintf(stderr, "make_figure: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_figure: %zu files written below %s\n", files.size(), out.c_str());
  return 0;
}
