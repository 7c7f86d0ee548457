// The tables from which a program's main frame builds its menus and bars: one entry per command.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxMenuBar;

// One command: its id, the menu text (with '&' and a "\t" accelerator, as
// menus show it), the label of a labelled toolbar button and the prompt shown
// in the status bar and as the button's tool tip.
struct KIT_COMMAND {
  int id;
  const char* text;
  const char* label;
  const char* prompt;
  // Shown with a check mark while on (its update handler says when).
  bool checkable = false;
};

// A menu of the menu bar: its title and its command ids in order; 0 is a
// separator, a negative value -n the submenu n - 1 of the table's submenus.
struct KIT_MENU {
  const char* title;
  std::vector<int> items;
};

// A toolbar: its bar id, its caption, its buttons (0 a separator) and its
// image size. Buttons of a labelled bar show their labels under the image.
struct KIT_TOOLBAR {
  int barId;
  const char* caption;
  std::vector<int> buttons;
  wxSize imageSize;
  bool labelled = false;
  // Indices (separators counted) of buttons that act on press.
  std::vector<int> dropDownIndices = {};
};

struct KIT_FRAME_TABLE {
  std::vector<KIT_COMMAND> commands;
  std::vector<KIT_MENU> menus;
  std::vector<KIT_MENU> submenus;
  // The main bar of the basic desktop.
  KIT_TOOLBAR mainBar;
  // The small bars of the advanced desktop; the first one is also the bar of
  // the empty desktop (no document open).
  std::vector<KIT_TOOLBAR> smallBars;

  const KIT_COMMAND* Find(int id) const;
  // wx menu items take ids below 32767 only: a command id at or above it is
  // given the menu item id kFirstMappedItem + its index in the table, and the
  // main frame hands the item's events on under the command id.
  static constexpr int kFirstMappedItem = 24000;
  int MenuItemId(int command) const;
  // The command of a menu item id (the id itself when it is not mapped).
  int CommandOfMenuItem(int item) const;
  // The menu bar of the table (items whose command is unknown are left out).
  wxMenuBar* MakeMenuBar() const;
};

// A toolbar image at the bar's image size: the symbol registered for the
// command (RegisterToolIcon, KitToolIcons.h), else a tile lettered with the
// first letters of its label or menu text.
wxBitmap MakeToolBitmap(const KIT_COMMAND& command, const wxSize& size, bool hot);
