// Kestromapp: the soccer analyser's entry.
#include <iostream>
#include <string>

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
  const KIT_COMMAND_LINE line = KitReadCommandLine(argc, argv);
  // The usage asked for: printed, and the program ends without a window.
  if (line.usage) {
    std::cout << KitUsageText(kUsage);
    return 0;
  }
  // An option it does not know ends the program before any window, with
  // the usage.
  if (!line.unknownOption.empty()) {
    std::cerr << KitUnknownOptionText(kUsage, line.unknownOption);
    return 2;
  }
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  auto* app = new CSportApp;
  app->SetCommandLineFiles(line.files);
  wxApp::SetInstance(app);
  // The toolkit is given the program's name alone: the files' names are
  // the program's, as their bytes, and none of them is the toolkit's option.
  std::string name = kUsage.program;
  int toolkitArgc = 1;
  char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name.data(), nullptr};
  return wxEntry(toolkitArgc, toolkitArgv);
}
