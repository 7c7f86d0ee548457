// Helpers for tests that drive real windows on the test display (Xvfb).
#include "platform/tests/gui_test_support.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "platform/message_seam.h"

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace guitest {

void ProcessEvents() {
  if (!wxTheApp) return;
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
  wxTheApp->ProcessIdle();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    ProcessEvents();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

namespace {
bool IsMapped(unsigned long window);

// GTK is loaded by wxWidgets; the few GTK and GDK calls the helpers need are
// looked up rather than linked, so the tests need no GTK headers.
template <class Function>
Function Gtk(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// A round trip on GTK's own connection to the server: every event the
// server sent before now is then in GTK's queue.
void SyncGtkWithServer() {
  static const auto getDefault = Gtk<void* (*)()>("gdk_display_get_default");
  static const auto sync = Gtk<void (*)(void*)>("gdk_display_sync");
  if (getDefault == nullptr || sync == nullptr) return;
  if (void* display = getDefault()) sync(display);
}

// The size of a top-level X window as the server holds it.
wxSize ServerSize(unsigned long window);
}  // namespace

bool ShowAndWait(wxWindow* window) {
  window->Show();
  window->Raise();
  if (!WaitUntil([window] { return window->IsShownOnScreen(); })) return false;
  // Under a window manager a top-level window is mapped only once the
  // manager has framed it; until then nothing drawn into it is kept.
  if (!WaitUntil([window] { return IsSettled(window); })) return false;
  ProcessEvents();
  return true;
}

bool IsMappedOnScreen(wxWindow* window) {
  if (!IsMapped(XWindowOf(window))) return false;
  // The server has mapped it: let GTK read the map before anything hides
  // the window again (wx takes a map read after a Hide for a Show).
  SyncGtkWithServer();
  ProcessEvents();
  return true;
}

bool WaitForWindowManager(int timeoutMs) {
  auto screenAgrees = [] {
    for (wxWindow* top : wxTopLevelWindows) {
      const unsigned long xwindow = XWindowOf(top);
      if (xwindow == 0) continue;  // never realised
      auto* frame = dynamic_cast<wxTopLevelWindow*>(top);
      if (frame != nullptr && frame->IsIconized()) continue;
      if (top->IsShown() != IsMapped(xwindow)) return false;
    }
    return true;
  };
  const bool agrees = WaitUntil(screenAgrees, timeoutMs);
  SyncGtkWithServer();
  ProcessEvents();
  return agrees;
}

bool IsSettled(wxWindow* window) {
  wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
  if (top == nullptr || top->GetHandle() == nullptr) return false;
  const unsigned long xwindow = XWindowOf(top);
  if (!IsMapped(xwindow)) return false;
  SyncGtkWithServer();
  static const auto width = Gtk<int (*)(void*)>("gtk_widget_get_allocated_width");
  static const auto height = Gtk<int (*)(void*)>("gtk_widget_get_allocated_height");
  if (width == nullptr || height == nullptr) return true;
  // GTK has laid the window out at the size the server gave it.
  const wxSize server = ServerSize(xwindow);
  return server.x > 2 && server == wxSize(width(top->GetHandle()), height(top->GetHandle()));
}

void MoveTo(wxWindow* window, const wxPoint& point) {
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(point));
}

void Press(wxWindow* window, const wxPoint& point) {
  MoveTo(window, point);
  wxUIActionSimulator sim;
  sim.MouseDown();
}

void Release(wxWindow* window, const wxPoint& point) {
  MoveTo(window, point);
  wxUIActionSimulator sim;
  sim.MouseUp();
}

void Click(wxWindow* window, const wxPoint& point) {
  MoveTo(window, point);
  wxUIActionSimulator sim;
  sim.MouseClick();
}

void DoubleClick(wxWindow* window, const wxPoint& point) {
  MoveTo(window, point);
  wxUIActionSimulator sim;
  sim.MouseDblClick();
}

void PressKey(int keyCode) {
  wxUIActionSimulator sim;
  sim.Char(keyCode);
}

Driver::Driver() {
  m_timer.Bind(wxEVT_TIMER, &Driver::OnTimer, this);
  // Polled while the driver lives: also a dialog after its last step is seen.
  m_timer.StartOnce(kPollMs);
}

Driver::~Driver() { m_timer.Stop(); }

void Driver::When(std::function<bool()> condition, std::function<void()> action, int timeoutMs,
                  std::function<void()> onTimeout, std::string awaited) {
  ++m_stepsGiven;
  if (awaited.empty()) awaited = "step " + std::to_string(m_stepsGiven);
  if (m_steps.empty()) m_frontSince = std::chrono::steady_clock::now();
  m_steps.push_back({std::move(condition), std::move(action),
                     std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs),
                     std::move(onTimeout), std::move(awaited)});
}

void Driver::OnTimer(wxTimerEvent&) {
  // Not armed during a look, so a step's action that runs a modal loop of
  // its own is never looked into again from there.
  Tick();
  // The next look comes a poll after this one has ended, not after it
  // began: a look slower than the poll (a screen capture on a loaded
  // machine) would otherwise find the timer due again at once, and the
  // timer, ahead of GTK's drawing and wx's idle work in the event loop,
  // would keep the windows it waits for from ever being painted.
  m_timer.StartOnce(kPollMs);
}

void Driver::Tick() {
  if (m_steps.empty()) {
    EndUnansweredModal();
    return;
  }
  m_waiting = nullptr;
  Step& step = m_steps.front();
  if (step.condition()) {
    std::function<void()> action = std::move(step.action);
    m_steps.erase(m_steps.begin());
    ++m_stepsDone;
    // The next step's time starts now.
    m_frontSince = std::chrono::steady_clock::now();
    if (!m_steps.empty()) {
      const auto fresh = m_frontSince + std::chrono::seconds(10);
      m_steps.front().deadline = std::max(m_steps.front().deadline, fresh);
    }
    if (action) action();
  } else if (std::chrono::steady_clock::now() > step.deadline) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_frontSince);
    ADD_FAILURE() << "the test's driver gave up waiting for " << step.awaited << " (" << m_stepsDone
                  << " of its steps done) after " << waited.count() << " ms";
    std::function<void()> onTimeout = std::move(step.onTimeout);
    m_steps.clear();
    m_timedOut = true;
    if (onTimeout) onTimeout();
  }
}

