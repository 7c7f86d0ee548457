// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#include "appkit/KitClientWindow.h"

#include <algorithm>

#include <wx/aui/dockart.h>
#include <wx/docview.h>
#include <wx/sizer.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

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
  const size_t pages = GetPageCount();
  if (pages < 2) return;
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

  // Each page after the first into a tab control of its own (a pane of this
  // notebook's manager, the newest one after the split); the first page's
  // tab control then holds it alone.
  std::vector<wxWindow*> panes(pages, nullptr);
  for (size_t i = pages; i-- > 1;) {
    const std::vector<wxWindow*> before = PaneWindows(m_mgr);
    Split(i, sideBySide ? wxRIGHT : wxBOTTOM);
    panes[i] = NewPane(m_mgr, before);
    if (panes[i] == nullptr) {  // not split: leave the tabs as wx left them
      bringBackFront();
      return;
    }
  }
  // The first page's pane: the one shown pane left.
  panes[0] = NewPane(m_mgr, panes);
  if (panes[0] == nullptr) {
    bringBackFront();
    return;
  }

  m_orientation = orientation;
  m_tilePanes = panes;
  m_tilePages.clear();
  m_tileTabs.clear();
  for (size_t i = 0; i < pages; ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    m_tilePages.push_back(GetPage(i));
    m_tileTabs.push_back(FindTab(GetPage(i), &tabs, &index) ? tabs : nullptr);
  }
  m_bTiled = true;
  LayOutTiles();
  bringBackFront();
}

bool CKitClientWindow::SameTiles() {
  if (GetPageCount() != m_tilePages.size()) return false;
  for (size_t i = 0; i < m_tilePages.size(); ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int index = 0;
    if (GetPage(i) != m_tilePages[i] || !FindTab(m_tilePages[i], &tabs, &index)) return false;
    if (tabs != m_tileTabs[i] || tabs->GetPageCount() != 1 || !m_mgr.GetPane(m_tilePanes[i]).IsOk()) return false;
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
  for (size_t i = 0; i < pages; ++i) least[i] = LeastLength(m_tilePages[i], m_orientation);
  std::vector<bool> own(pages, false);
  int share = std::max(room / count, 10);
  for (bool changed = true; changed;) {
    changed = false;
    int left = room;
    int sharing = 0;
    for (size_t i = 0; i < pages; ++i) {
      if (!own[i] && least[i] > share) {
        own[i] = true;
        changed = true;
      }
      if (own[i]) {
        left -= least[i];
      } else {
        ++sharing;
      }
    }
    if (sharing == 0) break;
    share = std::max(left / sharing, 10);
  }
  int sharingCount = 0;
  int ownRoom = 0;
  for (size_t i = 0; i < pages; ++i) {
    if (own[i]) {
      ownRoom += least[i];
    } else {
      ++sharingCount;
    }
  }
  const int over = sharingCount > 0 ? std::max(room - ownRoom - share * sharingCount, 0) : 0;

  // The first page's pane in the centre, each other one in a dock layer of
  // its own outside the one before. A dock keeps the size it was first
  // given, so the panes leave the manager once (their old docks go) and come
  // back with their sizes.
  m_mgr.GetPane(m_tilePanes[0]).Centre().Layer(0).Row(0).Position(0);
  std::vector<wxAuiPaneInfo> tiles;
  for (size_t i = 1; i < pages; ++i) {
    wxAuiPaneInfo info = m_mgr.GetPane(m_tilePanes[i]);
    const int length = own[i] ? least[i] : share + (int(i) <= over ? 1 : 0);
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
  for (size_t i = 1; i < pages; ++i) m_mgr.AddPane(m_tilePanes[i], tiles[i - 1]);
  m_mgr.Update();
  m_laidLengths = TileLengths();
  return true;
}

void CKitClientWindow::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (m_bTiled) LayOutTiles();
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
  m_pRemovalFront = next;
  const bool removed = wxAuiMDIClientWindow::RemovePage(page);
  m_pRemovalFront = nullptr;
  m_nPagesSeen = GetPageCount();
  if (!removed || IsBeingDeleted()) return removed;
  const int index = next != nullptr ? GetPageIndex(next) : wxNOT_FOUND;
  if (index != wxNOT_FOUND && index != GetSelection()) SetSelection(size_t(index));
  ShowPanesFront();
  return removed;
}

int CKitClientWindow::LeastLength(wxWindow* page, wxOrientation orientation) {
  // What the window's sizer needs (its bars' whole width); a window without
  // one (a 3D view) takes any share.
  wxSizer* sizer = page != nullptr ? page->GetSizer() : nullptr;
  if (sizer == nullptr) return 0;
  const wxSize least = sizer->CalcMin();
  return orientation == wxVERTICAL ? least.x : least.y;
}

void CKitClientWindow::FitNewPage(wxWindow* page, wxOrientation orientation) {
  if (GetPageIndex(page) == wxNOT_FOUND || GetPageCount() < 2) return;
  wxAuiTabCtrl* tabs = nullptr;
  int at = 0;
  if (!FindTab(page, &tabs, &at)) return;
  const int need = LeastLength(page, orientation);
  // The tab row spans its pane.
  const int length = orientation == wxVERTICAL ? tabs->GetSize().x : tabs->GetSize().y + page->GetSize().y;
  if (need <= length) return;
  // Too narrow for it: the tiling makes it a pane of its own, as wide as
  // its bars need.
  Tile(orientation);
}

void CKitClientWindow::ShowPanesFront() {
  // The notebook shows a pane's new front tab only in the pane of the
  // window it brings to the front: a window that closes in another pane
  // leaves the tab taking its place hidden, a blank page until its tab is
  // clicked.
  std::vector<wxAuiTabCtrl*> done;
  for (size_t i = 0; i < GetPageCount(); ++i) {
    wxAuiTabCtrl* tabs = nullptr;
    int at = 0;
    if (!FindTab(GetPage(i), &tabs, &at) || std::find(done.begin(), done.end(), tabs) != done.end()) continue;
    done.push_back(tabs);
    const int shown = tabs->GetActivePage();
    wxWindow* front = shown >= 0 ? tabs->GetWindowFromIdx(size_t(shown)) : nullptr;
    if (front == nullptr || front->IsShown()) continue;
    tabs->DoShowHide();
    front->Refresh();
  }
}

int CKitClientWindow::DoModifySelection(size_t n, bool events) {
  if (m_pRemovalFront != nullptr) {
    const int index = GetPageIndex(m_pRemovalFront);
    if (index != wxNOT_FOUND) n = size_t(index);
  }
  const int before = wxAuiMDIClientWindow::DoModifySelection(n, events);
  // A window that comes new into tiled panes goes as a tab into the pane in
  // front; once it is made, it gets a pane its bars fit in.
  if (GetPageCount() > m_nPagesSeen && m_bTiled && n < GetPageCount()) {
    const wxWeakRef<wxWindow> added(GetPage(n));
    const wxOrientation orientation = m_orientation;
    CallAfter([this, added, orientation] {
      if (added.get() != nullptr) FitNewPage(added.get(), orientation);
    });
  }
  m_nPagesSeen = GetPageCount();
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
