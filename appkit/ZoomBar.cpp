// CZoomBar: the narrow vertical bar with the zoom slider and the camera-tilting thumb wheel.
#include "appkit/ZoomBar.h"

#include "appkit/KitEvents.h"
#include "appkit/KitTargets.h"

// Builds the slider and the wheel as children of the panel and keeps the zoom values beside them.
// Zoom flows inward: SetZoom and SetZoomRange store floats and push truncated integers to the
// slider. Wheel movement flows outward, from the wheel's event through OnWheelNotify to the active
// view.
bool CZoomBar::Create(wxWindow* parent, long style, int id) {
  if (!wxPanel::Create(parent, KitWindowId(id), wxDefaultPosition, GetTemplateSize(),
                       style | wxTAB_TRAVERSAL)) {
    return false;
  }
  m_slider = new CZoomSlider;
  m_slider->Create(wxRect(0, 50, 20, 150), this, kSliderId);
  m_slider->SetRange(0, 100);
  m_slider->SetSelection(0, 100);
  m_slider->SetPos(0);

  m_wheel = new CThumbWheel;
  m_wheel->SetOrientation(0);
  m_wheel->Create(wxRect(0, 200, 22, m_nWheelHeight), this, kWheelId);
  m_wheel->Redraw();

  // Bound after m_wheel is set, so OnWheelNotify can use the pointer without a null test.
  Bind(EVT_KIT_WHEEL_MOVED, &CZoomBar::OnWheelNotify, this, kWheelId);
  return true;
}

void CZoomBar::SetZoom(float fov) {
  m_fZoom = fov;
  // Before Create the value is only stored, and Create starts the slider at 0 without reading it
  // back, so the zoom has to be set again afterwards.
  if (!m_slider || !m_slider->GetHandle()) return;
  m_slider->SetPos(static_cast<int>(fov));
  m_slider->Refresh(false);
}

void CZoomBar::SetZoomRange(float fov, float minimum, float maximum) {
  m_fZoom = fov;
  m_fZoomMin = minimum;
  m_fZoomMax = maximum;
  if (!m_slider) return;
  m_slider->SetRange(static_cast<int>(minimum), static_cast<int>(maximum));
  m_slider->SetSelection(static_cast<int>(minimum), static_cast<int>(maximum));
  m_slider->SetPos(static_cast<int>(fov));
}

void CZoomBar::OnWheelNotify(wxCommandEvent&) {
  const int d = m_wheel->GetLastMovement();
  wxEvtHandler* view = CKitTargets::GetActiveView();
  if (!view) return;
  wxCommandEvent orbit(EVT_KIT_ORBIT_PITCH);
  orbit.SetInt(d);
  orbit.SetExtraLong(d);
  orbit.SetEventObject(this);
  view->ProcessEvent(orbit);
}
