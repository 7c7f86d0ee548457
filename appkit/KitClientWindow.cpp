// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#include "appkit/KitClientWindow.h"

#include <algorithm>
#include <utility>

#include <wx/aui/dockart.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "appkit/KitFrameDocument.h"

namespace {

// The window of a shown pane of the manager that is not among known (the
// notebook's own placeholder pane is hidden).
wxWindow* NewPane(wxAuiManager& manager, const std::vector<wxWindow*>& known) {
  wxAuiPaneInfoArray& panes = manager.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) {
    wxWindow* window = panes.Item(i).window;
    if (panes.Item(i).IsShown() && std::find(known.begin(), known.end(), window) == known.end()) return window;
  }
  return nullptr;
}

std::vector<wxWindow*> PaneWindows(wxAuiManager& manager) {
  std::vector<wxWindow*> windows;
  wxAuiPaneInfoArray& panes = manager.GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) windows.push_back(panes.Item(i).window);
  return windows;
}

}  // namespace

CKitClientWindow::CKitClientWindow(wxAuiMDIParentFrame* parent) : wxAuiMDIClientWindow(parent) {
  // Every tab with its close button, not only the active one: a tab keeps
  // its width, and the tabs their places, when another becomes active.
  SetWindowStyleFlag((GetWindowStyleFlag() & ~long(wxAUI_NB_CLOSE_ON_ACTIVE_TAB)) | wxAUI_NB_CLOSE_ON_ALL_TABS);
  // Ahead of the area's layout manager, which takes the size and the sash
  // drags for itself.
  m_watcher = new wxEvtHandler;
  m_watcher->Bind(wxEVT_SIZE, &CKitClientWindow::OnSize, this);
  m_watcher->Bind(wxEVT_LEFT_UP, &CKitClientWindow::OnMouseUp, this);
  PushEventHandler(m_watcher);
}

CKitClientWindow::~CKitClientWindow() {
  RemoveEventHandler(m_watcher);
  delete m_watcher;
}

void CKitClientWindow::Tile(wxOrientation orientation) {
  m_bTilePending = false;
  const size_t pages = GetPageCount();
  if (pages < 2) {
    m_bTiled = false;
    return;
  }
  m_bTiled = false;
  const bool sideBySide = orientation == wxVERTICAL;
  const wxWindowUpdateLocker frozen(this);
  // The window in front stays in front: each split selects the page it
  // moves, the last of them the second page, whatever was in front before.
  const int selected = GetSelection();
  wxWindow* const front = selected != wxNOT_FOUND ? GetPage(size_t(selected)) : nullptr;
  const auto bringBackFront = [this, front] {
    const int page = front != nullptr ? GetPageIndex(front) : wxNOT_FOUND;
    if (page != wxNOT_FOUND && page != GetSelection()) SetSelection(size_t(page));
  };

  // The first page of each pane after the first into a tab control of its
  // own (a pane of this notebook's manager, the newest one after the
  // split), the other pages of that pane after it; the first pane's pages
  // then gathered in the first page's tab control.
  const std::vector<std::vector<wxWindow*>> groups = CalcTileGroups(orientation);
  std::vector<wxWindow*> panes(groups.size(), nullptr);
  std::vector<wxAuiTabCtrl*> tabs(groups.size(), nullptr);
  for (size_t g = groups.size(); g-- > 1;) {
    const std::vector<wxWindow*> before = PaneWindows(m_mgr);
    Split(size_t(GetPageIndex(groups[g].front())), sideBySide ? wxRIGHT : wxBOTTOM);
    panes[g] = NewPane(m_mgr, before);
    int index = 0;
    if (panes[g] == nullptr || !FindTab(groups[g].front(), &tabs[g], &index)) {  // not split: leave the tabs
      bringBackFront();
      return;
    }
    for (size_t i = 1; i < groups[g].size(); ++i) MoveToTabs(groups[g][i], tabs[g]);
  }
  int index = 0;
  if (!FindTab(groups[0].front(), &tabs[0], &index)) {
    bringBackFront();
    return;
  }
  for (size_t i = 1; i < groups[0].size(); ++i) MoveToTabs(groups[0][i], tabs[0]);
  RemoveEmptyTabFrames();
  // The first pane: the one shown pane left.
  panes[0] = NewPane(m_mgr, panes);
  if (panes[0] == nullptr) {
    bringBackFront();
    return;
  }
  DoSizing();
  // Each pane shows the window in front if it holds it, else the one it
  // showed, else its first.
  for (size_t g = 0; g < groups.size(); ++g) {
    const int shown = tabs[g]->GetActivePage();
    wxWindow* window = shown >= 0 ? tabs[g]->GetWindowFromIdx(size_t(shown)) : nullptr;
    if (std::find(groups[g].begin(), groups[g].end(), front) != groups[g].end()) window = front;
    if (window == nullptr) window = groups[g].front();
    tabs[g]->SetActivePage(window);
    tabs[g]->DoShowHide();
  }

  m_orientation = orientation;
  m_tilePanes = panes;
  m_tileGroups = groups;
  m_tileTabs = tabs;
  m_bTiled = true;
  LayOutTiles();
  bringBackFront();
  LayOutFrontPages();
  ShowActiveTabs();
}

