// Command ids of the soccer document's commands.
#pragma once

#include <wx/defs.h>

enum SPORT_COMMAND_ID {
  // File (wx's own Save and Save As stand for 57603 and 57604).
  ID_SPORT_SAVE = wxID_SAVE,
  ID_SPORT_SAVE_AS = wxID_SAVEAS,
  ID_SPORT_FILE_INFO = 32806,
  // Play.
  ID_SPORT_CONTINUOUS = 32833,
  ID_SPORT_GO_START = 33013,
  ID_SPORT_GO_IMPACT = 33017,
  ID_SPORT_GO_END = 33014,
  // Camera.
  ID_SPORT_RESET = 32997,
  // Player.
  ID_SPORT_CENTER_OF_GRAVITY = 32844,
  ID_SPORT_SHOULDER_LINE = 32849,
  ID_SPORT_HIP_LINE = 32850,
  ID_SPORT_LINES = 32991,
  ID_SPORT_TRACE_POINTS = 32840,
  ID_SPORT_DELETE_ALL_TRACES = 32998,
  ID_SPORT_PATH_MANAGER = 32861,
  ID_SPORT_TOOL_VIEW = 32925,
  // Analysis: the Analysis dialog's pages and the Advanced Graphs dialog's
  // plot kinds, toggled (33039 and 33040 are the player bar's drop-down
  // buttons: the main frame shows their menus).
  ID_SPORT_ANALYSIS_LEGS = 32898,
  ID_SPORT_ANALYSIS_POSTURE = 33030,
  ID_SPORT_ANALYSIS_VALUES = 33039,
  ID_SPORT_NUMERICAL_VALUES = 33045,
  ID_SPORT_GRAPHS_POSITION = 32807,
  ID_SPORT_GRAPHS_VELOCITY = 32808,
  ID_SPORT_GRAPHS_ANGLE = 33033,
  ID_SPORT_GRAPHS_ANGULAR_VELOCITY = 33034,
  ID_SPORT_ADVANCED_GRAPHS = 33040,
  // Never offered; sent by nothing; handled by nothing.
  ID_SPORT_REPORT = 32935,
  ID_SPORT_ANALYSIS_POSTURE_PAGE = 33031,
  ID_SPORT_ANALYSIS_THIRD_PAGE = 33032,
  ID_SPORT_NOTHING_1 = 33049,
  ID_SPORT_NOTHING_2 = 33050,
};

// Pages of the Analysis dialog.
constexpr int kAnalysisPageLegs = 102;
constexpr int kAnalysisPagePosture = 260;
constexpr int kAnalysisPageThird = 262;
