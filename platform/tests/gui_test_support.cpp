// Helpers for tests that drive real windows on the test display (Xvfb).
#include "platform/tests/gui_test_support.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/window.h>

// Last: Xlib's macros (None, Bool) clash with names in the headers above.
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

bool ShowAndWait(wxWindow* window) {
  window->Show();
  window->Raise();
  if (!WaitUntil([window] { return window->IsShownOnScreen(); })) return false;
  ProcessEvents();
  return true;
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

Driver::Driver() { m_timer.Bind(wxEVT_TIMER, &Driver::OnTimer, this); }

Driver::~Driver() { m_timer.Stop(); }

void Driver::When(std::function<bool()> condition, std::function<void()> action, int timeoutMs,
                  std::function<void()> onTimeout) {
  m_steps.push_back({std::move(condition), std::move(action),
                     std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs),
                     std::move(onTimeout)});
  if (!m_timer.IsRunning()) m_timer.Start(10);
}

void Driver::OnTimer(wxTimerEvent&) {
  if (m_inTick || m_steps.empty()) return;
  m_inTick = true;
  Step& step = m_steps.front();
  if (step.condition()) {
    std::function<void()> action = std::move(step.action);
    m_steps.erase(m_steps.begin());
    // The next step's time starts now.
    if (!m_steps.empty()) {
      const auto fresh = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      m_steps.front().deadline = std::max(m_steps.front().deadline, fresh);
    }
    if (action) action();
  } else if (std::chrono::steady_clock::now() > step.deadline) {
    std::function<void()> onTimeout = std::move(step.onTimeout);
    m_steps.clear();
    m_timedOut = true;
    if (onTimeout) onTimeout();
  }
  if (m_steps.empty()) m_timer.Stop();
  m_inTick = false;
}

int RunModalDriven(wxDialog& dialog, std::vector<Step> steps) {
  Driver driver;
  auto abort = [&dialog] {
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  };
  bool first = true;
  for (Step& step : steps) {
    auto condition = [&dialog, first, c = std::move(step.condition)] {
      if (first && !dialog.IsShownOnScreen()) return false;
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

bool PointerIsFree() {
  ScopedOtherClientGrab other;
  return other.Held();
}

}  // namespace guitest