const wxDocTemplate* CKitClientWindow::KindOf(wxWindow* page) {
  const wxDocument* doc = DocumentOf(page);
  return doc != nullptr ? doc->GetDocumentTemplate() : nullptr;
}

wxWindow* CKitClientWindow::HostOf(wxWindow* page) const {
  const auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(page);
  const auto* view = child != nullptr ? dynamic_cast<const CKitFrameView*>(child->GetView()) : nullptr;
  wxWindow* host = view != nullptr ? view->GetPaneHost() : nullptr;
  return host != nullptr && host != page && GetPageIndex(host) != wxNOT_FOUND ? host : nullptr;
}

std::vector<std::vector<wxWindow*>> CKitClientWindow::CalcTileGroups(wxOrientation orientation) {
  std::vector<wxWindow*> pages;
  for (size_t i = 0; i < GetPageCount(); ++i) pages.push_back(GetPage(i));
  const wxSize area = GetClientSize();
  const AREA_PANES panes =
      CalcAreaPanes(CalcAreaWindows(pages), area.x, area.y, orientation == wxVERTICAL, CalcAreaMetrics());
  std::vector<std::vector<wxWindow*>> windows;
  for (const auto& pane : panes) {
    windows.emplace_back();
    for (size_t i : pane) windows.back().push_back(pages[i]);
  }
  return windows;
}

