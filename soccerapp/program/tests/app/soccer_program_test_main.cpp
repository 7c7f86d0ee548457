// Entry of the soccer program's GUI tests: the program's own application object, its data from the build tree.
#include "platform/tests/program_test_main.h"
#include "soccerapp/program/SportApp.h"

int main(int argc, char** argv) {
  return guitest::RunProgramTests(argc, argv, "soccerprogram_test", [] { return new CSportApp; });
}
