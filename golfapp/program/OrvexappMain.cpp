// Orvexapp: the golf analyser's entry.
#include <iostream>

#include <wx/app.h>
#include <wx/init.h>

#include "golfapp/program/TeevoApp.h"
#include "appkit/core/CommandLine.h"
#include "platform/toolkit_checks.h"

namespace {

const KIT_USAGE kUsage{"Orvexapp", "swing",
                       "a swing to open: a capture (.ovx) or a TRC motion (.trc); without one, Welcome shows"};

}  // namespace

int main(int argc, char** argv) {
  // The usage asked for: printed, and the program ends without a window.
  if (KitAsksForUsage(argc, argv)) {
    std::cout << KitUsageText(kUsage);
    return 0;
  }
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  wxApp::SetInstance(new CTeevoApp);
  return wxEntry(argc, argv);
}