std::vector<AREA_WINDOW> CKitClientWindow::CalcAreaWindows(const std::vector<wxWindow*>& pages) {
  std::vector<const wxDocTemplate*> kinds;
  std::vector<AREA_WINDOW> windows;
  wxClientDC dc(this);
  wxAuiTabArt* art = GetArtProvider();
  for (wxWindow* page : pages) {
    AREA_WINDOW window;
    // Kinds numbered in the order of the area's pages, so that a pane's
    // least does not depend on the pages asked about.
    if (const wxDocTemplate* kind = KindOf(page)) {
      for (size_t i = 0; i < GetPageCount() && window.kind < 0; ++i) {
        const wxDocTemplate* other = KindOf(GetPage(i));
        if (other == nullptr) continue;
        if (std::find(kinds.begin(), kinds.end(), other) == kinds.end()) kinds.push_back(other);
        if (other == kind) window.kind = int(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
      }
    }
    // What its sizer needs (its bars' whole width); a view that draws a
    // scene, its least side each way.
    wxSize bars(0, 0);
    if (wxSizer* sizer = page != nullptr ? page->GetSizer() : nullptr) bars = sizer->CalcMin();
    const auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(page);
    const auto* view = child != nullptr ? dynamic_cast<const CKitFrameView*>(child->GetView()) : nullptr;
    AreaWindowLeast(bars.x, bars.y, view != nullptr && view->NeedsUsablePane(), &window.leastWidth,
                    &window.leastHeight);
    // A window that stays in another's pane (a lesson in its kick's) is a
    // tab beside that one.
    if (wxWindow* host = HostOf(page)) {
      const auto found = std::find(pages.begin(), pages.end(), host);
      if (found != pages.end()) window.beside = int(found - pages.begin());
    }
    const int index = GetPageIndex(page);
    if (index != wxNOT_FOUND) {
      const wxSize tab = art->GetTabSize(dc, this, GetPageText(size_t(index)), GetPageBitmap(size_t(index)), true,
                                         wxAUI_BUTTON_STATE_NORMAL, &window.tabExtent);
      window.tabWidth = tab.x;
    }
    windows.push_back(window);
  }
  return windows;
}

AREA_METRICS CKitClientWindow::CalcAreaMetrics() {
  AREA_METRICS metrics;
  wxAuiDockArt* dockArt = m_mgr.GetArtProvider();
  metrics.paneBorder = dockArt->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  metrics.sash = dockArt->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  metrics.tabRowHeight = GetTabCtrlHeight();
  wxAuiTabArt* art = GetArtProvider();
  metrics.tabIndent = art->GetIndentSize();
  // What the tab control keeps beside its tabs.
  metrics.tabRowEnd = 8;
  // The two scroll arrows as the row draws them, measured once.
  static int s_arrows = -1;
  if (s_arrows < 0) {
    wxBitmap scratch(64, 64);
    wxMemoryDC dc(scratch);
    s_arrows = 0;
    for (const int arrow : {wxAUI_BUTTON_LEFT, wxAUI_BUTTON_RIGHT}) {
      wxRect drawn;
      art->DrawButton(dc, this, wxRect(0, 0, 64, 64), arrow, wxAUI_BUTTON_STATE_NORMAL, wxRIGHT, &drawn);
      s_arrows += drawn.width;
    }
  }
  metrics.scrollButtons = s_arrows;
  return metrics;
}

void CKitClientWindow::MoveToTabs(wxWindow* page, wxAuiTabCtrl* tabs) {
  wxAuiTabCtrl* from = nullptr;
  int index = 0;
  if (!FindTab(page, &from, &index) || from == tabs) return;
  wxAuiNotebookPage info = from->GetPage(size_t(index));
  info.active = false;
  from->RemovePage(page);
  if (from->GetPageCount() > 0) {
    if (from->GetActivePage() < 0) from->SetActivePage(size_t(0));
    from->DoShowHide();
  }
  tabs->AddPage(page, info);
}

void CKitClientWindow::TileLater(bool regroupedOnly) {
  m_bTileRegroupedOnly = m_bTilePending ? m_bTileRegroupedOnly && regroupedOnly : regroupedOnly;
  if (m_bTilePending) return;
  m_bTilePending = true;
  CallAfter([this] {
    if (m_bTilePending && m_bTiled && (!m_bTileRegroupedOnly || CalcTileGroups(m_orientation) != m_tileGroups))
      Tile(m_orientation);
    m_bTilePending = false;
  });
}

bool CKitClientWindow::SameTiles(const wxWindow* besides) {
  size_t pages = besides != nullptr && GetPageIndex(const_cast<wxWindow*>(besides)) != wxNOT_FOUND ? 1 : 0;
  for (const auto& group : m_tileGroups) pages += group.size();
  if (GetPageCount() != pages) return false;
  for (size_t g = 0; g < m_tileGroups.size(); ++g) {
    // The pane first: its tab control goes with it.
    if (!m_mgr.GetPane(m_tilePanes[g]).IsOk()) return false;
    size_t tabs = m_tileTabs[g]->GetPageCount();
    if (besides != nullptr && m_tileTabs[g]->GetIdxFromWindow(besides) != wxNOT_FOUND) --tabs;
    if (tabs != m_tileGroups[g].size()) return false;
    for (wxWindow* page : m_tileGroups[g]) {
      wxAuiTabCtrl* tabs = nullptr;
      int index = 0;
      if (!FindTab(page, &tabs, &index) || tabs != m_tileTabs[g]) return false;
    }
  }
  return true;
}

std::vector<int> CKitClientWindow::TileLengths() const {
  std::vector<int> lengths;
  for (size_t i = 1; i < m_tilePanes.size(); ++i) {
    const wxSize size = m_tilePanes[i]->GetSize();
    lengths.push_back(m_orientation == wxVERTICAL ? size.x : size.y);
  }
  return lengths;
}

bool CKitClientWindow::LayOutTiles() {
  if (!m_bTiled) return false;
  if (!SameTiles()) {
    m_bTiled = false;
    return false;
  }
  const wxWindowUpdateLocker frozen(this);
  const bool sideBySide = m_orientation == wxVERTICAL;
  const size_t pages = m_tilePanes.size();

  // Equal shares of the area once every pane's border and every sash
  // between two panes are taken off; a pixel left over goes to the panes
  // after the first, one each.
  wxAuiDockArt* art = m_mgr.GetArtProvider();
  const int border = m_mgr.GetPane(m_tilePanes[0]).HasBorder() ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
  const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int count = int(pages);
  const wxSize area = GetClientSize();
  const int room = (sideBySide ? area.x : area.y) - count * 2 * border - (count - 1) * sash;
  // A window whose bars need more than an equal share (notes beside kicks)
  // gets what they need; the others share the rest equally.
  std::vector<int> least(pages, 0);
  for (size_t i = 0; i < pages; ++i) least[i] = CalcPaneLeast(m_tileGroups[i], m_orientation);
  std::vector<int> lengths = CalcAreaPaneLengths(least, room);
  lengths.erase(lengths.begin());
  PlaceTiles(lengths);
  return true;
}

void CKitClientWindow::PlaceTiles(const std::vector<int>& lengths) {
  const bool sideBySide = m_orientation == wxVERTICAL;
  const wxSize area = GetClientSize();
  // The first page's pane in the centre, each other one in a dock layer of
  // its own outside the one before. A dock keeps the size it was first
  // given, so the panes leave the manager once (their old docks go) and come
  // back with their sizes.
  m_mgr.GetPane(m_tilePanes[0]).Centre().Layer(0).Row(0).Position(0);
  std::vector<wxAuiPaneInfo> tiles;
  for (size_t i = 1; i < m_tilePanes.size(); ++i) {
    wxAuiPaneInfo info = m_mgr.GetPane(m_tilePanes[i]);
    const int length = lengths[i - 1];
    if (sideBySide) {
      info.Right().BestSize(length, area.y);
    } else {
      info.Bottom().BestSize(area.x, length);
    }
    info.Layer(int(i)).Row(0).Position(0);
    tiles.push_back(info);
    m_mgr.DetachPane(m_tilePanes[i]);
  }
  m_mgr.Update();
  for (size_t i = 1; i < m_tilePanes.size(); ++i) m_mgr.AddPane(m_tilePanes[i], tiles[i - 1]);
  m_mgr.Update();
  m_laidLengths = TileLengths();
  LayOutFrontPages();
}

void CKitClientWindow::ShareOutSized(const std::vector<int>& sized) {
  if (m_bTiled || sized.size() != m_tilePanes.size() || sized.size() < 2 || !SameTiles()) return;
  const wxWindowUpdateLocker frozen(this);
  // The panes keep their shares of one another as the user sized them,
  // the room of the one that went shared out among them in those shares.
  wxAuiDockArt* art = m_mgr.GetArtProvider();
  const int border = m_mgr.GetPane(m_tilePanes[0]).HasBorder() ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
  const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int count = int(sized.size());
  const wxSize area = GetClientSize();
  const int room = (m_orientation == wxVERTICAL ? area.x : area.y) - count * 2 * border - (count - 1) * sash;
  long long total = 0;
  for (int length : sized) total += std::max(length, 1);
  std::vector<int> lengths;
  for (size_t i = 1; i < sized.size(); ++i) lengths.push_back(std::max(int(std::max(sized[i], 1) * room / total), 10));
  PlaceTiles(lengths);
}

void CKitClientWindow::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Once the layout manager has sized the panes to it.
  ShowActiveTabsLater();
  if (!m_bTiled) return;
  LayOutTiles();
  // Room for more panes, or too little for these: shared out again.
  if (m_bTiled && CalcTileGroups(m_orientation) != m_tileGroups) TileLater(true);
}

