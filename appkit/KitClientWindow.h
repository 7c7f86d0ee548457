// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#pragma once

#include <wx/defs.h>

#include <utility>
#include <vector>

#include <wx/aui/tabmdi.h>
#include <wx/weakref.h>

#include "appkit/core/AreaLayout.h"

class wxDocTemplate;
class wxDocument;

// The document windows' notebook of the kit's main frame. Tiling gives the
// windows panes side by side (or one above the other), in the order of the
// pages, every pane the same size: wx's own splits give a new pane half of
// the area or a fixed 180 pixels. Which windows share a pane is one rule
// (CalcAreaPanes), whatever order the windows came in and whatever route
// (a file opened, a window closed, Tile, a resize): each window gets a pane
// of its own when the area has room for all of them at their least sizes;
// else windows of one kind (one document template) share panes as tabs, the
// kind that needs the most room first (notes, in one pane), then the others
// in as few panes as it takes; one pane for each kind (a kick beside a note)
// before all share one. A window's least size is what its bars need (its
// sizer's least size: the notes' format bar); a view that draws a scene
// (CKitFrameView::NeedsUsablePane: a kick's or a swing's 3D view) needs
// kLeastSceneSide x kLeastSceneSide (250 x 250) pixels: smaller, the figure
// is cut. A pane's tab row shows its active tab whole with its close box,
// scrolled when its tabs are wider than it, and that tab is drawn as the
// active one (bold) in the pane of the window in front. Tiled panes are laid
// out again in equal shares (and shared out again as the room allows)
// whenever the area changes size (a restore, a maximise, a bar shown), a
// window comes or a tiled window closes, until the user moves one of them (a
// tab dragged) or resizes one (a sash dragged); from then on they keep their
// sizes as any split does, the first window's pane taking the change, and a
// pane that closes leaves its room to the others in the shares the user gave
// them. A window whose bars need more than an equal share (notes) gets their
// width, the others share the rest. A window that comes new goes into a pane
// of its own kind when the one it came into holds other kinds only (a note
// beside notes, not into a narrow kick's pane); into tiled panes, or beside
// windows of another kind in one pane, it has the windows tiled again.
//
// A window closed that is not the one in front leaves the window in front
// as it is. The window in front closed gives the front to the window a user
// sees next: another window of its document when it has one, else the tab
// that takes its place in its pane, else the pane after it (or before it,
// for the last), never the first tab by its index.
class CKitClientWindow : public wxAuiMDIClientWindow {
 public:
  // The least width and height, in pixels, of a view that draws a scene.
  static constexpr int kLeastSceneSide = ::kLeastSceneSide;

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
  // What a pane holding pages needs along the tiling: the most any of them
  // needs, and side by side a tab row that shows each tab whole.
  int CalcPaneLeast(const std::vector<wxWindow*>& pages, wxOrientation orientation);
  // Pages as the area's rule sees them: kind (in the order of their first
  // pages), least size, tab; and the area's borders, sashes and tab rows.
  std::vector<AREA_WINDOW> CalcAreaWindows(const std::vector<wxWindow*>& pages);
  AREA_METRICS CalcAreaMetrics();
  // Each pane's tab row shows its active tab whole, drawn as the active one
  // in the pane of the window in front; later, once the area's layout
  // manager has sized the panes (later).
  void ShowActiveTabs();
  void ShowActiveTabsLater();
  // The first tab a row shows to keep its active tab whole.
  size_t CalcActiveTabOffset(wxAuiTabCtrl* tabs, AREA_METRICS metrics);
  // Has a row show the tab it was given once it is next drawn.
  void WatchTabRow(wxAuiTabCtrl* tabs);
  // Whether every page is in one pane of tabs (the user split none).
  bool AllInOnePane();
  // The kind of a window: its document's template (null: none).
  static const wxDocTemplate* KindOf(wxWindow* page);
  // The window whose pane page stays in (CKitFrameView::GetPaneHost), when
  // it is another window of the area; else null.
  wxWindow* HostOf(wxWindow* page) const;
  // The pages of each pane the tiling makes at the area's present size, in
  // pane order (each pane's pages in page order).
  std::vector<std::vector<wxWindow*>> CalcTileGroups(wxOrientation orientation);
  // Moves page into another tab control as its last tab.
  void MoveToTabs(wxWindow* page, wxAuiTabCtrl* tabs);
  // A window that came new: into a pane of its own kind when the one it
  // came into holds other kinds only; into tiled panes (wasTiled), too
  // narrow in the pane it went into, the windows are tiled again, its pane
  // as wide as it needs, else it is one of the tiles of its pane.
  void PlaceNewPage(wxWindow* page, bool wasTiled);
  // Tiles again once the events in hand are done (once for many asks);
  // with regroupedOnly, only if the windows' sharing of panes is then still
  // not the one the area calls for (a size passed through on the way, a
  // restore or a maximise, tiles nothing, and a sash the user has started
  // to drag is left to him).
  void TileLater(bool regroupedOnly = false);
  // Each pane's tab control with the window of its tab in front.
  std::vector<std::pair<wxAuiTabCtrl*, wxWindow*>> PanesFront();
  // Each pane shows the window of its tab in front.
  void ShowPanesFront();
  // Each pane's window in front lays its own windows out at its size and
  // paints.
  void LayOutFrontPages();
  // Has page and its windows paint once the events in hand are done.
  void PaintLater(wxWindow* page);
  // The document a window shows (null: none, or its view has gone).
  static wxDocument* DocumentOf(wxWindow* page);
  // Gives the tiled panes equal shares of the area as it is now; false when
  // they are no longer the ones tiled.
  bool LayOutTiles();
  // Gives the tiled panes after the first these lengths along the tiling,
  // the first the rest.
  void PlaceTiles(const std::vector<int>& lengths);
  // Tiled panes the user sized, one of them gone: the others share the
  // area in the shares of their lengths before (sized, in pane order).
  void ShareOutSized(const std::vector<int>& sized);
  // The lengths (along the tiling) of the panes after the first, as they are.
  std::vector<int> TileLengths() const;
  // Whether every page is still in the tab control it was tiled in, with
  // the pages tiled with it only (besides: a page that came since, aside).
  bool SameTiles(const wxWindow* besides = nullptr);
  void OnSize(wxSizeEvent& event);
  void OnMouseUp(wxMouseEvent& event);

