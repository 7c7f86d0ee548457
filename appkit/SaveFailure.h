// The programs' one message for a file they could not write: "Unable to save <path>" and why.
#pragma once

#include <string>

#include <wx/string.h>

// The text: "Unable to save <path>", then on its own line why, in the user's
// words ("The folder is read-only.", "The file is write-protected.", "The
// disk is full.", ...), when the reason is known.
wxString SaveFailureText(const wxString& path, const std::string& reason);

// Why this thread's last file write through WriteFileReplacing failed, in
// the user's words (empty when unknown); the failure is then forgotten.
std::string TakeSaveFailureReason();

// Shows SaveFailureText in a message box with the error icon. A text of
// the program's own (an error of its table, say) may come first, on lines
// of its own.
void ReportSaveFailure(const wxString& path, const std::string& reason, const wxString& before = wxString());
