// CKitClientWindow: the main frame's area for document windows, tabs that can be tiled in equal panes.
#include "appkit/KitClientWindow.h"

#include <algorithm>
#include <vector>

#include <wx/aui/dockart.h>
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

void CKitClientWindow::Tile(wxOrientation orientation) {
  const size_t pages = GetPageCount();
  if (pages < 2) return;
  const bool sideBySide = orientation == wxVERTICAL;
  const wxWindowUpdateLocker frozen(this);

  // Each page after the first into a tab control of its own (a pane of this
  // notebook's manager, the newest one after the split); the first page's
  // tab control then holds it alone.
  std::vector<wxWindow*> panes(pages, nullptr);
  for (size_t i = pages; i-- > 1;) {
    const std::vector<wxWindow*> before = PaneWindows(m_mgr);
    Split(i, sideBySide ? wxRIGHT : wxBOTTOM);
    panes[i] = NewPane(m_mgr, before);
    if (panes[i] == nullptr) return;  // not split: leave the tabs as wx left them
  }
  // The first page's pane: the one shown pane left.
  panes[0] = NewPane(m_mgr, panes);
  if (panes[0] == nullptr) return;

  // Equal shares of the area once every pane's border and every sash
  // between two panes are taken off; a pixel left over goes to the panes
  // after the first, one each.
  wxAuiDockArt* art = m_mgr.GetArtProvider();
  const int border = m_mgr.GetPane(panes[0]).HasBorder() ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
  const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int count = int(pages);
  const wxSize area = GetClientSize();
  const int room = (sideBySide ? area.x : area.y) - count * 2 * border - (count - 1) * sash;
  const int share = std::max(room / count, 10);
  const int over = std::max(room - share * count, 0);

  // The first page's pane in the centre, each other one in a dock layer of
  // its own outside the one before. A dock keeps the size it was first
  // given, so the panes leave the manager once (their old docks go) and come
  // back with their sizes.
  m_mgr.GetPane(panes[0]).Centre().Layer(0).Row(0).Position(0);
  std::vector<wxAuiPaneInfo> tiles;
  for (size_t i = 1; i < pages; ++i) {
    wxAuiPaneInfo info = m_mgr.GetPane(panes[i]);
    const int length = share + (int(i) <= over ? 1 : 0);
    if (sideBySide) {
      info.Right().BestSize(length, area.y);
    } else {
      info.Bottom().BestSize(area.x, length);
    }
    info.Layer(int(i)).Row(0).Position(0);
    tiles.push_back(info);
    m_mgr.DetachPane(panes[i]);
  }
  m_mgr.Update();
  for (size_t i = 1; i < pages; ++i) m_mgr.AddPane(panes[i], tiles[i - 1]);
  m_mgr.Update();
}
