// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#pragma once

#include <wx/defs.h>

#include <wx/aui/tabmdi.h>

// The document windows' notebook of the kit's main frame. Tiling gives each
// window a tab control of its own, in the order of the pages, every pane
// the same size: wx's own splits give a new pane half of the area or a fixed
// 180 pixels. The panes keep their sizes when the area changes size, as any
// split does (the first window's pane takes the change); the user's sashes
// move them.
class CKitClientWindow : public wxAuiMDIClientWindow {
 public:
  explicit CKitClientWindow(wxAuiMDIParentFrame* parent) : wxAuiMDIClientWindow(parent) {}

  // Side by side for wxVERTICAL (Tile Vertically), one above the other for
  // wxHORIZONTAL; fewer than two windows stay as they are.
  void Tile(wxOrientation orientation);
};