void CKitClientWindow::OnMouseUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_bTiled) return;
  // A sash the user let go of (the manager sizes the panes on this release):
  // the panes keep the sizes the user gave them from now on.
  CallAfter([this] {
    if (m_bTiled && (!SameTiles() || TileLengths() != m_laidLengths)) m_bTiled = false;
  });
}

wxDocument* CKitClientWindow::DocumentOf(wxWindow* page) {
  const auto* child = dynamic_cast<wxDocChildFrameAnyBase*>(page);
  return child != nullptr ? child->GetDocument() : nullptr;
}

wxWindow* CKitClientWindow::ChooseNextFront(size_t page) {
  wxWindow* const going = GetPage(page);
  const int selected = GetSelection();
  wxWindow* const front = selected != wxNOT_FOUND ? GetPage(size_t(selected)) : nullptr;
  if (front != nullptr && front != going) return front;

  // A window the user closed has lost its view already: its document is
  // the one that was in front. A window that still names its document goes
  // because the document closes, all its windows with it.
  const wxDocument* closing = DocumentOf(going);
  const wxDocument* own = closing == nullptr ? m_pFrontDocument : nullptr;
  const auto staying = [closing](wxWindow* window) { return closing == nullptr || DocumentOf(window) != closing; };

  // The tabs of its own pane, nearest first, the one after it first (it
  // takes its place).
  std::vector<wxWindow*> sameTabs;
  wxAuiTabCtrl* tabs = nullptr;
  int index = 0;
  if (FindTab(going, &tabs, &index)) {
    const int count = int(tabs->GetPageCount());
    for (int d = 1; d < count; ++d) {
      if (index + d < count) sameTabs.push_back(tabs->GetWindowFromIdx(size_t(index + d)));
      if (index - d >= 0) sameTabs.push_back(tabs->GetWindowFromIdx(size_t(index - d)));
    }
  }
  // Another window of its document first, the nearest in its pane, else in
  // the tabs' order.
  if (own != nullptr) {
    for (wxWindow* window : sameTabs) {
      if (DocumentOf(window) == own) return window;
    }
    for (size_t d = 1; d < GetPageCount(); ++d) {
      if (page + d < GetPageCount() && DocumentOf(GetPage(page + d)) == own) return GetPage(page + d);
      if (d <= page && DocumentOf(GetPage(page - d)) == own) return GetPage(page - d);
    }
  }
  for (wxWindow* window : sameTabs) {
    if (staying(window)) return window;
  }
  // The window the pane after it shows (the one before, for the last).
  std::vector<size_t> order;
  for (size_t i = page + 1; i < GetPageCount(); ++i) order.push_back(i);
  for (size_t i = page; i-- > 0;) order.push_back(i);
  for (size_t i : order) {
    wxAuiTabCtrl* other = nullptr;
    int at = 0;
    if (!FindTab(GetPage(i), &other, &at) || other == tabs) continue;
    const int shown = other->GetActivePage();
    wxWindow* window = shown >= 0 ? other->GetWindowFromIdx(size_t(shown)) : GetPage(i);
    if (window != nullptr && staying(window)) return window;
  }
  for (size_t i : order) {
    if (staying(GetPage(i))) return GetPage(i);
  }
  return nullptr;
}

