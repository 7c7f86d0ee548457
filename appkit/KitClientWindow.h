// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#pragma once

#include <wx/defs.h>

#include <vector>

#include <wx/aui/tabmdi.h>

// The document windows' notebook of the kit's main frame. Tiling gives each
// window a tab control of its own, in the order of the pages, every pane
// the same size: wx's own splits give a new pane half of the area or a fixed
// 180 pixels. Tiled panes are laid out again in equal shares whenever the
// area changes size (a restore, a maximise, a bar shown), until the user
// moves one of them (a tab dragged) or resizes one (a sash dragged), or a
// window comes or goes; from then on they keep their sizes as any split
// does, the first window's pane taking the change.
class CKitClientWindow : public wxAuiMDIClientWindow {
 public:
  explicit CKitClientWindow(wxAuiMDIParentFrame* parent);
  ~CKitClientWindow() override;

  // Side by side for wxVERTICAL (Tile Vertically), one above the other for
  // wxHORIZONTAL; fewer than two windows stay as they are. The window in
  // front stays in front.
  void Tile(wxOrientation orientation);
  // Whether the panes are still laid out as tiles on every resize.
  bool IsTiled() const { return m_bTiled; }

 private:
  // Gives the tiled panes equal shares of the area as it is now; false when
  // they are no longer the ones tiled.
  bool LayOutTiles();
  // The lengths (along the tiling) of the panes after the first, as they are.
  std::vector<int> TileLengths() const;
  // Whether every page is still alone in the tab control it was tiled in.
  bool SameTiles();
  void OnSize(wxSizeEvent& event);
  void OnMouseUp(wxMouseEvent& event);

  bool m_bTiled = false;
  wxOrientation m_orientation = wxVERTICAL;
  // The panes' windows of the tiles, the pages and their tab controls, in
  // page order.
  std::vector<wxWindow*> m_tilePanes;
  std::vector<wxWindow*> m_tilePages;
  std::vector<wxAuiTabCtrl*> m_tileTabs;
  // What the last layout gave the panes after the first.
  std::vector<int> m_laidLengths;
  // Sees the area's events before its layout manager does.
  wxEvtHandler* m_watcher = nullptr;
};
