// CBitmapButtonStrip: a row of radio-like image buttons cut from one bitmap (the play buttons).
#include "appkit/BitmapButtonStrip.h"

#include <wx/dcbuffer.h>
#include <wx/event.h>

#include "appkit/KitBitmaps.h"
#include "appkit/KitTargets.h"

// Shows a row of buttons cut from one bitmap and lets one of them be selected, like a set of radio
// buttons. A press runs through OnLeftDown, OnMotion and OnLeftUp, which share m_bPressed,
// m_nSelected and m_nPrevSelected; losing the mouse capture ends it as a cancel. Bit 0 of an
// entry's state means shown pressed, and Draw turns it into the choice of bitmap half. SetButtons
// has to come before Create, which divides the bitmap's width by the number of entries.
// UpdateWindowUI records which commands are offered, and both painting and pressing read that
// through IsButtonEnabled.
CBitmapButtonStrip::~CBitmapButtonStrip() {
  if (HasCapture()) ReleaseMouse();
}

bool CBitmapButtonStrip::Create(const wxRect& rect, wxWindow* parent, int id) {
  m_strip = CKitBitmaps::LoadMapped(m_nBitmapId);
  // The empty test also guards the division below, which would otherwise divide by zero.
  if (!m_strip.IsOk() || m_entries.empty()) return false;
  // A 120 x 40 bitmap with 4 entries gives buttons of 30 x 20.
  m_nButtonWidth = m_strip.GetWidth() / static_cast<int>(m_entries.size());
  m_nButtonHeight = m_strip.GetHeight() / 2;
  if (!CreateControl(rect, parent, id)) return false;
  Bind(wxEVT_PAINT, &CBitmapButtonStrip::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CBitmapButtonStrip::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CBitmapButtonStrip::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CBitmapButtonStrip::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBitmapButtonStrip::OnCaptureLost, this);
  return true;
}

bool CBitmapButtonStrip::SetButtons(int count, const STRIP_BUTTON* entries) {
  m_entries.clear();
  if (count < 0 || (count > 0 && !entries)) return false;
  m_entries.assign(entries, entries + count);
  // Every button counts as offered until UpdateWindowUI has asked the main window.
  m_offered.assign(m_entries.size(), true);
  return true;
}

void CBitmapButtonStrip::SetButtonState(const STRIP_BUTTON& entry) {
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (m_entries[i].id != entry.id) continue;
    m_entries[i].state = entry.state;
    // A button set again while already selected is left out here, or its new state would be wiped
    // at once.
    if (m_nSelected >= 0 && m_nSelected != i) m_entries[m_nSelected].state = 0;
    m_nSelected = i;
    Redraw();
    return;
  }
}

CButtonStripLayout CBitmapButtonStrip::GetLayout() const {
  // The layout is worked out from the client size at each call, so it follows a resize without
  // anything to invalidate.
  const wxSize client = GetClientSize();
  return CButtonStripLayout(0, 0, client.x, client.y, m_nButtonWidth, m_nButtonHeight,
                            GetButtonCount(), false);
}

bool CBitmapButtonStrip::IsButtonEnabled(int index) const {
  if (index < 0 || index >= GetButtonCount() || !IsEnabled()) return false;
  return m_offered[std::size_t(index)];
}

void CBitmapButtonStrip::UpdateWindowUI(long flags) {
  CKitControl::UpdateWindowUI(flags);
  wxWindow* target = CKitTargets::GetMainWindow();
  // Without a main window the last answers stay in force.
  if (target == nullptr) return;
  bool changed = false;
  for (int i = 0; i < GetButtonCount(); ++i) {
    wxUpdateUIEvent update(m_entries[std::size_t(i)].id);
    update.SetEventObject(this);
    // A rule that says nothing of enabling leaves the button offered.
    const bool offered = !target->ProcessWindowEvent(update) || !update.GetSetEnabled() || update.GetEnabled();
    if (m_offered[std::size_t(i)] != offered) {
      m_offered[std::size_t(i)] = offered;
      changed = true;
    }
  }
  // Repainting only on a change keeps repeated update passes from redrawing an unchanged strip.
  if (changed) Redraw();
}