bool CKitClientWindow::RemovePage(size_t page) {
  if (page >= GetPageCount()) return wxAuiMDIClientWindow::RemovePage(page);
  // The notebook chooses the window that comes to the front by index when
  // a pane empties (the first tab): its choice is turned to this one.
  wxWindow* const next = ChooseNextFront(page);
  wxWindow* const going = GetPage(page);
  const bool wasTiled = m_bTiled && SameTiles();
  // Panes laid out as tiles that the user sized since: their lengths.
  std::vector<int> sized;
  if (!m_bTiled && !m_tileGroups.empty() && SameTiles()) {
    for (wxWindow* pane : m_tilePanes) {
      sized.push_back(m_orientation == wxVERTICAL ? pane->GetSize().x : pane->GetSize().y);
    }
  }
  m_pRemovalFront = next;
  const bool removed = wxAuiMDIClientWindow::RemovePage(page);
  m_pRemovalFront = nullptr;
  m_nPagesSeen = GetPageCount();
  if (!removed || IsBeingDeleted()) return removed;
  const int index = next != nullptr ? GetPageIndex(next) : wxNOT_FOUND;
  if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(size_t(index));
  ShowPanesFront();
  ShowActiveTabsLater();
  if (wasTiled || !sized.empty()) {
    // The tiles without it (its pane gone with it when it was alone
    // there); the room it leaves is shared out among the panes left.
    bool paneGone = false;
    for (size_t g = 0; g < m_tileGroups.size(); ++g) {
      auto& group = m_tileGroups[g];
      group.erase(std::remove(group.begin(), group.end(), going), group.end());
      if (!group.empty()) continue;
      m_tileGroups.erase(m_tileGroups.begin() + std::ptrdiff_t(g));
      m_tilePanes.erase(m_tilePanes.begin() + std::ptrdiff_t(g));
      m_tileTabs.erase(m_tileTabs.begin() + std::ptrdiff_t(g));
      if (!sized.empty()) sized.erase(sized.begin() + std::ptrdiff_t(g));
      paneGone = true;
      break;
    }
    if (wasTiled && GetPageCount() < 2) {
      m_bTiled = false;
    } else if (wasTiled) {
      TileLater();
    } else if (paneGone) {
      CallAfter([this, sized] { ShareOutSized(sized); });
    }
  }
  return removed;
}

