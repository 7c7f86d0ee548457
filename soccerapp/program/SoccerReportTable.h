// SoccerReportTable: how the soccer program's error reporter shows each level.
#pragma once

#include "appkit/ErrorReporter.h"

// The soccer reporter's table: entries come from the body model's own stack;
// found texts show level 0 with the stop icon and level 1 with the
// exclamation icon; missing texts show level 0 with the stop icon, level 1
// with the information icon and level 2 as a question with OK and Cancel;
// other levels show nothing. Level 0 stops.
ERROR_REPORT_TABLE SoccerReportTable();
