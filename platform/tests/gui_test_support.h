// Helpers for tests that drive real windows on the test display (Xvfb).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxDialog;
class wxFileDialog;
class wxImage;
class wxWindow;
struct _XDisplay;

// A failed assertion shows a wxString as its text: GoogleTest would otherwise
// take it for a container and print the code of each character.
inline void PrintTo(const wxString& text, std::ostream* out) { *out << '"' << text.utf8_string() << '"'; }

namespace guitest {

// Processes pending and idle events once.
void ProcessEvents();
// Processes events until condition holds; false when it still does not after
// timeoutMs (a bound for broken cases, never a pace).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Shows a top-level window and waits until it is on screen.
bool ShowAndWait(wxWindow* window);
// Whether window's top-level window is mapped and viewable: under a window
// manager that comes some time after Show, once the manager has framed it
// (and a Hide before then may be overtaken by the late show).
// Once true, GTK has also read the map: a Hide after it hides for good.
bool IsMappedOnScreen(wxWindow* window);
// Processes events until the server maps every top-level window the program
// shows and unmaps every one it hides, and GTK has read it: what a user waits
// to see after a command before giving the next. False when windows still
// disagree after timeoutMs.
bool WaitForWindowManager(int timeoutMs = 2000);
// Mapped, and GTK has laid the top-level window out at the size the server
// gave it: sizes and positions read now are the ones the user sees.
bool IsSettled(wxWindow* window);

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
// are polled 10 ms after the last look ended, so that however slow a look
// is, the event loop draws and runs its idle work in between. A step still waiting after its timeout fails the
// running test naming what it awaited (awaited, else its number), drops the
// rest and runs onTimeout (e.g. to end a modal loop so the test fails
// instead of hanging). While the driver lives and has no step left, a modal
// dialog nobody answers (an unexpected second question, say) is ended with
// wxID_CANCEL after kUnansweredMs, failing the test with its title and text:
// no dialog shown under a driver can hang the test binary.
class Driver {
 public:
  static constexpr int kUnansweredMs = 10000;
  static constexpr int kPollMs = 10;

  Driver();
  ~Driver();
  void When(std::function<bool()> condition, std::function<void()> action,
            int timeoutMs = 10000, std::function<void()> onTimeout = {}, std::string awaited = {});
  bool Pending() const { return !m_steps.empty(); }
  bool TimedOut() const { return m_timedOut; }
  // The modal dialogs this driver ended because nobody answered them.
  int Unanswered() const { return m_unanswered; }

 private:
  struct Step {
    std::function<bool()> condition;
    std::function<void()> action;
    std::chrono::steady_clock::time_point deadline;
    std::function<void()> onTimeout;
    std::string awaited;
  };
  void OnTimer(wxTimerEvent& event);
  void Tick();
  void EndUnansweredModal();

