// ToolkitChecks: where a failed wxWidgets check goes in the programs: to the log, never to the user.
#pragma once

#include <functional>

#include <wx/string.h>

namespace ToolkitChecks {

// The line logged for a failed check: its place (file:line function), the
// condition and the toolkit's message.
wxString FormatFailure(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message);

// A failed toolkit check is written to standard error with its place and
// the program goes on: no dialog stops the user. Both programs install it
// first thing; tests install their own handler, which fails the test.
void LogFailures();

// The line a program prints when it cannot open its display: the program's
// name and the display it was given (DISPLAY), or that it was given none.
wxString NoDisplayText(const wxString& program, const char* display);

// Starts the toolkit by start (the application's own start-up). Without a
// display the toolkit says so in its log, whose target of a GUI program is a
// message box that cannot show then: whatever start logs is held back, and
// when start fails NoDisplayText for the DISPLAY of the environment is the
// one line on standard error. When it succeeds, what it logged goes on to
// the log as usual. Answers start's result.
bool StartToolkit(const wxString& program, const std::function<bool()>& start);

}  // namespace ToolkitChecks
