// Helpers for tests that drive real windows on the test display (Xvfb).
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

class wxDialog;
class wxImage;
class wxWindow;

namespace guitest {

// Processes pending and idle events once.
void ProcessEvents();
// Processes events until condition holds; false when it still does not after
// timeoutMs (a bound for broken cases, never a pace).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Shows a top-level window and waits until it is on screen.
bool ShowAndWait(wxWindow* window);

// Input through the X server, as a user would give it; points are in the
// window's client coordinates. They only send: wait for what they cause.
void MoveTo(wxWindow* window, const wxPoint& point);
void Press(wxWindow* window, const wxPoint& point);
void Release(wxWindow* window, const wxPoint& point);
void Click(wxWindow* window, const wxPoint& point);
void DoubleClick(wxWindow* window, const wxPoint& point);
void PressKey(int keyCode);

// Runs steps from the event loop, modal loops included, each once its
// condition holds, in order: input for windows that run modally. Conditions
// are polled every 10 ms. A step still waiting after its timeout drops the
// rest and runs onTimeout (e.g. to end a modal loop so the test fails
// instead of hanging).
class Driver {
 public:
  Driver();
  ~Driver();
  void When(std::function<bool()> condition, std::function<void()> action,
            int timeoutMs = 10000, std::function<void()> onTimeout = {});
  bool Pending() const { return !m_steps.empty(); }
  bool TimedOut() const { return m_timedOut; }

 private:
  struct Step {
    std::function<bool()> condition;
    std::function<void()> action;
    std::chrono::steady_clock::time_point deadline;
    std::function<void()> onTimeout;
  };
  void OnTimer(wxTimerEvent& event);

  wxTimer m_timer;
  std::vector<Step> m_steps;
  bool m_inTick = false;
  bool m_timedOut = false;
};

// Runs dialog modally; once it is on screen the steps run in order (each
// condition is checked after the dialog shows). A dialog still open when a
// step times out, or 10 s after the last step, ends with wxID_ABORT.
struct Step {
  std::function<bool()> condition;
  std::function<void()> action;
};
int RunModalDriven(wxDialog& dialog, std::vector<Step> steps);
int RunModalDriven(wxDialog& dialog, std::function<void()> action);

// What the screen shows of a window (client coordinates), read from the X
// server.
wxImage CaptureScreen(wxWindow* window, const wxRect& area);
wxColour ScreenPixel(wxWindow* window, const wxPoint& point);
// Writes what the screen shows of a window to a PNG file, for looking at a
// failing test.
bool SaveScreen(wxWindow* window, const wxString& path);
// The centre of a child window in its parent's client coordinates.
wxPoint CentreOf(wxWindow* child);

// Another program holding the pointer (an active grab by another X client)
// while it lives, or until Release.
class ScopedOtherClientGrab {
 public:
  ScopedOtherClientGrab();
  ~ScopedOtherClientGrab();
  ScopedOtherClientGrab(const ScopedOtherClientGrab&) = delete;
  ScopedOtherClientGrab& operator=(const ScopedOtherClientGrab&) = delete;
  // Whether the server gave it the pointer.
  bool Held() const { return m_held; }
  void Release();

 private:
  void* m_display = nullptr;
  bool m_held = false;
};
// Whether the pointer is free: another program could take it now (no
// window of this one holds it).
bool PointerIsFree();

}  // namespace guitest
