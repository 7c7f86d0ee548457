// PointerGrab: a window takes all pointer input (an active pointer grab) once the desktop lets it.
#pragma once

class wxWindow;

// The outcome of one attempt to take the pointer.
enum class POINTER_GRAB {
  kTaken,        // the window has the pointer and the toolkit's mouse capture
  kNotOnScreen,  // the window is not made or not mapped yet: try again later
  kRefused,      // the system refused (another program holds the pointer)
};

// wxWidgets' CaptureMouse on GTK grabs without asking whether the grab took,
// and stops on a failed check when the window is not made yet: a window
// created a moment ago, or whose top-level window the window manager has
// not mapped yet, has no pointer then. Take the pointer through here: the
// window gets the toolkit's capture only once the system has granted the
// grab, so that wxWindow::HasCapture means what it says.
class PointerGrab {
 public:
  static POINTER_GRAB Take(wxWindow& window);
  // Gives the pointer back when the window has it.
  static void Release(wxWindow& window);

  // For tests: while set, every grab is refused as another program's grab
  // would refuse it (the window still gets every input that lands on it).
  static void SetRefusedForTests(bool refused);
};
