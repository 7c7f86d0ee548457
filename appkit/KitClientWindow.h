// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#pragma once

#include <wx/defs.h>

#include <vector>

#include <wx/aui/tabmdi.h>

class wxDocument;

// The document windows' notebook of the kit's main frame. Tiling gives each
// window a tab control of its own, in the order of the pages, every pane
// the same size: wx's own splits give a new pane half of the area or a fixed
// 180 pixels. Tiled panes are laid out again in equal shares whenever the
// area changes size (a restore, a maximise, a bar shown), until the user
// moves one of them (a tab dragged) or resizes one (a sash dragged), or a
// window comes or goes; from then on they keep their sizes as any split
// does, the first window's pane taking the change. A window whose bars need
// more than an equal share (notes) gets their width, the others share the
// rest; one that comes new into tiled panes, too narrow for it in the pane
// it went into, has them tiled again with a pane of its own.
//
// A window closed that is not the one in front leaves the window in front
// as it is. The window in front closed gives the front to the window a user
// sees next: another window of its document when it has one, else the tab
// that takes its place in its pane, else the pane after it (or before it,
// for the last), never the first tab by its index.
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
  // Brings the next window in the tabs' order to the front (the previous
  // one with forward false), from the last back to the first, the
  // keyboard in it: Ctrl+Tab and Ctrl+Shift+Tab. False with fewer than two.
  bool BringNeighbourToFront(bool forward);

  bool RemovePage(size_t page) override;

 protected:
  int DoModifySelection(size_t n, bool events) override;

 private:
  // The window to bring to the front when page goes (above); the one in
  // front when page is not.
  wxWindow* ChooseNextFront(size_t page);
  // What a window needs along the tiling (0: any share will do).
  static int LeastLength(wxWindow* page, wxOrientation orientation);
  // A window that came new into tiled panes, too narrow in the pane it went
  // into: the windows are tiled again, its pane as wide as it needs.
  void FitNewPage(wxWindow* page, wxOrientation orientation);
  // Each pane shows the window of its tab in front.
  void ShowPanesFront();
  // The document a window shows (null: none, or its view has gone).
  static wxDocument* DocumentOf(wxWindow* page);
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
  // The windows there were at the last change of the one in front.
  size_t m_nPagesSeen = 0;
  // While a window goes: the one the manager's choice is turned to.
  wxWindow* m_pRemovalFront = nullptr;
  // The document of the window that last came to the front (its view goes
  // before its window does); compared only, never used.
  const wxDocument* m_pFrontDocument = nullptr;
};
