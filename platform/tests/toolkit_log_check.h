// ToolkitLogCheck: a warning or critical the toolkit logs (GTK, GDK, GLib) fails the test binary that caused it.
#pragma once

#include <string>
#include <vector>

namespace guitest {

// What GLib's log carries of a message: its domain ("Gtk", "GLib-GObject")
// and its text, as printed after "<domain>-CRITICAL **: <time>: ".
struct TOOLKIT_LOG_LINE {
  std::string domain;
  std::string message;
};

// Toolkit messages that are not ours and cannot be mended, let through by
// their exact domain and text (each with the reason beside it in the .cpp).
const std::vector<TOOLKIT_LOG_LINE>& ToolkitNoise();

// Lets through a line only this process logs (one naming a file of its
// scratch folder, say), as ToolkitNoise() does: by its exact domain and
// text, and keeps it off standard error: its cause is known and said by the
// caller beside the call, with why it cannot be mended.
void LetThroughToolkitLine(TOOLKIT_LOG_LINE line);

// The line a logged message fails with: "<domain>-<LEVEL>: <message>".
std::string FormatToolkitLine(const char* domain, const char* level, const char* message);

// From the call on, every message of GLib's log at the levels warning,
// critical or error that is not in ToolkitNoise() nor let through fails the
// running test, naming the message; one logged while no test runs (the
// toolkit starting or ending, between cases) is kept for
// ToolkitLinesOutsideTests. Every message but those let through still goes
// on to standard error as before. Call it before the
// toolkit starts, once per process.
void FailOnToolkitWarnings();

// The lines logged while no test ran, as FormatToolkitLine gives them.
std::vector<std::string> ToolkitLinesOutsideTests();

// The test binary's exit status: result, or 1 with each line logged outside
// any test on standard error when there were such lines.
int ResultWithToolkitLines(int result);

}  // namespace guitest