  wxTimer m_timer;
  std::vector<Step> m_steps;
  int m_stepsGiven = 0;
  int m_stepsDone = 0;
  // Since when the first step left has been waited for.
  std::chrono::steady_clock::time_point m_frontSince;
  bool m_timedOut = false;
  // The modal dialog seen open with no step left, and since when.
  wxDialog* m_waiting = nullptr;
  std::chrono::steady_clock::time_point m_waitingSince;
  int m_unanswered = 0;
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

// Stacking and focus as the window manager keeps them, read from the X
// server. X window ids; 0 stands for none.
//
// The X window of a window's top-level window (0 before it is realised).
unsigned long XWindowOf(wxWindow* window);
// The managed windows of the screen, bottom to top (_NET_CLIENT_LIST_STACKING).
std::vector<unsigned long> StackingOrder();
// The window the manager marks active (_NET_ACTIVE_WINDOW).
unsigned long ActiveXWindow();
// The managed window that holds the keyboard focus (XGetInputFocus, walked
// up to the managed window around it).
unsigned long FocusXWindow();
// The window a window is transient for (WM_TRANSIENT_FOR).
unsigned long TransientFor(unsigned long window);
// Raises a window's top-level window and waits until the manager has made
// it the active one; false when it does not become active.
bool Activate(wxWindow* window);
// What the window manager lets the user do with a window's top-level window
// (_NET_WM_ALLOWED_ACTIONS, as atom names: "_NET_WM_ACTION_MAXIMIZE_HORZ",
// ...); empty before the manager has taken it.
std::vector<std::string> AllowedActions(wxWindow* window);
// Shows a dialog the user cannot resize (modeless), waits until the window
// manager has taken it, then hides it: empty when the manager offers
// neither maximise nor resize for it; otherwise what it offers.
std::string FixedSizeProblem(wxDialog& dialog);
// A dialog of a table of cases: its name for messages and how it is made
// (null: it could not be).
struct NAMED_DIALOG {
  const char* name;
  std::function<wxDialog*()> make;
};
// Makes each dialog in turn, expects FixedSizeProblem of it to be empty and
// destroys it.
void ExpectEachOfferedNoMaximise(const std::vector<NAMED_DIALOG>& dialogs);
// Where a managed window (its client part, without the manager's frame)
// lies on the screen; empty when there is no such window.
wxRect XWindowScreenRect(unsigned long window);
// The program's own connection to the X server (GDK's).
_XDisplay* ProgramDisplay();
// The size of top-level window with the frame its manager gives it now
// (its client part and the borders _NET_FRAME_EXTENTS reports), as the
// toolkit reports it once it has learned that frame; empty when unknown.
wxSize ManagedFrameSize(wxWindow* window);
// Where a top-level window lies on the screen with the frame its manager
// gives it, as the server has it now (the toolkit's own figures may lag);
// empty while the manager has not framed it.
wxRect ManagedFrameRect(wxWindow* window);
// Waits until window is settled and framed, the same on two looks in a row;
// framed then holds its ManagedFrameRect. False when that did not come.
bool WaitUntilFramed(wxWindow* window, wxRect* framed);
// A window's title as the manager shows it, for messages.
std::string XWindowTitle(unsigned long window);
// Empty when window's top-level window is the topmost window of the screen,
// the active one and has the keyboard focus; otherwise what is wrong, naming
// the windows from the top down.
std::string StackingProblem(wxWindow* window);
// Runs a modal dialog for real (a message seam handler's request, say) until
// it is the topmost window of the screen with the keyboard, then presses
// Escape, which must end it. Empty when it went so; otherwise what went
// wrong (the dialog is then ended from here).
std::string RunModalOnTop(wxDialog& dialog);
// Runs command with every modal dialog it opens run for real through
// RunModalOnTop (and answered Cancel; message boxes OK, menus nothing):
// what went wrong with each dialog, by its kind; dialogs counts them.
std::vector<std::string> ModalProblemsDuring(const std::function<void()>& command, int* dialogs);
// The program's settings file for one test case: while it lives,
// ORVEX_CONFIG names a fresh file of the running case's own (beside the
// current one, "<suite>.<case>.conf"); afterwards the file is removed and
// ORVEX_CONFIG is as before. A case that starts a program over it finds the
// program's defaults, whatever the cases before it saved.
class ScopedSettingsFile {
 public:
  ScopedSettingsFile() {
    const char* current = std::getenv("ORVEX_CONFIG");
    m_hadPrevious = current != nullptr;
    if (m_hadPrevious) m_previous = current;
    const char* scratch = std::getenv("ORVEX_TEST_SCRATCH");
    const std::filesystem::path folder =
        scratch != nullptr ? std::filesystem::path(scratch)
        : m_hadPrevious    ? std::filesystem::path(m_previous).parent_path()
                           : std::filesystem::temp_directory_path();
    std::string name = "settings";
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
      name = std::string(info->test_suite_name()) + "." + info->name();
    }
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    m_path = (folder / (name + ".conf")).string();
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    setenv("ORVEX_CONFIG", m_path.c_str(), 1);
  }
  ~ScopedSettingsFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
    if (m_hadPrevious) {
      setenv("ORVEX_CONFIG", m_previous.c_str(), 1);
    } else {
      unsetenv("ORVEX_CONFIG");
    }
  }
  ScopedSettingsFile(const ScopedSettingsFile&) = delete;
  ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;
  const std::string& GetPath() const { return m_path; }

 private:
  std::string m_path;
  std::string m_previous;
  bool m_hadPrevious = false;
};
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

// Asks the window manager to restore window's maximised top-level window,
// then to give it back the place and size it had maximised, as IceWM's
// restore leaves a window that was maximised as it was first shown.
void RestoreAtMaximisedSize(wxWindow* window);
// Asks the window manager to close window's top-level window, as a click
// on its title bar's close box does.
void CloseByWindowManager(wxWindow* window);

// Stands in, while it lives, for a window manager that reports its frame
// (_NET_FRAME_EXTENTS: left, right, top, bottom) for a window before it has
// taken the window, as xfwm4 and IceWM do, even for a borderless one: the
// report is set on window's top-level window while the X server serves this
// program alone, so that the program reads it before the manager's own
// answer. Release (or the end) gives the server back to the other clients;
// call it soon, the manager waits meanwhile.
class ScopedEarlyFrameReport {
 public:
  ScopedEarlyFrameReport(wxWindow* window, int left, int right, int top, int bottom);
  ~ScopedEarlyFrameReport();
  ScopedEarlyFrameReport(const ScopedEarlyFrameReport&) = delete;
  ScopedEarlyFrameReport& operator=(const ScopedEarlyFrameReport&) = delete;
  // Whether the report was set (the window was realised).
  bool Made() const { return m_made; }
  void Release();

 private:
  void* m_display = nullptr;
  bool m_made = false;
};

// Frees opens that wait on a named pipe: after patience, unless the scope
// has ended, it opens the pipe's other end and closes it again, so that a
// reader waiting there sees the pipe's end, and goes on so until the scope
// ends; GetFreed says whether it had to (the open under test waited).
class ScopedPipeWatchdog {
 public:
  ScopedPipeWatchdog(const std::string& pipe, std::chrono::milliseconds patience);
  ~ScopedPipeWatchdog();
  ScopedPipeWatchdog(const ScopedPipeWatchdog&) = delete;
  ScopedPipeWatchdog& operator=(const ScopedPipeWatchdog&) = delete;
  bool GetFreed();

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_over = false;
  bool m_freed = false;
  std::thread m_thread;
};

// What a file dialog's chooser offers: the names of its file types, in
// order, and the files of folder (each its name's bytes) that its type
// chosen now takes, asked of the type as the chooser asks it of each file
// it lists (the file's path, its URI and the name the chooser shows).
std::vector<std::string> ChooserTypes(wxFileDialog& dialog);
std::vector<std::string> ChooserFiles(wxFileDialog& dialog, const std::string& folder);

}  // namespace guitest
