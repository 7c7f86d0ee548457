// Kestromapp: the soccer analyser's entry.
#include <wx/app.h>
#include <wx/init.h>

#include "soccerapp/program/SportApp.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new CSportApp);
  return wxEntry(argc, argv);
}