void CBitmapButtonStrip::DoEnable(bool enable) {
  CKitControl::DoEnable(enable);
  Redraw();
}

int CBitmapButtonStrip::HitTest(const wxPoint& point) const {
  return GetLayout().HitTest(point.x, point.y);
}

bool CBitmapButtonStrip::IsOverButton(int index, const wxPoint& point) const {
  return GetLayout().IsOverButton(index, point.x, point.y);
}

void CBitmapButtonStrip::Redraw() {
  // Callers may change states before the window exists. The background is not erased because Draw
  // clears the whole area itself.
  if (GetHandle()) Refresh(false);
}

void CBitmapButtonStrip::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(Face()));
  dc.Clear();
  if (!m_strip.IsOk()) return;
  const CButtonStripLayout layout = GetLayout();
  wxMemoryDC source;
  source.SelectObjectAsSource(m_strip);
  wxMemoryDC greyed;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const int sourceY = (m_entries[i].state & 1) ? m_nButtonHeight : 0;
    wxMemoryDC* from = &source;
    if (!IsButtonEnabled(i)) {
      // The greyed copy is kept in a member, so the conversion is not repeated at each paint.
      if (!m_greyed.IsOk()) m_greyed = m_strip.ConvertToDisabled();
      if (!greyed.IsOk()) greyed.SelectObjectAsSource(m_greyed);
      from = &greyed;
    }
    // With 30 x 20 buttons, a pressed button 2 is copied from (60, 20) and an unpressed one from
    // (60, 0).
    dc.Blit(layout.GetLeft(i), layout.GetTop(i), m_nButtonWidth, m_nButtonHeight, from, i * m_nButtonWidth,
            sourceY);
  }
}

void CBitmapButtonStrip::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CBitmapButtonStrip::OnLeftDown(wxMouseEvent& event) {
  if (!IsOnlyLeft(event)) return;
  const int hit = HitTest(event.GetPosition());
  if (hit < 0 || !IsButtonEnabled(hit)) return;
  // Kept so that a cancelled press can go back to it. That button also keeps its pressed bit until
  // the release.
  m_nPrevSelected = m_nSelected;
  m_nSelected = hit;
  // With the capture held, the release arrives here even when the mouse has left the strip.
  if (!HasCapture()) CaptureMouse();
  m_bPressed = true;
  m_entries[hit].state |= 1;
  Redraw();
}

void CBitmapButtonStrip::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !IsOnlyLeft(event) || !m_bPressed || m_nSelected < 0) return;
  if (IsOverButton(m_nSelected, event.GetPosition())) {
    m_entries[m_nSelected].state |= 1;
  } else {
    m_entries[m_nSelected].state &= ~1;
  }
  Redraw();
}

void CBitmapButtonStrip::OnLeftUp(wxMouseEvent& event) {
  if (!m_bPressed) return;
  // Clearing all the bits first leaves exactly one button to light below, whichever way the press
  // ends.
  for (STRIP_BUTTON& entry : m_entries) entry.state &= ~1;
  if (m_nSelected >= 0 && IsOverButton(m_nSelected, event.GetPosition())) {
    CKitTargets::PostCommand(m_entries[m_nSelected].id, this);
    m_entries[m_nSelected].state |= 1;
  } else {
    if (m_nPrevSelected >= 0) m_entries[m_nPrevSelected].state |= 1;
    m_nSelected = m_nPrevSelected;
  }
  Redraw();
  if (HasCapture()) ReleaseMouse();
  m_bPressed = false;
}

void CBitmapButtonStrip::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // As a release away from the buttons: the previous selection comes back.
  if (!m_bPressed) return;
  // The capture is already gone here, so there is no ReleaseMouse as in OnLeftUp.
  for (STRIP_BUTTON& entry : m_entries) entry.state &= ~1;
  if (m_nPrevSelected >= 0) m_entries[m_nPrevSelected].state |= 1;
  m_nSelected = m_nPrevSelected;
  m_bPressed = false;
  Redraw();
}
