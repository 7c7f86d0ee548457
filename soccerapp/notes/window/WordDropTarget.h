// CWordDropTarget: what the notes editor takes from a drop: its own text moved or copied, and files, which open.
#pragma once

#include <wx/richtext/richtextctrl.h>

class wxFileDataObject;
class wxRichTextBufferDataObject;

// The editor's drop target. Text dragged within the editor (or from another
// editor of the program) is inserted as the editor inserts it; files
// dragged from a file manager are not text for the note: they open as they
// do when dropped anywhere else in the main window (kicks, notes), and are
// copied, never moved, so the file manager keeps them.
class CWordDropTarget : public wxRichTextDropTarget {
 public:
  explicit CWordDropTarget(wxRichTextCtrl* editor);

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

 private:
  // Owned by the composite data object the target holds.
  wxRichTextBufferDataObject* m_text = nullptr;
  wxFileDataObject* m_files = nullptr;
};
