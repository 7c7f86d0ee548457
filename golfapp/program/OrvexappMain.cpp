// Orvexapp: the golf analyser's entry.
#include <wx/app.h>
#include <wx/init.h>

#include "golfapp/program/TeevoApp.h"
#include "platform/toolkit_checks.h"

int main(int argc, char** argv) {
  // A failed toolkit check goes to the log; the program goes on.
  ToolkitChecks::LogFailures();
  wxApp::SetInstance(new CTeevoApp);
  return wxEntry(argc, argv);
}
