// The golf program's commands, menus and bars: one table of ids, texts, labels and prompts.
#pragma once

#include "appkit/KitFrameTable.h"

// Command ids of the golf program that its own code handles.
enum GOLF_COMMAND_ID {
  ID_OPEN_SWING = 33000,
  ID_FILE_INFO = 32806,
  ID_SAVE_IMAGE = 32821,
  ID_COPY_IMAGE = 57634,
  ID_PRINT_IMAGE = 57607,
  ID_PRINT_PREVIEW = 57609,
  ID_CUSTOMIZATION = 32879,
  ID_NEW_WINDOW = 57648,
  ID_TILE_VERTICALLY = 57652,
  ID_NEW_WINDOW_AND_TILE = 32992,
  ID_SHOW_FILE_BAR = 59392,
  ID_HELP_CONTENTS = 32924,
  ID_HELP_INDEX = 57666,
  ID_VIEWS_PALETTE = 32987,
  ID_POSITIONS_PALETTE = 32989,
  ID_ZOOM_CHANGED = 1198,
};

// The whole table (menus, the main bar, the five small bars).
const KIT_FRAME_TABLE& GetGolfFrameTable();
