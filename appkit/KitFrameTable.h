// The tables from which a program's main frame builds its menus and bars: one entry per command.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxMenu;
class wxMenuBar;

// One command: its id, the menu text (with '&' and a "\t" accelerator, as
// menus show it), the label of a labelled toolbar button and the prompt: the
// text shown in the status bar, a line feed and the button's tool tip.
struct KIT_COMMAND {
  int id;
  const char* text;
  const char* label;
  const char* prompt;
  // Shown with a check mark while on (its update handler says when).
  bool checkable = false;

  // The prompt's text before its line feed, and after it; a prompt without
  // a line feed is both.
  wxString StatusText() const;
  wxString ToolTip() const;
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

// A pop-up palette opened by a drop-down button of the main bar: the
// button's command, the bitmap of the palette's images (the normal looks,
// then the pressed looks) and the commands of its buttons, top to bottom.
struct KIT_PALETTE {
  int command;
  int bitmapId;
  std::vector<int> buttons;
};

// A menu dropped down under a toolbar button when it is clicked: the
// button's command and the menu's commands.
struct KIT_DROP_DOWN_MENU {
  int command;
  KIT_MENU menu;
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
  // The palettes of the main bar's drop-down buttons.
  std::vector<KIT_PALETTE> palettes = {};
  // The menus of toolbar buttons that drop one down.
  std::vector<KIT_DROP_DOWN_MENU> dropDownMenus = {};
  // The bars' context menu (bar toggles) of the basic and of the advanced
  // desktop; its title is not shown.
  KIT_MENU basicBarMenu = {};
  KIT_MENU advancedBarMenu = {};

  const KIT_PALETTE* FindPalette(int command) const;
  const KIT_DROP_DOWN_MENU* FindDropDownMenu(int command) const;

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
  // A menu of the table's commands (items whose command is unknown are left out).
  void FillMenu(const KIT_MENU& source, wxMenu* menu) const;
};

// A toolbar image at the bar's image size: the symbol registered for the
// command (RegisterToolIcon, KitToolIcons.h), else a tile lettered with the
// first letters of its label or menu text.
wxBitmap MakeToolBitmap(const KIT_COMMAND& command, const wxSize& size, bool hot);
