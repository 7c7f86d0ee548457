// The notes' document type on a program's document manager: its invisible template and the way files reach it.
#pragma once

#include <wx/docview.h>

// Registers the notes' template (CWordDoc, CWordView in a CWordChildFrame)
// on manager, after the program's own: without document strings and
// invisible (wxTEMPLATE_INVISIBLE), so that the framework's own choice of a
// template (its New list, its Open) never offers it: notes are reached by
// OpenWordDocument and NewWordDocument. Adds the notes' file handlers.
// Returns the template (owned by manager).
wxDocTemplate* AddWordTemplate(wxDocManager& manager);
// The notes' template of manager, or null.
wxDocTemplate* FindWordTemplate(const wxDocManager& manager);
// Whether the program's open path (command line, drops, the recent files,
// File Open) hands path to the notes: ".rtf" or ".txt" in any case, or a
// file of any name whose content is RTF.
bool IsWordPath(const wxString& path);
// Opens path as notes: a document and its window are made and read the
// file. Null when the file cannot be read (the message has been shown and
// nothing stays open). The program's document manager calls it after its
// own check, which brings a file already open to the front instead.
wxDocument* OpenWordDocument(wxDocManager& manager, const wxString& path);
// A new, empty notes document in a window of its own, in front (File >
// New Notes); null when it could not be made.
wxDocument* NewWordDocument(wxDocManager& manager);
// Whether the active view of manager is a notes view (while it is, the main
// frame keeps the bars' context menu closed).
bool IsWordViewActive(const wxDocManager& manager);
