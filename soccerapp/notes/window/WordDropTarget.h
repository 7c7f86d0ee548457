// CWordDropTarget: what the notes editor takes from a drop: its own text moved or copied, and files, which open.
#pragma once

#include <functional>

#include <wx/richtext/richtextctrl.h>

class wxFileDataObject;
class wxRichTextBufferDataObject;

// The editor's drop target. Text dragged within the editor (or from another
// editor of the program) is inserted as the editor inserts it; files
// dragged from a file manager are not text for the note: they open as they
// do when dropped anywhere else in the main window (kicks, notes), and are
// copied, never moved, so the file manager keeps them. The editor may take
// the text itself (dropText: false when it refused it, and nothing moves).
class CWordDropTarget : public wxRichTextDropTarget {
 public:
  using DROP_TEXT = std::function<bool(wxDragResult kind, wxDataObject* text)>;
  explicit CWordDropTarget(wxRichTextCtrl* editor, DROP_TEXT dropText = {});

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

 private:
  // Owned by the composite data object the target holds.
  wxRichTextBufferDataObject* m_text = nullptr;
  wxFileDataObject* m_files = nullptr;
  DROP_TEXT m_dropText;
};
