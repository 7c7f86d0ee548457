// Orvexapp: the golf analyser's entry.
#include "appkit/KitApp.h"
#include "appkit/core/CommandLine.h"
#include "golfapp/program/TeevoApp.h"

namespace {

// Gives the kit the usage text and a maker for the application object; the kit's result becomes
// the exit code.
const KIT_USAGE kUsage{"Orvexapp", "swing",
                       "a swing to open: a capture (.ovx) or a TRC motion (.trc); without one, Welcome shows"};

}  // namespace

int main(int argc, char** argv) {
  return KitRunProgram(kUsage, argc, argv, [] { return new CTeevoApp; });
}
