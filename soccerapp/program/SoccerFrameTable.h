// The soccer program's commands, menus and bars: one table of ids, texts, labels and prompts.
#pragma once

#include "appkit/KitFrameTable.h"

// Command ids of the soccer program's shell (application and main frame).
enum SOCCER_FRAME_COMMAND_ID {
  ID_OPEN_SPORT_FILE = 33000,
  ID_ANALYSIS_RESOLUTION = 32927,
  ID_SUMMARY = 33028,
  ID_ANALYSIS_OPTIONS = 33046,
  ID_MOTION_MANAGER = 32864,
  ID_STANDARD_BAR = 59392,
  ID_CAMERA_BAR = 32976,
  ID_DRAW_BAR = 32979,
  ID_PLAYER_BAR = 32985,
  ID_VIEW_BAR = 32982,
  ID_MAIN_BAR = 32939,
  ID_ZOOM_BAR = 187,
  ID_CAMERA_VIEWS = 32987,
  ID_POSITIONS = 32989,
  ID_TRACE_POINTS_PALETTE = 33019,
  ID_ANALYSIS_VALUES = 33039,
  ID_ADVANCED_GRAPHS = 33040,
  ID_HELP_CONTENTS = 32924,
  ID_SYNC_ZOOM = 1198,
  ID_NEW_WINDOW = 57648,
  ID_TILE_VERTICALLY = 57652,
  ID_PLAY_LESSON = 33047,
};

// The palettes' pictures (SoccerBitmaps.h draws them).
constexpr int kSoccerCameraViewsBitmap = 207;
constexpr int kSoccerPositionsBitmap = 209;
constexpr int kSoccerTraceBitmap = 252;

// The whole table (menus, the main bar, the five small bars, palettes,
// drop-down menus and the bars' context menus).
const KIT_FRAME_TABLE& GetSoccerFrameTable();
