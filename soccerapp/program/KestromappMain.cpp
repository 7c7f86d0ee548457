// Kestromapp: the soccer analyser's entry.
#include <wx/app.h>
#include <wx/init.h>

#include "soccerapp/program/SportApp.h"
#include "platform/toolkit_checks.h"

int main(int argc, char** argv) {
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  wxApp::SetInstance(new CSportApp);
  return wxEntry(argc, argv);
}