void Driver::EndUnansweredModal() {
  wxDialog* open = MessageSeam::ShownModal();
  const auto now = std::chrono::steady_clock::now();
  if (open != m_waiting) {
    m_waiting = open;
    m_waitingSince = now;
    return;
  }
  if (open == nullptr || now - m_waitingSince < std::chrono::milliseconds(kUnansweredMs)) return;
  wxString text;
  if (auto* box = dynamic_cast<wxMessageDialogBase*>(open)) text = box->GetMessage();
  ADD_FAILURE() << "nobody answered the modal dialog \"" << open->GetTitle().utf8_string() << "\" ("
                << text.utf8_string() << ") within " << kUnansweredMs << " ms after the test's driver had done its "
                << m_stepsDone << " steps; ended with Cancel";
  ++m_unanswered;
  m_waiting = nullptr;
  open->EndModal(wxID_CANCEL);
}

int RunModalDriven(wxDialog& dialog, std::vector<Step> steps) {
  Driver driver;
  auto abort = [&dialog] {
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  };
  bool first = true;
  // The first step waits until the window manager has put the dialog on
  // screen, GTK has laid it out at its size there (on two polls in a row,
  // so wx has handled the layout in between) and the manager has given it
  // the keyboard (or a second has passed since it was mapped): clicks and
  // keys sent before then reach other windows, and sizes read before then
  // are GTK's first guesses.
  std::chrono::steady_clock::time_point mappedAt{};
  int settledPolls = 0;
  for (Step& step : steps) {
    auto condition = [&dialog, &mappedAt, &settledPolls, first, c = std::move(step.condition)] {
      if (first) {
        if (!dialog.IsShownOnScreen() || !IsSettled(&dialog)) {
          settledPolls = 0;
          return false;
        }
        if (++settledPolls < 2) return false;
        const auto now = std::chrono::steady_clock::now();
        if (mappedAt == std::chrono::steady_clock::time_point{}) mappedAt = now;
        if (ActiveXWindow() != XWindowOf(&dialog) && now - mappedAt < std::chrono::seconds(1)) return false;
      }
      return !c || c();
    };
    driver.When(condition, std::move(step.action), 10000, abort);
    first = false;
  }
  // After the last step the dialog should end by itself.
  driver.When([] { return false; }, {}, 10000, abort);
  return dialog.ShowModal();
}

int RunModalDriven(wxDialog& dialog, std::function<void()> action) {
  return RunModalDriven(dialog, std::vector<Step>{{nullptr, std::move(action)}});
}

