// Kestromapp: the soccer analyser's entry.
#include <iostream>

#include <wx/app.h>
#include <wx/init.h>

#include "soccerapp/program/SportApp.h"
#include "appkit/core/CommandLine.h"
#include "platform/toolkit_checks.h"

namespace {

const KIT_USAGE kUsage{"Kestromapp", "file",
                       "a kick (.ksx) or notes (.rtf, .txt) to open; without one, Welcome shows"};

}  // namespace

int main(int argc, char** argv) {
  // The usage asked for: printed, and the program ends without a window.
  if (KitAsksForUsage(argc, argv)) {
    std::cout << KitUsageText(kUsage);
    return 0;
  }
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  wxApp::SetInstance(new CSportApp);
  return wxEntry(argc, argv);
}
