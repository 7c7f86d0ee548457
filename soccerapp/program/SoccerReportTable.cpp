// SoccerReportTable: how the soccer program's error reporter shows each level.
#include "soccerapp/program/SoccerReportTable.h"

#include <wx/defs.h>

// Fills a new table on each call and returns it by value, so a caller can change its copy freely.
// The array index is the level, and the box flags pair buttons with an icon; entries not set here
// keep the table type's defaults.
ERROR_REPORT_TABLE SoccerReportTable() {
  ERROR_REPORT_TABLE table;
  table.source = ERROR_REPORT_TABLE::kBodyModel;
  table.stopLevel = 0;
  table.codeZeroShowsNothing = false;
  table.found[0] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_ERROR};
  table.found[1] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_EXCLAMATION};
  table.missing[0] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_ERROR};
  table.missing[1] = {ERROR_SHOW::kMessageBox, wxOK | wxICON_INFORMATION};
  table.missing[2] = {ERROR_SHOW::kMessageBox, wxOK | wxCANCEL | wxICON_QUESTION};
  table.caption = "3D Kestrom";
  return table;
}
