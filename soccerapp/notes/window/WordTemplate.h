// The notes' document type on a program's document manager: its invisible template and the files it takes.
#pragma once

#include <wx/docview.h>

// Registers the notes' template (CWordDoc, CWordView in a CWordChildFrame)
// on manager, after the program's own, with the notes' file types (".rtf",
// ".txt"): it takes the paths IsWordPath takes, so that the program's
// document manager opens those as notes, and makes the notes of File New.
// It is invisible (wxTEMPLATE_INVISIBLE): the framework's own choice of a
// template (its New list, its Open) never offers it. Adds the notes' file
// handlers. Returns the template (owned by manager).
wxDocTemplate* AddWordTemplate(wxDocManager& manager);
// The notes' template of manager, or null.
wxDocTemplate* FindWordTemplate(const wxDocManager& manager);
// Whether the program's open path (command line, drops, the recent files,
// File Open) hands path to the notes: ".rtf" or ".txt" in any case, or a
// file of any name whose content is RTF.
bool IsWordPath(const wxString& path);
// Whether the active view of manager is a notes view (while it is, the main
// frame keeps the bars' context menu closed).
bool IsWordViewActive(const wxDocManager& manager);
