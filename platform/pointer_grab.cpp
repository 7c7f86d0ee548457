// PointerGrab: a window takes all pointer input (an active pointer grab) once the desktop lets it.
#include "platform/pointer_grab.h"

#include <dlfcn.h>

#include <cstdint>

#include <wx/window.h>

namespace {

// GDK's development headers are no part of the build: the few calls needed
// are looked up in the GDK that wxWidgets has loaded, with the signatures
// GDK 3 gives them.
struct GDK_CALLS {
  using IsViewable = int (*)(GdkWindow*);
  using GetDisplay = void* (*)(GdkWindow*);
  using GetDefaultSeat = void* (*)(void*);
  using GetPointer = void* (*)(void*);
  using DeviceGrab = int (*)(void* device, GdkWindow* window, int ownership, int ownerEvents, int eventMask,
                             void* cursor, std::uint32_t time);

  IsViewable isViewable = nullptr;
  GetDisplay getDisplay = nullptr;
  GetDefaultSeat getDefaultSeat = nullptr;
  GetPointer getPointer = nullptr;
  DeviceGrab deviceGrab = nullptr;

  bool IsComplete() const {
    return isViewable && getDisplay && getDefaultSeat && getPointer && deviceGrab;
  }
};

template <typename T>
T Find(const char* name) {
  return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

const GDK_CALLS& Gdk() {
  static const GDK_CALLS calls = [] {
    GDK_CALLS c;
    c.isViewable = Find<GDK_CALLS::IsViewable>("gdk_window_is_viewable");
    c.getDisplay = Find<GDK_CALLS::GetDisplay>("gdk_window_get_display");
    c.getDefaultSeat = Find<GDK_CALLS::GetDefaultSeat>("gdk_display_get_default_seat");
    c.getPointer = Find<GDK_CALLS::GetPointer>("gdk_seat_get_pointer");
    c.deviceGrab = Find<GDK_CALLS::DeviceGrab>("gdk_device_grab");
    return c;
  }();
  return calls;
}

// GDK's values: GDK_OWNERSHIP_NONE, GDK_GRAB_SUCCESS, GDK_CURRENT_TIME, and
// the events wxWidgets asks for when it captures (pointer motion and its
// hint, button press and release, scroll).
constexpr int kOwnershipNone = 0;
constexpr int kGrabSuccess = 0;
constexpr std::uint32_t kCurrentTime = 0;
constexpr int kCaptureEvents = (1 << 2) | (1 << 3) | (1 << 8) | (1 << 9) | (1 << 21);

bool g_refusedForTests = false;

}  // namespace

POINTER_GRAB PointerGrab::Take(wxWindow& window) {
  if (window.HasCapture()) return POINTER_GRAB::kTaken;
  const GDK_CALLS& gdk = Gdk();
  if (!gdk.IsComplete()) return POINTER_GRAB::kRefused;
  GdkWindow* drawn = window.GTKGetDrawingWindow();
  if (drawn == nullptr || !window.IsShownOnScreen() || !gdk.isViewable(drawn)) return POINTER_GRAB::kNotOnScreen;
  if (g_refusedForTests) return POINTER_GRAB::kRefused;
  void* pointer = gdk.getPointer(gdk.getDefaultSeat(gdk.getDisplay(drawn)));
  if (pointer == nullptr) return POINTER_GRAB::kRefused;
  if (gdk.deviceGrab(pointer, drawn, kOwnershipNone, 0, kCaptureEvents, nullptr, kCurrentTime) != kGrabSuccess) {
    return POINTER_GRAB::kRefused;
  }
  // The grab is ours: the toolkit's capture takes the same grab again (a
  // client may replace its own grab) and keeps its books on it.
  window.CaptureMouse();
  return POINTER_GRAB::kTaken;
}

void PointerGrab::Release(wxWindow& window) {
  if (window.HasCapture()) window.ReleaseMouse();
}

void PointerGrab::SetRefusedForTests(bool refused) { g_refusedForTests = refused; }