int CKitClientWindow::CalcPaneLeast(const std::vector<wxWindow*>& pages, wxOrientation orientation) {
  std::vector<size_t> pane;
  for (size_t i = 0; i < pages.size(); ++i) pane.push_back(i);
  return CalcAreaPaneLeast(CalcAreaWindows(pages), pane, orientation == wxVERTICAL, CalcAreaMetrics());
}

void CKitClientWindow::PlaceNewPage(wxWindow* page, bool wasTiled) {
  if (GetPageIndex(page) == wxNOT_FOUND) return;
  wxAuiTabCtrl* tabs = nullptr;
  int at = 0;
  if (!FindTab(page, &tabs, &at)) return;
  // A window that stays in another's pane goes there, a tile of it.
  if (wxWindow* host = HostOf(page)) {
    wxAuiTabCtrl* hostTabs = nullptr;
    if (!FindTab(host, &hostTabs, &at)) return;
    if (hostTabs != tabs) {
      const wxWindowUpdateLocker frozen(this);
      MoveToTabs(page, hostTabs);
      DoSizing();
      hostTabs->SetActivePage(page);
      hostTabs->DoShowHide();
      SetSelection(size_t(GetPageIndex(page)));
      ShowPanesFront();
      LayOutFrontPages();
    }
    for (size_t g = 0; wasTiled && g < m_tileTabs.size(); ++g) {
      if (m_tileTabs[g] != hostTabs || !m_mgr.GetPane(m_tilePanes[g]).IsOk()) continue;
      m_tileGroups[g].push_back(page);
      m_bTiled = SameTiles();
      break;
    }
    return;
  }
  // Among windows of other kinds only, while a pane holds windows of its
  // kind only (a note beside notes): it goes there.
  const wxDocTemplate* kind = KindOf(page);
  const auto kinds = [this, page](wxAuiTabCtrl* control, const wxDocTemplate* wanted, bool* others) {
    bool same = false;
    for (size_t i = 0; i < control->GetPageCount(); ++i) {
      wxWindow* window = control->GetWindowFromIdx(i);
      if (window == page) continue;
      (KindOf(window) == wanted ? same : *others) = true;
    }
    return same;
  };
  bool othersHere = false;
  if (kind != nullptr && !kinds(tabs, kind, &othersHere) && othersHere) {
    wxAuiTabCtrl* own = nullptr;
    for (size_t i = 0; i < GetPageCount() && own == nullptr; ++i) {
      wxAuiTabCtrl* other = nullptr;
      int index = 0;
      bool othersThere = false;
      if (FindTab(GetPage(i), &other, &index) && other != tabs && kinds(other, kind, &othersThere) && !othersThere) {
        own = other;
      }
    }
    if (own != nullptr) {
      const wxWindowUpdateLocker frozen(this);
      MoveToTabs(page, own);
      DoSizing();
      own->SetActivePage(page);
      own->DoShowHide();
      tabs = own;
      SetSelection(size_t(GetPageIndex(page)));
      ShowPanesFront();
      LayOutFrontPages();
    }
  }
  // Into tiled panes, or beside windows of other kinds in the one pane
  // there is: the windows are shared out again by the area's rule, so a
  // kick is on show beside notes however the two came in.
  if (wasTiled) {
    // A tab of the pane it is in, unless the rule then shares the panes
    // otherwise.
    for (size_t g = 0; g < m_tileTabs.size(); ++g) {
      if (m_tileTabs[g] != tabs || !m_mgr.GetPane(m_tilePanes[g]).IsOk()) continue;
      m_tileGroups[g].push_back(page);
      break;
    }
    if (SameTiles() && CalcTileGroups(m_orientation) == m_tileGroups) {
      LayOutTiles();
      ShowActiveTabs();
    } else {
      Tile(m_orientation);
    }
    return;
  }
  bool otherKinds = false;
  for (size_t i = 0; i < GetPageCount(); ++i) otherKinds = otherKinds || KindOf(GetPage(i)) != kind;
  if (otherKinds && AllInOnePane()) {
    Tile(m_orientation);
    return;
  }
  ShowActiveTabs();
}

bool CKitClientWindow::AllInOnePane() {
  wxAuiTabCtrl* first = nullptr;
  for (size_t i = 0; i < GetPageCount(); ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    if (!FindTab(GetPage(i), &tabs, &index)) return false;
    if (first == nullptr) first = tabs;
    if (tabs != first) return false;
  }
  return true;
}

