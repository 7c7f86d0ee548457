// The tables from which a program's main frame builds its menus and bars: one entry per command.
#include "appkit/KitFrameTable.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "appkit/KitToolIcons.h"

// Turns a program's command table into menus, tool tips and button images. MakeMenuBar runs
// FillMenu for each menu, which looks commands up with Find and gives each item an id from
// MenuItemId; CommandOfMenuItem turns that id back when the item fires. Mapped ids rest on a
// command's position in the table, so the commands must keep their order while a menu built from
// them is in use.
wxString KIT_COMMAND::StatusText() const { return wxString::FromUTF8(prompt).BeforeFirst('\n'); }

wxString KIT_COMMAND::ToolTip() const {
  const wxString whole = wxString::FromUTF8(prompt);
  return whole.Contains('\n') ? whole.AfterFirst('\n') : whole;
}

const KIT_COMMAND* KIT_FRAME_TABLE::Find(int id) const {
  for (const KIT_COMMAND& command : commands) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

// Ids below 32767 pass through unchanged. A larger one is replaced by its position: 32941 at index
// 5 becomes 24005. A large id that is not in the table gives wxID_ANY.
int KIT_FRAME_TABLE::MenuItemId(int command) const {
  if (command < 0x7fff) return command;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].id == command) return kFirstMappedItem + int(i);
  }
  return wxID_ANY;
}

// Undoes MenuItemId. The check for a large id keeps apart a command whose own small id falls in
// the mapped range: 24005 is translated only if entry 5 has an id of 32767 or more, else it is
// returned as it came.
int KIT_FRAME_TABLE::CommandOfMenuItem(int item) const {
  const int index = item - kFirstMappedItem;
  if (index >= 0 && size_t(index) < commands.size() && commands[size_t(index)].id >= 0x7fff) {
    return commands[size_t(index)].id;
  }
  return item;
}

const KIT_DROP_DOWN_MENU* KIT_FRAME_TABLE::FindDropDownMenu(int command) const {
  for (const KIT_DROP_DOWN_MENU& entry : dropDownMenus) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

const KIT_PALETTE* KIT_FRAME_TABLE::FindPalette(int command) const {
  for (const KIT_PALETTE& palette : palettes) {
    if (palette.command == command) return &palette;
  }
  return nullptr;
}

// Calls itself for nested submenus, so a submenu must not contain itself, directly or through
// another, or the recursion would not end.
void KIT_FRAME_TABLE::FillMenu(const KIT_MENU& source, wxMenu* menu) const {
  for (int item : source.items) {
    if (item == 0) {
      menu->AppendSeparator();
    } else if (item < 0) {
      // Counting from -1 leaves 0 free for the separator: -1 is submenu 0, -3 is submenu 2. An
      // index past the end is skipped.
      const size_t index = size_t(-item - 1);
      if (index >= submenus.size()) continue;
      auto* submenu = new wxMenu;
      FillMenu(submenus[index], submenu);
      menu->AppendSubMenu(submenu, wxString::FromUTF8(submenus[index].title));
    } else if (const KIT_COMMAND* command = Find(item)) {
      menu->Append(MenuItemId(command->id), wxString::FromUTF8(command->text), command->StatusText(),
                   command->checkable ? wxITEM_CHECK : wxITEM_NORMAL);
    }
  }
}

namespace {

// The symbol of a command: the first letters of its label, else of its menu
// text without '&' and accelerator.
wxString SymbolOf(const KIT_COMMAND& command, int letters) {
  wxString text = wxString::FromUTF8(command.label && *command.label ? command.label : command.text);
  text = text.BeforeFirst('\t');
  text.Replace("&", "");
  text.Replace(".", "");
  wxString symbol;
  // True at the start and after any character that is not alphanumeric, so only initials are
  // taken: "Save &As...\tF12" with two letters gives "SA".
  bool wordStart = true;
  for (wxUniChar c : text) {
    if (symbol.length() >= size_t(letters)) break;
    if (wxIsalnum(c) && wordStart) symbol += wxUniChar(wxToupper(c));
    wordStart = !wxIsalnum(c);
  }
  return symbol.empty() ? wxString("?") : symbol;
}

}  // namespace

wxMenuBar* KIT_FRAME_TABLE::MakeMenuBar() const {
  auto* bar = new wxMenuBar;
  for (const KIT_MENU& source : menus) {
    auto* menu = new wxMenu;
    FillMenu(source, menu);
    bar->Append(menu, wxString::FromUTF8(source.title));
  }
  return bar;
}

wxBitmap MakeToolBitmap(const KIT_COMMAND& command, const wxSize& size, bool hot) {
  // The program's own symbol; the bar draws the hover frame around it.
  if (HasToolIcon(command.id)) return DrawToolIcon(command.id, size);
  wxBitmap bitmap(size.x, size.y, 24);
  wxMemoryDC dc(bitmap);
  // A hue of its own for each command, so that neighbouring buttons differ.
  const unsigned hash = unsigned(command.id) * 2654435761u;
  // Each channel takes other bits of the hash and stays in a middle range, red and green 90 to
  // 209, blue 110 to 219, so the white letters remain readable. The same id gives the same colour
  // on every run.
  const wxColour face(90 + (hash >> 8) % 120, 90 + (hash >> 16) % 120, 110 + (hash >> 24) % 110);
  dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
  dc.Clear();
  dc.SetPen(wxPen(hot ? wxColour(255, 200, 40) : face.ChangeLightness(60)));
  dc.SetBrush(wxBrush(hot ? face.ChangeLightness(125) : face));
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, size.y / 5.0);
  const wxString symbol = SymbolOf(command, size.x >= 40 ? 2 : 1);
  wxFont font(wxFontInfo(wxSize(0, size.y * 3 / 5)).Bold());
  dc.SetFont(font);
  dc.SetTextForeground(*wxWHITE);
  const wxSize extent = dc.GetTextExtent(symbol);
  dc.DrawText(symbol, (size.x - extent.x) / 2, (size.y - extent.y) / 2);
  // The bitmap must be out of the DC before it is handed on, as the DC may still hold drawing for
  // it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}
