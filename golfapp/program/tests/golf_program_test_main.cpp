// Entry of the golf program's GUI tests: the program's own application object, its data from the build tree.
#include "golfapp/program/TeevoApp.h"
#include "platform/tests/program_test_main.h"

int main(int argc, char** argv) {
  return guitest::RunProgramTests(argc, argv, "golfprogram_test", [] { return new CTeevoApp; });
}