  bool m_bTiled = false;
  wxOrientation m_orientation = wxVERTICAL;
  // The panes' windows of the tiles, the pages of each and their tab
  // controls, in pane order.
  std::vector<wxWindow*> m_tilePanes;
  std::vector<std::vector<wxWindow*>> m_tileGroups;
  std::vector<wxAuiTabCtrl*> m_tileTabs;
  // A tiling asked for after the events in hand, and whether only for
  // another sharing of the panes.
  bool m_bTilePending = false;
  bool m_bTileRegroupedOnly = false;
  // What the last layout gave the panes after the first.
  std::vector<int> m_laidLengths;
  // Sees the area's events before its layout manager does.
  wxEvtHandler* m_watcher = nullptr;
  // The windows there were at the last change of the one in front.
  size_t m_nPagesSeen = 0;
  // While a window goes: the one the manager's choice is turned to.
  wxWindow* m_pRemovalFront = nullptr;
  bool m_bActiveTabsPending = false;
  // The tab rows whose drawing is watched.
  std::vector<wxWeakRef<wxWindow>> m_watchedRows;
  // The first tab each row is to show once it is next drawn.
  std::vector<std::pair<wxWeakRef<wxWindow>, size_t>> m_wantedOffsets;
  // The document of the window that last came to the front (its view goes
  // before its window does); compared only, never used.
  const wxDocument* m_pFrontDocument = nullptr;
};