void CKitClientWindow::ShowActiveTabs() {
  m_bActiveTabsPending = false;
  const int selected = GetSelection();
  wxWindow* const front = selected != wxNOT_FOUND ? GetPage(size_t(selected)) : nullptr;
  const AREA_METRICS metrics = CalcAreaMetrics();
  for (const auto& [tabs, shown] : PanesFront()) {
    // The pane of the window in front draws its active tab in the selected
    // (bold) face, the others in the plain one, as a change of the window
    // in front leaves them; a tiling that keeps the window in front makes
    // no such change.
    tabs->SetSelectedFont(front != nullptr && tabs->GetIdxFromWindow(front) != wxNOT_FOUND ? m_selectedFont
                                                                                          : m_normalFont);
    const size_t offset = CalcActiveTabOffset(tabs, metrics);
    tabs->SetTabOffset(offset);
    tabs->Refresh();
    WatchTabRow(tabs);
    // Once, when the row is next drawn: the user's own scroll with the
    // arrows after that is his.
    auto wanted = std::find_if(m_wantedOffsets.begin(), m_wantedOffsets.end(),
                               [tabs](const auto& row) { return row.first.get() == tabs; });
    if (wanted == m_wantedOffsets.end()) {
      m_wantedOffsets.emplace_back(wxWeakRef<wxWindow>(tabs), offset);
    } else {
      wanted->second = offset;
    }
  }
}

size_t CKitClientWindow::CalcActiveTabOffset(wxAuiTabCtrl* tabs, AREA_METRICS metrics) {
  const int active = tabs->GetActivePage();
  if (active < 0) return tabs->GetTabOffset();
  std::vector<wxWindow*> pages;
  for (size_t i = 0; i < tabs->GetPageCount(); ++i) pages.push_back(tabs->GetWindowFromIdx(i));
  // As the row draws a tab whole (the room it gives a tab ends 2 pixels
  // short of its arrows).
  metrics.tabRowEnd = 2;
  return CalcTabRowOffset(CalcAreaWindows(pages), size_t(active), tabs->GetTabOffset(), tabs->GetSize().x, metrics);
}

void CKitClientWindow::WatchTabRow(wxAuiTabCtrl* tabs) {
  m_watchedRows.erase(std::remove_if(m_watchedRows.begin(), m_watchedRows.end(),
                                     [](const wxWeakRef<wxWindow>& row) { return row.get() == nullptr; }),
                      m_watchedRows.end());
  m_wantedOffsets.erase(std::remove_if(m_wantedOffsets.begin(), m_wantedOffsets.end(),
                                       [](const auto& row) { return row.first.get() == nullptr; }),
                        m_wantedOffsets.end());
  if (std::find(m_watchedRows.begin(), m_watchedRows.end(), tabs) != m_watchedRows.end()) return;
  m_watchedRows.emplace_back(tabs);
  // A click in the row (an arrow) is the user's own scroll.
  tabs->Bind(wxEVT_LEFT_DOWN, [this, tabs](wxMouseEvent& event) {
    event.Skip();
    m_wantedOffsets.erase(std::remove_if(m_wantedOffsets.begin(), m_wantedOffsets.end(),
                                         [tabs](const auto& row) { return row.first.get() == tabs; }),
                          m_wantedOffsets.end());
  });
  // A row drawn for the first time takes itself for wide enough and starts
  // at its first tab: once drawn, it scrolls to the tab it was given.
  tabs->Bind(wxEVT_PAINT, [this, tabs](wxPaintEvent& event) {
    event.Skip();
    const wxWeakRef<wxWindow> row(tabs);
    CallAfter([this, row] {
      auto* drawn = dynamic_cast<wxAuiTabCtrl*>(row.get());
      auto wanted = std::find_if(m_wantedOffsets.begin(), m_wantedOffsets.end(),
                                 [drawn](const auto& entry) { return entry.first.get() == drawn; });
      if (drawn == nullptr || wanted == m_wantedOffsets.end()) return;
      const size_t offset = wanted->second;
      m_wantedOffsets.erase(wanted);
      if (offset == drawn->GetTabOffset() || offset >= drawn->GetPageCount()) return;
      drawn->SetTabOffset(offset);
      drawn->Refresh();
    });
  });
}

void CKitClientWindow::ShowActiveTabsLater() {
  if (m_bActiveTabsPending) return;
  m_bActiveTabsPending = true;
  CallAfter([this] {
    if (m_bActiveTabsPending) ShowActiveTabs();
  });
}

