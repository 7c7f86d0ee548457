// CImageListButtonStrip: a row or column of momentary image buttons (the pop-up palette's buttons).
#include "appkit/ImageListButtonStrip.h"

#include <wx/dcbuffer.h>

#include "appkit/KitBitmaps.h"
#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"
#include "platform/pointer_grab.h"

// Shows a strip of image buttons and turns a release over one into its command. Bit 0 of an
// entry's state is its pressed look: a press sets it, motion recomputes it for all entries, and
// Draw picks the image by it. Hit tests and painting both go through a layout rebuilt from the
// client size. SetButtons has to come before SetBitmap, which divides the bitmap by the count. A
// press on a button takes the pointer grab, and ReleaseAt or this destructor gives it back.
CImageListButtonStrip::~CImageListButtonStrip() { PointerGrab::Release(*this); }

bool CImageListButtonStrip::Create(const wxRect& rect, wxWindow* parent, int id) {
  if (!CreateControl(rect, parent, id)) return false;
  Bind(wxEVT_PAINT, &CImageListButtonStrip::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CImageListButtonStrip::OnLeftDown, this);
  Bind(wxEVT_MOTION, &CImageListButtonStrip::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &CImageListButtonStrip::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImageListButtonStrip::OnCaptureLost, this);
  return true;
}

bool CImageListButtonStrip::SetButtons(int count, const STRIP_BUTTON* entries) {
  m_entries.clear();
  // The old entries are already gone, so a refusal leaves the strip empty; a null pointer is
  // accepted only with count 0.
  if (count < 0 || (count > 0 && !entries)) return false;
  m_entries.assign(entries, entries + count);
  return true;
}

bool CImageListButtonStrip::SetBitmap(int id) {
  m_nBitmapId = id;
  const int count = GetButtonCount();
  const wxBitmap bitmap = CKitBitmaps::LoadMapped(id);
  if (!bitmap.IsOk() || count < 1) return false;
  // With 3 buttons, a bitmap 120 pixels wide gives 120 / 6 = 20 per image; a remainder is left
  // unused at the right.
  m_nButtonWidth = bitmap.GetWidth() / (2 * count);
  m_nButtonHeight = bitmap.GetHeight();
  if (m_nButtonWidth < 1 || m_nButtonHeight < 1) return false;
  m_images = std::make_unique<wxImageList>(m_nButtonWidth, m_nButtonHeight, true, 2 * count);
  for (int i = 0; i < 2 * count; ++i) {
    const wxBitmap image =
        bitmap.GetSubBitmap(wxRect(i * m_nButtonWidth, 0, m_nButtonWidth, m_nButtonHeight));
    // Light grey is the mask colour, so those pixels let the face colour show through.
    m_images->Add(image, wxColour(192, 192, 192));
  }
  return true;
}

// Orientation and bitmap id are kept; with the images gone, Draw paints only the background.
void CImageListButtonStrip::FreeButtons() {
  m_entries.clear();
  m_images.reset();
  m_nButtonWidth = 0;
  m_nButtonHeight = 0;
  m_bPressed = false;
  m_nSelected = -1;
}

CButtonStripLayout CImageListButtonStrip::GetLayout() const {
  const wxSize client = GetClientSize();
  return CButtonStripLayout(0, 0, client.x, client.y, m_nButtonWidth, m_nButtonHeight,
                            GetButtonCount(), m_bVertical);
}

int CImageListButtonStrip::HitTest(const wxPoint& point) const {
  return GetLayout().HitTest(point.x, point.y);
}

bool CImageListButtonStrip::IsOverButton(int index, const wxPoint& point) const {
  return GetLayout().IsOverButton(index, point.x, point.y);
}

void CImageListButtonStrip::Redraw() {
  if (GetHandle()) Refresh(false);
}

void CImageListButtonStrip::Draw(wxDC& dc) {
  dc.SetBackground(wxBrush(Face()));
  dc.Clear();
  if (!m_images) return;
  const CButtonStripLayout layout = GetLayout();
  const int count = GetButtonCount();
  for (int i = 0; i < count; ++i) {
    // Pressed looks follow the normal ones: with 3 buttons, a pressed button 1 uses image 3 + 1 =
    // 4.
    const int image = (m_entries[i].state & 1) ? count + i : i;
    m_images->Draw(image, dc, layout.GetLeft(i), layout.GetTop(i), wxIMAGELIST_DRAW_NORMAL);
  }
}

void CImageListButtonStrip::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CImageListButtonStrip::OnLeftDown(wxMouseEvent& event) {
  if (!IsOnlyLeft(event)) return;
  m_nSelected = HitTest(event.GetPosition());
  // A press that hits no button ends here, without grab or redraw.
  if (m_nSelected < 0) return;
  PointerGrab::Take(*this);
  m_bPressed = true;
  m_entries[m_nSelected].state |= 1;
  Redraw();
}

void CImageListButtonStrip::OnMotion(wxMouseEvent& event) {
  if (!event.LeftIsDown() || !IsOnlyLeft(event)) return;
  ShowPressedUnder(event.GetPosition());
}

void CImageListButtonStrip::ShowPressedUnder(const wxPoint& point) {
  bool changed = false;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const int look = IsOverButton(i, point) ? 1 : 0;
    if ((m_entries[i].state & 1) != look) {
      // Only bit 0 changes: a state of 5 becomes 4 when the mouse leaves the button.
      m_entries[i].state = (m_entries[i].state & ~1) | look;
      changed = true;
    }
  }
  if (changed) Redraw();
}

void CImageListButtonStrip::OnLeftUp(wxMouseEvent& event) { ReleaseAt(event.GetPosition()); }

// Works from the point alone, not from m_bPressed, so the owner can also call it for a press that
// began elsewhere. The break limits a release to one command.
void CImageListButtonStrip::ReleaseAt(const wxPoint& point) {
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (IsOverButton(i, point)) {
      m_entries[i].state |= 1;
      CKitTargets::PostCommand(m_entries[i].id, nullptr);
      break;
    }
  }
  m_bPressed = false;
  // The grab is given back before the parent is told, because ProcessEvent runs the parent's
  // handler before it returns.
  PointerGrab::Release(*this);
  if (wxWindow* parent = GetParent()) {
    wxCommandEvent released(EVT_KIT_STRIP_RELEASED, GetId());
    released.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(released);
  }
}

void CImageListButtonStrip::OnCaptureLost(wxMouseCaptureLostEvent&) { m_bPressed = false; }