// The screen as the X server holds it. (wxScreenDC on GTK 3 can hand back
// what it read the first time: the tests ask the server themselves.)
wxImage CaptureScreen(wxWindow* window, const wxRect& area) {
  static Display* display = XOpenDisplay(nullptr);
  if (!display) return wxImage();
  const wxPoint origin = window->ClientToScreen(area.GetPosition());
  XImage* x = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, area.width,
                        area.height, AllPlanes, ZPixmap);
  if (!x) return wxImage();
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / mask);
  };
  wxImage image(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int xx = 0; xx < area.width; ++xx) {
      const unsigned long pixel = XGetPixel(x, xx, y);
      image.SetRGB(xx, y, channel(pixel, x->red_mask), channel(pixel, x->green_mask),
                   channel(pixel, x->blue_mask));
    }
  }
  XDestroyImage(x);
  return image;
}

wxColour ScreenPixel(wxWindow* window, const wxPoint& point) {
  const wxImage image = CaptureScreen(window, wxRect(point, wxSize(1, 1)));
  if (!image.IsOk()) return wxColour();
  return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

bool SaveScreen(wxWindow* window, const wxString& path) {
  const wxImage image = CaptureScreen(window, wxRect(wxPoint(0, 0), window->GetClientSize()));
  return image.IsOk() && image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxPoint CentreOf(wxWindow* child) {
  const wxRect r = child->GetRect();
  return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

namespace {

Display* StackingDisplay() {
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

// A window property of 32-bit items (X hands them back as longs).
std::vector<unsigned long> WindowList(Window window, const char* name) {
  std::vector<unsigned long> items;
  Display* display = StackingDisplay();
  if (!display) return items;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace

unsigned long XWindowOf(wxWindow* window) {
  wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
  if (top == nullptr || top->GetHandle() == nullptr) return 0;
  static const auto widgetWindow = Gtk<void* (*)(void*)>("gtk_widget_get_window");
  static const auto windowXid = Gtk<unsigned long (*)(void*)>("gdk_x11_window_get_xid");
  if (widgetWindow == nullptr || windowXid == nullptr) return 0;
  void* gdkWindow = widgetWindow(top->GetHandle());
  return gdkWindow != nullptr ? windowXid(gdkWindow) : 0;
}

std::vector<std::string> AllowedActions(wxWindow* window) {
  std::vector<std::string> names;
  Display* display = StackingDisplay();
  const unsigned long xwindow = XWindowOf(window);
  if (!display || xwindow == 0) return names;
  for (unsigned long atom : WindowList(xwindow, "_NET_WM_ALLOWED_ACTIONS")) {
    if (char* name = XGetAtomName(display, Atom(atom))) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  return names;
}

std::string FixedSizeProblem(wxDialog& dialog) {
  // What the manager allows is read from the show on, while the window
  // settles: a window first taken at another size may be offered a
  // maximise that its title bar then keeps.
  std::string problem;
  const auto read = [&] {
    const std::vector<std::string> actions = AllowedActions(&dialog);
    for (const std::string& action : actions) {
      const bool offered = action.find("MAXIMIZE") != std::string::npos || action == "_NET_WM_ACTION_RESIZE";
      if (offered && problem.find(action) == std::string::npos) problem += "offers " + action + "; ";
    }
    return !actions.empty();
  };
  dialog.Show();
  const bool taken = WaitUntil([&] { return read() && IsSettled(&dialog); });
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  WaitUntil([&] {
    read();
    return std::chrono::steady_clock::now() > settled;
  });
  dialog.Hide();
  WaitUntil([&] { return !IsMapped(XWindowOf(&dialog)); });
  return taken ? problem : "the window manager did not take it; " + problem;
}

void ExpectEachOfferedNoMaximise(const std::vector<NAMED_DIALOG>& dialogs) {
  for (const NAMED_DIALOG& d : dialogs) {
    wxDialog* dialog = d.make();
    ASSERT_NE(dialog, nullptr) << d.name;
    EXPECT_EQ(FixedSizeProblem(*dialog), "") << d.name;
    dialog->Destroy();
    ProcessEvents();
  }
}

std::vector<unsigned long> StackingOrder() {
  Display* display = StackingDisplay();
  if (!display) return {};
  return WindowList(DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING");
}

unsigned long ActiveXWindow() {
  Display* display = StackingDisplay();
  if (!display) return 0;
  const std::vector<unsigned long> active = WindowList(DefaultRootWindow(display), "_NET_ACTIVE_WINDOW");
  return active.empty() ? 0 : active.front();
}

unsigned long FocusXWindow() {
  Display* display = StackingDisplay();
  if (!display) return 0;
  XSync(display, False);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const std::vector<unsigned long> managed = StackingOrder();
  // GTK keeps the focus on a child of its top-level window.
  while (focus != 0 && focus != PointerRoot && std::find(managed.begin(), managed.end(), focus) == managed.end()) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, focus, &root, &parent, &children, &count)) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root) return 0;
    focus = parent;
  }
  return focus == PointerRoot ? 0 : focus;
}

unsigned long TransientFor(unsigned long window) {
  Display* display = StackingDisplay();
  Window parent = 0;
  if (!display || window == 0 || !XGetTransientForHint(display, window, &parent)) return 0;
  return parent;
}

bool Activate(wxWindow* window) {
  wxWindow* top = wxGetTopLevelParent(window);
  if (top == nullptr) return false;
  top->Raise();
  return WaitUntil([top] { return ActiveXWindow() == XWindowOf(top); });
}

wxRect XWindowScreenRect(unsigned long window) {
  Display* display = StackingDisplay();
  XWindowAttributes attributes;
  if (display == nullptr || window == 0 || !XGetWindowAttributes(display, window, &attributes)) return wxRect();
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return wxRect(x, y, attributes.width, attributes.height);
}

wxRect ManagedFrameRect(wxWindow* window) {
  Display* display = StackingDisplay();
  const unsigned long xwindow = XWindowOf(window);
  if (display == nullptr || xwindow == 0) return wxRect();
  const wxRect client = XWindowScreenRect(xwindow);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (client.IsEmpty() ||
      XGetWindowProperty(display, xwindow, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) != Success ||
      data == nullptr) {
    return wxRect();
  }
  wxRect rect;
  if (format == 32 && count == 4) {
    // left, right, top, bottom
    const auto* extents = reinterpret_cast<const long*>(data);
    rect = wxRect(client.x - int(extents[0]), client.y - int(extents[2]), client.width + int(extents[0] + extents[1]),
                  client.height + int(extents[2] + extents[3]));
  }
  XFree(data);
  return rect;
}

wxSize ManagedFrameSize(wxWindow* window) { return ManagedFrameRect(window).GetSize(); }

bool WaitUntilFramed(wxWindow* window, wxRect* framed) {
  // The same on two looks in a row: on a loaded desktop the manager and
  // the toolkit pass through places and sizes on the way.
  wxRect before;
  return WaitUntil([window, framed, &before] {
    *framed = ManagedFrameRect(window);
    const bool steady = !framed->IsEmpty() && *framed == before && IsSettled(window);
    before = *framed;
    if (!steady) wxMilliSleep(20);
    return steady;
  });
}

std::string XWindowTitle(unsigned long window) {
  Display* display = StackingDisplay();
  if (!display || window == 0) return "(none)";
  std::string title;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return "\"" + title + "\"";
}

std::string StackingProblem(wxWindow* window) {
  const unsigned long wanted = XWindowOf(window);
  if (wanted == 0) return "the window has no X window";
  const std::vector<unsigned long> order = StackingOrder();
  std::string problem;
  if (order.empty() || order.back() != wanted) {
    problem = "not the topmost window; from the top:";
    for (auto it = order.rbegin(); it != order.rend(); ++it) problem += " " + XWindowTitle(*it);
  }
  const unsigned long active = ActiveXWindow();
  if (active != wanted) problem += (problem.empty() ? "" : "; ") + std::string("active: ") + XWindowTitle(active);
  const unsigned long focus = FocusXWindow();
  if (focus != wanted) problem += (problem.empty() ? "" : "; ") + std::string("focus: ") + XWindowTitle(focus);
  return problem.empty() ? problem : XWindowTitle(wanted) + ": " + problem;
}

namespace {

bool IsMapped(unsigned long window) {
  Display* display = StackingDisplay();
  XWindowAttributes attributes;
  return display != nullptr && window != 0 && XGetWindowAttributes(display, window, &attributes) &&
         attributes.map_state == IsViewable;
}

// Sends the window manager a request about window (an EWMH client message
// to the root window, four data words).
void AskWindowManager(Display* display, unsigned long window, const char* request, long a, long b, long c, long d) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, request, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a;
  event.xclient.data.l[1] = b;
  event.xclient.data.l[2] = c;
  event.xclient.data.l[3] = d;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

wxSize ServerSize(unsigned long window) {
  Display* display = StackingDisplay();
  XWindowAttributes attributes;
  if (display == nullptr || window == 0 || !XGetWindowAttributes(display, window, &attributes)) {
    return wxSize();
  }
  return wxSize(attributes.width, attributes.height);
}

}  // namespace

std::string RunModalOnTop(wxDialog& dialog) {
  std::string problem;
  Driver driver;
  // GTK's own dialogs (the colour chooser) run a loop of their own that
  // wx does not see: hiding their widget ends it.
  auto end = [&dialog] {
    if (dialog.IsModal()) {
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    using WidgetHide = void (*)(void*);
    static const auto hide = reinterpret_cast<WidgetHide>(dlsym(RTLD_DEFAULT, "gtk_widget_hide"));
    if (hide != nullptr && dialog.GetHandle() != nullptr) hide(dialog.GetHandle());
  };
  driver.When([&dialog] { return IsMapped(XWindowOf(&dialog)) && StackingProblem(&dialog).empty(); },
              [] { PressKey(WXK_ESCAPE); }, 10000,
              [&] {
                problem = IsMapped(XWindowOf(&dialog)) ? StackingProblem(&dialog) : "not on screen";
                end();
              });
  driver.When([&dialog] { return !IsMapped(XWindowOf(&dialog)); }, {}, 5000, [&] {
    problem = "Escape did not end it";
    end();
  });
  // A file chooser ended at once ends its queued work in the message seam
  // that asked for it, after this answer.
  dialog.ShowModal();
  return problem;
}

// Another program, to the X server: a connection of its own.
ScopedOtherClientGrab::ScopedOtherClientGrab() {
  Display* display = XOpenDisplay(nullptr);
  m_display = display;
  if (display == nullptr) return;
  m_held = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask | ButtonReleaseMask,
                        GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  XSync(display, False);
}

ScopedOtherClientGrab::~ScopedOtherClientGrab() { Release(); }

void ScopedOtherClientGrab::Release() {
  auto* display = static_cast<Display*>(m_display);
  if (display == nullptr) return;
  if (m_held) XUngrabPointer(display, CurrentTime);
  XCloseDisplay(display);  // flushes
  m_display = nullptr;
  m_held = false;
}

void RestoreAtMaximisedSize(wxWindow* window) {
  Display* display = StackingDisplay();
  const unsigned long xwindow = XWindowOf(window);
  if (display == nullptr || xwindow == 0) return;
  const wxRect maximised = XWindowScreenRect(xwindow);
  // Remove both maximised states, asked by an application (1).
  const long vertical = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  const long horizontal = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  AskWindowManager(display, xwindow, "_NET_WM_STATE", 0, vertical, horizontal, 1);
  XMoveResizeWindow(display, xwindow, maximised.x, maximised.y, unsigned(maximised.width),
                    unsigned(maximised.height));
  XFlush(display);
}

void CloseByWindowManager(wxWindow* window) {
  Display* display = StackingDisplay();
  const unsigned long xwindow = XWindowOf(window);
  if (display == nullptr || xwindow == 0) return;
  // Asked as a pager or a user's click asks (2).
  AskWindowManager(display, xwindow, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0, 0);
  XFlush(display);
}

Display* ProgramDisplay() {
  static const auto getDefault = Gtk<void* (*)()>("gdk_display_get_default");
  static const auto xDisplay = Gtk<void* (*)(void*)>("gdk_x11_display_get_xdisplay");
  void* gdkDisplay = getDefault != nullptr ? getDefault() : nullptr;
  return gdkDisplay != nullptr && xDisplay != nullptr ? static_cast<Display*>(xDisplay(gdkDisplay)) : nullptr;
}

ScopedEarlyFrameReport::ScopedEarlyFrameReport(wxWindow* window, int left, int right, int top, int bottom) {
  const unsigned long xwindow = XWindowOf(window);
  Display* display = ProgramDisplay();
  if (display == nullptr || xwindow == 0) return;
  // On the program's own connection: a grab there leaves the program served.
  m_display = display;
  XGrabServer(display);
  const long extents[4] = {left, right, top, bottom};
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
  XFlush(display);
  m_made = true;
}

ScopedEarlyFrameReport::~ScopedEarlyFrameReport() { Release(); }

void ScopedEarlyFrameReport::Release() {
  auto* display = static_cast<Display*>(m_display);
  if (display == nullptr) return;
  XUngrabServer(display);
  XFlush(display);
  m_display = nullptr;
}

bool PointerIsFree() {
  ScopedOtherClientGrab other;
  return other.Held();
}

std::vector<std::string> ModalProblemsDuring(const std::function<void()>& command, int* dialogs) {
  std::vector<std::string> problems;
  int count = 0;
  const MessageSeam::Handler previous = MessageSeam::SetHandler([&](const MessageRequest& request) {
    if (request.dialog == nullptr) return request.menu != nullptr ? int(wxID_NONE) : int(wxOK);
    ++count;
    const std::string problem = RunModalOnTop(*request.dialog);
    if (!problem.empty()) problems.push_back(request.kind.utf8_string() + ": " + problem);
    return int(wxID_CANCEL);
  });
  command();
  MessageSeam::SetHandler(previous);
  if (dialogs != nullptr) *dialogs = count;
  return problems;
}

ScopedPipeWatchdog::ScopedPipeWatchdog(const std::string& pipe, std::chrono::milliseconds patience)
    : m_thread([this, pipe, patience] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_done.wait_for(lock, patience, [this] { return m_over; })) return;
        m_freed = true;
        // The other end opens only while a reader is there.
        while (!m_over) {
          const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (writer >= 0) ::close(writer);
          m_done.wait_for(lock, std::chrono::milliseconds(20));
        }
      }) {}

ScopedPipeWatchdog::~ScopedPipeWatchdog() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_over = true;
  }
  m_done.notify_all();
  m_thread.join();
}

bool ScopedPipeWatchdog::GetFreed() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_freed;
}

