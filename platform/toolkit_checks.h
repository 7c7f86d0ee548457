// ToolkitChecks: where a failed wxWidgets check goes in the programs: to the log, never to the user.
#pragma once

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

}  // namespace ToolkitChecks
