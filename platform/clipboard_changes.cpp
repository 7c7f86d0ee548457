// ClipboardChanges: how many times the desktop's clipboard has changed hands, as the display tells it.
#include "platform/clipboard_changes.h"

#include <dlfcn.h>

namespace {

long g_changes = 0;

void OnOwnerChange(void*, void*, void*) { ++g_changes; }

// Connects to GTK's word of a new owner of the clipboard; false where the
// display does not send it. GTK's calls are looked up at run time (the
// platform layer does not link GTK itself: the toolkit brings it).
bool Connect() {
  using GET_DISPLAY = void* (*)();
  using SUPPORTS = int (*)(void*);
  using GET_CLIPBOARD = void* (*)(void*);
  using CONNECT = unsigned long (*)(void*, const char*, void (*)(void*, void*, void*), void*, void*, int);
  const auto display = reinterpret_cast<GET_DISPLAY>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  const auto supports = reinterpret_cast<SUPPORTS>(dlsym(RTLD_DEFAULT, "gdk_display_supports_selection_notification"));
  const auto clipboard = reinterpret_cast<GET_CLIPBOARD>(dlsym(RTLD_DEFAULT, "gtk_clipboard_get"));
  const auto connect = reinterpret_cast<CONNECT>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
  if (display == nullptr || supports == nullptr || clipboard == nullptr || connect == nullptr) return false;
  void* shown = display();
  if (shown == nullptr || !supports(shown)) return false;
  // GDK_SELECTION_CLIPBOARD, an atom GDK predefines.
  void* const kClipboardAtom = reinterpret_cast<void*>(static_cast<unsigned long>(69));
  void* board = clipboard(kClipboardAtom);
  return board != nullptr && connect(board, "owner-change", &OnOwnerChange, nullptr, nullptr, 0) != 0;
}

}  // namespace

long ClipboardChangeCount() {
  static const bool connected = Connect();
  return connected ? g_changes : -1;
}