std::vector<std::string> ChooserTypes(wxFileDialog& dialog) {
  static const auto listFilters = Gtk<void* (*)(void*)>("gtk_file_chooser_list_filters");
  static const auto nth = Gtk<void* (*)(void*, unsigned)>("g_slist_nth_data");
  static const auto length = Gtk<unsigned (*)(void*)>("g_slist_length");
  static const auto freeList = Gtk<void (*)(void*)>("g_slist_free");
  static const auto name = Gtk<const char* (*)(void*)>("gtk_file_filter_get_name");
  std::vector<std::string> types;
  if (listFilters == nullptr || nth == nullptr || length == nullptr || freeList == nullptr || name == nullptr) {
    return types;
  }
  void* filters = listFilters(dialog.GetHandle());
  for (unsigned i = 0, n = length(filters); i < n; ++i) {
    const char* text = name(nth(filters, i));
    types.push_back(text != nullptr ? text : "");
  }
  freeList(filters);
  return types;
}

std::vector<std::string> ChooserFiles(wxFileDialog& dialog, const std::string& folder) {
  // What a GTK file filter is told of a file (GtkFileFilterInfo): the
  // filename, the URI and the shown name.
  struct FILTER_FILE {
    int contains;
    const char* filename;
    const char* uri;
    const char* displayName;
    const char* mimeType;
  };
  static const auto getFilter = Gtk<void* (*)(void*)>("gtk_file_chooser_get_filter");
  static const auto filter = Gtk<int (*)(void*, const FILTER_FILE*)>("gtk_file_filter_filter");
  static const auto newFile = Gtk<void* (*)(const char*)>("g_file_new_for_path");
  static const auto getUri = Gtk<char* (*)(void*)>("g_file_get_uri");
  static const auto queryInfo = Gtk<void* (*)(void*, const char*, int, void*, void*)>("g_file_query_info");
  static const auto displayName = Gtk<const char* (*)(void*)>("g_file_info_get_display_name");
  static const auto unref = Gtk<void (*)(void*)>("g_object_unref");
  static const auto freeText = Gtk<void (*)(void*)>("g_free");
  std::vector<std::string> files;
  void* type = getFilter != nullptr ? getFilter(dialog.GetHandle()) : nullptr;
  if (type == nullptr || filter == nullptr || newFile == nullptr || getUri == nullptr || queryInfo == nullptr ||
      displayName == nullptr || unref == nullptr || freeText == nullptr) {
    return files;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    void* file = newFile(path.c_str());
    char* uri = getUri(file);
    void* info = queryInfo(file, "standard::display-name", 0, nullptr, nullptr);
    const FILTER_FILE asked{1 | 2 | 4, path.c_str(), uri, info != nullptr ? displayName(info) : nullptr, nullptr};
    if (filter(type, &asked) != 0) files.push_back(entry.path().filename().string());
    if (info != nullptr) unref(info);
    freeText(uri);
    unref(file);
  }
  return files;
}

}  // namespace guitest
