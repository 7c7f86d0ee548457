// ScrollBars: how a window's scroll bars sit beside its content.
#include "platform/scroll_bars.h"

#include <dlfcn.h>

#include <wx/window.h>

bool PutScrollBarsBeside(wxWindow& window) {
  // GTK's calls, looked up at run time (the platform layer does not link
  // GTK itself: the toolkit brings it).
  using TYPE = unsigned long (*)();
  using IS_A = int (*)(void*, unsigned long);
  using SET = void (*)(void*, int);
  static const auto type = reinterpret_cast<TYPE>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
  static const auto isA = reinterpret_cast<IS_A>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  static const auto set = reinterpret_cast<SET>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
  void* widget = window.GetHandle();
  if (type == nullptr || isA == nullptr || set == nullptr || widget == nullptr || !isA(widget, type())) return false;
  set(widget, 0);
  return true;
}
