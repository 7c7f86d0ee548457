// CWordDropTarget: what the notes editor takes from a drop: its own text moved or copied, and files, which open.
#include "soccerapp/notes/window/WordDropTarget.h"

#include <utility>

#include <wx/dataobj.h>

#include "appkit/KitWelcome.h"

CWordDropTarget::CWordDropTarget(wxRichTextCtrl* editor, DROP_TEXT dropText)
    : wxRichTextDropTarget(editor), m_dropText(std::move(dropText)) {
  // The editor's own format first, as wx's target takes it; file names
  // beside it.
  auto* composite = new wxDataObjectComposite;
  m_text = new wxRichTextBufferDataObject(new wxRichTextBuffer);
  m_files = new wxFileDataObject;
  composite->Add(m_text, true);
  composite->Add(m_files);
  SetDataObject(composite);
}

wxDragResult CWordDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def) {
  const wxDragResult result = wxRichTextDropTarget::OnDragOver(x, y, def);
  if (result == wxDragNone || result == wxDragError || result == wxDragCancel) return result;
  return GetMatchingPair() == wxDataFormat(wxDF_FILENAME) ? wxDragCopy : result;
}

wxDragResult CWordDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def) {
  if (!GetData()) return wxDragNone;
  auto* composite = static_cast<wxDataObjectComposite*>(GetDataObject());
  if (composite->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME))
    return CKitFileDropTarget::OpenDroppedFiles(m_files->GetFilenames()) ? wxDragCopy : wxDragNone;
  // The editor inserts what its own format holds.
  if (m_dropText) return m_dropText(def, m_text) ? def : wxDragNone;
  m_rtc->OnDrop(x, y, def, m_text);
  return def;
}
