// Orvexapp: the golf analyser's entry.
#include <wx/app.h>
#include <wx/init.h>

#include "golfapp/program/TeevoApp.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new CTeevoApp);
  return wxEntry(argc, argv);
}
