// make_soccer_scenario: writes the soccer program's scenario files (ground, grid, grass) into a folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/scenario/soccer_scenario.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "usage: make_soccer_scenario <folder>\n"
        "  writes suelo.vof, grid.vof and hierba.bmp into the folder (which must exist)\n",
        argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  std::string error;
  if (!WriteSoccerScenario(argv[1], &error)) {
    std::fprintf(stderr, "make_soccer_scenario: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
