// CDropDownToolBar: a toolbar whose marked buttons send their command as soon as they are pressed.
#include "appkit/DropDownToolBar.h"

#include <algorithm>
#include <cstdlib>

#include <wx/settings.h>
#include <wx/weakref.h>

#include "appkit/KitTargets.h"

CDropDownToolBar::CDropDownToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxAuiToolBar(parent, KitWindowId(id), pos, size, style), m_nBarId(id) {
  Bind(wxEVT_LEFT_DOWN, &CDropDownToolBar::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CDropDownToolBar::OnLeftDClick, this);
}

void CDropDownToolBar::SetDropDownButtons(const int* flags, int count) {
  m_flags.clear();
  if (flags && count > 0) m_flags.assign(flags, flags + count);
}

bool CDropDownToolBar::IsDropDownButton(int index) const {
  return index >= 0 && index < static_cast<int>(m_flags.size()) && m_flags[index] == 1;
}

void CDropDownToolBar::HideToolTip() {
  UnsetToolTip();
  // The toolbar sets a tip only when the mouse comes to another button than
  // the one it remembers: forget it, so the same button gets its tip again.
  m_tipItem = nullptr;
}

void CDropDownToolBar::RefreshHover() {
  const wxPoint mouse = ScreenToClient(wxGetMousePosition());
  wxAuiToolBarItem* under = GetClientRect().Contains(mouse) ? FindToolByPosition(mouse.x, mouse.y) : nullptr;
  if (under != nullptr && (under->GetKind() == wxITEM_SEPARATOR || !under->IsActive())) under = nullptr;
  SetHoverItem(under);
}

void CDropDownToolBar::OnLeftDown(wxMouseEvent& event) {
  const wxPoint point = event.GetPosition();
  const int count = static_cast<int>(GetToolCount());
  for (int i = 0; i < count; ++i) {
    const wxAuiToolBarItem* item = FindToolByIndex(i);
    if (!item || item->GetKind() == wxITEM_SEPARATOR || !item->IsActive()) continue;
    if (!GetToolRect(item->GetId()).Contains(point)) continue;
    if (!IsDropDownButton(i)) break;  // an ordinary button: the toolbar's own handling
    const long interval = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
    const int slopX = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_X, this), 4);
    const int slopY = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_Y, this), 4);
    const bool secondOfDouble = m_lastPressTool == i && interval > 0 &&
                                event.GetTimestamp() - m_lastPressTime <= interval &&
                                std::abs(point.x - m_lastPressPoint.x) <= slopX &&
                                std::abs(point.y - m_lastPressPoint.y) <= slopY;
    m_lastPressTime = event.GetTimestamp();
    m_lastPressPoint = point;
    m_lastPressTool = secondOfDouble ? -1 : i;
    if (secondOfDouble) return;
    if (wxWindow* main = CKitTargets::GetMainWindow()) {
      wxCommandEvent command(wxEVT_MENU, item->GetId());
      const wxWeakRef<CDropDownToolBar> self(this);
      main->GetEventHandler()->ProcessEvent(command);
      if (self) self->RefreshHover();
    }
    return;  // no pressed state: the toolbar does not see the press
  }
  event.Skip();
}

void CDropDownToolBar::OnLeftDClick(wxMouseEvent&) {}