std::vector<std::pair<wxAuiTabCtrl*, wxWindow*>> CKitClientWindow::PanesFront() {
  std::vector<std::pair<wxAuiTabCtrl*, wxWindow*>> panes;
  for (size_t i = 0; i < GetPageCount(); ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int at = 0;
    if (!FindTab(GetPage(i), &tabs, &at)) continue;
    if (std::find_if(panes.begin(), panes.end(), [tabs](const auto& pane) { return pane.first == tabs; }) !=
        panes.end())
      continue;
    const int shown = tabs->GetActivePage();
    wxWindow* front = shown >= 0 ? tabs->GetWindowFromIdx(size_t(shown)) : nullptr;
    if (front != nullptr) panes.emplace_back(tabs, front);
  }
  return panes;
}

void CKitClientWindow::ShowPanesFront() {
  // The notebook shows a pane's new front tab only in the pane of the
  // window it brings to the front: a window that closes in another pane
  // leaves the tab taking its place hidden, a blank page until its tab is
  // clicked.
  for (const auto& [tabs, front] : PanesFront()) {
    if (front->IsShown()) continue;
    tabs->DoShowHide();
    front->Refresh();
  }
}

void CKitClientWindow::LayOutFrontPages() {
  // A window sized while hidden (a tab behind another, a pane made while
  // the windows were laid out) keeps its own windows at the sizes they had
  // (a 3D view's canvas at its first size, black, the rest of the page
  // never painted) until it is sized again: each pane's window in front
  // lays itself out and paints.
  for (const auto& [tabs, front] : PanesFront()) {
    if (!front->IsShown()) continue;
    front->SendSizeEvent();
    PaintLater(front);
  }
}

void CKitClientWindow::PaintLater(wxWindow* page) {
  // Once the toolkit has moved the windows where the layout put them: a
  // window of its own (a 3D view's) moved keeps the pixels it had there,
  // with nothing to say it must paint again.
  const wxWeakRef<wxWindow> weak(page);
  CallAfter([weak] {
    if (weak.get() == nullptr) return;
    weak->Refresh();
    for (wxWindow* child : weak->GetChildren()) child->Refresh();
  });
}

int CKitClientWindow::DoModifySelection(size_t n, bool events) {
  if (m_pRemovalFront != nullptr) {
    const int index = GetPageIndex(m_pRemovalFront);
    if (index != wxNOT_FOUND) n = size_t(index);
  }
  const int before = wxAuiMDIClientWindow::DoModifySelection(n, events);
  // The window a tab brings forward may have been sized while hidden.
  if (n < GetPageCount() && GetPage(n)->IsShown()) {
    GetPage(n)->SendSizeEvent();
    PaintLater(GetPage(n));
  }
  // A window that comes new goes as a tab into the pane in front; once it
  // is made, it goes where windows of its kind are, into a pane its bars
  // fit in.
  if (GetPageCount() > m_nPagesSeen && n < GetPageCount()) {
    const wxWeakRef<wxWindow> added(GetPage(n));
    // Tiled still, the new window aside: the user has moved no pane since.
    const bool wasTiled = m_bTiled && SameTiles(GetPage(n));
    CallAfter([this, added, wasTiled] {
      if (added.get() != nullptr) PlaceNewPage(added.get(), wasTiled);
    });
  }
  m_nPagesSeen = GetPageCount();
  // Its tab whole (the notebook's own scroll to it measures the row as it
  // was last drawn); while a window goes, once it has gone.
  if (m_pRemovalFront == nullptr) {
    ShowActiveTabs();
  } else {
    ShowActiveTabsLater();
  }
  const int selected = GetSelection();
  if (selected != wxNOT_FOUND) {
    if (const wxDocument* doc = DocumentOf(GetPage(size_t(selected)))) m_pFrontDocument = doc;
  }
  return before;
}

bool CKitClientWindow::BringNeighbourToFront(bool forward) {
  const size_t pages = GetPageCount();
  if (pages < 2) return false;
  const int selected = GetSelection();
  const size_t from = selected != wxNOT_FOUND ? size_t(selected) : 0;
  const size_t next = forward ? (from + 1) % pages : (from + pages - 1) % pages;
  SetSelection(next);
  // The keyboard goes with it (not to the tab row): the window's last
  // focused control, else its first.
  GetPage(next)->SetFocus();
  return true;
}
