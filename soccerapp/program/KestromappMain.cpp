// Kestromapp: the soccer analyser's entry.
#include "appkit/KitApp.h"
#include "appkit/core/CommandLine.h"
#include "soccerapp/program/SportApp.h"

namespace {

// Starts the soccer program by handing the kit its usage text, the arguments and a function that
// creates the application object.
const KIT_USAGE kUsage{"Kestromapp", "file",
                       "a kick (.ksx) or notes (.rtf, .txt) to open; without one, Welcome shows"};

}  // namespace

int main(int argc, char** argv) {
  return KitRunProgram(kUsage, argc, argv, [] { return new CSportApp; });
}
